// Lotus input. Every record is a 16-bit type and a 16-bit length (little-endian) and
// its body; a body that runs past the end of the file, or a cell record shorter than
// its fixed part, refuses the file with the reason. Labels are read as UTF-8 when they
// are, else in the DOS code page 850 of Lotus's character set, as LibreOffice and
// gnumeric read them.
#include "interchange/DataWKS.h"

#include "base/CodePages.h"
#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Missing.h"
#include "interchange/SpreadsheetDates.h"
#include "base/TextEncoding.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr long WKSKind = 127;
constexpr const char* FormatName = "WKS/WK1/WK3/WK4";
constexpr long WarningOtherSheet = 1821;
// Start value for the search of the smallest date column and row; while the column still holds it,
// NextData goes on looking at format records.
constexpr long NoDateYet = 32767;
constexpr size_t LabelCharacters = 255;

enum RECORDTYPE : uint16_t {
    RecordBOF = 0,
    RecordEOF = 1,
    RecordInteger = 13,
    RecordNumber = 14,
    RecordLabel = 15,
    RecordFormula = 16,
    RecordFormat3 = 19,
    RecordLabel3 = 22,
    RecordNumber3 = 23,
    RecordSmall3 = 24,
    RecordFormula3 = 25,
};

enum FORM { FormWK1 = 0, FormWK3 = 1 };

constexpr uint16_t WK3Version = 0x1000;
constexpr uint16_t WK4Version = 0x1002;
constexpr uint16_t WK3BOFLength = 26;
constexpr uint16_t WK1BOFLength = 2;

// A format byte of the special kinds whose numbers are dates (and times).
bool IsDateFormat(uint8_t format) {
    // Bits 4 to 6 must all be set and bit 7 is ignored, so 0x72 and 0xF2 both pass here and are
    // then judged by their low four bits, 2, as dates.
    if ((format & 0x70) != 0x70) return false;
    switch (format & 0x0F) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

bool IsQuotePrefix(char c) {
    return c == '\'' || c == '"' || c == '^';
}

} // namespace

// Converts an 80-bit extended number: a 64-bit mantissa whose top bit is the integer bit, then a
// word with the sign and a 15-bit exponent biased by 16383. For 1.0 the mantissa is 2^63 and the
// word 0x3FFF: the shift by 11 leaves 2^52, and ldexp scales it by -52.
double LotusExtendedValue(const unsigned char bytes[10]) {
    ByteCursor in(bytes, 10);
    uint64_t mantissa = in.U64();
    uint16_t word = in.U16();
    int exponent = word & 0x7FFF;
    // An exponent of all ones marks an infinity or a NaN, neither of which is a usable value.
    if (exponent == 0x7FFF) return missing;
    // Zero, or a number far below what a double can hold.
    if (exponent == 0 && !(mantissa >> 63)) return 0.0;
    // The integer bit and the first 52 bits of the fraction, as a double holds them.
    double value = std::ldexp(static_cast<double>(mantissa >> 11), exponent - 16383 - 52);
    // The 15-bit exponent reaches far beyond a double's range, so ldexp can overflow to infinity.
    if (!std::isfinite(value)) return missing;
    return word & 0x8000 ? -value : value;
}

// Unpacks a number held in 16 bits. With the low bit clear, the upper 15 bits are a signed
// integer: 0x000A gives 5. With it set, bits 1 to 3 choose a factor and the upper 12 bits are a
// signed multiplier: 0x0035 gives 3 times 0.05, or 0.15.
double LotusSmallNumber(uint16_t word) {
    static const double factors[8] = {5000, 500, 0.05, 0.005, 0.0005, 0.00005, 0.0625, 0.015625};
    auto value = static_cast<int16_t>(word);
    if (!(word & 1)) return static_cast<double>(value >> 1);
    return static_cast<double>(value >> 4) * factors[(word >> 1) & 7];
}

struct DataWKS::CONTENT {
    std::string bytes;
    FORM form = FormWK1;
    size_t position = 0;
    long firstDateColumn = NoDateYet;
    long firstDateRow = NoDateYet;

    // The next record's type and body; FALSE at the end of the file.
    bool NextRecord(DataWKS& reader, uint16_t& type, ByteCursor& body) {
        // position never passes the end of bytes, so this unsigned subtraction cannot wrap; the
        // length test below relies on that too.
        if (bytes.size() - position < 4) return false;
        ByteCursor head(bytes.data() + position, 4);
        type = head.U16();
        uint16_t length = head.U16();
        if (length > bytes.size() - position - 4)
            reader.Damaged("a record at byte %lu runs past the end of the file",
                           static_cast<unsigned long>(position));
        body = ByteCursor(bytes.data() + position + 4, length);
        position += 4 + length;
        return true;
    }
    void ReadDateFormats(const ByteCursor& record);
};

// The first date-formatted column and row of the first sheet, from its format records.
void DataWKS::CONTENT::ReadDateFormats(const ByteCursor& record) {
    ByteCursor body = record;
    uint8_t sheet = body.U8();
    uint8_t second = body.U8();
    long row = body.U16();
    if (body.Overrun() || sheet != 0 || second != 0) return;
    long column = 0;
    while (body.Left() >= 4) {
        const uint8_t* entry = body.Take(4);
        long span = 1;
        // With the top bit of the fourth byte set, one more byte tells how many further columns
        // share the entry. An entry at column 2 followed by a 4 covers columns 2 to 6, and the
        // next entry starts at column 7.
        if ((entry[3] & 0x80) && body.Left() >= 1) span = body.U8() + 1L;
        if (IsDateFormat(entry[0])) {
            if (column < firstDateColumn) firstDateColumn = column;
            if (row < firstDateRow) firstDateRow = row;
        }
        column += span;
    }
}

DataWKS::DataWKS() : content(std::make_unique<CONTENT>()) {}

DataWKS::~DataWKS() = default;

const char* DataWKS::OptionName() {
    return ReaderNamesOf(WKSKind)->optionName;
}

const char* DataWKS::LongName() {
    return ReaderNamesOf(WKSKind)->longName;
}

// The date column and row already found are kept, so a second pass knows them from its first cell
// on; Header is what clears them.
void DataWKS::Rewind() {
    if (input) input->Rewind();
    content->position = 0;
    currentRow = 0;
}

LOGICAL DataWKS::Header() {
    CONTENT& c = *content;
    c = CONTENT{};
    c.bytes = UnitContents(input, FormatName);
    ByteCursor in(c.bytes);
    uint16_t type = in.U16();
    uint16_t length = in.U16();
    uint16_t version = in.U16();
    if (in.Overrun() || type != RecordBOF) NotThisFormat(FormatName);
    // The length of the opening record tells the two layouts apart; the longer one must also carry
    // one of the two known versions.
    if (length == WK1BOFLength)
        c.form = FormWK1;
    else if (length == WK3BOFLength && (version == WK3Version || version == WK4Version))
        c.form = FormWK3;
    else
        NotThisFormat(FormatName);
    info.dateFormat = FALSE;
    info.options = 51;
    datesFlag = FALSE;
    labelsFlag = TRUE;
    NoItem();
    // Reading starts at the opening record again; NextData passes over it because its type is not
    // a cell's.
    c.position = 0;
    return TRUE;
}

TOKENTYPES DataWKS::NextData(long* row, long* column) {
    CONTENT& c = *content;
    uint16_t type = 0;
    ByteCursor body;
    for (;;) {
        if (!c.NextRecord(*this, type, body) || type == RecordEOF) {
            NoItem();
            return TokenEndOfData;
        }
        if (c.form == FormWK1 && type >= RecordInteger && type <= RecordFormula) break;
        if (c.form == FormWK3 && type >= RecordLabel3 && type <= RecordFormula3) break;
        // Format records are read only until one yields a date column, so the column and row come
        // from that same record.
        if (c.form == FormWK3 && type == RecordFormat3 && c.firstDateColumn == NoDateYet)
            c.ReadDateFormats(body);
    }
    size_t fixed = 0;
    uint8_t format = 0;
    if (c.form == FormWK1) {
        format = body.U8();
        *column = body.U16();
        *row = body.U16();
        // Format, column and row take 5 bytes; an integer adds 2 and a double 8. A label needs no
        // more than the 5.
        fixed = type == RecordInteger ? 7 : type == RecordLabel ? 5 : 13;
    } else {
        *row = body.U16();
        // Here the row comes first, then one byte each for sheet and column: 4 bytes, to which a
        // small number adds 2 and an extended one 10.
        uint8_t sheet = body.U8();
        *column = body.U8();
        fixed = type == RecordSmall3 ? 6 : type == RecordLabel3 ? 4 : 14;
        if (sheet != 0) {
            warn(WarningOtherSheet);
            // Only the first sheet is read. Moving to the end makes later calls return the end of
            // data at once, without a second warning, until Rewind.
            c.position = c.bytes.size();
            NoItem();
            return TokenEndOfData;
        }
    }
    // Must come before the values are read below, since the extended number is taken as a plain
    // pointer to 10 bytes. NextRecord has already moved past the record, so its start is found by
    // going back over the body and the 4-byte head.
    if (body.Size() < fixed)
        Damaged("a cell record at byte %lu is shorter than its fields",
                static_cast<unsigned long>(c.position - body.Size() - 4));
    double value = 0;
    switch (type) {
    case RecordLabel:
    case RecordLabel3: {
        const auto* label = reinterpret_cast<const char*>(body.Here());
        // The count stops at the end of the record, so a label without a closing zero does not run
        // into the next one.
        size_t n = strnlen(label, body.Left());
        char text[TokenBufferSize * 2];
        size_t length = Utf8IsValid(label, n) ? CodePageToUtf8(CodePageUtf8, text, sizeof text, label, n)
                                              : CodePageToUtf8(CodePageDOSLatin, text, sizeof text, label, n);
        // A leading quote mark is dropped from the text and passed on as the quoted flag instead:
        // '1990 arrives as 1990, marked as quoted.
        bool quoted = length > 0 && IsQuotePrefix(text[0]);
        return quoted ? TextItem(text + 1, length - 1, LabelCharacters, true)
                      : TextItem(text, length, LabelCharacters, false);
    }
    case RecordInteger:
        value = body.I16();
        break;
    case RecordNumber:
    case RecordFormula:
        value = body.F64();
        break;
    case RecordNumber3:
    case RecordFormula3:
        value = LotusExtendedValue(body.Take(10));
        break;
    case RecordSmall3:
        value = LotusSmallNumber(body.U16());
        break;
    default:
        break;
    }
    // A WK1 cell carries its own format. In the other form, each number in the first date column
    // or the first date row is tried as a date.
    bool dated =
        c.form == FormWK1 ? IsDateFormat(format) : (*column == c.firstDateColumn || *row == c.firstDateRow);
    YMDINFO date{};
    // A value that does not convert to a date stays a plain number.
    if (dated && SerialToDate(value, DateSystem1900, date)) return DateItem(date, false);
    return NumberItem(value);
}
