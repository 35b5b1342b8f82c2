// The string toolkit: terminated UTF-8 strings and blank-padded fixed-width fields,
// with the system's own blank and quote sets, wild-card patterns, substitution and Base64.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>

// Forms that take a size write at most size bytes, terminator included, and cut the
// text where a character begins; use them wherever outside text is written.

// Copying and fixed-width fields (a source of none gives an empty result).
void CharStringCopy(char* out, const char* s);
void CharStringCopy(char* out, size_t size, const char* s);
// Case conversion maps the ASCII letters only: other bytes belong to UTF-8 characters.
void CharStringCopyUpper(char* out, const char* s);
void CharStringCopyUpper(char* out, size_t size, const char* s);
void CharStringCopyLower(char* out, const char* s);
void CharStringCopyLower(char* out, size_t size, const char* s);
// Exactly n bytes of s (which holds n readable bytes), no terminator; a character
// that the field would split is blanked out.
void CharStringPack(char* field, const char* s, long n);
// At most n bytes of field, stopping at a zero byte, terminated.
void CharStringUnpack(char* out, const char* field, long n);
void CharStringFill(char* out, long n, short c);
long CharStringLength(const char* s);
// TRUE for none or for spaces only (only the space counts here).
LOGICAL CharStringEmpty(const char* s);
void CharStringReverse(char* out, const char* s, long n);
void CharStringReplicate(char* out, const char* s, long n);
void CharStringReplicate(char* out, size_t size, const char* s, long n);
// The n bytes from start; a negative start counts from the end, a negative or
// too-long n takes the rest.
char* CharStringExtract(char* out, char* s, long start, long n);

// Byte copies: MemCopy runs forward (moves towards lower addresses), MemCopyShift
// backward (moves towards higher addresses).
void MemCopy(void* to, const void* from, long n);
void MemCopyShift(void* to, const void* from, long n);
void MemReverse(void* to, void* from, long n);

// Trimming; each answers the terminator written in out. n 0 takes the whole of s.
char* CharStringTrim(char* out, const char* s, long n);
char* CharStringTrim(char* out, size_t size, const char* s, long n);
char* CharStringTrimBoth(char* out, const char* s, long n);
char* CharStringTrimBoth(char* out, size_t size, const char* s, long n);
char* CharStringTrimQuotes(char* s);
void CharStringStripQuotes(char* out, const char* s);
void CharStringStripQuotes(char* out, size_t size, const char* s);
// Space, tab and 0xFE (which arrives as -2, also the lexer's start signal). 0xA0 is
// not blank: in UTF-8 it is the second byte of characters such as "à".
LOGICAL IsBlank(short c);
LOGICAL IsQuote(short c);
LOGICAL IsDateDelimiter(short c);

// Comparison: the difference of the first differing bytes taken as signed.
int CharStringCompare(const char* a, const char* b);
int CharStringCompareUpper(const char* a, const char* b);
int CharStringComparePacked(const char* a, const char* b, long n);

// A wild-card pattern compiled into elements: 0 a literal (either case), 1 "#" a
// digit, 2 "?" any character, 3 "*" any run, -1 the end.
struct CSMPELEMENT {
    short kind;
    char c;
};
inline constexpr int CSMPMaxElements = 255;
struct CSMPPATTERN {
    CSMPELEMENT element[CSMPMaxElements + 1];
};
// FALSE when the pattern holds more than CSMPMaxElements characters.
LOGICAL CharStringCompilePattern(CSMPPATTERN* compiled, const char* pattern);
LOGICAL CharStringMatchSingle(short c, const CSMPELEMENT* element);
// Matches text[pos, length) against the elements from element on.
LOGICAL CharStringMatchSubPat(const char* text, long length, long pos, const CSMPELEMENT* element);
// n 0 or less: the whole text. A pattern that ends where the text holds a space matches.
LOGICAL CharStringMatchPattern(const char* text, const char* pattern, long n);

// Search and substitution.
const char* CharStringFind(const char* s, const char* sub, LOGICAL ignoreCase);
long CharStringFindPos(const char* s, const char* sub, LOGICAL ignoreCase);
const char* CharStringScanBackwards(const char* start, const char* from, char c);
void CharStringSubst(const char* pattern, const char* s, char* out);
void CharStringSubst(const char* pattern, const char* s, char* out, size_t size);
void CharStringInsertEscapes(char* out, const char* s, const char* specials, short esc);
void CharStringInsertEscapes(char* out, size_t size, const char* s, const char* specials, short esc);

// One entry of a substitution table; the table ends with an entry whose character is 0.
struct ESCAPESTRING {
    char c;
    const char* replacement;
};
void CharStringSubstituteSpecial(char* out, const char* s, const ESCAPESTRING* table);
void CharStringSubstituteSpecial(char* out, size_t size, const char* s, const ESCAPESTRING* table);

// The kept text of s and the appended tail together hold at most this many bytes.
inline constexpr long CharStringConcatMax = 255;
// s must hold CharStringConcatMax + 2 bytes (the one space kept between is not counted).
void CharStringConcat(char* s, const char* tail);
long CharStringBreak(const char* s, char* out, long width);
// An XML attribute value with its quotes removed and its entities replaced; at most
// n - 1 bytes and a terminator. An entity not closed within the value is copied as text.
void CharStringQuoteDelimitedXML(char* out, char* s, long n);

// Base64 with the standard alphabet; n -1 encodes the terminated string in.
char* CharString64Encode(char* out, char* in, int n);
char* CharString64Encode(char* out, size_t size, char* in, int n);
char* CharString64Decode(char* out, char* in);
char* CharString64Decode(char* out, size_t size, char* in);
