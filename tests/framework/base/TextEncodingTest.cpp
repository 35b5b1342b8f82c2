// Text from outside: the UTF-8 check, character counts and Windows-1252.
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TextEncoding, Utf8Validity) {
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain ASCII", true},
        {"\xC5\x81ukasz M\xC3\xBCller", true},
        {"\xE2\x82\xAC and \xF0\x9F\x98\x80", true},
        {"caf\xE9", false},          // Windows-1252 "é"
        {"\xC3", false},             // cut in the middle
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8IsValid(c.bytes.data(), c.bytes.size()) != FALSE, c.valid) << c.bytes;
    EXPECT_EQ(Utf8CharacterCount("M\xC3\xBCller"), 6u);
    EXPECT_EQ(Utf8CharacterCount(nullptr), 0u);
}

TEST(TextEncoding, Windows1252BecomesUtf8AndIsCutAtACharacter) {
    const char text[] = "caf\xE9 \x80 \x93 \x81";
    char out[64];
    size_t n = Windows1252ToUtf8(out, sizeof out, text, sizeof text - 1);
    EXPECT_EQ(std::string(out, n), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C \xC2\x81");
    char small[8];
    Windows1252ToUtf8(small, sizeof small, text, sizeof text - 1);
    EXPECT_STREQ(small, "caf\xC3\xA9 ") << "no half character at the cut";

    char copy[8];
    EXPECT_EQ(TextToUtf8(copy, sizeof copy, "M\xC3\xBCller", 7), 7u) << "UTF-8 is copied as it is";
    EXPECT_STREQ(copy, "M\xC3\xBCller");
    EXPECT_EQ(TextToUtf8(copy, 3, "M\xC3\xBCller", 7), 1u);
    EXPECT_STREQ(copy, "M");
    EXPECT_EQ(TextToUtf8(copy, sizeof copy, "M\xFCller", 6), 7u) << "else it is read as Windows-1252";
    EXPECT_STREQ(copy, "M\xC3\xBCller");
}

// An imported value loses its control characters, direction marks and byte-order marks;
// tabs and line breaks between words leave one blank, and a value without any is left
// alone.
TEST(TextEncoding, ImportedValuesLoseTheirControlCharacters) {
    const struct {
        const char* value;
        const char* kept;
        bool changed;
    } cases[] = {
        {"Lee, Ann", "Lee, Ann", false},
        {"Lee,\tAnn", "Lee, Ann", true},
        {"Lee, \r\nAnn", "Lee, Ann", true},
        {"\tLee, Ann\r", "Lee, Ann", true},
        {"Lee\x1B[1m, Ann\x07", "Lee[1m, Ann", true},
        {"\xE2\x80\xAEnnA ,eeL\xE2\x80\xAC", "nnA ,eeL", true},
        {"\xE2\x81\xA6Lee\xE2\x81\xA9 \xE2\x81\xA7"
         "Ann\xE2\x81\xA8",
         "Lee Ann", true},
        // The direction marks, DEL, the controls U+0080 to U+009F and a byte-order mark go;
        // letters that share their first bytes stay (an em dash, a paragraph separator, a
        // no-break space, an Arabic letter), as do the joiners some scripts need.
        {"Lee\xE2\x80\x8F, \xE2\x80\x94 Ann \xE2\x80\xA9", "Lee, \xE2\x80\x94 Ann \xE2\x80\xA9", true},
        {"\xE2\x80\x8ELee,\xD8\x9C Ann", "Lee, Ann", true},
        {"Cl\x7Fub\xC2\x85 R\xC2\x80o\xC2\x9Fok\xC2\xA0", "Club Rook\xC2\xA0", true},
        {"\xEF\xBB\xBFLee, A\xEF\xBB\xBFnn", "Lee, Ann", true},
        // Arabic presentation forms share the mark's first two bytes, not its third.
        {"\xEF\xBB\x80\xEF\xBB\xBC Ali", "\xEF\xBB\x80\xEF\xBB\xBC Ali", false},
        {"\xD8\xA7\xE2\x80\x8C\xD8\xA8 Ka\xE2\x80\x8Dmal", "\xD8\xA7\xE2\x80\x8C\xD8\xA8 Ka\xE2\x80\x8Dmal",
         false},
        {"\xC3\x9Cnal\x01", "\xC3\x9Cnal", true},
        {"\xE2", "\xE2", false},
        {"\t\r\n", "", true},
    };
    for (const auto& c : cases) {
        std::string text = c.value;
        EXPECT_EQ(TakeOutControls(text.data()) != FALSE, c.changed) << c.value;
        EXPECT_STREQ(text.c_str(), c.kept) << c.value;
    }
}

// Every range of invisible characters ends where it should: its first and last character
// go, alone and inside a name, and the characters just outside it stay.
TEST(TextEncoding, InvisibleRangesAreTakenOutToTheirEdges) {
    const struct {
        const char* character;
        const char* code;
        bool invisible;
    } cases[] = {
        {"~", "U+007E", false},
        {"\x7F", "U+007F", true},
        {"\xC2\x80", "U+0080", true},
        {"\xC2\x9F", "U+009F", true},
        {"\xC2\xA0", "U+00A0", false},
        {"\xD8\x9B", "U+061B", false},
        {"\xD8\x9C", "U+061C", true},
        {"\xD8\x9D", "U+061D", false},
        {"\xE2\x80\x8D", "U+200D", false},
        {"\xE2\x80\x8E", "U+200E", true},
        {"\xE2\x80\x8F", "U+200F", true},
        {"\xE2\x80\x90", "U+2010", false},
        {"\xE2\x80\xA9", "U+2029", false},
        {"\xE2\x80\xAA", "U+202A", true},
        {"\xE2\x80\xAE", "U+202E", true},
        {"\xE2\x80\xAF", "U+202F", false},
        {"\xE2\x81\xA5", "U+2065", false},
        {"\xE2\x81\xA6", "U+2066", true},
        {"\xE2\x81\xA9", "U+2069", true},
        {"\xE2\x81\xAA", "U+206A", false},
        {"\xEF\xBB\xBE", "U+FEFE", false},
        {"\xEF\xBB\xBF", "U+FEFF", true},
    };
    for (const auto& c : cases) {
        size_t n = std::strlen(c.character);
        EXPECT_EQ(InvisibleLength(c.character, n), c.invisible ? n : 0) << c.code;
        std::string name = std::string("Lee, ") + c.character + "Ann";
        const std::string kept = c.invisible ? "Lee, Ann" : name;
        EXPECT_EQ(TakeOutControls(name.data()) != FALSE, c.invisible) << c.code;
        EXPECT_STREQ(name.c_str(), kept.c_str()) << c.code;
    }
}
