// Series written as a table: the series of a source merged into one calendar, a date
// column (or row) and one column (or row) per series, each entry outside a series'
// range left blank.
#include "interchange/ESeriesCopy.h"

#include "base/Errors.h"
#include "base/Services.h"

#include <vector>

namespace {

// Lays the series of a source out as one table, down the columns or across the rows. A first pass
// asks for each series' calendar and range and fits a common calendar to the valid ones; the
// entries of that calendar which the source accepts are then listed once. Both layouts walk this
// same list, so a table line stands for the same entry in every series. A value is found by
// turning the common entry into the series' own entry number. Begin comes before the rows, End and
// Close after them.
constexpr long WarningCannotCopy = 510;
constexpr long SeriesColumnWidth = 14;

} // namespace

void EBaseCopy::ProcessUserComments(ECopySource* source, long i, long count, DATAVARIABLE* series) {
    for (long n = 0; n < count; ++n) {
        char text[SeriesCommentSize];
        source->UserComment(i, n, text);
        AddUserComment(text, series);
    }
}

void ETableCopy::Process(ECopySource* source) {
    const long n = source->NumberSeries();
    // A negative series count gives no records, and the loops below then do not run either.
    std::vector<COPYINFO> infos(static_cast<size_t>(n > 0 ? n : 0));
    std::vector<DATAVARIABLE> headers(infos.size());
    bool any = false;
    for (long i = 0; i < n; ++i) {
        COPYINFO& info = infos[static_cast<size_t>(i)];
        source->SeriesInfo(i, &info, &headers[static_cast<size_t>(i)]);
        if (!info.valid) continue;
        // The first valid series starts the common calendar and later ones refine it. A separate
        // flag is needed because series 0 may itself be invalid.
        if (any)
            DateRefineRange(info.dates, info.first, info.last);
        else
            DateInitializeRange(info.dates, info.first, info.last);
        any = true;
    }
    std::vector<COPYDATE> entries;
    if (any) {
        // The entry is tested before the step, so firstEntry is included and the last one is not
        // lost when NextEntry finds no more.
        for (COPYDATE entry = firstEntry;;) {
            if (source->AcceptEntry(entry) && DateIncludeCoded(entry)) entries.push_back(entry);
            if (!NextEntry(entry)) break;
        }
    } else {
        warn(WarningCannotCopy, "");
    }
    SDATAINFO options;
    if (!source->LayoutOptions(&options)) return;
    AdjustOptions(&options);
    WorkingScope working("Copying Data");
    for (long i = 0; i < n; ++i)
        if (infos[static_cast<size_t>(i)].valid)
            ProcessUserComments(source, i, infos[static_cast<size_t>(i)].userComments,
                                &headers[static_cast<size_t>(i)]);
    const long dates = options.options & CopyDateOption ? 1 : 0;
    const auto rows = static_cast<long>(entries.size());
    char text[DateLabelSize];
    auto value = [&](long row, long column, long i, const COPYDATE& entry) {
        COPYINFO& info = infos[static_cast<size_t>(i)];
        // -1 stands for an invalid series as well, so LoadValue is asked only for entries the
        // series really has.
        long own = info.valid ? DateIncludeCoded(entry, info) : -1;
        if (own < 0) {
            InsertBlank(row, column);
            return;
        }
        source->LoadValue(i, &info, own);
        InsertReal(row, column, info.value, nullptr);
    };
    auto name = [&](long i) {
        char label[LabelSize + 1];
        LabelToString(label, infos[static_cast<size_t>(i)].name);
        return std::string(label);
    };
    BeginProgress(0, static_cast<double>(options.layout == 0 ? rows : n));
    if (options.layout == 0) {
        // One row more than the entries, for the headings: 3 series, 10 entries and a date column
        // make 11 rows by 4 columns.
        Begin(rows + 1, n + dates);
        NoColumnDescriptors();
        if (itemsPerLine == 0) {
            StartRow(0);
            if (dates) Header(0, "", CopyDateColumn, dateFieldWidth(&commonDates, TRUE), &commonDates);
            for (long i = 0; i < n; ++i)
                Header(dates + i, name(i).c_str(), CopySeriesColumn, SeriesColumnWidth, nullptr);
            EndRow(0);
        }
        for (long r = 0; r < rows; ++r) {
            AlterProgress(static_cast<double>(r));
            const COPYDATE& entry = entries[static_cast<size_t>(r)];
            StartRow(r + 1);
            if (dates) {
                DateString(entry, text, sizeof text);
                InsertDate(r + 1, 0, text);
            }
            for (long i = 0; i < n; ++i) {
                // With itemsPerLine 3 the line is wrapped before series 0, 3 and 6; with 0 it is
                // never wrapped.
                if (itemsPerLine && i % itemsPerLine == 0) Wrap(r + 1, dates + i);
                value(r + 1, dates + i, i, entry);
            }
            EndRow(r + 1);
        }
    } else {
        Begin(n + dates, rows + 1);
        NoColumnDescriptors();
        if (dates && itemsPerLine == 0) {
            StartRow(0);
            InsertBlank(0, 0);
            for (long k = 0; k < rows; ++k) {
                DateString(entries[static_cast<size_t>(k)], text, sizeof text);
                InsertDate(0, k + 1, text);
            }
            EndRow(0);
        }
        for (long i = 0; i < n; ++i) {
            AlterProgress(static_cast<double>(i));
            const long row = dates + i;
            StartRow(row);
            if (itemsPerLine == 0) InsertString(row, 0, name(i).c_str());
            for (long k = 0; k < rows; ++k) {
                const COPYDATE& entry = entries[static_cast<size_t>(k)];
                // Wrapped lines have no heading row of dates, so the date of the first entry on
                // each line is put in front of its values.
                if (itemsPerLine && k % itemsPerLine == 0) {
                    Wrap(row, k + 1);
                    if (dates) {
                        DateString(entry, text, sizeof text);
                        InsertDate(row, k + 1, text);
                    }
                }
                value(row, k + 1, i, entry);
            }
            EndRow(row);
        }
    }
    EndProgress();
    End();
    Close();
}
