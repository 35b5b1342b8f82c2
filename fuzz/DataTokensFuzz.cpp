// The data-token classifier and its conversions on arbitrary text.
#include "base/DataTokens.h"
#include "FuzzSetup.h"
#include "base/TextSource.h"

#include <cstdint>
#include <cstring>

// Copies the input into the shared token buffer, cut to TokenBufferSize - 1 bytes so that the
// closing zero fits, then classifies it before the number, date and string conversions run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup();
    size_t n = size < TokenBufferSize - 1 ? size : TokenBufferSize - 1;
    std::memcpy(token, data, n);
    token[n] = 0;
    SDATAINFO info;
    info.dateScan = TRUE;
    TokenTypeStd(info);
    TokenNumberValue();
    YMDINFO date{};
    TokenYMDValue(&date, info);
    char out[TokenBufferSize];
    TokenReturnString(out, sizeof out - 1);
    return 0;
}
