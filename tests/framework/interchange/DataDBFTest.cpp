// The dBase reader: the table a file gives, texts in the code page its language byte
// names, and the headers it refuses before reading anything they claim.
#include "framework/interchange/BinaryBytes.h"
#include "interchange/DataDBF.h"
#include "framework/interchange/InterchangeFixture.h"
#include "framework/interchange/OutsideTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// One field descriptor of a test file. DBase() writes the width as one byte, so it must stay
// within 255.
struct FIELD {
    std::string name;
    char type;
    unsigned width;
};

// The header values a test may change. The defaults make a header the reader accepts, so a test
// that alters one of them knows what caused a refusal.
struct DBASE {
    unsigned char version = 0x03;
    unsigned char month = 5;
    unsigned char day = 17;
    unsigned char language = 0;
    long claimed = -1;         // the record count the header gives; -1 the records written
    long recordPadding = 0;    // bytes after the fields of each record
    long lengthAdjustment = 0; // added to the record length the header gives
};

// Builds a dBase file in memory: a 32-byte header, 32 bytes for each field, a terminator, the
// records and an end mark. In a record, element 0 is the flag and the value of field i is element
// i + 1. The options can make the header disagree with the bytes that follow it.
std::string DBase(const std::vector<FIELD>& fields, const std::vector<std::vector<std::string>>& records,
                  const DBASE& options = {}) {
    // The count starts at 1 for the flag byte. The four Fields below give 1 + 10 + 5 + 8 + 4 = 28.
    unsigned recordLength = 1 + static_cast<unsigned>(options.recordPadding);
    for (const FIELD& f : fields)
        recordLength += f.width;
    std::string bytes;
    bytes += static_cast<char>(options.version);
    bytes += static_cast<char>(124);
    bytes += static_cast<char>(options.month);
    bytes += static_cast<char>(options.day);
    bytes += Le32(
        static_cast<uint32_t>(options.claimed >= 0 ? options.claimed : static_cast<long>(records.size())));
    // The header length counts the terminator too: four fields give 32 + 128 + 1 = 161, the offset
    // of the first record.
    bytes += Le16(static_cast<unsigned>(32 + 32 * fields.size() + 1));
    // Only the stated length is adjusted; the records keep their real size. With -2 the header
    // says 26 for records of 28 bytes. Padding, in contrast, changes both the stated length and
    // the bytes. The sum is signed so that a negative adjustment works.
    bytes += Le16(static_cast<unsigned>(static_cast<long>(recordLength) + options.lengthAdjustment));
    // Twelve bytes stand before this line, so the 17 zeros put the language byte at offset 29 and
    // the last two fill the header to 32.
    bytes += std::string(17, '\0') + static_cast<char>(options.language) + std::string(2, '\0');
    for (const FIELD& f : fields) {
        std::string name = f.name;
        // Shorter names are padded with NULs and longer ones cut. A name of eleven characters
        // fills the space and leaves no NUL to end it.
        name.resize(11, '\0');
        // The parts must add up to 32: 11 + 1 + 4 + 1 + 15. A change to one of them moves the
        // descriptors after it.
        bytes += name + f.type + std::string(4, '\0') + static_cast<char>(f.width) + std::string(15, '\0');
    }
    bytes += '\x0D';
    for (const std::vector<std::string>& record : records) {
        bytes += record.empty() ? ' ' : record[0][0];
        for (size_t i = 0; i < fields.size(); ++i) {
            // A record may give fewer values than there are fields; those left out are written as
            // blanks.
            std::string value = i + 1 < record.size() ? record[i + 1] : "";
            value.resize(fields[i].width, ' ');
            bytes += value;
        }
        bytes += std::string(static_cast<size_t>(options.recordPadding), '\0');
    }
    // The end mark is counted in neither the header length nor the record length.
    return bytes + '\x1A';
}

// A text, a number, a date and a name that takes up all eleven bytes, so that each is read at its
// own offset in the record.
const std::vector<FIELD> Fields = {
    {"NAME", 'C', 10}, {"RATING", 'N', 5}, {"BORN", 'D', 8}, {"ABCDEFGHIJK", 'C', 4}};

} // namespace

TEST(DataDBF, RecordsBecomeRowsAfterTheFieldNames) {
    // Each record begins with its flag: " " or "*" (deleted, imported all the same).
    std::string file = DBase(Fields, {{" ", "Smith", " 2150", "20130517", "x"},
                                      {" ", "          ", "     ", "        ", "0012"},
                                      {"*", "Deleted", "   -5", "1999", ""}});
    READ read = ReadBytes(128, file);
    ASSERT_TRUE(read.accepted);
    std::vector<std::vector<std::string>> expected = {
        {"t:NAME", "t:RATING", "t:BORN", "t:ABCDEFGHIJK"},
        {"t:Smith", "r:2150", "t:2013/05/17", "t:x"},
        {"-", "r:-nan", "-", "r:12"}, // a blank number is the missing value, a blank text nothing
        {"t:Deleted", "r:-5", "t:1999", "-"},
    };
    // Row 0 holds the field names, so the first record is row 1. An eight-digit date gains its
    // slashes, while the shorter "1999" stays as it is.
    EXPECT_EQ(Shown(*read.reader->Table()), expected);
    // Field names stay texts even when they read as numbers.
    READ numeric = ReadBytes(128, DBase({{"2024", 'C', 3}}, {{" ", "abc"}}));
    EXPECT_EQ(Shown(*numeric.reader->Table(), 0, 0), "t:2024");
    auto* dbf = dynamic_cast<DataDBF*>(read.reader.get());
    char name[DBFNameSize];
    long width = 0;
    // Fields count from 0, so 3 is the last of the four and 4 is refused. The name of eleven
    // characters must come back whole and terminated.
    ASSERT_TRUE(dbf->ColumnDescrip(3, name, &width));
    EXPECT_STREQ(name, "ABCDEFGHIJK");
    EXPECT_EQ(width, 4);
    EXPECT_FALSE(dbf->ColumnDescrip(4, name, &width));
}

TEST(DataDBF, TextsInTheCodePageOfTheLanguageByteAndQuotesOnlyAroundTheWhole) {
    // The bytes as stored and the UTF-8 text expected from them. The first case splits its
    // literals because an "e" straight after a hex escape would be taken as another hex digit.
    struct Case {
        unsigned char language;
        std::string bytes;
        std::string text;
    } cases[] = {
        {0x02,
         "N\xA3\xA4"
         "ez",
         "N\xC3\xBA\xC3\xB1"
         "ez"},                                                         // code page 850
        {0x03, "M\xFCller", "M\xC3\xBCller"},                           // Windows-1252
        {0xC9, "\xCF\xE5\xF2\xF0", "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80"}, // Windows-1251
        {0x00, "\xC5\x81ukasz", "\xC5\x81ukasz"},                       // none declared, UTF-8
        {0x00, "M\xFCller", "M\xC3\xBCller"},                           // none declared, not UTF-8
        {0x00, "'quoted'", "quoted"},
        {0x00, "Club \"Rook\"", "Club \"Rook\""},
        {0x00, "\"open", "\"open"},
    };
    for (const Case& c : cases) {
        DBASE options;
        options.language = c.language;
        // The field is 12 wide, so DBase() pads shorter values with blanks, which must be gone
        // from the text read.
        READ read = ReadBytes(128, DBase({{"NAME", 'C', 12}}, {{" ", c.bytes}}, options));
        ASSERT_TRUE(read.accepted);
        EXPECT_EQ(Shown(*read.reader->Table(), 1, 0), "t:" + c.text) << c.bytes;
    }
}

TEST(DataDBF, HeadersThatAreNoneOrClaimMoreThanTheFileHoldsAreRefused) {
    MessageRecorder messages;
    std::vector<std::vector<std::string>> records = {{" ", "Smith", "1", "20000101", "a"}};
    std::string good = DBase(Fields, records);
    // Builds the same fields and record with one header value changed, so a refusal can come only
    // from that change.
    auto with = [&](auto change) {
        DBASE options;
        change(options);
        return DBase(Fields, records, options);
    };
    // Code 1819 is for a beginning not taken as a dBase file, 1851 for lengths or counts that do
    // not fit. The file is 161 + 28 + 1 = 190 bytes, so a cut at 100 falls among the descriptors.
    struct Case {
        const char* what;
        std::string file;
        long code;
        const char* message;
    } cases[] = {
        {"version 2", with([](DBASE& o) { o.version = 0x02; }), 1819, "not in the DBF format"},
        {"dBase 7", with([](DBASE& o) { o.version = 0x04; }), 1819, "not in the DBF format"},
        {"dBase 7 with memo", with([](DBASE& o) { o.version = 0x8C; }), 1819, "not in the DBF format"},
        {"month 13", with([](DBASE& o) { o.month = 13; }), 1819, "not in the DBF format"},
        {"day 0", with([](DBASE& o) { o.day = 0; }), 1819, "not in the DBF format"},
        {"shorter than a header", good.substr(0, 20), 1819, "not in the DBF format"},
        {"no fields", DBase({}, {}), 1819, "not in the DBF format"},
        {"a billion records", with([](DBASE& o) { o.claimed = 1000000000; }), 1851,
         "claims 1000000000 records, but the file holds 1"},
        {"one record more than held", with([](DBASE& o) { o.claimed = 2; }), 1851,
         "claims 2 records, but the file holds 1"},
        {"records shorter than their fields", with([](DBASE& o) { o.lengthAdjustment = -2; }), 1851,
         "shorter than their fields"},
        {"cut inside the header", good.substr(0, 100), 1851, "header runs past the end"},
    };
    for (const Case& c : cases) {
        // The time limit catches a reader that loops over or makes room for the claimed records
        // before comparing the claim with the file size.
        auto started = std::chrono::steady_clock::now();
        READ read = ReadBytes(128, c.file);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.what;
        EXPECT_EQ(read.raised, c.code) << c.what;
        EXPECT_NE(messages.Last().find(c.message), std::string::npos) << c.what << ": " << messages.Last();
        // The reader is still there after a refusal, and its table must have no rows, not even the
        // field names.
        long rows = 0, columns = 0;
        read.reader->GetContentBounds(rows, columns);
        EXPECT_EQ(rows, 0) << c.what;
    }
    // The committed fixture of a header claiming 10^9 records.
    READ fixture = ReadFileAs(128, Fixtures + "claims-billion.dbf");
    EXPECT_EQ(fixture.raised, 1851);
}

TEST(DataDBF, RecordsPlacedByTheRecordLengthAndDescriptorsEndedByTheirTerminator) {
    READ plain = ReadFileAs(128, Fixtures + "dbase-850.dbf");
    ASSERT_TRUE(plain.accepted);
    // Records three bytes longer than their fields, and a header with room after the
    // descriptors (FoxPro), read alike.
    for (const char* file : {"dbase-padded.dbf", "foxpro.dbf"}) {
        READ read = ReadFileAs(128, Fixtures + file);
        ASSERT_TRUE(read.accepted) << file;
        EXPECT_EQ(Shown(*read.reader->Table()), Shown(*plain.reader->Table())) << file;
    }
    // Records are 28 + 7 = 35 bytes apart here. A reader stepping by the field widths would look
    // for the third record 14 bytes too early, which is why row 3 is checked.
    DBASE padded;
    padded.recordPadding = 7;
    READ read = ReadBytes(128, DBase(Fields, {{" ", "A", "1"}, {" ", "B", "2"}, {" ", "C", "3"}}, padded));
    EXPECT_EQ(Shown(*read.reader->Table(), 3, 0), "t:C");
    EXPECT_EQ(Shown(*read.reader->Table(), 3, 1), "r:3");
}
