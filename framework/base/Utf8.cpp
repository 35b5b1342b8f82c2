// Character boundaries of UTF-8 text, and its first letter.
#include "base/Utf8.h"

#include "base/TextEncoding.h"

#include <cstring>
#include <locale.h>
#include <wctype.h>

namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
} // namespace

size_t Utf8Boundary(const char* text, size_t n) {
    size_t length = strnlen(text, n + 1);
    if (length <= n) return length;
    if (!IsContinuation(static_cast<unsigned char>(text[n]))) return n;
    // A continuation byte after n splits a character only when the lead byte before the
    // cut reaches past it; a stray one splits nothing and nothing before it is dropped.
    return Utf8CompleteLength(text, n);
}

void CutAtCharacter(char* text, size_t size) {
    if (size == 0) return;
    text[Utf8Boundary(text, size - 1)] = 0;
}

size_t CopyBounded(char* to, size_t size, const char* from) {
    if (size == 0) return 0;
    size_t n = Utf8Boundary(from, size - 1);
    std::memmove(to, from, n);
    to[n] = 0;
    return n;
}

size_t Utf8CompleteLength(const char* text, size_t n) {
    // Find the lead byte of the last character; it needs as many bytes as its high one bits.
    size_t lead = n;
    while (lead > 0 && n - lead < 4) {
        unsigned char c = static_cast<unsigned char>(text[--lead]);
        if (IsContinuation(c)) continue;
        size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return lead + length > n ? lead : n;
    }
    return n;
}

LOGICAL Utf8BeginsWithLetter(const char* text) {
    if (!text || !*text) return FALSE;
    size_t length = 0;
    uint32_t code = DecodeUtf8(reinterpret_cast<const unsigned char*>(text), strnlen(text, 4), length);
    if (code < 0x80) return (code | 0x20) >= 'a' && (code | 0x20) <= 'z' ? TRUE : FALSE;
    if (code == Utf8Replacement) return FALSE;
    // The Unicode locale every Debian system has, made once: the user's own may be "C",
    // which knows no letter beyond ASCII. Without it a character beyond ASCII counts as a
    // letter, since refusing a real one would be the worse fault.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!unicode) return TRUE;
    return iswalpha_l(static_cast<wint_t>(code), unicode) ? TRUE : FALSE;
}
