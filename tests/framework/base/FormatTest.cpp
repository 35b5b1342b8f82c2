// The formatted-output engine: its own conversions, the standard ones against the C
// library, bounded buffers, lines handed to the output procedure, and message templates.
#include "base/FormatEngine.h"

#include "base/Errors.h"
#include "base/Missing.h"
#include "base/StringArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Records the messages that reach the current output; can refuse lines.
struct Recorder {
    // Each entry keeps the message code beside its own copy of the text, so a test can look at it
    // after the engine has reused its line buffer.
    std::vector<std::pair<long, std::string>> messages;
    bool refuse = false;

    // Being static, this can be passed as an output procedure, with the recorder itself travelling
    // in info. The message is stored before the answer is chosen, so a refused line is recorded
    // too, and a message without text is stored as "(none)".
    static LOGICAL Take(long message, void* info, char* text) {
        auto* self = static_cast<Recorder*>(info);
        self->messages.emplace_back(message, text ? text : "(none)");
        return self->refuse ? FALSE : TRUE;
    }
    // Joins only the OutputLine texts. Other messages, such as page ends, are skipped, and the
    // borders between partial lines disappear, so tests that care about the splitting look at
    // messages instead.
    std::string Lines() const {
        std::string all;
        for (const auto& m : messages)
            if (m.first == OutputLine) all += m.second;
        return all;
    }
};

// Puts a Recorder behind the current output for one test. Pending text outlives a single call, so
// both ends of the test clear it while no procedure is set; otherwise it would turn up in the next
// test's first line.
class FormatOutput : public testing::Test {
  protected:
    void SetUp() override {
        // The procedure is removed before the flush, so leftover text reaches neither the recorder
        // nor the procedure that was set before.
        OutputSetProc(nullptr, nullptr);
        OutputFlushLine(); // drop whatever an earlier test left pending
        previous = OutputSetProc(Recorder::Take, &recorder);
    }
    void TearDown() override {
        OutputSetProc(nullptr, nullptr);
        OutputFlushLine();
        // The old procedure comes back last, after the flush, so it never receives what this test
        // left pending. The recorder dies with the fixture, so its address must not stay
        // installed.
        OutputSetProc(previous.proc, previous.info);
    }
    Recorder recorder;
    OUTPUTPROC previous{};
};

// FmtRuntime marks a format that is not a literal at the call. The returned string is a copy, so
// the local buffer may go away.
std::string Format(const char* format, double x) {
    char out[512];
    fmtString(out, FmtRuntime{format}, x);
    return out;
}

// With a width, a real changes to exponent notation when its decimal exponent is above width -
// precision, less one more for a minus sign. For "%10.2lf" the limit is 8: 1e12 changes, while 1e8
// stays plain although its 12 characters overflow the width. Missing values, infinities and NaN
// all print as NA, centred even without "^"; an odd spare blank goes to the right, so width 5
// gives one blank before and two after.
TEST(FormatReals, NotationAndMissing) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* format;
        double x;
        const char* expected;
    } cases[] = {
        {"%^8.2lf", missing, "   NA   "},
        {"%8.2lf", missing, "   NA   "},
        {"%lf", missing, "NA"},
        {"%9lg", inf, "   NA    "},
        {"%5.1lf", std::nan(""), " NA  "},
        {"%10.2lf", 1e12, "  1.00e+12"},
        {"%10.2lf", 12.5, "     12.50"},
        {"%12.4lg", 0.00012, "  1.2000e-04"},
        {"%12.4lg", 12.0, "     12.0000"},
        {"%12.4lG", 12.0, "     12.0000"},
        {"%10.2lf", 1e8, "100000000.00"},  // e 8 is not above 10 - 2
        {"%10.2lf", -1e8, " -1.00e+08"},   // the sign takes one place
        {"%10.2lf", -1e7, "-10000000.00"}, // e 7 is not above 10 - 2 - 1
        {"%10.2lf", 0.0, "      0.00"},
        {"%10.2lf", 1e-250, "      0.00"}, // exponent 0 for tiny magnitudes
        {"%lf", 1e12, "1000000000000.000000"},
        {"%lg", 0.00012, "0.00012"}, // no width: the conversion stays
        {"%10.3le", 12.5, " 1.250e+01"},
        {"%+8.1lf", 2.25, "    +2.2"},
        {"%^10.1lf", 2.5, "   2.5    "},
        {"%.2f", 3.14159, "3.14"}, // a real without "l" is still read as a real
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, c.x), c.expected) << c.format << " " << c.x;
}

// Covers the conversions that C lacks or treats differently. "%r" fills with the character that
// follows it, and "%t" with blanks, up to a column: after "abcd", "%20r." adds 16 dots, while text
// already past the column gets nothing. "%Y" takes a nested format and its arguments from the same
// list, then the outer format goes on with the next one, which is why "<%Y>%d" ends with 3. "%hd"
// keeps 16 bits: 70000 - 65536 = 4464.
TEST(FormatConversions, EngineOwnTable) {
    char out[300];
    // All the cases share one buffer. The comma expression formats into it and copies the result
    // into a std::string at once, and a braced list is evaluated from left to right, so no case
    // sees the text of a later one. With a const char* member, every case would show the last
    // result.
    struct Case {
        std::string actual;
        std::string expected;
    } cases[] = {
        {(fmtString(out, "%^8ld", 42L), out), "   42   "},
        {(fmtString(out, "%hd", 70000), out), "4464"},
        {(fmtString(out, "%hu", -1), out), "65535"},
        {(fmtString(out, "%Fd", 1L << 40), out), "1099511627776"},
        {(fmtString(out, "%Nx", 255L), out), "ff"},
        {(fmtString(out, "%Fs|%Np", "far", static_cast<void*>(nullptr)), out), "far|(nil)"},
        {(fmtString(out, "%3R*|"), out), "***|"},
        {(fmtString(out, "%R"), out), ""},
        {(fmtString(out, "abcd%20r.|"), out), "abcd................|"},
        {(fmtString(out, "ab%6tX"), out), "ab    X"},
        {(fmtString(out, "abcdefgh%6tX"), out), "abcdefghX"},
        {(fmtString(out, "a\nb%4r-"), out), "a\nb---"}, // columns count from the line
        {(fmtString(out, "%5T|"), out), "     |"},
        {(fmtString(out, "%3lT|"), out), "lll|"},
        {(fmtString(out, "%*d|%.*lf", 5, 42, 2, 3.14159), out), "   42|3.14"},
        {(fmtString(out, "%*d|", -5, 42), out), "42|"},
        {(fmtString(out, "%Y", "%s-%s", "left", "right"), out), "left-right"},
        {(fmtString(out, "<%Y>%d", "%d+%Y", 1, "%d", 2, 3), out), "<1+2>3"},
        {(fmtString(out, "100%%"), out), "100%"},
        {(fmtString(out, "%8.2Zf", 1.0, -2.5), out), "(    1.00,   -2.50)"},
        {(fmtString(out, "%10.2Zf", 1e12, 1.0), out), "(  1.00e+12,  1.00e+00)"},
        {(fmtString(out, "%6.1Zf", 1.0, missing), out), "(   1.0,  NA  )"},
        {(fmtString(out, "%^6s|%-6s|%6s", "ab", "cd", "ef"), out), "  ab  |cd    |    ef"},
        {(fmtString(out, "%^3s", "abcdef"), out), "abcdef"},
        {(fmtString(out, "%s", static_cast<const char*>(nullptr)), out), ""},
        {(fmtString(out, "%c%c", 'o', 'k'), out), "ok"},
        {(fmtString(out, "%d", 7U), out), "7"},
        {(fmtString(out, "%s", std::string(20, 'x').c_str()), out), std::string(20, 'x')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);

    // The buffer could hold 299 characters, so the length of 256 comes from the limit on the width
    // and not from the end of the buffer.
    fmtString(out, "%300d", 1);
    EXPECT_EQ(std::string(out).size(), 256u); // widths above 256 are 256
}

// Through the C-style entry point, as old callers and the message templates use it.
std::string VaFormat(const char* format, ...) {
    char out[256];
    va_list args;
    va_start(args, format);
    // A va_list carries no argument types, so the caller has to match every conversion itself; the
    // typed fmtString calls can convert a mismatch instead.
    vfmtString(out, sizeof out, format, args);
    va_end(args);
    return out;
}

// The typed entry point knows the kind of each argument. 2.9 is cut to 2 for "%d", 7 becomes
// 7.000000 for "%lf", a number given to "%s" prints nothing, and 1e300 is held at the largest int.
TEST(FormatConversions, RuntimeFormatConvertsMismatchedKinds) {
    char out[64];
    fmtString(out, FmtRuntime{"%d|%lf|%s|%d"}, 2.9, 7, 5);
    EXPECT_STREQ(out, "2|7.000000||0"); // nothing is read as another kind, missing arguments give 0
    fmtString(out, FmtRuntime{"%d"}, 1e300);
    EXPECT_STREQ(out, "2147483647");
    EXPECT_EQ(VaFormat("%d|%5.1lf|%^5s|", 3, missing, "x"), "3| NA  |  x  |");
}

// Standard conversions agree with the C library's snprintf on random conversion items.
// Reals with a width are left out: the engine chooses their notation itself.
TEST(FormatConversions, StandardAgreeWithSnprintf) {
    // The fixed seed makes a failing round come back on the next run of the same build. The spec
    // is printed with the failure, so it can be tried alone.
    std::mt19937 random(42);
    auto pick = [&random](std::vector<std::string> options) { return options[random() % options.size()]; };
    const std::vector<std::string> flags{"", "+", "-"}, zeros{"", "0"}, widths{"", "1", "7", "12"},
        precisions{"", ".0", ".3", ".10"};
    for (int round = 0; round < 600; ++round) {
        std::string conversion =
            pick({"d", "i", "ld", "u", "o", "x", "X", "lx", "c", "s", "le", "lE", "lf", "lg", "lG"});
        // The two-letter names also include "ld" and "lx", so the second letter decides whether
        // the conversion takes a double.
        bool real = conversion[0] == 'l' && conversion.size() == 2 &&
                    std::string("eEfgG").find(conversion[1]) != std::string::npos;
        // "le" and "lE" already ask for exponent notation, so the engine has nothing to choose and
        // they keep their width in the comparison.
        bool freeReal = real && conversion != "le" && conversion != "lE";
        // "c" gets no precision, because C does not define one for it and there would be no result
        // to compare with.
        std::string spec = "%" + pick(flags) + pick(zeros) + (freeReal ? "" : pick(widths)) +
                           (conversion == "c" ? "" : pick(precisions)) + conversion;
        int integer = static_cast<int>(random()); // any bit pattern, negatives included
        // The shift gives values well beyond 32 bits, so an engine that read only an int for "ld"
        // or "lx" would be noticed.
        long wide = (static_cast<long>(random()) << 20) - static_cast<long>(random());
        // Subtracting 2^31 gives both signs, and the power of two runs from -60 to 19, so tiny
        // fractions and values near 2^50 both occur.
        double x =
            std::ldexp(static_cast<double>(random()) - 2147483648.0, static_cast<int>(random() % 80) - 60);
        // The text is 10 bytes long with the two-byte à at bytes 4 and 5. The precisions 0, 3 and
        // 10 never cut inside it, so snprintf, which counts bytes, and the engine can agree.
        const char* text = round % 2 ? "Dup\xC3\xA0 text" : "";

        char expected[512], typed[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // Each branch passes the value in the type that its conversion reads, since snprintf takes
        // it through variable arguments and cannot convert it.
        if (real) {
            std::snprintf(expected, sizeof expected, spec.c_str(), x);
            fmtString(typed, FmtRuntime{spec.c_str()}, x);
        } else if (conversion == "ld" || conversion == "lx") {
            std::snprintf(expected, sizeof expected, spec.c_str(), wide);
            fmtString(typed, FmtRuntime{spec.c_str()}, wide);
        } else if (conversion == "s") {
            std::snprintf(expected, sizeof expected, spec.c_str(), text);
            fmtString(typed, FmtRuntime{spec.c_str()}, text);
        } else if (conversion == "c") {
            // The mask gives 0 to 15 even for a negative integer, so the character lies between
            // 'a' and 'p' and is never the terminating zero.
            std::snprintf(expected, sizeof expected, spec.c_str(), 'a' + (integer & 15));
            fmtString(typed, FmtRuntime{spec.c_str()}, 'a' + (integer & 15));
        } else {
            std::snprintf(expected, sizeof expected, spec.c_str(), integer);
            fmtString(typed, FmtRuntime{spec.c_str()}, integer);
        }
#pragma GCC diagnostic pop
        EXPECT_STREQ(typed, expected) << spec;
    }
}

TEST(FormatBounds, BufferNeverOverruns) {
    std::string long2000(2000, 'w');
    char small[16];
    fmtString(small, "%s", long2000.c_str());
    EXPECT_EQ(std::string(small), std::string(15, 'w'));

    char cut[6];
    // Six bytes leave room for five and the terminator. "abcD" takes four, and the two bytes of à
    // would need a sixth.
    fmtString(cut, "%s", "abcD\xC3\xA0");
    EXPECT_STREQ(cut, "abcD"); // the à would not fit whole

    char expected[800];
    // 1e300 has 301 digits, so with the point and 400 decimals this is 702 characters and fits in
    // 800. The engine must give the first 63 of them.
    std::snprintf(expected, sizeof expected, "%.400f", 1e300);
    char medium[64];
    fmtString(medium, "%.400lf", 1e300);
    EXPECT_EQ(std::string(medium), std::string(expected, 63));

    std::vector<char> heap(40);
    // A pointer carries no length, so the size is passed explicitly. The buffer is full before
    // "%Y" is reached, and the nested text must add nothing.
    fmtString(heap.data(), heap.size(), "%s|%Y", long2000.c_str(), "%s", "tail");
    EXPECT_EQ(std::string(heap.data()), std::string(39, 'w'));
}

// Between open and close, fmtBuffer calls append to one buffer, and a fmtString call in between
// keeps to its own. "1-" and "ab" fill four columns, so "%6t" adds two blanks.
TEST(FormatBounds, OpenBufferCollectsCalls) {
    char outer[32], inner[8];
    fmtBufferOpen(outer, sizeof outer);
    fmtBuffer("%d-", 1);
    fmtString(inner, "%s", "nested call");
    fmtBuffer("%s%6t|", "ab");
    fmtBufferClose();
    EXPECT_STREQ(outer, "1-ab  |"); // the column counts from the start of the buffer
    EXPECT_STREQ(inner, "nested ");

    char tiny[4];
    fmtBufferOpen(tiny, sizeof tiny);
    fmtBuffer("%s", "abcdef");
    // The buffer was filled by the call before, so this one is dropped and the terminator stays in
    // place.
    fmtBuffer("%s", "gh");
    fmtBufferClose();
    EXPECT_STREQ(tiny, "abc");
}

// Blanks and tabs before the line end are removed even when a conversion produced them, and a line
// of blanks only arrives as an empty line. Six calls give four messages, because a line is sent
// only when its end is written.
TEST_F(FormatOutput, LinesLoseTrailingBlanksAndWaitForTheirEnd) {
    fmtOutput("abc   \n");
    fmtOutput("de");
    fmtOutput("f%s\n", "\t ");
    fmtOutput("  \n");
    fmtOutputC('x');
    fmtOutputC('\n');
    EXPECT_EQ(recorder.Lines(), "abc\ndef\n\nx\n");
    ASSERT_EQ(recorder.messages.size(), 4u);
    EXPECT_EQ(recorder.messages[1].second, "def\n");
}

TEST_F(FormatOutput, LongConversionsGoOutInPartialLinesWithNothingLost) {
    std::string pending(250, 'p'), long2000(2000, 'w');
    fmtOutput("%s", pending.c_str());
    fmtOutput("%s%lf\n", long2000.c_str(), 1e300);
    char real[400];
    std::snprintf(real, sizeof real, "%f", 1e300);
    EXPECT_EQ(recorder.Lines(), pending + long2000 + real + "\n");
    for (const auto& m : recorder.messages)
        EXPECT_LT(m.second.size(), 536u);
    // The text is 250 + 2000 + 308 + 1 = 2559 characters, and at fewer than 536 each that needs at
    // least five messages.
    EXPECT_GT(recorder.messages.size(), 4u);
}

// A partial line goes out after the step (a format character, a conversion) that leaves
// more than 256 characters pending, never inside a conversion, so a column tab after it
// counts from the start of what is still pending.
TEST_F(FormatOutput, PartialLinesGoOutAfterTheStepThatPassesTheLimit) {
    const std::string x300(300, 'x'), blanks(8, ' ');
    // The width 309 is held at 256. "00042" leaves 251 blanks, 125 before and 126 after, and with
    // the nine letters 265 characters are pending, so they go out together. A partial line keeps
    // its trailing blanks.
    const std::string centred = "abcdefghi" + std::string(125, ' ') + "00042" + std::string(126, ' ');
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so the cases build their
        // long strings themselves and cannot use x300.
        void (*write)();
        std::vector<std::string> lines;
    } cases[] = {
        {"centred conversion, tab 8",
         [] { fmtOutput("abcdefghi%^309.5d%*t|\n", 42, 8); },
         {centred, blanks + "|\n"}},
        {"centred conversion, tab 4",
         [] { fmtOutput("abcdefghi%^309.5d%*t|\n", 42, 4); },
         {centred, "    |\n"}},
        {"centred conversion, fill 4",
         [] { fmtOutput("abcdefghi%^309.5d%4r.|\n", 42); },
         {centred, "....|\n"}},
        {"literal text, tab 4",
         [] { fmtOutput(FmtRuntime{(std::string(300, 'x') + "%4t|\n").c_str()}); },
         {std::string(257, 'x'), std::string(43, 'x') + "|\n"}},
        {"padded conversion, tab 4",
         [] { fmtOutput(FmtRuntime{(std::string(250, 'x') + "%10s%4t|\n").c_str()}, "ab"); },
         {std::string(250, 'x') + std::string(8, ' ') + "ab", "    |\n"}},
        {"single characters wait for the line end",
         [] {
             for (int i = 0; i < 300; ++i)
                 fmtOutputC('x');
             fmtOutputC('\n');
         },
         {x300 + "\n"}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases. Each one ends with a line end, so no pending text
        // runs into the next.
        recorder.messages.clear();
        c.write();
        std::vector<std::string> lines;
        for (const auto& m : recorder.messages)
            lines.push_back(m.second);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// "%-6s" brings the pending line to column 6. The fmtString call must not move that column, so
// "%8r." then adds exactly two dots.
TEST_F(FormatOutput, StringFormattingInsideAPendingLineLeavesItAlone) {
    fmtOutput("%-6s", "head");
    char inner[16];
    fmtString(inner, "%d%%", 50);
    fmtOutput("%8r.%s\n", inner);
    EXPECT_EQ(recorder.Lines(), "head  ..50%\n");
}

TEST_F(FormatOutput, RefusedLineRaisesCancelAndPageEjects) {
    ERRORHANDLING mode = ErrorHandling(2);
    recorder.refuse = true;
    fmtOutput("pending ");
    try {
        fmtOutput("line\n");
        // ADD_FAILURE lets the test run on, so the error mode is still restored below.
        ADD_FAILURE() << "a refused line must raise";
    } catch (int) {
    }
    recorder.refuse = false;
    // Accepting lines again shows that the engine has recovered: the refused text must be gone
    // from the pending line.
    fmtOutput("next\n");
    ErrorHandling(mode);
    EXPECT_EQ(recorder.messages.back().second, "next\n"); // the refused line is not sent again
    OutputPage();
    EXPECT_EQ(recorder.messages.back().first, OutputEndPage);
}

TEST_F(FormatOutput, RefusedLineShowsItsMessageOnce) {
    ERRORHANDLING mode = ErrorHandling(1);
    // The default function writes its message to the current output, which refuses that as well.
    // The second refusal must not raise a message of its own, or the count below would grow.
    ErrorFunction previousFunction = errorSetFunction(errorDefaultFunction);
    recorder.refuse = true;
    int code = 0;
    try {
        fmtOutput("line\n");
    } catch (int thrown) {
        code = thrown;
    }
    errorSetFunction(previousFunction);
    ErrorHandling(mode);
    EXPECT_EQ(code, 1506);
    EXPECT_EQ(ErrorCode, 1506);
    ASSERT_EQ(recorder.messages.size(), 2u); // the line, then the message, both refused
    EXPECT_EQ(recorder.messages[1].second.substr(0, 3), "## ");
}

TEST_F(FormatOutput, DefaultErrorFunctionWritesToTheCurrentOutput) {
    errorDefaultFunction("No such section");
    EXPECT_EQ(recorder.Lines(), "## No such section\n");
}

TEST(FormatStringArray, FormattedStringsGoThroughTheEngine) {
    auto* list = new StringArray;
    list->AddStringFormatted("%s=%5.1lf", "a", missing);
    // The 254 letters and the two-byte Š make 256 bytes. Byte 255 would be only half of the
    // character, so it is dropped and 254 remain.
    std::string name = std::string(254, 'n') + "\xC5\xA0"; // Š would end at byte 256
    list->AddStringFormatted("%s", name.c_str());
    EXPECT_STREQ(list->String(0), "a= NA  ");
    EXPECT_EQ(std::string(list->String(1)), std::string(254, 'n'));
    delete list;
}

// fmtOutputUnit redirects one call only, while OutputSetUnit holds until another procedure is set.
// It returns the earlier procedure, and finding the recorder there shows that the single call had
// put it back.
TEST_F(FormatOutput, UnitOutputGoesToTheUnitAndIsRestored) {
    Recorder unitRecorder;
    UNIT unit("REPORT");
    unit.SetIOProc(IOTextOutput, Recorder::Take, &unitRecorder);
    fmtOutputUnit(&unit, "%s=%d\n", "a", 1);
    fmtOutput("after\n");
    EXPECT_EQ(unitRecorder.Lines(), "a=1\n");
    EXPECT_EQ(recorder.Lines(), "after\n");
    OUTPUTPROC before = OutputSetUnit(&unit);
    EXPECT_EQ(before.info, &recorder);
    fmtOutput("set\n");
    OutputSetProc(before.proc, before.info);
    EXPECT_EQ(unitRecorder.Lines(), "a=1\nset\n");
}

std::string Template(const char* format, ...) {
    char out[64];
    va_list args;
    va_start(args, format);
    vfmtStringTemplate(out, sizeof out, format, args);
    va_end(args);
    return out;
}

// A template leaves conversions it does not accept as they are, even "%Y", which the engine itself
// would expand, and "%n", which stops the program in fmtString. A lone "%" at the end stays too.
TEST(FormatTemplates, ConversionsNoCallerMeansAreText) {
    EXPECT_EQ(Template("%s has %d rows", "Sheet", 12), "Sheet has 12 rows");
    EXPECT_EQ(Template("a %n b"), "a %n b");
    EXPECT_EQ(Template("%Ld|%q|%Y|%", 5L), "%Ld|%q|%Y|%");
    EXPECT_EQ(Template("[%s]", static_cast<const char*>(nullptr)), "[]");
}

// The arguments are passed on as named values, so nothing is moved out of them.
template <typename... Args> void Generate(char* text, size_t size, long code, Args&&... args) {
    ErrorMessageText(text, size, code, args...);
}

// Two long paths in the rename message: bounded by the message buffer, and the "é"
// that the end of the buffer would split is left out whole.
TEST(FormatTemplates, ErrorMessageIsBoundedAndCutAtACharacter) {
    ASSERT_TRUE(errorOpenFile(ErrorMessageFileName));
    std::string path = "/";
    for (int i = 0; i < 150; ++i)
        path += "\xC3\xA9";
    char text[ErrorMessageSize];
    Generate(text, sizeof text, 1835, path.c_str(), path.c_str());
    errorCloseFile();
    // "The file /" is 10 bytes and 122 times é adds 244, which gives 254; one more é would make
    // 256. The cut falls inside the first path, so the second never appears.
    std::string expected = "The file /";
    for (int i = 0; i < 122; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(std::string(text), expected);
    EXPECT_EQ(ErrorCode, 1835);
}

// EXPECT_EXIT runs each call in a child process, so the exit with code 3 ends only the child, and
// the pattern is looked for in its error output.
TEST(FormatFatal, LongDoubleModifierStopsTheProgram) {
    char out[16];
    EXPECT_EXIT(fmtString(out, FmtRuntime{"%Lf"}, 1.0), testing::ExitedWithCode(3), "Program Bug");
    EXPECT_EXIT(fmtString(out, FmtRuntime{"%n"}, 1), testing::ExitedWithCode(3), "Program Bug");
    EXPECT_EXIT(fmtString(out, FmtRuntime{"%k"}, 1), testing::ExitedWithCode(3), "Program Bug");
}

// What each conversion item takes from the arguments, decided while compiling.
constexpr FMTNEED NeedOf(const char* text) {
    FMTSPEC spec;
    return FmtParseSpec(text, spec) ? FmtNeedOf(spec) : FMTNEED::Fatal;
}
// These are checked by the compiler, so a change to the table that breaks one stops the build
// before any test runs.
static_assert(NeedOf("d") == FMTNEED::Int);
static_assert(NeedOf("hd") == FMTNEED::Int);
static_assert(NeedOf("ld") == FMTNEED::Long);
static_assert(NeedOf("Fd") == FMTNEED::Long);
static_assert(NeedOf("lf") == FMTNEED::Double);
// A float passed through variable arguments arrives as a double, so "f" without "l" needs the same
// as "lf".
static_assert(NeedOf("f") == FMTNEED::Double);
static_assert(NeedOf("Zg") == FMTNEED::Complex);
static_assert(NeedOf("s") == FMTNEED::String);
static_assert(NeedOf("Ns") == FMTNEED::String);
static_assert(NeedOf("p") == FMTNEED::Pointer);
// The fill character is part of the format and the column is written out, so nothing is taken from
// the arguments.
static_assert(NeedOf("20r.") == FMTNEED::None);
static_assert(NeedOf("Lf") == FMTNEED::Fatal);
static_assert(NeedOf("n") == FMTNEED::Fatal);
static_assert(NeedOf("ls") == FMTNEED::Fatal);
static_assert(NeedOf("k") == FMTNEED::Fatal);
// A width without a conversion letter is no complete item.
static_assert(NeedOf("5") == FMTNEED::Fatal);

} // namespace
