// The monthly supplement archive on arbitrary bytes: the input, after as many zero bytes
// as a month not yet published may have (an archive may begin with any bytes), is the
// archive served from memory to the download, which unpacks its member file into the
// run's folder and installs it only when it is whole and reads as a supplement. Seeds are
// archives holding "GDQ2605/TARATSUP.DBF" as
// tests/tournament/reports/SupplementDownloadTest.cpp builds them.
#include "FuzzPages.h"
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "base/Utf8.h"
#include "reports/SupplementDownload.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    std::string archive(static_cast<size_t>(NotYetPublishedLength) + 1, '\0');
    archive.append(reinterpret_cast<const char*>(data), size);
    ServeFuzzPages({archive});
    CopyBounded(SupplementsLocation, sizeof SupplementsLocation, "https://members.example.org/supplements/");
    try {
        USCFGDDownload("GDQ2605", FuzzFolder("supplement-archive").c_str());
    } catch (int) {
        // A numbered error: the archive was refused with its message.
    }
    MemFreeTemp();
    return 0;
}
