// The DIF reader on arbitrary bytes.
#include "ReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzTableReader(124, data + 1, size - 1, (data[0] & 1) != 0);
    return 0;
}
