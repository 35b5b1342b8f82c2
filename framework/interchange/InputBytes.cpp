// Reading a unit whole, and the bounded cursor over what was read.
#include "interchange/InputBytes.h"

#include "base/ByteOrder.h"
#include "base/Errors.h"

#include <cstring>

namespace {

// Loads a unit whole into a string, by a route chosen from the kind of its acting unit, and
// decodes the bytes through a bounded cursor. The number reads all go through Take, which holds
// the bounds check and moves the position. Once set, the overrun mark stays, so one check can
// cover a run of reads.
constexpr long ErrorRejected = 1851;

[[noreturn]] void TooLarge(UNIT* unit, const char* formatName) {
    // Closed first, because error does not come back here.
    unit->Close();
    error(ErrorRejected, formatName,
          ("it is larger than " + std::to_string(InputByteLimit >> 20) + " MB").c_str());
}

} // namespace

std::string UnitContents(UNIT* unit, const char* formatName) {
    std::string bytes;
    if (!unit) return bytes;
    unit->Rewind();
    UNIT* acting = unit->Acting();
    if (auto* memory = dynamic_cast<MEMORYUNIT*>(acting)) {
        EMemoryHandle* handle = memory->Data();
        if (!handle) return bytes;
        size_t n = static_cast<size_t>(handle->Count()) * static_cast<size_t>(handle->ElementSize());
        if (n > InputByteLimit) TooLarge(unit, formatName);
        bytes.assign(static_cast<const char*>(handle->Data()), n);
        return bytes;
    }
    if (acting->binaryInput == FileBinaryInput && acting->info) {
        FILE* file = static_cast<FILE*>(acting->info);
        long long length = FileLength(file);
        if (length > static_cast<long long>(InputByteLimit)) TooLarge(unit, formatName);
        // A length of zero or below gives an empty buffer, so nothing is read.
        bytes.resize(static_cast<size_t>(length > 0 ? length : 0));
        size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        bytes.resize(got);
        return bytes;
    }
    // Any other channel, a byte at a time up to its end.
    char c;
    while (acting->InputBinary(&c, 1)) {
        // Tested before the byte is added, so exactly InputByteLimit bytes pass and one more is
        // refused.
        if (bytes.size() >= InputByteLimit) TooLarge(unit, formatName);
        bytes += c;
    }
    return bytes;
}

void ByteCursor::Seek(size_t at) {
    if (at > size) {
        position = size;
        overrun = true;
        return;
    }
    // Moving back to a valid offset does not clear an earlier overrun.
    position = at;
}

const uint8_t* ByteCursor::Take(size_t n) {
    // Position never exceeds size, so the subtraction cannot wrap, whereas position + n could for
    // a huge n.
    if (n > size - position) {
        position = size;
        overrun = true;
        return nullptr;
    }
    const uint8_t* at = data + position;
    position += n;
    return at;
}

ByteCursor ByteCursor::Part(size_t n) {
    // Measured before Take moves the position. With 10 bytes left and n of 12, the part holds 10
    // and only this cursor is marked overrun.
    size_t available = n <= size - position ? n : size - position;
    ByteCursor part(data + position, available);
    Take(n);
    return part;
}

uint8_t ByteCursor::U8() {
    const uint8_t* at = Take(1);
    return at ? *at : 0;
}

uint16_t ByteCursor::U16() {
    const uint8_t* at = Take(2);
    return at ? static_cast<uint16_t>(UnpackStruct2(at, UnpackLittle)) : 0;
}

uint32_t ByteCursor::U32() {
    const uint8_t* at = Take(4);
    return at ? static_cast<uint32_t>(UnpackStruct4(at, UnpackLittle)) : 0;
}

uint64_t ByteCursor::U64() {
    // Separate statements fix the order, low half first. With 6 bytes left, the low half is real
    // and the high half zero.
    uint64_t low = U32();
    uint64_t high = U32();
    return low | (high << 32);
}

double ByteCursor::F64() {
    const uint8_t* at = Take(8);
    return at ? UnpackStruct8(at, UnpackLittle) : 0.0;
}
