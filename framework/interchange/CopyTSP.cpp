// TSP files, one a series, written through a unit of their own.
#include "interchange/CopyTSP.h"

#include "base/Errors.h"
#include "base/Label.h"
#include "base/Missing.h"

#include <cctype>

namespace {

// Gives each series a unit of its own: SeriesHeader opens it and writes the comments and the
// range, SeriesData adds the values, and SeriesFinish closes it. The file pointer is set only
// while a series is being written.
constexpr long ErrorCannotOpen = 1803;
constexpr long FilesKind = 2;
constexpr long TwoDigitPeriods = 9;

} // namespace

CopyTSP::CopyTSP() = default;

// A unit still held here belongs to a series that never reached SeriesFinish, so it is abandoned,
// not closed.
CopyTSP::~CopyTSP() {
    if (file) file->Abandon();
}

std::string CopyTSP::FileNameOf(const char* name) {
    std::string kept;
    // "a/b c" becomes "abc.DB". The cast is needed because isalnum is undefined for negative char
    // values.
    for (const char* c = name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_' || *c == '-') kept += *c;
    return (kept.empty() ? std::string("SERIES") : kept) + ".DB";
}

void CopyTSP::SeriesHeader(COPYINFO* info, DATAVARIABLE* series) {
    char name[LabelSize + 1];
    LabelToString(name, info->name);
    std::string path = FileNameOf(name);
    file = std::make_unique<UNIT>("TSP");
    file->SetFileName(path.c_str());
    if (file->OpenFile(UnitWrite | UnitCreate | UnitQuiet, FilesKind) <= 0) {
        // Dropped before the error is raised, so that the destructor does not abandon a unit that
        // failed to open.
        file.reset();
        error(ErrorCannotOpen, path.c_str());
    }
    for (long i = 0; i < series->commentCount && i < SeriesCommentLines; ++i)
        fmtOutputUnit(file.get(), "c%s\n", static_cast<const char*>(series->comment[i]));
    const DATEINFO& dates = info->dates;
    if (dates.frequency != CalPeriodsPerYear || dates.panelKind != CalNoPanel) {
        // Other calendars get no dates, only a count that includes both ends: entries 5 to 14 give
        // 10.
        fmtOutputUnit(file.get(), " 1\n%lu\n", static_cast<unsigned long>(info->last - info->first + 1));
        return;
    }
    YMDINFO first, last;
    EntryToDate(info->first, &dates, &first);
    EntryToDate(info->last, &dates, &last);
    auto y1 = static_cast<unsigned long>(first.year), p1 = static_cast<unsigned long>(first.month);
    auto y2 = static_cast<unsigned long>(last.year), p2 = static_cast<unsigned long>(last.month);
    fmtOutputUnit(file.get(), "%ld\n", -static_cast<long>(dates.periods));
    if (dates.periods == 1)
        fmtOutputUnit(file.get(), "%lu %lu\n", y1, y2);
    else if (dates.periods > TwoDigitPeriods)
        fmtOutputUnit(file.get(), "%lu.%02lu %lu.%02lu\n", y1, p1, y2, p2);
    else
        fmtOutputUnit(file.get(), "%lu.%lu %lu.%lu\n", y1, p1, y2, p2);
}

void CopyTSP::SeriesData(COPYINFO* info) {
    if (!file) return;
    // A missing value still takes a line, which keeps later values in their places.
    if (valid(info->value))
        fmtOutputUnit(file.get(), " %lf\n", info->value);
    else
        fmtOutputUnit(file.get(), " 1.e+39\n");
}

void CopyTSP::SeriesFinish(COPYINFO*) {
    if (!file) return;
    // The member is emptied before Close, so the destructor has nothing left to abandon.
    std::unique_ptr<UNIT> done = std::move(file);
    done->Close();
}
