// The binary readers hold their whole input in memory, read once through the unit, and
// walk it with a cursor that never reads outside it: every count, length and offset a
// file gives is checked against the bytes really there before anything is taken.
#pragma once

#include "base/Units.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A file larger than this is refused before it is read.
inline constexpr size_t InputByteLimit = size_t(512) << 20;

// The bytes of the unit from its start. A file past the limit raises the reader's
// refusal (1851) with the format's name.
std::string UnitContents(UNIT* unit, const char* formatName);

// A read position over bytes in memory. A read past the end answers zeros and marks the
// cursor as overrun, so a reader checks once after taking a record's fixed part.
class ByteCursor {
  public:
    ByteCursor() = default;
    ByteCursor(const void* bytes, size_t n) : data(static_cast<const uint8_t*>(bytes)), size(n) {}
    explicit ByteCursor(const std::string& bytes) : ByteCursor(bytes.data(), bytes.size()) {}

    size_t Size() const { return size; }
    size_t Position() const { return position; }
    size_t Left() const { return size - position; }
    bool AtEnd() const { return position >= size; }
    bool Overrun() const { return overrun; }

    // Moves to an offset from the start; past the end the cursor stands at the end, overrun.
    void Seek(size_t at);
    void Skip(size_t n) { Take(n); }
    uint8_t U8();
    uint16_t U16();
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32();
    uint64_t U64();
    double F64();
    // The next n bytes, or null (overrun) when fewer are left.
    const uint8_t* Take(size_t n);
    // The next n bytes as a cursor of their own; fewer when fewer are left (overrun).
    ByteCursor Part(size_t n);
    const uint8_t* Here() const { return data + position; }

  private:
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool overrun = false;
};
