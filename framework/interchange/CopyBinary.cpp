// The binary writer.
#include "interchange/CopyBinary.h"

#include "base/Missing.h"
#include "interchange/RecordBytes.h"

// Sends each number to the output as eight bare bytes, so only the order of the calls tells where
// a value belongs.
void CopyBinary::InsertReal(long, long, double value, const char*) {
    RecordBytes bytes;
    bytes.F64(value);
    WriteRecordBytes(output, bytes);
}

void CopyBinary::InsertInteger(long, long, long value) {
    RecordBytes bytes;
    auto bits = static_cast<uint64_t>(value);
    // The low half goes first to keep the whole integer little-endian.
    bytes.U32(static_cast<uint32_t>(bits));
    bytes.U32(static_cast<uint32_t>(bits >> 32));
    WriteRecordBytes(output, bytes);
}

void CopyBinary::InsertNA(long row, long column) {
    InsertReal(row, column, missing, nullptr);
}
