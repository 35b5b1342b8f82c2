// The calendar guess. Spacing bands in days between successive dates, on average: 7 to
// 10 weekly, to 20 every 14 days, to 40 monthly, to 120 quarterly, to 200 twice a year,
// beyond yearly; closer dates are daily, or five days a week when no run of six
// consecutive days occurs.
#include "interchange/DateGuess.h"

#include <cctype>

namespace {

// Dates from a table's date column come in one at a time, and a calendar is chosen from them at
// the end. ProcessYMD keeps no list, only the first and last date, the count, the highest period
// and the longest run of consecutive days. Finish reads that state, branches on the most parts a
// date had, and fills the calendar through Periodic or ByDays.
constexpr long FiveDayRun = 6;

struct BAND {
    double upTo; // the band's largest spacing
    int16_t frequency;
    int32_t periods;
};
// Sorted by rising upTo, because Finish takes the first band the spacing does not exceed; a
// spacing of exactly 10 is still weekly.
constexpr BAND Bands[] = {
    {10, CalEveryNDays, 7},      {20, CalEveryNDays, 14},     {40, CalPeriodsPerYear, 12},
    {120, CalPeriodsPerYear, 4}, {200, CalPeriodsPerYear, 2},
};
constexpr double WeeklySpacing = 7;

long DayNumber(const YMDINFO& date) {
    return YMDToJulian(date.year, date.month, date.day);
}

// The periods a year the scan's date format names, 0 for none.
long FormatPeriods(const SDATAINFO& info) {
    if (!info.dateFormat) return 0;
    for (const char* c = info.dateFormatText; *c; ++c) {
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (letter == 'm') return 12;
        if (letter == 'q') return 4;
    }
    return 0;
}

// Rounds up to a usual count when the dates cover too little to show it: a highest period of 3
// gives 4, and 5 gives 12.
long PeriodsOfHighest(long highest) {
    if (highest >= 5) return 12;
    if (highest >= 3) return 4;
    return highest >= 2 ? 2 : 1;
}

void Periodic(DATEINFO* calendar, long periods, const YMDINFO& base, bool convert) {
    calendar->frequency = CalPeriodsPerYear;
    calendar->periods = static_cast<int32_t>(periods);
    YMDINFO date = base;
    // The calendar is passed in here, so its frequency and periods must be set first. Dates that
    // already hold a period skip this step.
    if (convert) YMDConvert(&date, calendar);
    calendar->baseYear = date.year;
    calendar->basePeriod = static_cast<int16_t>(date.month < 1 ? 1 : date.month);
    calendar->baseDay = 1;
    ResetDateInfo(calendar, 1);
}

void ByDays(DATEINFO* calendar, int16_t frequency, long periods, const YMDINFO& base) {
    calendar->frequency = frequency;
    calendar->periods = static_cast<int32_t>(periods);
    calendar->baseYear = base.year;
    calendar->basePeriod = base.month;
    calendar->baseDay = base.day;
    calendar->base = static_cast<int32_t>(DayNumber(base));
}

} // namespace

void DateGuess::ProcessYMD(const YMDINFO& date, int dateParts) {
    if (count == 0) first = date;
    long day = dateParts == 3 ? DayNumber(date) : 0;
    // A new month also starts the run again, so 1 February after 31 January counts as 1.
    bool follows = count > 0 && dateParts == 3 && day == lastDay + 1 && date.month == last.month;
    run = follows ? run + 1 : 1;
    if (run > longestRun) longestRun = run;
    last = date;
    lastDay = day;
    ++count;
    if (dateParts > parts) parts = dateParts;
    if (dateParts >= 2 && date.month > highestPeriod) highestPeriod = date.month;
}

LOGICAL DateGuess::Finish(const SDATAINFO& info, DATEINFO* calendar) const {
    if (count == 0) return FALSE;
    calendar->Clear();
    if (parts == 1) {
        YMDINFO base = first;
        base.month = 1;
        Periodic(calendar, 1, base, false);
        return TRUE;
    }
    if (parts == 2) {
        long periods = 0;
        long named = FormatPeriods(info);
        // More dates than the highest period means the periods have repeated, so the highest is
        // the full count: 20 dates reaching 4 give 4. Otherwise the format decides, unless it
        // names fewer periods than were seen.
        if (count > highestPeriod)
            periods = highestPeriod;
        else if (named >= highestPeriod)
            periods = named;
        else
            periods = PeriodsOfHighest(highestPeriod);
        Periodic(calendar, periods < 1 ? 1 : periods, first, false);
        return TRUE;
    }
    // Divides by the gaps, not the dates: 1 January to 1 April 2001 in 4 dates is 90 / 3 = 30,
    // monthly. A single date gets 0 and so falls through to the daily choice.
    double spacing = count > 1 ? double(DayNumber(last) - DayNumber(first)) / double(count - 1) : 0.0;
    if (spacing >= WeeklySpacing) {
        for (const BAND& band : Bands) {
            if (spacing > band.upTo) continue;
            if (band.frequency == CalPeriodsPerYear)
                Periodic(calendar, band.periods, first, true);
            else
                ByDays(calendar, band.frequency, band.periods, first);
            return TRUE;
        }
        Periodic(calendar, 1, first, true);
        return TRUE;
    }
    if (longestRun < FiveDayRun)
        ByDays(calendar, CalWorkingDays, 5, first);
    else
        ByDays(calendar, CalEveryNDays, 1, first);
    return TRUE;
}
