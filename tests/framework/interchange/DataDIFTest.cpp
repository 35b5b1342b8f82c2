// DIF input: what the DIF writer writes comes back, faults give their messages and
// close the input, and a file cut short ends.
#include "interchange/CopyDIF.h"
#include "interchange/DataDIF.h"
#include "framework/interchange/InterchangeFixture.h"
#include "interchange/TableExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Puts header items and data into a DIF text. The "-1,0" line before the first BOT or EOD is
// already written, so data starts with that keyword, and a "-1,0" ending a row belongs to the
// keyword after it.
std::string DIF(const std::string& header, const std::string& data) {
    return "TABLE\n0,1\n\"t\"\n" + header + "DATA\n0,0\n\"\"\n-1,0\n" + data;
}

// Both counts the reader demands, each above 0. They need not match the data: tests below read
// rows of one and of three values under them.
const std::string Sized = "VECTORS\n0,2\n\"\"\nTUPLES\n0,2\n\"\"\n";

} // namespace

TEST(DataDIF, WhatTheWriterWritesComesBack) {
    MessageRecorder messages;
    Table table = NewTable();
    // The border names are written as the first row of the file, so row 0 of this table comes back
    // as row 1.
    table->SetBorder(0, 20, 'N', "Name", SprdCentred);
    table->SetBorder(1, 6, '0', "Rating", SprdCentred);
    table->SetBorder(2, 6, '0', "Score", SprdCentred);
    table->ReplaceCell(0, 0, SprdLeft, "O\"Brien, Jr.");
    table->ReplaceCell(0, 1, SprdRight, 1500L);
    table->ReplaceCell(0, 2, SprdRight, 2.5);
    table->ReplaceCell(1, 0, SprdLeft, "\xC5\x81ukasz M\xC3\xBCller");
    table->ReplaceCell(1, 2, SprdRight, 0.1);
    table->ReplaceCell(2, 0, SprdLeft, "12345");
    table->ReplaceCell(3, 0, SprdLeft, "\"Doc\" Holliday, Jos\xC3\xA9");
    CapturedOutput out;
    ASSERT_TRUE(ExportTable(*table, 124, out.Unit()));
    // The last name is checked in the bytes written: its accented letter is the single byte E9 and
    // its inner quotes are not doubled.
    EXPECT_NE(out.Text().find("\n\"\"Doc\" Holliday, Jos\xE9\"\n"), std::string::npos)
        << "quotes inside unchanged, the text in ISO-8859-1: " << out.Text();
    EXPECT_EQ(messages.Last(), "DIF files cannot hold every letter: 1 texts were written with \"?\" in place of "
                               "letters, among them \xC5\x81ukasz M\xC3\xBCller. Export as an Excel 2007 Workbook "
                               "(XLSX) to keep them.");
    // With the last argument true, 1500 comes back as an integer, "i:1500"; the reads below that
    // leave it out show whole numbers as "r:".
    READ read = ReadBytes(124, out.Text(), true);
    ASSERT_TRUE(read.accepted) << read.raised;
    EXPECT_EQ(Shown(*read.reader->Table()), (Rows{{"t:Name", "t:Rating", "t:Score"},
                                                  {"t:O\"Brien, Jr.", "i:1500", "r:2.5"},
                                                  {"t:?ukasz M\xC3\xBCller", "e", "r:0.1"},
                                                  {"t:12345", "e", "e"},
                                                  {"t:\"Doc\" Holliday, Jos\xC3\xA9", "e", "e"}}));
    // Row 3 is table row 2, moved down by the row of names. Reloading classifies the written text
    // anew, so "12345" is now an integer.
    EXPECT_EQ(read.reader->ReloadCell(3, 0), TokenInteger)
        << "a number kept as text stays text until reloaded";
}

TEST(DataDIF, TextValuesAsOtherProgramsWriteThem) {
    // gnumeric leaves quotes inside a value as they are, LibreOffice doubles them.
    struct Case {
        const char* line;
        const char* value;
    } cases[] = {
        {"\"a\"b\"", "t:a\"b"},
        {"\"\"Doc\" Holliday\"", "t:\"Doc\" Holliday"},
        {"\"\"\"Doc\"\" Holliday\"", "t:\"Doc\" Holliday"},
        {"\"O\"\"Brien\"", "t:O\"Brien"},
        {"\"open end", "t:open end"},
        {" \"padded\"  ", "t:padded"},
    };
    // One value is a whole table here. The outer quotes go first, then doubled ones inside become
    // single; a missing closing quote or blanks around the value do no harm.
    for (const Case& c : cases) {
        READ read = ReadBytes(124, DIF(Sized, std::string("BOT\n1,0\n") + c.line + "\n-1,0\nEOD\n"));
        ASSERT_TRUE(read.accepted) << c.line;
        EXPECT_EQ(Shown(*read.reader->Table(), 0, 0), c.value) << c.line;
    }
}

// The LABEL item before the counts is passed over. The second row has one value, so its other two
// cells show "-".
TEST(DataDIF, RowsValuesAndItemsTheReaderSkips) {
    std::string text =
        DIF("LABEL\n1,0\n\"ignored\"\n" + Sized,
            "BOT\n0,42\nV\n0,7.5\nNA\n1,0\nunquoted text\n-1,0\nBOT\n1,0\n\"second\"\n-1,0\nEOD\n");
    READ read = ReadBytes(124, text);
    ASSERT_TRUE(read.accepted) << read.raised;
    EXPECT_EQ(Shown(*read.reader->Table()),
              (Rows{{"r:42", "r:7.5", "t:unquoted text"}, {"t:second", "-", "-"}}))
        << "a number whose text line says NA is the number";
}

TEST(DataDIF, FaultsCloseTheInputAndSayWhat) {
    MessageRecorder messages;
    // Code 1502 is for a count that is 0 or absent, as VECTORS is in the third case; 1840 is for a
    // line other than the one expected, the end of the file included.
    struct Case {
        std::string text;
        long code;
        std::string message;
    } cases[] = {
        {"TABLES\n0,1\n\"\"\n", 1840, "Expected TABLE but found TABLES."},
        {DIF("VECTORS\n0,2\n\"\"\nTUPLES\n0,0\n\"\"\n", "BOT\n"), 1502,
         "The file's TUPLES count is 0, but it must be Present and >0."},
        {DIF("TUPLES\n0,3\n\"\"\n", "BOT\n"), 1502,
         "The file's VECTORS count is 0, but it must be Present and >0."},
        {"TABLE\n0,1\n\"\"\n" + Sized + "DATA\n0,0\n\"\"\n0,1\nV\n", 1840,
         "Expected -1,0 record but found 0."},
        {DIF(Sized, "BOT\n2,0\n\"x\"\n"), 1840, "Expected -1 or 0 or 1 but found 2."},
        {DIF(Sized, "BOT\nX,0\n\"x\"\n"), 1840, "Expected -1 or 0 or 1 but found X."},
        {"TABLE\n0,1\n\"\"\n" + Sized, 1840, "Expected DATA but found the end of the file."},
    };
    for (const Case& c : cases) {
        // The reader and its unit are set up by hand, not through ReadBytes, so that the mode of
        // the unit can be looked at after the fault.
        DataDIF reader;
        MemoryInput input(c.text);
        input.Unit()->mode = UnitBinary; // an open unit, to see it closed
        reader.SetUnit(input.Unit());
        EXPECT_EQ(RaisedBy([&] { reader.InputInit(); }), c.code) << c.text;
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(input.Unit()->mode, 0) << "the input is closed first";
        // With the input closed there is nothing to read again, and the cell is reported as empty.
        EXPECT_EQ(reader.ReloadCell(0, 0), TokenEmpty);
    }
}

TEST(DataDIF, AFileCutShortEnds) {
    std::string whole = DIF(Sized, "BOT\n0,1\nV\n1,0\n\"two\"\n-1,0\nBOT\n0,3\nV\n-1,0\nEOD\n");
    // Starting at the first BOT keeps the header whole, so the cuts fall in the data alone. The
    // loop tries every length from there up to one byte short of the whole.
    for (size_t cut = whole.find("BOT"); cut < whole.size(); ++cut) {
        READ read = ReadBytes(124, whole.substr(0, cut));
        // The last byte kept tells whether the cut fell between lines. Then the end of the file
        // must count as the end of the data, without a fault.
        if (whole[cut - 1] == '\n') {
            EXPECT_EQ(read.raised, 0) << "cut after a whole line at " << cut;
            EXPECT_TRUE(read.accepted);
        } else {
            // Part of a line may still make sense or may be a wrong keyword, so both results are
            // allowed, but no other code.
            EXPECT_TRUE(read.raised == 0 || read.raised == 1840) << "cut inside a line at " << cut;
        }
    }
    // Without the closing EOD both rows are kept, and the second, which has one value, is filled
    // up with "-".
    READ read = ReadBytes(124, whole.substr(0, whole.find("-1,0\nEOD")));
    EXPECT_EQ(Shown(*read.reader->Table()), (Rows{{"r:1", "t:two"}, {"r:3", "-"}}));
}
