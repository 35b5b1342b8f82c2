// The free-format data reader on arbitrary bytes: read as a table (from memory or as a
// file by the parity of the input's length), as series and by the direct reads; seeds
// are lines of numbers and "NA".
#include "ReaderFuzz.h"
#include "SeriesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTableReader(141, data, size, size % 2 != 0);
    FuzzSeriesReader(141, data, size);
    return 0;
}
