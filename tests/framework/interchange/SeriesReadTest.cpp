// Series reading and the data target: the calendar guessed from a table's dates, the
// copy codes between calendars, the gathering of values into target periods (copy,
// expansion, the seven compactions and subperiod selection) against hand-computed
// series, and table files read as series by columns, rows or one block.
#include "interchange/DateGuess.h"
#include "interchange/ESeriesRead.h"
#include "interchange/ETableRead.h"
#include "base/Missing.h"
#include "framework/interchange/SeriesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A series reader over series held in vectors: each value NaN-free, missing as the
// missing value.
class VectorReader : public ESeriesRead {
  public:
    explicit VectorReader(std::vector<SOURCESERIES> list) : series(std::move(list)) {}
    LOGICAL NextSeries(DATAVARIABLE* header) override {
        if (next >= series.size()) return FALSE;
        // next moves on here, so afterwards the series being read is at next - 1, which NextColumn
        // relies on. index starts again at 0 for its values.
        const SOURCESERIES& s = series[next++];
        std::snprintf(header->name, sizeof header->name, "%s", s.name.c_str());
        header->dates = s.dates;
        header->range = RANGEINFO{s.first, s.first + static_cast<long>(s.values.size()) - 1};
        index = 0;
        return TRUE;
    }
    LOGICAL NextColumn() override {
        // No bound is checked: the caller must not ask for more values than the range NextSeries
        // put in the header. ItemType judges the number stored here, so it has meaning only after
        // this call.
        currentNumber = series[next - 1].values[index++];
        return TRUE;
    }
    TOKENTYPES ItemType() override { return valid(currentNumber) ? TokenReal : TokenNA; }

  private:
    std::vector<SOURCESERIES> series;
    size_t next = 0;
    size_t index = 0;
};

// A table reader whose file is a list of items (row, column, text).
class ItemsReader : public ETableRead {
  public:
    struct ITEM {
        long row, column;
        std::string text;
    };
    explicit ItemsReader(std::vector<ITEM> list, uint16_t optionBits = 0)
        : items(std::move(list)), bits(optionBits) {}
    LOGICAL Header() override {
        info.options = bits;
        // The flags tell the reader that there are labels but no known dates, so a date column has
        // to be recognised from the items. next goes back to 0 so that another pass over the table
        // starts from its first item.
        labelsFlag = TRUE;
        datesFlag = FALSE;
        next = 0;
        return TRUE;
    }
    TOKENTYPES NextData(long* row, long* column) override {
        if (next >= items.size()) return TokenEndOfData;
        const ITEM& item = items[next++];
        *row = item.row;
        *column = item.column;
        std::snprintf(token, TokenBufferSize, "%s", item.text.c_str());
        return TokenTypeStd(info);
    }

  private:
    std::vector<ITEM> items;
    uint16_t bits;
    size_t next = 0;
};

// Rows of texts as a table's items.
std::vector<ItemsReader::ITEM> Items(const std::vector<std::vector<std::string>>& rows) {
    std::vector<ItemsReader::ITEM> items;
    // Rows and columns count from 0 and an empty text gives no item, so the reader meets a gap
    // rather than an empty string. In {"", "1990:1"} the date is still at column 1.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                items.push_back({static_cast<long>(r), static_cast<long>(c), rows[r][c]});
    return items;
}

YMDINFO Date(long y, long m, long d) {
    YMDINFO date{};
    date.year = static_cast<int16_t>(y);
    date.month = static_cast<int16_t>(m);
    date.day = static_cast<int16_t>(d);
    date.first = y;
    return date;
}

std::vector<std::string> Texts(std::initializer_list<double> values) {
    std::vector<std::string> texts;
    for (double v : values)
        texts.push_back(ValueText(v));
    return texts;
}

} // namespace

TEST(SeriesRead, TheCalendarIsGuessedFromTheDatesFound) {
    // parts is how many parts the dates have: 1 for a year, 2 for year and period. With two parts
    // the highest period seen decides: 1 gives annual, 2 semi-annual, 3 or 4 quarterly, 5 or more
    // monthly. A month in the date format overrides this, so periods 1 to 3 under "y:m" are
    // monthly, not quarterly. The calendar starts at the first date, as 1990:05 does.
    struct Case {
        const char* what;
        std::vector<YMDINFO> dates;
        int parts;
        const char* format; // the scan's date format, or empty
        const char* calendar;
    } cases[] = {
        {"years only", {Date(1990, 1, 0), Date(1991, 1, 0)}, 1, "", "Annual from 1990:01"},
        {"five quarters run past the highest period",
         {Date(1990, 1, 0), Date(1990, 2, 0), Date(1990, 3, 0), Date(1990, 4, 0), Date(1991, 1, 0)},
         2,
         "",
         "Quarterly from 1990:01"},
        {"three periods, none past the third: quarterly",
         {Date(1990, 1, 0), Date(1990, 2, 0), Date(1990, 3, 0)},
         2,
         "",
         "Quarterly from 1990:01"},
        {"three periods with a month in the date format",
         {Date(1990, 1, 0), Date(1990, 2, 0), Date(1990, 3, 0)},
         2,
         "y:m",
         "Monthly from 1990:01"},
        {"a fifth or later period: monthly",
         {Date(1990, 5, 0), Date(1990, 6, 0)},
         2,
         "",
         "Monthly from 1990:05"},
        {"two periods: twice a year",
         {Date(1990, 1, 0), Date(1990, 2, 0)},
         2,
         "",
         "Semi-Annual from 1990:01"},
        {"a first period alone: yearly", {Date(1990, 1, 0)}, 2, "", "Annual from 1990:01"},
    };
    for (const Case& c : cases) {
        DateGuess guess;
        for (const YMDINFO& date : c.dates)
            guess.ProcessYMD(date, c.parts);
        SDATAINFO info;
        info.dateFormat = c.format[0] ? TRUE : FALSE;
        std::snprintf(info.dateFormatText, sizeof info.dateFormatText, "%s", c.format);
        DATEINFO dates;
        ASSERT_TRUE(guess.Finish(info, &dates)) << c.what;
        EXPECT_EQ(CalendarText(dates), c.calendar) << c.what;
        EXPECT_EQ(guess.Count(), static_cast<long>(c.dates.size()));
    }
    DateGuess none;
    DATEINFO dates;
    EXPECT_FALSE(none.Finish(SDATAINFO{}, &dates));
}

// Each band is tested up to its edges: up to 10 days is weekly, 11 to 20 biweekly, 21 to 40
// monthly, 41 to 120 quarterly, 121 to 200 semi-annual, and from 201 annual. The pairs 10 and 11,
// 20 and 21 and so on catch a limit moved by one day.
TEST(SeriesRead, DaysApartDecideTheFrequencyAtEveryBandEdge) {
    // Two dates the spacing apart, from Monday 3 January 2000.
    struct Case {
        long spacing;
        const char* calendar;
    } cases[] = {
        {7, "Weekly from 2000:01:03"},     {10, "Weekly from 2000:01:03"},  {11, "BiWeekly from 2000:01:03"},
        {20, "BiWeekly from 2000:01:03"},  {21, "Monthly from 2000:01"},    {40, "Monthly from 2000:01"},
        {41, "Quarterly from 2000:01"},    {120, "Quarterly from 2000:01"}, {121, "Semi-Annual from 2000:01"},
        {200, "Semi-Annual from 2000:01"}, {201, "Annual from 2000:01"},    {2000, "Annual from 2000:01"},
    };
    const long monday = YMDToJulian(2000, 1, 3);
    for (const Case& c : cases) {
        DateGuess guess;
        YMDINFO first, second;
        JulianToYMD(monday, &first);
        JulianToYMD(monday + c.spacing, &second);
        guess.ProcessYMD(first, 3);
        guess.ProcessYMD(second, 3);
        DATEINFO dates;
        ASSERT_TRUE(guess.Finish(SDATAINFO{}, &dates));
        EXPECT_EQ(CalendarText(dates), c.calendar) << c.spacing << " days";
    }
    // Closer dates: runs of five working days make five-day weeks, a run of six every day.
    for (long run : {5L, 6L}) {
        DateGuess guess;
        for (long week = 0; week < 3; ++week)
            for (long d = 0; d < run; ++d) {
                // Runs of 5 put dates at days 0 to 4, 7 to 11 and 14 to 18 from the Monday, so no
                // Saturday or Sunday occurs. A run of 6 adds each Saturday, which a five-day week
                // cannot hold, so the guess must be every day of the week.
                YMDINFO date;
                JulianToYMD(monday + 7 * week + d, &date);
                guess.ProcessYMD(date, 3);
            }
        DATEINFO dates;
        ASSERT_TRUE(guess.Finish(SDATAINFO{}, &dates));
        EXPECT_EQ(CalendarText(dates), run == 5 ? "Daily(5) from 2000:01:03" : "Daily(7) from 2000:01:03")
            << "runs of " << run;
    }
}

TEST(SeriesRead, CopyCodesFollowTheEntriesPerYear) {
    const DATEINFO monthly = Periodic(12, 1990, 1), quarterly = Periodic(4, 1990, 1), undated = Undated();
    const DATEINFO weekly = Daily(CalEveryNDays, 7, 1990, 1, 1);
    // The first argument is the source and the second the target. Their entries per year are
    // compared: 12 into 4 compacts, 4 into 12 expands, equal numbers copy by date. If one side is
    // undated the copy ignores dates.
    EXPECT_EQ(DatesExpandOrCompact(monthly, monthly), CopyWithDates);
    EXPECT_EQ(DatesExpandOrCompact(monthly, quarterly), CopyCompact);
    EXPECT_EQ(DatesExpandOrCompact(quarterly, monthly), CopyExpand);
    EXPECT_EQ(DatesExpandOrCompact(weekly, monthly), CopyCompact) << "52 against 12 a year";
    EXPECT_EQ(DatesExpandOrCompact(undated, undated), CopyBothUndated);
    EXPECT_EQ(DatesExpandOrCompact(undated, monthly), CopyWithoutDates);
    EXPECT_EQ(NoCompactCode(monthly, quarterly), CopyWithDates);
    EXPECT_EQ(NoCompactCode(monthly, undated), CopyWithoutDates);
    EXPECT_EQ(NoCompactCode(undated, undated), CopyBothUndated);
}

TEST(SeriesRead, ValuesAreGatheredIntoTheTargetCalendar) {
    // Six months from January 1990 (a missing value and one below zero in the second
    // quarter), compacted into quarters by each choice; two quarters expanded into
    // months; copies with and without dates.
    const double m = missing;
    // The first quarter is 2, 4, 8: sum 14, average 14/3, geometric average the cube root of 64,
    // which is 4. The second is 1, missing, -1: the missing month is left out, so the average is 0
    // over two values and the sum is 0. No geometric average is possible with -1, so the result is
    // missing.
    const std::vector<double> months = {2, 4, 8, 1, m, -1};
    struct Case {
        const char* what;
        DATEINFO source;
        std::vector<double> values;
        DATEINFO target;
        int compaction;
        // The subperiod that CompactSelect takes; the other cases leave it at 1. With entry 2,
        // February's 4 is taken and then May's missing value, which selection keeps where an
        // average or sum passes it over.
        long entry;
        // When false, values go in by position: three months from March 1990 become entries 1 to 3
        // of a quarterly target, without compaction.
        bool withDates;
        std::vector<std::string> expected;
    } cases[] = {
        {"average",
         Periodic(12, 1990, 1),
         months,
         Periodic(4, 1990, 1),
         CompactAverage,
         1,
         true,
         {"4.666666667", "0"}},
        {"geometric average: none for a quarter with a value below zero",
         Periodic(12, 1990, 1),
         months,
         Periodic(4, 1990, 1),
         CompactGeometric,
         1,
         true,
         {"4", "m"}},
        {"sum", Periodic(12, 1990, 1), months, Periodic(4, 1990, 1), CompactSum, 1, true, {"14", "0"}},
        {"maximum", Periodic(12, 1990, 1), months, Periodic(4, 1990, 1), CompactMaximum, 1, true, {"8", "1"}},
        {"minimum",
         Periodic(12, 1990, 1),
         months,
         Periodic(4, 1990, 1),
         CompactMinimum,
         1,
         true,
         {"2", "-1"}},
        {"first subperiod",
         Periodic(12, 1990, 1),
         months,
         Periodic(4, 1990, 1),
         CompactFirst,
         1,
         true,
         {"2", "1"}},
        {"last subperiod (a missing value is passed over)",
         Periodic(12, 1990, 1),
         months,
         Periodic(4, 1990, 1),
         CompactLast,
         1,
         true,
         {"8", "-1"}},
        {"second subperiod selected, missing included",
         Periodic(12, 1990, 1),
         months,
         Periodic(4, 1990, 1),
         CompactSelect,
         2,
         true,
         {"4", "m"}},
        {"expansion",
         Periodic(4, 1990, 1),
         {10, 20},
         Periodic(12, 1990, 1),
         CompactAverage,
         1,
         true,
         {"10", "10", "10", "20", "20", "20"}},
        {"copy with dates into a later start",
         Periodic(12, 1990, 1),
         {1, 2, 3, 4},
         Periodic(12, 1990, 3),
         CompactAverage,
         1,
         true,
         {"3", "4"}},
        {"a later source leaves the target's first periods missing",
         Periodic(12, 1990, 3),
         {5, 6},
         Periodic(12, 1990, 1),
         CompactAverage,
         1,
         true,
         {"m", "m", "5", "6"}},
        {"without dates: in order",
         Periodic(12, 1990, 3),
         {5, 6, 7},
         Periodic(4, 2001, 1),
         CompactAverage,
         1,
         false,
         {"5", "6", "7"}},
        {"both undated: entry for entry",
         Undated(),
         {1, 2, 3},
         Undated(),
         CompactAverage,
         1,
         true,
         {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        VectorReader reader({SOURCESERIES{"S", c.source, 1, c.values, {}, true}});
        // The calendar, compaction and date choice are set before Process, because the gathering
        // depends on them. Copying by date keeps what falls in the target: of January to April
        // into a target from March only 3 and 4 remain, as periods 1 and 2.
        reader.TargetDates() = c.target;
        reader.SetCompaction(c.compaction, c.entry);
        reader.SetCopyWithDates(c.withDates ? TRUE : FALSE);
        RecordingTarget target;
        EXPECT_EQ(reader.Process(&target), 0);
        EXPECT_EQ(target.Values("S"), c.expected) << c.what;
    }
}

TEST(SeriesRead, ATargetTakesTheSeriesItWantsOverItsRange) {
    VectorReader reader({SOURCESERIES{"A", Periodic(12, 1990, 1), 1, {1, 2, 3, 4, 5}, {}, true},
                         SOURCESERIES{"B", Periodic(12, 1990, 1), 1, {6, 7}, {}, true},
                         SOURCESERIES{"C", Periodic(12, 1990, 1), 1, {8}, {}, true}});
    reader.TargetDates() = Periodic(12, 1990, 1);
    RecordingTarget target;
    target.declined = {"B"};
    // firstPeriod does two jobs: RangeStart gives it to the reader, and Values counts expected
    // periods from it. So the results 2 and 3 also prove that the values were filed under periods
    // 2 and 3.
    target.firstPeriod = 2;
    target.lastPeriod = 3;
    EXPECT_EQ(reader.Process(&target), 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"A", "C"})) << "B declined";
    EXPECT_EQ(target.Values("A"), Texts({2, 3})) << "periods 2 and 3 only";
    EXPECT_EQ(target.Values("C"), std::vector<std::string>{}) << "C's one value lies before period 2";
    ASSERT_NE(target.Find("A"), nullptr);
    EXPECT_TRUE(target.Find("A")->finished);
}

TEST(SeriesRead, ATableGivesItsColumnsAsSeriesWithTheCalendarOfItsDates) {
    // The highest period is 4, so the dates make a quarterly calendar. The last CPI cell is empty
    // and gives no item, yet the series must still have five values, the last one missing.
    ItemsReader reader(Items({{"DATE", "GDP", "CPI"},
                              {"1990:1", "10", "1.5"},
                              {"1990:2", "11", "NA"},
                              {"1990:3", "12", "x"},
                              {"1990:4", "13", "1.75"},
                              {"1991:1", "14", ""}}));
    RecordingTarget target;
    MessageRecorder messages;
    EXPECT_EQ(reader.Process(&target), 0);
    EXPECT_TRUE(reader.DatesFlag());
    EXPECT_EQ(CalendarText(reader.SourceDates()), "Quarterly from 1990:01");
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"GDP", "CPI"}));
    EXPECT_EQ(target.Values("GDP"), Texts({10, 11, 12, 13, 14}));
    EXPECT_EQ(target.Values("CPI"), (std::vector<std::string>{"1.5", "m", "m", "1.75", "m"}))
        << "NA and an empty cell are missing without a word; the text x is missing with a warning";
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Last().find("1990:03"), std::string::npos) << messages.Last();
    EXPECT_NE(messages.Last().find("CPI"), std::string::npos) << messages.Last();
}

TEST(SeriesRead, ATableByRowsOrAsOneBlockIsReadThatWay) {
    std::vector<std::vector<std::string>> rows = {
        {"", "1990:1", "1990:2", "1990:3"}, {"A", "1", "2", "3"}, {"B", "4", "5", "6"}};
    ItemsReader byRows(Items(rows));
    // Layout 1 takes each row as a series: the dates come from the top row and the names from the
    // first column. The empty corner gives no item.
    byRows.SetLayoutValue(1);
    RecordingTarget target;
    EXPECT_EQ(byRows.Process(&target), 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(target.Values("B"), Texts({4, 5, 6}));

    ItemsReader block(Items({{"1", "2"}, {"3", "4"}}));
    // Layout 2 joins all cells into one series, row by row, so the block gives 1, 2, 3, 4 and not
    // 1, 3, 2, 4.
    block.SetLayoutValue(2);
    RecordingTarget whole;
    EXPECT_EQ(block.Process(&whole), 0);
    EXPECT_EQ(whole.Names(), std::vector<std::string>{"SERIES1"})
        << "an unnamed block takes the target's name";
    EXPECT_EQ(whole.Values("SERIES1"), Texts({1, 2, 3, 4}));
}

TEST(SeriesRead, AScanListsTheSeriesWithTheirCounts) {
    ItemsReader reader(Items({{"DATE", "X", "Y"}, {"2000:1", "1", "2"}, {"2000:2", "3", "4"}}));
    RecordingTarget target;
    EXPECT_EQ(reader.Scan(&target), 0);
    EXPECT_EQ(target.offered, (std::vector<std::pair<std::string, long>>{{"X", 2}, {"Y", 2}}));
    EXPECT_TRUE(target.series.empty()) << "nothing is read";
}

TEST(SeriesRead, ALabelAboveTheDatesOfDelimitedTextMovesOver) {
    // One label fewer than columns: "GDP" stands above the dates.
    ItemsReader reader(Items({{"GDP", "CPI"}, {"1990:1", "1", "2"}, {"1990:2", "3", "4"}}), 64);
    RecordingTarget target;
    EXPECT_EQ(reader.Process(&target), 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"GDP", "CPI"}));
    EXPECT_EQ(target.Values("CPI"), Texts({2, 4}));
    ItemsReader labelled(Items({{"Date", "X"}, {"1990:1", "1"}}), 64);
    RecordingTarget other;
    EXPECT_EQ(labelled.Process(&other), 0);
    EXPECT_EQ(other.Names(), std::vector<std::string>{"X"}) << "a date column labelled DATE stays";
}

TEST(SeriesRead, ADateColumnWithAHoleStopsTheImportWithItsPlace) {
    // Items leaves out the empty text, so row 2 has a value at column 1 but no date. The import
    // must stop with error 1813 there rather than put the value 2 in a guessed period.
    ItemsReader reader(Items({{"DATE", "X"}, {"1990:1", "1"}, {"", "2"}, {"1990:3", "3"}}));
    RecordingTarget target;
    MessageRecorder messages;
    EXPECT_EQ(RaisedBy([&] { reader.Process(&target); }), 1813);
    EXPECT_NE(messages.Last().find("Empty Cell"), std::string::npos) << messages.Last();
}

TEST(SeriesRead, TheDateFormatPlacesTheDatesParts) {
    // year, period and day are the places of the parts in the format, counted from 1, with 0 for a
    // part that is absent: "d/m/y" gives 3, 2, 1, and "y-q" gives 1, 2, 0. Upper case letters
    // count as well.
    struct Case {
        const char* format;
        long year, period, day;
        bool needsForm;
    } cases[] = {
        {"ymd", 1, 2, 3, false},  {"y-q", 1, 2, 0, false}, {"d/m/y", 3, 2, 1, true},
        {"m/d/y", 3, 1, 2, true}, {"Y:P", 1, 2, 0, false}, {"", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ItemsReader reader({});
        reader.SetDateFormatString(c.format);
        reader.DateFormatParse();
        EXPECT_EQ(reader.ScanInfo().yearPosition, c.year) << c.format;
        EXPECT_EQ(reader.ScanInfo().monthPosition, c.period) << c.format;
        EXPECT_EQ(reader.ScanInfo().dayPosition, c.day) << c.format;
        EXPECT_EQ(reader.NeedsDateForm() != FALSE, c.needsForm) << c.format;
    }
    // Dates read by the format: day, month and year.
    ItemsReader reader(Items({{"DATE", "X"}, {"15/01/1990", "1"}, {"15/02/1990", "2"}, {"15/03/1990", "3"}}));
    reader.SetDateFormatString("d/m/y");
    reader.DateFormatParse();
    RecordingTarget target;
    EXPECT_EQ(reader.Process(&target), 0);
    EXPECT_EQ(CalendarText(reader.SourceDates()), "Monthly from 1990:01");
    EXPECT_EQ(target.Values("X"), Texts({1, 2, 3}));
    // The target calendar is replaced after the run, and the conversion uses the source calendar
    // the run left behind. Entry 4 from January 1990 is April, in the second quarter; 1989 has
    // four quarters, so 4 + 2 = 6.
    reader.TargetDates() = Periodic(4, 1989, 1);
    EXPECT_EQ(reader.EntryConvertToTarget(4), 6) << "April 1990 lies in the sixth quarter from 1989";
}

TEST(SeriesRead, ATalkativeReaderSaysWhatItDoesWithEachSeries) {
    SOURCESERIES gdp{"GDP", Periodic(12, 1990, 1), 1, {1, 2, 3}, {}, true};
    VectorReader reader({gdp});
    reader.TargetDates() = Periodic(4, 1990, 1);
    // January to March 1990 make one quarter, and entry 2 of it is February's 2.
    reader.SetCompaction(CompactSelect, 2);
    reader.SetVerbose(TRUE);
    CapturedOutput captured;
    // OutputSetUnit returns the earlier output, which is put back before the checks and before
    // captured is destroyed; otherwise later output would go to a unit that no longer exists.
    OUTPUTPROC before = OutputSetUnit(captured.Unit());
    RecordingTarget target;
    reader.Process(&target);
    OutputSetProc(before.proc, before.info);
    EXPECT_EQ(captured.Text(), "Processing GDP\nSelect entry 2 from Monthly 1990:01 to Quarterly 1990:01\n");
    EXPECT_EQ(target.Values("GDP"), Texts({2}));
}
