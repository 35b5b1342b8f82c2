// Parsing and walking FORTRAN FORMAT texts. Descriptors: Aw, Iw, Dw.d, Ew.d, Fw.d, Gw.d,
// nX, nHtext, quoted text, BN, BZ, "/", ":" and groups, each with an optional repeat
// count (0 counts as 1) and an optional comma after it. Widths are at most 255, the
// size of a field read. Reversion goes back to the nearest "(" before the final ")".
#include "interchange/Fortran.h"

#include "base/Errors.h"

#include <cctype>
#include <cstring>

namespace {

constexpr long ErrorNoQuote = 102;
constexpr long ErrorNoData = 1822;
constexpr long ErrorLength = 1824;
constexpr long ErrorBadFormat = 1825;
constexpr long ErrorNoClose = 1826;
constexpr int WidthLimit = 255;
constexpr int NumberLimit = 99999;
// Codes walked between two fields before a format is refused as endless.
constexpr long WalkLimit = 1L << 20;

bool IsData(char letter) {
    return letter && std::strchr("ADEFGI", letter) != nullptr;
}

void SkipBlanks(const char*& at) {
    while (*at == ' ' || *at == '\t')
        ++at;
}

// A number of digits at at, -1 when there is none; numbers past the limit are refused.
int Number(const char*& at) {
    if (!std::isdigit(static_cast<unsigned char>(*at))) return -1;
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*at))) {
        value = value * 10 + (*at++ - '0');
        if (value > NumberLimit) error(ErrorBadFormat, at);
    }
    return value;
}

} // namespace

void Fortran::ParseFormat(const char* text) {
    codes.clear();
    const char* at = text ? text : "";
    for (;;) {
        SkipBlanks(at);
        if (!*at) break;
        const char* start = at;
        int count = Number(at);
        SkipBlanks(at);
        FORTRANCODE code;
        code.repeat = count > 0 ? count : 1;
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
        if (letter == '\'' || letter == '"') {
            const char* close = std::strchr(at + 1, *at);
            if (!close) error(ErrorNoQuote, std::string(1, *at).c_str());
            code.letter = 'H';
            code.text.assign(at + 1, close);
            code.repeat = 1;
            at = close + 1;
        } else if (letter == 'H') {
            if (count <= 0 || static_cast<size_t>(count) > std::strlen(at + 1))
                error(ErrorLength, static_cast<long>(count));
            code.letter = 'H';
            code.text.assign(at + 1, static_cast<size_t>(count));
            code.repeat = 1;
            at += 1 + count;
        } else if (letter == 'A' || letter == 'I') {
            ++at;
            code.letter = letter;
            code.width = Number(at);
            if (code.width < 1 || code.width > WidthLimit) error(ErrorBadFormat, start);
        } else if (letter == 'D' || letter == 'E' || letter == 'F' || letter == 'G') {
            ++at;
            code.letter = letter;
            code.width = Number(at);
            if (*at != '.') error(ErrorBadFormat, start);
            ++at;
            code.decimals = Number(at);
            if (code.width < 1 || code.width > WidthLimit || code.decimals < 0 || code.width < code.decimals)
                error(ErrorBadFormat, start);
        } else if (letter == 'B') {
            char mode = static_cast<char>(std::toupper(static_cast<unsigned char>(at[1])));
            if (mode != 'N' && mode != 'Z') error(ErrorBadFormat, start);
            code.letter = 'B';
            code.text = std::string(1, mode);
            code.repeat = 1;
            at += 2;
        } else if (letter == 'X') {
            ++at;
            code.letter = 'X';
            code.width = code.repeat;
            if (code.width > WidthLimit) error(ErrorBadFormat, start);
            code.repeat = 1;
        } else if (letter == '(' || letter == ')' || letter == '/' || letter == ':') {
            ++at;
            code.letter = letter;
            if (letter != '(') code.repeat = 1;
        } else {
            error(ErrorBadFormat, start);
        }
        codes.push_back(code);
        SkipBlanks(at);
        if (*at == ',') ++at;
    }
    // Nesting levels and the distances between matching parentheses.
    std::vector<size_t> open;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i].letter == '(') {
            open.push_back(i);
            codes[i].width = static_cast<int>(open.size());
        } else if (codes[i].letter == ')') {
            if (open.empty()) error(ErrorNoClose);
            size_t match = open.back();
            open.pop_back();
            codes[i].width = codes[match].width;
            codes[i].decimals = codes[match].decimals = static_cast<int>(i - match);
            if (open.empty() && i + 1 != codes.size()) error(ErrorNoClose);
        }
    }
    if (!open.empty()) error(ErrorNoClose);
    bool data = false;
    for (const FORTRANCODE& code : codes)
        data = data || IsData(code.letter);
    if (codes.empty() || !data) error(ErrorNoData);
    if (codes.front().letter != '(') error(ErrorBadFormat, text);
    StartFormat();
}

void Fortran::StartFormat() {
    current = 0;
    blanksZero = false;
    ended = false;
    passedEnd = false;
    reverted = false;
    if (!codes.empty()) ActivateFormat();
}

void Fortran::Enter(size_t open) {
    FORTRANCODE& group = codes[open];
    group.counter = group.repeat - 1;
    for (size_t i = open + 1; i < open + static_cast<size_t>(group.decimals); ++i)
        codes[i].counter = codes[i].letter == '(' ? 0 : codes[i].repeat;
}

void Fortran::ActivateFormat() {
    Enter(current);
    // Groups opening at once are entered too; the walk stands on the last of them.
    while (current + 1 < codes.size() && codes[current + 1].letter == '(')
        Enter(++current);
}

char Fortran::NextFormatCode() {
    if (current + 1 < codes.size()) ++current;
    return codes[current].letter;
}

LOGICAL Fortran::DoneWithReps() {
    FORTRANCODE& code = codes[current];
    if (code.counter <= 0) return TRUE;
    --code.counter;
    return FALSE;
}

bool Fortran::CloseGroup(bool dataRemain, FortranActions& actions) {
    FORTRANCODE& close = codes[current];
    size_t open = current - static_cast<size_t>(close.decimals);
    if (close.width > 1) {
        // An inner group: again while it has repeats left, else passed.
        if (codes[open].counter > 0) {
            --codes[open].counter;
            for (size_t i = open + 1; i < current; ++i)
                codes[i].counter = codes[i].letter == '(' ? 0 : codes[i].repeat;
            current = open;
        }
        return true;
    }
    if (!dataRemain) return false;
    // The format's end with data remaining: the record ends and the walk reverts to the
    // nearest group before it, or to the beginning. Twice without a field between, the
    // reverted part has no data field.
    if (passedEnd) error(ErrorNoData);
    passedEnd = true;
    reverted = true;
    actions.RecordEnd();
    size_t back = current - 1;
    while (back > 0 && codes[back].letter != '(')
        --back;
    current = back;
    ActivateFormat();
    return true;
}

const FORTRANCODE* Fortran::NextField(bool dataRemain, FortranActions& actions) {
    if (codes.empty() || ended) return nullptr;
    reverted = false;
    if (dataRemain && IsData(codes[current].letter) && !DoneWithReps()) return &codes[current];
    for (long step = 0; step < WalkLimit; ++step) {
        char letter = NextFormatCode();
        FORTRANCODE& code = codes[current];
        switch (letter) {
        case '(':
            ActivateFormat();
            continue;
        case ')':
            if (CloseGroup(dataRemain, actions)) continue;
            ended = true;
            return nullptr;
        case '/':
            actions.RecordEnd();
            continue;
        case ':':
            if (dataRemain) continue;
            ended = true;
            return nullptr;
        case 'X':
            actions.Blanks(code.width);
            continue;
        case 'H':
            actions.Literal(code.text);
            continue;
        case 'B':
            blanksZero = code.text == "Z";
            continue;
        default:
            if (!dataRemain) {
                // The record is finished before the next data field.
                --current;
                ended = true;
                return nullptr;
            }
            passedEnd = false;
            DoneWithReps();
            return &code;
        }
    }
    error(ErrorBadFormat, "it repeats too long without a field for data");
}

void Fortran::FinishRecord(FortranActions& actions) {
    NextField(false, actions);
    ended = true;
}
