// The delimited text reader on arbitrary bytes, in each of its kinds: comma- and
// tab-delimited text and the free-format scanner of PRN and plain text.
#include "ReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const long kinds[] = {122, 123, 121, 2};
    FuzzTableReader(kinds[data[0] % 4], data + 1, size - 1, (data[0] & 4) != 0);
    return 0;
}
