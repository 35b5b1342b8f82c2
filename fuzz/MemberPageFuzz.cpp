// The federation's member page on arbitrary bytes: the input is the page, served from
// memory to the member look-up of one member, whose expiry and rating it may set. Seeds
// are member pages like tests/tournament/reports/MemberLookUpTest.cpp serves.
#include "FuzzPages.h"
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "base/Utf8.h"
#include "reports/USCFWeb.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    ServeFuzzPages({std::string(reinterpret_cast<const char*>(data), size)});
    CopyBounded(FederationWebLocation, sizeof FederationWebLocation, "https://members.example.org");
    PLAYERBASEINFO member{};
    member.SetID("12345678");
    USCFWeb lookUp;
    try {
        lookUp.UpdateInfo(&member);
    } catch (int) {
        // A numbered error: the page was refused with its message.
    }
    MemFreeTemp();
    return 0;
}
