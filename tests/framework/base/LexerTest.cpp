// Text sources and the lexer: tokens of delimited lines, line ends and line counts,
// held line ends, continuation, the scanners, bounded stacks and buffers, ScanTest.
#include "base/Errors.h"
#include "base/TextSource.h"
#include "base/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A reader over a memory unit holding text, as the data readers combine them.
class TextReader : public UnitSource, public TextDataSource, public EPermObject {
  public:
    // The bases are constructed before the members, so the unit is handed over in the body, once
    // handle and memory exist. With elements of one byte, the element count is the text length.
    explicit TextReader(const std::string& text) : handle(1) {
        handle.AddData(text.data(), static_cast<long>(text.size()));
        memory.SetData(&handle);
        SetUnit(&memory);
    }
    std::vector<std::string> Tokens() {
        std::vector<std::string> tokens;
        // Each token is left in the shared buffer token, which the next call overwrites, so it is
        // copied at once.
        while (NextToken())
            tokens.emplace_back(token);
        return tokens;
    }
    std::string ReadAll() {
        std::string text;
        // The short holds negative codes beside the byte values. Codes such as the start signal
        // are dropped from the text, and CharEndOfInput alone ends the loop.
        for (short c = CharGetNext(); c != CharEndOfInput; c = CharGetNext())
            if (c >= 0) text += static_cast<char>(c);
        return text;
    }

    // memory is given the address of handle. Members are destroyed in reverse order of
    // declaration, so handle has to stay first to outlive it.
    ELockedHandle handle;
    MEMORYUNIT memory;
};

class StringReader : public StringSource, public TextDataSource {
  public:
    explicit StringReader(const char* s) : StringSource(s) {}
    // The qualified call makes the string the origin of the characters. An unqualified one would
    // call this override again.
    short FromSource() override { return StringSource::FromSource(); }
};

// Runs work with error handling mode 1, in which the errors tested here arrive as a thrown int,
// and returns that code, or 0 if nothing was thrown. The mode is shared state, so the old one is
// put back on both paths.
template <typename Work> long RaisedInModeOne(Work work) {
    ERRORHANDLING old = ErrorHandling(1);
    long code = 0;
    try {
        work();
    } catch (int raised) {
        code = raised;
    }
    ErrorHandling(old);
    return code;
}

} // namespace

TEST(Lexer, DelimitedLinesGiveTokens) {
    // Between two commas there is an empty field, but a comma at the end of a line adds none. In
    // "a , b" the space already ends a, so the comma closes an empty field, while a space after a
    // comma, as in "Smith, John", does not. Quotes stay in the token, and an open quote ends with
    // its line. Empty lines give no tokens.
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a,,b\n", {"a", "", "b"}},
        {"\"x y\",3\n", {"\"x y\"", "3"}},
        {"a , b\n", {"a", "", "b"}},
        {"  a\tb   c\n", {"a", "b", "c"}},
        {"\"open quote\nnext\n", {"\"open quote", "next"}},
        {"last line", {"last", "line"}},
        {"x\n\n\ny\n", {"x", "y"}},
        {"'it is',^up^,\"q\"z\n", {"'it is'", "^up^", "\"q\"z"}},
        {"a,\n", {"a"}},
        {"Smith, John,1850\r\nNovak, Eva,2010\r\n", {"Smith", "John", "1850", "Novak", "Eva", "2010"}},
    };
    for (const Case& c : cases) {
        TextReader reader(c.text);
        EXPECT_EQ(reader.Tokens(), c.tokens) << c.text;
    }
}

TEST(Lexer, TokensOnALineAndKeptTokens) {
    TextReader reader("one two,three\nfour\n");
    // Counting must leave the line end unread. If it were consumed, SkipLine would drop the line
    // with "four".
    EXPECT_EQ(reader.TokensOnLine(), 3);
    reader.SkipLine();
    ASSERT_TRUE(reader.NextToken());
    EXPECT_STREQ(token, "four");
    // The flag makes the next NextToken give the same token again and is cleared by doing so.
    // SkipSpaces in between must not disturb this. After that the input is at its end, so the last
    // call fails.
    KeepToken = TRUE;
    reader.SkipSpaces();
    ASSERT_TRUE(reader.NextToken());
    EXPECT_STREQ(token, "four");
    EXPECT_FALSE(KeepToken);
    EXPECT_FALSE(reader.NextToken());
}

TEST(Lexer, LongFieldsAreCutAt255Bytes) {
    std::string field(300, 'f');
    TextReader reader(field + ",next\n");
    // The 45 bytes beyond the limit are dropped with the field and do not come back as a token of
    // their own.
    ASSERT_TRUE(reader.NextToken());
    EXPECT_EQ(std::string(token), std::string(255, 'f'));
    ASSERT_TRUE(reader.NextToken());
    EXPECT_STREQ(token, "next");

    // A cut never leaves half a character.
    TextReader accented(std::string(254, 'a') + "\xC3\xA9zzz\n");
    // The two-byte character would fill bytes 255 and 256, so the token ends one byte short of the
    // limit.
    ASSERT_TRUE(accented.NextToken());
    EXPECT_EQ(std::string(token), std::string(254, 'a'));

    TextReader line(std::string(400, 'l') + "\nafter\n");
    // NextLine uses the same buffer and limit as the tokens, and it also consumes what it cuts
    // off.
    ASSERT_TRUE(line.NextLine());
    EXPECT_EQ(std::strlen(token), 255u);
    ASSERT_TRUE(line.NextToken());
    EXPECT_STREQ(token, "after");
}

TEST(Lexer, UnterminatedLastLineEndsWithALineEndAndIsCounted) {
    // A missing last line end is supplied and a lone carriage return counts as a line end. The
    // line counter starts at 1, so two line ends give 3 for all three texts.
    for (const char* text : {"a\nb", "a\nb\n", "a\rb\r"}) {
        TextReader reader(text);
        EXPECT_EQ(reader.ReadAll(), "a\nb\n") << text;
        EXPECT_EQ(reader.memory.line, 3) << text;
    }
    // Empty input has no unfinished line, so no line end is added and the counter keeps its start
    // value.
    TextReader empty("");
    EXPECT_EQ(empty.ReadAll(), "");
    EXPECT_EQ(empty.memory.line, 1);
}

TEST(Lexer, HeldLineEndIsSeenAgain) {
    TextReader reader("x\ny");
    // CharNextField only looks at the character, so CharSkip is needed to consume the x.
    EXPECT_EQ(reader.CharNextField(), 'x');
    reader.CharSkip();
    reader.holdLineEnds = TRUE;
    // While line ends are held, reading one puts it back, so it can be read repeatedly. The one
    // still on the stack is delivered once more after the flag is cleared, and only then comes the
    // y.
    EXPECT_EQ(reader.CharGetNext(), '\n');
    EXPECT_EQ(reader.CharGetNext(), '\n');
    EXPECT_EQ(reader.top, 1); // one line end held, never two
    reader.holdLineEnds = FALSE;
    EXPECT_EQ(reader.CharGetNext(), '\n');
    EXPECT_EQ(reader.CharGetNext(), 'y');
}

TEST(Lexer, ContinuationSkipsTheRestOfTheLine) {
    TextReader reader("1 2 $ ignored\n3\n");
    std::vector<std::string> tokens;
    // In NextTokenFree the $ drops the rest of its line and reading goes on with the next one.
    // NextToken, below, returns the $ as a token.
    while (reader.NextTokenFree())
        tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"1", "2", "3"}));
    TextReader plain("1 2 $ kept\n");
    EXPECT_EQ(plain.Tokens(), (std::vector<std::string>{"1", "2", "$", "kept"}));
}

TEST(Lexer, UpperCasingAndNonBlankScanning) {
    TextReader reader("  abc ;\tdef");
    reader.CharUpperCases(TRUE);
    EXPECT_EQ(reader.CharNextField(), 'A');
    EXPECT_EQ(reader.CharGetNext(), 'A');
    EXPECT_EQ(reader.CharGetNext(), 'B');
    // This drops the C. CharNextNonBlank then passes over the space, the semicolon and the tab to
    // reach the D.
    reader.CharSkip();
    EXPECT_EQ(reader.CharNextNonBlank(), 'D');
    // The return value is the setting before the call, so a caller can restore it.
    EXPECT_TRUE(reader.CharUpperCases(FALSE));
}

// The result is 1 for an integer, 2 for a real number and 0 for none, and integer is checked only
// for result 1. In "7.EQ." the point stays unread because it belongs to the operator. A value too
// large for double becomes HUGE_VAL. Where the text ends with the number, the supplied line end
// follows.
TEST(Lexer, Numbers) {
    struct Case {
        const char* text;
        int result;
        double value;
        long integer;
        short following;
    } cases[] = {
        {"42 ", 1, 42, 42, ' '},
        {"-3.5e2,", 2, -350, -350, ','},
        {"1.5D3", 2, 1500, 1500, '\n'},
        {"7.EQ.", 1, 7, 7, '.'},
        {"12345678901234 ", 1, 12345678901234.0, 12345678901234L, ' '},
        {".25", 2, 0.25, 0, '\n'},
        {"1e400", 2, HUGE_VAL, 0, '\n'},
    };
    for (const Case& c : cases) {
        TextReader reader(c.text);
        reader.CharSkip(); // the start signal
        double value = 0;
        long integer = -1;
        EXPECT_EQ(reader.ProcessNumber(value, integer, 0), c.result) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        if (c.result == 1) {
            EXPECT_EQ(integer, c.integer) << c.text;
        }
        EXPECT_EQ(reader.CharGetNext(), c.following) << c.text;
    }
    // An exponent without digits, a sign alone and a point without digits are no numbers.
    // NumberQuiet turns the error into result 0. The loud case needs a new reader because the
    // first has already read its text.
    for (const char* bad : {"1E+", "-", ".x"}) {
        TextReader quiet(bad);
        quiet.CharSkip();
        double value = 0;
        long integer = 0;
        EXPECT_EQ(quiet.ProcessNumber(value, integer, NumberQuiet), 0) << bad;
        TextReader loud(bad);
        loud.CharSkip();
        EXPECT_EQ(RaisedInModeOne([&] { loud.ProcessNumber(value, integer, 0); }), 114) << bad;
    }
}

TEST(Lexer, IdentifiersLabelsStringsAndWords) {
    char field[CodeFieldSize];
    TextReader identifier("abc_1$x+rest");
    identifier.CharSkip();
    EXPECT_TRUE(identifier.CharCodeIdentifier(field));
    EXPECT_STREQ(field, "ABC_1$X");
    EXPECT_EQ(identifier.CharGetNext(), '+');

    TextReader leading("_abc");
    leading.CharSkip();
    EXPECT_FALSE(leading.CharCodeIdentifier(field));
    EXPECT_EQ(leading.CharGetNext(), '_');

    TextReader longName("abcdefghijklmnopqrstuvwxyz=");
    longName.CharSkip();
    // The name is cut to 16 characters, but all 26 are consumed, so the next character is the
    // equals sign.
    EXPECT_TRUE(longName.CharCodeIdentifier(field));
    EXPECT_STREQ(field, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(longName.CharGetNext(), '=');

    TextReader label("x-ray;next");
    label.CharSkip();
    EXPECT_TRUE(label.CharCodeLabel(field));
    EXPECT_STREQ(field, "X-RAY");

    char text[8];
    TextReader closed("quoted text\" after");
    closed.CharSkip();
    // The opening quote is taken as already read. The limit of 7 leaves the eighth byte of text
    // for the terminating zero. A line end before the closing quote, as in the next case, gives
    // FALSE.
    EXPECT_TRUE(closed.CharCodeString('"', text, 7));
    EXPECT_STREQ(text, "quoted ");
    TextReader open("never closed\n");
    open.CharSkip();
    EXPECT_FALSE(open.CharCodeString('"', text, 7));

    TextReader delimited("abc,def");
    delimited.CharSkip();
    // The c beyond the limit is consumed with the token, while the delimiter stays unread.
    EXPECT_TRUE(delimited.CharCodeToken(text, 2));
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(delimited.CharGetNext(), ',');

    TextReader words("  print x");
    EXPECT_EQ(words.WordFindToken(), -1);
    char word[8];
    // The word is copied in upper case but left in the input, which is why WordCodeToken can read
    // it again. That call keeps three characters and consumes the whole word.
    words.WordCodeAndLeave(5, word);
    EXPECT_STREQ(word, "PRINT");
    words.WordCodeToken(word);
    EXPECT_STREQ(word, "PRI");
    EXPECT_EQ(words.CharGetNext(), ' ');
    const char list[][4] = {"ABC", "PRI", "XYZ"};
    EXPECT_EQ(WordMatchFromList(list, word, 3, 4), 1);
    EXPECT_EQ(WordMatchFromList(list, "QQQ", 3, 4), -1);
    // word still holds "PRI", so the copy has to overwrite the old third byte with zero as well.
    // The comparison covers all four bytes.
    WordFromString(word, "ab");
    EXPECT_EQ(std::memcmp(word, "ab\0\0", 4), 0);
}

TEST(Lexer, Comments) {
    // The rest of the current line goes first, then the empty line, the line starting with an
    // asterisk, and the block together with the text after its end. The X is only looked at, so it
    // can be read afterwards.
    TextReader reader("rest of line\n\n* a comment line\n  /* a block\n over lines */ tail\n  X = 1\n");
    EXPECT_EQ(reader.CharSpanComments(), 'X');
    EXPECT_EQ(reader.CharGetNext(), 'X');
    TextReader slash("skip\n/ 2\n");
    EXPECT_EQ(slash.CharSpanComments(), '/');
    TextReader open("skip\n/* never closed\n");
    EXPECT_EQ(RaisedInModeOne([&] { open.CharSpanComments(); }), 132);
}

TEST(Lexer, StackAndStringSourcesAreBounded) {
    StringReader fits("alpha beta");
    EXPECT_TRUE(fits.Accepted());
    std::vector<std::string> tokens;
    while (fits.NextToken())
        tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"alpha", "beta"})); // and the input ends

    std::string big(600, 's');
    StringReader refused(big.c_str());
    // A string too long for the source is refused as a whole: no part of it becomes a token.
    EXPECT_FALSE(refused.Accepted());
    EXPECT_FALSE(refused.NextToken());

    TextReader reader("");
    int pushed = 0;
    // CharPutBack returns false once the stack is full. The bound of 1000 ends the loop should it
    // never refuse.
    while (reader.CharPutBack('z') && pushed < 1000)
        ++pushed;
    EXPECT_EQ(pushed, TextStackSize - 1); // the start signal takes one place
    reader.ClearStack();
    EXPECT_TRUE(reader.CharPutBackString("abc"));
    EXPECT_EQ(reader.CharGetNext(), 'a');
}

TEST(Lexer, ScanTellsTextFromBinary) {
    // A tab stands every 16 bytes here, so more than five come early in the text and tabs cannot
    // count as control characters. Five controls pass and six do not, with 0x7F counted among
    // them. Twenty controls after 200 letters pass, so only the start of the text decides.
    std::string utf8;
    for (int i = 0; i < 40; ++i)
        utf8 += "Dvořák Žofie\t";
    std::string fiveControls = std::string(5, '\x01') + std::string(100, 'a');
    std::string sixControls = std::string(100, 'a') + std::string(6, '\x7F');
    std::string lateControls = std::string(200, 'a') + std::string(20, '\x02');
    struct Case {
        std::string text;
        LOGICAL looksLikeText;
    } cases[] = {{"Name,Rating\r\nNovak,2100\r\n", TRUE},
                 {utf8, TRUE},
                 {fiveControls, TRUE},
                 {sixControls, FALSE},
                 {lateControls, TRUE}};
    for (const Case& c : cases) {
        TextReader reader(c.text);
        EXPECT_EQ(reader.ScanTest(), c.looksLikeText) << c.text.substr(0, 20);
    }
}

TEST(Lexer, FileSourceReadsTheFile) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("f1 f2\n", file);
    // C requires repositioning between writing to a stream and reading from it, and the reader has
    // to start at the first byte.
    std::rewind(file);
    class FileReader : public FileSource, public TextDataSource {
      public:
        explicit FileReader(FILE* f) : FileSource(f) {}
        short FromSource() override { return FileSource::FromSource(); }
    } reader(file);
    std::vector<std::string> tokens;
    while (reader.NextToken())
        tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"f1", "f2"}));
}

TEST(Lexer, TemporaryUnitSourceReadsItsUnit) {
    ELockedHandle handle(1);
    handle.AddData("t1\n", 3);
    MEMORYUNIT memory;
    memory.SetData(&handle);
    // Declared after handle and memory, so level ends before the data that source reads. No delete
    // follows for source, which is a temporary object.
    TempLevel level;
    UnitSourceTemp* source = new UnitSourceTemp(&memory);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsTemp());
    EXPECT_EQ(source->CharNextField(), 't');
    source->CharSkip();
    EXPECT_EQ(source->CharGetNext(), '1');
    EXPECT_EQ(source->CharGetNext(), '\n');
    EXPECT_EQ(source->CharGetNext(), CharEndOfInput);
    EXPECT_EQ(memory.line, 2);
}
