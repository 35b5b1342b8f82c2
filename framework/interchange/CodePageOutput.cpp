// Conversion out of UTF-8 for the single-byte formats, with the texts that lost letters.
#include "interchange/CodePageOutput.h"

#include "base/CodePages.h"
#include "base/Errors.h"
#include "base/Utf8.h"

#include <algorithm>

namespace {

constexpr long WarningLettersLost = 1855;
// The texts the warning names, each cut to this many bytes, so that it stays one line.
constexpr size_t ExamplesShown = 3;
constexpr size_t ExampleLength = 32;

} // namespace

size_t CodePageOutput::Convert(char* out, size_t size, const char* text, size_t n) {
    bool lost = false;
    size_t written = Utf8ToCodePage(codePage, out, size, text, n, &lost);
    if (!lost) return written;
    ++lostCount;
    std::string example(text, Utf8Boundary(text, std::min(n, ExampleLength)));
    if (examples.size() < ExamplesShown && std::find(examples.begin(), examples.end(), example) == examples.end())
        examples.push_back(example);
    return written;
}

void CodePageOutput::Report(const char* formatName) {
    if (lostCount == 0 || reported) return;
    reported = true;
    std::string named;
    for (const std::string& example : examples)
        named += (named.empty() ? "" : ", ") + example;
    if (lostCount > static_cast<long>(examples.size())) named += ", ...";
    warn(WarningLettersLost, formatName, lostCount, named.c_str());
}
