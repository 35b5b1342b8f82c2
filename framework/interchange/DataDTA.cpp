// Stata data files. The 10-byte header gives the release, the byte order (2 little-
// endian, else big-endian) and the numbers of variables and observations; the
// descriptors follow in fields whose widths depend on the release, then the
// observations. The releases read are those this layout describes (up to 115); the
// counts are checked against the file before anything is taken.
#include "interchange/DataDTA.h"

#include "base/ByteOrder.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Missing.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long DTAKind = 134;
constexpr const char* FormatName = "Stata .dta";
constexpr size_t HeaderSize = 10;
constexpr int FirstRelease = 102;
constexpr int LastRelease = 115;
constexpr int LittleEndian = 2;

enum : int { TypeByte = 251, TypeInt = 252, TypeLong = 253, TypeFloat = 254, TypeDouble = 255 };

// The type code of a release that writes letters.
int FromLetter(int code) {
    // A code that is none of these letters goes through the formula, which takes 127 off a text
    // width: 137 gives (137 + 129) % 256 = 10 bytes. Code 127 gives 0, which Header refuses.
    switch (code) {
    case 'b':
        return TypeByte;
    case 'i':
        return TypeInt;
    case 'l':
        return TypeLong;
    case 'f':
        return TypeFloat;
    case 'd':
        return TypeDouble;
    default:
        return (code + 129) % 256;
    }
}

// A text type is its own width. Header sums these widths into rowWidth and NextData steps by them,
// so the two must agree.
size_t Width(int type) {
    switch (type) {
    case TypeByte:
        return 1;
    case TypeInt:
        return 2;
    case TypeLong:
    case TypeFloat:
        return 4;
    case TypeDouble:
        return 8;
    default:
        return static_cast<size_t>(type);
    }
}

} // namespace

// The whole file stays in bytes, with at as the read position. Header leaves at on the first
// observation; from there NextData moves it in step with row and column.
struct DataDTA::CONTENT {
    std::string bytes;
    CONVERTCODE order = UnpackLittle;
    std::vector<int> types;
    std::vector<std::string> names;
    size_t data = 0; // the first observation's byte
    size_t rowWidth = 0;
    long observations = 0;
    long row = 0; // 0: the names
    long column = 0;
    size_t at = 0;

    // There is no bounds check here: Header has already refused a file too short for its
    // observations.
    const uint8_t* Field(size_t width) {
        const uint8_t* field = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
        at += width;
        return field;
    }
};

DataDTA::DataDTA() : content(std::make_unique<CONTENT>()) {}

DataDTA::~DataDTA() = default;

const char* DataDTA::OptionName() {
    return ReaderNamesOf(DTAKind)->optionName;
}

const char* DataDTA::LongName() {
    return ReaderNamesOf(DTAKind)->longName;
}

LOGICAL DataDTA::Header() {
    info.options = 51;
    labelsFlag = TRUE;
    datesFlag = FALSE;
    // The loops below append, so a fresh CONTENT is needed to drop the names and types of an
    // earlier call.
    content = std::make_unique<CONTENT>();
    CONTENT& c = *content;
    c.bytes = UnitContents(input, LongName());
    if (c.bytes.size() < HeaderSize) NotThisFormat(FormatName);
    const auto* head = reinterpret_cast<const uint8_t*>(c.bytes.data());
    int release = head[0];
    if (release < FirstRelease || release > LastRelease) NotThisFormat(FormatName);
    c.order = head[1] == LittleEndian ? UnpackLittle : BothBig;
    // The unsigned casts keep large counts positive: 40000 variables would otherwise unpack as
    // -25536.
    auto variables = static_cast<size_t>(static_cast<uint16_t>(UnpackStruct2(head + 4, c.order)));
    auto claimed = static_cast<uint32_t>(UnpackStruct4(head + 6, c.order));
    // Each width has its own release threshold. In release 114 a variable takes 1 + 33 + 2 + 49 +
    // 33 + 81 = 199 bytes, so three take 599 with the closing two.
    const size_t nameWidth = release <= 109 ? 9 : 33;
    const size_t formatWidth = release <= 113 ? 12 : 49;
    const size_t labelWidth = release <= 107 ? 32 : 81;
    const size_t labelAndStamp = release < 108 ? 50 : 99;
    // Each descriptor's bytes, before the expansion fields.
    size_t descriptors = variables * (1 + nameWidth + 2 + formatWidth + nameWidth + labelWidth) + 2;
    // Comparing at with the size first keeps the unsigned subtraction from wrapping round.
    size_t at = HeaderSize + labelAndStamp;
    if (at > c.bytes.size() || descriptors > c.bytes.size() - at)
        Damaged("it claims %lu variables that the file does not describe",
                static_cast<unsigned long>(variables));
    for (size_t v = 0; v < variables; ++v) {
        int type = head[at + v];
        type = release <= 112 ? FromLetter(type) : type;
        if (type < 1) Damaged("variable %lu has the type %d", v + 1, type);
        c.types.push_back(type);
        c.rowWidth += Width(type);
    }
    at += variables;
    for (size_t v = 0; v < variables; ++v) {
        // A name that fills its field has no closing null, so nameWidth bounds its length.
        const char* name = c.bytes.data() + at + v * nameWidth;
        c.names.emplace_back(name, strnlen(name, nameWidth));
    }
    // Steps over the names and the unread descriptors. The terms must add up to descriptors less
    // the type bytes, or the expansion fields are read from the wrong place.
    at += variables * nameWidth + (variables + 1) * 2 + variables * formatWidth + variables * nameWidth +
          variables * labelWidth;
    const size_t lengthWidth = release < 110 ? 2 : 4;
    // A zero type or a zero length ends the expansion fields. That last entry is stepped over too,
    // which puts at on the first observation.
    for (;;) {
        if (at + 1 + lengthWidth > c.bytes.size())
            Damaged("its expansion fields run past the end of the file");
        int type = head[at];
        size_t length = lengthWidth == 2 ? static_cast<uint16_t>(UnpackStruct2(head + at + 1, c.order))
                                         : static_cast<uint32_t>(UnpackStruct4(head + at + 1, c.order));
        at += 1 + lengthWidth;
        if (type == 0 || length == 0) break;
        if (length > c.bytes.size() - at) Damaged("its expansion fields run past the end of the file");
        at += length;
    }
    // Dividing avoids an overflow of the product: with 1000 bytes left and rows of 12, 83
    // observations fit and 84 are refused. Without variables there is no width to divide by.
    if (c.rowWidth > 0 && claimed > (c.bytes.size() - at) / c.rowWidth)
        Damaged("it claims %lu observations that the file does not hold",
                static_cast<unsigned long>(claimed));
    // The limit itself is refused because the row of names adds one to the count.
    if (claimed >= static_cast<uint32_t>(ImportRowLimit))
        Damaged("it holds %lu observations", static_cast<unsigned long>(claimed));
    c.observations = static_cast<long>(claimed);
    c.data = at;
    c.at = at;
    SetBounds(c.observations + 1, static_cast<long>(variables));
    return TRUE;
}

TOKENTYPES DataDTA::NextData(long* row, long* column) {
    CONTENT& c = *content;
    const auto variables = static_cast<long>(c.types.size());
    // The row changes on the call after its last column. With no observations the names still come
    // back, then row 1 is past the count of 0.
    if (c.column >= variables) {
        c.column = 0;
        ++c.row;
    }
    if (variables == 0 || c.row > c.observations) return TokenEndOfData;
    *row = c.row;
    *column = c.column;
    const auto v = static_cast<size_t>(c.column++);
    if (c.row == 0) {
        TextItem(c.names[v].data(), c.names[v].size(), SprdTextSize, true);
        return TokenLiteral;
    }
    const int type = c.types[v];
    // Taken before the tests for missing, so a missing value still moves the position on.
    const uint8_t* field = c.Field(Width(type));
    // The 27 highest values of each integer type read as missing: a byte of 100 is a number, 101
    // to 127 are not.
    switch (type) {
    case TypeByte: {
        auto value = static_cast<int8_t>(field[0]);
        return value >= 101 ? TokenNA : NumberItem(value);
    }
    case TypeInt: {
        short value = UnpackStruct2(field, c.order);
        return value >= 32741 ? TokenNA : NumberItem(value);
    }
    case TypeLong: {
        int value = UnpackStruct4(field, c.order);
        return value >= 2147483621 ? TokenNA : NumberItem(value);
    }
    case TypeFloat: {
        float value = UnpackStruct4F(field, c.order);
        return value >= 1e38f ? TokenNA : NumberItem(value);
    }
    case TypeDouble: {
        double value = UnpackStruct8(field, c.order);
        return value >= 1e307 ? TokenNA : NumberItem(value);
    }
    default: {
        const char* text = reinterpret_cast<const char*>(field);
        TextItem(text, strnlen(text, static_cast<size_t>(type)), SprdTextSize, true);
        return TokenLiteral;
    }
    }
}
