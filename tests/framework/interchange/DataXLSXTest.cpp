// The XLSX reader and the XML loading hooks: cells, shared and inline strings, dates in
// both systems, the part of each sheet, sizes from the file that are not trusted, and
// the archives it refuses. Workbooks are zipped here from their parts.
#include "framework/interchange/BinaryBytes.h"
#include "interchange/FormatKinds.h"
#include "framework/interchange/InterchangeFixture.h"
#include "framework/interchange/OutsideTools.h"
#include "interchange/XmlDocument.h"
#include "interchange/XmlScanner.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::vector<std::string>>;
using Parts = std::vector<std::pair<std::string, std::string>>;

// Holds a whole attribute with its quotes, ready to be pasted into a root element's start tag.
const std::string Main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const std::string Relations =
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Both arguments are pasted in unescaped and must be ready XML. The properties go before the
// sheets element, where workbookPr stands.
std::string Workbook(const std::string& sheets, const std::string& properties = "") {
    return "<?xml version=\"1.0\"?><workbook " + Main + " " + Relations + ">" + properties + "<sheets>" +
           sheets + "</sheets></workbook>";
}

// The sheetId is 5 for each sheet, so a part number such as the 4 in sheet4.xml can come only from
// the r:id. Extra attributes must bring their own leading blank.
std::string Sheet(const std::string& name, const std::string& id, const std::string& extra = "") {
    return "<sheet name=\"" + name + "\" sheetId=\"5\" r:id=\"" + id + "\"" + extra + "/>";
}

// Targets are written as given, so a test can choose between a path relative to xl/ and one that
// starts at the root of the archive.
std::string Rels(const std::vector<std::pair<std::string, std::string>>& targets) {
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto& [id, target] : targets)
        rels += "<Relationship Id=\"" + id + "\" Type=\"worksheet\" Target=\"" + target + "\"/>";
    return rels + "</Relationships>";
}

// What is passed as before lands between the root's start tag and sheetData, which is where a
// dimension element belongs.
std::string Worksheet(const std::string& rows, const std::string& before = "") {
    return "<?xml version=\"1.0\"?><worksheet " + Main + ">" + before + "<sheetData>" + rows +
           "</sheetData></worksheet>";
}

// An item is the inner XML of one si element, so it may hold runs as well as a plain t. Its
// position in the vector is the index that a cell of type s gives in its v element.
std::string SharedStrings(const std::vector<std::string>& items) {
    std::string sst = "<?xml version=\"1.0\"?><sst " + Main + ">";
    for (const std::string& item : items)
        sst += "<si>" + item + "</si>";
    return sst + "</sst>";
}

// A cell reaches its format in two steps: its s attribute is an index into xfs, and the number
// found there is a numFmtId, either one of the formats given or a built-in one. With xfs {0, 164},
// s="1" leads to 164. Format codes are pasted into an attribute, so quotes in them must come as
// &quot;.
std::string Styles(const std::vector<std::pair<int, std::string>>& formats, const std::vector<int>& xfs) {
    std::string styles = "<?xml version=\"1.0\"?><styleSheet " + Main + "><numFmts>";
    for (const auto& [id, code] : formats)
        styles += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + code + "\"/>";
    styles += "</numFmts><cellXfs>";
    for (int xf : xfs)
        styles += "<xf numFmtId=\"" + std::to_string(xf) + "\"/>";
    return styles + "</cellXfs></styleSheet>";
}

// A workbook of one sheet "Data" in xl/worksheets/sheet1.xml, with the other parts given.
std::string OneSheet(const std::string& rows, Parts others = {}, const std::string& properties = "") {
    Parts parts = {{"xl/workbook.xml", Workbook(Sheet("Data", "rId1"), properties)},
                   {"xl/_rels/workbook.xml.rels", Rels({{"rId1", "worksheets/sheet1.xml"}})},
                   {"xl/worksheets/sheet1.xml", Worksheet(rows)}};
    // The other parts are appended and replace nothing, so they must not repeat one of the three
    // paths above.
    parts.insert(parts.end(), others.begin(), others.end());
    return ZipBytes(parts);
}

READ ReadWorkbook(const std::string& bytes, const char* sheet = nullptr) {
    READ read;
    read.reader.reset(dynamic_cast<ETableRead*>(GetReader(126)));
    MemoryInput input(bytes);
    read.reader->SetUnit(input.Unit());
    read.reader->SetSheet(sheet);
    // Two outcomes are kept apart: a refused workbook leaves accepted false and raised 0, while a
    // worksheet that breaks off among its cells shows as an error number in raised.
    read.raised = RaisedBy([&] { read.accepted = read.reader->InputInit() != FALSE; });
    return read;
}

Cells CellsOf(const std::string& bytes, const char* sheet = nullptr) {
    READ read = ReadWorkbook(bytes, sheet);
    // gtest's ASSERT macros work only in functions returning void, so a refusal is recorded with
    // EXPECT and the table is left alone.
    EXPECT_TRUE(read.accepted);
    return read.accepted ? Shown(*read.reader->Table()) : Cells{};
}

} // namespace

TEST(DataXLSX, CellsStringsAndDates) {
    // Row 1 below names the strings 0 to 4. String 2 is made of two runs that join to "Rich", and
    // its phonetic text in rPh must stay out. String 4 holds a CR LF and a lone CR, which both
    // become one line feed.
    Parts others = {
        {"xl/sharedStrings.xml",
         SharedStrings({"<t>Name</t>", "<t>007</t>",
                        "<r><t>Ri</t></r><r><t>ch</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh>",
                        "<t>fourth</t>", "<t xml:space=\"preserve\">two\r\nlines\rend</t>"})},
        {"xl/styles.xml", Styles({{164, "DD.MM.YYYY"},
                                  {165, "hh:mm"},
                                  {166, "0&quot; yards&quot;"},
                                  {167, "mmm yyyy"},
                                  {168, "[$-407]d/m/yy;@"}},
                                 {0, 164, 165, 166, 167, 168, 14})},
    };
    // Row 1 also asks for string 99, which does not exist and leaves an empty cell. Row 4 has two
    // cells without a reference after B4, which therefore land in C4 and D4; F4 then leaves E4
    // empty.
    std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c "
                       "r=\"C1\" t=\"s\"><v>2</v></c>"
                       "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>99</v></c><c r=\"F1\" "
                       "t=\"s\"><v>4</v></c></row>"
                       "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>41000</v></c><c r=\"B2\" s=\"2\"><v>41000</v></c>"
                       "<c r=\"C2\" s=\"3\"><v>41000</v></c><c r=\"D2\" s=\"4\"><v>41000.5</v></c><c "
                       "r=\"E2\" s=\"5\"><v>41000</v></c>"
                       "<c r=\"F2\" s=\"6\"><v>41000</v></c><c r=\"G2\" s=\"77\"><v>41000</v></c></row>"
                       "<row r=\"3\"/>"
                       "<row r=\"4\"><c r=\"A4\"/><c r=\"B4\" t=\"inlineStr\"><is><t>inline</t></is></c><c "
                       "t=\"b\"><v>1</v></c>"
                       "<c t=\"e\"><v>#N/A</v></c><c r=\"F4\"><v>-2.5E-3</v></c></row>"
                       "<row><c><v>12345678901234567890</v></c></row>";
    Cells cells = CellsOf(OneSheet(rows, others));
    // The fifth row is the one without a number. G2 is the rightmost cell and makes the table
    // seven columns wide, so shorter rows are filled up with empty cells, shown as "-".
    ASSERT_EQ(cells.size(), 5u);
    // A shared string stays text, even one that reads as a number ("007", an ID).
    EXPECT_EQ(cells[0], (std::vector<std::string>{"t:Name", "t:007", "t:Rich", "t:fourth", "-",
                                                  "t:two\nlines\nend", "-"}));
    // Serial 41000 is 1 April 2012 in the 1900 system. A pure time format such as hh:mm leaves the
    // number alone, mmm yyyy keeps year and month and drops the day and the half day, and 14 is a
    // built-in date format that needs no numFmt entry.
    EXPECT_EQ(cells[1], (std::vector<std::string>{"t:2012:04:01", "r:41000", "r:41000", "t:2012:04",
                                                  "t:2012:04:01", "t:2012:04:01", "r:41000"}))
        << "a quoted literal and an index past the styles make no date";
    // The self-closing row holds no cell but still takes its place, so the row with r="4" is at
    // index 3.
    EXPECT_EQ(cells[2], std::vector<std::string>(7, "-"));
    // An error value becomes a missing value, shown as "m", which differs from the "-" of the cell
    // without a value in A4. A true boolean is the number 1.
    EXPECT_EQ(cells[3], (std::vector<std::string>{"-", "t:inline", "r:1", "m", "-", "r:-0.0025", "-"}))
        << "a cell without a reference follows the one before";
    // The twenty digits go through a double and are shown with fifteen significant ones.
    EXPECT_EQ(cells[4][0], "r:1.23456789012346e+19") << "a row without a reference follows the one before";

    // A part that says UTF-8 and holds other bytes: its texts are read as Windows-1252,
    // never stored as broken UTF-8.
    Cells damaged =
        CellsOf(OneSheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>M\xFCller</t></is></c></row>"));
    // The byte FC is a u with diaeresis in Windows-1252, which UTF-8 writes as C3 BC.
    EXPECT_EQ(damaged, Cells{{"t:M\xC3\xBCller"}});

    // Bytes that are not UTF-8 in a part TinyXML parses: a lead byte would take the end
    // tag after it as its own (and, at the end of the part, read past it); the part is
    // read as Windows-1252 instead.
    Cells latin = CellsOf(
        OneSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>",
                 {{"xl/sharedStrings.xml", "<sst><si><t>J\xE4</t></si><si><t>next</t></si></sst>"}}));
    // E4 would open a three-byte sequence in UTF-8 and so take the "<" and "/" behind it. Read as
    // Windows-1252 it becomes C3 A4, the end tag survives, and the second string keeps index 1.
    EXPECT_EQ(latin, (Cells{{"t:J\xC3\xA4", "t:next"}}));
    // The part ends inside its second string, without end tags. The first string is complete, yet
    // it is dropped as well. The workbook itself is still accepted, and its table stays without
    // rows.
    Cells cut = CellsOf(OneSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                 {{"xl/sharedStrings.xml", "<sst><si><t>ab</t></si><si><t>\xE0&"}}));
    EXPECT_EQ(cut, Cells{}) << "shared strings that do not parse are none";

    // Day 0 of the 1904 system is 1 January 1904, so the serial 0 shows at once whether date1904
    // was taken into account.
    Cells mac = CellsOf(OneSheet("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c></row>",
                                 {{"xl/styles.xml", Styles({}, {0, 14})}}, "<workbookPr date1904=\"1\"/>"));
    EXPECT_EQ(mac, Cells{{"t:1904:01:01"}});
}

// A NUL inside a text, written _x0000_ in a shared or an inline string, is read as SUB:
// it ends neither the text nor the cell, and the imports take it out as they take out
// every control character.
TEST(DataXLSX, ANulInsideATextIsReadAsSub) {
    Parts others = {{"xl/sharedStrings.xml", SharedStrings({"<t>Nul_x0000_Mid, Gus</t>"})}};
    std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                       "<c r=\"B1\" t=\"inlineStr\"><is><t>Ro_x0000_ok</t></is></c></row>";
    // A hex escape runs on as long as hex digits follow. Here M and o end it after 1A; a text
    // going on with a letter from a to f would need the literal split.
    EXPECT_EQ(CellsOf(OneSheet(rows, others)), (Cells{{"t:Nul\x1AMid, Gus", "t:Ro\x1Aok"}}));
}

TEST(DataXLSX, EachSheetIsReadFromItsOwnPart) {
    // The value in A1 equals the number in the part's name, so a cell read tells which part it
    // came from.
    std::string first = Worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    std::string second = Worksheet("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>");
    std::string hidden = Worksheet("<row r=\"1\"><c r=\"A1\"><v>3</v></c></row>");
    // Without relationships the number of the identifier names the part.
    std::string unrelated = ZipBytes({{"xl/workbook.xml", Workbook(Sheet("Only", "rId2"))},
                                      {"xl/worksheets/sheet1.xml", first},
                                      {"xl/worksheets/sheet2.xml", second}});
    // The only sheet stands first in the workbook but has rId2. Taking the part by position would
    // give 1.
    EXPECT_EQ(CellsOf(unrelated), Cells{{"r:2"}});
    // With them, the identifiers lead where they say, whatever their numbers.
    std::string related = ZipBytes(
        {{"xl/workbook.xml", Workbook(Sheet("First", "rId2") + Sheet("Hidden", "rId3", " state=\"hidden\"") +
                                      Sheet("Second", "rId1"))},
         {"xl/_rels/workbook.xml.rels", Rels({{"rId1", "worksheets/sheet2.xml"},
                                              {"rId2", "/xl/worksheets/sheet1.xml"},
                                              {"rId3", "worksheets/sheet3.xml"}})},
         {"xl/worksheets/sheet1.xml", first},
         {"xl/worksheets/sheet2.xml", second},
         {"xl/worksheets/sheet3.xml", hidden}});
    // The targets cross the numbers on purpose: rId2 leads to sheet1.xml and rId1 to sheet2.xml,
    // so the rule without relationships would give the wrong cells. One target starts with a slash
    // and is counted from the archive's root instead of from xl/.
    READ read = ReadWorkbook(related);
    ASSERT_TRUE(read.accepted);
    ASSERT_EQ(read.reader->SheetCount(), 2) << "the hidden sheet is not offered";
    // Indexes start at 0 and count visible sheets: Second is third in the workbook but has index
    // 1.
    EXPECT_STREQ(read.reader->SheetName(1), "Second");
    EXPECT_EQ(Shown(*read.reader->Table()), Cells{{"r:1"}});
    // SheetReload chooses the sheet and TableReload fetches its cells, in this order, before the
    // table is looked at again.
    ASSERT_TRUE(read.reader->SheetReload(1));
    read.reader->TableReload();
    EXPECT_EQ(Shown(*read.reader->Table()), Cells{{"r:2"}});
    // A sheet asked for by name is found without regard to case.
    EXPECT_EQ(CellsOf(related, "second"), Cells{{"r:2"}});
}

// A worksheet part is inflated 64 KiB at a time and its line ends turned into line feeds
// as the pieces come: a CR LF in a text is one line end wherever the pieces part, also
// when the CR ends one piece and the LF begins the next. The part is padded with a
// comment so that the CR stands at the offset from the end of the first piece.
TEST(DataXLSX, ALineEndAcrossTheInflatedPiecesOfASheetIsOneLineEnd) {
    constexpr long InflatedPiece = 1 << 16;
    std::string row = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>one\r\ntwo</t></is></c>"
                      "<c r=\"B1\"><v>2</v></c></row>";
    // The padding is an XML comment inside sheetData, so it moves the row along the part without
    // changing a cell.
    auto padded = [&](long pad) { return "<!--" + std::string(static_cast<size_t>(pad), 'x') + "-->" + row; };
    // With no padding this is the offset of the CR; each x then moves it on by one byte.
    long unpadded = static_cast<long>(Worksheet(padded(0)).find('\r'));
    // Offset 0 puts the CR at 65535, the last byte of the first piece, and the LF at 65536, the
    // first of the second. With -1 the LF is the last byte of the first piece, and with 1 the CR
    // is the first byte of the second.
    for (long offset : {-2L, -1L, 0L, 1L, 2L}) {
        SCOPED_TRACE(offset);
        long carriageReturn = InflatedPiece - 1 + offset;
        std::string rows = padded(carriageReturn - unpadded);
        // Checks the padding on the same Worksheet text that OneSheet zips. Without it, a change
        // to the builder could move the CR away from the border and the test would pass without
        // testing it.
        ASSERT_EQ(Worksheet(rows).find('\r'), static_cast<size_t>(carriageReturn));
        EXPECT_EQ(CellsOf(OneSheet(rows)), (Cells{{"t:one\ntwo", "r:2"}}));
    }
}

TEST(DataXLSX, TheDimensionSizesTheTableOnlyWithinWhatThePartHolds) {
    std::string dimension = "<dimension ref=\"C3:E5\"/>";
    std::string rows =
        "<row r=\"3\"><c r=\"C3\"><v>1</v></c></row><row r=\"5\"><c r=\"E5\"><v>2</v></c></row>";
    std::string bytes = ZipBytes({{"xl/workbook.xml", Workbook(Sheet("S", "rId1"))},
                                  {"xl/worksheets/sheet1.xml", Worksheet(rows, dimension)}});
    READ read = ReadWorkbook(bytes);
    ASSERT_TRUE(read.accepted);
    // Positions count from 0 and from A1, not from the corner of the dimension: C3 is at 2, 2 and
    // E5 at 4, 4.
    EXPECT_EQ(Shown(*read.reader->Table(), 2, 2), "r:1");
    EXPECT_EQ(Shown(*read.reader->Table(), 4, 4), "r:2");
    // A whole sheet claimed by a part of a few bytes sizes nothing.
    auto started = std::chrono::steady_clock::now();
    // XFD is column 16384, so the range claims 16384 times 1048576 cells, about 17 thousand
    // million, for a part that holds one.
    std::string huge =
        ZipBytes({{"xl/workbook.xml", Workbook(Sheet("S", "rId1"))},
                  {"xl/worksheets/sheet1.xml", Worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
                                                         "<dimension ref=\"A1:XFD1048576\"/>")}});
    READ small = ReadWorkbook(huge);
    ASSERT_TRUE(small.accepted);
    // The time limit catches a reader that walks or allocates the claimed range and cuts the table
    // down afterwards.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_LE(small.reader->Table()->Rows() * small.reader->Table()->Cols(), 1);
}

TEST(DataXLSX, ArchivesThatAreNoWorkbookOrClaimTooMuchAreRefusedWithTheReason) {
    MessageRecorder messages;
    // 401 elements are opened and none is closed. There is no cell before the fault, so the
    // workbook is refused when it is opened.
    std::string deep = "<worksheet>";
    for (int i = 0; i < 400; ++i)
        deep += "<x>";
    // The text in what only labels a failure. The reason is searched for inside the message, so it
    // may be a part of it, as where the name of the broken part is left out.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a zip archive", "PK\x03\x04 no archive at all", "it is not a zip archive"},
        {"no workbook part", ZipBytes({{"xl/other.xml", "<a/>"}}), "its part xl/workbook.xml is missing"},
        {"no worksheet part", ZipBytes({{"xl/workbook.xml", Workbook(Sheet("S", "rId4"))}}),
         "its part xl/worksheets/sheet4.xml is missing"},
        {"no sheet at all", ZipBytes({{"xl/workbook.xml", Workbook("")}}), "it has no visible sheet"},
        {"a worksheet nested too deep",
         ZipBytes({{"xl/workbook.xml", Workbook(Sheet("S", "rId1"))}, {"xl/worksheets/sheet1.xml", deep}}),
         "is not well-formed XML"},
        {"a broken workbook part", ZipBytes({{"xl/workbook.xml", "<workbook><sheets>"}}),
         "is not well-formed XML"},
        {"an entry claiming 4 GB", FileBytes(Fixtures + "claims-4gb.xlsx"),
         "its part xl/worksheets/sheet1.xml claims 4095 MB"},
    };
    for (const Case& c : cases) {
        auto started = std::chrono::steady_clock::now();
        READ read = ReadWorkbook(c.bytes);
        // The entry that claims 4095 MB has to be refused on its claim; inflating that much first
        // would not keep within the second.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.what;
        EXPECT_FALSE(read.accepted) << c.what;
        EXPECT_EQ(read.raised, 0) << c.what;
        // A search backwards from position 0 can match only at the start, so this asks whether the
        // message begins with the text.
        EXPECT_EQ(messages.Last().rfind("The file cannot be read as Excel 2007 Spreadsheet: ", 0), 0u)
            << c.what;
        EXPECT_NE(messages.Last().find(c.reason), std::string::npos) << c.what << ": " << messages.Last();
    }
    // A worksheet that breaks off after some cells: the import stops with the reason and
    // keeps none of them.
    std::string broken =
        ZipBytes({{"xl/workbook.xml", Workbook(Sheet("S", "rId1"))},
                  {"xl/worksheets/sheet1.xml",
                   "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row></c>"}});
    // The stray end tag comes after a complete first row, so unlike the refused archives above
    // this one raises an error.
    READ cut = ReadWorkbook(broken);
    EXPECT_EQ(cut.raised, 1851);
    EXPECT_NE(messages.Last().find("its part xl/worksheets/sheet1.xml is not well-formed XML"),
              std::string::npos);
    EXPECT_EQ(cut.reader->Table()->Rows(), 0);

    READ absent = ReadWorkbook(OneSheet("<row/>"), "Elsewhere");
    EXPECT_FALSE(absent.accepted);
    EXPECT_NE(messages.Last().find("it has no sheet named Elsewhere"), std::string::npos);
}

namespace {

// Collects the texts of a document's elements.
std::string TextsOf(const TiXmlNode* node) {
    std::string texts;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        texts += child->ToText() ? std::string(child->Value()) : TextsOf(child);
    return texts;
}

} // namespace

TEST(XmlDocument, LoadedWholeOrPieceByPieceWithLineFeedsForEveryLineEnd) {
    XmlDocument pieces;
    // The calls have a fixed order: BeforeInsert, the pieces one after the other, then
    // AfterInsert, and only then is the tree read.
    ASSERT_TRUE(pieces.BeforeInsert());
    // A carriage return ending one piece and a line feed beginning the next are one end.
    pieces.Insert("<a>one\r", 7);
    pieces.Insert("\ntwo\rthree\r\n", 12);
    // The length 8 ends the piece right after the end tag. The rest of the literal would be text
    // outside the root, so Insert has to go by the length and not by the terminator.
    pieces.Insert("four</a>and more", 8);
    ASSERT_TRUE(pieces.AfterInsert());
    EXPECT_EQ(TextsOf(&pieces), "one\ntwo\nthree\nfour");

    TempFolder folder;
    std::string path = folder.Write("doc.xml", "<a>x\r\ny</a>");
    // Binary mode keeps the C library from turning CR LF into a line feed before the document sees
    // it.
    FILE* file = std::fopen(path.c_str(), "rb");
    XmlDocument whole;
    // The document borrows the file: the test rewinds it for a second document and closes it
    // itself.
    whole.SetFile(file);
    // The length counts the bytes in the file, 11 with the CR, although the text loaded is one
    // shorter.
    EXPECT_TRUE(whole.Load(11, TIXML_ENCODING_UTF8));
    EXPECT_EQ(TextsOf(&whole), "x\ny");
    std::rewind(file);
    XmlDocument tooLong;
    tooLong.SetFile(file);
    EXPECT_FALSE(tooLong.Load(500, TIXML_ENCODING_UTF8)) << "fewer bytes than the length given";
    EXPECT_EQ(tooLong.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    std::fclose(file);
}

TEST(XmlScanner, TagsTextsAndEntitiesAndTheFaultsItStopsAt) {
    // The declaration, the comment and the line feeds outside the root give no token, and names
    // come without their prefix, so x:root is seen as root.
    XmlScanner scanner("<?xml version=\"1.0\"?>\n<!-- a comment --><x:root a=\"1 &amp; 2\" b='&#x141;&lt;'>"
                       "one &amp; &#322;<![CDATA[<raw> &amp;]]><empty/><x:inner>two</x:inner></x:root>\n");
    std::vector<std::string> seen;
    std::string text;
    for (XMLTOKEN tag = scanner.Next(); tag.kind != XMLTOKEN::Finished; tag = scanner.Next()) {
        ASSERT_NE(tag.kind, XMLTOKEN::Malformed);
        if (tag.kind == XMLTOKEN::Text) {
            // AppendText adds to the string it is given, so the text of the token before must go
            // first.
            text.clear();
            XmlScanner::AppendText(tag, text);
            seen.push_back("text " + text);
            continue;
        }
        // The array is indexed by the token's kind, so it relies on Start, End and Empty being 0,
        // 1 and 2 in this order.
        const char* kinds[] = {"start ", "end ", "empty "};
        seen.push_back(kinds[tag.kind] + std::string(tag.name));
        std::string value;
        if (tag.name == "root" && tag.kind == XMLTOKEN::Start) {
            ASSERT_TRUE(XmlScanner::Attribute(tag.attributes, "a", value));
            EXPECT_EQ(value, "1 & 2");
            ASSERT_TRUE(XmlScanner::Attribute(tag.attributes, "b", value));
            // The reference &#x141; is an L with stroke, C5 81 in UTF-8. The value stands in
            // single quotes, which count as much as double ones.
            EXPECT_EQ(value, "\xC5\x81<");
            EXPECT_FALSE(XmlScanner::Attribute(tag.attributes, "c", value));
        }
    }
    // The CDATA section comes as a text token of its own, and its &amp; stays as written, while
    // the one in the plain text is decoded.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start root", "text one & \xC5\x82", "text <raw> &amp;",
                                        "empty empty", "start inner", "text two", "end inner", "end root"}));
    // Besides crossed and unclosed tags, these cover what is wrong around the root: a second root,
    // text after it, an end tag without a start and an empty document.
    for (const char* bad : {"<a><b></a></b>", "<a/><b/>", "<a/>text", "<a", "<a>", "", "<a b=\"1></a>",
                            "<a><![CDATA[never closed</a>", "</a>"}) {
        XmlScanner faulty(bad);
        XMLTOKEN tag = faulty.Next();
        // Good tokens may come before the fault, so the loop goes on to either end; stopping at
        // Finished as well keeps a fault that was overlooked from looping.
        while (tag.kind != XMLTOKEN::Finished && tag.kind != XMLTOKEN::Malformed)
            tag = faulty.Next();
        EXPECT_EQ(tag.kind, XMLTOKEN::Malformed) << bad;
    }
}
