// UTF-8 checks and counts, and the Windows-1252 code page.
#include "base/TextEncoding.h"

#include "base/BoundedText.h"
#include "base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the upper half is Latin-1.
const uint16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Continuation bytes have 10 as their top bits, so 0x80 to 0xBF match and neither ASCII nor a lead
// byte does.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Three bytes are enough because the codes passed in come from the table or are single bytes, none
// above 0xFFFF. The code 0x20AC takes the last branch and becomes E2 82 AC.
void PutCodePoint(BoundedText& out, uint32_t code) {
    char bytes[3];
    size_t n = 0;
    if (code < 0x80) {
        bytes[n++] = static_cast<char>(code);
    } else if (code < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (code >> 6));
        bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xE0 | (code >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    out.Put(bytes, n);
}

} // namespace

// At least one byte must be there, since text[0] is read before n is looked at. The lead byte
// gives the length needed, and Utf8IsValid checks just that many bytes. On failure length stays 1,
// so a caller that advances by it still moves on.
uint32_t DecodeUtf8(const unsigned char* text, size_t n, size_t& length) {
    unsigned char c = text[0];
    length = 1;
    if (c < 0x80) return c;
    size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (need == 0 || need > n || !Utf8IsValid(reinterpret_cast<const char*>(text), need))
        return Utf8Replacement;
    // The mask drops the length bits of the lead byte: C3 A9 starts as 3 and becomes 3 * 64 + 0x29
    // = 0xE9.
    uint32_t code = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < need; ++k)
        code = (code << 6) | (text[k] & 0x3F);
    length = need;
    return code;
}

LOGICAL Utf8IsValid(const char* text, size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < n) {
        // Most of a text is ASCII, passed over eight bytes at a time: whole workbook parts
        // of tens of megabytes are checked.
        for (uint64_t word; n - i >= sizeof word; i += sizeof word) {
            // Copying the bytes lets the word be read at any alignment; one set top bit among the
            // eight ends the fast pass.
            std::memcpy(&word, p + i, sizeof word);
            if (word & 0x8080808080808080ULL) break;
        }
        if (i == n) break;
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        // C0 and C1 are left out because they could only begin overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return FALSE;
        }
        // Tested before the loop, so that a sequence cut off at the end is not read past n.
        if (n - i < length) return FALSE;
        for (size_t k = 1; k < length; ++k) {
            if (!IsContinuation(p[i + k])) return FALSE;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // E0 80 AF gives 0x2F, below 0x800, and is refused as overlong; ED A0 80 gives the
        // surrogate 0xD800.
        bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return FALSE;
        i += length;
    }
    return TRUE;
}

// Counts the bytes that are not continuations, so nothing is decoded: C3 A9 counts once. A null
// text has no characters.
size_t Utf8CharacterCount(const char* text) {
    size_t n = 0;
    if (!text) return 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (!IsContinuation(*p)) ++n;
    return n;
}

size_t Windows1252ToUtf8(char* out, size_t size, const char* text, size_t n) {
    BoundedText result(out, size);
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            result.Put(static_cast<char>(c));
        else
            PutCodePoint(result, c < 0xA0 ? Windows1252High[c - 0x80] : c);
    }
    return static_cast<size_t>(result.Finish() - out);
}

size_t TextToUtf8(char* out, size_t size, const char* text, size_t n) {
    // Without room for the terminator nothing is written, and size - 1 below would wrap round.
    if (size == 0) return 0;
    if (!Utf8IsValid(text, n)) return Windows1252ToUtf8(out, size, text, n);
    size_t take = n < size - 1 ? n : Utf8CompleteLength(text, size - 1);
    // The move allows text and out to overlap.
    std::memmove(out, text, take);
    out[take] = 0;
    return take;
}

size_t InvisibleLength(const char* at, size_t n) {
    // The joiners U+200C and U+200D stay: some scripts need them between letters.
    const auto* text = reinterpret_cast<const unsigned char*>(at);
    // The tests go by rising length, and each check of n guards the bytes read after it.
    if (n == 0) return 0;
    if (text[0] == 0x7F) return 1;
    if (n < 2) return 0;
    if (text[0] == 0xC2 && text[1] >= 0x80 && text[1] <= 0x9F) return 2;
    if (text[0] == 0xD8 && text[1] == 0x9C) return 2;
    if (n < 3) return 0;
    if (text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) return 3;
    if (text[0] != 0xE2) return 0;
    if (text[1] == 0x80 && (text[2] == 0x8E || text[2] == 0x8F)) return 3;
    if (text[1] == 0x80 && text[2] >= 0xAA && text[2] <= 0xAE) return 3;
    if (text[1] == 0x81 && text[2] >= 0xA6 && text[2] <= 0xA9) return 3;
    return 0;
}

// The write position never overtakes the read position, because a blank is written only after at
// least one byte was dropped. "a\t\nb" becomes "a b" and "\ta" becomes "a", while DEL between two
// letters leaves them joined.
LOGICAL TakeOutControls(char* text) {
    auto* from = reinterpret_cast<unsigned char*>(text);
    unsigned char* to = from;
    const unsigned char* end = from + std::strlen(text);
    bool changed = false, space = false;
    while (*from) {
        unsigned char c = *from;
        size_t mark = InvisibleLength(reinterpret_cast<const char*>(from), static_cast<size_t>(end - from));
        if (c < 0x20 || mark) {
            space = space || c == '\t' || c == '\n' || c == '\r';
            from += mark ? mark : 1;
            changed = true;
            continue;
        }
        // A run of tabs and line breaks parts two words, never begins or ends the value.
        if (space && to != reinterpret_cast<unsigned char*>(text) && to[-1] != ' ' && c != ' ') *to++ = ' ';
        space = false;
        *to++ = *from++;
    }
    *to = 0;
    return changed ? TRUE : FALSE;
}
