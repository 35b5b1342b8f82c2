// dBase input. The header's counts are checked against the file before anything is
// read: the descriptors end at their terminator or the header's length, record i lies
// at the header length plus i record lengths, and a file holding fewer records than
// its header claims is refused. Texts come in the code page the language byte names,
// else as UTF-8 when they are, else as Windows-1252; the blanks that pad a field are
// not part of its text, and quotes are removed only from around the whole text. A number
// field's text, kept as written, is its digits as the file holds them. Deleted records
// are read like the others.
#include "interchange/DataDBF.h"

#include "base/CodePages.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "tables/SpreadReport.h"
#include "base/Utf8.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long DBFKind = 128;
constexpr const char* FormatName = "DBF";
constexpr size_t NameBytes = 11;
constexpr int DBase7 = 4;
constexpr size_t DateDigits = 8;

// The code page of a language driver byte; CodePageNone for 0 and bytes not listed.
long LanguageCodePage(unsigned char driver) {
    struct DRIVER {
        unsigned char byte;
        long codePage;
    };
    static const DRIVER drivers[] = {
        {0x01, 437}, {0x02, 850},   {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},  {0x0A, 850},
        {0x0B, 437}, {0x0D, 437},   {0x0E, 850},  {0x0F, 437},   {0x10, 850},  {0x11, 437},  {0x12, 850},
        {0x13, 932}, {0x14, 850},   {0x15, 437},  {0x16, 850},   {0x17, 865},  {0x18, 437},  {0x19, 437},
        {0x1A, 850}, {0x1B, 437},   {0x1C, 863},  {0x1D, 850},   {0x1F, 852},  {0x22, 852},  {0x23, 852},
        {0x24, 860}, {0x25, 850},   {0x26, 866},  {0x37, 850},   {0x40, 852},  {0x4D, 936},  {0x4E, 949},
        {0x4F, 950}, {0x50, 874},   {0x57, 1252}, {0x58, 1252},  {0x59, 1252}, {0x64, 852},  {0x65, 866},
        {0x66, 865}, {0x67, 861},   {0x6A, 737},  {0x6B, 857},   {0x6C, 863},  {0x78, 950},  {0x79, 949},
        {0x7A, 936}, {0x7B, 932},   {0x7C, 874},  {0x7D, 1255},  {0x7E, 1256}, {0x86, 737},  {0x87, 852},
        {0x88, 857}, {0x96, 10007}, {0xC8, 1250}, {0xC9, 1251},  {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
    };
    for (const DRIVER& d : drivers)
        if (d.byte == driver) return d.codePage;
    return CodePageNone;
}

TOKENTYPES KindOfType(char letter) {
    switch (letter) {
    case 'D':
        return TokenDate3;
    case 'F':
    case 'N':
        return TokenReal;
    case 'C':
        return TokenLiteral;
    default:
        return TokenUnknown;
    }
}

bool AllDigits(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

} // namespace

struct DataDBF::CONTENT {
    std::string bytes;
    long record = -1; // -1: the row of names
    long field = 0;
    long recordCount = 0;
    size_t headerLength = 0;
    size_t recordLength = 0;
    long codePage = CodePageNone;
    std::vector<DBFCOLUMNINFO> fields;
    std::vector<size_t> offsets; // of each field within its record, after the flag byte

    char text[SprdTextSize] = {};

    // The field of the current record as its text and in the token buffer.
    void FieldToken(long n) {
        const DBFCOLUMNINFO& f = fields[static_cast<size_t>(n)];
        const char* at = bytes.data() + headerLength + static_cast<size_t>(record) * recordLength +
                         offsets[static_cast<size_t>(n)];
        auto width = static_cast<size_t>(f.width);
        while (width > 0 && (at[width - 1] == ' ' || at[width - 1] == 0))
            --width;
        // A number field is written right-aligned: the blanks before it are no part of it.
        for (; f.type == TokenReal && width > 0 && *at == ' '; ++at)
            --width;
        size_t length = CodePageToUtf8(codePage, text, sizeof text, at, width);
        if (f.type == TokenDate3 && length == DateDigits && AllDigits(text, length)) {
            char date[DateDigits + 3];
            fmtString(date, "%.4s/%.2s/%.2s", text, text + 4, text + 6);
            length = CopyBounded(text, sizeof text, date);
        }
        // Quotes around the whole text are removed; a quote inside or at one end is text.
        if (length >= 2 && (text[0] == '"' || text[0] == '\'') && text[length - 1] == text[0]) {
            std::memmove(text, text + 1, length - 2);
            text[length - 2] = 0;
        }
        CopyBounded(token, TokenMaxLength + 1, text);
    }
    void NameToken(long n) {
        CopyBounded(text, sizeof text, fields[static_cast<size_t>(n)].name);
        CopyBounded(token, TokenMaxLength + 1, text);
    }
};

DataDBF::DataDBF() : content(std::make_unique<CONTENT>()) {}

DataDBF::~DataDBF() = default;

const char* DataDBF::OptionName() {
    return ReaderNamesOf(DBFKind)->optionName;
}

const char* DataDBF::LongName() {
    return ReaderNamesOf(DBFKind)->longName;
}

long DataDBF::FieldCount() const {
    return static_cast<long>(content->fields.size());
}

long DataDBF::RecordCount() const {
    return content->recordCount;
}

LOGICAL DataDBF::Header() {
    CONTENT& c = *content;
    c = CONTENT{};
    c.bytes = UnitContents(input, FormatName);
    ByteCursor in(c.bytes);
    if (in.Size() < DBFHeaderSize) NotThisFormat(FormatName);
    int version = in.U8() & 7;
    in.Skip(1);
    int month = in.U8(), day = in.U8();
    // dBase 7 passes the version test but has a longer header and longer descriptors.
    if (version < 3 || version == DBase7 || month < 1 || month > 12 || day < 1 || day > 31)
        NotThisFormat(FormatName);
    uint32_t claimed = in.U32();
    c.headerLength = in.U16();
    c.recordLength = in.U16();
    c.codePage = LanguageCodePage(static_cast<unsigned char>(c.bytes[DBFLanguageOffset]));

    size_t recordFields = 1;
    for (size_t at = DBFHeaderSize; at + DBFDescriptorSize <= c.headerLength; at += DBFDescriptorSize) {
        if (at + DBFDescriptorSize > c.bytes.size() || c.bytes[at] == static_cast<char>(DBFTerminator)) break;
        ByteCursor d(c.bytes.data() + at, DBFDescriptorSize);
        DBFCOLUMNINFO f{};
        const auto* name = reinterpret_cast<const char*>(d.Take(NameBytes));
        CodePageToUtf8(c.codePage, f.name, sizeof f.name, name, strnlen(name, NameBytes));
        f.type = KindOfType(static_cast<char>(d.U8()));
        d.Skip(4);
        f.width = d.U8();
        f.decimals = d.U8();
        c.offsets.push_back(recordFields);
        recordFields += static_cast<size_t>(f.width);
        c.fields.push_back(f);
    }
    if (c.fields.empty()) NotThisFormat(FormatName);
    if (c.headerLength > c.bytes.size()) Damaged("its header runs past the end of the file");
    if (c.recordLength < recordFields)
        Damaged("its records (%ld bytes) are shorter than their fields (%ld bytes)",
                static_cast<long>(c.recordLength), static_cast<long>(recordFields));
    size_t held = (c.bytes.size() - c.headerLength) / c.recordLength;
    if (claimed > held)
        Damaged("its header claims %lu records, but the file holds %lu", static_cast<unsigned long>(claimed),
                static_cast<unsigned long>(held));
    c.recordCount = static_cast<long>(claimed);

    info.layout = 0;
    skipRows = 0;
    info.options = 1;
    labelsFlag = TRUE;
    datesFlag = FALSE;
    info.dateFormat = FALSE;
    c.record = -1;
    c.field = 0;
    return TRUE;
}

TOKENTYPES DataDBF::NextData(long* row, long* column) {
    CONTENT& c = *content;
    if (c.fields.empty()) return TokenEndOfData;
    if (c.field >= FieldCount()) {
        ++c.record;
        c.field = 0;
    }
    if (c.record >= c.recordCount) return TokenEndOfData;
    if (c.record < 0)
        c.NameToken(c.field);
    else
        c.FieldToken(c.field);
    *row = c.record + 1;
    *column = c.field++;
    return ItemType();
}

TOKENTYPES DataDBF::ItemType() {
    CONTENT& c = *content;
    if (c.record < 0) return TokenLiteral;
    long n = c.field > 0 ? c.field - 1 : 0;
    auto kind = static_cast<TOKENTYPES>(c.fields[static_cast<size_t>(n)].type);
    // A number field is a number even when blank (the missing value); a blank text or
    // date is nothing. A number field that holds what is no number ("555 1234", "12,5")
    // is text, never the number its beginning reads. A character field is classified
    // by what it holds, unless every number is to be kept as written: then it is text,
    // the zeros of an ID ("007") and a number's form ("123.9", "1E5") with it, and reads
    // back as a number only where one is asked for.
    if (kind == TokenReal) return !token[0] || TokenIsDecimal() ? kind : TokenLiteral;
    if (!token[0]) return TokenEmpty;
    if (kind != TokenLiteral) return kind;
    return keepWritten == WrittenEvery ? TokenLiteral : TokenTypeStd(info);
}

void DataDBF::ItemText(char* text, size_t size) {
    CopyBounded(text, size, content->text);
}

LOGICAL DataDBF::NumbersWritten() const {
    const CONTENT& c = *content;
    if (c.record < 0 || c.field < 1 || c.field > FieldCount()) return FALSE;
    // A blank number field (no text once its padding is gone) is the missing value; a
    // character field that holds a number holds it as written.
    int type = c.fields[static_cast<size_t>(c.field - 1)].type;
    return (type == TokenReal || type == TokenLiteral) && c.text[0] && TokenIsDecimal() ? TRUE : FALSE;
}

LOGICAL DataDBF::NextColumn() {
    CONTENT& c = *content;
    if (c.field >= FieldCount() || c.record >= c.recordCount) return FALSE;
    if (c.record < 0)
        c.NameToken(c.field);
    else
        c.FieldToken(c.field);
    ++c.field;
    return TRUE;
}

void DataDBF::NextRow() {
    CONTENT& c = *content;
    if (c.record < c.recordCount) ++c.record;
    c.field = 0;
}

LOGICAL DataDBF::ColumnDescrip(long n, char* name, long* width) {
    CONTENT& c = *content;
    if (n < 0 || n >= FieldCount()) return FALSE;
    CopyBounded(name, DBFNameSize, c.fields[static_cast<size_t>(n)].name);
    *width = c.fields[static_cast<size_t>(n)].width;
    return TRUE;
}
