// The portable text series reader on arbitrary bytes, read as series; seeds are files the
// portable writer makes (tests/framework/interchange/PortableSeriesTest.cpp lays them out).
#include "SeriesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSeriesReader(102, data, size);
    return 0;
}
