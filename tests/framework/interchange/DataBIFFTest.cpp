// The Excel binary reader: cell records, dates in both systems, the shared strings
// across their continuations, the sheets of a workbook, code pages, and the damage it
// refuses. Workbook streams are built here as the plain streams the reader also takes.
#include "framework/interchange/BinaryBytes.h"
#include "interchange/DataBIFF.h"
#include "interchange/FormatKinds.h"
#include "framework/interchange/InterchangeFixture.h"
#include "framework/interchange/OutsideTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::vector<std::string>>;

std::string Bof8(unsigned type) {
    return Record(0x0809, Le16(0x0600) + Le16(type) + std::string(12, '\0'));
}

std::string Eof() {
    return Record(0x000A, "");
}

std::string Cell(unsigned row, unsigned column, unsigned xf) {
    return Le16(row) + Le16(column) + Le16(xf);
}

std::string Number(unsigned row, unsigned column, double value, unsigned xf = 0) {
    return Record(0x0203, Cell(row, column, xf) + LeDouble(value));
}

// A BIFF8 text: 16-bit count, option byte, characters of one byte or two.
std::string Text8(const std::string& latin1) {
    return Le16(static_cast<unsigned>(latin1.size())) + '\0' + latin1;
}

std::string Text16(const std::vector<uint16_t>& units) {
    std::string text = Le16(static_cast<unsigned>(units.size())) + '\x01';
    for (uint16_t unit : units)
        text += Le16(unit);
    return text;
}

std::string Label(unsigned row, unsigned column, const std::string& text8) {
    return Record(0x0204, Cell(row, column, 0) + Text8(text8));
}

std::string Formula(unsigned row, unsigned column, const std::string& result, unsigned xf = 0) {
    return Record(0x0006, Cell(row, column, xf) + result + std::string(8, '\0'));
}

std::string SpecialResult(unsigned kind, unsigned value) {
    std::string result(8, '\0');
    result[0] = static_cast<char>(kind);
    result[2] = static_cast<char>(value);
    result[6] = result[7] = '\xFF';
    return result;
}

// An XF record of BIFF8 whose number format is format.
std::string XF(unsigned format) {
    return Record(0x00E0, Le16(0) + Le16(format) + std::string(16, '\0'));
}

std::string Format(unsigned index, const std::string& code) {
    return Record(0x041E, Le16(index) + Text8(code));
}

std::string BiffWorksheet(const std::string& records) {
    return Bof8(0x0010) + records + Eof();
}

Cells ReadCells(const std::string& stream, long* raised = nullptr, const char* sheet = nullptr) {
    READ read;
    read.reader.reset(dynamic_cast<ETableRead*>(GetReader(125)));
    MemoryInput input(stream);
    read.reader->SetUnit(input.Unit());
    read.reader->SetSheet(sheet);
    long code = RaisedBy([&] { read.accepted = read.reader->InputInit() != FALSE; });
    if (raised) *raised = code;
    return read.accepted ? Shown(*read.reader->Table()) : Cells{};
}

} // namespace

TEST(DataBIFF, DatesInBothSystemsAndOnlyWhereTheFormatIsADate) {
    struct Case {
        unsigned dateMode;
        double serial;
        const char* shown;
    } cases[] = {
        {0, 1, "t:1900:01:01"},     {0, 60, "t:1900:02:29"},
        {0, 61, "t:1900:03:01"},    {0, 40000.75, "t:2009:07:06"},
        {0, 73050, "t:2099:12:31"}, {0, 73109, "t:2100:02:28"},
        {0, 73110, "t:2100:03:01"}, {1, 0, "t:1904:01:01"},
        {1, -1, "t:1903:12:31"},    {0, -1, "r:-1"},
        {0, 1e7, "r:10000000"},
    };
    for (const Case& c : cases) {
        // XF 0 has the built-in date format 14, which needs no FORMAT record.
        std::string stream =
            BiffWorksheet(Record(0x0022, Le16(c.dateMode)) + XF(14) + Number(0, 0, c.serial));
        EXPECT_EQ(ReadCells(stream), Cells{{c.shown}}) << c.serial << " in system " << c.dateMode;
    }
    std::string formats = Format(164, "dd/mm/yyyy") + Format(165, "0.00") + Format(166, "#,##0 \"DM\"") +
                          Format(167, "[$-F800]dddd, mmmm dd") + XF(164) + XF(165) + XF(166) + XF(167);
    std::string stream = BiffWorksheet(formats + Number(0, 0, 41000, 0) + Number(0, 1, 41000, 1) +
                                       Number(0, 2, 41000, 2) + Number(0, 3, 41000, 3));
    EXPECT_EQ(ReadCells(stream), (Cells{{"t:2012:04:01", "r:41000", "r:41000", "t:2012:04:01"}}))
        << "a quoted DM is no date; a locale in brackets is passed over";
}

TEST(DataBIFF, CellRecordsGiveNumbersTextsAndMissingValues) {
    std::string longLabel(300, 'x');
    std::string records =
        Record(0x027E, Cell(0, 0, 0) + Le32((12345u << 2) | 3)) +                  // RK, whole, hundredths
        Record(0x027E, Cell(0, 1, 0) + Le32(static_cast<uint32_t>(-7) << 2 | 2)) + // RK, whole
        Record(0x027E, Cell(0, 2, 0) + Le32(0x3FF40000u)) +                        // RK, upper half of 1.25
        Record(0x0205, Cell(1, 0, 0) + std::string("\x01\x00", 2)) +               // TRUE
        Record(0x0205, Cell(1, 1, 0) + std::string("\x2A\x01", 2)) +               // #N/A
        Label(1, 2, longLabel) + Record(0x0204, Cell(1, 3, 0) + Text16({0x0141, 0xF3, 'd', 0x017A})) +
        Formula(2, 0, LeDouble(2.5)) + Formula(2, 1, SpecialResult(0, 0)) +
        Record(0x04BC, std::string(8, '\0')) + // shared formula
        Record(0x0207, Text8("result")) + Formula(2, 2, SpecialResult(3, 0)) +
        Formula(2, 3, SpecialResult(1, 1)) + Formula(2, 4, SpecialResult(2, 7)) +
        Record(0x00BD, Le16(3) + Le16(1) + Le16(0) + Le32((1u << 2) | 2) + Le16(0) + Le32((2u << 2) | 2) +
                           Le16(0) + Le32((3u << 2) | 2) + Le16(3));
    Cells cells = ReadCells(BiffWorksheet(records));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0][0], "r:123.45");
    EXPECT_EQ(cells[0][1], "r:-7");
    EXPECT_EQ(cells[0][2], "r:1.25");
    EXPECT_EQ(cells[1][0], "r:1");
    EXPECT_EQ(cells[1][1], "r:-nan") << "an error cell holds the missing value";
    EXPECT_EQ(cells[1][2], "t:" + std::string(250, 'x'));
    EXPECT_EQ(cells[1][3], "t:\xC5\x81\xC3\xB3"
                           "d\xC5\xBA")
        << "16-bit characters converted, not cut";
    EXPECT_EQ(cells[2], (std::vector<std::string>{"r:2.5", "t:result", "e", "r:1", "r:-nan"}));
    EXPECT_EQ(cells[3], (std::vector<std::string>{"-", "r:1", "r:2", "r:3", "-"}));
}

// A NUL inside a string, of one-byte or two-byte characters, is read as SUB: it ends
// neither the text nor the cell, and the imports take it out as they take out every
// control character.
TEST(DataBIFF, ANulInsideAStringIsReadAsSub) {
    std::string records = Label(0, 0, std::string("C\0lub", 5)) +
                          Record(0x0204, Cell(0, 1, 0) + Text16({'N', 'g', 0, ',', ' ', 'A', 'l'}));
    EXPECT_EQ(ReadCells(BiffWorksheet(records)), (Cells{{"t:C\x1Alub", "t:Ng\x1A, Al"}}));
}

TEST(DataBIFF, SharedStringsAcrossTheirContinuations) {
    std::string sst = Le32(6) + Le32(6) + Text8("Alpha");
    // Split inside the characters, the same width after the continuation's option byte.
    sst += Le16(10) + '\0' + "Split";
    std::string continuation1 = std::string("\x00", 1) + "Width";
    // Split inside the characters, 8-bit before and 16-bit after.
    continuation1 += Le16(4) + '\0' + "Zo";
    std::string continuation2 = std::string("\x01", 1) + Le16(0xEB) + Le16('!');
    // A rich text split inside its formatting runs: no option byte there.
    continuation2 += Le16(4) + '\x08' + Le16(2) + "Rich" + Le32(0);
    std::string continuation3 = Le32(0) + Text8("") + Text8("Omega");
    std::string sheet;
    for (unsigned i = 0; i < 7; ++i)
        sheet += Record(0x00FD, Cell(0, i, 0) + Le32(i < 6 ? i : 99));
    auto globals = [&](size_t sheetAt) {
        return Bof8(0x0005) + Record(0x00FC, sst) + Record(0x003C, continuation1) +
               Record(0x003C, continuation2) + Record(0x003C, continuation3) +
               Record(0x0085, Le32(static_cast<uint32_t>(sheetAt)) + std::string("\0\0", 2) + '\x05' + '\0' +
                                  "Sheet") +
               Eof();
    };
    std::string stream = globals(globals(0).size()) + BiffWorksheet(sheet);
    EXPECT_EQ(ReadCells(stream),
              (Cells{{"t:Alpha", "t:SplitWidth", "t:Zo\xC3\xAB!", "t:Rich", "e", "t:Omega", "e"}}))
        << "an empty string, and an index past the table, give an empty cell";
}

TEST(DataBIFF, AWorkbookOffersItsVisibleWorksheets) {
    struct SHEET {
        const char* name;
        unsigned visibility;
        unsigned type;
        double value;
    } sheets[] = {{"Hidden", 1, 0, 1}, {"Chart", 0, 2, 2}, {"Second", 0, 0, 3}, {"Third", 0, 0, 4}};
    auto boundSheets = [&](const std::vector<size_t>& offsets) {
        std::string records;
        for (size_t i = 0; i < 4; ++i)
            records += Record(
                0x0085, Le32(static_cast<uint32_t>(offsets[i])) + static_cast<char>(sheets[i].visibility) +
                            static_cast<char>(sheets[i].type) +
                            static_cast<char>(std::strlen(sheets[i].name)) + '\0' + sheets[i].name);
        return Bof8(0x0005) + records + Eof();
    };
    std::vector<size_t> offsets(4, 0);
    size_t at = boundSheets(offsets).size();
    std::string bodies;
    for (size_t i = 0; i < 4; ++i) {
        offsets[i] = at + bodies.size();
        bodies += BiffWorksheet(Number(0, 0, sheets[i].value));
    }
    std::string stream = boundSheets(offsets) + bodies;

    READ read;
    read.reader.reset(dynamic_cast<ETableRead*>(GetReader(125)));
    MemoryInput input(stream);
    read.reader->SetUnit(input.Unit());
    ASSERT_TRUE(read.reader->InputInit());
    ASSERT_EQ(read.reader->SheetCount(), 2);
    EXPECT_STREQ(read.reader->SheetName(0), "Second");
    EXPECT_STREQ(read.reader->SheetName(1), "Third");
    EXPECT_EQ(Shown(*read.reader->Table()), Cells{{"r:3"}}) << "the first visible worksheet";
    // Another sheet read again into the same table.
    ASSERT_TRUE(read.reader->SheetReload(1));
    read.reader->TableReload();
    EXPECT_EQ(Shown(*read.reader->Table()), Cells{{"r:4"}});

    EXPECT_EQ(ReadCells(stream, nullptr, "THIRD"), Cells{{"r:4"}}) << "a name in another case";
    MessageRecorder messages;
    EXPECT_EQ(ReadCells(stream, nullptr, "Hidden"), Cells{});
    EXPECT_EQ(messages.Last(), "The file cannot be read as Excel spreadsheet: it has no sheet named Hidden.");
}

TEST(DataBIFF, TextsOfBIFF5InTheCodePageTheWorkbookDeclares) {
    auto worksheet5 = [](const std::string& records) {
        return Record(0x0809, Le16(0x0500) + Le16(0x0010) + Le32(0)) + records + Eof();
    };
    auto label5 = [](const std::string& bytes) {
        return Record(0x0204, Cell(0, 0, 0) + Le16(static_cast<unsigned>(bytes.size())) + bytes);
    };
    EXPECT_EQ(ReadCells(worksheet5(Record(0x0042, Le16(1251)) + label5("\xCF\xE5\xF2\xF0"))),
              Cells{{"t:\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80"}});
    EXPECT_EQ(ReadCells(worksheet5(Record(0x0042, Le16(850)) + label5("N\xA3\xA4"
                                                                      "ez"))),
              Cells{{"t:N\xC3\xBA\xC3\xB1"
                     "ez"}});
    EXPECT_EQ(ReadCells(worksheet5(label5("M\xFCller"))), Cells{{"t:M\xC3\xBCller"}}) << "none declared";
}

TEST(DataBIFF, AChartInsideASheetIsPassedOver) {
    std::string stream =
        BiffWorksheet(Number(0, 0, 1) + Bof8(0x0020) + Number(5, 5, 99) + Eof() + Number(1, 0, 2));
    EXPECT_EQ(ReadCells(stream), (Cells{{"r:1"}, {"r:2"}}));
}

TEST(DataBIFF, DamageAndProtectionAreRefusedPromptlyWithTheReason) {
    MessageRecorder messages;
    std::string compound = FileBytes(Fixtures + "players-lo.xls");
    std::string renamed = compound;
    const std::string workbook("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    size_t name = renamed.find(workbook);
    ASSERT_NE(name, std::string::npos);
    renamed[name + 2] = 'x';
    // BIFF4 workbooks whose only bundle holds a chart, and leads nowhere or 4 bytes on,
    // inside the chart.
    auto biff4 = [](uint32_t distance) {
        std::string globals = Record(0x0409, Le16(0) + Le16(0x0100) + Le16(0));
        globals += Record(0x008E, Le32(static_cast<uint32_t>(globals.size() + 8 + 4))) + Eof();
        return globals + Record(0x008F, Le32(distance) + '\x01' + "C") +
               Record(0x0409, Le16(0) + Le16(0x0020) + Le16(0)) + Eof();
    };
    struct Case {
        const char* what;
        std::string stream;
        long code; // 0: refused without an error
        const char* message;
    } cases[] = {
        {"no BOF", Number(0, 0, 1), 1819, "not in the Excel format"},
        {"a password", Bof8(0x0005) + Record(0x002F, std::string(54, '\0')) + Eof(), 1851,
         "protected by a password"},
        {"a record past the end", Bof8(0x0010) + Le16(0x0203) + Le16(400) + "abc", 1851,
         "runs past the end of the workbook"},
        {"a MULRK of six bytes", BiffWorksheet(Record(0x00BD, Le16(0) + Le16(0) + Le16(0))), 1851,
         "shorter than its fields"},
        {"a LABELSST without its index", BiffWorksheet(Record(0x00FD, Cell(0, 0, 0))), 1851,
         "shorter than its fields"},
        {"a sheet past the end",
         Bof8(0x0005) + Record(0x0085, Le32(99999) + std::string("\0\0", 2) + '\x01' + '\0' + "S") + Eof(),
         1851, "sheet S lies past the end"},
        {"a bundle that leads nowhere", biff4(0), 1851, "no worksheet that can be found"},
        {"a bundle 4 bytes on", biff4(4), 1851, "cannot be read as Excel spreadsheet"},
        {"a looping sector chain", FileBytes(Fixtures + "looping-chain.xls"), 1851, "stream Workbook"},
        {"no workbook stream", renamed, 0, "it holds no workbook"},
    };
    for (const Case& c : cases) {
        auto started = std::chrono::steady_clock::now();
        long raised = -1;
        Cells cells = ReadCells(c.stream, &raised);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.what;
        EXPECT_EQ(raised, c.code) << c.what;
        EXPECT_TRUE(cells.empty()) << c.what;
        EXPECT_NE(messages.Last().find(c.message), std::string::npos) << c.what << ": " << messages.Last();
    }
}
