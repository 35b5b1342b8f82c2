// The string toolkit and labels: the blank set, trims, patterns, labels, escapes,
// Base64 and XML attribute values, with UTF-8 names that must come through whole.
#include "base/CharString.h"
#include "base/Label.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// "Dupà" and "Šárka": à is C3 A0 and Š is C5 A0, both ending in the byte 0xA0.
const char* const NameA = "Dup\xC3\xA0";
// The byte 0xA0 is the no-break space of Latin-1. Code that took it for a blank would cut the last
// letter of both names in half.
const char* const NameS = "Ko\xC5\xA0";

// Characters arrive as signed values: -2 is the byte 0xFE, a blank here, and -96 is 0xA0, which
// must not be one. Line ends and the zero byte are no blanks either.
TEST(StringsBlank, SetHoldsSpaceTabAndFEOnly) {
    struct Case {
        short c;
        LOGICAL blank;
    } cases[] = {{' ', TRUE},   {'\t', TRUE},  {-2, TRUE}, {-96, FALSE},
                 {'\n', FALSE}, {'\r', FALSE}, {0, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(IsBlank(c.c), c.blank) << c.c;
    EXPECT_TRUE(IsQuote('^'));
    EXPECT_FALSE(IsQuote('`'));
    for (char c : std::string("-./:QqMmPp"))
        EXPECT_TRUE(IsDateDelimiter(c)) << c;
    EXPECT_FALSE(IsDateDelimiter('D'));
}

TEST(StringsTrim, TrailingAndBothEnds) {
    // n limits how many bytes of s are read, with 0 for no limit. The cut comes before the trim:
    // "ab", tab, 0xA0 cut to one byte gives "a".
    struct Case {
        const char* s;
        long n;
        bool both;
        std::string expected;
    } cases[] = {
        {"ab\t\xA0 ", 0, false, "ab\t\xA0"},
        {"ab\t\xA0 ", 1, false, "a"},
        {" \t \xFE", 0, true, ""},
        {" \t x y \xFE", 0, true, "x y"},
        {"Dup\xC3\xA0 \t", 0, false, NameA},
        {"  Dup\xC3\xA0", 0, true, NameA},
        {"Ko\xC5\xA0", 0, true, NameS},
        {"Dup\xC3\xA0", 4, false, "Dup"}, // n would split the à
        {"Dup\xC3\xA0", 5, false, NameA},
        {nullptr, 0, true, ""},
        // A stray continuation byte after the cut splits no character: nothing before it goes.
        {" $e\xA0#x", 3, false, " $e"},
        {" $e\xA0#x", 3, true, "$e"},
        {"\xC3\xA0\xA0x", 2, false, "\xC3\xA0"},
    };
    for (const Case& c : cases) {
        char out[32];
        char* end = c.both ? CharStringTrimBoth(out, c.s, c.n) : CharStringTrim(out, c.s, c.n);
        EXPECT_EQ(out, c.expected) << (c.s ? c.s : "(none)") << " n " << c.n;
        // The returned pointer is at the closing zero, so a caller can go on writing there without
        // measuring the string again.
        EXPECT_EQ(end, out + c.expected.size());
    }
}

TEST(StringsTrim, SizedFormCutsAtCharacter) {
    // Room for four bytes and the closing zero. The first form keeps the leading blanks and so
    // reaches only "Du"; the second skips them before it counts.
    char out[5];
    char* end = CharStringTrim(out, sizeof out, "  Dup\xC3\xA0  ", 0);
    EXPECT_STREQ(out, "  Du");
    EXPECT_EQ(end, out + 4);
    CharStringTrimBoth(out, sizeof out, "  Dup\xC3\xA0  ", 0);
    EXPECT_STREQ(out, "Dup"); // four bytes would end inside the à
}

TEST(StringsTrim, Quotes) {
    // A leading quote goes only when it is the very first character, then the blanks after it; so
    // "  'a'" loses its blanks but keeps that quote. At the end quotes and blanks go in any
    // mixture.
    struct Case {
        const char* s;
        const char* expected;
    } cases[] = {
        {"'  abc' ", "abc"}, {"\"\"", ""}, {"^x^ '\" ", "x"}, {"abc", "abc"}, {"'", ""}, {"  'a'", "'a"},
    };
    for (const Case& c : cases) {
        char s[32];
        // The trim works in place and returns its argument, so each literal is first copied to an
        // array that may be written.
        std::snprintf(s, sizeof s, "%s", c.s);
        EXPECT_EQ(CharStringTrimQuotes(s), s);
        EXPECT_STREQ(s, c.expected) << c.s;
    }
    char out[16];
    // Unlike the trim, this removes double quotes wherever they stand, and leaves the single
    // quote.
    CharStringStripQuotes(out, "a\"b\"c'");
    EXPECT_STREQ(out, "abc'");
}

// One space stays if the run of trailing blanks starts with a space; a run that starts with a tab
// goes entirely. The text and the tail together stop at 255 bytes, not counting the kept space:
// 254 letters, the space and one "b" make 256.
TEST(StringsConcat, KeepsOneSpaceAndCapsAtCharacter) {
    std::string a254(254, 'a'), a255(255, 'a');
    struct Case {
        std::string s;
        const char* tail;
        std::string expected;
    } cases[] = {
        {"Smith   ", "John", "Smith John"},
        {"Smith\t", "John", "SmithJohn"},
        {"Smith", "John", "SmithJohn"},
        {"Dup\xC3\xA0  ", "X", "Dup\xC3\xA0 X"},
        {"Ko\xC5\xA0", "", NameS},
        {"   ", "x", " x"},
        {"\t ", "x", "x"},
        {"", "x", "x"},
        {a254 + "  ", "bc", a254 + " b"},
        {a254, "\xC3\xA0", a254}, // one byte of room: the à is not split
        {a255 + " ", "b", a255 + " "},
    };
    for (const Case& c : cases) {
        char s[CharStringConcatMax + 2];
        std::snprintf(s, sizeof s, "%s", c.s.c_str());
        CharStringConcat(s, c.tail);
        EXPECT_EQ(s, c.expected) << c.s << "+" << c.tail;
    }
}

TEST(StringsCompare, SignedDifferences) {
    EXPECT_LT(CharStringCompareUpper("abc", "ABD"), 0);
    EXPECT_GT(CharStringCompare("abc", "ABC"), 0);
    EXPECT_EQ(CharStringCompareUpper("abc", "ABC"), 0);
    EXPECT_LT(CharStringCompare("ab", "abc"), 0);
    EXPECT_LT(CharStringCompare("\xC3", "a"), 0); // bytes compare as signed
    // The packed form compares a fixed number of bytes and does not stop at a zero: three bytes
    // are equal here, and the fourth, behind the zero, decides.
    EXPECT_EQ(CharStringComparePacked("ab\0x", "ab\0y", 3), 0);
    EXPECT_LT(CharStringComparePacked("ab\0x", "ab\0y", 4), 0);
    EXPECT_EQ(CharStringComparePacked("a", "b", 0), 0);
}

TEST(StringsPattern, MatchTable) {
    std::string longPattern(300, '?');
    // Case is ignored, # takes a digit, ? one character and * any run. With n = 0 the text ends at
    // a blank, so "ABC DEF" matches "abc"; n = 3 looks at its first three characters only.
    // "a.txt.txt" shows that * must try again after a match that comes too early.
    struct Case {
        const char* text;
        std::string pattern;
        long n;
        LOGICAL match;
    } cases[] = {
        {"ABC DEF", "abc", 0, TRUE},
        {"ABCDEF", "abc", 0, FALSE},
        {"ab", "abc", 0, FALSE},
        {"R1x", "R#?", 0, TRUE},
        {"Rxx", "R#?", 0, FALSE},
        {"report.TXT", "*.txt", 0, TRUE},
        {"report.txt.bak", "*.txt", 0, FALSE},
        {"a.txt.txt", "*.txt", 0, TRUE},
        {"abcdef", "a*c*f", 0, TRUE},
        {"abcdef", "a**", 0, TRUE},
        {"abcdef", "abc", 3, TRUE},
        {"abcdef", "abcd", 3, FALSE},
        {"", "*", 0, TRUE},
        {"", "", 0, TRUE},
        {"x", "", 0, FALSE},
        {std::string(300, 'x').c_str(), longPattern, 0, FALSE}, // too long to compile
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharStringMatchPattern(c.text, c.pattern.c_str(), c.n), c.match)
            << c.text << " ~ " << c.pattern.substr(0, 20);
    CSMPPATTERN compiled;
    EXPECT_TRUE(CharStringCompilePattern(&compiled, std::string(255, '?').c_str()));
    // 255 single wildcards fill elements 0 to 254, and the end mark, kind -1, comes right behind
    // them. The array must therefore have room for one element more than the longest pattern.
    EXPECT_EQ(compiled.element[255].kind, -1);
}

TEST(StringsSearch, FindExtractAndScan) {
    // Positions count from 1, so that 0 can mean not found. An empty search text is found at 1,
    // but in an empty string the answer is still 0.
    struct Case {
        const char* s;
        const char* sub;
        LOGICAL ignoreCase;
        long pos;
    } cases[] = {
        {"Hello World", "world", TRUE, 7},
        {"Hello World", "world", FALSE, 0},
        {"abc", "", FALSE, 1},
        {"", "", FALSE, 0},
        {nullptr, "a", FALSE, 0},
        {"aab", "ab", FALSE, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharStringFindPos(c.s, c.sub, c.ignoreCase), c.pos) << c.s;

    // Here start counts from 0, unlike the positions found above. A negative start counts from the
    // end, -2 giving "ef", and stops at the beginning if it goes too far; n = -1 takes all the
    // rest.
    struct Extract {
        long start, n;
        const char* expected;
    } extracts[] = {{1, 2, "bc"}, {-2, 5, "ef"}, {-10, 2, "ab"}, {4, -1, "ef"}, {6, 1, ""}, {9, 1, ""}};
    char s[] = "abcdef";
    for (const Extract& e : extracts) {
        char out[8];
        EXPECT_STREQ(CharStringExtract(out, s, e.start, e.n), e.expected) << e.start << "," << e.n;
    }
    EXPECT_EQ(CharStringScanBackwards(s, s + 4, 'b'), s + 1);
    // The first argument is the lower limit of the search: the "b" lies before s + 2 and is no
    // longer found.
    EXPECT_EQ(CharStringScanBackwards(s + 2, s + 4, 'b'), nullptr);
}

TEST(StringsCopy, CaseMapsAsciiOnly) {
    char out[16];
    // Only a to z change. The bytes of à and Š pass through as they are, since mapping single
    // bytes of a UTF-8 character would turn it into another one or break it.
    CharStringCopyUpper(out, "\xC3\xA0z\xC5\xA0");
    EXPECT_STREQ(out, "\xC3\xA0Z\xC5\xA0");
    CharStringCopyLower(out, "\xC3\x80Z");
    EXPECT_STREQ(out, "\xC3\x80z");
    CharStringCopy(out, nullptr);
    EXPECT_STREQ(out, "");
}

TEST(StringsCopy, SizedFormsStopAtTheBufferAndAtCharacters) {
    // Five bytes and the closing zero. "abcD" and an à need six, so the whole à is dropped and not
    // just its second byte.
    char out[6];
    CharStringCopy(out, sizeof out, "abcD\xC3\xA0");
    EXPECT_STREQ(out, "abcD");
    CharStringReplicate(out, sizeof out, "ab", 5);
    EXPECT_STREQ(out, "ababa");
    CharStringReplicate(out, sizeof out, "ab", 0);
    EXPECT_STREQ(out, "");
    // x, à and y take four bytes. The second à needs two and only one is left, so the output ends
    // there.
    CharStringSubst("x*y*", "\xC3\xA0", out, sizeof out);
    EXPECT_STREQ(out, "x\xC3\xA0y");
    CharStringInsertEscapes(out, sizeof out, "a_b_c", "_", '\\');
    // Only UTF-8 characters are kept whole. The cut may fall between an escape and the character
    // it belongs to, as here after the second backslash.
    EXPECT_STREQ(out, "a\\_b\\");
    // The table has no count: the entry with character 0 ends it and must come last.
    const ESCAPESTRING latex[] = {{'&', "\\&"}, {'%', "\\%"}, {0, nullptr}};
    CharStringSubstituteSpecial(out, sizeof out, "a&b%", latex);
    EXPECT_STREQ(out, "a\\&b\\");
    char wide[32];
    CharStringSubstituteSpecial(wide, "a&b%c", latex);
    EXPECT_STREQ(wide, "a\\&b\\%c");
    CharStringSubst("*-*", "ab", wide);
    EXPECT_STREQ(wide, "ab-ab");
}

TEST(StringsFields, PackUnpackFillReverse) {
    // A packed field has a fixed width and no closing zero, so it is compared through
    // std::string(field, 4) and not as a C string.
    char field[4];
    CharStringPack(field, "Dup\xC3\xA0", 4);
    EXPECT_EQ(std::string(field, 4), "Dup "); // the à would be split: blanked
    CharStringPack(field, "ab\0\xC3", 4);
    EXPECT_EQ(std::string(field, 4), std::string("ab\0\xC3", 4)); // ends early: copied as is
    CharStringPack(field, nullptr, 4);
    EXPECT_EQ(field[0], 0);

    char out[8];
    CharStringUnpack(out, "ab\0cd", 5);
    EXPECT_STREQ(out, "ab");
    // The last byte within the width starts a character that is not complete, so it is left out.
    CharStringUnpack(out, "abc\xC3", 4);
    EXPECT_STREQ(out, "abc");
    CharStringUnpack(out, "abcdef", 3);
    EXPECT_STREQ(out, "abc");

    char fill[4] = "xyz";
    // Writes exactly two bytes and no closing zero, which is why the "z" stays.
    CharStringFill(fill, 2, '*');
    EXPECT_STREQ(fill, "**z");
    CharStringReverse(fill, "abc", 3);
    EXPECT_STREQ(fill, "cba");
    EXPECT_TRUE(CharStringEmpty("   "));
    // Only spaces count as empty here. A tab makes the string not empty, although IsBlank takes it
    // for a blank.
    EXPECT_FALSE(CharStringEmpty(" \t"));
    EXPECT_TRUE(CharStringEmpty(nullptr));
}

TEST(StringsFields, ByteCopiesInBothDirections) {
    char down[] = "abcdef";
    MemCopy(down, down + 2, 4);
    EXPECT_STREQ(down, "cdefef");
    char up[] = "abcdef";
    // The target overlaps the source and lies above it. Copying upwards from the first byte would
    // read bytes already overwritten and give "ababab", so the copy must start at the end.
    MemCopyShift(up + 2, up, 4);
    EXPECT_STREQ(up, "ababcd");
    char odd[] = "abcde";
    // In place and with an odd length: the middle byte has no partner and stays.
    MemReverse(odd, odd, 5);
    EXPECT_STREQ(odd, "edcba");
    char to[5] = {};
    char from[] = "wxyz";
    MemReverse(to, from, 4);
    EXPECT_STREQ(to, "zyxw");
}

TEST(StringsBreak, PairsAndBlanks) {
    // Two backslashes, written as four in the literals, force a new line. Otherwise a line breaks
    // at a blank when it would pass the width; a word longer than the width stays whole, and width
    // 0 sets no limit. The answer is the number of lines.
    struct Case {
        const char* s;
        long width;
        long lines;
        const char* expected;
    } cases[] = {
        {"one\\\\two\\\\three", 5, 3, "one\ntwo\nthree"},
        {"aaaa bbbb cccc", 5, 3, "aaaa\nbbbb\ncccc"},
        {"short", 10, 1, "short"},
        {"aaaaaaaaaa", 3, 1, "aaaaaaaaaa"},
        {"ab cd", 0, 1, "ab cd"},
    };
    for (const Case& c : cases) {
        char out[64];
        EXPECT_EQ(CharStringBreak(c.s, out, c.width), c.lines) << c.s;
        EXPECT_STREQ(out, c.expected) << c.s;
    }
}

TEST(StringsXML, AttributeValues) {
    // n is the size of the output with its closing zero, so 4 leaves three bytes. An opening quote
    // ends the value at the same quote. A numeric reference becomes a space, and an entity that is
    // unknown or not closed is copied as it stands.
    struct Case {
        const char* s;
        long n;
        const char* expected;
    } cases[] = {
        {"\"a&amp;b\" rest", 32, "a&b"},
        {"'x&quot;y&apos;z' q", 32, "x\"y'z"},
        {"&lt;&gt;", 32, "<>"},
        {"&#65;b", 32, " b"},
        {"&amp", 32, "&amp"},
        {"a&", 32, "a&"},
        {"&verylongentityname;", 32, "&verylongentityname;"},
        {"\"a&amp\";x\"", 32, "a&amp"}, // the entity does not close inside the value
        {"'unterminated", 32, "unterminated"},
        {"abcdef", 4, "abc"},
        {"ab\xC3\xA0", 4, "ab"},
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        char out[32];
        // The + 1 takes the closing zero along. A value without its closing quote ends only there.
        std::vector<char> s(c.s, c.s + std::strlen(c.s) + 1);
        CharStringQuoteDelimitedXML(out, s.data(), c.n);
        EXPECT_STREQ(out, c.expected) << c.s;
    }
}

TEST(StringsBase64, KnownValues) {
    // Three bytes make four characters, and = fills up a shorter group: "ab" needs one, "a" needs
    // two. The two bytes of à, C3 A0, give the six-bit groups 48, 58 and 0, that is "w6A=".
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"\xC3\xA0", "w6A="}};
    for (const Case& c : cases) {
        char out[16];
        // A length of -1 means up to the closing zero.
        EXPECT_STREQ(CharString64Encode(out, const_cast<char*>(c.plain), -1), c.encoded);
        EXPECT_STREQ(CharString64Decode(out, const_cast<char*>(c.encoded)), c.plain);
    }
    char out[16];
    // Decoding stops at the first character outside the alphabet, so what follows the ! is not
    // read. The next line shows that missing padding is accepted.
    EXPECT_STREQ(CharString64Decode(out, const_cast<char*>("YWJj!YWJj")), "abc");
    EXPECT_STREQ(CharString64Decode(out, const_cast<char*>("YWI")), "ab");
    // In the sized forms the size includes the closing zero: 3 leaves two decoded bytes, and 4
    // leaves three encoded characters even though the group is then not complete.
    EXPECT_STREQ(CharString64Decode(out, 3, const_cast<char*>("YWJj")), "ab");
    EXPECT_STREQ(CharString64Encode(out, 4, const_cast<char*>("abc"), 3), "YWJ");
}

// Random bytes, zeros included, agree with coreutils' base64 both ways.
TEST(StringsBase64, AgreesWithCoreutils) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        // 1 to 60 bytes, which encode to at most 80 characters and fit the arrays of 128.
        int n = static_cast<int>(random() % 60) + 1;
        std::vector<char> bytes(static_cast<size_t>(n));
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        char encoded[128];
        // The length is given because the bytes may hold zeros, at which a length of -1 would end
        // the input.
        CharString64Encode(encoded, bytes.data(), n);

        // An array and not a pointer to a literal, as mkstemp writes the chosen name over the X's.
        char path[] = "/tmp/zelvo-base64-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        FILE* file = fdopen(fd, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Closing writes out the buffered bytes and also closes fd, which the stream took over. It
        // must come before the command reads the file.
        std::fclose(file);
        // By default base64 breaks its output after 76 characters, and fgets would then get only
        // part of an 80-character result. -w0 turns the breaks off, the final newline included.
        std::string command = std::string("base64 -w0 ") + path;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char expected[128] = {};
        ASSERT_NE(std::fgets(expected, sizeof expected, pipe), nullptr);
        pclose(pipe);
        // Removed only after pclose has waited for the command to end.
        std::remove(path);
        EXPECT_STREQ(encoded, expected);

        char decoded[128];
        CharString64Decode(decoded, expected);
        EXPECT_EQ(std::string(decoded, bytes.size()), std::string(bytes.data(), bytes.size()));
    }
}

// Takes the full width of a label, padding included, as a label is filled up with blanks and has
// no closing zero of its own.
std::string Field(const char* label) {
    return std::string(label, LabelSize);
}

TEST(StringsLabel, CopiesCutAtCharacters) {
    char label[LabelSize + 1];
    // The answer is the width of the label, not the three bytes of the text.
    EXPECT_EQ(LabelCopy(label, "gdp"), 16);
    EXPECT_EQ(Field(label), "gdp             ");
    LabelCopyUpper(label, "gdp\xC3\xA0");
    EXPECT_EQ(Field(label), "GDP\xC3\xA0           ");
    // Fifteen letters and an à: the sixteenth byte would split it.
    LabelCopy(label, "abcdefghijklmno\xC3\xA0");
    EXPECT_EQ(Field(label), "abcdefghijklmno ");
    LabelCopyZBT(label, "abcdefghijklmno\xC3\xA0");
    // This form fills up with zeros instead of blanks and adds a closing one: fifteen letters, the
    // zero where the à would be split, and the one behind the label.
    EXPECT_EQ(std::string(label, 17), std::string("abcdefghijklmno\0\0", 17));

    char text[LabelSize + 1];
    LabelCopy(label, "Ko\xC5\xA0");
    LabelToString(text, label);
    EXPECT_STREQ(text, NameS);
    LabelToString(text, "ab\0cdefghijklmnop");
    EXPECT_STREQ(text, "ab");
}

TEST(StringsLabel, FromIntegerShowsWhatDoesNotFit) {
    // The sign takes one of the sixteen places, so fifteen digits fit after a minus and sixteen do
    // not. The smallest long is included because its positive value does not fit in a long.
    struct Case {
        long n;
        const char* expected;
    } cases[] = {
        {-42, "-42             "},
        {0, "0               "},
        {9999999999999999L, "9999999999999999"},
        {-999999999999999L, "-999999999999999"},
        {12345678901234567L, "****************"}, // its first 16 digits would be another number
        {-1234567890123456L, "****************"},
        {std::numeric_limits<long>::min(), "****************"},
    };
    for (const Case& c : cases) {
        char label[LabelSize + 1] = {};
        LabelFromInteger(label, c.n);
        EXPECT_EQ(Field(label), c.expected) << c.n;
    }
}

TEST(StringsLabel, EqualCompareMatch) {
    // The first argument is plain text, compared as if filled up with blanks and without regard to
    // case. An empty text therefore equals a blank label.
    EXPECT_TRUE(LabelEqual("gdp", "GDP             "));
    EXPECT_FALSE(LabelEqual("gdp", "GDPX            "));
    EXPECT_TRUE(LabelEqual("", "                "));
    // Comparing ends at a zero byte, so what stands behind it does not count, unlike in
    // CharStringComparePacked.
    EXPECT_EQ(LabelCompareFnc("ab\0x", "ab\0y"), 0);
    EXPECT_LT(LabelCompareFnc("abc", "abd"), 0);

    // The pattern must cover the label up to its padding, so "GD" is not enough. Blanks at the end
    // of the pattern do not count.
    struct Case {
        const char* pattern;
        LOGICAL match;
    } cases[] = {{"GDP", TRUE}, {"g?p", TRUE}, {"G*", TRUE}, {"GD", FALSE}, {"GDPX", FALSE}, {"GDP  ", TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(LabelMatch("gdp             ", c.pattern), c.match) << c.pattern;
}

TEST(StringsLabel, ConcatStopsAtTheTail) {
    char label[LabelSize + 1] = {};
    LabelCopy(label, "x ");
    // Unlike CharStringConcat, no space is kept: the tail goes right behind the last character
    // that is not blank.
    LabelConcat(label, "12", FALSE);
    EXPECT_EQ(Field(label), "x12             ");
    for (const char* blanks : {"\t", " \t ", "\xFE "}) { // every blank before the padding is overwritten
        LabelCopy(label, (std::string("x") + blanks).c_str());
        LabelConcat(label, "12", FALSE);
        EXPECT_EQ(Field(label), "x12             ") << blanks;
    }
    LabelCopy(label, "abcdefghijklmn");
    // Fourteen letters leave room for just one of the two à. TRUE puts the letters already in the
    // label into upper case too, not only the tail.
    LabelConcat(label, "\xC3\xA0\xC3\xA0", TRUE);
    EXPECT_EQ(Field(label), "ABCDEFGHIJKLMN\xC3\xA0");
    LabelConcat(label, "more", FALSE);
    EXPECT_EQ(Field(label), "ABCDEFGHIJKLMN\xC3\xA0");

    char name[40];
    LabelGenerateSequence(name, "x   ", 12);
    EXPECT_STREQ(name, "X12");
}

TEST(StringsLabel, SeriesNames) {
    struct Case {
        const char* s;
        LOGICAL valid;
        const char* after;
    } cases[] = {
        {"gdp_1$", TRUE, "GDP_1$"},        {"gdp  ", TRUE, "GDP  "}, {"1gdp", FALSE, "1gdp"},
        {"gd p", FALSE, "GD p"},           {"g-p", FALSE, "G-p"},    {"", FALSE, ""},
        {"g\xC3\xA0", FALSE, "G\xC3\xA0"},
    };
    // The check also changes its argument: letters go to upper case up to the first character that
    // is not allowed, even when the answer is FALSE, so "gd p" becomes "GD p". Blanks may only
    // stand at the end, and a digit may not come first.
    for (const Case& c : cases) {
        char s[16];
        std::snprintf(s, sizeof s, "%s", c.s);
        EXPECT_EQ(LabelIsValidSeriesName(s), c.valid) << c.s;
        EXPECT_STREQ(s, c.after);
    }
    EXPECT_FALSE(LabelIsValidSeriesName(nullptr));
}

} // namespace
