// Tests of calendars: day numbers, weekdays and Easter against Python's datetime and
// dateutil (a committed table), entries of every calendar kind, comparisons across
// calendars, labels, parsing and holidays.
#include "base/Calendar.h"
#include "base/Errors.h"
#include "support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The meaning of period and day depends on the kind: for working days and every-N-days calendars
// they are the month and day of entry 1, while for periods per year the period is a quarter, month
// or the like. The panel digits are worked out from panelCount, so that must be set first.
DATEINFO Make(int16_t frequency, int32_t periods, int16_t year, int16_t period, int16_t day = 1,
              int16_t panelKind = CalNoPanel, int32_t count = 0) {
    DATEINFO cal;
    cal.Clear();
    cal.frequency = frequency;
    cal.periods = periods;
    cal.baseYear = year;
    cal.basePeriod = period;
    cal.baseDay = day;
    cal.panelKind = panelKind;
    cal.panelCount = count;
    DateAdjustPanelDigits(&cal);
    // The day number of entry 1.
    if (frequency == CalWorkingDays || frequency == CalEveryNDays)
        cal.base = YMDToJulian(year, period, day);
    else if (frequency >= CalPeriodsPerYear)
        ResetDateInfo(&cal, 1);
    return cal;
}

// For a calendar of periods per year the month field holds the period number, so Date(1991, 2) is
// the second quarter when used with a quarterly calendar. An undated calendar uses first instead.
YMDINFO Date(int y, int m, int d = 1, long first = 0) {
    YMDINFO date{};
    date.year = int16_t(y);
    date.month = int16_t(m);
    date.day = int16_t(d);
    date.first = first;
    return date;
}

// Without zero padding, and with the period in the middle place: "1991-1-1" from a quarterly
// calendar is the first quarter of 1991.
std::string Ymd(const YMDINFO& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

std::string EntryDate(long entry, const DATEINFO& cal) {
    YMDINFO d;
    EntryToDate(entry, &cal, &d);
    return Ymd(d);
}

// The numbered error a call raises, with its message recorded.
template <typename F> long ErrorOf(F call) {
    // Errors are thrown as ints only while the call runs; the former handling is put back
    // afterwards. The result is 0 when nothing was thrown.
    errorOpenFile(ErrorMessageFileName);
    errorSetFunction(RecordMessage);
    ERRORHANDLING old = ErrorHandling(1);
    // Earlier messages are dropped, so that a test can count those of this call alone.
    shownMessages.clear();
    long code = 0;
    try {
        call();
    } catch (int thrown) {
        code = thrown;
    }
    ErrorHandling(old);
    errorSetFunction(nullptr);
    return code;
}

} // namespace

TEST(Calendar, DayNumbersAndWeekdaysMatchPythonForYears1To2400) {
    std::ifstream in(std::string(ZELVO_TEST_DATA) + "/framework/base/fixtures/calendar_reference.txt");
    ASSERT_TRUE(in.good());
    std::string kind;
    int checked = 0, easters = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        words >> kind;
        if (kind == "D") {
            int y, m, d;
            long ordinal;
            int weekday;
            words >> y >> m >> d >> ordinal >> weekday;
            ASSERT_EQ(YMDToJulian(short(y), short(m), short(d)), ordinal) << line;
            YMDINFO back;
            JulianToYMD(ordinal, &back);
            ASSERT_EQ(Ymd(back), Ymd(Date(y, m, d))) << line;
            // Years below 100 are taken as 1900 plus the year for weekdays, so Python's weekday
            // for the year itself does not apply to them.
            if (y >= 100) {
                ASSERT_EQ(DayOfTheWeek(short(y), short(m), short(d)), weekday) << line;
            }
            ++checked;
        } else if (kind == "E") {
            int y, m, d;
            words >> y >> m >> d;
            // Easter is given as days after 22 March. Up to 9 it falls in March, 9 being the 31st;
            // from 10 on it falls in April, 10 being the 1st.
            long after = EasterDate(short(y));
            ASSERT_EQ(after <= 9 ? 3 : 4, m) << line;
            ASSERT_EQ(after <= 9 ? after + 22 : after - 9, d) << line;
            ++easters;
        }
    }
    // The totals, 28800 day lines and 2517 Easter lines, make the test fail if the table is cut
    // short or its lines are not recognized.
    EXPECT_EQ(checked, 2400 * 12);
    EXPECT_EQ(easters, 4099 - 1583 + 1);
}

TEST(Calendar, CivilEdgeCases) {
    EXPECT_EQ(YMDToJulian(1, 1, 1), 1);
    // Months outside 1 to 12 carry into the year: month 0 is the December before, and -13 is
    // thirteen months before that, November 1998.
    EXPECT_EQ(YMDToJulian(2000, 13, 1), YMDToJulian(2001, 1, 1));
    EXPECT_EQ(YMDToJulian(2000, 0, 1), YMDToJulian(1999, 12, 1));
    EXPECT_EQ(YMDToJulian(2000, -13, 1), YMDToJulian(1998, 11, 1));
    // Weekdays run from 1 for Monday to 7 for Sunday.
    EXPECT_EQ(DayOfTheWeek(2024, 1, 1), 1);
    EXPECT_EQ(DayOfTheWeek(2024, 3, 31), 7);
    // Below year 100 the weekday is that of 1900 plus the year.
    for (short y : {1, 24, 50, 99})
        for (short m : {1, 2, 3, 12})
            EXPECT_EQ(DayOfTheWeek(y, m, 15), DayOfTheWeek(short(1900 + y), m, 15)) << y;
    // The month table follows the year last used.
    YMDToJulian(2024, 1, 1);
    // DaysInMonth takes no year, so the calls before it matter for their effect on the shared
    // month table, not for their result. 1900 is no leap year, but 2000 is.
    EXPECT_EQ(DaysInMonth(2), 29);
    YMDToJulian(1900, 1, 1);
    EXPECT_EQ(DaysInMonth(2), 28);
    AdjustFebruary(2000);
    EXPECT_EQ(DaysInMonth(2), 29);
    // Day 60 of 2001 is 31 + 28 + 1, so 1 March. Day 366 exists only in a leap year and is 31
    // December there.
    struct DayOfYear {
        long dayOfYear, year, month, day;
    } dayCases[] = {
        {60, 1900, 2, 29}, {60, 2001, 3, 1}, {366, 2000, 12, 31}, {1, 1999, 1, 1}, {59, 2100, 2, 28}};
    for (auto c : dayCases) {
        long month, day;
        DayOfYearToYMD(c.dayOfYear, c.year, &month, &day);
        EXPECT_EQ(month, c.month) << c.dayOfYear << " " << c.year;
        EXPECT_EQ(day, c.day) << c.dayOfYear << " " << c.year;
    }
}

TEST(Calendar, EntriesOfEachKind) {
    DATEINFO quarterly = Make(CalPeriodsPerYear, 4, 1990, 1);
    // Entry 1 is the base period itself, so entry 5 lies four quarters after 1990:1.
    EXPECT_EQ(EntryDate(5, quarterly), "1991-1-1");
    YMDINFO q = Date(1991, 2);
    EXPECT_EQ(DateToEntry(&quarterly, &q), 6);
    // Entries at or below 0 lie before the base, and the year has to be rounded downward: entry 0
    // is the last quarter of 1989, not a quarter 0 of 1990.
    EXPECT_EQ(EntryDate(0, quarterly), "1989-4-1");
    EXPECT_EQ(EntryDate(-4, quarterly), "1988-4-1");
    DATEINFO monthlyMid = Make(CalPeriodsPerYear, 12, 1990, 11);
    // With a base in November the count crosses the year's end: entries 1, 2 and 3 are November,
    // December and January.
    EXPECT_EQ(EntryDate(3, monthlyMid), "1991-1-1");
    YMDINFO jan = Date(1991, 1);
    EXPECT_EQ(DateToEntry(&monthlyMid, &jan), 3);

    // Five working days from Friday 5 January 2024: entries step over weekends.
    DATEINFO workdays = Make(CalWorkingDays, 5, 2024, 1, 5);
    struct Step {
        long entry;
        const char* date;
    } steps[] = {{-4, "2023-12-29"}, {-3, "2024-1-1"}, {0, "2024-1-4"}, {1, "2024-1-5"},
                 {2, "2024-1-8"},    {3, "2024-1-9"},  {7, "2024-1-15"}};
    for (auto st : steps)
        EXPECT_EQ(EntryDate(st.entry, workdays), st.date) << st.entry;
    for (int day : {6, 7}) { // the weekend belongs to the next Monday's entry
        YMDINFO weekend = Date(2024, 1, day);
        EXPECT_EQ(DateToEntry(&workdays, &weekend), 2) << day;
    }
    // Runs on both sides of the base. Every entry has to fall on Monday to Friday and lead back to
    // its own number.
    for (long e = -30; e <= 60; ++e) {
        YMDINFO d;
        EntryToDate(e, &workdays, &d);
        EXPECT_LE(DayOfTheWeek(d.year, d.month, d.day), 5) << e;
        EXPECT_EQ(DateToEntry(&workdays, &d), e);
    }
    // With seven days a week there is no weekend to step over, so the entry after Sunday the 7th
    // is Monday the 8th.
    DATEINFO everyDay = Make(CalWorkingDays, 7, 2024, 1, 7);
    EXPECT_EQ(EntryDate(2, everyDay), "2024-1-8");

    // Weekly: a period is the seven days ending on its date.
    DATEINFO weekly = Make(CalEveryNDays, 7, 2024, 1, 7);
    EXPECT_EQ(EntryDate(3, weekly), "2024-1-21");
    struct Held {
        int day;
        long entry;
    } held[] = {{7, 1}, {1, 1}, {8, 2}, {14, 2}, {15, 3}, {31, 0}};
    // Entry 1 holds 1 to 7 January. The day 31 stands for 31 December 2023, one day before that
    // week, and so belongs to entry 0.
    for (auto h : held) {
        YMDINFO d = h.day == 31 ? Date(2023, 12, 31) : Date(2024, 1, h.day);
        EXPECT_EQ(DateToEntry(&weekly, &d), h.entry) << h.day;
    }
    YMDINFO sunday = Date(2024, 1, 21);
    double start, end;
    DateToJulianRange(&sunday, &weekly, &start, &end);
    // The end of a range is the day number after its last day, so end - start is the length: 15
    // January up to, but not including, 22 January is 7 days.
    EXPECT_EQ(end, YMDToJulian(2024, 1, 21) + 1.0);
    EXPECT_EQ(start, YMDToJulian(2024, 1, 15));

    // Every two years; the quotient is truncated toward zero.
    DATEINFO biennial = Make(CalEveryNYears, 2, 2000, 1);
    EXPECT_EQ(EntryDate(3, biennial), "2004-1-1");
    // 2003 is 3 years past the base, and 3 / 2 gives 1, so entry 2. For 1999, -1 / 2 gives 0, so
    // it shares entry 1 with 2000 and 2001; 1996 gives -4 / 2 = -2, so entry -1.
    for (auto [year, entry] :
         std::vector<std::pair<int, long>>{{2003, 2}, {2004, 3}, {1999, 1}, {1996, -1}}) {
        YMDINFO d = Date(year, 1);
        EXPECT_EQ(DateToEntry(&biennial, &d), entry) << year;
    }

    // Undated: numbers from the base.
    DATEINFO undated;
    undated.Clear();
    undated.base = 10;
    YMDINFO n;
    EntryToDate(4, &undated, &n);
    // The number is base + entry - 1, here 10 + 4 - 1, and is kept in first.
    EXPECT_EQ(n.first, 13);
    EXPECT_EQ(DateToEntry(&undated, &n), 4);
}

TEST(Calendar, TwoDigitYearsStayConsistent) {
    // A base year of 90 makes this a calendar of two-digit years: it accepts 1991 and 91 alike but
    // gives its own dates with two digits. A calendar with a four-digit base takes 91 as 1991.
    DATEINFO twoDigit = Make(CalPeriodsPerYear, 4, 90, 1);
    YMDINFO full = Date(1991, 2), shortYear = Date(91, 2);
    EXPECT_EQ(DateToEntry(&twoDigit, &full), 6);
    EXPECT_EQ(DateToEntry(&twoDigit, &shortYear), 6);
    EXPECT_EQ(EntryDate(5, twoDigit), "91-1-1");
    DATEINFO fourDigit = Make(CalPeriodsPerYear, 4, 1990, 1);
    EXPECT_EQ(DateToEntry(&fourDigit, &shortYear), 6);
    EXPECT_EQ(EasterDate(24), EasterDate(1924));
}

TEST(Calendar, PanelsAndIntradayEntries) {
    DATEINFO panel = Make(CalPeriodsPerYear, 4, 1990, 1, 1, CalPanel, 10);
    YMDINFO d;
    long part;
    // With 10 entries for each individual, entry 23 is 2 * 10 + 3: the third period of individual
    // 3, whose entries are 21 to 30.
    EntryToFullDate(23, &panel, &d, &part);
    EXPECT_EQ(part, 3);
    EXPECT_EQ(Ymd(d), "1990-3-1");
    EXPECT_EQ(EntryToPERIOD(23, &panel), 3);
    EXPECT_EQ(DatePairToEntry(&panel, 3, 3), 23);
    EXPECT_EQ(DateDSlashToEntry(&panel, 3, 3), 23);
    // The second argument is a lag: 23 less the lag has to stay within 21 to 30. A lag of 2
    // reaches 21 and passes, while 3 reaches 20, which belongs to individual 2. A lag of -7
    // reaches 30 and -8 goes past it.
    EXPECT_TRUE(DatePanelTestEntries(23, 0, &panel));
    EXPECT_TRUE(DatePanelTestEntries(23, 2, &panel));
    EXPECT_FALSE(DatePanelTestEntries(23, 3, &panel));
    EXPECT_FALSE(DatePanelTestEntries(23, -8, &panel));
    EXPECT_TRUE(DatePanelTestEntries(23, -7, &panel));

    DATEINFO intraday = Make(CalEveryNDays, 1, 2024, 2, 5, CalIntraday, 4);
    // With 4 entries a day, entry 10 is 2 * 4 + 2: the second entry of the third day, 7 February.
    // For an intraday calendar the part is the place within the day, not an individual.
    EntryToFullDate(10, &intraday, &d, &part);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(Ymd(d), "2024-2-7");
    EXPECT_EQ(DatePairToEntry(&intraday, 3, 2), 10);
    // A place past the day's 4 entries runs on into the next day: (2 - 1) * 4 + 5 = 9.
    EXPECT_EQ(DateDSlashToEntry(&intraday, 2, 5), 9);
    // A year of days counts as 52 whole weeks, which gives 364 days here and 260 for five working
    // days a week.
    EXPECT_EQ(DateEntriesPerYear(intraday), 364 * 4);

    DATEINFO plain = Make(CalPeriodsPerYear, 12, 1990, 1);
    EXPECT_EQ(EntryToPERIOD(14, &plain), 2);
    // Without a panel or intraday entries the second number has no use, and in the next check no
    // lag can leave an individual.
    EXPECT_EQ(DatePairToEntry(&plain, 7, 9), 7);
    EXPECT_TRUE(DatePanelTestEntries(5, 99, &plain));
    EXPECT_EQ(DateEntriesPerYear(plain), 12);
    EXPECT_EQ(DateEntriesPerYear(Make(CalWorkingDays, 5, 2024, 1, 1)), 260);

    struct Digits {
        int32_t count;
        int16_t digits;
    } digits[] = {{9, 1}, {10, 2}, {99, 2}, {100, 3}, {150, 3}};
    for (auto c : digits)
        EXPECT_EQ(Make(CalUndated, 1, 1900, 1, 1, CalPanel, c.count).panelDigits, c.digits);
}

TEST(Calendar, ConversionsBetweenCalendars) {
    DATEINFO monthly = Make(CalPeriodsPerYear, 12, 2024, 1), quarterly = Make(CalPeriodsPerYear, 4, 2024, 1);
    // Rounding up gives the first quarter that starts no earlier than the month, rounding down the
    // quarter that holds it. February gives 2 and 1; April starts a quarter, so rounding up still
    // gives 2.
    EXPECT_EQ(EntryToEntry(2, &monthly, &quarterly, TRUE), 2);
    EXPECT_EQ(EntryToEntry(2, &monthly, &quarterly, FALSE), 1);
    EXPECT_EQ(EntryToEntry(3, &monthly, &quarterly, FALSE), 1);
    EXPECT_EQ(EntryToEntry(4, &monthly, &quarterly, TRUE), 2);
    // Toward a finer calendar, rounding up gives the first month of the quarter and rounding down
    // the last. Quarter 6 is the second of 2025, which starts in month 12 + 4 = 16.
    EXPECT_EQ(EntryToEntry(2, &quarterly, &monthly, TRUE), 4);
    EXPECT_EQ(EntryToEntry(2, &quarterly, &monthly, FALSE), 6);
    EXPECT_EQ(EntryToEntry(6, &quarterly, &monthly, TRUE), 16);

    // Month to days: its first day rounding up, its last rounding down.
    DATEINFO daily = Make(CalEveryNDays, 1, 2024, 1, 1);
    // February 2024 runs from day 31 + 1 = 32 to day 31 + 29 = 60.
    EXPECT_EQ(EntryToEntry(2, &monthly, &daily, TRUE), 32);
    EXPECT_EQ(EntryToEntry(2, &monthly, &daily, FALSE), 60);
    // Day to months: rounding up takes the month that holds the day.
    EXPECT_EQ(EntryToEntry(46, &daily, &monthly, TRUE), 2);
    EXPECT_EQ(EntryToEntry(60, &daily, &monthly, FALSE), 2);
    // Monthly to a calendar of five periods a year, which does not nest.
    DATEINFO fifths = Make(CalPeriodsPerYear, 5, 2024, 1);
    // A fifth of 2024 is 366 / 5 = 73.2 days. 1 April is day 92, which lies in the second fifth.
    EXPECT_EQ(EntryToEntry(4, &monthly, &fifths, TRUE), 2);

    DATEINFO undated;
    undated.Clear();
    // An undated calendar on either side has no dates to match, so the entry number passes through
    // unchanged.
    EXPECT_EQ(EntryToEntry(17, &undated, &monthly, TRUE), 17);
    EXPECT_EQ(EntryToEntry(17, &monthly, &undated, FALSE), 17);

    DATEINFO panel = Make(CalPeriodsPerYear, 12, 2024, 1, 1, CalPanel, 12);
    EXPECT_EQ(ErrorOf([&] { EntryToEntry(3, &panel, &quarterly, TRUE); }), 1838);
    ASSERT_EQ(shownMessages.size(), 1u);
    EXPECT_NE(shownMessages[0].find("calendars cannot be matched"), std::string::npos) << shownMessages[0];
    DATEINFO panelQuarters = Make(CalPeriodsPerYear, 4, 2024, 1, 1, CalPanel, 4);
    // Individual 2, month 5 goes to individual 2: quarter 3 rounding up, 2 rounding down.
    EXPECT_EQ(EntryToEntry(12 + 5, &panel, &panelQuarters, TRUE), 4 + 3);
    EXPECT_EQ(EntryToEntry(12 + 5, &panel, &panelQuarters, FALSE), 4 + 2);

    DATEINFO frame = monthly;
    RANGEINFO range = {5, 9};
    DATEINFO later = Make(CalPeriodsPerYear, 12, 2024, 3);
    // The range comes in as entries of the calendar given and goes out as entries of the frame.
    // July 2024 is entry 5 counted from March and entry 7 counted from January, so both ends move
    // by 2.
    DateCommonFrame(1, &frame, &later, &range);
    EXPECT_EQ(range.start, 7);
    EXPECT_EQ(range.end, 11);
    // With 0 as the first argument the frame takes over the calendar given, instead of the range
    // being moved into the frame.
    DateCommonFrame(0, &frame, &quarterly, &range);
    EXPECT_EQ(frame.periods, 4);
    EXPECT_EQ(ErrorOf([&] { DateCommonFrame(1, &frame, &panel, &range); }), 1838);
}

TEST(Calendar, ComparisonOfPeriods) {
    DATEINFO monthly = Make(CalPeriodsPerYear, 12, 1991, 1), quarterly = Make(CalPeriodsPerYear, 4, 1991, 1);
    YMDINFO feb = Date(1991, 2), q1 = Date(1991, 1), q2 = Date(1991, 2);
    // When the periods overlap, the result is the share of the second that the first covers.
    // February is one of the three months of the quarter, so 1/3, counted in months and not as 28
    // / 90 days. Without an overlap it is 2 when the first is earlier and -2 when it is later.
    EXPECT_NEAR(DateCompare(1, &feb, &monthly, 1, &q1, &quarterly), 1.0 / 3.0, 1e-15);
    EXPECT_EQ(DateCompare(1, &feb, &monthly, 1, &q2, &quarterly), 2.0);
    EXPECT_EQ(DateCompare(1, &q2, &quarterly, 1, &feb, &monthly), -2.0);
    // The other way round the quarter covers the whole of February, so the share is 1.
    EXPECT_EQ(DateCompare(1, &q1, &quarterly, 1, &feb, &monthly), 1.0);

    DATEINFO daily = Make(CalEveryNDays, 1, 1991, 1, 1);
    YMDINFO day = Date(1991, 2, 15);
    EXPECT_NEAR(DateCompare(1, &day, &daily, 1, &feb, &monthly), 1.0 / 28.0, 1e-15);

    DATEINFO undated;
    undated.Clear();
    YMDINFO three = Date(0, 0, 0, 3), five = Date(0, 0, 0, 5);
    EXPECT_EQ(DateCompare(1, &three, &undated, 1, &five, &undated), 2.0);
    EXPECT_EQ(DateCompare(1, &five, &undated, 1, &five, &undated), 1.0);
    EXPECT_EQ(DateCompare(1, &five, &undated, 1, &three, &undated), -2.0);
    YMDINFO second = Date(1991, 2); // entry 2 of the monthly calendar
    YMDINFO two = Date(0, 0, 0, 2);
    // Against a dated calendar an undated number is compared with the entry number, and February
    // is entry 2 of this one.
    EXPECT_EQ(DateCompare(1, &two, &undated, 1, &second, &monthly), 1.0);

    DATEINFO panel = Make(CalPeriodsPerYear, 12, 1991, 1, 1, CalPanel, 12);
    // The individual decides before the date does: the months are the same, but individual 1 comes
    // before individual 2.
    EXPECT_EQ(DateCompare(1, &feb, &panel, 2, &feb, &panel), 2.0);
    EXPECT_EQ(DateCompare(2, &feb, &panel, 1, &feb, &monthly), -2.0);
    DATEINFO intraday = Make(CalEveryNDays, 1, 1991, 1, 1, CalIntraday, 4);
    // An individual and a place within the day cannot be ordered against each other, and 0 says
    // so.
    EXPECT_EQ(DateCompare(1, &day, &panel, 1, &day, &intraday), 0.0);
    EXPECT_EQ(DateCompare(1, &day, &intraday, 2, &day, &intraday), 2.0);
    EXPECT_EQ(DateCompare(2, &day, &intraday, 2, &day, &intraday), 1.0);
    // The daily period is the whole day and covers its third part, so the result is 1.
    EXPECT_EQ(DateCompare(1, &day, &daily, 3, &day, &intraday), 1.0);
}

TEST(Calendar, RangesAndDayCounts) {
    DATEINFO monthly = Make(CalPeriodsPerYear, 12, 2024, 1);
    EXPECT_EQ(DayCount(2, &monthly), 29);
    // The second argument is the weekday, 1 being Monday. February 2024 has 29 days, four weeks
    // and one day, so only the weekday of its first day, Thursday, occurs five times.
    EXPECT_EQ(TradingDayCount(2, 1, &monthly), 4);
    EXPECT_EQ(TradingDayCount(2, 0, &monthly), 4);
    EXPECT_EQ(TradingDayCount(2, 4, &monthly), 5); // Thursdays of February 2024
    EXPECT_EQ(TradingDayCount(2, 8, &monthly), 0);
    DATEINFO fifths = Make(CalPeriodsPerYear, 5, 2024, 1);
    YMDINFO first = Date(2024, 1);
    double start, end;
    DateToJulianRange(&first, &fifths, &start, &end);
    EXPECT_NEAR(end - start, 366.0 / 5.0, 1e-9);
    // The period is 73.2 days long, but the count is a whole number.
    EXPECT_EQ(DayCount(1, &fifths), 73);
    DATEINFO biennial = Make(CalEveryNYears, 2, 2000, 1);
    EXPECT_EQ(DayCount(1, &biennial), 366 + 365);
    // The year 24 is taken as 1924, as it is for Easter.
    YMDINFO shortYear = Date(24, 2);
    DateToJulianRange(&shortYear, &monthly, &start, &end);
    EXPECT_EQ(start, YMDToJulian(1924, 2, 1));

    DATEINFO odd = monthly;
    // 9 is not one of the calendar kinds, and the call has to end in error 1503 instead of giving
    // a range.
    odd.frequency = 9;
    EXPECT_EQ(ErrorOf([&] { DateToJulianRange(&first, &odd, &start, &end); }), 1503);
}

TEST(Calendar, ConvertRebaseAndCoarserFrequency) {
    DATEINFO fifths = Make(CalPeriodsPerYear, 5, 2024, 1), quarterly = Make(CalPeriodsPerYear, 4, 1990, 1);
    YMDINFO march = Date(2024, 3, 15);
    // Turns a civil date into the calendar's own terms, with the period number in month. 15 March
    // 2024 is day 75, past the first 73.2 days, so it falls in the second fifth.
    YMDConvert(&march, &fifths);
    EXPECT_EQ(march.month, 2);
    EXPECT_EQ(march.day, 0);
    YMDINFO may = Date(1991, 5, 10);
    YMDConvert(&may, &quarterly);
    EXPECT_EQ(may.month, 2);
    // Cal3Function takes a civil year, month and day, Cal2Function a year and a period. May and
    // quarter 2 of 1991 both give entry 6.
    EXPECT_EQ(Cal3Function(&quarterly, 1991, 5, 10), 6);
    EXPECT_EQ(Cal2Function(&quarterly, 1991, 2), 6);
    DATEINFO daily = Make(CalEveryNDays, 1, 2024, 1, 1);
    // For a calendar counted in days the period is the day of the year, so 32 is 1 February.
    EXPECT_EQ(Cal2Function(&daily, 2024, 32), 32);
    // Quarters are made of whole months, 12 / 4 = 3, but fifths of a year are not.
    EXPECT_TRUE(DateBaseInMonths(&quarterly));
    EXPECT_FALSE(DateBaseInMonths(&fifths));

    // JulianToEntry of a kind-2 calendar based on period 1 gives the entry before.
    EXPECT_EQ(JulianToEntry(YMDToJulian(1991, 2, 10), &quarterly), 4);
    EXPECT_EQ(JulianToEntry(YMDToJulian(2024, 1, 10), &daily), 10);

    DATEINFO rebased = quarterly;
    // Moves the base so that what was entry 6 becomes entry 1. The base day number has to follow
    // the period, to 1 April 1991.
    ResetDateInfo(&rebased, 6);
    EXPECT_EQ(rebased.baseYear, 1991);
    EXPECT_EQ(rebased.basePeriod, 2);
    EXPECT_EQ(rebased.base, YMDToJulian(1991, 4, 1));
    EXPECT_EQ(EntryDate(1, rebased), "1991-2-1");
    DATEINFO relative;
    DateBaseSetRelative(3, &daily, &relative);
    EXPECT_EQ(EntryDate(1, relative), "2024-1-3");
    DATEINFO undated, relativeUndated;
    undated.Clear();
    undated.base = 40;
    DateBaseSetRelative(3, &undated, &relativeUndated);
    // An undated calendar starts again from 1, whatever its base was.
    EXPECT_EQ(relativeUndated.base, 1);

    struct Coarser {
        DATEINFO a, b;
        int16_t frequency;
        int32_t periods;
    } cases[] = {
        {Make(CalPeriodsPerYear, 12, 2000, 1), Make(CalPeriodsPerYear, 4, 2000, 1), CalPeriodsPerYear, 4},
        {Make(CalPeriodsPerYear, 12, 2000, 1), Make(CalPeriodsPerYear, 5, 2000, 1), CalPeriodsPerYear, 1},
        {Make(CalEveryNDays, 2, 2000, 1), Make(CalEveryNDays, 4, 2000, 1), CalEveryNDays, 4},
        {Make(CalEveryNDays, 3, 2000, 1), Make(CalEveryNDays, 4, 2000, 1), CalEveryNDays, 12},
        {Make(CalPeriodsPerYear, 4, 2000, 1), Make(CalEveryNYears, 2, 2000, 1), CalEveryNYears, 2},
        {Make(CalWorkingDays, 5, 2000, 1, 3), Make(CalPeriodsPerYear, 12, 2000, 1), CalPeriodsPerYear, 12},
        {Make(CalWorkingDays, 5, 2000, 1, 3), Make(CalEveryNDays, 1, 2000, 1), CalEveryNDays, 7},
    };
    // Periods per year combine by their greatest common divisor, 12 and 5 giving 1; steps of days
    // combine by their least common multiple, 3 and 4 giving 12. When the kinds differ the coarser
    // one is taken, but working days with daily data give a step of 7 days.
    for (auto& c : cases) {
        DATEINFO out;
        DateCoarserFrequency(&c.a, &c.b, &out);
        EXPECT_EQ(out.frequency, c.frequency);
        EXPECT_EQ(out.periods, c.periods);
    }
}

TEST(Calendar, SaveAndRecall) {
    DATEINFO cal = Make(CalPeriodsPerYear, 4, 1990, 2, 1, CalPanel, 150), back;
    long words[CalendarSaveLongs];
    CalendarSave(words, &cal);
    EXPECT_EQ(words[0], 52719);
    ASSERT_TRUE(CalendarRecall(words, &back));
    EXPECT_EQ(back.base, cal.base);
    EXPECT_EQ(back.panelCount, 150);
    EXPECT_EQ(back.panelDigits, 3);
    EXPECT_EQ(back.basePeriod, 2);
    EXPECT_EQ(EntryDate(7, back), EntryDate(7, cal));
    // Refused: another tag, and periods, days per week or panel counts that would divide by 0.
    struct Bad {
        int index;
        long value;
    } bad[] = {{0, 52718}, {5, 0}, {3, 0}, {4, 7}};
    // Each pass spoils one word of a good record. A refused recall must leave the caller's
    // calendar as it was.
    for (auto b : bad) {
        long altered[CalendarSaveLongs];
        std::copy(words, words + CalendarSaveLongs, altered);
        altered[b.index] = b.value;
        DATEINFO untouched = back;
        EXPECT_FALSE(CalendarRecall(altered, &untouched)) << b.index;
        EXPECT_EQ(untouched.periods, back.periods);
    }
    long eightDays[CalendarSaveLongs];
    DATEINFO work = Make(CalWorkingDays, 5, 2024, 1, 5);
    CalendarSave(eightDays, &work);
    // Word 5 holds the periods, which for a working days calendar are the days per week, so 8 is
    // refused.
    eightDays[5] = 8;
    EXPECT_FALSE(CalendarRecall(eightDays, &back));
}

TEST(Calendar, LabelsAndNames) {
    char out[DateLabelSize];
    DATEINFO quarterly = Make(CalPeriodsPerYear, 4, 1990, 1);
    EXPECT_STREQ(basicDateField(5, &quarterly, out, TRUE), "1991:01");
    // FALSE asks for the entry number instead of the date. The label returned has no leading
    // blanks, while the buffer holds it aligned to the right.
    EXPECT_STREQ(basicDateField(5, &quarterly, out, FALSE), "5");
    EXPECT_STREQ(out, "         5");
    DATEINFO daily = Make(CalEveryNDays, 1, 2024, 2, 5);
    EXPECT_STREQ(basicDateField(1, &daily, out, TRUE), "2024:02:05");
    DATEINFO undated;
    undated.Clear();
    // An undated calendar gives the number even when a date is asked for.
    EXPECT_STREQ(basicDateField(7, &undated, out, TRUE), "7");

    DATEINFO panel = Make(CalPeriodsPerYear, 4, 1990, 1, 1, CalPanel, 20);
    // With 20 entries for each individual, entry 23 is the third period of individual 2. The
    // individual comes before the slashes.
    EXPECT_STREQ(dateField(23, &panel, out, TRUE), "2//1990:03");
    EXPECT_STREQ(out, "     2//1990:03");
    DATEINFO undatedPanel = Make(CalUndated, 1, 1900, 1, 1, CalPanel, 150);
    // Entry 152 is 150 + 2. The period is padded to the three digits of the panel count.
    EXPECT_STREQ(dateField(152, &undatedPanel, out, TRUE), "2//002");
    DATEINFO intraday = Make(CalEveryNDays, 1, 2024, 2, 5, CalIntraday, 24);
    // The place within the day comes after the slashes, the reverse of a panel: 26 is 24 + 2, the
    // second entry of 6 February.
    EXPECT_STREQ(dateField(26, &intraday, out, TRUE), "2024:02:06//02");

    EXPECT_EQ(dateFieldWidth(&undated, TRUE), 7);
    EXPECT_EQ(dateFieldWidth(&quarterly, TRUE), 8);
    EXPECT_EQ(dateFieldWidth(&quarterly, FALSE), 7);

    struct Name {
        DATEINFO cal;
        const char *code, *name;
    } names[] = {
        {undated, "U", "Undated"},
        {Make(CalPeriodsPerYear, 1, 2000, 1), "A", "Annual"},
        {Make(CalPeriodsPerYear, 2, 2000, 1), "S", "Semi-Annual"},
        {quarterly, "Q", "Quarterly"},
        {Make(CalPeriodsPerYear, 12, 2000, 1), "M", "Monthly"},
        {Make(CalPeriodsPerYear, 6, 2000, 1), "i", "6/Year"},
        {Make(CalWorkingDays, 5, 2000, 1, 3), "D", "Daily(5)"},
        {Make(CalWorkingDays, 1, 2000, 1, 3), "W", "Weekly"},
        {daily, "7", "Daily(7)"},
        {Make(CalEveryNDays, 7, 2000, 1, 3), "W", "Weekly"},
        {Make(CalEveryNDays, 14, 2000, 1, 3), "B", "BiWeekly"},
        {Make(CalEveryNDays, 3, 2000, 1, 3), "i", "3-Day"},
        {Make(CalEveryNYears, 2, 2000, 1), "i", "2-Year"},
        {Make(CalPeriodsPerYear, 12, 2000, 1, 1, CalPanel, 30), "Panel(30) of M", "Panel(30) of Monthly"},
        {intraday, "24/Day of 7", "24/Day of Daily(7)"},
    };
    // TRUE gives the short code and FALSE the name. Frequencies without a letter of their own
    // share the code "i", and panels and intraday calendars wrap the code or name of the frequency
    // inside them.
    for (auto& n : names) {
        frequencyName(&n.cal, out, TRUE);
        EXPECT_STREQ(out, n.code);
        frequencyName(&n.cal, out, FALSE);
        EXPECT_STREQ(out, n.name);
    }

    // The last argument sets the form: 2 a full phrase, 1 the code before the dates, 0 the dates
    // alone.
    fullDateString(&quarterly, out, 1, 8, 2);
    EXPECT_STREQ(out, "Quarterly Data From 1990:01 To 1991:04");
    fullDateString(&quarterly, out, 1, 8, 0);
    EXPECT_STREQ(out, "1990:01  1991:04");
    fullDateString(&daily, out, 1, 8, 1);
    EXPECT_STREQ(out, "7 2024:02:05 2024:02:12");
}

TEST(Calendar, DateTextsParse) {
    DATEINFO panel = Make(CalPeriodsPerYear, 4, 1990, 1, 1, CalPanel, 20);
    DATEINFO intraday = Make(CalEveryNDays, 1, 2024, 2, 5, CalIntraday, 24);
    DATEINFO plain = Make(CalPeriodsPerYear, 4, 1990, 1);
    // The result is 1 for a date, 0 for a text that is none and -1 for a blank one. Slashes need a
    // panel or an intraday calendar; the individual stands before them, the place within the day
    // after them. Without slashes the individual is 1, and a period or day not given is 0.
    struct Case {
        const char* text;
        const DATEINFO* cal;
        int result;
        long individual;
        int year, period, day;
    } cases[] = {
        {"12//1995:3", &panel, 1, 12, 1995, 3, 0},
        {"1995:3", &plain, 1, 1, 1995, 3, 0},
        {"1995:3:", &plain, 0, 0, 0, 0, 0},
        {"1995", &plain, 1, 1, 1995, 0, 0},
        {"1995-03-14", &plain, 1, 1, 1995, 3, 14},
        {"1995:3:14:", &plain, 0, 0, 0, 0, 0},
        {"", &plain, -1, 0, 0, 0, 0},
        {"   ", &plain, -1, 0, 0, 0, 0},
        {"12//1995:3", &plain, 0, 0, 0, 0, 0},
        {"x//1995:3", &panel, 0, 0, 0, 0, 0},
        {"2024:02:06//2", &intraday, 1, 2, 2024, 2, 6},
        {"May 1995", &plain, 0, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        YMDINFO date{};
        long individual = 0;
        EXPECT_EQ(DateStringParse(c.text, c.cal, &date, &individual), c.result) << c.text;
        // The fields are checked only after a successful parse.
        if (c.result != 1) continue;
        EXPECT_EQ(individual, c.individual) << c.text;
        EXPECT_EQ(date.year, c.year) << c.text;
        EXPECT_EQ(date.month, c.period) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
        // The leading number also goes into first, where undated calendars keep theirs.
        EXPECT_EQ(date.first, c.year) << c.text;
    }
}

TEST(Calendar, Holidays) {
    EXPECT_EQ(EasterDate(2024), 9);
    EXPECT_EQ(EasterDate(2025), 29);
    // The fourth Thursday of November 2024, and below it the first Monday of September.
    EXPECT_EQ(FloatingDate(2024, 11, 4, 4), 28);
    EXPECT_EQ(FloatingDate(2024, 9, 1, 1), 2);
    // The nearest such weekday is taken, but it has to stay within the month. 1 June 2024 is a
    // Saturday, and the Friday before it is in May, so the result is the 7th; likewise the Tuesday
    // nearest to the 30th is 2 July, so it is the 25th.
    struct Closest {
        long day, weekday, expected;
    } closest[] = {{12, 1, 10}, {12, 7, 9}, {1, 5, 7}, {30, 2, 25}, {12, 3, 12}};
    for (auto c : closest)
        EXPECT_EQ(ClosestDate(2024, 6, c.day, c.weekday), c.expected) << c.day << " " << c.weekday;
    // A Saturday moves back to Friday and a Sunday on to Monday, unless that leaves the month.
    // Saturday 1 June therefore goes on to Monday the 3rd, and Sunday 30 June goes back to Friday
    // the 28th.
    struct Weekday {
        long day, expected;
    } weekdays[] = {{1, 3}, {30, 28}, {2, 3}, {15, 14}, {12, 12}};
    for (auto w : weekdays)
        EXPECT_EQ(ClosestWeekday(2024, 6, w.day), w.expected) << w.day;
}
