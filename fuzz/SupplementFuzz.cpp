// The rating supplement on arbitrary member and index files: the input's first two bytes
// say how much of the rest is the member file, the remainder is the index. The check of
// a downloaded member file and the set-up must refuse or open within the file, and
// look-ups, samples and the proximity search must read nothing outside it.
#include "FuzzSetup.h"
#include "base/Memory.h"
#include "documents/EList.h"
#include "reports/DBFSupplement.h"
#include "reports/SupplementCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& Folder() {
    return FuzzFolder("supplement");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    if (size < 2) return 0;
    size_t split = std::min<size_t>(size - 2, data[0] | data[1] << 8);
    WriteFuzzFile(Folder() + "/" + SupplementFileName, data + 2, split);
    WriteFuzzFile(Folder() + "/" + SupplementIndexName, data + 2 + split, size - 2 - split);
    SupplementFileFault((Folder() + "/" + SupplementFileName).c_str());
    DBFSupplement supplement(Folder().c_str());
    if (supplement.Setup(FALSE)) {
        PLAYERBASEINFO out;
        for (const char* id : {"12345678", "00000000", "99999999", ""})
            supplement.FindID(id, &out, RATINGCHOICE{TRUE});
        for (long i = 0; i < supplement.NameOrder()->Count() && i < 64; ++i)
            supplement.Sample(supplement.NameOrder()->GetItemInfo(i), &out, RegularRatings);
        supplement.SearchName(*supplement.NameOrder(), "SMI");
        supplement.FindCloseMatch("SMITH, JOHN", "NY", &out);
    }
    MemFreeTemp();
    return 0;
}
