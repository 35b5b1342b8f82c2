// The tournament file reader on arbitrary bytes: it must refuse or open within limits,
// never read or write outside what it allocated.
#include "FuzzSetup.h"
#include "model/Tournament.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    Tournament tournament;
    if (tournament.OpenFromPTOFile(file)) {
        // Walk what was read the way the lists and exports do.
        std::string image = tournament.FileImage(FALSE);
        (void)image;
    }
    MemFreeTemp();
    return 0;
}
