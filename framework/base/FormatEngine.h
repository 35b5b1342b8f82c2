// The formatted-output engine: the program's printf, with centring, column tabs,
// repeated fills, complex numbers, embedded formats and "NA" for invalid reals. Lines
// go to the current output procedure; fmtString formats into a caller's buffer.
#pragma once

#include "base/BaseTypes.h"
#include "base/Units.h"

#include <cstdarg>
#include <cstddef>
#include <type_traits>

// The current output: where finished lines go (no procedure: they are dropped).
struct OUTPUTPROC {
    TextOutputProc proc;
    void* info;
};

// Both answer the previous current output.
OUTPUTPROC OutputSetUnit(UNIT* unit);
OUTPUTPROC OutputSetProc(TextOutputProc proc, void* info);
// Sends the pending line (blanks before its line end removed); FALSE from the
// procedure raises 1506. While a caller's buffer is written only the line base moves.
void OutputFlushLine();
void OutputPage();
void fmtOutputC(int c);
// Whole lines, each ending in its line end, to a unit's procedure in one message, as
// they stand: the caller has left off the blanks before each line end. FALSE from the
// procedure raises 1506, as for a line of the engine.
void fmtOutputUnitLines(UNIT* unit, char* lines);

// The C-style entry points. Every buffer has a size: text beyond it is dropped and the
// result is cut where a character begins. A null string prints as nothing.
void vfmtOutputUnit(UNIT* unit, const char* format, va_list args);
void vfmtOutput(const char* format, va_list args);
void vfmtString(char* out, size_t size, const char* format, va_list args);
// For templates read from a data file (message texts): a conversion that the program
// could not have meant (%n, "L", %Y, an unknown character) is copied as text instead
// of stopping the program.
void vfmtStringTemplate(char* out, size_t size, const char* format, va_list args);
// A caller's buffer as the output for any number of fmtBuffer calls.
void fmtBufferOpen(char* buffer, size_t size);
void vfmtBuffer(const char* format, va_list args);
void fmtBufferClose();

// The notation the engine writes a valid real in for an "f" or "g" conversion of a
// width and precision: exponent notation when the number does not fit the width.
char FmtRealNotation(double x, char conversion, int width, int precision);

// ---- One conversion item, shared by the engine and the compile-time check.

inline constexpr int FmtNone = -2; // no width or precision given
inline constexpr int FmtStar = -1; // width or precision taken from the arguments
inline constexpr int FmtWidthMax = 256;

// One "%" item as written: flag, "0", width, precision, modifier, conversion.
struct FMTSPEC {
    char flag = 0; // '+', '-', '^' or 0
    bool zero = false;
    int width = FmtNone;
    int precision = FmtNone;
    char modifier = 0; // 'F', 'N', 'h', 'l', 'L', 'Z' or 0
    char conversion = 0;
    char fill = ' '; // of "r" and "R"
    int length = 0;  // characters after the "%"
};

// What a conversion takes from the arguments.
enum class FMTNEED { None, Int, Long, Double, String, Pointer, Complex, Fatal };

constexpr bool FmtIsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool FmtIn(char c, const char* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

// Parses the item after a "%"; FALSE when the conversion character is
// missing or not one of the engine's.
constexpr bool FmtParseSpec(const char* at, FMTSPEC& spec) {
    const char* start = at;
    spec = FMTSPEC{};
    if (*at == '+' || *at == '-' || *at == '^') spec.flag = *at++;
    if (*at == '0') {
        spec.zero = true;
        ++at;
    }
    auto number = [&at](int& value) {
        if (*at == '*') {
            value = FmtStar;
            ++at;
            return;
        }
        if (!FmtIsDigit(*at)) return;
        value = 0;
        for (; FmtIsDigit(*at); ++at)
            if (value <= FmtWidthMax * 100) value = value * 10 + (*at - '0');
    };
    number(spec.width);
    if (spec.width > FmtWidthMax) spec.width = FmtWidthMax;
    if (*at == '.') {
        ++at;
        spec.precision = 0;
        number(spec.precision);
    }
    if (*at && FmtIn(*at, "FNhlLZ")) spec.modifier = *at++;
    spec.conversion = *at;
    if (!*at || !FmtIn(*at, "tTrRdiouxXfegEGcsnp")) return false;
    ++at;
    if ((spec.conversion == 'r' || spec.conversion == 'R') && *at) spec.fill = *at++;
    spec.length = static_cast<int>(at - start);
    return true;
}

constexpr FMTNEED FmtNeedOf(const FMTSPEC& spec) {
    char c = spec.conversion;
    bool integer = FmtIn(c, "diouxX");
    bool real = FmtIn(c, "fegEG");
    if (FmtIn(c, "tTrR")) return FMTNEED::None;
    if (c == 'n' || spec.modifier == 'L') return FMTNEED::Fatal;
    switch (spec.modifier) {
    case 'Z':
        return real ? FMTNEED::Complex : FMTNEED::Fatal;
    case 'h':
        return integer || c == 'c' ? FMTNEED::Int : FMTNEED::Fatal;
    case 'l':
        return integer ? FMTNEED::Long : real ? FMTNEED::Double : FMTNEED::Fatal;
    case 'F':
    case 'N':
        return integer || c == 'c' ? FMTNEED::Long
               : c == 's'          ? FMTNEED::String
               : c == 'p'          ? FMTNEED::Pointer
                                   : FMTNEED::Fatal;
    default:
        return integer || c == 'c' ? FMTNEED::Int
               : real              ? FMTNEED::Double
               : c == 's'          ? FMTNEED::String
                                   : FMTNEED::Pointer;
    }
}

// ---- The typed front end: arguments travel with their kinds, so a double is never
// read as an int; with a literal format the kinds are checked while compiling.

enum class FMTKIND : unsigned char { Int, Long, Double, String, Pointer };

struct FMTARG {
    FMTKIND kind;
    union {
        long long i;
        double d;
        const void* p;
    };
};

template <typename T> inline constexpr bool FmtUnsupported = false;

template <typename T> constexpr FMTKIND FmtKindOf() {
    if constexpr (std::is_enum_v<T>)
        return sizeof(T) <= sizeof(int) ? FMTKIND::Int : FMTKIND::Long;
    else if constexpr (std::is_integral_v<T>)
        return sizeof(T) <= sizeof(int) ? FMTKIND::Int : FMTKIND::Long;
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return FMTKIND::Double;
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
        return FMTKIND::String;
    else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return FMTKIND::Pointer;
    else
        static_assert(FmtUnsupported<T>, "the format engine takes integers, reals, strings and pointers");
}

template <typename T> FMTARG FmtMakeArg(T value) {
    FMTARG arg{};
    arg.kind = FmtKindOf<T>();
    if constexpr (std::is_enum_v<T>)
        arg.i = static_cast<long long>(value);
    else if constexpr (std::is_integral_v<T>)
        arg.i = static_cast<long long>(value);
    else if constexpr (std::is_floating_point_v<T>)
        arg.d = static_cast<double>(value);
    else
        arg.p = value;
    return arg;
}

// Reached only while compiling a call whose literal format does not fit its arguments:
// the compiler names the function in its error.
void FmtErrorTooFewArguments();
void FmtErrorTooManyArguments();
void FmtErrorArgumentKind();
void FmtErrorConversionNotAllowed();

constexpr bool FmtKindFits(FMTNEED need, FMTKIND kind) {
    switch (need) {
    case FMTNEED::Int:
        return kind == FMTKIND::Int;
    case FMTNEED::Long:
        return kind == FMTKIND::Int || kind == FMTKIND::Long;
    case FMTNEED::Double:
    case FMTNEED::Complex:
        return kind == FMTKIND::Double;
    case FMTNEED::String:
        return kind == FMTKIND::String;
    case FMTNEED::Pointer:
        return kind == FMTKIND::Pointer || kind == FMTKIND::String;
    default:
        return false;
    }
}

constexpr void FmtCheckFormat(const char* format, const FMTKIND* kinds, size_t count) {
    size_t next = 0;
    auto take = [&](FMTNEED need) {
        if (next >= count) FmtErrorTooFewArguments();
        if (!FmtKindFits(need, kinds[next])) FmtErrorArgumentKind();
        ++next;
    };
    for (const char* at = format; *at; ++at) {
        if (*at != '%') continue;
        if (at[1] == '%') {
            ++at;
            continue;
        }
        if (at[1] == 'Y') {
            // The embedded format is known only when the program runs: the rest is not checked.
            take(FMTNEED::String);
            return;
        }
        FMTSPEC spec;
        if (!FmtParseSpec(at + 1, spec)) FmtErrorConversionNotAllowed();
        FMTNEED need = FmtNeedOf(spec);
        if (need == FMTNEED::Fatal) FmtErrorConversionNotAllowed();
        if (spec.width == FmtStar) take(FMTNEED::Int);
        if (spec.precision == FmtStar) take(FMTNEED::Int);
        if (need == FMTNEED::Complex) take(FMTNEED::Double);
        if (need != FMTNEED::None) take(need);
        at += spec.length;
    }
    if (next != count) FmtErrorTooManyArguments();
}

// A format whose text is known only at run time (read from a file or built): its
// conversions are matched against the argument kinds as the engine walks it.
struct FmtRuntime {
    const char* text;
};

template <typename... Args> struct FmtFormat {
    const char* text;
    consteval FmtFormat(const char* format) : text(format) {
        const FMTKIND kinds[sizeof...(Args) + 1] = {FmtKindOf<Args>()..., FMTKIND::Int};
        FmtCheckFormat(format, kinds, sizeof...(Args));
    }
    constexpr FmtFormat(FmtRuntime format) : text(format.text) {}
};

template <typename... Args> using FmtFormatOf = FmtFormat<std::decay_t<Args>...>;

void fmtStringArgs(char* out, size_t size, const char* format, const FMTARG* args, size_t count);
void fmtOutputArgs(const char* format, const FMTARG* args, size_t count);
void fmtOutputUnitArgs(UNIT* unit, const char* format, const FMTARG* args, size_t count);
void fmtBufferArgs(const char* format, const FMTARG* args, size_t count);
// A template read from a data file (a message): conversions no caller could mean are
// copied as text, and arguments of another kind than a conversion wants are converted
// or left out, never reinterpreted.
void fmtStringTemplateArgs(char* out, size_t size, const char* format, const FMTARG* args, size_t count);

// The arguments of one call with their kinds (one spare entry, so none is an empty array).
template <typename... Args> struct FmtArgList {
    FMTARG list[sizeof...(Args) + 1];
    explicit FmtArgList(const Args&... args) : list{FmtMakeArg<Args>(args)..., FMTARG{}} {}
};

template <typename... Args>
void fmtString(char* out, size_t size, FmtFormatOf<Args...> format, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    fmtStringArgs(out, size, format.text, typed.list, sizeof...(Args));
}

template <size_t N, typename... Args>
void fmtString(char (&out)[N], FmtFormatOf<Args...> format, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    fmtStringArgs(out, N, format.text, typed.list, sizeof...(Args));
}

template <typename... Args> void fmtOutput(FmtFormatOf<Args...> format, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    fmtOutputArgs(format.text, typed.list, sizeof...(Args));
}

template <typename... Args> void fmtOutputUnit(UNIT* unit, FmtFormatOf<Args...> format, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    fmtOutputUnitArgs(unit, format.text, typed.list, sizeof...(Args));
}

template <typename... Args> void fmtBuffer(FmtFormatOf<Args...> format, Args&&... args) {
    FmtArgList<std::decay_t<Args>...> typed(args...);
    fmtBufferArgs(format.text, typed.list, sizeof...(Args));
}
