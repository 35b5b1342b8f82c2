// Text that comes from outside (files, the clipboard) in the program's UTF-8: a check
// for well-formed UTF-8, the count of characters for column widths, Windows-1252, the
// code page read when a file declares none and its bytes are not UTF-8, and the
// characters an imported value leaves behind.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <cstdint>

// What a malformed UTF-8 sequence reads as.
inline constexpr uint32_t Utf8Replacement = 0xFFFD;

// TRUE when the n bytes at text are well-formed UTF-8 (no overlong forms, surrogates
// or code points above U+10FFFF).
LOGICAL Utf8IsValid(const char* text, size_t n);
// The code point of the UTF-8 sequence at text (n bytes left) and its length; a
// malformed sequence gives U+FFFD and length 1.
uint32_t DecodeUtf8(const unsigned char* text, size_t n, size_t& length);
// The characters (code points) of a terminated UTF-8 text; a stray byte counts as one.
size_t Utf8CharacterCount(const char* text);
// Converts n bytes of Windows-1252 into UTF-8 in out (size bytes, terminator included,
// cut where a character begins); answers the bytes written. The five bytes the code
// page leaves undefined become the control characters of the same number.
size_t Windows1252ToUtf8(char* out, size_t size, const char* text, size_t n);
// The n bytes at text as UTF-8: copied when they are UTF-8, converted from Windows-1252
// when they are not; terminated and cut at a character to fit size bytes.
size_t TextToUtf8(char* out, size_t size, const char* text, size_t n);
// Takes out of an imported value (terminated UTF-8, changed in place) what has no place
// in a record: the control characters U+0000 to U+001F, a run of tabs and line breaks
// becoming one blank between words, DEL and the controls U+0080 to U+009F; the direction
// marks U+061C, U+200E and U+200F, overrides and isolates U+202A to U+202E and U+2066 to
// U+2069, which turn the text that follows and stop typesetters; and a byte-order mark
// (U+FEFF) inside the value. The joiners U+200C and U+200D stay. TRUE when anything was
// taken out.
LOGICAL TakeOutControls(char* text);
// The length of the character at text (n bytes there) that TakeOutControls takes out
// besides U+0000 to U+001F: DEL, U+0080 to U+009F, a direction mark, override or
// isolate, a byte-order mark; 0 for any other. Writers leave these out as well.
size_t InvisibleLength(const char* text, size_t n);
// SUB, the character that stands for one a text cannot hold: a NUL read inside an
// imported field, which would end it, becomes one, and is taken out with the other
// control characters.
inline constexpr char SubstituteCharacter = '\x1A';
