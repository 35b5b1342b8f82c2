// Day numbers, entries of calendars, period ranges and comparison, common frames and
// holidays.
#include "base/Calendar.h"

#include "base/Errors.h"

#include <algorithm>
#include <cmath>

namespace {

// Month lengths for the year last used; February follows AdjustFebruary.
short monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr long errorNoDateRange = 1503;
constexpr long errorCalendarsDiffer = 1838;

long FloorDiv(long a, long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
// For a positive b the result lies in 0 to b - 1 even when a is negative: FloorMod(-1, 7) is 6.
long FloorMod(long a, long b) {
    return a - FloorDiv(a, b) * b;
}

bool GregorianLeap(long y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Relies on the undated frequency codes being numbered below CalPeriodsPerYear.
bool Undated(const DATEINFO* cal) {
    return cal->frequency < CalPeriodsPerYear;
}

// A year below 100 stands for 1900 plus the year wherever dates meet day numbers.
long FullYear(long y) {
    return y < 100 ? y + 1900 : y;
}

// Weekday index (0 Monday) of a day number, as DayOfTheWeek counts for the base year.
long WeekdayIndex(long day, long year) {
    // Day 1, 1 January of year 1, is a Monday. Years 1 to 99 stand for 1901 to 1999, which lie
    // 693,960 days later, one more than a multiple of 7, so their day numbers need no shift.
    return year < 100 ? FloorMod(day, 7) : FloorMod(day + 6, 7);
}

// The day number of a calendar's base date.
long BaseDayNumber(const DATEINFO* cal) {
    switch (cal->frequency) {
    case CalPeriodsPerYear:
        // When the periods are whole months, the base is the first day of the base period: period
        // 3 of 4 begins in month 7. Other divisions use 1 January.
        if (12 % cal->periods == 0)
            return YMDToJulian(cal->baseYear,
                               static_cast<short>((cal->basePeriod - 1) * (12 / cal->periods) + 1), 1);
        return YMDToJulian(cal->baseYear, 1, 1);
    case CalWorkingDays:
    case CalEveryNDays:
        return YMDToJulian(cal->baseYear, cal->basePeriod, cal->baseDay);
    case CalEveryNYears:
        return YMDToJulian(cal->baseYear, 1, 1);
    default:
        return cal->base;
    }
}

// The years between a date and a calendar's base, keeping two-digit years consistent.
long YearDifference(const DATEINFO* cal, long year) {
    // A date in 1995 against a base year of 95 differs by 1900, which the correction brings to 0;
    // a date in 95 against 1990 gives 5.
    long difference = year - cal->baseYear;
    if (year > 1000 && cal->baseYear < 100) difference -= 1900;
    if (year < 100 && cal->baseYear > 1000) difference += 1900;
    return difference;
}

// Compares two ranges as DateCompare does: 2 wholly before, -2 wholly after, else the
// share of the second that the first covers.
double CompareRanges(double s1, double e1, double s2, double e2) {
    // The ranges exclude their ends, so two that merely touch do not overlap. A first range of 0
    // to 3 against a second of 0 to 12 gives 0.25.
    if (e1 <= s2) return 2.0;
    if (e2 <= s1) return -2.0;
    return std::fabs((std::min(e1, e2) - std::max(s1, s2)) / (e2 - s2));
}

double CompareNumbers(double a, double b) {
    return a < b ? 2.0 : a == b ? 1.0 : -2.0;
}

// A calendar and date with two-digit years taken as 1900 plus the year.
void Widen(DATEINFO* cal, YMDINFO* date) {
    // The caller must recompute the base day number afterwards if it needs it, since only the year
    // changes here. The date may be null.
    cal->baseYear = static_cast<int16_t>(FullYear(cal->baseYear));
    if (date) date->year = static_cast<int16_t>(FullYear(date->year));
}

// The month holds a period number in calendars with periods per year, and first holds the number
// that undated calendars read.
YMDINFO MakeDate(long y, long m, long d, long first) {
    YMDINFO date{};
    date.year = static_cast<int16_t>(y);
    date.month = static_cast<int16_t>(m);
    date.day = static_cast<int16_t>(d);
    date.first = first;
    return date;
}

} // namespace

void DATEINFO::Clear() {
    *this = DATEINFO{1, CalNoPanel, 0, CalUndated, 1, 0, 1900, 1, 1, 0};
}

// Day 1 is 1 January of year 1. Months outside 1 to 12 carry into the year, so month 13 of 1999 is
// January 2000; callers use this to find the end of a period. The day is simply added, without a
// range check.
long YMDToJulian(short y, short m, short d) {
    long year = y, month = m;
    year += FloorDiv(month - 1, 12);
    month = FloorMod(month - 1, 12) + 1;
    // Must follow the carry, since February depends on the final year. It also changes the table
    // that DaysInMonth reads.
    AdjustFebruary(static_cast<short>(year));
    long day = d;
    for (long i = 0; i < month - 1; ++i)
        day += monthLengths[i];
    const long p = year - 1;
    // Adds the days of the full years before this one: 1 January 2000 gets 1 + 729,635 + 499 - 19
    // + 4 = 730,120.
    return day + 365 * p + FloorDiv(p, 4) - FloorDiv(p, 100) + FloorDiv(p, 400);
}

// Peels off blocks of 400, 100, 4 and 1 years, whose lengths are 146,097, 36,524, 1,461 and 365
// days, then walks the months.
void JulianToYMD(long day, YMDINFO* date) {
    long n = day - 1;
    long q400 = FloorDiv(n, 146097);
    n -= q400 * 146097;
    // The last day of a 400-year block would otherwise divide to a fifth century; the cap keeps it
    // on 31 December. The single years below need the same cap for the last day of a leap year.
    long q100 = std::min(n / 36524, 3L);
    n -= q100 * 36524;
    long q4 = n / 1461;
    n -= q4 * 1461;
    long q1 = std::min(n / 365, 3L);
    n -= q1 * 365;
    long year = 400 * q400 + 100 * q100 + 4 * q4 + q1 + 1;
    AdjustFebruary(static_cast<short>(year));
    long month = 1;
    while (month < 12 && n >= monthLengths[month - 1])
        n -= monthLengths[month++ - 1];
    *date = MakeDate(year, month, n + 1, 0);
}

// Answers 1 for Monday to 7 for Sunday. Two-digit years keep their own day numbers and are
// corrected by WeekdayIndex.
short DayOfTheWeek(short y, short m, short d) {
    long day = YMDToJulian(y, m, d);
    return static_cast<short>(WeekdayIndex(day, y) + 1);
}

// Sets shared state: the month table follows the last year given here, and YMDToJulian and
// JulianToYMD also call this.
void AdjustFebruary(short year) {
    monthLengths[1] = GregorianLeap(year) ? 29 : 28;
}

// February has the length of the year last passed to AdjustFebruary, so set the year just before
// asking. Months outside 1 to 12 answer 0.
short DaysInMonth(short month) {
    return month >= 1 && month <= 12 ? monthLengths[month - 1] : 0;
}

void DayOfYearToYMD(long dayOfYear, long year, long* month, long* day) {
    // February 29 in every year divisible by 4, as spreadsheet serial dates count.
    const long lengths[12] = {31, year % 4 == 0 ? 29L : 28L, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long m = 0;
    // Day 60 of 1900 leaves 29 after January and stops at February 29. The walk ends at December,
    // so excess days stay in its day number.
    while (m < 11 && dayOfYear > lengths[m])
        dayOfYear -= lengths[m++];
    *month = m + 1;
    *day = dayOfYear;
}

// Splits an entry into a date and a part. With a panel count of 4, entry 7 is date 3 of individual
// 2 in a panel, but part 3 of date 2 in an intraday calendar, because a panel stores each
// individual's dates together. Without either, the part is 1.
void EntryToFullDate(long entry, const DATEINFO* cal, YMDINFO* date, long* part) {
    long dateEntry = entry;
    *part = 1;
    if (cal->panelKind == CalPanel) {
        *part = FloorDiv(entry - 1, cal->panelCount) + 1;
        dateEntry = FloorMod(entry - 1, cal->panelCount) + 1;
    } else if (cal->panelKind == CalIntraday) {
        *part = FloorMod(entry - 1, cal->panelCount) + 1;
        dateEntry = FloorDiv(entry - 1, cal->panelCount) + 1;
    }
    EntryToDate(dateEntry, cal, date);
}

// Entry 1 is the calendar's base; zero and negative entries run back before it.
void EntryToDate(long entry, const DATEINFO* cal, YMDINFO* date) {
    const long k = entry - 1;
    switch (cal->frequency) {
    case CalPeriodsPerYear: {
        // Counts periods from the start of the base year. With 4 periods and a base of 1990 period
        // 3, entry 4 has index 6, which is 1991 period 2.
        long index = cal->basePeriod + k;
        *date = MakeDate(cal->baseYear + FloorDiv(index - 1, cal->periods),
                         FloorMod(index - 1, cal->periods) + 1, 1, 0);
        return;
    }
    case CalWorkingDays: {
        const long d = cal->periods;
        const long w = WeekdayIndex(cal->base, cal->baseYear);
        // Counts working days from the Monday of the base week. With 5 days and a Wednesday base,
        // entry 4 gives t = 3 + 2 = 5, one full week, hence the next Monday. A weekend base is
        // counted as the end of its working week, so entry 1 falls on the following Monday.
        const long t = k + std::min(w, d);
        const long q = FloorDiv(t, d), r = t - q * d;
        JulianToYMD(cal->base - w + 7 * q + r, date);
        return;
    }
    case CalEveryNDays:
        JulianToYMD(cal->base + cal->periods * k, date);
        return;
    case CalEveryNYears:
        *date = MakeDate(cal->baseYear + cal->periods * k, 1, 1, 0);
        return;
    default:
        *date = MakeDate(cal->baseYear + k, 0, 0, cal->base + k);
    }
}

// The inverse of EntryToDate. For calendars with periods per year the month must already hold the
// period, as YMDConvert leaves it.
long DateToEntry(const DATEINFO* cal, const YMDINFO* date) {
    const long difference = YearDifference(cal, date->year);
    switch (cal->frequency) {
    case CalPeriodsPerYear:
        return difference * cal->periods + date->month + 1 - cal->basePeriod;
    case CalWorkingDays: {
        const long d = cal->periods;
        const long w = WeekdayIndex(cal->base, cal->baseYear);
        // The year is rebuilt from the base year so that the day number counts in the same two- or
        // four-digit form as cal->base.
        const long day = YMDToJulian(static_cast<short>(cal->baseYear + difference), date->month, date->day);
        const long t = day - cal->base + w;
        const long q = FloorDiv(t, 7), r = t - 7 * q;
        // Capping r at d sends days outside the working week to the next one's first entry: with 5
        // days, Saturday and Sunday get Monday's entry.
        return q * d + std::min(r, d) - std::min(w, d) + 1;
    }
    case CalEveryNDays: {
        const long d =
            YMDToJulian(static_cast<short>(cal->baseYear + difference), date->month, date->day) - cal->base;
        // An entry covers the N days ending on its own date. With 7-day steps, days 1 to 7 after
        // the base belong to entry 2, and the base with the 6 days before it to entry 1.
        return d > 0 ? (d - 1) / cal->periods + 2 : d / cal->periods + 1;
    }
    case CalEveryNYears:
        return difference / cal->periods + 1;
    default:
        return static_cast<long>(date->first) + 1 - cal->base;
    }
}

// Panel and intraday calendars answer the position within the block of panelCount entries, undated
// ones the entry itself, and the others the month or period.
long EntryToPERIOD(long entry, const DATEINFO* cal) {
    if (cal->panelKind != CalNoPanel) return FloorMod(entry - 1, cal->panelCount) + 1;
    if (Undated(cal)) return entry;
    YMDINFO date;
    EntryToDate(entry, cal, &date);
    return date.month;
}

// Puts together what EntryToFullDate takes apart: a is the date and b the part. With a count of 4,
// intraday 2 and 3 give 4 + 3 = 7, and panel 3 and 2 give 3 + 4 = 7.
long DatePairToEntry(const DATEINFO* cal, long a, long b) {
    if (cal->panelKind == CalIntraday) return cal->panelCount * (a - 1) + b;
    if (cal->panelKind == CalPanel) return a + cal->panelCount * (b - 1);
    return a;
}

long DateDSlashToEntry(const DATEINFO* cal, long individual, long entry) {
    if (cal->panelKind != CalNoPanel) return entry + cal->panelCount * (individual - 1);
    return entry;
}

// Tells whether the entry shifted back by offset stays in its own block. With a count of 4, entry
// 5 opens the second block, so an offset of 1 answers FALSE, while entry 6 answers TRUE.
LOGICAL DatePanelTestEntries(long entry, long offset, const DATEINFO* cal) {
    if (cal->panelKind == CalNoPanel) return TRUE;
    long v = FloorMod(entry - 1, cal->panelCount) - offset;
    return v >= 0 && v <= cal->panelCount - 1;
}

long JulianToEntry(long day, const DATEINFO* cal) {
    YMDINFO date;
    JulianToYMD(day, &date);
    // A real month can be used directly here; only calendars with periods per year need it turned
    // into a period first.
    if (cal->frequency != CalPeriodsPerYear) return DateToEntry(cal, &date);
    YMDConvert(&date, cal);
    // The zero-based period, cut to 16 bits, then the years; for a calendar based on
    // period 1 this is the entry before the one that holds the day.
    int16_t period = static_cast<int16_t>(date.month - 1);
    return period + 1 - cal->basePeriod + YearDifference(cal, date.year) * cal->periods;
}

// Changes the date in place from a calendar month to a period number and clears the day. Call it
// once per date, since a second call would take the period for a month.
void YMDConvert(YMDINFO* date, const DATEINFO* cal) {
    if (cal->frequency != CalPeriodsPerYear) return;
    if (12 % cal->periods == 0) {
        // With 4 periods, month 8 becomes 7 / 3 + 1 = 3.
        date->month = static_cast<int16_t>((date->month - 1) / (12 / cal->periods) + 1);
    } else {
        // Periods that are not whole months go by the share of 365 days: with 52, 1 February has
        // 31 days before it and falls in period 5. A day of 0 counts as the first.
        long days = YMDToJulian(date->year, date->month, std::max<short>(date->day, 1)) -
                    YMDToJulian(date->year, 1, 1);
        date->month = static_cast<int16_t>(days * cal->periods / 365 + 1);
    }
    date->day = 0;
}

// The second number is a day of the year for day-based calendars and a period for the rest, so no
// YMDConvert is needed. The year is also passed as first, which undated calendars read as their
// number.
long Cal2Function(const DATEINFO* cal, short a, short b) {
    YMDINFO date;
    if (cal->frequency == CalWorkingDays || cal->frequency == CalEveryNDays) {
        JulianToYMD(YMDToJulian(a, 1, 1) + b - 1, &date);
        date.year = a; // keep two-digit years as the calendar keeps them
        return DateToEntry(cal, &date);
    }
    date = MakeDate(a, b, 1, a);
    return DateToEntry(cal, &date);
}

// Takes a real month, which YMDConvert turns into a period where the calendar has them.
long Cal3Function(const DATEINFO* cal, short y, short m, short d) {
    YMDINFO date = MakeDate(y, m, d, y);
    YMDConvert(&date, cal);
    return DateToEntry(cal, &date);
}

// Moves the base so that the given entry becomes entry 1. The date is worked out before any field
// changes, because EntryToDate reads the old base.
void ResetDateInfo(DATEINFO* cal, long entry) {
    YMDINFO date;
    EntryToDate(entry, cal, &date);
    if (Undated(cal)) {
        cal->base = static_cast<int32_t>(date.first);
        cal->baseYear = date.year;
        return;
    }
    cal->baseYear = date.year;
    cal->basePeriod = date.month;
    cal->baseDay = date.day;
    // Comes last, since BaseDayNumber reads the base year, period and day just stored.
    cal->base = static_cast<int32_t>(BaseDayNumber(cal));
}

// Entry 1 of the result is the given entry of the source; undated calendars simply start again at
// 1.
void DateBaseSetRelative(long entry, const DATEINFO* from, DATEINFO* to) {
    *to = *from;
    if (Undated(from)) {
        to->base = 1;
        return;
    }
    ResetDateInfo(to, entry);
}

// A nominal count based on 52 weeks: 5 working days give 260 and 7-day steps give 52. Undated
// calendars and steps of years answer 0.
long DateEntriesPerYear(DATEINFO cal) {
    long n = 0;
    if (cal.frequency == CalPeriodsPerYear) n = cal.periods;
    if (cal.frequency == CalWorkingDays) n = 52 * cal.periods;
    if (cal.frequency == CalEveryNDays) n = 364 / cal.periods;
    return cal.panelKind == CalIntraday ? n * cal.panelCount : n;
}

LOGICAL DateBaseInMonths(const DATEINFO* cal) {
    return cal->frequency == CalPeriodsPerYear && 12 % cal->periods == 0;
}

void DateAdjustPanelDigits(DATEINFO* cal) {
    if (cal->panelKind == CalNoPanel) return;
    // Counts the decimal digits of the panel count, so 100 gives 3. The small excess over 1 keeps
    // a logarithm that falls just short of a whole number from losing a digit. The count must be
    // at least 1.
    cal->panelDigits =
        static_cast<int16_t>(std::floor(std::log10(static_cast<double>(cal->panelCount)) + 1.00001));
}

// The order of the words is the stored format that CalendarRecall reads by position, so the two
// must change together. The panel digits are not stored. The output needs room for
// CalendarSaveLongs values.
void CalendarSave(long* out, const DATEINFO* cal) {
    const long words[CalendarSaveLongs] = {CalendarTag,     cal->base,       cal->panelKind,
                                           cal->panelCount, cal->frequency,  cal->periods,
                                           cal->baseYear,   cal->basePeriod, cal->baseDay};
    std::copy(words, words + CalendarSaveLongs, out);
}

LOGICAL CalendarRecall(const long* in, DATEINFO* cal) {
    if (in[0] != CalendarTag) return FALSE;
    // Periods, steps and panel counts divide: a file must not bring a zero.
    const long panelKind = in[2], panelCount = in[3], frequency = in[4], periods = in[5];
    // A working week cannot have more than 7 days.
    if (periods < 1 || (frequency == CalWorkingDays && periods > 7)) return FALSE;
    if (panelKind < CalNoPanel || panelKind > CalIntraday || (panelKind != CalNoPanel && panelCount < 1))
        return FALSE;
    if (frequency < CalUndated || frequency > CalEveryNYears) return FALSE;
    // Built aside, so the caller's calendar stays as it was whenever FALSE is answered.
    DATEINFO recalled;
    recalled.Clear();
    recalled.base = static_cast<int32_t>(in[1]);
    recalled.panelKind = static_cast<int16_t>(panelKind);
    recalled.panelCount = static_cast<int32_t>(panelCount);
    recalled.frequency = static_cast<int16_t>(frequency);
    recalled.periods = static_cast<int32_t>(periods);
    recalled.baseYear = static_cast<int16_t>(in[6]);
    recalled.basePeriod = static_cast<int16_t>(in[7]);
    recalled.baseDay = static_cast<int16_t>(in[8]);
    // Derived again from the panel count, as it is not among the saved words.
    DateAdjustPanelDigits(&recalled);
    *cal = recalled;
    return TRUE;
}

// The range runs from start up to but not including end, in day numbers of full four-digit years.
// Undated calendars give their own number and the next instead of days.
void DateToJulianRange(const YMDINFO* date, const DATEINFO* cal, double* start, double* end) {
    const short y = static_cast<short>(FullYear(date->year));
    switch (cal->frequency) {
    case CalUndated:
    case CalUndatedToo:
        *start = static_cast<double>(date->first);
        *end = *start + 1.0;
        return;
    case CalPeriodsPerYear:
        if (12 % cal->periods == 0) {
            const long span = 12 / cal->periods;
            // The end may be month 13, which YMDToJulian carries into the next January.
            const long first = (date->month - 1) * span + 1;
            *start = YMDToJulian(y, static_cast<short>(first), 1);
            *end = YMDToJulian(y, static_cast<short>(first + span), 1);
        } else {
            // These limits are fractions of days: 52 periods in a 365-day year are about 7.02 days
            // each.
            const double length = (GregorianLeap(y) ? 366.0 : 365.0) / cal->periods;
            *start = YMDToJulian(y, 1, 1) + (date->month - 1) * length;
            *end = *start + length;
        }
        return;
    case CalWorkingDays:
        *start = YMDToJulian(y, date->month, date->day);
        *end = *start + 1.0;
        return;
    // The date is the last day of its step, matching the way DateToEntry assigns days.
    case CalEveryNDays:
        *end = YMDToJulian(y, date->month, date->day) + 1.0;
        *start = *end - cal->periods;
        return;
    case CalEveryNYears:
        *start = YMDToJulian(y, 1, 1);
        *end = YMDToJulian(static_cast<short>(y + cal->periods), 1, 1);
        return;
    default:
        error(errorNoDateRange);
    }
}

// Counts only days that lie wholly inside the entry. With 52 periods in a 365-day year, period 2
// runs from about 7.02 to 14.04 days after 1 January and so holds 6 days; a day split by a limit
// counts for neither side.
long DayCount(long entry, const DATEINFO* cal) {
    YMDINFO date;
    long part;
    EntryToFullDate(entry, cal, &date, &part);
    double start, end;
    DateToJulianRange(&date, cal, &start, &end);
    return static_cast<long>(std::floor(end) - std::ceil(start));
}

// Weekdays run from 1 for Monday to 7 for Sunday, with 0 also taken as Sunday; other values answer
// 0. The days walked are the same whole days that DayCount counts.
long TradingDayCount(long entry, long weekday, const DATEINFO* cal) {
    if (weekday == 0) weekday = 7;
    if (weekday < 1 || weekday > 7) return 0;
    YMDINFO date;
    long part;
    EntryToFullDate(entry, cal, &date, &part);
    double start, end;
    DateToJulianRange(&date, cal, &start, &end);
    long count = 0;
    for (long day = static_cast<long>(std::ceil(start)); day < static_cast<long>(std::floor(end)); ++day)
        if (FloorMod(day + 6, 7) + 1 == weekday) ++count;
    return count;
}

// Here a and b are the parts that go with the dates: individuals in panels, parts of a day in
// intraday calendars. The answer is 2 when A lies before B, -2 when after, otherwise the share of
// B that A covers.
double DateCompare(long a, const YMDINFO* dateA, const DATEINFO* calA, long b, const YMDINFO* dateB,
                   const DATEINFO* calB) {
    const bool panelA = calA->panelKind == CalPanel, panelB = calB->panelKind == CalPanel;
    if (panelA && panelB) {
        if (a < b) return 2.0;
        if (a > b) return -2.0;
    } else if (panelA || panelB) {
        // A calendar without a panel is matched with individual 1 only, so later individuals sort
        // after it. A panel against an intraday calendar answers 0.
        const DATEINFO* other = panelA ? calB : calA;
        if (other->panelKind == CalIntraday) return 0.0;
        if (panelA && a > 1) return -2.0;
        if (panelB && b > 1) return 2.0;
    }
    // Undated numbers are compared with each other, or with the entry number of the dated side.
    if (Undated(calA) && Undated(calB)) return CompareNumbers(double(dateA->first), double(dateB->first));
    if (Undated(calA)) return CompareNumbers(double(dateA->first), double(DateToEntry(calB, dateB)));
    if (Undated(calB)) return CompareNumbers(double(DateToEntry(calA, dateA)), double(dateB->first));

    double s1, e1, s2, e2;
    // Nested periods are compared in units of the finer one instead of days, which makes the
    // shares exact: a month covers one third of its quarter, whatever the month lengths.
    const bool nested = calA->frequency == CalPeriodsPerYear && calB->frequency == CalPeriodsPerYear &&
                        (calA->periods % calB->periods == 0 || calB->periods % calA->periods == 0);
    if (nested) {
        const long finer = std::max(calA->periods, calB->periods);
        auto range = [finer](const YMDINFO* date, const DATEINFO* cal, double* s, double* e) {
            const long r = finer / cal->periods;
            const double top = double(FullYear(date->year) * finer + date->month * r + 1);
            *s = top - double(r);
            *e = top;
        };
        range(dateA, calA, &s1, &e1);
        range(dateB, calB, &s2, &e2);
    } else {
        DateToJulianRange(dateA, calA, &s1, &e1);
        DateToJulianRange(dateB, calB, &s2, &e2);
    }
    double share = CompareRanges(s1, e1, s2, e2);
    // The parts of the day matter only when A covers all of B's date and B is intraday. A calendar
    // that is not intraday covers every part.
    if (share != 1.0 || calB->panelKind != CalIntraday) return share;
    if (calA->panelKind != CalIntraday) return 1.0;
    // Parts become fractions of a day, so different counts can be compared: part 1 of 24 covers a
    // third of part 1 of 8.
    return CompareRanges(double(a - 1) / calA->panelCount, double(a) / calA->panelCount,
                         double(b - 1) / calB->panelCount, double(b) / calB->panelCount);
}

// Finds the entry of one calendar that matches an entry of another, rounding to a later or earlier
// one as asked where they do not line up. Undated calendars without a panel pass the entry
// through.
long EntryToEntry(long entry, const DATEINFO* from, const DATEINFO* to, LOGICAL roundUp) {
    if ((Undated(to) && to->panelKind == CalNoPanel) || (Undated(from) && from->panelKind == CalNoPanel))
        return entry;
    if ((from->panelKind == CalPanel) != (to->panelKind == CalPanel)) error(errorCalendarsDiffer);
    YMDINFO date;
    long part;
    EntryToFullDate(entry, from, &date, &part);
    // Rounding up lands on the first part of the day, rounding down on the last.
    if (to->panelKind == CalIntraday) part = roundUp ? 1 : to->panelCount;

    long dateEntry;
    if (Undated(from) || Undated(to)) {
        dateEntry = DateToEntry(from, &date);
    } else {
        // Works on copies with full years, so two- and four-digit calendars can be compared and
        // the caller's stay unchanged.
        DATEINFO f = *from, t = *to;
        Widen(&f, nullptr);
        Widen(&t, &date);
        const bool nested = f.frequency == CalPeriodsPerYear && t.frequency == CalPeriodsPerYear &&
                            (f.periods % t.periods == 0 || t.periods % f.periods == 0);
        const long y = date.year, b = t.baseYear, bp = t.basePeriod, P = t.periods;
        if (nested && f.periods > P) {
            const long r = f.periods / P;
            // From finer to coarser: with both bases at period 1 of the same year, May rounds up
            // to quarter 3, the first to begin no earlier, and down to quarter 2, which contains
            // it.
            const long p = date.month + (roundUp ? r - 1 : 0);
            dateEntry = (p - 1) / r + (y - b) * P + 2 - bp;
        } else if (nested) {
            // From coarser to finer: quarter 2 rounds up to its first month, April, and down to
            // its last, June.
            const long r = P / f.periods, u = roundUp ? 1 : 0;
            dateEntry = (y - b) * P + 1 - bp + r * (date.month - u) + u;
        } else {
            // Widening changed the base years, so the base day numbers must be counted again
            // before any conversion uses them.
            f.base = static_cast<int32_t>(BaseDayNumber(&f));
            t.base = static_cast<int32_t>(BaseDayNumber(&t));
            double s, e, s2, e2;
            DateToJulianRange(&date, &f, &s, &e);
            const long day = static_cast<long>(roundUp ? std::ceil(s) : std::floor(e));
            const long n = JulianToEntry(day, &t);
            YMDINFO held;
            EntryToDate(n, &t, &held);
            DateToJulianRange(&held, &t, &s2, &e2);
            // The day gives only a first guess. Rounding up moves on one entry if the guess starts
            // before the source does; rounding down moves back one if it ends after.
            dateEntry = roundUp && s > s2 ? n + 1 : !roundUp && e2 > e ? n - 1 : n;
        }
    }
    if (to->panelKind == CalIntraday) return to->panelCount * (dateEntry - 1) + part;
    if (to->panelKind == CalPanel) return to->panelCount * (part - 1) + dateEntry;
    return dateEntry;
}

void DateCommonFrame(long n, DATEINFO* frame, const DATEINFO* cal, RANGEINFO* range) {
    // The first calendar sets the frame and its range stands as it is. Later ones must agree in
    // panel and kind of frequency, though their periods may differ.
    if (n == 0) {
        *frame = *cal;
        return;
    }
    if (frame->panelKind != cal->panelKind || frame->panelCount != cal->panelCount ||
        (frame->frequency != cal->frequency && !(Undated(frame) && Undated(cal))))
        error(errorCalendarsDiffer);
    const long start = EntryToEntry(range->start, cal, frame, TRUE);
    // Moves the end by as much as the start, keeping the length: 1 to 10 with a new start of 5
    // becomes 5 to 14. The old start is needed here, so it is replaced afterwards.
    range->end += start - range->start;
    range->start = start;
}

void DateCoarserFrequency(const DATEINFO* a, const DATEINFO* b, DATEINFO* out) {
    if (a->frequency == b->frequency) {
        *out = *a;
        // Fewer periods per year or days per week are coarser, so 12 and 4 give 4, while 5 and 4
        // do not nest and give 1. For steps the larger is coarser: 2 and 4 give 4, and 2 and 3
        // give their product, 6.
        const long pa = a->periods, pb = b->periods;
        const bool nest = pa % pb == 0 || pb % pa == 0;
        if (a->frequency == CalPeriodsPerYear || a->frequency == CalWorkingDays)
            out->periods = static_cast<int32_t>(nest ? std::min(pa, pb) : 1);
        else if (a->frequency == CalEveryNDays || a->frequency == CalEveryNYears)
            out->periods = static_cast<int32_t>(nest ? std::max(pa, pb) : pa * pb);
        return;
    }
    // Of different kinds, steps of years win over periods per year, and these over everything
    // else.
    for (int16_t kind : {CalEveryNYears, CalPeriodsPerYear}) {
        if (a->frequency == kind) return void(*out = *a);
        if (b->frequency == kind) return void(*out = *b);
    }
    *out = *a;
    // What remains, such as working days against steps of days, meets in 7-day steps on the first
    // calendar's base.
    out->frequency = CalEveryNDays;
    out->periods = 7;
}

long EasterDate(short year) {
    // The Gregorian computus (Meeus); answers days after 22 March.
    const long y = FullYear(year);
    const long a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const long f = (b + 8) / 25, g = (b - f + 1) / 3;
    const long h = (19 * a + b - d - g + 15) % 30;
    const long i = c / 4, k = c % 4;
    const long l = (32 + 2 * e + 2 * i - h - k) % 7;
    const long m = (a + 11 * h + 22 * l) / 451;
    const long month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    // March 31 gives 9 and April 1 gives 10, so the count runs on across the month end. For 1999
    // the steps give month 4 and day 4, hence 13.
    return month == 3 ? day - 22 : day + 9;
}

// Finds the n-th given weekday of a month, 1 being Monday. November 1999 begins on a Monday, so
// its fourth Thursday is 1 + 3 + 21 = 25.
long FloatingDate(short year, short month, long weekday, long n) {
    const short first = DayOfTheWeek(static_cast<short>(FullYear(year)), month, 1);
    return 1 + FloorMod(weekday - first, 7) + 7 * (n - 1);
}

long ClosestDate(short year, short month, long day, long weekday) {
    const short y = static_cast<short>(FullYear(year));
    const long current = DayOfTheWeek(y, month, static_cast<short>(day));
    // Unless both are 0 the two distances add up to 7, so the earlier day is the nearer one
    // exactly when it is at most 3 days back.
    const long after = FloorMod(weekday - current, 7), before = FloorMod(current - weekday, 7);
    if (after == 0) return day;
    AdjustFebruary(y);
    const long last = DaysInMonth(month);
    long result = before <= 3 ? day - before : day + after;
    // The result stays in the month even if the other side is farther: from day 1 with the weekday
    // one day back, the answer is day 7 instead of 0.
    if (result < 1) result = day + after;
    if (result > last) result = day - before;
    return result;
}

// Saturday moves to Friday and Sunday to Monday, unless that leaves the month: Saturday the 1st
// goes to Monday the 3rd, and a Sunday on the last day goes back to Friday.
long ClosestWeekday(short year, short month, long day) {
    const short y = static_cast<short>(FullYear(year));
    const long weekday = DayOfTheWeek(y, month, static_cast<short>(day));
    AdjustFebruary(y);
    if (weekday == 6) return day == 1 ? day + 2 : day - 1;
    if (weekday == 7) return day == DaysInMonth(month) ? day - 2 : day + 1;
    return day;
}
