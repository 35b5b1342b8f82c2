// Cells read as the imports read them, kept as written: number cells of spreadsheets as
// the sheet shows them through their formats, dBase character fields as the text they
// hold, XLSX texts with their _xHHHH_ escapes decoded. The fixtures come from openpyxl,
// LibreOffice, xlwt, gnumeric and python3-dbf (make_written_fixtures.py).
#include "framework/interchange/InterchangeFixture.h"
#include "framework/interchange/OutsideTools.h"
#include "interchange/NumberShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CellRows = std::vector<std::vector<std::string>>;

const CellRows SheetShown = {
    {"t:Name", "t:ID", "t:Zip", "t:Club", "t:Line 1", "t:Rating"},
    {"t:Ng, Al", "t:01234567", "t:00501", "t:123.9", "t:1234567890123456", "t:1800"},
    {"t:Orr, Di", "t:007", "t:02134", "t:1.50", "t:10000000000000000000", "t:1850"},
    {"t:Poe, Ed", "t:12345", "t:02134", "t:-0042", "t:00501.5", "t:1900"},
};

// LibreOffice writes the numbers of an XLSX file with 15 significant digits.
CellRows FifteenDigits() {
    CellRows cells = SheetShown;
    cells[1][4] = "t:1234567890123460";
    return cells;
}

} // namespace

// Zero padding gives its zeros, a fraction keeps its decimals (those of its format), a
// whole number of 16 and more digits comes whole, a whole number in a format of decimals
// comes whole; text cells stay as they are. Each cell still reads back as its number.
TEST(WrittenCells, SpreadsheetNumbersComeAsTheSheetShowsThem) {
    const struct {
        long kind;
        const char* file;
        CellRows cells;
    } files[] = {
        {126, "written-openpyxl.xlsx", SheetShown},
        {126, "written-lo.xlsx", FifteenDigits()},
        {125, "written-lo.xls", SheetShown},
        {125, "written-xlwt.xls", SheetShown},
        {125, "written-gnumeric.xls", SheetShown},
        // Lotus's formats (here fixed, general and the default) do not pad: numbers come
        // as the general format shows them.
        {127,
         "written.wk1",
         {{"t:Name", "t:ID", "t:Zip", "t:Club", "t:Line 1", "t:Rating"},
          {"t:Ng, Al", "t:1234567", "t:1.5", "t:123.9", "t:1234567890123456", "t:1800"}}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        READ read = ReadAsImported(f.kind, Fixtures + f.file);
        ASSERT_EQ(read.raised, 0);
        ASSERT_TRUE(read.accepted);
        EXPECT_EQ(Shown(*read.reader->Table()), f.cells);
        EXPECT_EQ(read.reader->ReloadCell(1, 1), TokenInteger);
        EXPECT_EQ(read.reader->CurrentNumber(), 1234567);
        EXPECT_EQ(read.reader->ReloadCell(1, 3), TokenReal);
        EXPECT_EQ(read.reader->CurrentNumber(), 123.9);
    }
    // Not kept as written, a number cell is its value.
    READ values = ReadFileAs(126, Fixtures + "written-openpyxl.xlsx");
    ASSERT_TRUE(values.accepted);
    EXPECT_EQ(Shown(*values.reader->Table(), 1, 1), "r:1234567");
}

// A dBase character field is text, as written, whatever it holds; it reads back as a
// number where one is asked for. So is a numeric field, as the file writes it.
TEST(WrittenCells, DBaseCharacterFieldsAreText) {
    READ read = ReadAsImported(128, Fixtures + "written.dbf");
    ASSERT_EQ(read.raised, 0);
    ASSERT_TRUE(read.accepted);
    EXPECT_EQ(Shown(*read.reader->Table()),
              (CellRows{{"t:NAME", "t:ID", "t:ZIP", "t:CLUB", "t:RATING", "t:SCORE"},
                        {"t:Ng, Al", "t:01234567", "t:02134", "t:123.9", "t:1800", "t:2.5"},
                        {"t:Orr, Di", "t:007", "t:00501", "t:1E5", "t:1850", "t:3"}}));
    EXPECT_EQ(read.reader->ReloadCell(1, 4), TokenInteger);
    EXPECT_EQ(read.reader->CurrentNumber(), 1800);
    EXPECT_EQ(read.reader->ReloadCell(1, 5), TokenReal);
    EXPECT_EQ(read.reader->CurrentNumber(), 2.5);
    // Read for a data window, a character field is classified by what it holds.
    READ values = ReadFileAs(128, Fixtures + "written.dbf");
    ASSERT_TRUE(values.accepted);
    EXPECT_EQ(Shown(*values.reader->Table(), 1, 1), "r:1234567");
}

TEST(WrittenCells, NumberFormatsGiveTheirShapes) {
    const struct {
        const char* code;
        double value;
        const char* shown;
    } cases[] = {
        {"General", 123.9, "123.9"},
        {"General", 0.1 + 0.2, "0.3"},
        {"General", 1e19, "10000000000000000000"},
        {"General", -0.0, "0"},
        {"00000000", 1234567, "01234567"},
        {"00000", -42, "-00042"},
        {"00000", 501.5, "00501.5"},
        {"0.00", 1.5, "1.50"},
        {"0.00", 1.499, "1.50"},
        {"0.00", 1900, "1900"},
        {"#,##0.00", 1234.5, "1234.50"},
        {"0.0#", 2.25, "2.25"},
        {"0.0#", 2.5, "2.5"},
        {"#,##0", 12345.75, "12345.75"},
        {"0.00;[Red]-0.00", -1.5, "-1.50"},
        {"\"No. \"000", 7, "007"},
        {"[$-407]00000", 42, "00042"},
        {"0%", 0.5, "0.5"},
        {"0.00E+00", 1234.5, "1234.5"},
        {"# ?/?", 1.5, "1.5"},
        {"0,", 1500, "1500"},
        {"DD.MM.YYYY", 12.5, "12.5"},
        {"@", 7, "7"},
    };
    for (const auto& c : cases) {
        char shown[64];
        ASSERT_TRUE(ShownNumber(c.value, NumberShapeOf(c.code), shown, sizeof shown)) << c.code;
        EXPECT_STREQ(shown, c.shown) << c.code << " " << c.value;
    }
    char shown[8];
    EXPECT_FALSE(ShownNumber(1.0 / 0.0, NUMBERSHAPE{}, shown, sizeof shown));
    ASSERT_TRUE(ShownNumber(1e19, NUMBERSHAPE{}, shown, sizeof shown));
    EXPECT_STREQ(shown, "1e+19") << "too long for the text";
}

// The _xHHHH_ escapes of XLSX texts, shared or inline, are the characters they stand for
// (control characters among them, as LibreOffice writes them); _x005F_ is an underscore,
// so that an escape written as text stays text; what only looks like one stays.
TEST(WrittenCells, XLSXEscapesAreTheCharactersTheyStandFor) {
    READ shared = ReadAsImported(126, Fixtures + "controls-lo.xlsx");
    ASSERT_TRUE(shared.accepted);
    EXPECT_EQ(Shown(*shared.reader->Table(), 1, 0), "t:Pl\x07"
                                                    "ain, Pe\x1Brson");
    READ inlined = ReadAsImported(126, Fixtures + "escapes-openpyxl.xlsx");
    ASSERT_TRUE(inlined.accepted);
    EXPECT_EQ(Shown(*inlined.reader->Table()), (CellRows{{"t:A", "t:Pl\x07"
                                                                 "ain, Pe\x1Brson"},
                                                         {"t:_x0007_", "t:\xF0\x9F\x98\x80 and _x00G1_"}}));
}
