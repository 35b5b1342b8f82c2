// Whether a UTF-8 text begins with a letter, in any script and whatever the locale.
#include "base/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8Letter, ALetterOfAnyScriptBeginsAText) {
    struct Case {
        const char* text;
        bool letter;
    } cases[] = {
        {"Portland", true},
        {"z", true},
        {"\xC3\x96rebro", true},                                    // Örebro
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", true},                     // Łódź
        {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", true},         // Αθήνα
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", true}, // Москва
        {"\xE6\x9D\xB1\xE4\xBA\xAC", true},                         // 東京
        {"\xEC\x84\x9C\xEC\x9A\xB8", true},                         // 서울
        {"\xF0\x90\x90\x80", true},                                 // U+10400, a Deseret letter
        {"\xF0\xA0\x80\x80", true},                                 // U+20000, an ideograph
        {"", false},
        {"1st Avenue", false},
        {" Portland", false},
        {"@home", false},
        {"[Portland]", false},
        {"\xC2\xA0Portland", false},     // a no-break space
        {"\xC3\x97", false},             // ×
        {"\xC2\xBFQu\xC3\xA9?", false},  // ¿
        {"\xE2\x80\x9CPortland", false}, // a quotation mark
        {"\xE2\x82\xAC", false},         // €
        {"\xC3", false},                 // a letter cut in half
        {"\xF0\x90\x90", false},         // a four-byte letter cut short
        {"\xF0\x9F\x98\x80", false},     // an emoji, beyond U+FFFF as well
        {"\xE9tretat", false},           // Windows-1252, no UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8BeginsWithLetter(c.text) != FALSE, c.letter) << c.text;
    EXPECT_FALSE(Utf8BeginsWithLetter(nullptr));
}
