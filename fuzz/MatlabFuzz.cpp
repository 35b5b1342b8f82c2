// The MATLAB reader on arbitrary bytes, compressed elements included: read as a table
// (from memory or as a file by the parity of the input's length) and as series; seeds
// are files written by scipy (tests/framework/interchange/tools/series_outside.py
// matlab FILE 5 compressed, and level 4).
#include "ReaderFuzz.h"
#include "SeriesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTableReader(144, data, size, size % 2 != 0);
    FuzzSeriesReader(144, data, size);
    return 0;
}
