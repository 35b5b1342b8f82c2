// Bounded copies of UTF-8 text: text is cut only where a character begins, so a
// fixed-size field never ends in half a character. Also whether a text begins with a letter.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

// The largest cut point not above n at which no character is split.
size_t Utf8Boundary(const char* text, size_t n);
// Makes text fit a buffer of size bytes, terminator included, cutting at a character.
void CutAtCharacter(char* text, size_t size);
// Copies from into a buffer of size bytes, terminated and cut at a character;
// answers the bytes copied (terminator excluded).
size_t CopyBounded(char* to, size_t size, const char* from);
// The length of the longest prefix of the n bytes at text that ends no character
// midway; reads only those n bytes (for fields without a terminator, and for a full
// buffer whose text went on).
size_t Utf8CompleteLength(const char* text, size_t n);
// TRUE when text begins with a letter of any script ("Örebro", "Łódź", "Αθήνα"), by the C
// library's Unicode tables whatever the user's locale; FALSE for an empty text, a
// malformed sequence, a digit, a blank or a sign.
LOGICAL Utf8BeginsWithLetter(const char* text);
