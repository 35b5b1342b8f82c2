// The table writers: the awkward table in every kind, each writer's own rules driven
// directly, the forwarding of the defaults, and round trips of delimited text.
#include "interchange/CopyDelimited.h"
#include "interchange/CopyHTML.h"
#include "interchange/CopyTEX.h"
#include "interchange/CopyXML.h"
#include "interchange/DataPRN.h"
#include "interchange/FormatKinds.h"
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"
#include "framework/interchange/WritersFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a writer of a kind through work and answers what it wrote.
std::string Written(long kind, const std::function<void(ETableCopy&)>& work) {
    // This pointer owns the writer. The cast below is a second view of the same object, to be
    // neither deleted nor kept.
    std::unique_ptr<EBaseCopy> made(GetWriter(static_cast<int>(kind)));
    auto* writer = dynamic_cast<ETableCopy*>(made.get());
    EXPECT_NE(writer, nullptr);
    CapturedOutput out;
    // The unit is set before the work runs, so that what its calls write lands in the captured
    // output.
    writer->SetUnit(out.Unit());
    work(*writer);
    return out.Text();
}

} // namespace

// The delimited kinds differ in their quoting. Kind 122 puts each text in quotes, doubles the
// quotes inside and writes a blank cell as a pair of quotes. Kind 123 quotes a field where its
// content calls for it, as with O"Brien, and leaves off empty fields at the end of a row: the
// title stands alone on its line. Kind 121 quotes texts as 122 does but leaves inner quotes
// single, with blanks as delimiters.
TEST(Writers, TheAwkwardTableInEveryKind) {
    // DIF (124) states its size first: 4 vectors for the columns, 5 tuples for the headings and
    // four rows. Its letters are single bytes, so the first letter of the name in row 2 becomes a
    // question mark and the u with two dots the byte FC. Reals are the cell's value with 15
    // decimals, not its shown text, and a missing number is an empty text.
    struct Golden {
        long kind;
        // The title spans four columns in HTML (129) and TeX (130), but is one cell followed by
        // three empty ones in XML (131). XML takes 2.5 from the shown text, while 12.5** is no
        // number and gives way to the value, 12.500000000000000. TeX escapes the lone dollar sign
        // of row 1 and passes the formula $x^2$ through.
        const char* text;
    } goldens[] = {
        {122, "\"Name\",\"Rating\",\"Score\",\"Note\"\n"
              "\"Club Open 2024\",\"\",\"\",\"\"\n"
              "\"<b>&\"\"x\"\"\",1500,2.5,\"50% & $5 {a_b} #1 ~^\\|<>\"\n"
              "\"\xC5\x81"
              "ukasz M\xC3\xBC"
              "ller\",-12,12.5**,\"\"\n"
              "\"O\"\"Brien, Jr.\",\"\",NA,\"$x^2$\"\n"},
        {123, "Name\tRating\tScore\tNote\n"
              "Club Open 2024\n"
              "\"<b>&\"\"x\"\"\"\t1500\t2.5\t50% & $5 {a_b} #1 ~^\\|<>\n"
              "\xC5\x81"
              "ukasz M\xC3\xBC"
              "ller\t-12\t12.5**\n"
              "\"O\"\"Brien, Jr.\"\t\tNA\t$x^2$\n"},
        {121, "\"Name\" \"Rating\" \"Score\" \"Note\"\n"
              "\"Club Open 2024\" \"\" \"\" \"\"\n"
              "\"<b>&\"x\"\" 1500 2.5 \"50% & $5 {a_b} #1 ~^\\|<>\"\n"
              "\"\xC5\x81"
              "ukasz M\xC3\xBC"
              "ller\" -12 12.5** \"\"\n"
              "\"O\"Brien, Jr.\" \"\" NA \"$x^2$\"\n"},
        {124, "TABLE\n"
              "0,1\n"
              "\"Kestro Software\"\n"
              "VECTORS\n"
              "0,4\n"
              "\"\"\n"
              "TUPLES\n"
              "0,5\n"
              "\"\"\n"
              "DATA\n"
              "0,0\n"
              "\"\"\n"
              "-1,0\n"
              "BOT\n"
              "1,0\n"
              "\"Name\"\n"
              "1,0\n"
              "\"Rating\"\n"
              "1,0\n"
              "\"Score\"\n"
              "1,0\n"
              "\"Note\"\n"
              "-1,0\n"
              "BOT\n"
              "1,0\n"
              "\"Club Open 2024\"\n"
              "1,0\n"
              "\"\"\n"
              "1,0\n"
              "\"\"\n"
              "1,0\n"
              "\"\"\n"
              "-1,0\n"
              "BOT\n"
              "1,0\n"
              "\"<b>&\"x\"\"\n"
              "0,1500\n"
              "V\n"
              "0,     2.500000000000000\n"
              "V\n"
              "1,0\n"
              "\"50% & $5 {a_b} #1 ~^\\|<>\"\n"
              "-1,0\n"
              "BOT\n"
              "1,0\n"
              "\"?ukasz M\xFCller\"\n"
              "0,-12\n"
              "V\n"
              "0,    12.500000000000000\n"
              "V\n"
              "1,0\n"
              "\"\"\n"
              "-1,0\n"
              "BOT\n"
              "1,0\n"
              "\"O\"Brien, Jr.\"\n"
              "1,0\n"
              "\"\"\n"
              "1,0\n"
              "\"\"\n"
              "1,0\n"
              "\"$x^2$\"\n"
              "-1,0\n"
              "EOD\n"},
        {129,
         "<TABLE BORDER=1>\n"
         "<TR><TD align=left>Name<TD align=left>Rating<TD align=left>Score<TD align=left>Note</TR>\n"
         "<TR><TD align=left colspan=4>Club Open 2024</TR>\n"
         "<TR><TD align=left>&lt;b&gt;&amp;&quot;x&quot;<TD align=right>1500<TD align=right>2.5<TD "
         "align=left>50% &amp; $5 {a_b} #1 ~^\\|&lt;&gt;</TR>\n"
         "<TR><TD align=left>\xC5\x81"
         "ukasz M\xC3\xBC"
         "ller<TD align=right>-12<TD align=right>12.5**<TD align=left></TR>\n"
         "<TR><TD align=left>O&quot;Brien, Jr.<TD align=left><TD align=right>NA<TD align=center>$x^2$</TR>\n"
         "</TABLE>\n"},
        {130, "\\begin{tabular}{r r D{.}{.}{3} r }\n"
              "\\multicolumn{1}{l}{Name} & \\multicolumn{1}{l}{Rating} & \\multicolumn{1}{l}{Score} & "
              "\\multicolumn{1}{l}{Note}\\\\\n"
              "\\multicolumn{4}{l}{Club Open 2024}\\\\\n"
              "\\multicolumn{1}{l}{\\textless b\\textgreater \\&\"x\"} & \\multicolumn{1}{r}{1500} & 2.5 & "
              "\\multicolumn{1}{l}{50\\% \\& \\$5 \\{a\\_b\\} \\#1 \\textasciitilde \\textasciicircum "
              "\\textbackslash \\textbar \\textless \\textgreater }\\\\\n"
              "\\multicolumn{1}{l}{\xC5\x81"
              "ukasz M\xC3\xBC"
              "ller} & \\multicolumn{1}{r}{-12} & 12.5^{**} & \\multicolumn{1}{c}{ }\\\\\n"
              "\\multicolumn{1}{l}{O\"Brien, Jr.} & \\multicolumn{1}{c}{ } & \\multicolumn{1}{r}{NA} & "
              "\\multicolumn{1}{c}{$x^2$}\\\\\n"
              "\n"
              "\\end{tabular}\n"},
        {131, "<?xml version=\"1.0\"?>\n"
              "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
              "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
              " <Worksheet ss:Name=\"Sheet1\">\n"
              "  <Table ss:ExpandedColumnCount=\"4\" ss:ExpandedRowCount=\"5\">\n"
              "   <Row>\n"
              "    <Cell><Data ss:Type=\"String\">Name</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"String\">Rating</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"String\">Score</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"String\">Note</Data></Cell>\n"
              "   </Row>\n"
              "   <Row>\n"
              "    <Cell><Data ss:Type=\"String\">Club Open 2024</Data></Cell>\n"
              "    <Cell></Cell>\n"
              "    <Cell></Cell>\n"
              "    <Cell></Cell>\n"
              "   </Row>\n"
              "   <Row>\n"
              "    <Cell><Data ss:Type=\"String\">&lt;b&gt;&amp;\"x\"</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"Number\">1500</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"Number\">2.5</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"String\">50% &amp; $5 {a_b} #1 ~^\\|&lt;&gt;</Data></Cell>\n"
              "   </Row>\n"
              "   <Row>\n"
              "    <Cell><Data ss:Type=\"String\">\xC5\x81"
              "ukasz M\xC3\xBC"
              "ller</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"Number\">-12</Data></Cell>\n"
              "    <Cell><Data ss:Type=\"Number\">12.500000000000000</Data></Cell>\n"
              "    <Cell></Cell>\n"
              "   </Row>\n"
              "   <Row>\n"
              "    <Cell><Data ss:Type=\"String\">O\"Brien, Jr.</Data></Cell>\n"
              "    <Cell></Cell>\n"
              "    <Cell></Cell>\n"
              "    <Cell><Data ss:Type=\"String\">$x^2$</Data></Cell>\n"
              "   </Row>\n"
              "  </Table>\n"
              " </Worksheet>\n"
              "</Workbook>\n"},
    };
    // One table goes through each export in turn, so an export that altered it would show up in
    // the kinds after it.
    Table table = AwkwardTable();
    for (const Golden& golden : goldens)
        EXPECT_EQ(Exported(*table, golden.kind), golden.text) << golden.kind;
}

// The delimited table's bytes in each delimited kind are those of the fixtures, which
// the writers wrote when every row went out as a line of its own.
TEST(Writers, DelimitedTextKeepsItsBytes) {
    struct Case {
        long kind;
        const char* fixture;
    } cases[] = {{122, "delimited.csv"}, {123, "delimited.tsv"}, {121, "delimited.prn"}};
    Table table = DelimitedTable();
    for (const Case& c : cases) {
        std::string fixture = TempFolder::Read(Fixtures + c.fixture);
        // An empty fixture stops the test, as an export that wrote nothing would otherwise match
        // it.
        ASSERT_FALSE(fixture.empty()) << c.fixture;
        EXPECT_EQ(Exported(*table, c.kind), fixture) << c.fixture;
    }
}

TEST(Writers, DelimitedTextCells) {
    EXPECT_EQ(Written(122,
                      [](ETableCopy& w) {
                          w.StartRow(1);
                          // The blanks and the tab at the end are left off inside the quotes.
                          w.InsertString(1, 0, "text \t ");
                          w.InsertInteger(1, 1, 5);
                          // A missing value gives NA whether or not a text comes with it; here
                          // there is none.
                          w.InsertReal(1, 2, missing, nullptr);
                          // A number given with a text goes out as that text, and this one needs
                          // quotes because it holds the delimiter.
                          w.InsertReal(1, 3, 1234.5, "1,234.5");
                          // With no text the value is written with six decimals, 0.250000.
                          w.InsertReal(1, 4, 0.25, nullptr);
                          w.InsertString(1, 5, "a,b");
                          w.InsertReal(1, 6, 7.0, "7.0  ");
                          w.EndRow(1);
                          w.End();
                      }),
              "\"text\",5,NA,\"1,234.5\",0.250000,\"a,b\",7.0\n");
    EXPECT_EQ(Written(123,
                      [](ETableCopy& w) {
                          // This row is begun without Begin or StartRow: the first cell is enough,
                          // and EndRow closes it.
                          w.InsertString(1, 0, "text  ");
                          // A blank inside the row still takes its field, hence the two tabs in a
                          // row before NA.
                          w.InsertBlank(1, 1);
                          w.InsertNA(1, 2);
                          w.InsertReal(1, 3, 2.0, nullptr);
                          // The line break is what brings the quotes here; the plain text in
                          // column 0 has none.
                          w.InsertString(1, 4, "two\nlines");
                          w.InsertInteger(1, 5, -3);
                          w.EndRow(1);
                          w.End();
                      }),
              "text\t\tNA\t2.000000\t\"two\nlines\"\t-3\n");
    // The row with a text goes out unpadded, while the two rows holding just numbers and NA are
    // padded on the left: five blanks stand before NA and six before 2.50.
    EXPECT_EQ(Written(121,
                      [](ETableCopy& w) {
                          w.InsertString(1, 0, "text");
                          w.InsertInteger(1, 1, 5);
                          w.EndRow(1);
                          w.InsertNA(2, 0);
                          w.InsertReal(2, 1, 2.5, "2.50");
                          w.EndRow(2);
                          w.InsertNA(3, 0);
                          w.EndRow(3);
                          w.End();
                      }),
              "\"text\" 5\n     NA      2.50\n     NA\n");
}

// A row goes out whole at any length: blanks before a line break inside a cell stay
// wherever the break falls, and blanks before the row's end are left off.
TEST(Writers, LongDelimitedRowsGoOutWhole) {
    const std::string a(200, 'a'), b(200, 'b'), x(300, 'x');
    // The line breaks fall on the 535th byte of their rows.
    const std::string csvCell = std::string(124, 'c') + "   \ntail";
    // Here the first two cells need no quotes: 200 + 1 + 200 + 1 and the opening quote make 403
    // bytes, so four more letters than in the other cell, 128, bring the break to the same byte.
    const std::string tabCell = std::string(128, 'c') + "   \ntail";
    // The last two cases are rows of a single long text. The empty second cell of the last one
    // must leave no tab behind, as empty fields at the end of a tab-delimited row are dropped.
    struct Case {
        long kind;
        std::vector<std::string> cells;
        std::string written;
    } cases[] = {
        {122, {a, b, csvCell}, "\"" + a + "\",\"" + b + "\",\"" + csvCell + "\"\n"},
        {123, {a, b, tabCell}, a + "\t" + b + "\t\"" + tabCell + "\"\n"},
        {121, {x}, "\"" + x + "\"\n"},
        {123, {x, ""}, x + "\n"},
    };
    for (const Case& c : cases) {
        std::string written = Written(c.kind, [&c](ETableCopy& w) {
            for (size_t i = 0; i < c.cells.size(); ++i)
                w.InsertString(1, static_cast<long>(i), c.cells[i].c_str());
            w.EndRow(1);
            w.End();
        });
        // Kind 123 comes twice, so the message adds the number of cells, 3 or 2, to tell its cases
        // apart.
        EXPECT_EQ(written, c.written) << c.kind << " " << c.cells.size();
    }
}

TEST(Writers, ALineBreakInACellIsOneLineFeed) {
    // CR LF, CR and LF alike: one line feed in delimited text, a blank in DIF, whose
    // values are one line each.
    Table table = NewTable();
    table->SetBorder(0, 10, 'N', "Note", SprdCentred);
    table->SetBorder(1, 10, 'N', "Name", SprdCentred);
    // CR LF has to count as one break. Taken byte by byte, it would put an empty line between the
    // first two words.
    table->ReplaceCell(0, 0, SprdLeft, "two\r\nlines\rand\nmore");
    table->ReplaceCell(0, 1, SprdLeft, "Lee");
    EXPECT_EQ(Exported(*table, 122), "\"Note\",\"Name\"\n\"two\nlines\nand\nmore\",\"Lee\"\n");
    EXPECT_EQ(Exported(*table, 123), "Note\tName\n\"two\nlines\nand\nmore\"\tLee\n");
    // Breaks cannot stay in DIF, where a value that ran over its line would be read as the next
    // pair of lines.
    std::string dif = Exported(*table, 124);
    EXPECT_NE(dif.find("1,0\n\"two lines and more\"\n"), std::string::npos) << dif;
}

// A name imported with an escape sequence, a bell and a form feed, and a club with
// the invisible characters the imports take out (DEL, U+0080 to U+009F, the direction
// marks, embeddings, overrides and isolates, a byte-order mark), the first and last of
// each range among them: every text writer leaves them out, and CR and LF only
// stand where the format puts them. A tab inside a text stays, but in tab-delimited
// text, whose tabs are its delimiters, where it is a blank.
TEST(Writers, ControlCharactersAreLeftOutOfEveryText) {
    Table table = NewTable();
    // A heading goes out on another path than a cell, so it carries an escape character too.
    table->SetBorder(0, 20, 'N', "Name\x1B", SprdCentred);
    table->SetBorder(1, 20, 'N', "Note", SprdCentred);
    table->SetBorder(2, 10, 'N', "Math", SprdCentred);
    // Just the escape character goes. The rest of the sequence, such as [31m, is printable and
    // stays in the text.
    table->ReplaceCell(0, 0, SprdLeft, "Esc\x1B[31mRed\x1B[0m Lee");
    table->ReplaceCell(0, 1, SprdLeft, "Bell\x07 and form feed\x0C, past eight bytes\x1F");
    // TeX passes a formula through without escaping it, and this one shows that control characters
    // are still taken out on that path.
    table->ReplaceCell(0, 2, SprdLeft, "$x\x1B^2$");
    table->ReplaceCell(1, 0, SprdLeft, "two\r\nlines\x01");
    table->ReplaceCell(1, 1, SprdLeft, "Lee,\tAnn");
    table->ReplaceCell(1, 2, SprdRight, 7L);
    // With the invisible characters gone this reads Rook Club, Red, the text each kind is searched
    // for below. The literal is broken before C, e and d, which a hex escape would otherwise take
    // in as digits.
    table->ReplaceCell(2, 0, SprdLeft,
                       "\xE2\x80\x8ERo\xC2\x85o\xE2\x80\xAAk\x7F \xE2\x80\xAE"
                       "Cl\xC2\x9Fub\xE2\x81\xA9\xD8\x9C, R\xC2\x80\xE2\x80\x8F\xE2\x81\xA6"
                       "e\xEF\xBB\xBF"
                       "d");
    table->ReplaceCell(2, 2, SprdRight, 8L);
    const struct {
        long kind;
        const char* holds;   // a text the kind writes, the control characters gone
        const char* allowed; // the control characters the kind may write: the line breaks
                             // of a cell where the kind keeps them as they stand, and tab
        const char* tabbed;  // the text with a tab as the kind writes it
    } kinds[] = {
        {122, "\"Esc[31mRed[0m Lee\",\"Bell and form feed, past eight bytes\"", "\t\n", "Lee,\tAnn"},
        {123, "Esc[31mRed[0m Lee\tBell and form feed, past eight bytes\t$x^2$\n", "\t\n", "Lee, Ann"},
        {121, "\"Esc[31mRed[0m Lee\" \"Bell and form feed, past eight bytes\" ", "\t\r\n", "Lee,\tAnn"},
        {129, "<TD align=left>Esc[31mRed[0m Lee<TD align=left>Bell and form feed", "\t\r\n", "Lee,\tAnn"},
        {130,
         "Esc[31mRed[0m Lee} & \\multicolumn{1}{l}{Bell and form feed, past eight bytes} & "
         "\\multicolumn{1}{l}{$x^2$}",
         "\t\n", "Lee,\tAnn"},
        {131, "Esc[31mRed[0m Lee", "\t\r\n", "Lee,\tAnn"},
        {124, "1,0\n\"Esc[31mRed[0m Lee\"\n1,0\n\"Bell and form feed, past eight bytes\"\n", "\t\n",
         "Lee,\tAnn"},
    };
    for (const auto& k : kinds) {
        std::string written = Exported(*table, k.kind);
        EXPECT_NE(written.find(k.holds), std::string::npos) << k.kind << ":\n" << written;
        EXPECT_NE(written.find(k.tabbed), std::string::npos) << k.kind << ":\n" << written;
        // The loop below cannot catch these characters, as none of their bytes is under 0x20;
        // finding the name unbroken shows that they are gone.
        EXPECT_NE(written.find("Rook Club, Red"), std::string::npos) << k.kind << ":\n" << written;
        for (char c : written) {
            // Where char is signed, the bytes of letters beyond ASCII are negative and would pass
            // for control characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                EXPECT_NE(std::strchr(k.allowed, c), nullptr)
                    << k.kind << " writes control character " << int(c);
            }
        }
    }
    // Four lines of three cells: two delimiters each.
    std::string tabbed = Exported(*table, 123);
    // The headings and three rows have two tabs each, 8 in all. A tab kept from the text with Ann
    // would make it 9, and a row that lost its empty middle field would make it 7.
    EXPECT_EQ(std::count(tabbed.begin(), tabbed.end(), '\t'), 8) << tabbed;
    EXPECT_EQ(Written(130,
                      [](ETableCopy& w) {
                          // Begin by itself writes nothing in TeX. The opening line comes with the
                          // column descriptors, which this run leaves out, so the expected text
                          // starts at the cell.
                          w.Begin(1, 1);
                          w.StartRow(1);
                          // The text is split into its number and its stars, which are written
                          // separately, so the stars need their own cleaning.
                          w.InsertReal(1, 0, 1.5, "1.5*\x1B");
                          w.EndRow(1);
                          w.End();
                      }),
              "\\multicolumn{1}{r}{1.5\\textsuperscript{*}}\\\\\n\n\\end{tabular}\n")
        << "nor in a number's stars";
}

TEST(Writers, HTMLCellsAndSpans) {
    EXPECT_EQ(
        Written(129,
                [](ETableCopy& w) {
                    w.Begin(2, 5);
                    w.StartRow(1);
                    // The last argument is the last column covered: from column 0 to column 2
                    // makes colspan=3.
                    w.InsertString(1, 0, "Title", JustifyLeft, 0, 2);
                    // Cells under a span are dropped, even when they are handed over: neither this
                    // text nor the 1.0 after it is written. Column 3 is the first to be written
                    // again.
                    w.InsertString(1, 1, "covered", JustifyLeft, 0, SpanOwnColumn);
                    w.InsertReal(1, 2, 1.0, "1.0");
                    w.InsertString(1, 3, "mid", JustifyCentre, 0, SpanOwnColumn);
                    w.InsertInteger(1, 4, 12);
                    w.EndRow(1);
                    w.End();
                }),
        "<TABLE BORDER=1>\n<TR><TD align=left colspan=3>Title<TD align=center>mid<TD align=right>12</TR>\n"
        "</TABLE>\n");
}

TEST(Writers, TeXColumnsSpecialsSpansAndStars) {
    EXPECT_EQ(Written(130,
                      [](ETableCopy& w) {
                          w.Begin(1, 2);
                          // With no descriptors given, both columns get the plain r.
                          w.NoColumnDescriptors();
                      }),
              "\\begin{tabular}{r r }\n");
    std::string written = Written(130, [](ETableCopy& w) {
        w.Begin(2, 3);
        w.StartColumnDescriptors();
        CELLFORMAT plain, decimal;
        // Setting the decimals makes this a column aligned on its decimal point, D{.}{.}{2}, whose
        // last figure is one less than the 3 given here. The plain format gives r.
        decimal.decimals = 3;
        w.ColumnDescriptor(4, plain);
        w.ColumnDescriptor(7, decimal);
        w.ColumnDescriptor(9, plain);
        w.EndColumnDescriptors();
        w.StartRow(1);
        // A justification that TeX has no column letter for falls back on one it has: the right
        // margin on r here, the dot leaders below on l.
        w.InsertString(1, 0, "right margin", JustifyRightMargin, 0, SpanOwnColumn);
        // In the decimal column a number stands bare, and as that column is set in math mode its
        // star is a plain ^{*}. Inside a \multicolumn, which is text, stars need \textsuperscript,
        // as in the next row.
        w.InsertReal(1, 1, 3.25, "3.25*", JustifyDecimal, 0);
        w.InsertString(1, 2, "leaders", JustifyDotLeaders, 0, SpanOwnColumn);
        w.EndRow(1);
        w.StartRow(2);
        w.InsertReal(2, 0, 1.5, "1.5**");
        // The percent sign keeps this text out of the decimal column, whose cells are math, so it
        // gets a \multicolumn of its own and the sign is escaped.
        w.InsertReal(2, 1, 5.0, "5%", JustifyDecimal, 0);
        w.InsertInteger(2, 2, 8, JustifyDecimal, 0);
        w.EndRow(2);
        w.StartRow(3);
        // Column 0 of this row is never given, so the line opens with an empty field before the
        // first &. The span runs from column 1 to the last of the three, which makes
        // \multicolumn{2}, and the covered text after it is dropped.
        w.InsertString(3, 1, "decimal span", JustifyDecimal, 0, SpanRightEdge);
        w.InsertString(3, 2, "covered");
        w.EndRow(3);
        w.End();
    });
    EXPECT_EQ(written, "\\begin{tabular}{r D{.}{.}{2} r }\n"
                       "\\multicolumn{1}{r}{right margin} & 3.25^{*} & \\multicolumn{1}{l}{leaders}\\\\\n"
                       "\\multicolumn{1}{r}{1.5\\textsuperscript{**}} & \\multicolumn{1}{r}{5\\%} & "
                       "\\multicolumn{1}{r}{8}\\\\\n"
                       " & \\multicolumn{2}{r}{decimal span}\\\\\n"
                       "\n\\end{tabular}\n");
}

TEST(Writers, XMLNumbersAndTexts) {
    std::string written = Written(131, [](ETableCopy& w) {
        // Cells can be written without Begin or a row around them, and then the output is just the
        // cells. With no text given, the value goes out with 15 decimals.
        w.InsertReal(1, 0, 0.5, nullptr);
        // Parentheses are decoration that a Number cell cannot hold, so the value is written in
        // place of the text.
        w.InsertReal(1, 1, 12.5, " (12.5) ");
        // Once its blanks are trimmed this text is a number, so it is kept as shown, closing zero
        // included.
        w.InsertReal(1, 2, 2.5, "  2.50 ");
        // XML 1.0 allows a tab but no bell, not even as a character reference, so the bell has to
        // go.
        w.InsertString(1, 3, "bell\x07 tab\t <&>");
        w.InsertNA(1, 4);
        // The text NA is not written: a missing value gives the same empty cell as InsertNA.
        w.InsertReal(1, 5, missing, "NA");
    });
    EXPECT_EQ(written, "    <Cell><Data ss:Type=\"Number\">0.500000000000000</Data></Cell>\n"
                       "    <Cell><Data ss:Type=\"Number\">12.500000000000000</Data></Cell>\n"
                       "    <Cell><Data ss:Type=\"Number\">2.50</Data></Cell>\n"
                       "    <Cell><Data ss:Type=\"String\">bell tab\t &lt;&amp;&gt;</Data></Cell>\n"
                       "    <Cell></Cell>\n"
                       "    <Cell></Cell>\n");
}

// A writer that gives only the two operations every table writer must have.
class TwoOperationWriter : public ETableCopy {
  public:
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    // Overriding one InsertString hides the inherited overloads of that name. The using
    // declarations above bring them back, and the test needs them to call the long forms on this
    // class.
    void InsertString(long row, long column, const char* text) override {
        calls.push_back("S " + std::to_string(row) + "," + std::to_string(column) + " " + text);
    }
    void InsertReal(long row, long column, double value, const char* text) override {
        // A null text is recorded as a word, since appending a null pointer to a string is
        // undefined. The value is shown by to_string with six decimals, 2.5 as 2.500000.
        calls.push_back("R " + std::to_string(row) + "," + std::to_string(column) + " " +
                        std::to_string(value) + " " + (text ? text : "null"));
    }
    std::vector<std::string> calls;
};

TEST(Writers, TheDefaultsReachTheShortForms) {
    TwoOperationWriter writer;
    // A heading arrives as a text in row 0, which is why the cells of the tests start at row 1.
    writer.Header(2, "Name", CopyTextColumn, 20, nullptr);
    // The default drops what the short form has no place for: the justification and the span to
    // column 3 are lost, and the text arrives by itself.
    writer.InsertString(1, 0, "six", JustifyRight, 0, 3);
    writer.InsertReal(1, 1, 2.5, "2.5", JustifyDecimal, 0);
    // An integer arrives as a real with no text, so a writer with just the two operations has to
    // cope with null there.
    writer.InsertInteger(1, 2, 7, JustifyRight, 0);
    // A blank arrives as an empty text and NA as the text NA, so this writer sees neither as a
    // special case.
    writer.InsertBlank(1, 3, 0);
    writer.InsertNA(1, 4, JustifyCentre, 0);
    writer.InsertDate(1, 5, "2024:03");
    EXPECT_EQ(writer.calls,
              (std::vector<std::string>{"S 0,2 Name", "S 1,0 six", "R 1,1 2.500000 2.5",
                                        "R 1,2 7.000000 null", "S 1,3 ", "S 1,4 NA", "S 1,5 2024:03"}));
}

// What a cell exported as delimited text reads back as, shown as Shown shows cells.
std::string ReadBackAs(long kind, const char* text, TEXPORTFIELD exported) {
    std::string trimmed = text;
    // Blanks and no-break spaces may alternate, so the loop looks at the end again after each cut:
    // for the name in row 2 it takes the two bytes C2 A0 first, then the blank before them.
    for (;;) {
        if (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
            trimmed.pop_back();
        else if (trimmed.size() >= 2 && trimmed.substr(trimmed.size() - 2) == "\xC2\xA0")
            trimmed.resize(trimmed.size() - 2);
        else
            break;
    }
    char number[64];
    // Fifteen significant digits without closing zeros, so 1500 is r:1500 and 2.5 is r:2.5. It is
    // worked out for any text, but returned just for cells exported as numbers.
    std::snprintf(number, sizeof number, "r:%.15g", std::strtod(trimmed.c_str(), nullptr));
    if (exported == ExportInteger) return number;
    if (trimmed.empty()) return kind == 122 ? "e" : "-"; // "" is a blank cell, nothing is no cell
    // This comes before the number case: strtod finds no number in NA and would make it r:0.
    if (trimmed == "NA") return "m";
    // Stars make the field a text to the reader, so 12.5** is expected as t:12.5** and not as
    // r:12.5.
    if (exported == ExportNumber && trimmed.find('*') == std::string::npos) return number;
    return "t:" + trimmed;
}

// What delimited text writes reads back cell for cell, through the delimited reader.
TEST(Writers, DelimitedTextReadsBackUnchanged) {
    Table table = AwkwardTable();
    for (long kind : {122L, 123L}) {
        READ read = ReadBytes(kind, Exported(*table, kind));
        ASSERT_TRUE(read.accepted);
        for (long r = 0; r < table->Rows(); ++r) {
            for (long c = 0; c < table->Cols(); ++c) {
                char text[SprdTextSize];
                TEXPORTFIELD exported;
                table->CellContents(r, c, text, nullptr, nullptr, &exported);
                // The headings come back as row 0 of the table read, so cell row r is found at r +
                // 1.
                EXPECT_EQ(Shown(*read.reader->Table(), r + 1, c), ReadBackAs(kind, text, exported))
                    << kind << " at " << r << "," << c;
            }
        }
    }
}
