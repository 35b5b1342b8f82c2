// The SwisSys tournament-file reader on arbitrary bytes: it must refuse or read within
// the image, and a file it accepts must convert into a tournament within its stores.
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "model/SwisSysImport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    SWISSYSTOURNAMENT file;
    Tournament tournament;
    if (ReadSwisSysTournament(data, size, file).empty() && SwisSysFits(tournament, file)) {
        AddSwisSysSection(tournament, file);
        std::string image = tournament.FileImage(FALSE);
        (void)image;
    }
    MemFreeTemp();
    return 0;
}
