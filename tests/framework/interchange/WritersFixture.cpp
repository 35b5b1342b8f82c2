// The awkward table of the writer tests.
#include "framework/interchange/WritersFixture.h"

#include "base/Missing.h"
#include "interchange/TableExport.h"

#include <string>

// The headings are borders and take no cell row, so cell row r is line r + 2 of a delimited
// export: the title in row 0 is the second line. WritersTest.cpp spells out the whole table in
// each kind, and a changed cell changes those texts too.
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
    // The text ends in a blank and a no-break space (the bytes C2 A0). The expected texts leave
    // off both, so trimming has to know the two-byte character as well.
    table->ReplaceCell(2, 0, SprdLeft, "\xC5\x81ukasz M\xC3\xBCller \xC2\xA0");
    table->ReplaceCell(2, 1, SprdRight, -12L);
    // The stars are part of the cell's text, 12.5**, but not of its number: DIF and XML give a
    // bare 12.5.
    table->ReplaceCell(2, 2, SprdDecimal | SprdTwoStars, 12.5);
    table->ReplaceCellZ(2, 3, SprdCentred, SprdMissing);
    table->ReplaceCell(3, 0, SprdLeft, "O\"Brien, Jr.");
    // Unlike the missing cell of row 2, which goes out blank, this missing number is NA in the
    // delimited kinds, HTML and TeX. Column 1 of this row gets no cell at all.
    table->ReplaceCell(3, 2, SprdRight, missing);
    table->ReplaceCell(3, 3, SprdCentred, "$x^2$");
    table->FloatingFormatColsSet(2, 2, "%.1lf");
    table->ColumnsAutowidth(-1, -999);
    return table;
}

Table DelimitedTable() {
    Table table = NewTable();
    const char* labels[] = {"Name", "Born",     "Rating",     "Score, total",
                            "Perf", "\xC2\xB1", "Note \"x\"", "Club"};
    for (long c = 0; c < 8; ++c)
        table->SetBorder(c, 10, 'N', labels[c], SprdCentred);
    table->ReplaceCell(0, 0, SprdLeft | SprdSpans, "Spring Open 2025 \xE2\x80\x94 final standings");

    table->ReplaceCell(1, 0, SprdLeft, "\xC5\x81ukasz M\xC3\xBCller");
    table->ReplaceCell(1, 1, SprdLeft, "1990-05-17");
    table->ReplaceCell(1, 2, SprdRight, 2150L);
    table->ReplaceCell(1, 3, SprdDecimal, 6.5);
    table->ReplaceCell(1, 4, SprdRight, 2201.456);
    table->ReplaceCell(1, 5, SprdRight, 12.25);
    table->ReplaceCell(1, 6, SprdLeft, "say \"draw\", then \"resign\"");
    // The literal is split because a hex escape takes in every hex digit that follows, and the d
    // would be one.
    table->ReplaceCell(1, 7, SprdLeft,
                       "Szachy \xC5\x81\xC3\xB3"
                       "d\xC5\xBA");

    table->ReplaceCell(2, 0, SprdLeft, "O'Brien, Jr.");
    table->ReplaceCell(2, 1, SprdCentred, "15.03.2024");
    table->ReplaceCell(2, 2, SprdRight, -5L);
    table->ReplaceCell(2, 3, SprdDecimal, 0.0);
    table->ReplaceCell(2, 4, SprdRight, missing);
    table->ReplaceCell(2, 5, SprdRight | SprdParentheses, -2.5);
    table->ReplaceCell(2, 6, SprdLeft, "two\r\nlines\rand\nmore");
    table->ReplaceCell(
        2, 7, SprdLeft,
        "\xD0\x9A\xD0\xBB\xD1\x83\xD0\xB1 \xC2\xAB\xD0\x9B\xD0\xB0\xD0\xB4\xD1\x8C\xD1\x8F\xC2\xBB");

    // Empty in every way a table can be: no cell, an empty cell, a missing cell, an
    // empty text, blanks only, blanks after a text.
    table->ReplaceCellZ(3, 1, SprdCentred, SprdEmpty);
    table->ReplaceCellZ(3, 2, SprdCentred, SprdMissing);
    table->ReplaceCell(3, 3, SprdLeft, "");
    table->ReplaceCell(3, 5, SprdLeft, "   ");
    table->ReplaceCell(3, 6, SprdLeft, "Lee \xC2\xA0 \t");

    table->ReplaceCell(4, 0, SprdLeft, "\xE6\x9D\xB1\xE4\xBA\xAC \xE2\x99\x9E");
    table->ReplaceCell(4, 1, SprdLeft, "2024-12-31 10:00");
    table->ReplaceCell(4, 2, SprdRight, 0L);
    table->ReplaceCell(4, 3, SprdDecimal | SprdTwoStars, 8.5);
    table->ReplaceCell(4, 4, SprdRight, 1e20);
    table->ReplaceCell(4, 5, SprdRight, -0.0);
    table->ReplaceCell(4, 6, SprdLeft, "a\tb,c;d");
    table->ReplaceCell(4, 7, SprdLeft, "  indented");

    // Rows longer than a line of the format engine, with breaks and quotes inside.
    std::string long1(200, 'a'), long2(180, 'b'), long3(150, 'c');
    // Two bytes replace two, so the text stays at 180.
    long2.replace(90, 2, "\r\n");
    long3.replace(40, 1, "\"");
    // The three texts make 200 + 180 + 150 = 530 bytes in row 5; the two cells added to row 6
    // below bring it to 750, numbers and delimiters not counted.
    for (long r = 5; r < 7; ++r) {
        table->ReplaceCell(r, 0, SprdLeft, long1.c_str());
        table->ReplaceCell(r, 2, SprdRight, 1234567L * r);
        // In row 5 this is 0.25, half way between 0.2 and 0.3 at the one decimal of the column.
        table->ReplaceCell(r, 3, SprdDecimal, 0.05 * static_cast<double>(r));
        table->ReplaceCell(r, 6, SprdLeft, long2.c_str());
        table->ReplaceCell(r, 7, SprdLeft, long3.c_str());
    }
    table->ReplaceCell(6, 1, SprdLeft, std::string(40, 'd').c_str());
    table->ReplaceCell(6, 4, SprdLeft, long2.c_str());

    table->FloatingFormatColsSet(3, 3, "%.1lf");
    table->FloatingFormatColsSet(4, 4, "%8.2lf");
    // The column's format would spell 1e20 out in 21 digits and two decimals; %lg makes it 1e+20.
    table->FloatingFormatCellSet(4, 4, "%lg");
    table->FloatingFormatColsSet(5, 5, "%+.2lf");
    return table;
}

// A failed export is reported without ending the test, since ASSERT_TRUE cannot be used in a
// function that returns a value. The caller then gets whatever was written.
std::string Exported(SPREADREPORT& table, long kind) {
    CapturedOutput out;
    EXPECT_TRUE(ExportTable(table, kind, out.Unit())) << kind;
    return out.Text();
}
