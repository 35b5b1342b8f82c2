// The common calendar of a series copy. Periodic calendars merge to the larger number
// of periods a year (a multiple of the smaller), daily ones to the larger number of
// days a week, every-k-days ones to the larger step when the smaller divides it (else
// every day); the range becomes the union of the ranges, based at its first entry.
#include "interchange/ESeriesCopy.h"

#include "base/Errors.h"

#include <algorithm>

namespace {

// Keeps the one calendar and range that the series of a copy share, and walks through it.
// DateInitializeRange comes first, since it sets commonDates, firstEntry and lastEntry;
// DateRefineRange then widens them for each further series. A position is a COPYDATE pair: an
// entry of the calendar without its panel, and a period for the intraday slot or panel member.
// NextEntry steps through these pairs, and DateConvertCoded turns one back into a series' own
// entry.
constexpr long ErrorCalendarsDiffer = 1838;

// The frequency kinds that merge: undated, periodic, and daily.
int Family(const DATEINFO& calendar) {
    switch (calendar.frequency) {
    case CalPeriodsPerYear:
    case CalEveryNYears:
        return 1;
    case CalWorkingDays:
    case CalEveryNDays:
        return 2;
    default:
        return 0;
    }
}

long PeriodsPerYear(const DATEINFO& calendar) {
    // A calendar of every N years counts as one period a year, so steps of 2 and 5 years merge
    // into an annual calendar.
    return calendar.frequency == CalPeriodsPerYear ? calendar.periods : 1;
}

bool HasParts(const DATEINFO& calendar) {
    return calendar.panelKind != CalNoPanel;
}

// The calendar without its panel or intraday parts.
DATEINFO Plain(const DATEINFO& calendar) {
    DATEINFO plain = calendar;
    plain.panelKind = CalNoPanel;
    return plain;
}

// The date entry of a calendar's entry, with its slot or member in part.
long DateEntryOf(long entry, const DATEINFO& calendar, long& part) {
    YMDINFO date;
    EntryToFullDate(entry, &calendar, &date, &part);
    DATEINFO plain = Plain(calendar);
    return DateToEntry(&plain, &date);
}

// The calendar both merge into, based where a stands.
DATEINFO Merged(const DATEINFO& a, const DATEINFO& b) {
    DATEINFO merged = a;
    if (Family(a) == 1) {
        if (a.frequency == CalEveryNYears && b.frequency == CalEveryNYears && a.periods == b.periods)
            return merged;
        long pa = PeriodsPerYear(a), pb = PeriodsPerYear(b);
        long high = std::max(pa, pb), low = std::min(pa, pb);
        // Monthly and quarterly merge since 12 % 4 is 0; 52 and 12 leave 4 and are refused.
        if (high % low != 0) error(ErrorCalendarsDiffer);
        merged.frequency = CalPeriodsPerYear;
        merged.periods = static_cast<int32_t>(high);
        // When a is the coarser calendar, its first period is restated in the finer one: a
        // quarterly base in quarter 3 becomes month (3 - 1) * (12 / 4) + 1 = 7.
        if (a.frequency == CalEveryNYears || pa != high) {
            YMDINFO date;
            EntryToDate(1, &a, &date);
            merged.baseYear = date.year;
            merged.basePeriod = static_cast<int16_t>((date.month - 1) * (high / pa) + 1);
            ResetDateInfo(&merged, 1);
        }
    } else if (Family(a) == 2) {
        if (a.frequency == CalWorkingDays && b.frequency == CalWorkingDays) {
            merged.periods = std::max(a.periods, b.periods);
        } else if (a.frequency == CalEveryNDays && b.frequency == CalEveryNDays) {
            int32_t high = std::max(a.periods, b.periods), low = std::min(a.periods, b.periods);
            // Steps of 14 and 7 days give 14, while 10 and 7 give 1.
            merged.periods = high % low == 0 ? high : 1;
        } else {
            merged.frequency = CalEveryNDays;
            merged.periods = 1;
        }
    }
    // Looking at a alone is enough, because DateRefineRange has already compared the panel kinds.
    if (HasParts(a)) merged.panelCount = std::max(a.panelCount, b.panelCount);
    return merged;
}

} // namespace

// Intraday entries run through the slots of a day first: with 4 slots, entry 10 is day 3, slot 2.
// Panel entries run through the dates of a member first: with 100 dates, entry 250 is date 50 of
// member 3.
COPYDATE EBaseCopy::Split(long entry) const {
    COPYDATE split;
    split.entry = entry;
    const long count = commonDates.panelCount;
    if (commonDates.panelKind == CalIntraday) {
        split.entry = (entry - 1) / count + 1;
        split.period = (entry - 1) % count + 1;
    } else if (commonDates.panelKind == CalPanel) {
        split.entry = (entry - 1) % count + 1;
        split.period = (entry - 1) / count + 1;
    }
    return split;
}

void EBaseCopy::DateInitializeRange(const DATEINFO& calendar, long first, long last) {
    // Set before the two calls below, because Split reads the panel kind and count from it.
    commonDates = calendar;
    firstEntry = Split(first);
    lastEntry = Split(last);
}

void EBaseCopy::DateRefineRange(const DATEINFO& calendar, long first, long last) {
    if (Family(calendar) != Family(commonDates) || calendar.panelKind != commonDates.panelKind)
        error(ErrorCalendarsDiffer);
    DATEINFO merged = Merged(commonDates, calendar);
    // Both ranges in entries of the merged calendar, then the union re-based at its
    // first entry.
    DATEINFO previous = Plain(commonDates), plainMerged = Plain(merged);
    // The old range is converted while commonDates still holds the calendar it was counted in.
    long oldFirst = EntryToEntry(firstEntry.entry, &previous, &plainMerged, TRUE);
    long oldLast = EntryToEntry(lastEntry.entry, &previous, &plainMerged, FALSE);
    commonDates = merged;
    COPYDATE from, to;
    // Needs the merged calendar already in commonDates, which it converts into.
    DateInCommonScale(calendar, first, last, from, to);
    long start = std::min(oldFirst, from.entry), end = std::max(oldLast, to.entry);
    long firstPart = std::min(firstEntry.period, from.period),
         lastPart = std::max(lastEntry.period, to.period);
    // Entry 1 is already the base, so only another start moves it.
    if (start != 1) ResetDateInfo(&commonDates, start);
    firstEntry = COPYDATE{1, firstPart};
    // Counted from the new base: a union of entries 3 to 14 becomes 1 to 12. Slots and members
    // keep their numbers, as only dates are re-based.
    lastEntry = COPYDATE{end - start + 1, lastPart};
}

void EBaseCopy::DateInCommonScale(const DATEINFO& calendar, long first, long last, COPYDATE& from,
                                  COPYDATE& to) const {
    DATEINFO plain = Plain(calendar), common = Plain(commonDates);
    // DateEntryOf also fills from.period through its reference argument, so both halves of the
    // pair are set here.
    from.entry = EntryToEntry(DateEntryOf(first, calendar, from.period), &plain, &common, TRUE);
    to.entry = EntryToEntry(DateEntryOf(last, calendar, to.period), &plain, &common, FALSE);
}

long EBaseCopy::DateConvertCoded(const COPYDATE& entry, const DATEINFO& calendar) const {
    DATEINFO plain = Plain(calendar), common = Plain(commonDates);
    long dateEntry = EntryToEntry(entry.entry, &common, &plain, FALSE);
    // The slot or member is put back only for a series that has parts; otherwise the date entry is
    // already the series' entry.
    return HasParts(calendar) ? DatePairToEntry(&calendar, dateEntry, entry.period) : dateEntry;
}

LOGICAL EBaseCopy::DateIncludeCoded(const COPYDATE& entry) const {
    bool inside = entry.entry >= firstEntry.entry && entry.entry <= lastEntry.entry &&
                  entry.period >= firstEntry.period && entry.period <= lastEntry.period;
    return inside ? TRUE : FALSE;
}

// Answers the series' own entry, or -1 when it lies outside first to last, both included.
long EBaseCopy::DateIncludeCoded(const COPYDATE& entry, const COPYINFO& series) const {
    long own = DateConvertCoded(entry, series.dates);
    return own >= series.first && own <= series.last ? own : -1;
}

// Intraday copies run through the slots within each day, panel copies through the dates within
// each member. With dates 1 to 3 and members 1 to 2, date 3 of member 1 is followed by date 1 of
// member 2, and date 3 of member 2 ends the walk.
LOGICAL EBaseCopy::NextEntry(COPYDATE& entry) const {
    if (commonDates.panelKind == CalIntraday && entry.period < lastEntry.period) {
        ++entry.period;
        return TRUE;
    }
    // The slot goes back even when no day is left, so the pair no longer names the last position
    // once FALSE is returned.
    if (commonDates.panelKind == CalIntraday) entry.period = firstEntry.period;
    if (entry.entry < lastEntry.entry) {
        ++entry.entry;
        return TRUE;
    }
    if (commonDates.panelKind != CalPanel || entry.period >= lastEntry.period) return FALSE;
    entry.entry = firstEntry.entry;
    ++entry.period;
    return TRUE;
}

void EBaseCopy::DateString(const COPYDATE& entry, char* text, size_t size) const {
    YMDINFO date;
    EntryToDate(entry.entry, &commonDates, &date);
    switch (commonDates.frequency) {
    case CalPeriodsPerYear:
    case CalEveryNYears:
        // In a periodic calendar the month field carries the period number, so the third period of
        // 1990 is written 1990:03.
        fmtString(text, size, "%04lu:%02lu", static_cast<unsigned long>(date.year),
                  static_cast<unsigned long>(date.month));
        return;
    case CalWorkingDays:
    case CalEveryNDays:
        fmtString(text, size, "%04lu:%02lu:%02lu", static_cast<unsigned long>(date.year),
                  static_cast<unsigned long>(date.month), static_cast<unsigned long>(date.day));
        return;
    default:
        // Undated entries are written as their number, padded to six digits: 42 becomes 000042.
        fmtString(text, size, "%06lu", static_cast<unsigned long>(entry.entry));
        return;
    }
}
