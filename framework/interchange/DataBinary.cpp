// Native binary data, little-endian: doubles for numbers, 8-byte integers where the
// writer had integers, the missing value's bit pattern for a missing one.
#include "interchange/DataBinary.h"

#include "base/ByteOrder.h"
#include "interchange/EDataTarget.h"
#include "base/Errors.h"
#include "interchange/FormatKinds.h"
#include "interchange/InputBytes.h"
#include "base/Label.h"
#include "base/Missing.h"
#include "tables/SpreadReport.h"
#include "base/TextEncoding.h"

#include <cstring>
#include <string>

namespace {

// Treats the input as one run of items taken in order through Take, which loads the whole unit on
// its first call and then moves a cursor along it. Header only resets the position and picks the
// column count, so the next Take loads again from the first byte. NextData lays the doubles out
// row by row. The direct reads use the same cursor but leave row and column alone.
constexpr long BinaryKind = 142;
constexpr long ErrorStringLength = 1842;
// Leaves one byte of a SprdTextSize buffer for the terminator.
constexpr size_t StringLimit = SprdTextSize - 1;

} // namespace

struct DataBinary::CONTENT {
    std::string bytes;
    ByteCursor in;
    bool loaded = false;
    long columns = 1;
    long row = 0;
    long column = 0;
};

DataBinary::DataBinary() : content(std::make_unique<CONTENT>()) {}

DataBinary::~DataBinary() = default;

const char* DataBinary::OptionName() {
    return ReaderNamesOf(BinaryKind)->optionName;
}

const char* DataBinary::LongName() {
    return ReaderNamesOf(BinaryKind)->longName;
}

const uint8_t* DataBinary::Take(size_t n) {
    CONTENT& c = *content;
    if (!c.loaded) {
        c.bytes = UnitContents(input, LongName());
        c.in = ByteCursor(c.bytes);
        c.loaded = true;
    }
    // A request for more bytes than are left returns null and consumes nothing, so a tail of 1 to
    // 7 bytes ends the table quietly.
    return c.in.Left() >= n ? c.in.Take(n) : nullptr;
}

LOGICAL DataBinary::Header() {
    labelsFlag = FALSE;
    datesFlag = FALSE;
    CONTENT& c = *content;
    c.loaded = false;
    c.row = c.column = 0;
    c.columns = 1;
    // With 3 series requested, the first three values fill row 0 and the fourth starts row 1.
    if (info.layout == 0 && dataTarget && dataTarget->NumberRequested() > 0)
        c.columns = dataTarget->NumberRequested();
    return TRUE;
}

TOKENTYPES DataBinary::NextData(long* row, long* column) {
    CONTENT& c = *content;
    const uint8_t* value = Take(8);
    if (!value) return TokenEndOfData;
    currentNumber = UnpackStruct8(value, UnpackLittle);
    // A value that valid refuses is replaced by the program's own missing value; NextReal passes
    // the bits on as they are.
    if (!valid(currentNumber)) currentNumber = missing;
    *row = c.row;
    *column = c.column;
    if (++c.column >= c.columns) NextRow();
    return TokenReal;
}

void DataBinary::NextRow() {
    ++content->row;
    content->column = 0;
}

// Moves only the position. No bytes are skipped, because the data holds no row marks.
long DataBinary::InputNextRow() {
    NextRow();
    return 0;
}

int DataBinary::NextInteger(long* value) {
    *value = 0;
    const uint8_t* bytes = Take(8);
    if (!bytes) return -2;
    // Going through uint32_t keeps the top bit of the low half out of the high half: FF FF FF FF
    // 00 00 00 00 gives 4294967295, not -1.
    uint64_t low = static_cast<uint32_t>(UnpackStruct4(bytes, UnpackLittle));
    uint64_t high = static_cast<uint32_t>(UnpackStruct4(bytes + 4, UnpackLittle));
    *value = static_cast<long>(low | (high << 32));
    return 0;
}

int DataBinary::NextReal(double* value) {
    *value = missing;
    const uint8_t* bytes = Take(8);
    if (!bytes) return -2;
    *value = UnpackStruct8(bytes, UnpackLittle);
    return 0;
}

int DataBinary::NextComplex(COMPLEX* value) {
    value->real = value->imaginary = missing;
    // Both parts are taken at once, so 8 bytes left at the end give -2 and two missing parts.
    const uint8_t* bytes = Take(16);
    if (!bytes) return -2;
    value->real = UnpackStruct8(bytes, UnpackLittle);
    value->imaginary = UnpackStruct8(bytes + 8, UnpackLittle);
    return 0;
}

int DataBinary::NextLabel(char* text) {
    text[0] = 0;
    const uint8_t* bytes = Take(LabelSize);
    if (!bytes) return -2;
    char label[LabelSize];
    std::memcpy(label, bytes, LabelSize);
    LabelToString(text, label);
    return 0;
}

int DataBinary::NextString(char* text) {
    text[0] = 0;
    const uint8_t* head = Take(2);
    if (!head) return -2;
    // Taken as unsigned, so FF FF is 65535 and exceeds the limit instead of passing as -1.
    auto length = static_cast<uint16_t>(UnpackStruct2(head, UnpackLittle));
    // The text and its terminator must fit a string of 255 characters.
    if (length > StringLimit) error(ErrorStringLength, static_cast<long>(length));
    const uint8_t* bytes = Take(length);
    if (!bytes) return -2;
    TextToUtf8(text, SprdTextSize, reinterpret_cast<const char*>(bytes), length);
    return 0;
}
