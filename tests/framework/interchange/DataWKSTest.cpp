// The Lotus reader: the WK1 and WK3 record forms, their numbers, dates and labels, and
// the records it refuses.
#include "framework/interchange/BinaryBytes.h"
#include "interchange/DataWKS.h"
#include "framework/interchange/InterchangeFixture.h"
#include "base/Missing.h"
#include "framework/interchange/OutsideTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Wraps cell records between the beginning and end records of a WK1 file. The beginning record has
// a body of just the two-byte version.
std::string WK1(const std::string& cells) {
    return Record(0x0000, Le16(0x0406)) + cells + Record(0x0001, "");
}

// A WK1 cell body is the format byte, then column, then row, then the contents. WK3 cells give the
// row first and carry no format byte.
std::string WK1Cell(unsigned type, unsigned format, unsigned column, unsigned row,
                    const std::string& contents) {
    return Record(type, std::string(1, static_cast<char>(format)) + Le16(column) + Le16(row) + contents);
}

// The WK3 beginning record has a longer body, 26 bytes with the version first. The tests read
// versions 0x1000 and 0x1002 and expect 0x1003 to be refused.
std::string WK3(const std::string& records, unsigned version = 0x1000) {
    return Record(0x0000, Le16(version) + std::string(24, '\0')) + records + Record(0x0001, "");
}

// The row takes two bytes, the sheet and the column one byte each, so column numbers here must
// stay within 255.
std::string WK3Cell(unsigned type, unsigned row, unsigned sheet, unsigned column,
                    const std::string& contents) {
    return Record(type, Le16(row) + static_cast<char>(sheet) + static_cast<char>(column) + contents);
}

// An 80-bit extended real from its mantissa and its sign-and-exponent word.
std::string Extended(uint64_t mantissa, unsigned word) {
    // Low half first, then the high half and the sign-and-exponent word, ten bytes in all.
    return Le32(static_cast<uint32_t>(mantissa)) + Le32(static_cast<uint32_t>(mantissa >> 32)) + Le16(word);
}

// A format record of the first sheet: row, then 4-byte entries (format byte first).
std::string WK3Formats(unsigned row, const std::vector<unsigned>& formats) {
    // The entries carry no column number: the first is for column 0, the next for column 1 and so
    // on.
    std::string body = std::string(2, '\0') + Le16(row);
    for (unsigned format : formats)
        body += std::string(1, static_cast<char>(format)) + std::string(3, '\0');
    return Record(0x0013, body);
}

} // namespace

TEST(DataWKS, WK1CellsNumbersDatesAndLabels) {
    // Serial 36526 is 1 January 2000. The first two cells hold the same number, and only the
    // format byte makes one a date. The labels are built with explicit lengths because a plain
    // literal would lose its closing NUL; the length must count both the prefix and that NUL, 7
    // for "'Smith".
    std::string file = WK1(WK1Cell(0x0E, 0x72, 0, 0, LeDouble(36526)) +                 // date format
                           WK1Cell(0x0E, 0x02, 1, 0, LeDouble(36526)) +                 // two decimals
                           WK1Cell(0x0D, 0x00, 2, 0, Le16(static_cast<uint16_t>(-5))) + // INTEGER
                           WK1Cell(0x10, 0x02, 3, 0, LeDouble(2.5) + Le16(0)) +         // FORMULA
                           WK1Cell(0x0F, 0xF5, 0, 1, std::string("'Smith\0", 7)) +
                           WK1Cell(0x0F, 0xF5, 1, 1, std::string("\"Right\0", 7)) +
                           WK1Cell(0x0F, 0xF5, 2, 1, std::string("^2000:01:01\0", 12)) +
                           WK1Cell(0x0F, 0xF5, 3, 1, std::string("\\-\0", 3)) +
                           WK1Cell(0x0E, 0x72, 0, 2, std::string("\0\0\0\0\0\0\xF0\xFF", 8)) +
                           WK1Cell(0x0E, 0x72, 1, 2, LeDouble(1e300)));
    READ read = ReadBytes(127, file);
    ASSERT_TRUE(read.accepted);
    std::vector<std::vector<std::string>> expected = {
        {"t:2000:01:01", "r:36526", "r:-5", "r:2.5"},
        {"t:Smith", "t:Right", "t:2000:01:01", "t:\\-"}, // a repeat prefix stays
        {"r:-nan", "r:1e+300"}, // the missing value, and a serial past 9999 is no date
    };
    // Row 2 has two cells while the table is four columns wide, so the cells never written are
    // expected as "-".
    expected[2].resize(4, "-");
    EXPECT_EQ(Shown(*read.reader->Table()), expected);
}

TEST(DataWKS, ExtendedRealsAndSmallNumbers) {
    // The value is the mantissa over 2^63, times 2 to the power of the exponent less 16383. For
    // -2.75 the top bit of 0xC000 is the sign, the exponent 0x4000 gives 2^1, and 0xB0... over
    // 2^63 is 1.375. For 36526 the exponent 0x400E gives 2^15.
    struct Extended80 {
        uint64_t mantissa;
        unsigned word;
        double value; // NaN for the missing value
    } extended[] = {
        {0x8000000000000000ULL, 0x3FFF, 1.0},
        {0xB000000000000000ULL, 0xC000, -2.75},
        {0x0000000000000000ULL, 0x0000, 0.0},
        {0x8000000000000000ULL, 0xFFFF, NAN},
        {0x8000000000000000ULL, 0x7FFF, NAN},
        {0x8000000000000000ULL, 0x7FFE, NAN}, // beyond a double's range
        {0x8000000000000000ULL, 0x0001, 0.0}, // below it
        {0x8EAE000000000000ULL, 0x400E, 36526.0},
    };
    for (const Extended80& e : extended) {
        std::string bytes = Extended(e.mantissa, e.word);
        double value = LotusExtendedValue(reinterpret_cast<const unsigned char*>(bytes.data()));
        // NaN equals nothing, itself included, so a missing value has to be tested with valid()
        // and not by comparison.
        if (std::isnan(e.value))
            EXPECT_FALSE(valid(value)) << std::hex << e.word;
        else
            EXPECT_EQ(value, e.value) << std::hex << e.word;
    }
    // With the lowest bit clear, the rest is a signed whole number: 0x0014 is 20 / 2 = 10. With it
    // set, the next three bits choose a factor and the upper twelve are a signed count: 0x0015 is
    // 1 times 0.05, 0x0037 is 3 times 0.005, and 0xFFF1 is -1 times 5000.
    struct Small {
        uint16_t word;
        double value;
    } small[] = {{0x0015, 0.05}, {0x0014, 10}, {0xFFF1, -5000}, {0xFFFE, -1}, {0x0037, 0.015}};
    for (const Small& s : small)
        EXPECT_DOUBLE_EQ(LotusSmallNumber(s.word), s.value) << std::hex << s.word;
}

TEST(DataWKS, WK3DatesComeFromTheFirstDateFormattedColumnAndRow) {
    // A label, two extended numbers, a small number and a formula result. Both extended numbers
    // are 36526, one in row 0 and one in column 0, so each tests one half of the date rule; the
    // cells at row 1 and row 2 of column 1 lie outside both and stay numbers.
    std::string cells = WK3Cell(0x16, 0, 0, 0, std::string("'Born\0", 6)) +
                        WK3Cell(0x17, 0, 0, 1, Extended(0x8EAE000000000000ULL, 0x400E)) +
                        WK3Cell(0x17, 1, 0, 0, Extended(0x8EAE000000000000ULL, 0x400E)) +
                        WK3Cell(0x18, 1, 0, 1, Le16(0x0014)) +
                        WK3Cell(0x19, 2, 0, 1, Extended(0x8000000000000000ULL, 0x3FFF) + Le16(0));
    // Column 0 and row 0 are date-formatted: every number in either is a date, the one
    // beside the label in row 0 too.
    READ dated = ReadBytes(127, WK3(WK3Formats(0, {0x72, 0x02}) + cells));
    ASSERT_TRUE(dated.accepted);
    EXPECT_EQ(Shown(*dated.reader->Table()),
              (std::vector<std::vector<std::string>>{
                  {"t:Born", "t:2000:01:01"}, {"t:2000:01:01", "r:10"}, {"-", "r:1"}}));
    // The same cells without a format record show that the dates came from the formats, not from
    // the size of the number.
    READ plain = ReadBytes(127, WK3(cells, 0x1002));
    ASSERT_TRUE(plain.accepted);
    EXPECT_EQ(Shown(*plain.reader->Table(), 1, 0), "r:36526") << "no date formats, no dates";
}

TEST(DataWKS, ACellOnALaterSheetEndsTheDataWithAWarning) {
    MessageRecorder messages;
    // The third cell is back on the first sheet, in row 2. It must not appear: reading stops at
    // the cell of the second sheet rather than skipping it, and what was read before is still
    // accepted.
    std::string file = WK3(WK3Cell(0x18, 0, 0, 0, Le16(0x0014)) + WK3Cell(0x18, 1, 1, 0, Le16(0x0014)) +
                           WK3Cell(0x18, 2, 0, 0, Le16(0x0014)));
    READ read = ReadBytes(127, file);
    ASSERT_TRUE(read.accepted);
    EXPECT_EQ(Shown(*read.reader->Table()), (std::vector<std::vector<std::string>>{{"r:10"}}));
    EXPECT_EQ(messages.Last(),
              "Only the first sheet of the workbook is read; the cells of its other sheets are "
              "left out.");
    READ fixture = ReadFileAs(127, Fixtures + "sample.wk4");
    EXPECT_TRUE(fixture.accepted);
}

TEST(DataWKS, BeginningsThatAreNoLotusFileAndRecordsThatDoNotFitAreRefused) {
    MessageRecorder messages;
    // Code 1819 is for a beginning record that does not fit, 1851 for a later record that is too
    // short or too long. Le32 makes the beginning body four bytes, so its length is wrong though
    // the version reads right. The WK3 number has two bytes of contents where an extended real
    // needs ten, and the last record announces 5000 bytes but brings three.
    struct Case {
        const char* what;
        std::string file;
        long code;
        const char* message;
    } cases[] = {
        {"no BOF", Record(0x0001, ""), 1819, "not in the WKS/WK1/WK3/WK4 format"},
        {"a BOF of another length", Record(0x0000, Le32(0x0406)), 1819, "not in the WKS/WK1/WK3/WK4 format"},
        {"an unknown WK3 version", WK3("", 0x1003), 1819, "not in the WKS/WK1/WK3/WK4 format"},
        {"a NUMBER of two bytes", WK1(Record(0x000E, Le16(7))), 1851, "shorter than its fields"},
        {"a WK3 number of six bytes", WK3(WK3Cell(0x17, 0, 0, 0, Le16(1))), 1851, "shorter than its fields"},
        {"a record past the end", Record(0x0000, Le16(0x0406)) + Le16(0x000E) + Le16(5000) + "abc", 1851,
         "runs past the end of the file"},
    };
    for (const Case& c : cases) {
        READ read = ReadBytes(127, c.file);
        EXPECT_EQ(read.raised, c.code) << c.what;
        EXPECT_NE(messages.Last().find(c.message), std::string::npos) << c.what << ": " << messages.Last();
    }
    // A file cut before its EOF record ends where it ends.
    std::string whole = WK1(WK1Cell(0x0D, 0, 0, 0, Le16(7)));
    // The end record is four bytes, a type and a length of zero, so this cut removes exactly that
    // record and leaves the cell whole.
    READ cut = ReadBytes(127, whole.substr(0, whole.size() - 4));
    EXPECT_TRUE(cut.accepted);
    EXPECT_EQ(Shown(*cut.reader->Table(), 0, 0), "r:7");
}
