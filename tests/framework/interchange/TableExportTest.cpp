// A report table through the table writers: the writer of each kind driven from the
// headers and cells, and a failed export that leaves the old file whole.
#include "base/Errors.h"
#include "support/FileSizeLimit.h"
#include "framework/interchange/InterchangeFixture.h"
#include "interchange/TableExport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TableExport, DrivesTheWriterOfTheKind) {
    Table table = NewTable();
    table->SetBorder(0, 4, 'N', "Name", SprdCentred);
    table->SetBorder(2, 4, '0', "Rtg", SprdCentred);
    table->ReplaceCell(0, 0, SprdLeft | SprdNotExported, "Ann");
    table->ReplaceCell(0, 2, SprdRight, 1500L);
    table->ReplaceCell(1, 1, SprdRight, 2.5);
    table->FloatingFormatColsSet(1, 1, "%.1lf");
    CapturedOutput dif;
    ASSERT_TRUE(ExportTable(*table, 124, dif.Unit()));
    EXPECT_NE(dif.Text().find("VECTORS\n0,3\n"), std::string::npos);
    EXPECT_NE(dif.Text().find("TUPLES\n0,3\n"), std::string::npos) << "Begin(rows + 1, cols)";
    CapturedOutput csv;
    ASSERT_TRUE(ExportTable(*table, 122, csv.Unit()));
    EXPECT_EQ(csv.Text(), "\"Name\",\"\",\"Rtg\"\n\"Ann\",\"\",1500\n\"\",2.5,\"\"\n")
        << "the not-exported flag is not consulted here";
    CapturedOutput free;
    ASSERT_TRUE(ExportTable(*table, 141, free.Unit()));
    EXPECT_EQ(free.Text(), "Name\t\tRtg\nAnn\t\t1500\n\t2.5\n") << "free format is written as tab-delimited";
    CapturedOutput none;
    EXPECT_FALSE(ExportTable(*table, 132, none.Unit()));
    EXPECT_EQ(none.Text(), "");
}

namespace {

// Line procedure that refuses its fourth line, as a cancelled output does.
int linesAccepted = 0;
LOGICAL RefuseFourth(long message, void* info, char* text) {
    if (message == OutputLine && ++linesAccepted > 3) return FALSE;
    return StandardFileOutput(message, info, text);
}

std::vector<std::string> shown;
void Record(const char* text) {
    shown.emplace_back(text);
}

} // namespace

TEST(TableExport, AFailedExportKeepsTheOldFile) {
    errorOpenFile(ErrorMessageFileName);
    errorSetFunction(Record);
    TempFolder folder;
    std::string path = folder.Write("standings.csv", "old standings\n");
    Table table = NewTable();
    for (long r = 0; r < 20; ++r)
        table->ReplaceCell(r, 0, 0, r);

    UNIT unit("EXPORT");
    unit.SetFileName(path.c_str());
    ASSERT_EQ(unit.OpenFile(UnitWrite | UnitCreate, 122), 3);
    unit.SetIOProc(IOTextOutput, RefuseFourth, nullptr);
    linesAccepted = 0;
    long raised = 0;
    try {
        ExportTable(*table, 122, &unit);
    } catch (int code) {
        raised = code;
    }
    EXPECT_EQ(raised, 1506);
    unit.Close();
    EXPECT_EQ(TempFolder::Read(path), "old standings\n");

    // A disk that fills up: the write fails, the old file stays and the user is told.
    UNIT full("EXPORT2");
    full.SetFileName(path.c_str());
    full.OpenFile(UnitWrite | UnitCreate, 122);
    raised = 0;
    shown.clear();
    {
        FileSizeLimit limit(64);
        try {
            for (long r = 20; r < 2000; ++r)
                table->ReplaceCell(r, 0, 0, r);
            ExportTable(*table, 122, &full);
        } catch (int code) {
            raised = code;
        }
    }
    EXPECT_EQ(raised, 1808);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("could not be written"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(path), "old standings\n");
    errorSetFunction(nullptr);
}
