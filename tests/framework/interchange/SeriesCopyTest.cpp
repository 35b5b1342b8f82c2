// Series copies: the common calendar into which series of different calendars merge
// (and the ones that cannot), the series-to-table copy down columns and across rows as
// a table writer receives it, and the series copy of a series writer.
#include "interchange/ESeriesCopy.h"
#include "base/Missing.h"
#include "framework/interchange/SeriesFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A table writer that records what it is handed, a line per call.
class RecordingWriter : public ETableCopy {
  public:
    void Begin(long rows, long columns) override {
        Log("Begin " + std::to_string(rows) + "x" + std::to_string(columns));
    }
    void StartRow(long row) override { Log("row " + std::to_string(row)); }
    void Header(long column, const char* text, COPYCODES code, long, const void*) override {
        Log("header " + std::to_string(column) + " " + std::to_string(code) + " " + text);
    }
    void InsertString(long, long column, const char* text) override {
        Log(std::to_string(column) + " t:" + text);
    }
    // The row number is dropped because the last "row" line already gives it. ValueText writes a
    // missing value as "m", so "r:m" in the log is a missing value inside a series, while a date
    // outside the series comes as "blank".
    void InsertReal(long, long column, double value, const char*) override {
        Log(std::to_string(column) + " r:" + ValueText(value));
    }
    void InsertBlank(long, long column) override { Log(std::to_string(column) + " blank"); }
    void InsertDate(long, long column, const char* text) override {
        Log(std::to_string(column) + " d:" + text);
    }
    void AddUserComment(char* text, DATAVARIABLE*) override { Log(std::string("comment ") + text); }
    void End() override { Log("End"); }
    void Close() override {}
    std::vector<std::string> log;

  private:
    void Log(const std::string& line) { log.push_back(line); }
};

// A series writer that records the series it is handed.
class RecordingSeriesWriter : public ESeriesCopy {
  public:
    void SeriesHeader(COPYINFO* info, DATAVARIABLE* series) override {
        char name[LabelSize + 1];
        LabelToString(name, info->name);
        std::string line = std::string("series ") + name;
        for (long i = 0; i < series->commentCount; ++i)
            line += std::string(" [") + series->comment[i] + "]";
        log.push_back(line);
    }
    void SeriesData(COPYINFO* info) override { log.push_back(ValueText(info->value)); }
    void SeriesFinish(COPYINFO*) override { log.push_back("end"); }
    std::vector<std::string> log;
};

// Puts the merged calendar's name and its first and last dates in one text to compare. Both dates
// are entry numbers counted in CommonDates, so they have meaning only with that calendar. Each
// date has its own buffer because both are used in a single expression.
std::string Common(const EBaseCopy& copy) {
    char name[DateLabelSize], first[DateLabelSize], last[DateLabelSize];
    frequencyName(&copy.CommonDates(), name, FALSE);
    return std::string(name) + " " + dateField(copy.FirstEntry().entry, &copy.CommonDates(), first, TRUE) +
           " to " + dateField(copy.LastEntry().entry, &copy.CommonDates(), last, TRUE);
}

} // namespace

TEST(SeriesCopy, CalendarsMergeIntoTheFinerCommonOne) {
    // A merged range takes in both ranges, counted in the common calendar. Four quarters from
    // 1990:01 cover January to December 1990 and twelve months from 1990:06 end in May 1991,
    // giving 1990:01 to 1991:05. In the next case the third quarter of 1990 begins in July, hence
    // the start 1990:07. Four and six periods a year, where neither number divides the other,
    // raise the error, and so does a dated calendar with an undated one.
    struct Case {
        const char* what;
        DATEINFO a;
        long aLast;
        DATEINFO b;
        long bLast;
        const char* common; // null: error 1838
    } cases[] = {
        {"quarters and months", Periodic(4, 1990, 1), 4, Periodic(12, 1990, 6), 12,
         "Monthly 1990:01 to 1991:05"},
        {"months and quarters", Periodic(12, 1991, 2), 3, Periodic(4, 1990, 3), 2,
         "Monthly 1990:07 to 1991:04"},
        {"quarters and six a year", Periodic(4, 1990, 1), 4, Periodic(6, 1990, 1), 6, nullptr},
        // An entry of every k days stands for the k days up to its date: the six days
        // up to 2 January begin on 28 December.
        {"every 4 and every 6 days: every day", Daily(CalEveryNDays, 4, 2000, 1, 1), 3,
         Daily(CalEveryNDays, 6, 2000, 1, 2), 2, "Daily(7) 1999:12:28 to 2000:01:09"},
        {"every 2 and every 6 days", Daily(CalEveryNDays, 2, 2000, 1, 1), 2,
         Daily(CalEveryNDays, 6, 2000, 1, 1), 2, "6-Day 2000:01:01 to 2000:01:07"},
        {"five and seven days a week", Daily(CalWorkingDays, 5, 2000, 1, 3), 5,
         Daily(CalWorkingDays, 7, 2000, 1, 8), 2, "Daily(7) 2000:01:03 to 2000:01:09"},
        {"undated", Undated(), 3, Undated(), 7, "Undated 1 to 7"},
        {"dated and undated", Periodic(4, 1990, 1), 4, Undated(), 3, nullptr},
    };
    for (const Case& c : cases) {
        RecordingWriter copy;
        // The first range must be in place before DateRefineRange can widen it to take in the
        // second.
        copy.DateInitializeRange(c.a, 1, c.aLast);
        MessageRecorder messages;
        long raised = RaisedBy([&] { copy.DateRefineRange(c.b, 1, c.bLast); });
        if (!c.common) {
            EXPECT_EQ(raised, 1838) << c.what;
            continue;
        }
        ASSERT_EQ(raised, 0) << c.what;
        EXPECT_EQ(Common(copy), c.common) << c.what;
    }
}

TEST(SeriesCopy, SeriesDownColumnsAsATableWriterReceivesThem) {
    const double m = missing;
    // gdp covers 1990:02 to 1990:03 and cpi 1990:03 to 1991:01, so the common range is four
    // quarters. With the heading row and the date column that makes 5 rows by 4 columns. The
    // invalid series starts at 1990:01 yet does not pull the range back; it keeps its column,
    // headed by its name and blank in every data row.
    VectorSource source({SOURCESERIES{"gdp", Periodic(4, 1990, 2), 1, {1, 2}, {"real"}, true},
                         SOURCESERIES{"cpi", Periodic(4, 1990, 3), 1, {5, m, 7}, {}, true},
                         SOURCESERIES{"gone", Periodic(4, 1990, 1), 1, {}, {}, false}});
    RecordingWriter writer;
    writer.Process(&source);
    // gdp's comment arrives before Begin, so a writer must accept comments before it knows the
    // table's size.
    EXPECT_EQ(writer.log, (std::vector<std::string>{
                              "comment real",   "Begin 5x4",       "row 0", "header 0 7 ", "header 1 8 gdp",
                              "header 2 8 cpi", "header 3 8 gone", "row 1", "0 d:1990:02", "1 r:1",
                              "2 blank",        "3 blank",         "row 2", "0 d:1990:03", "1 r:2",
                              "2 r:5",          "3 blank",         "row 3", "0 d:1990:04", "1 blank",
                              "2 r:m",          "3 blank",         "row 4", "0 d:1991:01", "1 blank",
                              "2 r:7",          "3 blank",         "End",
                          }))
        << "the common range runs from the first series' start to the last one's end";
}

TEST(SeriesCopy, SeriesAcrossRowsWithADateRow) {
    // The range is 2000 to 2001, so two dates and a column of names make 3 columns, and the date
    // row and two series make 3 rows. Here the names come through InsertString rather than Header,
    // and the corner cell is blank. Series b starts in 2001, so its 2000 cell is blank too.
    VectorSource source({SOURCESERIES{"a", Periodic(1, 2000, 1), 1, {1, 2}, {}, true},
                         SOURCESERIES{"b", Periodic(1, 2001, 1), 1, {3}, {}, true}});
    source.layout = 1;
    RecordingWriter writer;
    writer.Process(&source);
    EXPECT_EQ(writer.log, (std::vector<std::string>{"Begin 3x3", "row 0", "0 blank", "1 d:2000:01",
                                                    "2 d:2001:01", "row 1", "0 t:a", "1 r:1", "2 r:2",
                                                    "row 2", "0 t:b", "1 blank", "2 r:3", "End"}));
    VectorSource declining({SOURCESERIES{"a", Periodic(1, 2000, 1), 1, {1}, {}, true}});
    // LayoutOptions then returns FALSE, and the copy must stop before Begin, so that not even an
    // empty table is started.
    declining.decline = true;
    RecordingWriter none;
    none.Process(&declining);
    EXPECT_TRUE(none.log.empty()) << "a source that declines the layout gets nothing written";
}

TEST(SeriesCopy, ASeriesWriterGetsEachValidSeriesWhole) {
    // Series a has three comment lines and keeps two; the 100 characters of b are cut to 80. The
    // invalid series between them gives a message but no log line, and b after it must still be
    // copied.
    VectorSource source({SOURCESERIES{"a", Periodic(1, 2000, 1), 1, {1, 2}, {"one", "two", "three"}, true},
                         SOURCESERIES{"bad", Periodic(1, 2000, 1), 1, {}, {}, false},
                         SOURCESERIES{"b", Undated(), 1, {3}, {std::string(100, 'x')}, true}});
    RecordingSeriesWriter writer;
    MessageRecorder messages;
    writer.Process(&source);
    EXPECT_EQ(writer.log, (std::vector<std::string>{"series a [one] [two]", "1", "2", "end",
                                                    "series b [" + std::string(80, 'x') + "]", "3", "end"}))
        << "at most two comment lines of 80 characters";
    EXPECT_EQ(messages.Messages(),
              std::vector<std::string>{
                  "The series bad cannot be copied: it has no values or no calendar that can be written."});
}
