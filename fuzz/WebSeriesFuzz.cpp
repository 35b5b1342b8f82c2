// The economic-data web service's reader on arbitrary pages: the input's first two bytes
// say how much of the rest is the series' description page, the remainder is its
// observations page; both are served from memory to the reader, which reads the one
// series its target asks for. Seeds are pages like those
// tests/framework/platform/WebSeriesTest.cpp serves.
#include "FuzzPages.h"
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "base/Utf8.h"
#include "interchange/DataFRED.h"
#include "interchange/EDataTarget.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// A target that asks for one series and takes whatever the reader gives.
class OneSeriesTarget : public EDataTarget {
  public:
    long NumberRequested() override { return 1; }
    const char* RequestLabel(long i) override { return i == 0 ? "UNRATE" : nullptr; }
    LOGICAL VerifyOrg() override { return TRUE; }
    LOGICAL VerifyDates() override { return TRUE; }
    LOGICAL SeriesCheck(VARIABLEINFO*, char*) override { return TRUE; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    if (size < 2) return 0;
    size_t split = std::min<size_t>(size - 2, data[0] | data[1] << 8);
    const char* pages = reinterpret_cast<const char*>(data + 2);
    ServeFuzzPages({std::string(pages, split), std::string(pages + split, size - 2 - split)});
    CopyBounded(FREDHost, sizeof FREDHost, "https://data.example.org");
    CopyBounded(FREDKey, sizeof FREDKey, "0123456789abcdef0123456789abcdef");
    DataFRED reader;
    OneSeriesTarget target;
    try {
        reader.Process(&target);
    } catch (int) {
        // A numbered error: the pages were refused with their message.
    }
    MemFreeTemp();
    return 0;
}
