// The bytes of a binary file being written: little-endian fields appended in order, and
// the whole handed to the output unit at once with the write checked. The binary
// writers gather their records here, so that a header that depends on the whole table
// is written first without rewinding the unit (which a memory unit cannot do).
#pragma once

#include "base/ByteOrder.h"
#include "base/Units.h"

#include <cstdint>
#include <string>

class RecordBytes {
  public:
    void U8(unsigned value) { bytes += static_cast<char>(value & 0xFF); }
    void U16(unsigned value) {
        char at[2];
        PackStruct2(at, PackLittle, static_cast<short>(value & 0xFFFF));
        bytes.append(at, 2);
    }
    void U32(uint32_t value) {
        char at[4];
        PackStruct4(at, PackLittle, static_cast<int>(value));
        bytes.append(at, 4);
    }
    void F64(double value) {
        char at[8];
        PackStruct8(at, PackLittle, value);
        bytes.append(at, 8);
    }
    void Append(const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); }
    void Append(const RecordBytes& other) { bytes += other.bytes; }
    // A record of the Lotus and Excel forms: its 16-bit number and length, then the body.
    void Record(unsigned number, const RecordBytes& body) {
        U16(number);
        U16(static_cast<unsigned>(body.Size()));
        Append(body);
    }
    size_t Size() const { return bytes.size(); }
    const std::string& Bytes() const { return bytes; }
    void Clear() { bytes.clear(); }

  private:
    std::string bytes;
};

// Hands the bytes to the unit; a write that fails raises 1808.
void WriteRecordBytes(UNIT* unit, const RecordBytes& bytes);
