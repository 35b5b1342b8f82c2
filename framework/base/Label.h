// Labels: the 16-character name field of data series and objects, padded with blanks
// and without a terminator (a zero byte inside ends its text early).
#pragma once

#include "base/BaseTypes.h"

inline constexpr int LabelSize = 16;
// Fills a label whose number would not fit in 16 characters.
inline constexpr char LabelNoFit = '*';

// The first 16 bytes of s (cut where a character begins), blank-padded; answers 16.
int LabelCopy(char* label, const char* s);
int LabelCopyUpper(char* label, const char* s);
// The same padded with zero bytes, with a terminator at position 16 (out holds 17).
int LabelCopyZBT(char* out, const char* s);
// The label's text, terminated, without trailing spaces (out holds 17).
void LabelToString(char* out, const char* label);
// Equal over 16 positions in either case; the end of a label counts as a blank.
LOGICAL LabelEqual(const char* a, const char* b);
// The signed difference of the first differing bytes, stopping at a zero byte.
int LabelCompareFnc(const char* a, const char* b);
// "?" any character, "*" the rest, a blank or the pattern's end a blank or the label's end.
LOGICAL LabelMatch(const char* label, const char* pattern);
// The decimal form of n, blank-padded; sixteen no-fit marks when it needs more than 16
// characters (a cut would read as another number).
void LabelFromInteger(char* label, long n);
// Appends tail (up to its terminator) after the label's last non-blank character
// (blank as IsBlank has it, so a trailing tab is overwritten too).
void LabelConcat(char* label, const char* tail, LOGICAL upper);
// base (up to 16 bytes, trailing blanks dropped) and n as one upper-case name
// (out holds 37 bytes).
void LabelGenerateSequence(char* out, const char* base, long n);
// A letter, then letters, digits, "$" or "_" up to the end or trailing blanks;
// upper-cases the letters in place.
LOGICAL LabelIsValidSeriesName(char* s);
