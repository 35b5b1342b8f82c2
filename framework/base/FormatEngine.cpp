// The formatted-output engine. Each conversion is formatted by the C library into
// scratch space that grows as needed, then appended in pieces: a line longer than 256
// characters goes out as partial lines, and a caller's buffer is never overrun.
#include "base/FormatEngine.h"

#include "base/CharString.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <string>

namespace {

constexpr size_t LineBufferSize = 536;
constexpr size_t LineCapacity = LineBufferSize - 1; // the terminator needs the last byte
constexpr size_t PartialLine = 256; // more pending than this after a step goes out as a partial line
constexpr int BufferNesting = 8;    // fmtBufferOpen calls open at once
constexpr long ErrorOutputRefused = 1506;

// Where walked text goes: the engine's line, or a caller's buffer.
struct TARGET {
    // Storage owned by whoever supplied it. size counts the terminator, so at most size - 1 bytes
    // of text fit.
    char* text;
    size_t size;
    size_t length = 0;
    size_t base = 0; // where the current output line began, for column tabs
    bool buffer = false;
    // Set once text had to be cut. Later appends are then dropped, so the buffer holds an unbroken
    // beginning of the output.
    bool full = false;
};

char lineBuffer[LineBufferSize];
TARGET line{lineBuffer, LineBufferSize};
// Where Append writes. Walks and open buffers replace it for a time and put the earlier target
// back, so it is not null.
TARGET* active = &line;
// Receives the finished lines. With a null proc, Flush discards the text.
OUTPUTPROC current{nullptr, nullptr};

// A stack of open buffers: entry i holds the buffer opened at depth i, and bufferSaved[i] the
// target that was active before it.
TARGET bufferTargets[BufferNesting];
TARGET* bufferSaved[BufferNesting];
int bufferDepth = 0;

// Scratch space for one conversion, one per nesting level: an output procedure may
// format text while a conversion of the caller is still being appended. A deque keeps
// the outer levels in place when a deeper one is added.
std::deque<std::string> scratchPool;
// The number of Scratch objects alive, which is also the index of the next free pool entry.
size_t scratchDepth = 0;

// ---- Arguments

// The argument list being consumed, shared by the nested walks of embedded formats.
class FmtArgs {
  public:
    virtual ~FmtArgs() = default;
    virtual int Int() = 0;
    virtual long Long() = 0;
    virtual double Double() = 0;
    virtual const char* String() = 0;
    virtual const void* Pointer() = 0;
};

// Reads a copy of the caller's list, so the caller's own va_list is not advanced and the caller
// must still end it. Each call has to ask for the type that was really passed, since va_arg cannot
// check it.
class VaArgs final : public FmtArgs {
  public:
    explicit VaArgs(va_list args) { va_copy(list, args); }
    ~VaArgs() override { va_end(list); }
    VaArgs(const VaArgs&) = delete;
    VaArgs& operator=(const VaArgs&) = delete;
    int Int() override { return va_arg(list, int); }
    long Long() override { return va_arg(list, long); }
    double Double() override { return va_arg(list, double); }
    const char* String() override { return va_arg(list, const char*); }
    const void* Pointer() override { return va_arg(list, const void*); }

  private:
    va_list list;
};

// Casting a double outside the range of T is undefined, so the limits are tested first. For int,
// 1e10 gives 2147483647, 3.9 gives 3 and a not-a-number gives 0. The comparison is >= because the
// largest long rounds up when it becomes a double.
template <typename T> T ClampedInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(d);
}

// Arguments with their kinds: a conversion that asks for another kind gets the value
// converted (numbers) or nothing (strings), never a misread of the bits.
class TypedArgs final : public FmtArgs {
  public:
    // The array is borrowed and must outlive the walk.
    TypedArgs(const FMTARG* args, size_t count) : list(args), remaining(count) {}
    int Int() override {
        const FMTARG* a = Next();
        if (!a || a->kind == FMTKIND::String || a->kind == FMTKIND::Pointer) return 0;
        return a->kind == FMTKIND::Double ? ClampedInteger<int>(a->d) : static_cast<int>(a->i);
    }
    long Long() override {
        const FMTARG* a = Next();
        if (!a || a->kind == FMTKIND::String || a->kind == FMTKIND::Pointer) return 0;
        return a->kind == FMTKIND::Double ? ClampedInteger<long>(a->d) : static_cast<long>(a->i);
    }
    double Double() override {
        const FMTARG* a = Next();
        // An absent or unsuitable number becomes missing, not 0, so it cannot pass for a real
        // zero.
        if (!a || a->kind == FMTKIND::String || a->kind == FMTKIND::Pointer) return missing;
        return a->kind == FMTKIND::Double ? a->d : static_cast<double>(a->i);
    }
    const char* String() override {
        const FMTARG* a = Next();
        // A wrong kind still uses up the argument, which keeps the following conversions in step
        // with theirs.
        return a && a->kind == FMTKIND::String ? static_cast<const char*>(a->p) : nullptr;
    }
    const void* Pointer() override {
        const FMTARG* a = Next();
        if (!a || a->kind == FMTKIND::Double) return nullptr;
        if (a->kind == FMTKIND::Int || a->kind == FMTKIND::Long)
            return reinterpret_cast<const void*>(static_cast<uintptr_t>(a->i));
        return a->p;
    }

  private:
    // Answers null past the end. A format with more conversions than arguments therefore gets the
    // fallback values instead of reading beyond the array.
    const FMTARG* Next() {
        if (remaining == 0) return nullptr;
        --remaining;
        return list++;
    }
    const FMTARG* list;
    size_t remaining;
};

// ---- Targets and lines

void Flush(TARGET& target);

void Append(const char* s, size_t n) {
    TARGET& target = *active;
    if (target.buffer) {
        if (target.full) return;
        // One byte stays reserved for the terminator. With size 8 and length 5 the room is 2: a
        // five-byte piece leaves two bytes and sets full, while a two-byte piece fits exactly and
        // does not. The subtraction relies on size being at least 1, which the code that sets up a
        // buffer checks.
        size_t room = target.size - target.length - 1;
        if (n > room) {
            n = room;
            target.full = true;
        }
        std::memcpy(target.text + target.length, s, n);
        target.length += n;
        return;
    }
    // Within a step only a full buffer goes out; partial lines wait for the step's end,
    // so that a column tab after it counts from the right line start.
    while (n > 0) {
        size_t take = std::min(n, LineCapacity - target.length);
        std::memcpy(target.text + target.length, s, take);
        target.length += take;
        s += take;
        n -= take;
        // Flushing at 535 characters keeps length below the capacity when the loop comes round, so
        // each pass takes at least one character. It also leaves the last byte for the terminator
        // Flush writes.
        if (target.length == LineCapacity) Flush(target);
    }
}

void Append(char c) {
    Append(&c, 1);
}

void Repeat(char c, long n) {
    for (long i = 0; i < n; ++i)
        Append(c);
}

void EmptyLine(TARGET& target) {
    target.length = 0;
    target.base = 0;
}

// Hands the pending line to the current output procedure and empties it. For a caller's buffer
// nothing is sent: only the start of the line moves, so that column tabs count from there.
void Flush(TARGET& target) {
    if (target.buffer) {
        target.base = target.length;
        return;
    }
    char* text = target.text;
    size_t n = target.length;
    // Blanks before a line end are removed: "abc  \n" goes out as "abc\n". A partial line has no
    // line end and keeps its blanks, because more text may follow them.
    if (n > 0 && text[n - 1] == '\n') {
        size_t end = n - 1;
        while (end > 0 && IsBlank(static_cast<signed char>(text[end - 1])))
            --end;
        text[end] = '\n';
        n = end + 1;
    }
    text[n] = 0;
    if (!current.proc || n == 0) {
        EmptyLine(target);
        return;
    }
    LOGICAL accepted = FALSE;
    try {
        accepted = current.proc(OutputLine, current.info, text);
    } catch (...) {
        // Without this the text would still be pending after the exception and would be sent again
        // with the next line.
        EmptyLine(target);
        throw;
    }
    // Emptied before the refusal is reported, so the refused text is gone even if error does not
    // return here.
    EmptyLine(target);
    if (!accepted) error(ErrorOutputRefused);
}

// After each step of a walk (a character of the format, a conversion, a line end).
void EndStep() {
    TARGET& target = *active;
    // Exactly 256 pending characters still wait; the 257th sends them.
    if (!target.buffer && target.length > PartialLine) Flush(target);
}

// Literal text of a format: every character is a step of its own, so a partial line
// goes out as soon as more than 256 characters are pending.
void AppendLiteral(const char* s, size_t n) {
    if (active->buffer) {
        Append(s, n);
        return;
    }
    while (n > 0) {
        // Takes just enough to reach 257, the length at which EndStep flushes. From an empty line,
        // 600 characters go out as 257 and 257, and 86 stay pending. If 256 or more are already
        // pending, one character is enough.
        size_t room = active->length < PartialLine ? PartialLine + 1 - active->length : 1;
        size_t take = std::min(n, room);
        Append(s, take);
        s += take;
        n -= take;
        EndStep();
    }
}

void FinishBuffer(TARGET& target) {
    // Only a cut can split a character of several bytes, so the end is trimmed back only when full
    // is set.
    if (target.full) target.length = Utf8CompleteLength(target.text, target.length);
    target.text[target.length] = 0;
}

// Makes a target the active one for the length of a walk, also when it throws.
class ActiveTarget {
  public:
    explicit ActiveTarget(TARGET* target) : saved(active) { active = target; }
    ~ActiveTarget() { active = saved; }
    ActiveTarget(const ActiveTarget&) = delete;
    ActiveTarget& operator=(const ActiveTarget&) = delete;

  private:
    TARGET* saved;
};

// Replaces the output procedure for the length of one walk and restores it even when Flush throws.
class CurrentOutput {
  public:
    explicit CurrentOutput(OUTPUTPROC output) : saved(current) { current = output; }
    ~CurrentOutput() { current = saved; }
    CurrentOutput(const CurrentOutput&) = delete;
    CurrentOutput& operator=(const CurrentOutput&) = delete;

  private:
    OUTPUTPROC saved;
};

// ---- Conversions

class Scratch {
  public:
    // A pool entry is created the first time a depth is reached and keeps its grown size for later
    // conversions. Objects must be destroyed in reverse order of creation, as local variables are,
    // or two of them would share one entry.
    Scratch() {
        if (scratchPool.size() <= scratchDepth) scratchPool.emplace_back(512, '\0');
        text = &scratchPool[scratchDepth++];
    }
    ~Scratch() { --scratchDepth; }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Formats one value with a rebuilt conversion item; answers the length.
    template <typename T> size_t Print(const char* format, T value) {
        for (;;) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            int n = std::snprintf(text->data(), text->size(), format, value);
#pragma GCC diagnostic pop
            if (n < 0) return 0;
            // snprintf answers the length the whole text needs, without the terminator. In 512
            // bytes a text of 511 fits; one of 512 was cut, so the space grows to 513 and the next
            // pass succeeds. A negative answer is a failure and yields empty text.
            if (static_cast<size_t>(n) < text->size()) return static_cast<size_t>(n);
            text->resize(static_cast<size_t>(n) + 1);
        }
    }
    template <typename T> size_t PrintComplex(const char* format, int width, int precision, T value) {
        for (;;) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            int n = std::snprintf(text->data(), text->size(), format, width, precision, value);
#pragma GCC diagnostic pop
            if (n < 0) return 0;
            if (static_cast<size_t>(n) < text->size()) return static_cast<size_t>(n);
            text->resize(static_cast<size_t>(n) + 1);
        }
    }
    const char* Text() const {
        return text->data();
    }

  private:
    std::string* text;
};

// Text padded to width with half the free space (rounded down) on the left.
void AppendCentred(const char* text, size_t n, int width) {
    while (n > 0 && *text == ' ') {
        ++text;
        --n;
    }
    long free = width - static_cast<long>(n);
    long left = free > 0 ? free / 2 : 0;
    Repeat(' ', left);
    Append(text, n);
    Repeat(' ', free > 0 ? free - left : 0);
}

void AppendConverted(const FMTSPEC& spec, const char* text, size_t n) {
    if (spec.flag == '^')
        AppendCentred(text, n, spec.width);
    else
        Append(text, n);
}

// The printf-style format for one conversion: flag, "0", width, precision, modifier.
void RebuildFormat(char* out, const FMTSPEC& spec, const char* modifier, char conversion) {
    char* at = out;
    *at++ = '%';
    // "^" is left out because printf does not know it; AppendConverted does that centring
    // afterwards. Flag "-", width 8, precision 3 and conversion f give "%-8.3f".
    if (spec.flag == '+' || spec.flag == '-') *at++ = spec.flag;
    if (spec.zero) *at++ = '0';
    if (spec.width > 0) at += std::snprintf(at, 8, "%d", spec.width);
    // The largest int needs a dot, ten digits and the terminator, which is exactly 12 bytes.
    if (spec.precision >= 0) at += std::snprintf(at, 12, ".%d", spec.precision);
    for (; *modifier; ++modifier)
        *at++ = *modifier;
    *at++ = conversion;
    *at = 0;
}

// A missing value is centred whatever the flag: width 6 gives two blanks on each side. Without a
// width, or with one too narrow, both letters still appear.
void AppendNA(int width) {
    AppendCentred("NA", 2, width > 0 ? width : 2);
}

void AppendReal(const FMTSPEC& spec, double x, char conversion) {
    if (!valid(x)) {
        AppendNA(spec.width);
        return;
    }
    char format[32];
    RebuildFormat(format, spec, "", conversion);
    Scratch scratch;
    size_t n = scratch.Print(format, x);
    AppendConverted(spec, scratch.Text(), n);
}

void AppendComplexPart(const FMTSPEC& spec, const char* format, double part) {
    if (!valid(part)) {
        AppendNA(spec.width);
        return;
    }
    Scratch scratch;
    size_t n = scratch.PrintComplex(format, spec.width, spec.precision, part);
    Append(scratch.Text(), n);
}

// "(" real "," imaginary ")", the notation chosen once on the modulus.
void AppendComplex(const FMTSPEC& spec, double re, double im) {
    char conversion = spec.conversion;
    // Both parts share one notation so that they can be read together. For 3 and 4 with conversion
    // g, width 8 and precision 3, the modulus 5 selects f, giving "(   3.000,   4.000)". If either
    // part is missing there is no modulus, and the requested conversion stays.
    if (valid(re) && valid(im))
        conversion = FmtRealNotation(std::hypot(re, im), conversion, spec.width, spec.precision);
    const char format[] = {'%', '*', '.', '*', 'l', conversion, 0};
    Append('(');
    AppendComplexPart(spec, format, re);
    Append(',');
    AppendComplexPart(spec, format, im);
    Append(')');
}

// T must be the type that modifier and conversion together make printf read; the compiler cannot
// check a format built at run time.
template <typename T> void AppendValue(const FMTSPEC& spec, const char* modifier, T value) {
    char format[32];
    RebuildFormat(format, spec, modifier, spec.conversion);
    Scratch scratch;
    size_t n = scratch.Print(format, value);
    AppendConverted(spec, scratch.Text(), n);
}

void ColumnTab(char fill, int column) {
    const TARGET& target = *active;
    // Measured in bytes from the start of the current line. With 2 pending, a tab to column 10
    // adds 8 fill characters; when the column is already passed, Repeat gets a negative count and
    // adds nothing.
    long at = static_cast<long>(target.length - target.base);
    Repeat(fill, column - at);
}

// args is a reference so that an embedded format goes on with the next unused argument instead of
// starting again.
struct WALK {
    FmtArgs& args;
    bool fromTemplate; // the format came from a data file
};

void Convert(FMTSPEC spec, FMTNEED need, WALK& walk) {
    FmtArgs& args = walk.args;
    // Starred width and precision are consumed before the value, in the order printf takes them.
    // Changing the order would shift every later argument. The limits come afterwards so that they
    // also hold for starred values; a negative starred width counts as none, not as
    // left-justified.
    if (spec.width == FmtStar) spec.width = args.Int();
    if (spec.precision == FmtStar) spec.precision = args.Int();
    if (spec.width > FmtWidthMax) spec.width = FmtWidthMax;
    if (spec.width < 0) spec.width = FmtNone;
    if (spec.precision < 0) spec.precision = FmtNone;
    bool integer = FmtIn(spec.conversion, "diouxX");
    // The fill and tab conversions take no value argument, so they must return before the switch
    // on need reads one.
    switch (spec.conversion) {
    case 'R':
        Repeat(spec.fill, spec.width);
        return;
    case 'T':
        Repeat(spec.modifier ? spec.modifier : ' ', spec.width);
        return;
    case 'r':
        ColumnTab(spec.fill, spec.width);
        return;
    case 't':
        ColumnTab(' ', spec.width);
        return;
    default:
        break;
    }
    switch (need) {
    case FMTNEED::Complex: {
        double re = args.Double();
        double im = args.Double();
        AppendComplex(spec, re, im);
        return;
    }
    case FMTNEED::Double: {
        double x = args.Double();
        // A missing value has no magnitude to choose a notation by. The f passed in its place is
        // not used, since AppendReal prints NA first.
        AppendReal(spec, x, valid(x) ? FmtRealNotation(x, spec.conversion, spec.width, spec.precision) : 'f');
        return;
    }
    case FMTNEED::Int: {
        int value = args.Int();
        // A short arrives promoted to int, so it is read and passed on as int; the h modifier
        // makes printf narrow it.
        if (spec.modifier == 'h' && integer)
            AppendValue(spec, "h", value);
        else
            AppendValue(spec, "", value);
        return;
    }
    case FMTNEED::Long: {
        long value = args.Long();
        if (integer)
            AppendValue(spec, "l", value);
        else
            AppendValue(spec, "", static_cast<int>(value));
        return;
    }
    case FMTNEED::String: {
        const char* s = args.String();
        // A null string prints as empty text, since printf has no defined result for it. The width
        // still applies, so a field of 5 gives five blanks.
        AppendValue(spec, "", s ? s : "");
        return;
    }
    case FMTNEED::Pointer:
        AppendValue(spec, "", args.Pointer());
        return;
    default:
        return;
    }
}

// A "%" item other than "%Y"; answers where the format goes on.
const char* PercentStep(const char* at, WALK& walk) {
    if (at[1] == '%') {
        Append('%');
        return at + 2;
    }
    FMTSPEC spec;
    bool parsed = FmtParseSpec(at + 1, spec);
    FMTNEED need = parsed ? FmtNeedOf(spec) : FMTNEED::Fatal;
    // An item that cannot be used is reported through OurBad when the format is the program's own.
    // In a template the percent sign is simply printed and the walk goes on just after it, so the
    // rest of the item appears as plain text.
    if (need == FMTNEED::Fatal) {
        if (!walk.fromTemplate) OurBad(__FILE__, __LINE__);
        Append('%');
        return at + 1;
    }
    Convert(spec, need, walk);
    return at + 1 + spec.length;
}

void Walk(const char* format, WALK& walk) {
    if (!format) return;
    const char* at = format;
    while (*at) {
        if (*at == '\n') {
            Append('\n');
            Flush(*active);
            ++at;
            continue;
        }
        if (*at != '%') {
            size_t n = std::strcspn(at, "%\n");
            AppendLiteral(at, n);
            at += n;
            continue;
        }
        // The next string argument is walked as a format with the same argument list: "a%Yb" with
        // "%d-" and 7 gives "a7-b". Templates are excluded, so a format from a data file cannot
        // have an argument interpreted as a format here.
        if (at[1] == 'Y' && !walk.fromTemplate) {
            Walk(walk.args.String(), walk);
            at += 2;
            continue;
        }
        at = PercentStep(at, walk);
        EndStep();
    }
}

void WalkToBuffer(char* out, size_t size, const char* format, FmtArgs& args, bool fromTemplate) {
    if (!out || size == 0) return;
    TARGET target{out, size};
    target.buffer = true;
    ActiveTarget scope(&target);
    WALK walk{args, fromTemplate};
    Walk(format, walk);
    FinishBuffer(target);
}

void WalkToLine(const char* format, FmtArgs& args) {
    // Selects the engine's line even while a fmtBufferOpen buffer is active; that buffer becomes
    // the target again afterwards.
    ActiveTarget scope(&line);
    WALK walk{args, false};
    Walk(format, walk);
}

OUTPUTPROC UnitOutput(UNIT* unit) {
    if (!unit) return OUTPUTPROC{nullptr, nullptr};
    UNIT* acting = unit->Acting();
    return OUTPUTPROC{acting->textOutput, acting->info};
}

void WalkToUnit(UNIT* unit, const char* format, FmtArgs& args) {
    CurrentOutput output(UnitOutput(unit));
    WalkToLine(format, args);
}

// Writes to whatever target is active, relying on fmtBufferOpen having set it. Successive calls
// therefore continue the same text.
void WalkToOpenBuffer(const char* format, FmtArgs& args) {
    if (bufferDepth == 0) return;
    WALK walk{args, false};
    Walk(format, walk);
}

} // namespace

// Chooses between fixed and exponent notation by whether the number fits the field. With width 8
// and precision 2 the limit is 6: 123456.7 has exponent 5 and stays f, 12345678 has 7 and becomes
// e. Without a width there is nothing to fit, and the conversion is kept.
char FmtRealNotation(double x, char conversion, int width, int precision) {
    if (conversion != 'f' && conversion != 'g' && conversion != 'G') return conversion;
    // A not-a-number that is not one of the missing patterns has no magnitude to weigh.
    if (width <= 0 || !std::isfinite(x)) return conversion;
    double magnitude = std::fabs(x);
    // Zero would give a logarithm of minus infinity, which has no valid conversion to long, so
    // zero and tiny values count as exponent 0.
    long e = magnitude <= 1e-200 ? 0 : static_cast<long>(std::trunc(std::log10(magnitude)));
    // Below -1 the minus sign costs one column: with width 8 and precision 2, -1234567 has
    // exponent 6 against a limit of 5 and becomes e.
    long limit = x < -1 ? width - precision - 1 : width - precision;
    if (e > limit) return 'e';
    // An f request keeps f for small numbers, while g and G switch to e: 0.001 with precision 2
    // has exponent -3, below 3 - 2 = 1.
    if (e >= 3 - precision || conversion == 'f') return 'f';
    return 'e';
}

// Pending text is not flushed and would go to the new output; call OutputFlushLine first to keep
// it with the old one. The returned pair can be given to OutputSetProc to restore the former
// output.
OUTPUTPROC OutputSetUnit(UNIT* unit) {
    OUTPUTPROC previous = current;
    current = UnitOutput(unit);
    return previous;
}

OUTPUTPROC OutputSetProc(TextOutputProc proc, void* info) {
    OUTPUTPROC previous = current;
    current = OUTPUTPROC{proc, info};
    return previous;
}

void OutputFlushLine() {
    Flush(*active);
}

// Sends only the page end. Text still pending in the line comes out after it unless it is flushed
// first.
void OutputPage() {
    if (current.proc) current.proc(OutputEndPage, current.info, nullptr);
}

// Goes to the active target, which may be an open buffer. No step ends here, so single characters
// gather until a line end or a full line.
void fmtOutputC(int c) {
    Append(static_cast<char>(c));
    if (c == '\n') Flush(*active);
}

void vfmtOutputUnit(UNIT* unit, const char* format, va_list args) {
    VaArgs list(args);
    WalkToUnit(unit, format, list);
}

void vfmtOutput(const char* format, va_list args) {
    VaArgs list(args);
    WalkToLine(format, list);
}

void vfmtString(char* out, size_t size, const char* format, va_list args) {
    VaArgs list(args);
    WalkToBuffer(out, size, format, list, false);
}

void vfmtStringTemplate(char* out, size_t size, const char* format, va_list args) {
    VaArgs list(args);
    WalkToBuffer(out, size, format, list, true);
}

void fmtBufferOpen(char* buffer, size_t size) {
    if (bufferDepth >= BufferNesting || !buffer || size == 0) OurBad(__FILE__, __LINE__);
    TARGET& target = bufferTargets[bufferDepth];
    target = TARGET{buffer, size};
    target.buffer = true;
    // Makes the buffer a valid empty string at once. Text added later is terminated only by
    // fmtBufferClose, so it must not be read as a string before that.
    buffer[0] = 0;
    bufferSaved[bufferDepth++] = active;
    active = &target;
}

void vfmtBuffer(const char* format, va_list args) {
    VaArgs list(args);
    WalkToOpenBuffer(format, list);
}

// Closes the buffer opened last and returns to the target that was active before it. Each open
// needs its own close, in reverse order; a close with nothing open does nothing.
void fmtBufferClose() {
    if (bufferDepth == 0) return;
    --bufferDepth;
    FinishBuffer(bufferTargets[bufferDepth]);
    active = bufferSaved[bufferDepth];
}

void fmtStringArgs(char* out, size_t size, const char* format, const FMTARG* args, size_t count) {
    TypedArgs list(args, count);
    WalkToBuffer(out, size, format, list, false);
}

void fmtStringTemplateArgs(char* out, size_t size, const char* format, const FMTARG* args, size_t count) {
    TypedArgs list(args, count);
    WalkToBuffer(out, size, format, list, true);
}

void fmtOutputArgs(const char* format, const FMTARG* args, size_t count) {
    TypedArgs list(args, count);
    WalkToLine(format, list);
}

void fmtOutputUnitArgs(UNIT* unit, const char* format, const FMTARG* args, size_t count) {
    TypedArgs list(args, count);
    WalkToUnit(unit, format, list);
}

// Passes finished text straight to the unit's procedure, without cutting it into partial lines or
// removing blanks. The engine's pending line and current output are left untouched, and empty text
// is not sent.
void fmtOutputUnitLines(UNIT* unit, char* lines) {
    OUTPUTPROC output = UnitOutput(unit);
    if (!output.proc || !lines[0]) return;
    if (!output.proc(OutputLine, output.info, lines)) error(ErrorOutputRefused);
}

void fmtBufferArgs(const char* format, const FMTARG* args, size_t count) {
    TypedArgs list(args, count);
    WalkToOpenBuffer(format, list);
}
