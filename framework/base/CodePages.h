// Text in the code pages that binary files declare (the Excel CODEPAGE record, the
// dBase language byte) and in UTF-16, converted into the program's UTF-8; and UTF-8
// converted out into Windows-1252 for the formats that cannot carry it.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <cstdint>

// No code page declared: the bytes are read as UTF-8 when they are, else as Windows-1252.
inline constexpr long CodePageNone = 0;
inline constexpr long CodePageWindowsLatin = 1252;
inline constexpr long CodePageDOSLatin = 850;
inline constexpr long CodePageLatin1 = 28591;
inline constexpr long CodePageUtf16 = 1200;
inline constexpr long CodePageUtf8 = 65001;

// Converts n bytes in a code page into UTF-8 in out (size bytes, terminator included,
// cut where a character begins); answers the bytes written. A byte the code page does
// not define becomes U+FFFD; a code page this program cannot convert is read as none.
size_t CodePageToUtf8(long codePage, char* out, size_t size, const char* text, size_t n);
// Converts n UTF-16 code units into UTF-8 as above; an unpaired surrogate becomes U+FFFD.
size_t Utf16ToUtf8(char* out, size_t size, const uint16_t* units, size_t n);
// Converts n bytes of UTF-8 into Windows-1252 in out (size bytes, terminator included);
// a character the code page lacks, or a byte that is not UTF-8, becomes "?", and lost
// (when given) is set. Answers the bytes written.
size_t Utf8ToWindows1252(char* out, size_t size, const char* text, size_t n, bool* lost = nullptr);
// The same into any single-byte code page this program can convert.
size_t Utf8ToCodePage(long codePage, char* out, size_t size, const char* text, size_t n,
                      bool* lost = nullptr);
