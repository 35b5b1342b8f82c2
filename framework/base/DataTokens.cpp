// The scan-pattern table and the classifier. Patterns are matched by a small scanner
// of our own with the rules of sscanf for the directives they use, except that a
// real is decimal only ("Nan", "Inf" and "0x1A" stay literals) and an integer must
// fit in 32 bits (a longer one reads as a real).
#include "base/DataTokens.h"

#include "base/CharString.h"
#include "base/Missing.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

struct SCANROW {
    const char* pattern;
    TOKENTYPES type;
    int check; // conversions the scan must make
};

const SCANROW table[] = {
    {"'%d%c%d%c%d'%n", TokenDate3, 5},
    {"'%d%c%d'%n", TokenDate2, 3},
    {"'%d'%n", TokenDate1, 1},
    {"%d%n", TokenInteger, 1},
    {"%lf%n", TokenReal, 1},
    {"%d%c%d%c%d%n", TokenDate3, 5},
    {"%d%c%d%n", TokenDate2, 3},
    {" %n", TokenBlanks, 0},
    {"' '%n", TokenBlanks, 0},
    {"'NA'%n", TokenNA, 0},
    {"'na'%n", TokenNA, 0},
    {"'Na'%n", TokenNA, 0},
    {"'.'%n", TokenNA, 0},
    {"'.%c'%n", TokenNA, 1},
    {"'.%2c'%n", TokenNA, 1},
    {"NA%n", TokenNA, 0},
    {"na%n", TokenNA, 0},
    {"Na%n", TokenNA, 0},
    {"N/A%n", TokenNA, 0},
    {"#N/A%n", TokenNA, 0},
    {".%n", TokenNA, 0},
    {".%c%n", TokenNA, 1},
    {".%2c%n", TokenNA, 1},
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of a decimal real at text (sign, digits, one point, an exponent with
// digits), 0 when there is none.
size_t DecimalLength(const char* text) {
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (IsDigit(text[i]))
        ++i, ++digits;
    if (text[i] == '.') {
        ++i;
        while (IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        size_t e = i + 1;
        if (text[e] == '+' || text[e] == '-') ++e;
        if (IsDigit(text[e])) {
            while (IsDigit(text[e]))
                ++e;
            i = e;
        }
    }
    return i;
}

// The length of an integer at text, with its value; 0 when there is none or it does
// not fit in 32 bits.
size_t IntegerLength(const char* text, long long& value) {
    size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    if (!IsDigit(text[i])) return 0;
    long long v = 0;
    for (; IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN) return 0;
    value = v;
    return i;
}

// What one scan found: conversions made, the %n position (-1 when not reached), the
// integer values and the characters read by %c, in order.
struct SCANRESULT {
    int count = 0;
    long consumed = -1;
    long long values[3] = {};
    int valueCount = 0;
    char chars[2] = {};
    int charCount = 0;
};

SCANRESULT Scan(const char* text, const char* pattern) {
    SCANRESULT result;
    size_t at = 0;
    for (const char* p = pattern; *p; ++p) {
        if (IsSpace(*p)) {
            while (IsSpace(text[at]))
                ++at;
            continue;
        }
        if (*p != '%') {
            if (text[at] != *p) return result;
            ++at;
            continue;
        }
        ++p;
        if (*p == 'n') {
            result.consumed = static_cast<long>(at);
        } else if (*p == 'd') {
            while (IsSpace(text[at]))
                ++at;
            long long value = 0;
            size_t n = IntegerLength(text + at, value);
            if (n == 0) return result;
            at += n;
            if (result.valueCount < 3) result.values[result.valueCount++] = value;
            ++result.count;
        } else if (*p == 'l') { // %lf
            ++p;
            while (IsSpace(text[at]))
                ++at;
            size_t n = DecimalLength(text + at);
            if (n == 0) return result;
            at += n;
            ++result.count;
        } else if (*p == 'c' || (*p == '2' && p[1] == 'c')) {
            size_t width = *p == '2' ? 2 : 1;
            if (*p == '2') ++p;
            for (size_t k = 0; k < width; ++k)
                if (!text[at + k]) return result;
            if (result.charCount < 2) result.chars[result.charCount++] = text[at];
            at += width;
            ++result.count;
        }
    }
    return result;
}

bool Matches(const SCANROW& row, const SCANRESULT& scan, long length) {
    if (scan.consumed != length || scan.count != row.check) return false;
    if (row.type == TokenDate2 || row.type == TokenDate3) {
        if (!IsDateDelimiter(scan.chars[0])) return false;
        if (row.type == TokenDate3 && scan.chars[1] != scan.chars[0]) return false;
    }
    return true;
}

// Whether a pattern can match where the character c stands: blanks, digits or one of others.
bool MayMatch(char c, const char* others) {
    return IsSpace(c) || IsDigit(c) || (c && std::strchr(others, c));
}

// Puts a quoted token into apostrophes: the opening quote, and the closing one when it
// is the same character, or an apostrophe after the last non-blank character.
void NormaliseQuotes(long& length) {
    char quote = token[0];
    token[0] = '\'';
    if (length == 1) return; // a lone quote opens and closes at once
    if (token[length - 1] == quote) {
        token[length - 1] = '\'';
        return;
    }
    long end = length;
    while (end > 1 && IsBlank(token[end - 1]))
        --end;
    token[end] = '\'';
    length = end + 1;
    token[length] = 0;
}

void Gather(SDATAINFO& info, TOKENTYPES type, const SCANRESULT& scan) {
    info.delimiter = scan.chars[0];
    int parts = type == TokenDate3 ? 3 : 2;
    for (int i = 0; i < parts && i < scan.valueCount; ++i) {
        DATEPARTSTATS& stats = info.part[i];
        long value = static_cast<long>(scan.values[i]);
        if (stats.last == -1 && stats.smallest == -1 && stats.largest == -1) {
            stats.smallest = stats.largest = stats.last = value;
            continue;
        }
        if (value < stats.smallest) stats.smallest = value;
        if (value > stats.largest) stats.largest = value;
        if (value != stats.last) ++stats.changes;
        stats.last = value;
    }
}

TOKENTYPES Classify(SDATAINFO* info) {
    token[TokenBufferSize - 1] = 0;
    long length = static_cast<long>(std::strlen(token));
    if (length > TokenMaxLength + 1) length = TokenMaxLength + 1; // normalising may add one
    token[length] = 0;
    bool spacesOnly = true;
    for (long i = 0; i < length; ++i)
        spacesOnly = spacesOnly && token[i] == ' ';
    if (spacesOnly) return TokenEmpty;
    // Every pattern begins with blanks, a digit, a sign, a point, a quote or the first
    // letter of a missing-value spelling, and inside the quotes with blanks, a digit, a
    // sign, a point or "N": a token that begins otherwise is a literal.
    if (!MayMatch(token[0], "+-.'\"^Nn#")) return TokenLiteral;
    if (IsQuote(token[0])) {
        NormaliseQuotes(length);
        if (!MayMatch(token[1], "+-.Nn'")) return TokenLiteral;
    }
    // A plain number, the commonest item, meets the integer's pattern first, or the
    // real's when it has a point or an exponent or does not fit an integer.
    if (static_cast<long>(DecimalLength(token)) == length) {
        long long value = 0;
        return static_cast<long>(IntegerLength(token, value)) == length ? TokenInteger : TokenReal;
    }
    // A blank behind the token, so that the blank patterns can match.
    token[length] = ' ';
    token[length + 1] = 0;
    TOKENTYPES type = TokenLiteral;
    SCANRESULT found;
    for (const SCANROW& row : table) {
        if (row.pattern[0] == '\'' && token[0] != '\'') continue; // it fails at its first character
        SCANRESULT scan = Scan(token, row.pattern);
        if (row.type == TokenReal && scan.consumed != length) {
            // A Fortran exponent (1.5D3) reads as 1.5E3; the letter stays changed only
            // when the token then is a real.
            long at = scan.consumed >= 0 ? scan.consumed : static_cast<long>(DecimalLength(token));
            char letter = token[at];
            if (at > 0 && at < length && (letter == 'D' || letter == 'd')) {
                token[at] = 'E';
                scan = Scan(token, row.pattern);
                if (!Matches(row, scan, length)) token[at] = letter;
            }
        }
        if (Matches(row, scan, length)) {
            type = row.type;
            found = scan;
            break;
        }
    }
    token[length] = 0;
    if (info && info->dateScan && (type == TokenDate2 || type == TokenDate3)) Gather(*info, type, found);
    return type;
}

} // namespace

TOKENTYPES TokenTypeStd(SDATAINFO& info) {
    return Classify(&info);
}

const char* TokenTypeName(TOKENTYPES type) {
    switch (type) {
    case TokenInteger:
        return "INTEGER";
    case TokenReal:
        return "REAL";
    case TokenNA:
        return "NA";
    case TokenDate1:
    case TokenDate2:
    case TokenDate3:
        return "DATE";
    case TokenLiteral:
        return "LITERAL";
    case TokenBlanks:
        return "BLANKS";
    case TokenEmpty:
        return "EMPTY";
    default:
        return "UNKNOWN";
    }
}

double TokenNumberValue() {
    const char* text = token;
    while (IsSpace(*text))
        ++text;
    size_t n = DecimalLength(text);
    if (n == 0) return missing;
    // from_chars reads what strtod reads, faster; beyond the range of a double strtod's
    // answer (an infinity, or zero) stands.
    const char* digits = *text == '+' ? text + 1 : text;
    double value = missing;
    if (std::from_chars(digits, text + n, value).ec == std::errc()) return value;
    char number[TokenBufferSize];
    std::memcpy(number, text, n);
    number[n] = 0;
    return std::strtod(number, nullptr);
}

LOGICAL TokenIsDecimal() {
    const char* text = token;
    while (IsSpace(*text))
        ++text;
    size_t n = DecimalLength(text);
    if (n == 0) return FALSE;
    for (text += n; IsSpace(*text); ++text) {
    }
    return *text ? FALSE : TRUE;
}

LOGICAL TokenYMDValue(YMDINFO* date, SDATAINFO& info) {
    TOKENTYPES type = Classify(nullptr);
    if (type < TokenDate1 || type > TokenDate3) return FALSE;
    CharStringTrimQuotes(token);
    const char* text = token;
    if (*text && !IsDigit(*text)) ++text;
    long long values[3] = {};
    int count = 0;
    while (count < 3) {
        // As "%ld" reads: blanks before a number, after the delimiter too ("2M 9").
        while (IsSpace(*text))
            ++text;
        long long value = 0;
        size_t n = IntegerLength(text, value);
        if (n == 0) break;
        values[count++] = value;
        text += n;
        if (!*text) break;
        ++text; // the delimiter
    }
    auto part = [&](long position) -> long long {
        return position >= 1 && position <= 3 ? values[position - 1] : 0;
    };
    long long year, month, day;
    if (info.dateOrder == 0 || info.dateOrder == 2) {
        year = values[0];
        month = values[1];
        day = values[2];
    } else {
        year = part(info.yearPosition);
        month = part(info.monthPosition);
        day = part(info.dayPosition);
    }
    if (type == TokenDate1) month = 1;
    date->year = static_cast<int16_t>(year);
    date->month = static_cast<int16_t>(month);
    date->day = static_cast<int16_t>(day);
    date->first = values[0];
    return TRUE;
}

char* TokenReturnString(char* out, long n) {
    CharStringTrimQuotes(token);
    CharStringTrim(out, static_cast<size_t>(n) + 1, token, n);
    return out;
}

void TokenReuse() {
    KeepToken = TRUE;
}

void TokenTrimQuotes() {
    CharStringTrimQuotes(token);
}

void TokenAddQuotes() {
    size_t length = std::strlen(token);
    if (length > static_cast<size_t>(TokenMaxLength)) length = static_cast<size_t>(TokenMaxLength);
    std::memmove(token + 1, token, length);
    token[0] = '\'';
    token[length + 1] = '\'';
    token[length + 2] = 0;
}
