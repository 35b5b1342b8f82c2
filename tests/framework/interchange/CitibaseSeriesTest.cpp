// The Citibase reader over a hand-built folder of two data sets (made by the fixtures'
// script): the series requested by name found in their set, with calendars, comments
// and every value; names and file names matched without regard to case; series that
// cannot be read named in a warning; a name past the last set ends the reading.
#include "framework/interchange/BinaryBytes.h"
#include "framework/interchange/OutsideTools.h"
#include "support/ScriptedAlerts.h"
#include "framework/interchange/SeriesFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The fixture folder's files copied into folder with their names in lower case.
void CopyLowerCase(const std::string& from, const TempFolder& folder) {
    DIR* directory = opendir(from.c_str());
    ASSERT_NE(directory, nullptr);
    while (dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        folder.Write(lower, FileBytes(from + "/" + name));
    }
    closedir(directory);
}

void ExpectTheFolderRead(const std::string& directoryFile) {
    RecordingTarget target;
    target.requests = {"ZZZZZ", "pop", "gdpq", "IP", "NOPE", "ZZZ"};
    MessageRecorder messages;
    SERIESRUN run = ProcessFile(106, directoryFile, target);
    ASSERT_EQ(run.raised, 0);
    EXPECT_EQ(run.answer, 0);
    EXPECT_EQ(target.Names(), (std::vector<std::string>{"gdpq", "IP", "pop"}));
    EXPECT_EQ(target.Values("gdpq"),
              (std::vector<std::string>{"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "8.5"}));
    EXPECT_EQ(CalendarText(target.Find("gdpq")->dates), "Quarterly from 1970:01");
    EXPECT_STREQ(target.Find("gdpq")->header.comment[0], "Gross national product, quarterly");
    EXPECT_EQ(target.Values("IP"), (std::vector<std::string>{"100", "101.5", "99.25", "102"}));
    EXPECT_EQ(CalendarText(target.Find("IP")->dates), "Monthly from 1980:11");
    EXPECT_EQ(target.Values("pop"), (std::vector<std::string>{"150.5", "153.25", "155.75", "158"}));
    EXPECT_EQ(CalendarText(target.Find("pop")->dates), "Annual from 1950:01");
    EXPECT_EQ(messages.Messages(),
              (std::vector<std::string>{"The series NOPE cannot be read from the data files.",
                                        "The series ZZZ cannot be read from the data files."}))
        << "NOPE is in no key file, ZZZ has a frequency code without a calendar; ZZZZZ lies past the last "
           "set";
}

// An index record: frequency code, first and last date as (year - 1900) x 100 + period,
// place of the first value in the data file counted from 1.
std::string IndexRecord(int code, unsigned first, unsigned last, uint32_t place) {
    std::string record = std::string(1, static_cast<char>(code)) + '\0' + Le16(first) + Le16(last) +
                         std::string(2, '\0') + Le32(place);
    return record + std::string(84 - record.size(), '\0');
}

} // namespace

TEST(CitibaseSeries, RequestedSeriesAreFoundInTheirSets) {
    ExpectTheFolderRead(SeriesFixtures + "citibase/citi.dir");
}

TEST(CitibaseSeries, FileNamesAreFoundWithoutRegardToCase) {
    TempFolder folder;
    CopyLowerCase(SeriesFixtures + "citibase", folder);
    ExpectTheFolderRead(folder.File("citi.dir"));
}

TEST(CitibaseSeries, AFolderWithoutItsFilesSaysSo) {
    TempFolder folder;
    folder.Write("citi.dir", "IP\nZZZ\n");
    RecordingTarget target;
    target.requests = {"IP"};
    MessageRecorder messages;
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    SERIESRUN run = ProcessFile(106, folder.File("citi.dir"), target);
    EXPECT_EQ(run.raised, 0);
    EXPECT_TRUE(target.series.empty());
    EXPECT_EQ(alerts.Last(), "Couldn't Open Data Files");
    TempFolder empty;
    empty.Write("other", "x");
    SERIESRUN none = ProcessFile(106, empty.File("other"), target);
    EXPECT_EQ(none.answer, 1);
    EXPECT_EQ(messages.Last(),
              "The file cannot be read as Citibase/DRI/McGraw Hill: the folder holds no citi.dir.");
}

TEST(CitibaseSeries, IndexRecordsThatDoNotFitTheirFilesAreNotRead) {
    TempFolder folder;
    folder.Write("citi.dir", "Z\n");
    folder.Write("CITI.KEY", "A 1\nB 2\nC 3\nD 9\n");
    folder.Write("CITI.IND", IndexRecord(4, 9001, 9003, 1) +         // three values, the data file holds two
                                 IndexRecord(4, 9003, 9001, 1) +     // last before first: no values
                                 IndexRecord(4, 9001, 9001, 99999) + // a place past the data file
                                 std::string(84, '\0'));
    folder.Write("CITI.DB", std::string(8, '\0'));
    RecordingTarget target;
    target.requests = {"A", "B", "C", "D"};
    MessageRecorder messages;
    SERIESRUN run = ProcessFile(106, folder.File("citi.dir"), target);
    EXPECT_EQ(run.raised, 0);
    EXPECT_EQ(target.Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(target.Values("B"), std::vector<std::string>{});
    EXPECT_EQ(messages.Messages().size(), 3u) << "A, C and D (a record past the index) are named";
}

TEST(CitibaseSeries, KeyNamesCountTheirFirstThirteenCharacters) {
    TempFolder folder;
    folder.Write("citi.dir", "Z\n");
    folder.Write("CITI.KEY", "INDUSTRIALPRODUCTION 1\n");
    folder.Write("CITI.IND", IndexRecord(5, 5001, 5002, 1));
    float values[] = {1.5f, 2.5f};
    folder.Write("CITI.DB", std::string(reinterpret_cast<const char*>(values), sizeof values));
    RecordingTarget target;
    // A key table entry holds 13 characters: a name agreeing with the key that far is it.
    target.requests = {"industrialproduction", "IndustrialProfits"};
    MessageRecorder messages;
    SERIESRUN run = ProcessFile(106, folder.File("citi.dir"), target);
    EXPECT_EQ(run.raised, 0);
    EXPECT_EQ(target.Values("industrialproduction"), (std::vector<std::string>{"1.5", "2.5"}));
    EXPECT_EQ(CalendarText(target.Find("industrialproduction")->dates), "Annual from 1950:01");
    EXPECT_EQ(target.Values("IndustrialProfits"), (std::vector<std::string>{"1.5", "2.5"}));
    EXPECT_TRUE(messages.Messages().empty());
}
