// Data tokens: the classification table, quote normalisation, date statistics and
// the token's value as a number, a date and a string.
#include "base/DataTokens.h"
#include "base/Missing.h"
#include "base/Units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// The copy takes size plus one bytes so the closing NUL goes along, which is why the length must
// be strictly below TokenBufferSize. A failed ASSERT returns from this helper alone; the caller
// goes on with the previous token.
void SetToken(const std::string& text) {
    ASSERT_LT(text.size(), TokenBufferSize);
    std::memcpy(token, text.c_str(), text.size() + 1);
}

// The statistics record is new on each call, so no row of a table sees dates gathered by an
// earlier one. The global token keeps what the classification made of it, and the tests compare
// that text afterwards.
TOKENTYPES Classify(const std::string& text) {
    SetToken(text);
    SDATAINFO info;
    return TokenTypeStd(info);
}

} // namespace

TEST(Tokens, Classification) {
    struct Case {
        const char* text;
        TOKENTYPES type;
        const char* after; // the token afterwards, when it changes
    } cases[] = {
        {"42", TokenInteger, nullptr},
        {"-7", TokenInteger, nullptr},
        {"4.2", TokenReal, nullptr},
        {"1.5D3", TokenReal, "1.5E3"},
        {"2.5d-1", TokenReal, "2.5E-1"},
        {"1e5", TokenReal, nullptr},
        {"99999999999", TokenReal, nullptr},
        {"2147483647", TokenInteger, nullptr},
        {"2147483648", TokenReal, nullptr},
        {"NA", TokenNA, nullptr},
        {"na", TokenNA, nullptr},
        {"Na", TokenNA, nullptr},
        {"N/A", TokenNA, nullptr},
        {"#N/A", TokenNA, nullptr},
        {".", TokenNA, nullptr},
        {".x", TokenNA, nullptr},
        {".xy", TokenNA, nullptr},
        {"'NA'", TokenNA, nullptr},
        {"\"na\"", TokenNA, "'na'"},
        {"'.'", TokenNA, nullptr},
        {"1990:3", TokenDate2, nullptr},
        {"2001-12", TokenDate2, nullptr},
        {"1-0", TokenDate2, nullptr},
        {"1990M3", TokenDate2, nullptr},
        {"12/31/1999", TokenDate3, nullptr},
        {"12/31-1999", TokenLiteral, nullptr},
        {"12x31", TokenLiteral, nullptr},
        {"'1990'", TokenDate1, nullptr},
        {"'2001-12'", TokenDate2, nullptr},
        {"1990", TokenInteger, nullptr},
        {"\"abc", TokenLiteral, "'abc'"},
        {"\"abc  ", TokenLiteral, "'abc'"},
        {"^abc^", TokenLiteral, "'abc'"},
        {"", TokenEmpty, nullptr},
        {"   ", TokenEmpty, nullptr},
        {"' '", TokenBlanks, nullptr},
        {"Nan", TokenLiteral, nullptr},
        {"nan", TokenLiteral, nullptr},
        {"inf", TokenLiteral, nullptr},
        {"Inf", TokenLiteral, nullptr},
        {"Infinity", TokenLiteral, nullptr},
        {"0x1A", TokenLiteral, nullptr},
        {"1D", TokenLiteral, "1D"},
        {"3d6", TokenReal, "3E6"},
        {"Smith", TokenLiteral, nullptr},
        {"NAME", TokenLiteral, nullptr},
        {"\"Smith, John\"", TokenLiteral, "'Smith, John'"},
        {"' 12'", TokenDate1, nullptr},
        {".5", TokenReal, nullptr},
        {"-2.5e3", TokenReal, nullptr},
        {"+7", TokenInteger, nullptr},
        {"1.2.3", TokenDate3, nullptr},
        {"12.5", TokenReal, nullptr},
    };
    // Each row checks two results of one call: the type and the token left behind. A null third
    // column demands that the token stays as written, so "1e5" must keep its small e, while
    // "1.5D3" must come back as "1.5E3".
    for (const Case& c : cases) {
        EXPECT_EQ(Classify(c.text), c.type) << "[" << c.text << "]";
        EXPECT_STREQ(token, c.after ? c.after : c.text) << "[" << c.text << "]";
    }
}

TEST(Tokens, LongQuotedTokenStaysInsideTheBuffer) {
    // An opening quote and 254 letters make 255 characters with no closing quote. Classifying
    // turns the quote into an apostrophe and adds the missing one, which makes 256. TokenAddQuotes
    // may then reach 257 characters, with the closing quote at index 256, and not the 258 that two
    // further quotes would take.
    std::string quoted = "\"" + std::string(254, 'q');
    EXPECT_EQ(Classify(quoted), TokenLiteral);
    EXPECT_EQ(std::string(token), "'" + std::string(254, 'q') + "'");
    TokenAddQuotes();
    EXPECT_EQ(std::strlen(token), 257u);
    EXPECT_EQ(token[0], '\'');
    EXPECT_EQ(token[256], '\'');
}

TEST(Tokens, TypeNames) {
    EXPECT_STREQ(TokenTypeName(TokenInteger), "INTEGER");
    EXPECT_STREQ(TokenTypeName(TokenDate2), "DATE");
    EXPECT_STREQ(TokenTypeName(TokenEmpty), "EMPTY");
    // A number outside the enumeration must still give a printable name.
    EXPECT_STREQ(TokenTypeName(static_cast<TOKENTYPES>(42)), "UNKNOWN");
}

TEST(Tokens, DateStatisticsOverAColumn) {
    // One record serves the whole column, because the statistics build up from call to call. The
    // years 2001, 2001, 2002, 2000 change twice, and so do the months 1, 2, 2, 12; the first value
    // is no change. "17" and "x" are no two-part dates and leave smallest, largest and last as
    // they were.
    SDATAINFO info;
    info.dateScan = TRUE;
    for (const char* text : {"2001-01", "2001-02", "2002-02", "2000-12", "17", "x"}) {
        SetToken(text);
        TokenTypeStd(info);
    }
    EXPECT_EQ(info.delimiter, '-');
    EXPECT_EQ(info.part[0].smallest, 2000);
    EXPECT_EQ(info.part[0].largest, 2002);
    EXPECT_EQ(info.part[0].last, 2000);
    EXPECT_EQ(info.part[0].changes, 2);
    EXPECT_EQ(info.part[1].smallest, 1);
    EXPECT_EQ(info.part[1].largest, 12);
    EXPECT_EQ(info.part[1].last, 12);
    EXPECT_EQ(info.part[1].changes, 2);
    // No date here has a third part, so its last value stays at the starting -1.
    EXPECT_EQ(info.part[2].last, -1);

    // Without dateScan the same kind of token is classified but not recorded: last stays -1 and
    // the delimiter stays 0.
    SDATAINFO off;
    SetToken("2001-01");
    TokenTypeStd(off);
    EXPECT_EQ(off.part[0].last, -1);
    EXPECT_EQ(off.delimiter, 0);
}

TEST(Tokens, DateValues) {
    struct Case {
        const char* text;
        // The positions count the parts of the text from 1. In "12/31/1999" the year is part 3,
        // the month part 1 and the day part 2. With all of them 0 the parts are taken as year,
        // month, day.
        long order, yearAt, monthAt, dayAt;
        LOGICAL isDate;
        int year, month, day;
        // The first number as it stands in the text, whatever its role: 12 for "12/31/1999" but 31
        // for "31.12.1999". A year alone gets month 1 and day 0.
        long long first;
    } cases[] = {
        {"'1990'", 0, 0, 0, 0, TRUE, 1990, 1, 0, 1990},
        {"2001-12", 0, 0, 0, 0, TRUE, 2001, 12, 0, 2001},
        {"12/31/1999", 1, 3, 1, 2, TRUE, 1999, 12, 31, 12},
        {"31.12.1999", 3, 3, 2, 1, TRUE, 1999, 12, 31, 31},
        // Blanks before a number after the delimiter are skipped, as "%ld" skips them.
        {"2M 9", 0, 0, 0, 0, TRUE, 2, 9, 0, 2},
        {"2001/ 12/\t31", 0, 0, 0, 0, TRUE, 2001, 12, 31, 2001},
        {"Smith", 0, 0, 0, 0, FALSE, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetToken(c.text);
        SDATAINFO info;
        info.dateOrder = c.order;
        info.yearPosition = c.yearAt;
        info.monthPosition = c.monthAt;
        info.dayPosition = c.dayAt;
        YMDINFO date{};
        EXPECT_EQ(TokenYMDValue(&date, info), c.isDate) << c.text;
        // For a token that is no date only the answer FALSE is checked, not the fields.
        if (!c.isDate) continue;
        EXPECT_EQ(date.year, c.year) << c.text;
        EXPECT_EQ(date.month, c.month) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
        EXPECT_EQ(date.first, c.first) << c.text;
    }
}

TEST(Tokens, NumberValueIsDecimalOnly) {
    struct Case {
        const char* text;
        double value; // 0 with valid FALSE: missing
        bool isMissing;
    } cases[] = {
        {"3.25", 3.25, false}, {"-1e3", -1000, false}, {"Nan", 0, true},   {"inf", 0, true},
        {"abc", 0, true},      {" 7", 7, false},       {"0x1A", 0, false},
    };
    // Missing and zero are different results. "0x1A" gives a valid 0, since decimal reading ends
    // at the x, and not 26; "Nan" and "inf" are missing although C's own number reading would
    // accept them.
    for (const Case& c : cases) {
        SetToken(c.text);
        double value = TokenNumberValue();
        EXPECT_EQ(!valid(value), c.isMissing) << c.text;
        if (!c.isMissing) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Tokens, StringsQuotesAndReuse) {
    // The length passed counts characters without the closing NUL: a limit of 5 returns all of
    // "Novak" and needs 6 bytes, so 7 is the most this buffer can take.
    char out[8];
    SetToken("'  abc' ");
    EXPECT_STREQ(TokenReturnString(out, 7), "abc");
    SetToken("\"Novak Eva\"");
    EXPECT_STREQ(TokenReturnString(out, 5), "Novak");
    SetToken("\"quoted\"");
    TokenTrimQuotes();
    EXPECT_STREQ(token, "quoted");
    TokenAddQuotes();
    EXPECT_STREQ(token, "'quoted'");
    // KeepToken is global. It is cleared first so that TokenReuse must be what sets it, and again
    // at the end so that a later reader does not take this token once more.
    KeepToken = FALSE;
    TokenReuse();
    EXPECT_TRUE(KeepToken);
    KeepToken = FALSE;
}

// Random bytes, rich in separators, quotes, digits and date delimiters, read as
// delimited text and classified: every token stays inside the buffer (the sanitizers
// watch), and every classification is one of the types.
TEST(Tokens, RandomInputStaysInsideTheBuffers) {
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937 random(20261216);
    const std::string alphabet = "0123456789.,;:-/ \t\n\r\"'^NAnaDdEeMQP#x\xC3\xA9\xFF\xFE\xA0";
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<size_t> length(0, 1200);
        std::string text(length(random), ' ');
        for (char& c : text) {
            // Picks at or past the end of the alphabet, 21 of them, give a random byte instead of
            // a listed character.
            std::uniform_int_distribution<size_t> pick(0, alphabet.size() + 20);
            size_t k = pick(random);
            c = k < alphabet.size() ? alphabet[k] : static_cast<char>(random() & 0xFF);
        }
        ELockedHandle handle(1);
        handle.AddData(text.data(), static_cast<long>(text.size()));
        MEMORYUNIT memory;
        memory.SetData(&handle);
        class Reader : public UnitSource, public TextDataSource, public EPermObject {
          public:
            explicit Reader(UNIT* source) : UnitSource(source) {}
        } reader(&memory);
        int tokens = 0;
        // A text has at most 1200 bytes, so 10000 tokens can only mean that the reader no longer
        // moves forward. The limit ends the loop and the last assertion reports it.
        while (reader.NextToken() && tokens < 10000) {
            ++tokens;
            ASSERT_LE(std::strlen(token), static_cast<size_t>(TokenMaxLength));
            SDATAINFO info;
            info.dateScan = TRUE;
            TOKENTYPES type = TokenTypeStd(info);
            ASSERT_GE(type, TokenInteger);
            ASSERT_LE(type, TokenEmpty);
            // Classifying may add a closing quote to a token of full length, hence one character
            // more than before.
            ASSERT_LE(std::strlen(token), static_cast<size_t>(TokenMaxLength) + 1);
            YMDINFO date{};
            TokenYMDValue(&date, info);
            TokenNumberValue();
            TokenAddQuotes();
            ASSERT_LT(std::strlen(token), TokenBufferSize);
        }
        ASSERT_LT(tokens, 10000) << "the reader never reached the end";
    }
}
