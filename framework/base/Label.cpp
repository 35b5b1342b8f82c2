// Labels of 16 blank-padded bytes: copies cut where a character begins, so a name
// ending in "à" or "Š" keeps its last character whole or drops it entirely.
#include "base/Label.h"

#include "base/CharString.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstring>

namespace {

// Only a to z change. The other bytes pass through as they are, so upper-casing leaves the bytes
// of a multi-byte UTF-8 character intact.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool AsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool AsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The label's text length: up to a zero byte, within 16.
size_t LabelLength(const char* label) {
    return strnlen(label, LabelSize);
}

// Shared by the three copy functions, which differ only in pad byte and case. A null s gives a
// label of nothing but padding, and no terminator is written.
int CopyPadded(char* label, const char* s, char pad, bool upper) {
    if (!s) s = "";
    size_t n = Utf8Boundary(s, LabelSize);
    for (size_t i = 0; i < n; ++i)
        label[i] = upper ? AsciiUpper(s[i]) : s[i];
    std::memset(label + n, pad, LabelSize - n);
    return LabelSize;
}

} // namespace

int LabelCopy(char* label, const char* s) {
    return CopyPadded(label, s, ' ', false);
}
int LabelCopyUpper(char* label, const char* s) {
    return CopyPadded(label, s, ' ', true);
}

int LabelCopyZBT(char* out, const char* s) {
    CopyPadded(out, s, 0, false);
    // CopyPadded fills positions 0 to 15 only, so the terminator needs a seventeenth byte in out.
    out[LabelSize] = 0;
    return LabelSize;
}

void LabelToString(char* out, const char* label) {
    size_t n = Utf8CompleteLength(label, LabelLength(label));
    // Only spaces are dropped here, not tabs. A label of nothing but blanks gives an empty string.
    while (n > 0 && label[n - 1] == ' ')
        --n;
    // memmove lets out and label overlap, so a label can be converted in place if its buffer holds
    // 17 bytes.
    std::memmove(out, label, n);
    out[n] = 0;
}

LOGICAL LabelEqual(const char* a, const char* b) {
    bool aEnded = false, bEnded = false;
    for (int i = 0; i < LabelSize; ++i) {
        // Once a zero byte has been met, the rest of that side is not read and counts as blanks:
        // "ab" with a terminator equals "AB" padded with 14 spaces.
        char ca = aEnded ? 0 : a[i];
        char cb = bEnded ? 0 : b[i];
        aEnded = aEnded || ca == 0;
        bEnded = bEnded || cb == 0;
        if (ca == 0) ca = ' ';
        if (cb == 0) cb = ' ';
        if (AsciiUpper(ca) != AsciiUpper(cb)) return FALSE;
    }
    return TRUE;
}

int LabelCompareFnc(const char* a, const char* b) {
    for (int i = 0; i < LabelSize; ++i) {
        // Case counts here, and so does padding: a zero byte against a blank gives 0 - 32 = -32.
        // As bytes are taken as signed, those from 128 up sort before ASCII.
        if (a[i] != b[i]) return static_cast<signed char>(a[i]) - static_cast<signed char>(b[i]);
        if (a[i] == 0) return 0;
    }
    return 0;
}

LOGICAL LabelMatch(const char* label, const char* pattern) {
    if (!pattern) pattern = "";
    bool labelEnded = false, patternEnded = false;
    for (int i = 0; i < LabelSize; ++i) {
        char p = patternEnded ? 0 : pattern[i];
        char c = labelEnded ? 0 : label[i];
        patternEnded = patternEnded || p == 0;
        labelEnded = labelEnded || c == 0;
        if (p == '*') return TRUE;
        // "?" also accepts a blank or a position past the label's end.
        if (p == '?') continue;
        if (p == ' ' || p == 0) {
            // The pattern must cover the whole label: "AB" fails on "ABC" at the third position,
            // while "AB*" has already answered TRUE there.
            if (c != ' ' && c != 0) return FALSE;
            continue;
        }
        if (AsciiUpper(p) != AsciiUpper(c)) return FALSE;
    }
    return TRUE;
}

void LabelFromInteger(char* label, long n) {
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%ld", n);
    // Cutting the digits would show another number: a number too long for the field
    // fills it with the no-fit mark instead.
    if (length > LabelSize) {
        std::memset(label, LabelNoFit, LabelSize);
        return;
    }
    LabelCopy(label, digits);
}

void LabelConcat(char* label, const char* tail, LOGICAL upper) {
    size_t end = LabelLength(label);
    while (end > 0 && IsBlank(static_cast<signed char>(label[end - 1])))
        --end;
    if (!tail) tail = "";
    size_t n = Utf8Boundary(tail, LabelSize - end);
    std::memcpy(label + end, tail, n);
    // end + n is at most 16, so the tail is cut to the room left and the old blanks are
    // overwritten.
    std::memset(label + end + n, ' ', LabelSize - end - n);
    if (upper)
        for (int i = 0; i < LabelSize; ++i)
            label[i] = AsciiUpper(label[i]);
}

void LabelGenerateSequence(char* out, const char* base, long n) {
    if (!base) base = "";
    size_t length = Utf8Boundary(base, LabelSize);
    while (length > 0 && IsBlank(static_cast<signed char>(base[length - 1])))
        --length;
    for (size_t i = 0; i < length; ++i)
        out[i] = AsciiUpper(base[i]);
    // 21 bytes hold the longest 64-bit number, 20 characters with its sign, and the terminator.
    // After a base of 16 bytes that makes 37.
    std::snprintf(out + length, 21, "%ld", n);
}

LOGICAL LabelIsValidSeriesName(char* s) {
    if (!s || !AsciiLetter(*s)) return FALSE;
    for (char* at = s; *at; ++at) {
        if (IsBlank(static_cast<signed char>(*at))) {
            // After the first blank only blanks may follow, so "GDP  " passes and "GDP X" does
            // not.
            for (; *at; ++at)
                if (!IsBlank(static_cast<signed char>(*at))) return FALSE;
            return TRUE;
        }
        if (!AsciiLetter(*at) && !AsciiDigit(*at) && *at != '$' && *at != '_') return FALSE;
        *at = AsciiUpper(*at);
    }
    return TRUE;
}
