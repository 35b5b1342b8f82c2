// The awkward table of the writer tests.
#include "framework/interchange/WritersFixture.h"

#include "base/Missing.h"
#include "interchange/TableExport.h"

Table AwkwardTable() {
    Table table = NewTable();
    table->SetBorder(0, 20, 'N', "Name", SprdCentred);
    table->SetBorder(1, 6, '0', "Rating", SprdCentred);
    table->SetBorder(2, 6, '0', "Score", SprdCentred);
    table->SetBorder(3, 10, 'N', "Note", SprdCentred);
    table->ReplaceCell(0, 0, SprdLeft | SprdSpans, "Club Open 2024");
    table->ReplaceCell(1, 0, SprdLeft, "<b>&\"x\"");
    table->ReplaceCell(1, 1, SprdRight, 1500L);
    table->ReplaceCell(1, 2, SprdDecimal, 2.5);
    table->ReplaceCell(1, 3, SprdLeft, "50% & $5 {a_b} #1 ~^\\|<>");
    table->ReplaceCell(2, 0, SprdLeft, "\xC5\x81ukasz M\xC3\xBCller \xC2\xA0");
    table->ReplaceCell(2, 1, SprdRight, -12L);
    table->ReplaceCell(2, 2, SprdDecimal | SprdTwoStars, 12.5);
    table->ReplaceCellZ(2, 3, SprdCentred, SprdMissing);
    table->ReplaceCell(3, 0, SprdLeft, "O\"Brien, Jr.");
    table->ReplaceCell(3, 2, SprdRight, missing);
    table->ReplaceCell(3, 3, SprdCentred, "$x^2$");
    table->FloatingFormatColsSet(2, 2, "%.1lf");
    table->ColumnsAutowidth(-1, -999);
    return table;
}

std::string Exported(SPREADREPORT& table, long kind) {
    CapturedOutput out;
    EXPECT_TRUE(ExportTable(table, kind, out.Unit())) << kind;
    return out.Text();
}
