// The SwisSys club-record reader on arbitrary text: every record it reads stays within
// its fields, and the reading ends.
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "model/SwisSysImport.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!file) return 0;
    PLAYERFILEINFO record;
    while (ImportSwisSysPlayer(file, &record)) {
        char name[sizeof record.base.name];
        record.base.GetName(name);
    }
    std::fclose(file);
    MemFreeTemp();
    return 0;
}
