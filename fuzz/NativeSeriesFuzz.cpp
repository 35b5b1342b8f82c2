// The native series data file reader on arbitrary bytes; seeds are the committed
// fixtures (tests/framework/interchange/fixtures/series/*.vrn).
#include "SeriesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSeriesReader(101, data, size);
    return 0;
}
