// Copying, trimming, comparison, search, substitution and Base64 of byte strings.
// Sized forms go through BoundedText, so they cut only where a character begins.
#include "base/CharString.h"

#include "base/BoundedText.h"
#include "base/Utf8.h"

#include <cstring>
#include <initializer_list>

namespace {

// The forms without a size pass this: nothing is cut, so the caller's buffer must hold the whole
// result and its terminator.
constexpr size_t Unbounded = BoundedText::Unbounded;

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Through signed char the byte 0xFE becomes -2, which IsBlank counts as blank, whether or not the
// platform's char is signed.
bool BlankByte(char c) {
    return IsBlank(static_cast<short>(static_cast<signed char>(c)));
}

// Bytes from 0x80 up count as negative and sort before ASCII, unlike in strcmp: 0xC3 is -61 and
// comes before 'A' at 65. Changing this changes the order of the comparison functions below.
int SignedDifference(char a, char b) {
    return static_cast<signed char>(a) - static_cast<signed char>(b);
}

template <typename Map> void CopyMapped(char* out, size_t size, const char* s, Map map) {
    BoundedText text(out, size);
    if (s)
        for (; *s; ++s)
            text.Put(map(*s));
    text.Finish();
}

// The first n bytes of s (n 0 or less: all of it), never ending inside a character.
size_t PrefixLength(const char* s, long n) {
    if (n <= 0) return std::strlen(s);
    return Utf8Boundary(s, static_cast<size_t>(n));
}

// The length limit comes first, then the blanks: "ab  cd" with n = 4 is cut to "ab  " and ends as
// "ab". A null s counts as empty, and an all-blank text gives an empty result because the two ends
// stop where they meet.
char* TrimInto(char* out, size_t size, const char* s, long n, bool leading) {
    if (!s) s = "";
    size_t end = PrefixLength(s, n);
    size_t begin = 0;
    if (leading)
        while (begin < end && BlankByte(s[begin]))
            ++begin;
    while (end > begin && BlankByte(s[end - 1]))
        --end;
    BoundedText text(out, size);
    text.Put(s + begin, end - begin);
    return text.Finish();
}

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Base64Alphabet. The padding '=' also answers -1, which is what ends decoding.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The character of an XML entity name, or 0 when the name is not one of the five.
char EntityCharacter(const char* name, size_t length) {
    static const struct {
        const char* name;
        char c;
    } entities[] = {{"quot", '"'}, {"amp", '&'}, {"apos", '\''}, {"lt", '<'}, {"gt", '>'}};
    for (const auto& entity : entities)
        if (std::strlen(entity.name) == length && std::memcmp(entity.name, name, length) == 0)
            return entity.c;
    return 0;
}

// Entity names longer than this are not entities: the "&" is copied as text.
constexpr size_t EntityNameMax = 10;

} // namespace

void CharStringCopy(char* out, const char* s) {
    CharStringCopy(out, Unbounded, s);
}
void CharStringCopy(char* out, size_t size, const char* s) {
    CopyBounded(out, size, s ? s : "");
}
void CharStringCopyUpper(char* out, const char* s) {
    CharStringCopyUpper(out, Unbounded, s);
}
void CharStringCopyUpper(char* out, size_t size, const char* s) {
    CopyMapped(out, size, s, AsciiUpper);
}
void CharStringCopyLower(char* out, const char* s) {
    CharStringCopyLower(out, Unbounded, s);
}
void CharStringCopyLower(char* out, size_t size, const char* s) {
    CopyMapped(out, size, s, AsciiLower);
}

void CharStringPack(char* field, const char* s, long n) {
    if (n < 1) return;
    if (!s) {
        field[0] = 0;
        return;
    }
    size_t bytes = static_cast<size_t>(n);
    std::memcpy(field, s, bytes);
    // A terminator inside the field already ends the text. A full field has none, and its last
    // character may have been cut; the bytes of such a remnant become spaces.
    if (std::memchr(field, 0, bytes)) return;
    for (size_t i = Utf8CompleteLength(field, bytes); i < bytes; ++i)
        field[i] = ' ';
}

// The reverse of CharStringPack: it reads up to a terminator or n bytes, drops a character cut at
// the end and adds a terminator, so out needs up to n + 1 bytes. memmove lets out and field
// overlap; a null field gives an empty text.
void CharStringUnpack(char* out, const char* field, long n) {
    size_t length = field && n > 0 ? strnlen(field, static_cast<size_t>(n)) : 0;
    if (length) {
        length = Utf8CompleteLength(field, length);
        std::memmove(out, field, length);
    }
    out[length] = 0;
}

void CharStringFill(char* out, long n, short c) {
    if (n > 0) std::memset(out, static_cast<char>(c), static_cast<size_t>(n));
}

long CharStringLength(const char* s) {
    return s ? static_cast<long>(std::strlen(s)) : 0;
}

// Only spaces count as empty here; a tab does not, though IsBlank accepts it. Null is empty.
LOGICAL CharStringEmpty(const char* s) {
    if (s)
        for (; *s; ++s)
            if (*s != ' ') return FALSE;
    return TRUE;
}

// out must not overlap s, since early writes would destroy bytes read later; MemReverse can work
// in place. No terminator is added.
void CharStringReverse(char* out, const char* s, long n) {
    for (long i = 0; i < n; ++i)
        out[i] = s[n - 1 - i];
}

void CharStringReplicate(char* out, const char* s, long n) {
    CharStringReplicate(out, Unbounded, s, n);
}

void CharStringReplicate(char* out, size_t size, const char* s, long n) {
    BoundedText text(out, size);
    if (!s) s = "";
    for (long i = 0; i < n && !text.full; ++i)
        text.Put(s);
    text.Finish();
}

char* CharStringExtract(char* out, char* s, long start, long n) {
    long length = CharStringLength(s);
    // start counts bytes from 0, or from the end when negative: in "abcdef", -2 becomes 4, the
    // position of "e", and -9 becomes 0.
    if (start < 0) start = start + length < 0 ? 0 : start + length;
    if (start >= length) {
        out[0] = 0;
        return out;
    }
    if (n < 0 || n > length - start) n = length - start;
    std::memmove(out, s + start, static_cast<size_t>(n));
    out[n] = 0;
    return out;
}

// Copies upwards byte by byte, so overlapping blocks come out right when to lies below from;
// MemCopyShift copies downwards for the opposite case.
void MemCopy(void* to, const void* from, long n) {
    auto* d = static_cast<char*>(to);
    const auto* f = static_cast<const char*>(from);
    for (long i = 0; i < n; ++i)
        d[i] = f[i];
}

void MemCopyShift(void* to, const void* from, long n) {
    auto* d = static_cast<char*>(to);
    const auto* f = static_cast<const char*>(from);
    for (long i = n - 1; i >= 0; --i)
        d[i] = f[i];
}

// Swaps from both ends inwards. The front byte is saved before either write, so to and from may be
// the same block.
void MemReverse(void* to, void* from, long n) {
    auto* d = static_cast<char*>(to);
    auto* f = static_cast<char*>(from);
    for (long i = 0, j = n - 1; i < j; ++i, --j) {
        char first = f[i];
        d[i] = f[j];
        d[j] = first;
    }
    // The loop stops before the middle byte of an odd length: for n = 5, index 2 is left to this
    // line.
    if (n > 0 && n % 2 == 1) d[n / 2] = f[n / 2];
}

char* CharStringTrim(char* out, const char* s, long n) {
    return TrimInto(out, Unbounded, s, n, false);
}
char* CharStringTrim(char* out, size_t size, const char* s, long n) {
    return TrimInto(out, size, s, n, false);
}
char* CharStringTrimBoth(char* out, const char* s, long n) {
    return TrimInto(out, Unbounded, s, n, true);
}
char* CharStringTrimBoth(char* out, size_t size, const char* s, long n) {
    return TrimInto(out, size, s, n, true);
}

// Works in place and in a fixed order: one leading quote, then blanks, then any mix of spaces and
// quotes at the end. A quote that follows leading blanks therefore stays, while one at the very
// front goes together with the blanks behind it.
char* CharStringTrimQuotes(char* s) {
    char* from = s;
    if (IsQuote(*from)) ++from;
    while (BlankByte(*from))
        ++from;
    size_t length = std::strlen(from);
    std::memmove(s, from, length + 1);
    while (length > 0 && (s[length - 1] == ' ' || IsQuote(s[length - 1])))
        --length;
    s[length] = 0;
    return s;
}

void CharStringStripQuotes(char* out, const char* s) {
    CharStringStripQuotes(out, Unbounded, s);
}

void CharStringStripQuotes(char* out, size_t size, const char* s) {
    BoundedText text(out, size);
    if (s)
        for (; *s; ++s)
            if (*s != '"') text.Put(*s);
    text.Finish();
}

LOGICAL IsBlank(short c) {
    return c == ' ' || c == '\t' || c == -2 ? TRUE : FALSE;
}
LOGICAL IsQuote(short c) {
    return c == '"' || c == '\'' || c == '^' ? TRUE : FALSE;
}

LOGICAL IsDateDelimiter(short c) {
    switch (c) {
    case '-':
    case '.':
    case '/':
    case ':':
    case 'Q':
    case 'q':
    case 'M':
    case 'm':
    case 'P':
    case 'p':
        return TRUE;
    default:
        return FALSE;
    }
}

int CharStringCompare(const char* a, const char* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return SignedDifference(*a, *b);
}

// Folding to capitals settles where the characters between 'Z' and 'a' sort: "a_" comes after
// "ab", because '_' is 95 and 'B' is 66.
int CharStringCompareUpper(const char* a, const char* b) {
    for (; *a && AsciiUpper(*a) == AsciiUpper(*b); ++a, ++b) {
    }
    return SignedDifference(AsciiUpper(*a), AsciiUpper(*b));
}

int CharStringComparePacked(const char* a, const char* b, long n) {
    for (long i = 0; i < n; ++i)
        if (a[i] != b[i]) return SignedDifference(a[i], b[i]);
    return 0;
}

const char* CharStringFind(const char* s, const char* sub, LOGICAL ignoreCase) {
    if (!s || !*s) return nullptr;
    if (!sub) sub = "";
    size_t length = std::strlen(sub);
    for (const char* at = s; *at; ++at) {
        size_t i = 0;
        while (i < length && at[i] &&
               (ignoreCase ? AsciiUpper(at[i]) == AsciiUpper(sub[i]) : at[i] == sub[i]))
            ++i;
        if (i == length) return at;
    }
    return nullptr;
}

// Positions count from 1 so that 0 can mean not found: "c" in "abc" gives 3.
long CharStringFindPos(const char* s, const char* sub, LOGICAL ignoreCase) {
    const char* at = CharStringFind(s, sub, ignoreCase);
    return at ? static_cast<long>(at - s) + 1 : 0;
}

const char* CharStringScanBackwards(const char* start, const char* from, char c) {
    if (!start || !from || from < start) return nullptr;
    for (const char* at = from;; --at) {
        if (*at == c) return at;
        // start itself is searched; testing for it before the decrement keeps the pointer from
        // leaving the string.
        if (at == start) return nullptr;
    }
}

void CharStringSubst(const char* pattern, const char* s, char* out) {
    CharStringSubst(pattern, s, out, Unbounded);
}

void CharStringSubst(const char* pattern, const char* s, char* out, size_t size) {
    BoundedText text(out, size);
    if (!s) s = "";
    if (pattern) {
        for (; *pattern; ++pattern) {
            if (*pattern == '*')
                text.Put(s);
            else
                text.Put(*pattern);
        }
    }
    text.Finish();
}

void CharStringInsertEscapes(char* out, const char* s, const char* specials, short esc) {
    CharStringInsertEscapes(out, Unbounded, s, specials, esc);
}

void CharStringInsertEscapes(char* out, size_t size, const char* s, const char* specials, short esc) {
    BoundedText text(out, size);
    if (s)
        for (; *s; ++s) {
            if (specials && std::strchr(specials, *s)) text.Put(static_cast<char>(esc));
            text.Put(*s);
        }
    text.Finish();
}

void CharStringSubstituteSpecial(char* out, const char* s, const ESCAPESTRING* table) {
    CharStringSubstituteSpecial(out, Unbounded, s, table);
}

void CharStringSubstituteSpecial(char* out, size_t size, const char* s, const ESCAPESTRING* table) {
    BoundedText text(out, size);
    if (s)
        for (; *s; ++s) {
            const ESCAPESTRING* entry = table;
            // The table ends at an entry whose c is 0, and the first match wins. A null
            // replacement deletes the character.
            while (entry && entry->c && entry->c != *s)
                ++entry;
            if (entry && entry->c)
                text.Put(entry->replacement ? entry->replacement : "");
            else
                text.Put(*s);
        }
    text.Finish();
}

void CharStringConcat(char* s, const char* tail) {
    if (!tail) tail = "";
    size_t length = std::strlen(s);
    size_t kept = length;
    while (kept > 0 && BlankByte(s[kept - 1]))
        --kept;
    // One space directly after the text (or at the front of a blank string) stays.
    size_t at = kept;
    if (kept < length && s[kept] == ' ') s[at++] = ' ';
    size_t room = kept < static_cast<size_t>(CharStringConcatMax) ? CharStringConcatMax - kept : 0;
    size_t n = room ? Utf8Boundary(tail, room) : 0;
    std::memmove(s + at, tail, n);
    s[at + n] = 0;
}

// Each pair of backslashes becomes a line break, and one such pair switches off wrapping by width.
// Breaks replace pairs or blanks, so the result is no longer than s and out needs at most
// strlen(s) + 1 bytes. Answers the number of lines.
long CharStringBreak(const char* s, char* out, long width) {
    if (!s) s = "";
    long lines = 1;
    long length = 0;
    bool pairs = false;
    for (const char* in = s; *in; ++in) {
        if (in[0] == '\\' && in[1] == '\\') {
            out[length++] = '\n';
            ++in;
            ++lines;
            pairs = true;
        } else {
            out[length++] = *in;
        }
    }
    out[length] = 0;
    if (pairs || width < 1) return lines;
    // Wrapping adds at most two breaks: with width 20, a text of 50 bytes is broken near 40 and
    // near 20, one of 30 bytes only near 20.
    for (long target : {2 * width, width}) {
        if (length <= target) continue;
        // Searches outwards from the target, later side first: with target 20 and blanks at 18 and
        // 22, the break goes to 22. Without a blank no break is made.
        for (long d = 0; target + d < length || target - d >= 0; ++d) {
            if (target + d < length && out[target + d] == ' ') {
                out[target + d] = '\n';
                ++lines;
                break;
            }
            if (target - d >= 0 && out[target - d] == ' ') {
                out[target - d] = '\n';
                ++lines;
                break;
            }
        }
    }
    return lines;
}

void CharStringQuoteDelimitedXML(char* out, char* s, long n) {
    if (n < 1) return;
    BoundedText text(out, static_cast<size_t>(n));
    if (!s) s = const_cast<char*>("");
    const char* at = s;
    char quote = 0;
    // An opening quote makes the next quote of the same kind the end; the other kind is plain
    // text. Without a closing quote the text runs to its terminator.
    if (*at == '"' || *at == '\'') quote = *at++;
    const char* end = quote ? std::strchr(at, quote) : nullptr;
    if (!end) end = at + std::strlen(at);
    while (at < end) {
        if (*at != '&') {
            text.Put(*at++);
            continue;
        }
        const char* name = at + 1;
        const char* close = name;
        while (close < end && *close != ';' && static_cast<size_t>(close - name) <= EntityNameMax)
            ++close;
        if (close >= end || *close != ';') {
            text.Put(*at++);
            continue;
        }
        char c = EntityCharacter(name, static_cast<size_t>(close - name));
        // Unknown names, numeric references included, become one blank. Reading resumes after the
        // ";", so a result is not decoded again: "&amp;lt;" gives "&lt;".
        text.Put(c ? c : ' ');
        at = close + 1;
    }
    text.Finish();
}

char* CharString64Encode(char* out, char* in, int n) {
    return CharString64Encode(out, Unbounded, in, n);
}

char* CharString64Encode(char* out, size_t size, char* in, int n) {
    BoundedText text(out, size);
    // Only -1 asks for the terminated length; 0 and other negative values encode nothing.
    size_t count = n == -1 ? std::strlen(in) : n > 0 ? static_cast<size_t>(n) : 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    for (size_t i = 0; i < count; i += 3) {
        // Three bytes make four characters, a short last group being filled up with zero bits and
        // '='. "Ma" gives the group 0x4D6100, hence the values 19, 22 and 4 and one padding
        // character: "TWE=".
        unsigned long group = static_cast<unsigned long>(bytes[i]) << 16;
        if (i + 1 < count) group |= static_cast<unsigned long>(bytes[i + 1]) << 8;
        if (i + 2 < count) group |= bytes[i + 2];
        text.Put(Base64Alphabet[(group >> 18) & 63]);
        text.Put(Base64Alphabet[(group >> 12) & 63]);
        text.Put(i + 1 < count ? Base64Alphabet[(group >> 6) & 63] : '=');
        text.Put(i + 2 < count ? Base64Alphabet[group & 63] : '=');
    }
    text.Finish();
    return out;
}

char* CharString64Decode(char* out, char* in) {
    return CharString64Decode(out, Unbounded, in);
}

char* CharString64Decode(char* out, size_t size, char* in) {
    BoundedText text(out, size);
    unsigned long group = 0;
    int bits = 0;
    for (const char* at = in; *at; ++at) {
        int value = Base64Value(*at);
        if (value < 0) break;
        group = (group << 6) | static_cast<unsigned long>(value);
        bits += 6;
        // bits counts the bits not yet written. For "TWE=" it goes to 6, to 12 (writes 'M', 4
        // left), to 10 (writes 'a', 2 left), then '=' ends the loop and the last 2 are dropped.
        // Bits already written stay in group, but the mask hides them.
        if (bits >= 8) {
            bits -= 8;
            text.Put(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    text.Finish();
    return out;
}
