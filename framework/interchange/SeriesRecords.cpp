// Copy codes between two calendars.
#include "interchange/SeriesRecords.h"

// Picks the code for carrying a series from one calendar to another, first by whether each is
// periodic and then by their entries per year.
const char* const CompactionNames[CompactionChoices] = {
    "Average", "Geometric Average", "Sum", "Maximum", "Minimum", "First Subperiod", "Last Subperiod",
};

namespace {

bool Periodic(const DATEINFO& calendar) {
    // Relies on the order of the frequency codes: those up to CalUndatedToo count as undated.
    return calendar.frequency > CalUndatedToo;
}

int UndatedCode(const DATEINFO& source, const DATEINFO& target) {
    return !Periodic(source) && !Periodic(target) ? CopyBothUndated : CopyWithoutDates;
}

} // namespace

int DatesExpandOrCompact(const DATEINFO& source, const DATEINFO& target) {
    if (!Periodic(source) || !Periodic(target)) return UndatedCode(source, target);
    long from = DateEntriesPerYear(source), to = DateEntriesPerYear(target);
    if (from == to) return CopyWithDates;
    // 12 entries a year into 4 gives CopyCompact, 4 into 12 gives CopyExpand.
    return from > to ? CopyCompact : CopyExpand;
}

int NoCompactCode(const DATEINFO& source, const DATEINFO& target) {
    if (!Periodic(source) || !Periodic(target)) return UndatedCode(source, target);
    return CopyWithDates;
}
