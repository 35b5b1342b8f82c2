// The report table as text: cell texts and decorations, number formats, widths, the
// rectangle operations, sorting and the fixed-width text output.
#include "base/MinimalRep.h"
#include "base/Missing.h"
#include "tables/SpreadReport.h"
#include "framework/tables/OwnedTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A unit whose finished lines are collected in a string.
class Capture {
  public:
    Capture() { unit.SetIOProc(IOTextOutput, Collect, &text); }
    UNIT unit;
    std::string text;

  private:
    static LOGICAL Collect(long message, void* info, char* line) {
        // Messages other than OutputLine are answered with TRUE and leave the string alone.
        // Nothing is added between lines: each arrives with its own newline, which Lines later
        // splits on.
        if (message == OutputLine && line) static_cast<std::string*>(info)->append(line);
        return TRUE;
    }
};

struct CONTENTS {
    std::string text;
    LOGICAL exported;
    JSTATE justification;
    TEXPORTFIELD kind;
    double value;
};

CONTENTS Contents(const SPREADREPORT& table, long row, long col) {
    CONTENTS c{};
    char text[SprdTextSize];
    // No zero byte is left in the buffer, so an empty text is seen only when CellContents writes
    // the terminator itself.
    std::memset(text, 'x', sizeof text);
    CELLFORMAT format;
    // A marker: a cell without a number must leave it at -1, which the missing cell's check reads
    // back.
    c.value = -1.0;
    c.exported = table.CellContents(row, col, text, &c.value, &format, &c.kind);
    c.text = text;
    c.justification = format.justification;
    return c;
}

// Splits at newlines and drops whatever follows the last one, so a line of output that was never
// finished is not counted.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

} // namespace

TEST(SpreadReportContents, TextsJustificationsAndDecorations) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, SprdRight, 12.5);
    table->FloatingFormatCellSet(0, 0, "%6.1lf");
    // Conflicting flags are resolved by rank: parentheses beat brackets, and right beats left,
    // which beats decimal. Stars add up instead, one and two giving three. A text with no
    // alignment flag is centred, one with decimal alignment goes left, and an empty text gets no
    // decoration.
    struct Case {
        long flags;
        const char* text;
        const char* shown;
        JSTATE justification;
    } cases[] = {
        {SprdParentheses, "Alternates", "(Alternates)", JustifyCentre},
        {SprdBrackets, "Alternates", "[Alternates]", JustifyCentre},
        {SprdParentheses | SprdBrackets, "Alternates", "(Alternates)", JustifyCentre},
        {SprdLeft | SprdOneStar | SprdTwoStars, "Alternates", "Alternates***", JustifyLeft},
        {SprdThreeStars | SprdRight, "x", "x***", JustifyRight},
        {SprdParentheses | SprdOneStar, "", "", JustifyCentre},
        {SprdDecimal, "text", "text", JustifyLeft},
        {SprdRight | SprdLeft | SprdDecimal, "r", "r", JustifyRight},
    };
    // Every case overwrites the same cell, so flags left over from the case before would show in
    // the result.
    for (const Case& c : cases) {
        table->ReplaceCell(1, 0, c.flags, c.text);
        CONTENTS shown = Contents(*table, 1, 0);
        EXPECT_EQ(shown.text, c.shown) << c.flags;
        EXPECT_EQ(shown.justification, c.justification) << c.flags;
        EXPECT_EQ(shown.kind, ExportText);
    }
    CONTENTS real = Contents(*table, 0, 0);
    EXPECT_EQ(real.text, "  12.5");
    EXPECT_EQ(real.justification, JustifyRight);
    EXPECT_EQ(real.kind, ExportNumber);
    EXPECT_EQ(real.value, 12.5);

    // FALSE from CellContents means that the cell is not to be exported, not that there is no
    // cell: the missing cell below answers TRUE.
    table->ReplaceCell(2, 0, SprdNotExported, -40L);
    CONTENTS hidden = Contents(*table, 2, 0);
    EXPECT_FALSE(hidden.exported);
    EXPECT_EQ(hidden.text, "-40") << "the text is still filled";
    EXPECT_EQ(hidden.kind, ExportInteger);

    table->ReplaceCellZ(3, 0, SprdParentheses, SprdMissing);
    CONTENTS none = Contents(*table, 3, 0);
    EXPECT_TRUE(none.exported);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.kind, ExportMissing);
    EXPECT_EQ(none.value, -1.0) << "no value is set for an empty cell";
    EXPECT_EQ(Contents(*table, 40, 40).kind, ExportMissing) << "a position without a cell";
}

// Texts from imported sheets: nothing they hold may run past a cell's 255 bytes.
TEST(SpreadReportContents, HugeStrangeAndLongCellsStayWithinTheirText) {
    Table table = NewTable();
    // With the default six decimals this needs 301 digits, a point and six more, 308 characters in
    // all, so it has to be cut.
    table->ReplaceCell(0, 0, 0, 1e300);
    table->ReplaceCell(0, 1, SprdParentheses | SprdThreeStars, std::numeric_limits<double>::quiet_NaN());
    table->ReplaceCell(0, 2, SprdBrackets | SprdOneStar | SprdTwoStars | SprdThreeStars,
                       std::string(255, 'w').c_str());
    std::string accented;
    // Each pass adds 16 bytes, so the loop stops at 256, already one byte over the limit before
    // the decorations.
    while (accented.size() < 250)
        accented += "\xC5\x81ukasz M\xC3\xBCller ";
    table->ReplaceCell(0, 3, SprdParentheses | SprdThreeStars, accented.c_str());
    table->ReplaceCell(0, 4, 0, missing);
    table->FloatingFormatCellSet(0, 4, "%^12.2lf");
    for (long c = 0; c < 5; ++c) {
        CONTENTS shown = Contents(*table, 0, c);
        EXPECT_LE(shown.text.size(), 255u) << c;
        // In UTF-8 a byte of the form 11xxxxxx starts a character of several bytes. A text ending
        // in 0xC3 would have lost the rest of its "ü", while 0xBC, a continuation byte, passes.
        EXPECT_TRUE(shown.text.empty() || (static_cast<unsigned char>(shown.text.back()) & 0xC0) != 0xC0)
            << "cut where a character begins";
    }
    EXPECT_EQ(Contents(*table, 0, 0).text.size(), 255u);
    // The double nearest to 1e300 is not a round number, so its exact digits go on after 16 zeros
    // with 525. Finding them at position 0 shows that the cut took the end, not the start.
    EXPECT_EQ(Contents(*table, 0, 0).text.rfind("10000000000000000525", 0), 0u);
    // Five blanks on each side of two letters make the 12 of the format, so its width and centring
    // hold for NA too.
    EXPECT_EQ(Contents(*table, 0, 4).text, "     NA     ") << "an invalid real shows NA";
    table->ColumnAutowidth(SprdEveryColumn);
    Capture out;
    table->TextToUnit(&out.unit);
    EXPECT_EQ(Lines(out.text).size(), 2u);
    table->FloatingFormatCellSet(0, 0, "%s %n"); // a format that no real fits is shown, not obeyed
    EXPECT_NE(Contents(*table, 0, 0).text, "");
}

TEST(SpreadReportFormats, LookupRegisterRetrieveAndFigure) {
    Table table = NewTable();
    char format[SprdFormatSize];
    table->FloatingFormatLookup(-1, format);
    EXPECT_STREQ(format, "%lf");
    table->ReplaceCell(0, 0, 0, 3L);
    EXPECT_TRUE(table->RetrieveFormat(0, 0, format));
    EXPECT_STREQ(format, "%lf");
    strcpy(format, "kept");
    EXPECT_FALSE(table->RetrieveFormat(5, 5, format));
    EXPECT_STREQ(format, "kept");

    long first = table->FloatingFormatRegister("%.2lf");
    long second = table->FloatingFormatRegister("%.2lf");
    // Equal format texts can thus have different numbers, so comparing the numbers does not tell
    // whether two formats differ.
    EXPECT_NE(first, second) << "every registration appends";

    table->ReplaceCell(1, 0, 0, 1.5);
    table->ReplaceCell(2, 0, 0, 22.25);
    table->ReplaceCell(3, 0, 0, "text");
    table->SetBorder(0, 2, '0', "Value", SprdCentred);
    // Row bounds -1 and -999 take in the whole column. Of its reals, 1.5 needs one decimal and
    // 22.25 two, so both get two, while the integer and the text are passed over.
    table->FloatingFormatRectFigure(-1, -999, 0, 0, 10);
    table->RetrieveFormat(1, 0, format);
    EXPECT_NE(std::strstr(format, ".2lf"), nullptr) << format;
    EXPECT_NE(Contents(*table, 2, 0).text.find("22.25"), std::string::npos);
    SPRDHEADER header;
    table->RetrieveBorder(0, &header);
    EXPECT_GE(header.width, CRepWidth(format)) << "the column is at least as wide as the format";
    EXPECT_TRUE(table->RetrieveFormat(0, 0, format));
    EXPECT_STREQ(format, "%lf") << "integer cells keep no format";

    table->FloatingFormatColsSet(0, -999, "%6.1lf");
    EXPECT_EQ(Contents(*table, 1, 0).text, "   1.5");
}

TEST(SpreadReportWidths, AutowidthGrowsOnly) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, 0, 7L);
    table->ReplaceCell(1, 0, 0, -123L);
    table->ReplaceCell(2, 0, 0, "abc");
    table->ColumnAutowidth(0);
    SPRDHEADER header;
    table->RetrieveBorder(0, &header);
    EXPECT_EQ(header.width, 4);
    EXPECT_EQ(header.widthChar, '0');
    table->ReplaceCell(3, 0, SprdLeft | SprdSpans, std::string(40, 'T').c_str());
    table->ColumnAutowidth(0);
    table->RetrieveBorder(0, &header);
    EXPECT_EQ(header.width, 4) << "a spanning text raises only the full width";
    EXPECT_EQ(header.fullWidth, 40);

    table->SetBorder(1, 30, 'o', "Name", SprdCentred);
    table->ReplaceCell(0, 1, 0, "Ann");
    table->ColumnsAutowidth(-1, -999);
    table->RetrieveBorder(1, &header);
    EXPECT_EQ(header.width, 30) << "a width set by SetBorder is never lowered";
    EXPECT_EQ(header.widthChar, 'o');

    table->ReplaceCell(0, 2, SprdDecimal, 12.5);
    table->ReplaceCell(1, 2, SprdDecimal, 1234.125);
    // With three decimals the cells read 12.500 and 1234.125. The decimal part counts its point,
    // so it is 4 wide, and with the 4 digits before it the column comes to 8; the text below needs
    // only 3.
    table->FloatingFormatColsSet(2, 2, "%.3lf");
    table->ReplaceCell(2, 2, 0, "\xC3\xA9t\xC3\xA9"); // three characters, five bytes
    table->ColumnAutowidth(2);
    table->RetrieveBorder(2, &header);
    EXPECT_EQ(header.decimals, 4);
    EXPECT_EQ(header.integerDigits, 4);
    EXPECT_EQ(header.width, 8);
    EXPECT_EQ(table->ColumnDisplayWidth(2), 8.0) << "the table measures in characters";
    double width = 0;
    char widthChar = 0;
    EXPECT_EQ(table->GetColumnDisplayWidth(2, width, widthChar), 8.0);
    table->SetColumnDisplayWidth(2, 61.5);
    EXPECT_EQ(table->ColumnDisplayWidth(2), 61.5);
    EXPECT_EQ(width, 8.0);
    EXPECT_EQ(widthChar, '0');
}

TEST(SpreadReportRectangles, AlignmentModifiersAndExtremum) {
    Table table = NewTable();
    table->ReplaceCell(0, 0, SprdRight | SprdOneStar, 3.0);
    table->ReplaceCell(0, 1, SprdLeft, 9.0);
    table->ReplaceCell(1, 0, 0, 9.0);
    table->ReplaceCell(1, 1, 0, missing);
    table->ReplaceCell(2, 0, 0, 100L);
    table->RectSetAlignment(-1, -999, -1, -999, SprdCentred);
    table->RectSetModifiers(0, 0, 0, 0, SprdBrackets);
    SPRDCELL cell;
    table->RetrieveCell(0, 0, &cell);
    // Setting modifiers replaces the old ones, so the star is gone, but keeps the alignment set
    // just before.
    EXPECT_EQ(cell.flags, SprdCentred | SprdBrackets);
    table->RetrieveCell(0, 1, &cell);
    EXPECT_EQ(cell.flags, SprdCentred);
    long row = -5, col = -5;
    // TRUE asks for the largest. 9.0 stands at (0,1) and (1,0), and the upper row wins; 100 would
    // be larger but is an integer, and the missing real is skipped.
    table->RectExtremum(-1, -999, -1, -999, TRUE, &row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1) << "the first of equal values; integers take no part";
    table->RectExtremum(-1, -999, -1, -999, FALSE, &row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    row = col = -5;
    table->RectExtremum(2, 2, 0, 1, TRUE, &row, &col);
    EXPECT_EQ(row, -5) << "unchanged without a valid real";
}

TEST(SpreadReportSort, RowsWithoutARealComeFirst) {
    Table table = NewTable();
    const double keys[] = {3.0, missing, 1.0, 2.0};
    for (long r = 0; r < 4; ++r) {
        // The row with the missing key gets no cell at all in column 0, rather than a missing
        // real.
        if (valid(keys[r])) table->ReplaceCell(r, 0, 0, keys[r]);
        table->ReplaceCell(r, 1, 0, r);
    }
    table->ReplaceRowBlocking(0, 2);
    table->SortOn(0, -1, -999);
    std::vector<long> order;
    for (long r = 0; r < 4; ++r) {
        SPRDCELL cell;
        table->RetrieveCell(r, 1, &cell);
        order.push_back(cell.value.integer);
        EXPECT_EQ(cell.row, r);
    }
    // The keys 1.0, 2.0 and 3.0 came from rows 2, 3 and 0, and they follow row 1, which has no
    // key.
    EXPECT_EQ(order, (std::vector<long>{1, 2, 3, 0}));
    EXPECT_EQ(table->RetrieveRowBlocking(3), 2) << "blocking goes with its row";
    table->SortOn(1, 0, 2); // integers count as missing: two rows compare equal
    SPRDCELL cell;
    table->RetrieveCell(2, 1, &cell);
    EXPECT_EQ(cell.value.integer, 3) << "rows past the end row stay";
}

TEST(SpreadReportText, FixedWidthLinesWithSpansRulesAndDecimals) {
    Table table = NewTable();
    table->SetBorder(0, 6, 'N', "Name", SprdLeft | SprdRuleBelow);
    table->SetBorder(1, 3, '0', "Pts", SprdCentred);
    table->SetBorder(2, 1, '0', "Rtg", SprdRight);
    table->ReplaceCell(0, 0, SprdLeft, "Ann");
    table->ReplaceCell(0, 1, SprdDecimal, 2.5);
    table->ReplaceCell(0, 2, SprdRight | SprdRuleBelow, 1500L);
    table->ReplaceCell(1, 0, SprdLeft, "M\xC3\xBCller");
    table->ReplaceCell(1, 1, SprdDecimal, 10.0);
    table->FloatingFormatColsSet(1, 1, "%.1lf");
    // No range is given, so the span runs to the right edge and the text is centred over the whole
    // 16 characters, with five blanks before it.
    table->ReplaceCell(2, 0, SprdCentred | SprdSpans | SprdRuleAbove, "Prizes");
    Capture out;
    table->TextToUnit(&out.unit);
    // Widths are 6, 4 and 4 with one blank between, 16 in all: Pts grows from 3 to 4 for "10.0",
    // and Rtg from 1 to 4 for 1500. A rule under a column also covers the blank after it, so Name
    // gets seven stars, but the last column has no such blank and gets four. Blanks at a line's
    // end are dropped.
    EXPECT_EQ(Lines(out.text), (std::vector<std::string>{
                                   "Name   Pts   Rtg",
                                   "*******",
                                   "Ann     2.5 1500",
                                   "            ****",
                                   "M\xC3\xBC"
                                   "ller 10.0",
                                   "****************",
                                   "     Prizes",
                               }));
}

// Plain fixed-point formats are written without the engine's walk; what they show must be
// what the engine shows, to the digit, whatever the value.
TEST(SpreadReportContents, RealsShowAsTheFormattingEngineShowsThem) {
    Table table = NewTable();
    const char* formats[] = {"%lf",    "%.1lf",  "%6.1lf", "%10.3lf", "%.0lf",
                             "%3.2lf", "%.15lf", "%4lf",   "%.2f",    "%8lf"};
    // Among these are a negative zero, values that lie exactly between two results, such as 2.5
    // under "%.0lf" and 0.125 under "%.2f", and 1e300, which is too long for a cell.
    std::vector<double> values = {0.0,  -0.0, 0.125,      0.375, 2.5, -2.5,  1e14,  999999.95,
                                  1e-7, -1.5, 123456.789, 1e15,  0.1, -0.05, 1e300, -123.456};
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i)
        values.push_back(
            std::ldexp(static_cast<double>(random()) - 2147483648.0, static_cast<int>(random() % 60) - 40));
    long row = 0;
    for (const char* format : formats) {
        for (double value : values) {
            table->ReplaceCell(row, 0, 0, value);
            table->FloatingFormatCellSet(row, 0, format);
            // The engine gets a buffer of the cell's size, so a text too long is cut to the same
            // length on both sides.
            char engine[SprdTextSize];
            fmtString(engine, sizeof engine, FmtRuntime{format}, value);
            EXPECT_EQ(Contents(*table, row, 0).text, engine) << format << " of " << value;
            ++row;
        }
    }
}
