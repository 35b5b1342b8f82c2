// The portable text and TSP series formats: the portable layout line by line, its
// frequency words, series written and read back with calendars, comments and every
// value; TSP files with their headers, missing values and safe file names.
#include "interchange/CopyTSP.h"
#include "interchange/DataPortable.h"
#include "base/Files.h"
#include "base/Missing.h"
#include "framework/interchange/SeriesFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The default folder for the length of a test.
class InFolder {
  public:
    // The folder member is built before this body runs, so its path is ready. DefaultPath is
    // shared by the whole program, so only one InFolder should be alive at a time.
    InFolder() { std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str()); }
    // The body runs before the member is destroyed, so DefaultPath stops naming the folder while
    // it still exists.
    ~InFolder() { DefaultPath[0] = 0; }
    TempFolder folder;
};

} // namespace

// The series starts in the third quarter, but its first line is labelled 1990:01, with two empty
// places before the values. Four values from 1990:03 end in 1991:02, so the last two open the line
// of 1991.
TEST(PortableSeries, AQuarterlySeriesIsLaidOutFromTheYearsFirstQuarter) {
    VectorSource source(
        {SOURCESERIES{"gdp", Periodic(4, 1990, 3), 1, {1.5, 2, 3.25, 4}, {"GDP, real"}, true}});
    std::string text = CopiedBytes(102, source);
    // One empty place, as wide as a printed value: "      1.50000000" is 16 characters, and two of
    // them stand for the first and second quarters.
    const std::string blank16(16, ' ');
    std::string expected = "\n\n\n gdp\n Quarterly Data From 1990:03 To 1991:02\n GDP, real\n\n" +
                           std::string(79, '=') + "\n   1990:01" + blank16 + blank16 +
                           "      1.50000000      2.00000000" +
                           "\n   1991:01      3.25000000      4.00000000\n";
    EXPECT_EQ(text, expected);
}

TEST(PortableSeries, WorkingDaysFillLinesOfFiveFromMonday) {
    // Wednesday 6 January 1999: two empty places of 13 blanks, then the values.
    VectorSource source({SOURCESERIES{"d", Daily(CalWorkingDays, 5, 1999, 1, 6), 1, {1, 2, 3, 4}, {}, true}});
    std::string text = CopiedBytes(102, source);
    size_t rule = text.find(std::string(79, '='));
    // Needed before the substr below: with npos, rule + 79 would wrap round to a small position
    // and compare the wrong part of the text.
    ASSERT_NE(rule, std::string::npos);
    // The line is labelled with its Monday, 4 January, and 26 blanks (2 times 13) stand for Monday
    // and Tuesday. Three values fill Wednesday to Friday, and the fourth starts the line of Monday
    // the 11th. What stands above the rule is not compared.
    EXPECT_EQ(text.substr(rule + 79), "\n1999:01:04" + std::string(26, ' ') +
                                          "      1.00000      2.00000      3.00000" +
                                          "\n1999:01:11      4.00000\n");
}

TEST(PortableSeries, FrequencyWordsAndTheirLetters) {
    struct Case {
        const char* word;
        const char* calendar; // null: not a frequency
    } cases[] = {
        {"Quarterly", "Quarterly"},
        {"Q", "Quarterly"},
        {"Monthly", "Monthly"},
        {"6/Year", "6/Year"},
        {"Daily(5)", "Daily(5)"},
        {"D", "Daily(5)"},
        {"Daily(7)", "Daily(7)"},
        {"Weekly", "Weekly"},
        {"BiWeekly", "BiWeekly"},
        {"3-Day", "3-Day"},
        {"Semi-Annual", "Semi-Annual"},
        {"Annual", "Annual"},
        {"Undated", "Undated"},
        {"Fortnightly", nullptr},
        {"0/Year", nullptr},
    };
    // A word is looked up and the calendar it gives is turned back into a name, so the short forms
    // "Q" and "D" must lead to the same calendars as "Quarterly" and "Daily(5)". "0/Year" has the
    // right form but must still be refused.
    for (const Case& c : cases) {
        DATEINFO dates;
        LOGICAL found = DataPortable::FrequencyLookup(c.word, &dates);
        ASSERT_EQ(found != FALSE, c.calendar != nullptr) << c.word;
        // A word that was rightly refused has no calendar to name, so dates is not looked at.
        if (!found) continue;
        char name[DateLabelSize];
        frequencyName(&dates, name, FALSE);
        EXPECT_STREQ(name, c.calendar) << c.word;
    }
}

// Four series with different calendars go through one text, so the reader also has to find where
// each ends and the next begins. Comments and a missing value inside a series must survive as
// well.
TEST(PortableSeries, WrittenSeriesReadBackWithCalendarsCommentsAndValues) {
    const double m = missing;
    VectorSource source({
        SOURCESERIES{
            "gdp", Periodic(4, 1990, 3), 1, {1.5, m, 3.25, 4, 5, 6.125}, {"GDP, real", "second line"}, true},
        SOURCESERIES{"rate", Periodic(12, 2001, 11), 2, {0.5, 0.75, 1}, {}, true},
        SOURCESERIES{"days", Daily(CalWorkingDays, 5, 1999, 1, 6), 1, {1, 2, 3, 4, 5, 6, 7}, {"work"}, true},
        SOURCESERIES{"count", Undated(), 1, {9, 8}, {}, true},
    });
    std::string text = CopiedBytes(102, source);
    RecordingTarget target;
    SERIESRUN run = ProcessBytes(102, text, target);
    ASSERT_EQ(run.raised, 0) << text;
    // The names come back in capitals, in the order they were written, so the lookups below use
    // capitals too.
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"GDP", "RATE", "DAYS", "COUNT"}));
    // The missing second value returns as "m" in its own place; had it been dropped, the later
    // values would have moved up a quarter.
    EXPECT_EQ(target.Values("GDP"), (std::vector<std::string>{"1.5", "m", "3.25", "4", "5", "6.125"}));
    EXPECT_EQ(CalendarText(target.Find("GDP")->dates), "Quarterly from 1990:03");
    EXPECT_EQ(target.Find("GDP")->header.commentCount, 2);
    EXPECT_STREQ(target.Find("GDP")->header.comment[0], "GDP, real");
    EXPECT_STREQ(target.Find("GDP")->header.comment[1], "second line");
    EXPECT_EQ(target.Values("RATE"), (std::vector<std::string>{"0.5", "0.75", "1"}));
    // The calendar given to the source starts in 2001:11, but this series begins at entry 2, so
    // its first value belongs to 2001:12.
    EXPECT_EQ(CalendarText(target.Find("RATE")->dates), "Monthly from 2001:12");
    EXPECT_EQ(target.Values("DAYS"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    // The first line written begins with empty places for Monday and Tuesday. The reader must
    // neither count them as values nor start the series on the 4th.
    EXPECT_EQ(CalendarText(target.Find("DAYS")->dates), "Daily(5) from 1999:01:06");
    EXPECT_EQ(target.Values("COUNT"), (std::vector<std::string>{"9", "8"}));
    EXPECT_EQ(target.Find("COUNT")->dates.frequency, CalUndated);
}

TEST(PortableSeries, AnUnknownFrequencyWordStopsTheRead) {
    // Set up before the read so that it is there when the message is given.
    MessageRecorder messages;
    RecordingTarget target;
    SERIESRUN run = ProcessBytes(102,
                                 "\n X\n Fortnightly Data From 1990:01 To 1990:02\n\n" +
                                     std::string(79, '=') + "\n   1990:01 1 2\n",
                                 target);
    EXPECT_EQ(run.raised, 1844);
    EXPECT_EQ(messages.Last(), "Fortnightly is not a frequency this program knows.");
}

TEST(PortableSeries, TSPFilesHoldTheirSeriesFrequencyRangeAndValues) {
    // Has to come before the copy: the TSP writer puts each series into a file of its own in the
    // default folder, so the test reads the files and ignores the bytes CopiedBytes returns.
    InFolder in;
    const double m = missing;
    VectorSource source({
        SOURCESERIES{"gdp", Periodic(4, 1990, 1), 1, {1, 2, 3, 4, 5, 6, 7, 8}, {"real"}, true},
        SOURCESERIES{"ip", Periodic(12, 1990, 11), 1, {1.5, m, 2}, {}, true},
        SOURCESERIES{"pop", Periodic(1, 1950, 1), 1, {3}, {}, true},
        SOURCESERIES{"../esc/x", Undated(), 1, {4, 5}, {}, true},
    });
    CopiedBytes(105, source);
    // The comment comes first, marked with a "c", then the frequency as a negative number and the
    // range. Eight quarters from 1990.1 end at 1991.4, and each value has its own line.
    EXPECT_EQ(TempFolder::Read(in.folder.File("gdp.DB")),
              "creal\n-4\n1990.1 1991.4\n 1.000000\n 2.000000\n 3.000000\n 4.000000\n 5.000000\n 6.000000\n"
              " 7.000000\n 8.000000\n");
    // Months take two digits in the range, so November and two more months end at 1991.01. The
    // missing value is written as 1.e+39, which keeps its line.
    EXPECT_EQ(TempFolder::Read(in.folder.File("ip.DB")),
              "-12\n1990.11 1991.01\n 1.500000\n 1.e+39\n 2.000000\n");
    // A yearly range has the years alone, without a period after a point.
    EXPECT_EQ(TempFolder::Read(in.folder.File("pop.DB")), "-1\n1950 1950\n 3.000000\n");
    // An undated series has a frequency of 1 without the minus sign, and the number of values
    // where the others have a range. The file name keeps only the letters of "../esc/x".
    EXPECT_EQ(TempFolder::Read(in.folder.File("escx.DB")), " 1\n2\n 4.000000\n 5.000000\n")
        << "a name that names folders stays in the default folder";
    // Nothing is left of this name once its dots are dropped, so a fixed name takes its place.
    EXPECT_EQ(CopyTSP::FileNameOf(".."), "SERIES.DB");
}
