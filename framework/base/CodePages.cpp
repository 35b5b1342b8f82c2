// Code pages through the C library's iconv, with one converter kept per code page, and
// Windows-1252 by the program's own table both ways.
#include "base/CodePages.h"

#include "base/BoundedText.h"
#include "base/TextEncoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <map>
#include <utility>

namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F (the rest of the upper half is Latin-1);
// the five bytes the code page leaves undefined keep their own number.
const uint16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks the UTF-8 length from the size of the code and hands the bytes over in a single Put.
// 0x20AC takes the three-byte branch and gives E2 82 AC. Surrogates are not looked for here;
// Utf16ToUtf8 replaces lone ones before calling.
void PutCodePoint(BoundedText& out, uint32_t code) {
    char bytes[4];
    size_t n = 0;
    if (code < 0x80) {
        bytes[n++] = static_cast<char>(code);
    } else if (code < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (code >> 6));
        bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (code >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (code >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    out.Put(bytes, n);
}

// The name iconv knows a code page by.
void IconvName(long codePage, char* name, size_t size) {
    switch (codePage) {
    case 367:
        std::snprintf(name, size, "ASCII");
        return;
    case 10000:
    case 32768:
        std::snprintf(name, size, "MACINTOSH");
        return;
    case 10007:
        std::snprintf(name, size, "MAC-CYRILLIC");
        return;
    // Reached only when writing: CodePageToUtf8 sends 32769 to the table before it asks for a
    // converter, while Utf8ToCodePage does not.
    case 32769:
        std::snprintf(name, size, "CP1252");
        return;
    case CodePageLatin1:
        std::snprintf(name, size, "ISO-8859-1");
        return;
    // Any other number gets a name too, 1250 becoming "CP1250"; whether it exists is left to
    // iconv_open.
    default:
        std::snprintf(name, size, "CP%ld", codePage);
        return;
    }
}

// The converters opened, closed when the program ends.
struct CONVERTERS {
    // Keyed by code page and direction (true towards UTF-8). A null value records a code page that
    // iconv refused, so it is not tried again.
    std::map<std::pair<long, bool>, iconv_t> open;
    ~CONVERTERS() {
        for (auto& [key, converter] : open)
            if (converter) iconv_close(converter);
    }
};

// One converter per code page and direction, opened on first use; null for a code page
// iconv does not know.
iconv_t ConverterFor(long codePage, bool toUtf8 = true) {
    static CONVERTERS converters;
    auto found = converters.open.find({codePage, toUtf8});
    if (found != converters.open.end()) return found->second;
    char name[32];
    IconvName(codePage, name, sizeof name);
    iconv_t converter = toUtf8 ? iconv_open("UTF-8", name) : iconv_open(name, "UTF-8");
    // iconv_open reports failure as -1, not null. Storing null gives callers one simple test and
    // keeps the destructor from closing a handle that was never opened.
    if (converter == reinterpret_cast<iconv_t>(-1)) converter = nullptr;
    converters.open[{codePage, toUtf8}] = converter;
    return converter;
}

size_t ThroughIconv(iconv_t converter, char* out, size_t size, const char* text, size_t n) {
    // The converter is shared between calls, so whatever shift state the last text left in it is
    // cleared first.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    BoundedText result(out, size);
    auto* in = const_cast<char*>(text);
    size_t left = n;
    char chunk[256];
    while (left > 0 && !result.full) {
        char* to = chunk;
        size_t room = sizeof chunk;
        size_t done = iconv(converter, &in, &left, &to, &room);
        // Put comes before the result is looked at, because iconv may have converted a good
        // stretch before it stopped at an error.
        result.Put(chunk, static_cast<size_t>(to - chunk));
        if (done != static_cast<size_t>(-1)) continue;
        // Only the chunk was full: in and left already point past what was converted, so the next
        // round goes on from there with an empty chunk.
        if (errno == E2BIG) continue;
        // A byte the code page does not define, or a character cut at the end.
        PutCodePoint(result, Utf8Replacement);
        // Skipping exactly one byte guarantees progress and gives one replacement character for
        // each byte skipped.
        ++in;
        --left;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return static_cast<size_t>(result.Finish() - out);
}

// The Windows-1252 byte of a code point, 0 when the code page lacks it.
unsigned char Windows1252Byte(uint32_t code) {
    // In these two ranges the byte equals the code point. The rest is searched in the table:
    // 0x2019 stands at index 18 and gives 0x92.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
    for (int i = 0; i < 32; ++i)
        if (Windows1252High[i] == code) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

} // namespace

size_t CodePageToUtf8(long codePage, char* out, size_t size, const char* text, size_t n) {
    if (size == 0) return 0;
    if (codePage == CodePageWindowsLatin || codePage == 32769) return Windows1252ToUtf8(out, size, text, n);
    if (codePage == CodePageNone || codePage == CodePageUtf8 || codePage == CodePageUtf16)
        return TextToUtf8(out, size, text, n);
    iconv_t converter = ConverterFor(codePage);
    // A code page unknown to iconv is treated like text that names none.
    if (!converter) return TextToUtf8(out, size, text, n);
    return ThroughIconv(converter, out, size, text, n);
}

size_t Utf16ToUtf8(char* out, size_t size, const uint16_t* units, size_t n) {
    if (size == 0) return 0;
    BoundedText result(out, size);
    for (size_t i = 0; i < n && !result.full; ++i) {
        uint32_t code = units[i];
        // A high surrogate counts only with a low one right after it, and the i + 1 < n test keeps
        // the look ahead inside the text. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = Utf8Replacement;
        }
        PutCodePoint(result, code);
    }
    return static_cast<size_t>(result.Finish() - out);
}

size_t Utf8ToWindows1252(char* out, size_t size, const char* text, size_t n, bool* lost) {
    if (size == 0) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t written = 0;
    // One place stays free for the terminator. Each character becomes one byte, so cutting at size
    // never splits one.
    for (size_t i = 0; i < n && written + 1 < size;) {
        size_t length = 1;
        uint32_t code = DecodeUtf8(p + i, n - i, length);
        unsigned char byte = Windows1252Byte(code);
        out[written++] = byte ? static_cast<char>(byte) : '?';
        // Set but never cleared, so the caller must start it at false and may gather the answer
        // over several calls.
        if (!byte && lost) *lost = true;
        i += length;
    }
    out[written] = 0;
    return written;
}

size_t Utf8ToCodePage(long codePage, char* out, size_t size, const char* text, size_t n, bool* lost) {
    if (codePage == CodePageWindowsLatin) return Utf8ToWindows1252(out, size, text, n, lost);
    iconv_t converter = ConverterFor(codePage, false);
    if (!converter) return Utf8ToWindows1252(out, size, text, n, lost);
    if (size == 0) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t written = 0;
    // Character by character, so that one the code page lacks becomes "?" in its place.
    for (size_t i = 0; i < n && written + 1 < size;) {
        size_t length = 1;
        uint32_t code = DecodeUtf8(p + i, n - i, length);
        char single[4];
        auto* in = const_cast<char*>(text + i);
        size_t left = length;
        char* to = single;
        size_t room = sizeof single;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // Only a single-byte result is accepted: a character that the code page writes in two
        // bytes becomes "?" and counts as lost, as does the replacement character itself.
        bool converted = code != Utf8Replacement &&
                         iconv(converter, &in, &left, &to, &room) != static_cast<size_t>(-1) &&
                         to - single == 1;
        out[written++] = converted ? single[0] : '?';
        if (!converted && lost) *lost = true;
        i += length;
    }
    out[written] = 0;
    return written;
}
