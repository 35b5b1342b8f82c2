// Wild-card patterns: "#" a digit, "?" any character, "*" any run (longest first),
// other characters in either case. A pattern that ends where the text holds a space
// matches, so a pattern matches a name followed by blanks.
#include "base/CharString.h"

#include <cstring>

namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

LOGICAL CharStringCompilePattern(CSMPPATTERN* compiled, const char* pattern) {
    if (!pattern) pattern = "";
    if (std::strlen(pattern) > static_cast<size_t>(CSMPMaxElements)) return FALSE;
    int i = 0;
    for (; pattern[i]; ++i) {
        char c = pattern[i];
        short kind = c == '#' ? 1 : c == '?' ? 2 : c == '*' ? 3 : 0;
        compiled->element[i] = CSMPELEMENT{kind, c};
    }
    compiled->element[i] = CSMPELEMENT{-1, 0};
    return TRUE;
}

LOGICAL CharStringMatchSingle(short c, const CSMPELEMENT* element) {
    switch (element->kind) {
    case 0:
        return AsciiUpper(static_cast<char>(c)) == AsciiUpper(element->c) ? TRUE : FALSE;
    case 1:
        return c >= '0' && c <= '9' ? TRUE : FALSE;
    case 2:
        return TRUE;
    default:
        return FALSE;
    }
}

LOGICAL CharStringMatchSubPat(const char* text, long length, long pos, const CSMPELEMENT* element) {
    for (;; ++element, ++pos) {
        if (element->kind == -1) return pos >= length || text[pos] == ' ' ? TRUE : FALSE;
        if (element->kind == 3) {
            // Runs of stars mean the same as one; skipping them keeps the search short.
            while (element[1].kind == 3)
                ++element;
            for (long end = length; end >= pos; --end)
                if (CharStringMatchSubPat(text, length, end, element + 1)) return TRUE;
            return FALSE;
        }
        if (pos >= length) return FALSE;
        if (!CharStringMatchSingle(text[pos], element)) return FALSE;
    }
}

LOGICAL CharStringMatchPattern(const char* text, const char* pattern, long n) {
    CSMPPATTERN compiled;
    if (!CharStringCompilePattern(&compiled, pattern)) return FALSE;
    if (!text) text = "";
    long length = n > 0 ? static_cast<long>(strnlen(text, static_cast<size_t>(n)))
                        : static_cast<long>(std::strlen(text));
    return CharStringMatchSubPat(text, length, 0, compiled.element);
}
