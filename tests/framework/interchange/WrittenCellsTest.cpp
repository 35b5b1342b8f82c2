// Cells read as the imports read them, kept as written: number cells of spreadsheets as
// the sheet shows them through their formats, dBase character fields as the text they
// hold, XLSX texts with their _xHHHH_ escapes decoded. The fixtures come from openpyxl,
// LibreOffice, xlwt, gnumeric and python3-dbf (make_written_fixtures.py).
#include "framework/interchange/InterchangeFixture.h"
#include "framework/interchange/OutsideTools.h"
#include "interchange/NumberShapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using CellRows = std::vector<std::vector<std::string>>;

const CellRows SheetShown = {
    {"t:Name", "t:ID", "t:Zip", "t:Club", "t:Line 1", "t:Rating"},
    {"t:Ng, Al", "t:01234567", "t:00501", "t:123.9", "t:1234567890123456", "t:1800"},
    {"t:Orr, Di", "t:007", "t:02134", "t:1.50", "t:10000000000000000000", "t:1850"},
    {"t:Poe, Ed", "t:12,345", "t:02134", "t:-0042", "t:00501.5", "t:1900.00"},
};

// The lines of a tab-separated file, each split at its tabs.
CellRows TabSeparatedLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    CellRows lines;
    for (std::string line; std::getline(in, line);) {
        lines.emplace_back();
        for (size_t start = 0;;) {
            size_t tab = line.find('\t', start);
            lines.back().push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
    }
    return lines;
}

// LibreOffice writes the numbers of an XLSX file with 15 significant digits.
CellRows FifteenDigits() {
    CellRows cells = SheetShown;
    cells[1][4] = "t:1234567890123460";
    return cells;
}

} // namespace

// Zero padding gives its zeros, a fraction keeps its decimals (those of its format), a
// whole number of 16 and more digits comes whole, a format's thousands separators and
// decimals are shown; text cells stay as they are. Each cell still reads back as its
// number.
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
        if (f.kind == 127) continue;
        EXPECT_EQ(read.reader->ReloadCell(3, 1), TokenInteger) << "12,345 is still the number";
        EXPECT_EQ(read.reader->CurrentNumber(), 12345);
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
        {"0.00", 1900, "1900.00"},
        {"0.00", 9.995, "10.00"},
        {"0.00", -0.004, "0.00"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", 999999.995, "1,000,000.00"},
        {"0.0#", 2.25, "2.25"},
        {"0.0#", 2.5, "2.5"},
        {"0.0#0", 1.5, "1.500"},
        {"0.?", 2, "2. "},
        {"0.", 5, "5"},
        {"0.", 5.5, "5.5"},
        {"#,##0", 12345.75, "12,345.75"},
        {"0\" pts\"", 2.5, "2.5 pts"},
        {"#-#", 123, "12-3"},
        {"###-####", 1234, "-1234"},
        {"0.00;[Red]-0.00", -1.5, "-1.50"},
        {"0;-0;\"nil\"", -0.4, "-0.4"},
        {"0.00;(0.00)", -0.001, "(0.00)"},
        {"0;\"neg\"", -5, "neg"},
        {";;;", 5, ""},
        {"00000;@", -42, "-00042"},
        {"\"No. \"000", 7, "No. 007"},
        {"[$-407]00000", 42, "00042"},
        {"[$USD] 0", 5, "USD 5"},
        {"[Color 10]0", 5, "5"},
        {"0_)\xC2\xA0\\\xC3\xA9", 5, "5 \xC2\xA0\xC3\xA9"},
        {"0\"unfinished", 5, "5"},
        {"[>=100]0;0.0", 5, "5"},
        {"0.00,", 1500, "1500"},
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
    std::string colours;
    for (int n = 0; n < 60; ++n)
        colours += "[Red]";
    ASSERT_TRUE(ShownNumber(7, NumberShapeOf((colours + "000").c_str()), shown, sizeof shown));
    EXPECT_STREQ(shown, "7") << "a code longer than a sheet makes shows the general way";
}

// Number cells in the formats directors meet, in workbooks of openpyxl, LibreOffice,
// gnumeric and xlwt, come as LibreOffice shows them (shown.tsv, made with the workbooks by
// make_shown_fixtures.py): literals, escapes, separators, fixed decimals rounded as the
// sheet rounds, sections for negative numbers and zero. Where the import departs on
// purpose (a fraction in a format of no decimals, percentages and the like) the table says
// what it shows. Every cell still reads back as its number.
TEST(WrittenCells, NumberCellsComeAsLibreOfficeShowsThem) {
    const CellRows lines = TabSeparatedLines(Fixtures + "shown.tsv");
    ASSERT_GT(lines.size(), 1u);
    const std::vector<std::string>& columns = lines[0];
    constexpr size_t FirstWorkbook = 3;
    ASSERT_GT(columns.size(), FirstWorkbook);
    for (size_t w = FirstWorkbook; w < columns.size(); ++w) {
        const std::string& file = columns[w];
        SCOPED_TRACE(file);
        READ read = ReadAsImported(file.ends_with(".xlsx") ? 126 : 125, Fixtures + file);
        ASSERT_EQ(read.raised, 0);
        ASSERT_TRUE(read.accepted);
        for (size_t line = 1; line < lines.size(); ++line) {
            const std::vector<std::string>& row = lines[line];
            ASSERT_EQ(row.size(), columns.size());
            SCOPED_TRACE(row[0] + " of " + row[1]);
            auto r = static_cast<long>(line - 1);
            EXPECT_EQ(Shown(*read.reader->Table(), r, 1), "t:" + (row[2].empty() ? row[w] : row[2]));
            TOKENTYPES kind = read.reader->ReloadCell(r, 1);
            EXPECT_TRUE(kind == TokenInteger || kind == TokenReal) << kind;
            EXPECT_EQ(read.reader->CurrentNumber(), std::strtod(row[1].c_str(), nullptr));
        }
    }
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
