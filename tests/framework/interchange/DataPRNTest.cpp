// Delimited text: how lines split into items for each kind, the text test, the
// byte-order mark, UTF-16 and Windows-1252 files, and pasted text.
#include "interchange/DataPRN.h"
#include "framework/interchange/InterchangeFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The items of a text as "row,column:kind:token".
std::vector<std::string> ReadItems(long kind, const std::string& text) {
    DataPRN reader(kind);
    MemoryInput input(text);
    reader.SetUnit(input.Unit());
    std::vector<std::string> items;
    if (!reader.Header()) return {"refused"};
    for (int guard = 0; guard < 1000; ++guard) {
        long row = -1, column = -1;
        TOKENTYPES item = reader.NextData(&row, &column);
        if (item == TokenEndOfData) return items;
        char stored[SprdTextSize];
        reader.ItemText(stored, sizeof stored);
        items.push_back(std::to_string(row) + "," + std::to_string(column) + ":" + TokenTypeName(item) + ":" +
                        stored);
    }
    return {"no end"};
}

using Strings = std::vector<std::string>;

// A text of a kind read whole, integers kept, with or without the written form of its
// numbers; the reader stays on the text for cells to be read again.
struct WholeRead {
    WholeRead(long kind, const char* text, bool keepWritten) : reader(kind), input(text) {
        reader.SetUnit(input.Unit());
        reader.SetKeepIntegers(TRUE);
        reader.SetKeepWritten(keepWritten ? TRUE : FALSE);
        read = reader.InputInit();
    }
    ~WholeRead() { reader.SetUnit(nullptr); }
    WholeRead(const WholeRead&) = delete;
    WholeRead& operator=(const WholeRead&) = delete;

    DataPRN reader;
    MemoryInput input;
    LOGICAL read = FALSE;
};

} // namespace

TEST(DataPRNSplit, DelimitedKindsSplitOnlyAtTheirDelimiter) {
    struct Case {
        long kind;
        std::string text;
        Strings items;
    } cases[] = {
        {122, "Smith John,1500\n", {"0,0:LITERAL:Smith John", "0,1:INTEGER:1500"}},
        {122, "\"O\"\"Brien\",1500\n", {"0,0:LITERAL:O\"Brien", "0,1:INTEGER:1500"}},
        {122, "a,,b\n", {"0,0:LITERAL:a", "0,1:EMPTY:", "0,2:LITERAL:b"}},
        {122, "a,b,\n", {"0,0:LITERAL:a", "0,1:LITERAL:b", "0,2:EMPTY:"}},
        {122, "\"two\nlines\",x\ny\n", {"0,0:LITERAL:two\nlines", "0,1:LITERAL:x", "1,0:LITERAL:y"}},
        {122, "a,\"unterminated, runs\n", {"0,0:LITERAL:a", "0,1:LITERAL:unterminated, runs\n"}},
        {122, "\"0012\",0012\n", {"0,0:DATE:0012", "0,1:INTEGER:0012"}},
        {122, "x\n\n  \ny", {"0,0:LITERAL:x", "2,0:EMPTY:  ", "3,0:LITERAL:y"}},
        {122,
         "\"ab\"cd, \"q\" ,'s'\r\nz",
         {"0,0:LITERAL:abcd", "0,1:LITERAL: \"q\" ", "0,2:LITERAL:'s'", "1,0:LITERAL:z"}},
        {122, "\"NA\",\"\"\n", {"0,0:NA:NA", "0,1:BLANKS:"}},
        {123, "a\t\tb\n", {"0,0:LITERAL:a", "0,1:EMPTY:", "0,2:LITERAL:b"}},
        {123, "Smith, John\t1500\n", {"0,0:LITERAL:Smith, John", "0,1:INTEGER:1500"}},
        {123, "\"tab\tinside\"\tx\n", {"0,0:LITERAL:tab\tinside", "0,1:LITERAL:x"}},
        {121, "Smith John,1500\n", {"0,0:LITERAL:Smith", "0,1:LITERAL:John", "0,2:INTEGER:1500"}},
        {121, "\"Smith John\",1500\n", {"0,0:LITERAL:Smith John", "0,1:INTEGER:1500"}},
        {121, "a\t\tb\n", {"0,0:LITERAL:a", "0,1:LITERAL:b"}},
        {121, "a,,b\n", {"0,0:LITERAL:a", "0,1:EMPTY:", "0,2:LITERAL:b"}},
        {121, "a,\n\n b", {"0,0:LITERAL:a", "2,0:LITERAL:b"}},
        {2, "1 2.5 NA\n", {"0,0:INTEGER:1", "0,1:REAL:2.5", "0,2:NA:NA"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadItems(c.kind, c.text), c.items) << c.kind << " " << c.text;
}

TEST(DataPRNSplit, EitherDelimitedKindReadsAFileAlike) {
    // The first line with a delimiter outside quotes settles which one the file uses.
    struct Case {
        std::string text;
        Strings items;
    } cases[] = {
        {"Name\tRating\nSmith, John\t1500\n",
         {"0,0:LITERAL:Name", "0,1:LITERAL:Rating", "1,0:LITERAL:Smith, John", "1,1:INTEGER:1500"}},
        {"Name,Rating\n\"Smith, John\",1500\n",
         {"0,0:LITERAL:Name", "0,1:LITERAL:Rating", "1,0:LITERAL:Smith, John", "1,1:INTEGER:1500"}},
        {"Spring Open\nName,Club\nLee\tAnn,X\n",
         {"0,0:LITERAL:Spring Open", "1,0:LITERAL:Name", "1,1:LITERAL:Club", "2,0:LITERAL:Lee\tAnn",
          "2,1:LITERAL:X"}},
        {"\"Last, First\"\tRating\n\"a\tb\",c\td\n",
         {"0,0:LITERAL:Last, First", "0,1:LITERAL:Rating", "1,0:LITERAL:a\tb,c", "1,1:LITERAL:d"}},
        {"\"x\ty\",z\n", {"0,0:LITERAL:x\ty", "0,1:LITERAL:z"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadItems(122, c.text), c.items) << c.text;
        EXPECT_EQ(ReadItems(123, c.text), c.items) << c.text;
    }
}

TEST(DataPRNSplit, TheFreeFormatKindsReadAFileAlike) {
    std::string text = "Name,Rating Club\n\"Ann Lee\",1800 X\n";
    EXPECT_EQ(ReadItems(2, text), ReadItems(121, text));
    std::string plain = "Name Rating\nAnn 1800\n";
    EXPECT_EQ(ReadItems(122, plain), ReadItems(123, plain))
        << "a file with neither delimiter is one field a line";
}

TEST(DataPRNHeader, TextTestByteOrderMarkAndEncodings) {
    MessageRecorder messages;
    struct Case {
        long kind;
        std::string bytes;
        Strings items; // {"refused"} when Header says no
    } cases[] = {
        {122, std::string("\x01\x02\x03\x04\x05x", 6), {"0,0:LITERAL:\x01\x02\x03\x04\x05x"}},
        {122, std::string("\x01\x02\x03\x04\x05\x06x", 7), {"refused"}},
        {121, std::string("\x01\x02\x03\x04\x05\x06x", 7), {"refused"}},
        {122,
         std::string(199, 'a') + "\x01\x02\x03\x04\x05\x06",
         {"0,0:LITERAL:" + std::string(199, 'a') + "\x01\x02\x03\x04\x05\x06"}},
        {122, "\xEF\xBB\xBFName,ID\n", {"0,0:LITERAL:Name", "0,1:LITERAL:ID"}},
        {121, "\xEF\xBB\xBFName ID\n", {"0,0:LITERAL:Name", "0,1:LITERAL:ID"}},
        {122, std::string("\xFF\xFEN\0a\0", 6), {"refused"}},
        {122, "M\xFCller,Ren\xE9\n", {"0,0:LITERAL:M\xC3\xBCller", "0,1:LITERAL:Ren\xC3\xA9"}},
        {121, "M\xFCller\n", {"0,0:LITERAL:M\xC3\xBCller"}},
        {123,
         "\xC3\xA9l\xC3\xA8ve\t\xC3\xA0\t\xC3\xA9t\xC3\xA9\n",
         {"0,0:LITERAL:\xC3\xA9l\xC3\xA8ve", "0,1:LITERAL:\xC3\xA0", "0,2:LITERAL:\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadItems(c.kind, c.bytes), c.items) << c.kind << " " << c.bytes;

    READ utf16 = ReadBytes(122, std::string("\xFF\xFEN\0a\0", 6));
    EXPECT_FALSE(utf16.accepted);
    EXPECT_EQ(messages.Last(),
              "The file cannot be read as Labeled, Delimited Text: it is UTF-16 text; save it as "
              "UTF-8 text and import it again.");
    READ binary = ReadBytes(123, std::string("\x01\x02\x03\x04\x05\x06", 6));
    EXPECT_FALSE(binary.accepted);
    EXPECT_EQ(messages.Last(), "The file cannot be read as Labeled, Delimited Text: it is not a text file.");
}

TEST(DataPRNRead, LongFieldsAreCutAtACharacterAndFilesReadLikeMemory) {
    std::string name(254, 'n');
    name += "\xC3\xA9\xC3\xA9 tail";
    READ read = ReadBytes(122, "\"" + name + "\",1\n");
    ASSERT_TRUE(read.accepted);
    EXPECT_EQ(Shown(*read.reader->Table(), 0, 0), "t:" + std::string(254, 'n'));
    EXPECT_EQ(Shown(*read.reader->Table(), 0, 1), "r:1");

    TempFolder folder;
    std::string text = "Name,Rating\r\n\"Lee, Ann\",1800\r\n\"Kim\",\r\nLast,2.5";
    std::string path = folder.Write("players.csv", text);
    UNIT unit("Data Import");
    unit.SetFileName(path.c_str());
    ASSERT_GT(unit.OpenFile(0, 122), 0);
    DataPRN reader(122);
    reader.SetUnit(&unit);
    ASSERT_TRUE(reader.InputInit());
    unit.Close();
    READ memory = ReadBytes(122, text);
    EXPECT_EQ(Shown(*reader.Table()), Shown(*memory.reader->Table()));
    EXPECT_EQ(Shown(*reader.Table()),
              (std::vector<Strings>{
                  {"t:Name", "t:Rating"}, {"t:Lee, Ann", "r:1800"}, {"t:Kim", "-"}, {"t:Last", "r:2.5"}}));
}

// Kept as written, a number of a text file is a text cell with its zeros, its sign and
// its point as they stand, without a blank before it, and still reads back as that
// number; not kept, it is stored as its value.
TEST(DataPRNRead, NumbersKeptAsWrittenReadBackAsTheirNumbers) {
    const std::vector<Strings> written = {{"t:ID", "t:Rating"}, {"t:01234567", "t:1800"}, {"t:+5", "t:1.50"}};
    const struct {
        long kind;
        const char* text;
        bool keepWritten;
        std::vector<Strings> cells;
    } cases[] = {
        {122, "ID,Rating\n01234567, 1800\n+5,1.50\n", true, written},
        {123, "ID\tRating\n01234567\t 1800\n+5\t1.50\n", true, written},
        {121, "ID Rating\n01234567 1800\n+5 1.50\n", true, written},
        {122,
         "ID,Rating\n01234567, 1800\n+5,1.50\n",
         false,
         {{"t:ID", "t:Rating"}, {"i:1234567", "i:1800"}, {"i:5", "r:1.5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.keepWritten ? ", kept as written" : ", as values"));
        WholeRead read(c.kind, c.text, c.keepWritten);
        ASSERT_TRUE(read.read);
        EXPECT_EQ(Shown(*read.reader.Table()), c.cells);
        EXPECT_EQ(read.reader.ReloadCell(1, 0), c.keepWritten ? TokenInteger : TokenReal);
        EXPECT_EQ(read.reader.CurrentNumber(), 1234567);
        EXPECT_EQ(read.reader.ReloadCell(2, 1), TokenReal);
        EXPECT_EQ(read.reader.CurrentNumber(), 1.5);
    }
}

// Kept as written, a number is classified without the blanks around it and stored
// without them; a run of digits and a fraction that is not whole stay as written, and a
// whole number written with a fraction of zeros or an exponent is stored as its digits,
// every digit it was written with (more than a double holds) and the zeros written before
// its point. A text keeps its blanks. Not kept as written, the blanks no longer make a
// number text.
TEST(DataPRNRead, WrittenNumbersLoseTheirBlanksAndWholeNumbersTheirZeroFraction) {
    const std::vector<Strings> written = {
        {"t:Name", "t:ID", "t:Rating"},      {"t: Lee ", "t:01234567", "t:1800"},
        {"t:Ng", "t:1234567", "t:12345679"}, {"t:Orr", "t:123.9", "t:100000"},
        {"t:Poe", "t:00123.50", "t:-7"},     {"t:Qi", "t:99999999999999.99999", "t:12345678901234567"},
        {"t:Ray", "t:02134", "t:12E-1"},     {"t:Sue", "t:120", "t:0"}};
    const struct {
        long kind;
        const char* text;
        bool keepWritten;
        std::vector<Strings> cells;
    } cases[] = {
        {122,
         "Name,ID,Rating\n Lee , 01234567 ,1800 \nNg,1234567.0,1.2345679E7\nOrr,123.9,1E5\n"
         "Poe,00123.50,-7.0\nQi,99999999999999.99999,1.2345678901234567E16\nRay,02134.0,12E-1\n"
         "Sue,0.12E3,-0.0\n",
         true, written},
        {123,
         "Name\tID\tRating\n Lee \t 01234567 \t1800 \nNg\t1234567.0\t1.2345679E7\nOrr\t123.9\t1E5\n"
         "Poe\t00123.50\t-7.0\nQi\t99999999999999.99999\t1.2345678901234567E16\nRay\t02134.0\t12E-1\n"
         "Sue\t0.12E3\t-0.0\n",
         true, written},
        {122,
         "Name,ID,Rating\n Lee , 01234567 ,1800 \n",
         false,
         {{"t:Name", "t:ID", "t:Rating"}, {"t: Lee ", "i:1234567", "i:1800"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.keepWritten ? ", kept as written" : ", as values"));
        WholeRead read(c.kind, c.text, c.keepWritten);
        ASSERT_TRUE(read.read);
        EXPECT_EQ(Shown(*read.reader.Table()), c.cells);
        EXPECT_EQ(read.reader.ReloadCell(1, 1), c.keepWritten ? TokenInteger : TokenReal);
        EXPECT_EQ(read.reader.CurrentNumber(), 1234567);
    }
}

// A NUL inside a field of a file, which no text holds, is read as SUB and ends neither
// the field nor the row; the imports take it out as a control character.
TEST(DataPRNRead, ANulInsideAFieldIsReadAsSub) {
    using namespace std::string_literals;
    TempFolder folder;
    const struct {
        long kind;
        std::string text;
    } files[] = {
        {122, "Name,Club\n\"Ann\0, Bee\",Ro\0ok\n"s},
        {123, "Name\tClub\nAnn\0, Bee\tRo\0ok\n"s},
    };
    for (const auto& f : files) {
        UNIT unit("Data Import");
        unit.SetFileName(folder.Write("nul.txt", f.text).c_str());
        ASSERT_GT(unit.OpenFile(0, f.kind), 0);
        DataPRN reader(f.kind);
        reader.SetUnit(&unit);
        ASSERT_TRUE(reader.InputInit());
        unit.Close();
        EXPECT_EQ(Shown(*reader.Table()),
                  (std::vector<Strings>{{"t:Name", "t:Club"}, {"t:Ann\x1A, Bee", "t:Ro\x1Aok"}}))
            << f.kind;
    }
}
