// The native binary data reader on arbitrary bytes: read as series in the shape a data
// target gives, then by the direct reads (integers, reals, complex values, labels and
// counted strings) to the end.
#include "SeriesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSeriesReader(142, data, size);
    return 0;
}
