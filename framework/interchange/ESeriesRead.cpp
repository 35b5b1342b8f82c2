// Series reading into a data target.
#include "interchange/ESeriesRead.h"

#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "base/Services.h"
#include "base/Utf8.h"

namespace {

// Reads a file's series one after another into a data target. Process offers each name to the
// target and passes accepted series to ProcessSeries, which sets up the calendars and feeds the
// values to the target's gathering. The two sides share the reader's state: the target reads the
// copy code, source entry and current date from it while it gathers.
constexpr long ErrorRejected = 1851;
constexpr long WarningUnreadableValue = 1818;

} // namespace

// Words the copy code, so DecideCopyCode must have run for this series.
void ESeriesRead::DescribeCopy(const DATAVARIABLE& series) {
    if (!verboseOn) return;
    char from[DateLabelSize], to[DateLabelSize], fromDate[DateLabelSize], toDate[DateLabelSize];
    frequencyName(&sourceDates, from, FALSE);
    frequencyName(&targetDates, to, FALSE);
    const char* fromStart = dateField(series.range.start, &sourceDates, fromDate, TRUE);
    const char* toStart = dateField(1, &targetDates, toDate, TRUE);
    switch (copyCode) {
    case CopyWithDates:
        verbose("Copy with dates");
        break;
    case CopyWithoutDates:
    case CopyBothUndated:
        verbose("Copy without dates");
        break;
    case CompactSelect:
        verbose("Select entry %d", static_cast<int>(selectedEntry));
        break;
    case CopyExpand:
        verbose("Expand");
        break;
    default:
        verbose("Compact");
        break;
    }
    verbose(" from %s %s to %s %s\n", static_cast<const char*>(from), fromStart, static_cast<const char*>(to),
            toStart);
}

void ESeriesRead::ProcessSeries(DATAVARIABLE& series) {
    VARIABLEINFO record;
    CopyBounded(record.name, sizeof record.name, series.name);
    record.position = currentSeries;
    dataTarget->HeaderCheck(&record);
    verbose("Processing %s\n", series.name);
    for (long line = 0; line < series.commentCount && line < SeriesCommentLines; ++line)
        verbose("  %s\n", series.comment[line]);
    // Each series brings its own calendar, and the copy code depends on it, so it is decided anew
    // here.
    sourceDates = series.dates;
    DecideCopyCode();
    DescribeCopy(series);
    // Leaves before gathering starts, so SeriesFinish is not called for this series.
    if (!dataTarget->SeriesSetRange(&record) || !SeriesLoadData(&series, nullptr, 0)) return;
    dataTarget->GatherStart(&record);
    // Both ends count: entries 3 to 10 are 8 values.
    const long values = series.range.end - series.range.start + 1;
    for (long n = 0; n < values && dataTarget->RangeCheck(record.period); ++n) {
        sourceEntry = series.range.start + n;
        dateLoaded = YMDValue(&currentDate);
        // A date the file gives wins; otherwise it is worked out from the entry. Either must be in
        // place before ProcessDataForPeriod, which compares it with the target periods.
        if (!dateLoaded) EntryToDate(sourceEntry, &sourceDates, &currentDate);
        if (!NextColumn()) {
            warn(WarningUnreadableValue, n + 1, series.name);
            // The values read so far are kept: GatherEnd and SeriesFinish still run.
            break;
        }
        // An item that is not a number still takes its place as missing, so later values keep
        // their entries.
        double value = ItemType() == TokenReal ? dataTarget->ValuePatch(NumberValue()) : missing;
        dataTarget->ProcessDataForPeriod(record.period, &record, value);
    }
    dataTarget->GatherEnd(&record);
    dataTarget->SeriesFinish(&record, &sourceDates, &series);
}

long ESeriesRead::Process(EDataTarget* receiver) {
    dataTarget = receiver;
    if (!Initialize()) {
        warn(ErrorRejected, LongName(), RejectReason());
        // Nothing has been asked of the target yet, and Finish is not called.
        return 1;
    }
    dataTarget->SetReader(this);
    WorkingScope working("Processing Data");
    // Progress is shown only when the number of series is known.
    if (seriesCount > 0) BeginProgress(0, static_cast<double>(seriesCount));
    const long requested = dataTarget->NumberRequested();
    long done = 0;
    for (currentSeries = 0;; ++currentSeries) {
        DATAVARIABLE series;
        if (!NextSeries(&series)) break;
        if (seriesCount > 0) AlterProgress(static_cast<double>(currentSeries));
        VARIABLEINFO offered;
        CopyBounded(offered.name, sizeof offered.name, series.name);
        if (!dataTarget->SeriesCheck(&offered, series.name)) {
            SeriesSkip();
            continue;
        }
        // A series whose header fails is passed over and does not count towards the number
        // requested.
        if (!SeriesHeader(&series)) continue;
        ProcessSeries(series);
        if (requested >= 0 && ++done >= requested) break;
    }
    if (seriesCount > 0) EndProgress();
    Finish();
    dataTarget->PostProcess();
    return 0;
}
