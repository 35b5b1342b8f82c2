// XLSX input. The archive is read from memory; each part's size is checked before it
// is inflated (XmlDocument.h). The workbook, its relationships, shared strings and
// styles are parsed with TinyXML; the worksheet, which holds every cell, is checked and
// then read cell by cell through the pull scanner (XmlScanner.h), without a tree. A sheet's part is found
// through the workbook's relationships, as every generator names it, and by the number of its relationship
// only when those are missing. Hidden sheets are not offered. Shared and inline strings
// join the texts of all their runs, their _xHHHH_ escapes decoded; a shared-string or
// style index past its list gives an empty text or no style; a cell or row without a
// reference follows the one before.
#include "interchange/DataXLSX.h"

#include "base/CodePages.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "interchange/NumberShapes.h"
#include "interchange/SpreadsheetDates.h"
#include "base/Utf8.h"
#include "interchange/XmlDocument.h"
#include "interchange/XmlScanner.h"
#include "interchange/ZipInput.h"

#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr long XLSXKind = 126;
constexpr const char* FormatName = "XLSX";
constexpr size_t TextCharacters = 250;
// A reference's row or column never grows past this; such a cell is refused when stored.
constexpr long ReferenceLimit = 1L << 30;
// The least bytes a cell takes in a worksheet part: a dimension claiming more cells
// than the part can hold does not size the table.
constexpr size_t LeastCellBytes = 8;
constexpr int CaseSensitive = 1;
constexpr int CaseInsensitive = 2;

enum DATEFORM { NoDate, YearMonthDay, YearMonth };

// What a number format makes of a number: a date, or the number in a shape.
struct NUMBERFORMAT {
    DATEFORM date = NoDate;
    NUMBERSHAPE shape;
};

NUMBERFORMAT NumberFormatOf(const char* code) {
    DATELETTERS letters = DateLettersOf(code);
    NUMBERFORMAT format{NoDate, NumberShapeOf(code)};
    if (letters.year) format.date = letters.day ? YearMonthDay : YearMonth;
    return format;
}

// The built-in formats a workbook uses by number without writing them out.
std::unordered_map<long, NUMBERFORMAT> BuiltInFormats() {
    std::unordered_map<long, NUMBERFORMAT> formats;
    for (long id : {14, 15, 16, 22})
        formats[id].date = YearMonthDay;
    formats[17].date = YearMonth;
    for (const auto& [id, code] : BuiltInNumberFormats)
        formats[id] = NumberFormatOf(code);
    return formats;
}

const char* Attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

long NumberOf(const char* text, long fallback) {
    long value = 0;
    auto [end, failed] = std::from_chars(text, text + std::strlen(text), value);
    return failed == std::errc() && end != text ? value : fallback;
}

// A cell reference (letters for the column, digits for the row, upper-case letters
// only) as a 0-based row and column; -1 for a part that is missing.
void ParseReference(const char* ref, long& row, long& column) {
    long letters = 0, digits = 0;
    bool anyLetter = false, anyDigit = false;
    const char* at = ref;
    for (; *at >= 'A' && *at <= 'Z'; ++at) {
        anyLetter = true;
        letters = letters < ReferenceLimit ? letters * 26 + (*at - 'A' + 1) : ReferenceLimit;
    }
    for (; *at >= '0' && *at <= '9'; ++at) {
        anyDigit = true;
        digits = digits < ReferenceLimit ? digits * 10 + (*at - '0') : ReferenceLimit;
    }
    column = anyLetter ? letters - 1 : -1;
    row = anyDigit ? digits - 1 : -1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of the escape _xHHHH_ at text, -1 when none stands there.
long EscapedUnit(const std::string& text, size_t at) {
    if (text.compare(at, 2, "_x") != 0 || at + 7 > text.size() || text[at + 6] != '_') return -1;
    long unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// A text with its escaped characters decoded: the format writes a character that XML
// cannot hold (a control character) as _xHHHH_, its UTF-16 unit in hexadecimal, and an
// underscore that would begin such an escape as _x005F_. Taken by value, so that a text
// without escapes, as most are, is handed back without a copy.
std::string Unescaped(std::string text) {
    if (text.find("_x") == std::string::npos) return text;
    std::string out;
    std::vector<uint16_t> units;
    auto flush = [&] {
        if (units.empty()) return;
        std::string decoded(units.size() * 3 + 1, '\0');
        decoded.resize(Utf16ToUtf8(decoded.data(), decoded.size(), units.data(), units.size()));
        out += decoded;
        units.clear();
    };
    for (size_t at = 0; at < text.size();) {
        long unit = EscapedUnit(text, at);
        if (unit >= 0) {
            units.push_back(static_cast<uint16_t>(unit));
            at += 7;
            continue;
        }
        flush();
        out += text[at++];
    }
    flush();
    return out;
}

// The texts of every run of a string item (si or is): t children and the t of each r,
// never the phonetic runs.
std::string JoinedText(const TiXmlElement* item) {
    std::string text;
    for (const TiXmlElement* child = item->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Value();
        const TiXmlElement* t = std::strcmp(name, "t") == 0   ? child
                                : std::strcmp(name, "r") == 0 ? child->FirstChildElement("t")
                                                              : nullptr;
        if (t && t->GetText()) text += t->GetText();
    }
    return text;
}

} // namespace

struct DataXLSX::CONTENT {
    std::string bytes;
    ZIPMEMORY memory;
    unzFile archive = nullptr;
    std::unique_ptr<TiXmlZipDocument> document;
    std::vector<std::string> sharedStrings;
    std::unordered_map<long, NUMBERFORMAT> numberFormats;
    std::vector<NUMBERFORMAT> cellStyles;
    int dateSystem = DateSystem1900;
    std::string reason = "it is not an Excel 2007 workbook";
    size_t partSize = 0;
    // The worksheet's text and the scanner walking its cells.
    std::string sheetText;
    std::unique_ptr<XmlScanner> cells;
    std::string partName;
    long rowIndex = -1;
    long columnIndex = -1;
    // The cell being read: its attributes and its value or inline text.
    std::string ref, type, style, value;
    bool hasValue = false;

    // Locates, opens and loads a part; FALSE (with the reason) when it fails, or when
    // it is missing and needed.
    bool LoadPart(const char* name, int caseSensitivity, bool needed);
    // Opens a part as LoadPart does and gives its text unparsed.
    bool ReadPart(const char* name, int caseSensitivity, std::string& text);
    // Reads the worksheet up to its cells: its root and its size. FALSE (with the
    // reason) when the part holds no worksheet or is not well-formed that far; a fault
    // further on is met as the cells are read.
    bool OpenWorksheet(const char* name, std::string& dimension);
    // The cell whose start was just read, up to its end: value, inline text, attributes.
    void ReadCell(const XMLTOKEN& start);
    void ReadSharedStrings();
    void ReadStyles();
    bool ReadWorkbook(DataXLSX& reader);
    std::unordered_map<std::string, std::string> Relationships();
};

bool DataXLSX::CONTENT::LoadPart(const char* name, int caseSensitivity, bool needed) {
    if (unzLocateFile(archive, name, caseSensitivity) != UNZ_OK) {
        if (needed) reason = std::string("its part ") + name + " is missing";
        return false;
    }
    unz_file_info64 entry{};
    unzGetCurrentFileInfo64(archive, &entry, nullptr, 0, nullptr, 0, nullptr, 0);
    partSize = static_cast<size_t>(std::min<unsigned long long>(entry.uncompressed_size, SIZE_MAX));
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        reason = std::string("its part ") + name + " cannot be opened";
        return false;
    }
    bool loaded = document->LoadZip(TIXML_ENCODING_UTF8);
    // The checksum is checked when the part is closed.
    bool whole = unzCloseCurrentFile(archive) == UNZ_OK;
    if (!loaded) reason = document->Reason();
    if (loaded && !whole) reason = std::string("its part ") + name + " is damaged";
    return loaded && whole;
}

bool DataXLSX::CONTENT::ReadPart(const char* name, int caseSensitivity, std::string& text) {
    if (unzLocateFile(archive, name, caseSensitivity) != UNZ_OK) {
        reason = std::string("its part ") + name + " is missing";
        return false;
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        reason = std::string("its part ") + name + " cannot be opened";
        return false;
    }
    bool read = document->ReadZip(text);
    bool whole = unzCloseCurrentFile(archive) == UNZ_OK;
    if (!read) reason = document->Reason();
    if (read && !whole) reason = std::string("its part ") + name + " is damaged";
    return read && whole;
}

bool DataXLSX::CONTENT::OpenWorksheet(const char* name, std::string& dimension) {
    cells = std::make_unique<XmlScanner>(sheetText);
    partName = name;
    bool root = true;
    for (XMLTOKEN tag = cells->Next(); tag.kind != XMLTOKEN::Finished; tag = cells->Next()) {
        if (tag.kind == XMLTOKEN::Malformed) {
            reason = "its part " + partName + " is not well-formed XML";
            return false;
        }
        bool element = tag.kind == XMLTOKEN::Start || tag.kind == XMLTOKEN::Empty;
        if (element && root && tag.name != "worksheet") {
            reason = "its part " + partName + " holds no worksheet";
            return false;
        }
        if (element && !root && tag.name == "dimension" && cells->Depth() <= 2)
            XmlScanner::Attribute(tag.attributes, "ref", dimension);
        if (tag.kind == XMLTOKEN::Start && tag.name == "sheetData") return true;
        root = root && !element;
    }
    cells.reset();
    return true;
}

void DataXLSX::CONTENT::ReadCell(const XMLTOKEN& start) {
    if (!XmlScanner::Attribute(start.attributes, "r", ref)) ref.clear();
    if (!XmlScanner::Attribute(start.attributes, "t", type)) type.clear();
    if (!XmlScanner::Attribute(start.attributes, "s", style)) style.clear();
    value.clear();
    hasValue = false;
    if (start.kind == XMLTOKEN::Empty) return;
    // Within the cell: the text of v, or of every t of an inline string (its runs
    // joined, never the phonetic runs); formulas and the rest are passed over.
    size_t cellDepth = cells->Depth();
    size_t textDepth = 0;
    bool phonetic = false;
    for (XMLTOKEN tag = cells->Next(); tag.kind != XMLTOKEN::Finished && tag.kind != XMLTOKEN::Malformed;
         tag = cells->Next()) {
        if (tag.kind == XMLTOKEN::End && cells->Depth() < cellDepth) return;
        if (tag.kind == XMLTOKEN::Start && tag.name == "rPh") phonetic = true;
        if (tag.kind == XMLTOKEN::End && tag.name == "rPh") phonetic = false;
        if (tag.kind == XMLTOKEN::Start && !phonetic &&
            (tag.name == "v" || (tag.name == "t" && type == "inlineStr"))) {
            textDepth = cells->Depth();
            hasValue = true;
        }
        if (tag.kind == XMLTOKEN::Empty && tag.name == "v") hasValue = true;
        if (tag.kind == XMLTOKEN::End && textDepth && cells->Depth() < textDepth) textDepth = 0;
        if (tag.kind == XMLTOKEN::Text && textDepth && cells->Depth() == textDepth)
            XmlScanner::AppendText(tag, value);
    }
}

void DataXLSX::CONTENT::ReadSharedStrings() {
    if (!LoadPart("xl/sharedStrings.xml", CaseSensitive, false)) return;
    const TiXmlElement* root = document->RootElement();
    if (!root || std::strcmp(root->Value(), "sst") != 0) return;
    for (const TiXmlElement* si = root->FirstChildElement("si"); si; si = si->NextSiblingElement("si"))
        sharedStrings.push_back(Unescaped(JoinedText(si)));
}

void DataXLSX::CONTENT::ReadStyles() {
    if (!LoadPart("xl/styles.xml", CaseSensitive, false)) return;
    const TiXmlElement* root = document->RootElement();
    if (!root || std::strcmp(root->Value(), "styleSheet") != 0) return;
    if (const TiXmlElement* formats = root->FirstChildElement("numFmts"))
        for (const TiXmlElement* f = formats->FirstChildElement("numFmt"); f;
             f = f->NextSiblingElement("numFmt"))
            numberFormats[NumberOf(Attribute(f, "numFmtId"), -1)] =
                NumberFormatOf(Attribute(f, "formatCode"));
    if (const TiXmlElement* xfs = root->FirstChildElement("cellXfs")) {
        for (const TiXmlElement* xf = xfs->FirstChildElement("xf"); xf; xf = xf->NextSiblingElement("xf")) {
            auto found = numberFormats.find(NumberOf(Attribute(xf, "numFmtId"), -1));
            cellStyles.push_back(found == numberFormats.end() ? NUMBERFORMAT{} : found->second);
        }
    }
}

// Relationship identifiers to the parts they name, from the workbook's relationships.
std::unordered_map<std::string, std::string> DataXLSX::CONTENT::Relationships() {
    std::unordered_map<std::string, std::string> parts;
    if (!LoadPart("xl/_rels/workbook.xml.rels", CaseSensitive, false)) return parts;
    const TiXmlElement* root = document->RootElement();
    if (!root) return parts;
    for (const TiXmlElement* r = root->FirstChildElement("Relationship"); r;
         r = r->NextSiblingElement("Relationship")) {
        std::string target = Attribute(r, "Target");
        if (target.empty()) continue;
        parts[Attribute(r, "Id")] = target[0] == '/' ? target.substr(1) : "xl/" + target;
    }
    return parts;
}

bool DataXLSX::CONTENT::ReadWorkbook(DataXLSX& reader) {
    std::unordered_map<std::string, std::string> parts = Relationships();
    if (!LoadPart("xl/workbook.xml", CaseSensitive, true)) return false;
    const TiXmlElement* root = document->RootElement();
    if (!root || std::strcmp(root->Value(), "workbook") != 0) {
        reason = "its part xl/workbook.xml holds no workbook";
        return false;
    }
    if (const TiXmlElement* properties = root->FirstChildElement("workbookPr")) {
        const char* date1904 = Attribute(properties, "date1904");
        dateSystem = std::strcmp(date1904, "1") == 0 || std::strcmp(date1904, "true") == 0 ? DateSystem1904
                                                                                           : DateSystem1900;
    }
    const TiXmlElement* list = root->FirstChildElement("sheets");
    for (const TiXmlElement* s = list ? list->FirstChildElement("sheet") : nullptr; s;
         s = s->NextSiblingElement("sheet")) {
        const char* state = Attribute(s, "state");
        if (std::strcmp(state, "hidden") == 0 || std::strcmp(state, "veryHidden") == 0) continue;
        SHEETINFO sheet{};
        CopyBounded(sheet.name, sizeof sheet.name, Attribute(s, "name"));
        const char* id = s->Attribute("r:id");
        auto found = id ? parts.find(id) : parts.end();
        if (found != parts.end()) {
            CopyBounded(sheet.infoText, sizeof sheet.infoText, found->second.c_str());
        } else {
            // Without relationships, the number of the identifier (rId3) names the part.
            std::string number = id ? (std::strlen(id) > 3 ? id + 3 : "") : Attribute(s, "sheetId");
            CopyBounded(sheet.infoText, sizeof sheet.infoText,
                        ("xl/worksheets/sheet" + number + ".xml").c_str());
        }
        reader.AddSheet(sheet);
    }
    return true;
}

DataXLSX::DataXLSX() : content(std::make_unique<CONTENT>()) {}

DataXLSX::~DataXLSX() {
    Finish();
}

const char* DataXLSX::OptionName() {
    return ReaderNamesOf(XLSXKind)->optionName;
}

const char* DataXLSX::LongName() {
    return ReaderNamesOf(XLSXKind)->longName;
}

const char* DataXLSX::RejectReason() {
    return content->reason.c_str();
}

void DataXLSX::Finish() {
    CONTENT& c = *content;
    c.cells.reset();
    c.sheetText.clear();
    c.document.reset();
    if (c.archive) unzClose(c.archive);
    c.archive = nullptr;
    c.sharedStrings.clear();
    c.numberFormats.clear();
    c.cellStyles.clear();
}

LOGICAL DataXLSX::Header() {
    Finish();
    CONTENT& c = *content;
    c = CONTENT{};
    sheets->Adjust(0);
    c.bytes = UnitContents(input, FormatName);
    c.archive = OpenZipInMemory(c.bytes, c.memory);
    unz_global_info64 global{};
    if (!c.archive || unzGetGlobalInfo64(c.archive, &global) != UNZ_OK) {
        c.reason = "it is not a zip archive";
        Finish();
        return FALSE;
    }
    c.document = std::make_unique<TiXmlZipDocument>(c.archive);
    c.numberFormats = BuiltInFormats();
    c.ReadSharedStrings();
    c.ReadStyles();
    if (!c.ReadWorkbook(*this)) {
        Finish();
        return FALSE;
    }
    long sheet = SheetFind();
    if (sheet < 0) {
        c.reason =
            HasSheets() ? std::string("it has no sheet named ") + sheetName : "it has no visible sheet";
        Finish();
        return FALSE;
    }
    if (!SheetReload(sheet)) {
        Finish();
        return FALSE;
    }
    info.dateFormat = FALSE;
    info.options = 51;
    datesFlag = FALSE;
    labelsFlag = TRUE;
    NoItem();
    return TRUE;
}

LOGICAL DataXLSX::SheetReload(long sheet) {
    CONTENT& c = *content;
    if (!c.archive || !c.document) return FALSE;
    if (sheet < 0 || sheet >= SheetCount()) return c.cells ? TRUE : FALSE;
    c.cells.reset();
    const char* part = SheetCharInfo(sheet);
    std::string dimension;
    if (!c.ReadPart(part, CaseInsensitive, c.sheetText) || !c.OpenWorksheet(part, dimension)) {
        c.cells.reset();
        c.sheetText.clear();
        return FALSE;
    }
    if (!dimension.empty()) {
        size_t colon = dimension.find(':');
        long top = 0, left = 0, bottom = 0, right = 0;
        ParseReference(dimension.substr(0, colon).c_str(), top, left);
        ParseReference(colon == std::string::npos ? dimension.c_str() : dimension.c_str() + colon + 1, bottom,
                       right);
        long rows = bottom - top + 1, columns = right - left + 1;
        // Only a size the part can hold, and that an import may hold, grows the table.
        bool fits = rows > 0 && columns > 0 && rows <= ImportRowLimit && columns <= ImportColumnLimit &&
                    rows * columns <= ImportCellLimit &&
                    static_cast<size_t>(rows * columns) <= c.sheetText.size() / LeastCellBytes;
        if (fits) SetBounds(rows, columns);
    }
    c.rowIndex = -1;
    c.columnIndex = -1;
    return TRUE;
}

TOKENTYPES DataXLSX::NextData(long* row, long* column) {
    CONTENT& c = *content;
    for (;;) {
        XMLTOKEN tag = c.cells ? c.cells->Next() : XMLTOKEN{};
        if (tag.kind == XMLTOKEN::Malformed)
            Damaged("its part %s is not well-formed XML", c.partName.c_str());
        if (tag.kind == XMLTOKEN::Finished || (tag.kind == XMLTOKEN::End && tag.name == "sheetData")) {
            c.cells.reset();
            NoItem();
            return TokenEndOfData;
        }
        bool element = tag.kind == XMLTOKEN::Start || tag.kind == XMLTOKEN::Empty;
        if (element && tag.name == "row") {
            std::string number;
            long given = XmlScanner::Attribute(tag.attributes, "r", number) ? NumberOf(number.c_str(), 0) : 0;
            c.rowIndex = given > 0 ? std::min(given, ReferenceLimit) - 1 : c.rowIndex + 1;
            c.columnIndex = -1;
            continue;
        }
        if (!element || tag.name != "c") continue;
        c.ReadCell(tag);
        break;
    }
    long refRow = -1, refColumn = -1;
    ParseReference(c.ref.c_str(), refRow, refColumn);
    c.columnIndex = refColumn >= 0 ? refColumn : c.columnIndex + 1;
    *row = refRow >= 0 ? refRow : c.rowIndex;
    *column = c.columnIndex;

    // A text cell is quoted, so that it stays text however it reads ("00123", an ID);
    // an empty one stays no cell.
    if (c.type == "inlineStr" || c.type == "str") c.value = Unescaped(std::move(c.value));
    if (c.type == "inlineStr")
        return TextItem(c.value.data(), c.value.size(), TextCharacters, !c.value.empty());
    if (!c.hasValue) {
        NoItem();
        token[0] = 0;
        return TokenEmpty;
    }
    if (c.type == "s") {
        long index = NumberOf(c.value.c_str(), -1);
        static const std::string empty;
        const std::string& text = index >= 0 && static_cast<size_t>(index) < c.sharedStrings.size()
                                      ? c.sharedStrings[static_cast<size_t>(index)]
                                      : empty;
        return TextItem(text.data(), text.size(), TextCharacters, !text.empty());
    }
    long style = NumberOf(c.style.c_str(), -1);
    NUMBERFORMAT format = style >= 0 && static_cast<size_t>(style) < c.cellStyles.size()
                              ? c.cellStyles[static_cast<size_t>(style)]
                              : NUMBERFORMAT{};
    bool number = c.type.empty() || c.type == "n";
    if (format.date != NoDate && number) {
        double serial = 0;
        const char* text = c.value.c_str();
        auto [end, failed] = std::from_chars(text, text + c.value.size(), serial);
        YMDINFO date{};
        if (failed == std::errc() && end != text && SerialToDate(serial, c.dateSystem, date))
            return DateItem(date, format.date == YearMonth);
    }
    if (number) return NumberTextItem(c.value.data(), c.value.size(), format.shape);
    return TextItem(c.value.data(), c.value.size(), TextCharacters, c.type == "str" && !c.value.empty());
}
