// The page of national member IDs and FIDE IDs on arbitrary bytes: the input is the page,
// served from memory to the command that reads it into the table. Seeds are pages like
// those tests/tournament/windows/WebCommandsTest.cpp serves.
#include "FuzzPages.h"
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "base/Utf8.h"
#include "reports/FideIdPage.h"
#include "reports/USCFWeb.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    ServeFuzzPages({std::string(reinterpret_cast<const char*>(data), size)});
    CopyBounded(FederationWebLocation, sizeof FederationWebLocation, "https://members.example.org");
    try {
        ReadUSCFFIDEConversion();
    } catch (int) {
        // A numbered error: the page was refused with its message.
    }
    MemFreeTemp();
    return 0;
}
