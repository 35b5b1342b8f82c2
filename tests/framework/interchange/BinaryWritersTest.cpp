// The binary writers: dBase, Lotus, BIFF3 and XLSX, byte by byte where the format is
// fixed, their limits, and every table read back by this program's own readers.
#include "framework/interchange/BinaryBytes.h"
#include "base/Clock.h"
#include "interchange/CopyDBF.h"
#include "interchange/FormatKinds.h"
#include "base/Missing.h"
#include "interchange/TableExport.h"
#include "framework/interchange/WritersFixture.h"

#include "support/ScriptedAlerts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drives the writer of a kind through work into a memory unit; the bytes written.
std::string WrittenToMemory(long kind, const std::function<void(ETableCopy&)>& work) {
    // The pointer owns the writer. The writer refers to the unit and the unit to the handle, all
    // of them local, so the bytes are copied into a string before any of them goes away. The copy
    // uses Count, as the formats contain zero bytes.
    std::unique_ptr<EBaseCopy> made(GetWriter(static_cast<int>(kind)));
    // GetWriter hands out the base type; the calls for rows and cells need the table writer.
    auto* writer = dynamic_cast<ETableCopy*>(made.get());
    EXPECT_NE(writer, nullptr);
    ELockedHandle bytes(1);
    MEMORYUNIT unit;
    unit.SetData(&bytes);
    writer->SetUnit(&unit);
    work(*writer);
    return std::string(static_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count()));
}

// A table driven as the export drives it: a header row, then rows of cells.
void Drive(ETableCopy& writer, const std::vector<std::string>& titles, const std::vector<long>& widths,
           const std::vector<std::function<void(ETableCopy&, long row)>>& rows) {
    // Makes the calls in a fixed order: Begin, the column descriptors, the heading as row 0, the
    // rows, End. A test that needs no heading or wants cells out of range calls the writer itself.
    auto columns = static_cast<long>(titles.size());
    // The heading counts as a row, so two rows of cells give Begin a 3.
    writer.Begin(static_cast<long>(rows.size()) + 1, columns);
    writer.StartColumnDescriptors();
    for (long c = 0; c < columns; ++c) {
        CELLFORMAT format;
        format.width = widths[static_cast<size_t>(c)];
        writer.ColumnDescriptor(c, format);
    }
    writer.EndColumnDescriptors();
    writer.StartRow(0);
    for (long c = 0; c < columns; ++c)
        writer.Header(c, titles[static_cast<size_t>(c)].c_str(), CopyTextColumn,
                      widths[static_cast<size_t>(c)], nullptr);
    writer.EndRow(0);
    for (size_t r = 0; r < rows.size(); ++r) {
        writer.StartRow(static_cast<long>(r) + 1);
        // The callback is given the row's number in the file, one more than its place in the list,
        // and must pass it on to each insert.
        rows[r](writer, static_cast<long>(r) + 1);
        writer.EndRow(static_cast<long>(r) + 1);
    }
    writer.End();
}

// When the reader refuses the bytes, the failure is recorded and no cells come back, so its table
// is not touched; callers that index the cells check their number first.
Cells ReadBack(long kind, const std::string& bytes) {
    READ read = ReadBytes(kind, bytes);
    EXPECT_TRUE(read.accepted) << kind;
    return read.accepted ? Shown(*read.reader->Table()) : Cells{};
}

// Noon on 17 May 2024, local time: tm_year counts from 1900 and tm_mon from 0. DBaseHeader expects
// the same day in its bytes. Noon is far enough from midnight that an hour of summer time cannot
// change the date.
std::time_t FixedDay() {
    std::tm day{};
    day.tm_year = 124;
    day.tm_mon = 4;
    day.tm_mday = 17;
    day.tm_hour = 12;
    return std::mktime(&day);
}

// Puts back the system clock when the test ends.
struct FixedClock {
    // A test has to create this before it writes, since the date goes into the dBase header.
    FixedClock() { SetClock(FixedDay); }
    ~FixedClock() { SetClock(nullptr); }
};

// A field descriptor is 32 bytes: 11 for the name filled with zeros, 1 for the type, 4 zeros, 1
// for the width and 15 zeros. The width therefore sits at offset 16 of the descriptor.
std::string Descriptor(const std::string& name, char type, unsigned width) {
    std::string bytes = name;
    bytes.resize(11, '\0');
    return bytes + type + std::string(4, '\0') + static_cast<char>(width) + std::string(15, '\0');
}

// Fills with blanks up to the width; a longer text would be cut, so give it a width that holds the
// text.
std::string Padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// The header's fixed part is 32 bytes. After the first byte come the year less 1900, the month and
// the day, 7C 05 11 for 17 May 2024. The header length that is passed in also covers the
// descriptors and what ends them.
std::string DBaseHeader(uint32_t records, unsigned headerLength, unsigned recordLength) {
    return std::string("\x03\x7C\x05\x11", 4) + Le32(records) + Le16(headerLength) + Le16(recordLength) +
           std::string(17, '\0') + '\x03' + std::string(2, '\0');
}

} // namespace

TEST(CopyDBF, TheHeaderDescriptorsAndRecordsByteForByte) {
    FixedClock clock;
    MessageRecorder messages;
    std::string bytes = WrittenToMemory(128, [](ETableCopy& w) {
        Drive(w, {"Name", "Rating"}, {30, 4},
              {[](ETableCopy& c, long r) {
                   c.InsertString(r, 0, "Smith  ", JustifyLeft, 0, SpanOwnColumn);
                   c.InsertInteger(r, 1, 1500, JustifyRight, 0);
               },
               [](ETableCopy& c, long r) {
                   // Has one letter that Windows-1252 holds and one that it lacks, so a single
                   // text shows both the conversion and the "?".
                   c.InsertString(r, 0, "M\xC3\xBCller \xC5\x81ukasz", JustifyLeft, 0, SpanOwnColumn);
                   c.InsertInteger(r, 1, 123456, JustifyRight, 0);
               },
               [](ETableCopy& c, long r) {
                   c.InsertBlank(r, 0, 0);
                   // With no formatted text given, the writer makes its own with six decimals,
                   // "2.500000", and these eight characters set the field's width.
                   c.InsertReal(r, 1, 2.5, nullptr, JustifyRight, 0);
               }});
    });
    // The rating field is widened to the longest value it holds.
    std::string expected =
        DBaseHeader(3, 97, 39) + Descriptor("NAME", 'C', 30) + Descriptor("RATING", 'C', 8) + '\x0D';
    // The blank in front is the deletion flag of a record in use. Texts are filled on the right,
    // numbers on the left.
    expected += " " + Padded("Smith  ", 30) + "    1500";
    expected += " " + Padded("M\xFCller ?ukasz", 30) + "  123456"; // in Windows-1252
    expected += " " + Padded("", 30) + "2.500000";
    // The byte 1A ends the file, after the last record.
    expected += '\x1A';
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(messages.Last(),
              "dBase files cannot hold every letter: 1 texts were written with \"?\" in place of "
              "letters, among them M\xC3\xBCller \xC5\x81ukasz. Export as an Excel 2007 Workbook "
              "(XLSX) to keep them.");
}

TEST(CopyDBF, FieldsAreAsWideAsTheirValues) {
    // A value is never cut into another that looks as plausible.
    struct Case {
        std::function<void(ETableCopy&, long)> cell;
        std::string field;
    } cases[] = {
        {[](ETableCopy& c, long r) { c.InsertReal(r, 0, 4.5, "4.5"); }, "4.5"},
        {[](ETableCopy& c, long r) { c.InsertReal(r, 0, 4.5, "   4.5"); }, "   4.5"},
        {[](ETableCopy& c, long r) { c.InsertReal(r, 0, -1e20, nullptr); }, "-100000000000000000000.000000"},
        {[](ETableCopy& c, long r) { c.InsertInteger(r, 0, -2147483648L); }, "-2147483648"},
        {[](ETableCopy& c, long r) { c.InsertString(r, 0, "Ulrich-Hoffmann, Jr."); }, "Ulrich-Hoffmann, Jr."},
    };
    for (const Case& c : cases) {
        // The column is 2 wide and each value is longer, so a width taken from the column would
        // show as a cut value.
        std::string bytes = WrittenToMemory(128, [&](ETableCopy& w) { Drive(w, {"Pts"}, {2}, {c.cell}); });
        // One field: its width in its descriptor, its bytes after the record's deletion flag.
        ASSERT_GT(bytes.size(), 66u);
        // The width is at 32 + 16 = 48, in the first descriptor. The first record's field starts
        // at 66: 32 for the header, 32 for the descriptor, 1 for the byte that ends it and 1 for
        // the deletion flag. The unsigned type keeps a width above 127 from turning negative.
        auto width = static_cast<unsigned char>(bytes[48]);
        EXPECT_EQ(bytes.substr(66, width), c.field);
    }
}

// A text with an escape sequence, a bell and a direction mark goes into its field
// without them, as the text writers leave them out; a tab in it stays.
TEST(CopyDBF, ControlCharactersAreLeftOut) {
    std::string bytes = WrittenToMemory(128, [](ETableCopy& w) {
        Drive(w, {"Name"}, {2},
              {[](ETableCopy& c, long r) { c.InsertString(r, 0, "Esc\x1B[31mRed\x07 Lee\tx\xE2\x80\x8F"); }});
    });
    ASSERT_GT(bytes.size(), 66u);
    auto width = static_cast<unsigned char>(bytes[48]);
    // The escape character goes, but the "[31m" after it is ordinary text and stays.
    EXPECT_EQ(bytes.substr(66, width), "Esc[31mRed Lee\tx");
}

TEST(CopyDBF, FieldNamesWidthsAndTablesWithoutAHeaderRow) {
    std::string bytes = WrittenToMemory(128, [](ETableCopy& w) {
        // Each title tests one rule for names: cut to ten characters, a number added to a repeated
        // one, an F before a leading digit, an underscore for a blank or a letter outside ASCII,
        // and F with the column's number for an empty one. The last column asks for a width of
        // 300, more than a field can have.
        Drive(w, {"Long Column Title", "Rating", "Rating", "1st round", "Zo\xC3\xAB", "  ", "x"},
              {5, 3, 3, 3, 3, 3, 300},
              {[](ETableCopy& c, long r) { c.InsertString(r, 6, std::string(254, 'y').c_str()); }});
    });
    READ read = ReadBytes(128, bytes);
    ASSERT_TRUE(read.accepted);
    auto* names = read.reader.get();
    std::vector<std::string> fields;
    // The reader gives the field names as row 0, so the record's values are in row 1.
    for (long c = 0; c < 7; ++c)
        fields.push_back(Shown(*names->Table(), 0, c));
    EXPECT_EQ(fields, (std::vector<std::string>{"t:LONG_COLUM", "t:RATING", "t:RATING_2", "t:F1ST_ROUND",
                                                "t:ZO_", "t:F6", "t:X"}));
    EXPECT_EQ(Shown(*names->Table(), 1, 6), "t:" + std::string(254, 'y')) << "a text field holds 254 bytes";

    // Without a header row the fields are F1, F2, ... as wide as their columns, or as
    // their values when those are wider.
    std::string plain = WrittenToMemory(128, [](ETableCopy& w) {
        // Called without Header, so the writer has to make up the names. The first column is 3
        // wide but holds six characters, and the second is wider than its values.
        w.Begin(2, 2);
        CELLFORMAT narrow, wide;
        narrow.width = 3;
        wide.width = 8;
        w.ColumnDescriptor(0, narrow);
        w.ColumnDescriptor(1, wide);
        for (long r = 0; r < 2; ++r) {
            w.StartRow(r);
            w.InsertString(r, 0, "abcdef");
            w.InsertInteger(r, 1, r);
            w.EndRow(r);
        }
        w.End();
    });
    // The numbers were stored as text and still come back as numbers, since the dBase reader takes
    // a text that is wholly a number for one.
    EXPECT_EQ(ReadBack(128, plain), (Cells{{"t:F1", "t:F2"}, {"t:abcdef", "r:0"}, {"t:abcdef", "r:1"}}));

    MessageRecorder messages;
    struct Refused {
        std::function<void(ETableCopy&)> work;
        long code;
        const char* message;
    } refused[] = {
        {[](ETableCopy& w) {
             // A record would take 1 + 300 * 254 = 76201 bytes, the number in the message. There
             // are no rows of cells, so the widths of the columns alone bring the refusal.
             std::vector<std::string> titles(300, "t");
             Drive(w, titles, std::vector<long>(300, 254), {});
         },
         1853,
         "The table is too wide for a dBase file: its header or its records would take 76201 bytes, and "
         "the format holds at most 65535."},
        {[](ETableCopy& w) {
             // One character more than a field can hold. The column's own width of 10 does not
             // matter, as the field would grow up to 254.
             Drive(w, {"Note"}, {10},
                   {[](ETableCopy& c, long r) { c.InsertString(r, 0, std::string(255, 'n').c_str()); }});
         },
         1856,
         "The dBase field NOTE cannot hold a value of 255 characters: a dBase field holds at most 254."},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(RaisedBy([&] { WrittenToMemory(128, r.work); }), r.code);
        EXPECT_EQ(messages.Last(), r.message);
    }
}

TEST(CopyDBF, TheRecordByRecordFunctionsOfTheRatingReport) {
    FixedClock clock;
    TempFolder folder;
    std::string path = folder.File("report.dbf");
    // Opened for a second visit to its start: the header is written first with a count of 0 and
    // again when the number of records is known.
    FILE* file = std::fopen(path.c_str(), "w+b");
    DBFCOLUMNINFO columns[2] = {{"ID", 8, 0, 'C'}, {"NAME", 5, 0, 'C'}};
    ASSERT_TRUE(DBFExportHeader(file, 0, 2, columns, 2));
    char record[13];
    // The last argument asks for capitals: "ab" becomes "AB" when it is TRUE. The rest of the
    // field is filled with blanks, and no zero byte is added, so the 13 bytes are exactly the two
    // fields.
    DBFFillField(record, "12345678", 8, FALSE);
    DBFFillField(record + 8, "ab", 5, TRUE);
    EXPECT_EQ(std::string(record, 13), "12345678AB   ");
    // The record is passed without its deletion flag; the function writes the flag in front, which
    // makes 14 bytes in the file.
    ASSERT_TRUE(DBFExportRecord(file, record, 13));
    ASSERT_TRUE(DBFExportRecord(file, record, 13));
    // Rewritten with the final count, the header changes only its count.
    ASSERT_TRUE(DBFExportHeader(file, 2, 2, columns, 2));
    // After the header is rewritten the file position is near its start, yet the end mark must
    // follow the last record; the expected bytes below check that.
    ASSERT_TRUE(DBFExportEnd(file));
    // The header is a byte longer than the table writer's, 32 + 2 * 32 + 2 = 98, because a zero
    // follows the 0D.
    std::string expected = DBaseHeader(2, 98, 14) + Descriptor("ID", 'C', 8) + Descriptor("NAME", 'C', 5) +
                           std::string("\x0D\x00", 2) + " 12345678AB    12345678AB   \x1A";
    EXPECT_EQ(FileBytes(path), expected);

    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    // On Linux each write to this device fails for lack of space. The output is buffered, so the
    // failure may not show before the buffer is flushed; that is why the result of the header is
    // ignored and the one of DBFExportEnd counts.
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    DBFExportHeader(full, 0, 2, columns, 1);
    EXPECT_FALSE(DBFExportEnd(full)) << "a write that failed is never success";
    EXPECT_EQ(alerts.Last(), "Disk is full");
}

TEST(CopyWKS, RecordsRangeAndLimits) {
    std::string bytes = WrittenToMemory(127, [](ETableCopy& w) {
        w.Begin(5, 4);
        w.StartRow(1);
        // Does not fit a signed 16-bit number and so becomes a real record, while the -5 after it
        // fits an integer record.
        w.InsertInteger(1, 0, 40000);
        w.InsertInteger(1, 1, -5);
        // The label is cut to 240 characters, and the blanks at its end are lost with the rest.
        w.InsertString(1, 2, (std::string(300, 'x') + "  ").c_str());
        // A blank writes no record; the missing value then put into the same cell does.
        w.InsertBlank(1, 3);
        w.InsertReal(1, 3, missing, nullptr);
        w.EndRow(1);
        w.End();
    });
    // The range record gives first column, first row, last column, last row, so Begin(5, 4)
    // appears as 0, 0, 3, 4. In the cell records too, the column comes before the row, after a
    // format byte.
    std::string expected =
        Record(0x0000, Le16(0x0404)) + Record(0x0006, Le16(0) + Le16(0) + Le16(3) + Le16(4));
    expected += Record(0x000E, std::string("\x02", 1) + Le16(0) + Le16(1) + LeDouble(40000));
    expected += Record(0x000D, std::string("\x00", 1) + Le16(1) + Le16(1) + Le16(static_cast<uint16_t>(-5)));
    // The text starts with an apostrophe, the Lotus mark for a label aligned left, and ends with a
    // zero byte.
    expected +=
        Record(0x000F, std::string("\xF5", 1) + Le16(2) + Le16(1) + "'" + std::string(240, 'x') + '\0');
    expected +=
        Record(0x000E, std::string("\x02", 1) + Le16(3) + Le16(1) + std::string("\0\0\0\0\0\0\xF0\xFF", 8));
    expected += Record(0x0001, "");
    EXPECT_EQ(bytes, expected);

    // A cell past the range given to Begin widens it; one past the sheet is left out
    // with one warning, never written over a low row.
    MessageRecorder messages;
    std::string widened = WrittenToMemory(127, [](ETableCopy& w) {
        // The range starts out as rows and columns 0 to 1. The cell at row 6, column 9 extends it.
        // Rows are counted from 0, so 8191 is the last one, and the two cells beyond it share one
        // warning.
        w.Begin(2, 2);
        w.InsertInteger(6, 9, 1);
        w.InsertInteger(8192, 0, 2);
        w.InsertInteger(8193, 0, 3);
        w.End();
    });
    // The first record takes 4 + 2 bytes and the range record 4 + 8, hence the 12 bytes at offset
    // 6. The writer has to correct the range after the cells, as it does not know it earlier.
    EXPECT_EQ(widened.substr(4 + 2, 12), Record(0x0006, Le16(0) + Le16(0) + Le16(9) + Le16(6)));
    EXPECT_EQ(messages.Messages().size(), 1u);
    // Rows 0 to 6 make seven; a row left out must not add to them.
    EXPECT_EQ(ReadBack(127, widened).size(), 7u);
}

TEST(CopyXLS, ThePrologueDimensionsAndCells) {
    std::string bytes = WrittenToMemory(125, [](ETableCopy& w) {
        w.Begin(10, 3);
        // The label keeps 256 characters, and the blank at the end is gone with the cut.
        w.InsertString(0, 0, (std::string(300, 'x') + " ").c_str());
        w.InsertInteger(1, 1, 7);
        w.InsertReal(1, 2, missing, nullptr);
        w.InsertBlank(2, 0);
        w.End();
    });
    // The prologue as the format fixes it, with the dimensions of the table and the
    // code page of its texts after the BOF.
    std::string xf(12, '\0');
    // The two format texts start with their length, 7 for "General" and 0A for the ten characters
    // of the date. Neither holds a zero byte, so plain literals are enough.
    std::string prologue = Record(0x0209, Le16(2) + Le16(0x10) + Le16(0)) + Record(0x0042, Le16(1252)) +
                           Record(0x0022, Le16(0)) + Record(0x0056, Le16(2)) + Record(0x001E, "\x07General") +
                           Record(0x001E, "\x0Amm/dd/yyyy");
    // Fifteen equal records take the numbers 0 to 14, so the next one is number 15, the format
    // that each cell record below refers to. The length 12 is written out because a zero byte
    // would end the literal early.
    for (int i = 0; i < 15; ++i)
        prologue += Record(0x0243, std::string("\xFF\x00\xF5\xF7\xF0\xFF\x00\xCE\x00\x00\x00\x00", 12));
    prologue += Record(0x0243, std::string("\xFF\x00\x00\x00\x00\x00\x00\xCE\x00\x00\x00\x00", 12));
    prologue += Record(0x0243, std::string("\xFF\x01\x00\x00\x00\x00\x00\xCE\x00\x00\x00\x00", 12));
    prologue += Record(0x0293, std::string("\x00\x80\x00\xFF", 4));
    // Dimensions are the first row, the row after the last, the first column and the column after
    // the last, here as given to Begin(10, 3). Fewer cells than that do not shrink them.
    prologue += Record(0x0200, Le16(0) + Le16(10) + Le16(0) + Le16(3) + Le16(0));
    // The test of wide tables below finds the dimensions from this size, so a change to the
    // prologue has to be made in both places.
    ASSERT_EQ(prologue.size(), 349u);
    std::string expected = prologue;
    // Here the row comes before the column, the other way round from Lotus. A label goes on with
    // the format, the text's length and the text.
    expected += Record(0x0204, Le16(0) + Le16(0) + Le16(15) + Le16(256) + std::string(256, 'x'));
    expected += Record(0x0203, Le16(1) + Le16(1) + Le16(15) + LeDouble(7));
    // The missing value is an error cell, #N/A to a spreadsheet. The blank in row 2 has no record
    // at all.
    expected += Record(0x0205, Le16(1) + Le16(2) + Le16(15) + std::string("\x2A\x01", 2));
    expected += Record(0x000A, "");
    EXPECT_EQ(bytes, expected);

    MessageRecorder messages;
    std::string wide = WrittenToMemory(125, [](ETableCopy& w) {
        w.Begin(1, 256);
        // Row 12 lies past the single row given to Begin but inside the sheet, so it is kept and
        // extends the dimensions. Column 255 and row 65535 lie outside and are dropped, together
        // with one warning.
        w.InsertInteger(12, 0, 1);
        w.InsertInteger(0, 255, 2);
        w.InsertInteger(65535, 0, 3);
        w.End();
    });
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Last().find("256 rows or columns"), std::string::npos);
    // The dimensions are the last 14 bytes of the 349-byte prologue, 4 + 10, and were corrected
    // after the cells came in.
    EXPECT_EQ(wide.substr(349 - 14, 14), Record(0x0200, Le16(0) + Le16(13) + Le16(0) + Le16(255) + Le16(0)))
        << "255 columns, and 13 rows for the cell in row 12";
    EXPECT_EQ(ReadBack(125, wide).size(), 13u) << "the cells past the sheet are left out";
}

TEST(CopyXLSX, CellsInTheOrderTheyArrive) {
    std::string bytes = WrittenToMemory(126, [](ETableCopy& w) {
        Drive(w, {"Name", "Rating", "Score"}, {10, 6, 6},
              {[](ETableCopy& c, long r) {
                   c.InsertString(r, 0, "Smith  ", JustifyLeft, 0, SpanOwnColumn);
                   // 4294968796 needs more than 32 bits; a writer that passed integers through an
                   // int would give back 1500.
                   c.InsertInteger(r, 1, 4294967296L + 1500, JustifyRight, 0);
                   // The text "NA" is passed along with the missing value, but the cell comes back
                   // empty, not as the text.
                   c.InsertReal(r, 2, missing, "NA", JustifyRight, 0);
               },
               [](ETableCopy& c, long r) {
                   c.InsertBlank(r, 0, 0);
                   c.InsertNA(r, 1, JustifyRight, 0);
                   c.InsertReal(r, 2, 2.5, "2.50", JustifyRight, 0);
               },
               [](ETableCopy& c, long r) {
                   c.InsertInteger(r, 0, -3000000000L, JustifyRight, 0);
                   // This is 2 to the power of 53, up to which a double holds each whole number
                   // exactly. It is shown with 15 digits, which gives the rounded form expected
                   // below.
                   c.InsertInteger(r, 1, 9007199254740992L, JustifyRight, 0);
               }});
    });
    EXPECT_EQ(ReadBack(126, bytes), (Cells{{"t:Name", "t:Rating", "t:Score"},
                                           {"t:Smith  ", "r:4294968796", "-"}, // integers whole
                                           {"-", "-", "r:2.5"},
                                           {"r:-3000000000", "r:9.00719925474099e+15", "-"}}));
}

TEST(CopyXLSX, TheFileIsReplacedOnlyWhenTheWorkbookIsWhole) {
    MessageRecorder messages;
    TempFolder folder;
    // An old file with other contents has to be there first, or the replacement could not be told
    // from a new file.
    std::string path = folder.Write("players.xlsx", "the old file");
    Table table = AwkwardTable();
    // A unit that only names the file: the workbook goes to a temporary file beside it,
    // renamed over it when the library says the archive is whole.
    UNIT named("EXPORT");
    named.SetFileName(path.c_str());
    ASSERT_TRUE(ExportTable(*table, 126, &named));
    EXPECT_EQ(ReadBack(126, FileBytes(path)).size(), 5u);
    // A zip archive starts with "PK", so the old text is really gone.
    EXPECT_EQ(FileBytes(path).substr(0, 2), "PK");
    // A folder where no file can be made: the failure is said, the old file stays.
    std::string locked = folder.File("locked");
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    std::string inLocked = locked + "/players.xlsx";
    UNIT refused("EXPORT");
    refused.SetFileName(inLocked.c_str());
    long raised = RaisedBy([&] { ExportTable(*table, 126, &refused); });
    // Root is not held back by the folder's mode, so the export may succeed there and the error is
    // expected for other users alone.
    if (geteuid() != 0) {
        EXPECT_EQ(raised, 1854);
        EXPECT_NE(messages.Last().find("The workbook could not be written"), std::string::npos);
    }
    UNIT missingFolder("EXPORT");
    std::string nowhere = folder.File("no/such/folder/players.xlsx");
    missingFolder.SetFileName(nowhere.c_str());
    EXPECT_EQ(RaisedBy([&] { ExportTable(*table, 126, &missingFolder); }), 1854);
    // FileBytes gives nothing for a file that cannot be read, so this shows that no workbook
    // appeared.
    EXPECT_EQ(FileBytes(nowhere), "");
    // Nothing is left behind in the target's folder.
    std::string listing;
    // The option -A lists names that start with a dot as well, so a hidden temporary file would be
    // seen.
    FILE* ls = popen(("ls -A " + folder.Path()).c_str(), "r");
    for (int c; (c = std::fgetc(ls)) != EOF;)
        listing += static_cast<char>(c);
    pclose(ls);
    EXPECT_EQ(listing, "locked\nplayers.xlsx\n");
}

// Every sheet and table writer leaves out the stray control characters of a text and
// the invisible characters the imports take out (DEL, U+0080 to U+009F, the direction
// marks, embeddings, overrides and isolates, a byte-order mark), as the text writers
// do; a tab inside a cell's text stays. Read back, heading and cells hold the rest,
// never a letter of a code page in their place.
TEST(BinaryWriters, ControlCharactersAreLeftOutAndTabsStay) {
    for (long kind : {125L, 126L, 127L, 128L}) {
        std::string bytes = WrittenToMemory(kind, [](ETableCopy& w) {
            Drive(w, {"Na\tme\x1B"}, {30},
                  {[](ETableCopy& c, long r) { c.InsertString(r, 0, "Esc\x1B[31mRed\x07 Lee,\tAnn"); },
                   [](ETableCopy& c, long r) {
                       // The literal is split after \xAE because a hex escape takes in as many hex
                       // digits as follow, and the "C" of "Club" is one. Invisible characters
                       // stand between the letters, at both ends and around the blank, which has
                       // to stay.
                       c.InsertString(r, 0,
                                      "\xE2\x80\x8ERo\xC2\x85o\xE2\x80\xAAk\x7F \xE2\x80\xAE"
                                      "Cl\xC2\x9Fub\xE2\x81\xA9\xD8\x9C\xEF\xBB\xBF");
                   }});
        });
        Cells cells = ReadBack(kind, bytes);
        ASSERT_EQ(cells.size(), 3u) << kind;
        // In a dBase name the tab and the escape character each become an underscore instead of
        // being left out.
        EXPECT_EQ(cells[0][0], kind == 128 ? "t:NA_ME_" : "t:Na\tme")
            << kind; // a dBase field name of letters
        EXPECT_EQ(cells[1][0], "t:Esc[31mRed Lee,\tAnn") << kind;
        EXPECT_EQ(cells[2][0], "t:Rook Club") << kind;
    }
}

TEST(BinaryWriters, TablesComeBackThroughEachFormat) {
    Table table = AwkwardTable();
    struct Case {
        long kind;
        // The name in the table ends with a blank and a no-break space. XLSX and dBase bring them
        // back, XLS and Lotus do not, and the three older formats lose the first letter to a "?".
        const char* name; // how the second row's name comes back
    } cases[] = {
        {125, "t:?ukasz M\xC3\xBCller"},
        {126, "t:\xC5\x81ukasz M\xC3\xBCller \xC2\xA0"},
        {127, "t:?ukasz M\xC3\xBCller"},
        {128, "t:?ukasz M\xC3\xBCller \xC2\xA0"},
    };
    for (const Case& c : cases) {
        // A new handle for each format, so that no file is written after the bytes of the one
        // before.
        ELockedHandle bytes(1);
        MEMORYUNIT unit;
        unit.SetData(&bytes);
        ASSERT_TRUE(ExportTable(*table, c.kind, &unit));
        Cells cells = ReadBack(
            c.kind, std::string(static_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count())));
        ASSERT_GE(cells.size(), 4u) << c.kind;
        EXPECT_EQ(cells[0][0], c.kind == 128 ? "t:NAME" : "t:Name") << c.kind;
        EXPECT_EQ(cells[1][0], "t:Club Open 2024") << c.kind;
        EXPECT_EQ(cells[2][0], "t:<b>&\"x\"") << c.kind;
        EXPECT_EQ(cells[3][0], c.name) << c.kind;
        // The number comes back as a number from all four formats, even from dBase, which stores
        // it as text.
        EXPECT_EQ(cells[3][1], "r:-12") << c.kind;
        EXPECT_EQ(cells[4][0], "t:O\"Brien, Jr.") << c.kind;
    }
}
