// Pack and unpack by byte-order code, byte by byte so the host order never matters.
#include "base/ByteOrder.h"

#include <cstring>

namespace {

// Code 0 packs little-endian but unpacks big-endian, and code 1 does the reverse; code 4 is
// little-endian both ways. Other codes mean big-endian.
bool PacksLittle(CONVERTCODE code) { return code == 0 || code == 4; }
bool UnpacksLittle(CONVERTCODE code) { return code == 1 || code == 4; }

// Takes the lowest byte first: 0x1234 in 2 bytes becomes 34 12 when little and 12 34 when big.
// Writing single bytes also lets the target be unaligned.
void Store(void* to, uint64_t value, int n, bool little) {
    auto* bytes = static_cast<unsigned char*>(to);
    for (int i = 0; i < n; ++i) bytes[little ? i : n - 1 - i] = static_cast<unsigned char>(value >> (8 * i));
}

// The inverse of Store; the bytes above n stay zero.
uint64_t Load(const void* from, int n, bool little) {
    const auto* bytes = static_cast<const unsigned char*>(from);
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) value |= static_cast<uint64_t>(bytes[little ? i : n - 1 - i]) << (8 * i);
    return value;
}

} // namespace

void PackStruct2(void* to, CONVERTCODE code, short value) {
    Store(to, static_cast<uint16_t>(value), 2, PacksLittle(code));
}

void PackStruct4(void* to, CONVERTCODE code, int value) {
    Store(to, static_cast<uint32_t>(value), 4, PacksLittle(code));
}

// The bit pattern is copied, not converted, so the value survives exactly.
void PackStruct8(void* to, CONVERTCODE code, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    Store(to, bits, 8, PacksLittle(code));
}

short UnpackStruct2(const void* from, CONVERTCODE code) {
    // Narrowing through the unsigned type brings the sign back: bytes FF FF give -1.
    return static_cast<short>(static_cast<uint16_t>(Load(from, 2, UnpacksLittle(code))));
}

int UnpackStruct4(const void* from, CONVERTCODE code) {
    return static_cast<int>(static_cast<uint32_t>(Load(from, 4, UnpacksLittle(code))));
}

double UnpackStruct8(const void* from, CONVERTCODE code) {
    uint64_t bits = Load(from, 8, UnpacksLittle(code));
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

float UnpackStruct4F(const void* from, CONVERTCODE code) {
    auto bits = static_cast<uint32_t>(Load(from, 4, UnpacksLittle(code)));
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Characters have no byte order, so the code is ignored. The two areas may overlap, and a count of
// zero or less copies nothing.
void CopyStructChars(void* to, CONVERTCODE, const void* from, long n) {
    if (n > 0) std::memmove(to, from, static_cast<size_t>(n));
}

// These three swap unconditionally, whatever the host's order; applying one twice restores the
// value.
uint16_t EndianReverse2Byte(uint16_t value) { return __builtin_bswap16(value); }
uint32_t EndianReverse4Byte(uint32_t value) { return __builtin_bswap32(value); }
uint64_t EndianReverse8Byte(uint64_t value) { return __builtin_bswap64(value); }
