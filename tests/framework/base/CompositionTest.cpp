// Letters stored with their accents apart, composed into the letters the legacy code
// pages hold; anything else left as it is.
#include "base/Composition.h"

#include <gtest/gtest.h>

#include <string>

TEST(Composition, LettersWithTheirAccentsApartBecomeOneLetter) {
    const struct {
        const char* text;
        const char* composed;
    } cases[] = {
        {"Jose\xCC\x81", "Jos\xC3\xA9"},
        {"E\xCC\x81", "\xC3\x89"},
        {"Iba\xCC\x81n\xCC\x83"
         "ez",
         "Ib\xC3\xA1\xC3\xB1"
         "ez"},
        {"Z\xCC\x8C", "\xC5\xBD"},      // caron
        {"o\xCC\x8B", "\xC5\x91"},      // double acute
        {"c\xCC\xA7", "\xC3\xA7"},      // cedilla
        {"Jos\xC3\xA9", "Jos\xC3\xA9"}, // already one letter
        {"q\xCC\x81", "q\xCC\x81"},     // no such letter
        {"\xCC\x81"
         "a",
         "\xCC\x81"
         "a"},                                     // an accent on nothing
        {"1\xCC\x81", "1\xCC\x81"},                // an accent on a digit
        {"e\xCC", "e\xCC"},                        // cut inside the accent
        {"e\xCC\x81\xCC\x81", "\xC3\xA9\xCC\x81"}, // a second accent stays
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposedLatin(c.text), c.composed) << c.text;
}
