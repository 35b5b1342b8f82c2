// The EViews workfile reader on arbitrary bytes, read as a table (from memory or as a
// file by the parity of the input's length) and as series; seeds are the committed
// fixtures (tests/framework/interchange/fixtures/series/*.wf1).
#include "ReaderFuzz.h"
#include "SeriesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTableReader(133, data, size, size % 2 != 0);
    FuzzSeriesReader(133, data, size);
    return 0;
}
