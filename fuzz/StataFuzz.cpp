// The Stata data file reader on arbitrary bytes, read as a table (from memory or as a
// file by the parity of the input's length); seeds are files written by pandas
// (tests/framework/interchange/tools/series_outside.py stata FILE 114 '<').
#include "ReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTableReader(134, data, size, size % 2 != 0);
    return 0;
}
