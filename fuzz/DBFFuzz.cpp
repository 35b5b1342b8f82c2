// The dBase reader on arbitrary bytes, read from memory or
// as a file by the parity of the input's length; seeds are the committed fixtures.
#include "ReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTableReader(128, data, size, size % 2 != 0);
    return 0;
}
