// The readers of SwisSys files: club records from "KEY=value" lines into master records
// (every key to its field and width, the rating, flag and expiry forms, how records are
// separated), the expiry texts of tournament files, and length-prefixed texts kept
// within their fields.
#include "model/SwisSysImport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every record of a club file's text, read as the command reads them.
std::vector<PLAYERFILEINFO> ClubRecords(const std::string& text) {
    // The parsing goes through a real FILE stream over memory, so line ends, blank lines and a
    // missing last line end reach the reader just as the text has them.
    std::vector<PLAYERFILEINFO> records;
    // fmemopen takes a pointer to writable memory, so the const text is copied first. The copy has
    // to outlive the stream and is declared before it.
    std::string bytes = text;
    // Some C libraries refuse a buffer of size 0. An empty text then gives no records, which is
    // also what the separator test expects for it.
    FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
    if (!file) return records;
    // One record is reused for each call, so a value the reader failed to reset would leak into
    // the next record. The first test would show it: its second record has no RATING or EXP1 line
    // and must not keep 1450 or 0627.
    PLAYERFILEINFO record;
    while (ImportSwisSysPlayer(file, &record))
        records.push_back(record);
    std::fclose(file);
    return records;
}

// For fields that a value may fill to the last byte with no terminator. strnlen stops at the first
// zero byte or at the width, so neither a short nor a full field is read past its end.
std::string Packed(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

// The first record gives each key a value that fits, the second gives values longer than their
// fields. HOBBY is an unknown key and must leave no trace. The second NAME line of the second
// record replaces the name without starting a third record, since only a line without an equals
// sign separates records.
TEST(SwisSysClubRecords, EveryKeyGoesToItsFieldWithinItsWidth) {
    std::vector<PLAYERFILEINFO> records = ClubRecords("NAME=Smith, John\n"
                                                      "TEAM=ROOKS\n"
                                                      "ID#=12345678\n"
                                                      "RATING=1450\n"
                                                      "CLUB=KNGT\n"
                                                      "FLAG=N\n"
                                                      "ADDR=12 Main Street\n"
                                                      "CITY=Springfield\n"
                                                      "ZIP=62701\n"
                                                      "STATE=IL\n"
                                                      "CLASS=A\n"
                                                      "EXP1=0627\n"
                                                      "HOBBY=problems\n"
                                                      "\n"
                                                      "NAME=Featherstonehaugh-Cholmondeley, Peregrine\n"
                                                      "TEAM=KNIGHTSBRIDGE\n"
                                                      "ID#=1234567890\n"
                                                      "CLUB=ABCDEFGH\n"
                                                      "ADDR=1234 Long Avenue of the Americas, Suite 500\n"
                                                      "CITY=Llanfairpwllgwyngyllgogerych\n"
                                                      "ZIP=123456789012\n"
                                                      "STATE=ABCD\n"
                                                      "CLASS=XYZ\n"
                                                      "NAME=M\xFCller, J\xFCrgen\n");
    // Both records are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(records.size(), 2u);
    const PLAYERFILEINFO& smith = records[0];
    EXPECT_STREQ(smith.base.name, "Smith, John");
    EXPECT_STREQ(smith.base.team, "ROOKS");
    EXPECT_STREQ(smith.base.memberId, "12345678");
    EXPECT_EQ(RatingCodeOut(smith.base.mainRating), 1450);
    // The file has no key for these two here, and they must read as unrated, not as a rating of 0.
    EXPECT_EQ(RatingCodeOut(smith.base.localRating), Unrated);
    EXPECT_EQ(RatingCodeOut(smith.base.deviation), Unrated);
    EXPECT_STREQ(smith.base.club, "KNGT");
    // FLAG=N sets this flag and leaves the type alone, while FLAG=C in the next test changes the
    // type and leaves the flag.
    EXPECT_EQ(smith.base.pairingFlags, 1);
    EXPECT_EQ(smith.base.type, KindMale);
    EXPECT_STREQ(smith.address1, "12 Main Street");
    EXPECT_STREQ(smith.city, "Springfield");
    EXPECT_STREQ(smith.postal, "62701");
    // One STATE line fills two fields of different widths. IL fits both, but ABCD in the second
    // record becomes AB in one and ABC in the other.
    EXPECT_EQ(Packed(smith.state, sizeof smith.state), "IL");
    EXPECT_EQ(Packed(smith.base.state, sizeof smith.base.state), "IL");
    EXPECT_EQ(Packed(smith.base.prizeGroup, sizeof smith.base.prizeGroup), "A");
    EXPECT_STREQ(smith.base.expiry, "0627");

    // Each value is cut to its field, a terminated field keeping its terminator; a key
    // given twice keeps the last value, read as Windows-1252 when it is no UTF-8.
    const PLAYERFILEINFO& long_ = records[1];
    // The byte FC is no valid UTF-8, so it is taken as the Windows-1252 letter and stored as the
    // two bytes C3 BC. The longer name given first is gone completely.
    EXPECT_STREQ(long_.base.name, "M\xC3\xBCller, J\xC3\xBCrgen");
    EXPECT_STREQ(long_.base.team, "KNIGHT");
    EXPECT_STREQ(long_.base.memberId, "12345678");
    EXPECT_STREQ(long_.base.club, "ABCDE");
    EXPECT_STREQ(long_.address1, "1234 Long Avenue of the America");
    EXPECT_STREQ(long_.city, "Llanfairpwllgwyngyllgog");
    EXPECT_STREQ(long_.postal, "123456789");
    EXPECT_EQ(Packed(long_.state, sizeof long_.state), "AB");
    EXPECT_EQ(Packed(long_.base.state, sizeof long_.base.state), "ABC");
    EXPECT_EQ(Packed(long_.base.prizeGroup, sizeof long_.base.prizeGroup), "XY");
    EXPECT_EQ(RatingCodeOut(long_.base.mainRating), Unrated);
    EXPECT_STREQ(long_.base.expiry, "");
}

// The sign of a rating chooses its field: 1450 goes to the main rating, -1450 goes as 1450 to the
// local one. A rating of 0 is kept, while empty, non-numeric and too large values count as
// unrated. Expiry is stored as month and two-digit year, so 12312026 becomes 1226, the year 2099
// becomes 9999, and months 00 and 13 are refused.
TEST(SwisSysClubRecords, RatingFlagAndExpiryForms) {
    struct Case {
        const char* line;
        short main;
        short secondary;
        uint8_t type;
        uint8_t pairingFlags;
        const char* expiry;
    } cases[] = {
        {"RATING=1450", 1450, Unrated, KindMale, 0, ""},
        {"RATING=-1450", Unrated, 1450, KindMale, 0, ""},
        {"RATING=0", 0, Unrated, KindMale, 0, ""},
        {"RATING=", Unrated, Unrated, KindMale, 0, ""},
        {"RATING=  \t 1700", 1700, Unrated, KindMale, 0, ""},
        {"RATING=provisional", Unrated, Unrated, KindMale, 0, ""},
        {"RATING=99999", Unrated, Unrated, KindMale, 0, ""},
        {"FLAG=C", Unrated, Unrated, KindComputer, 0, ""},
        {"FLAG=Nope", Unrated, Unrated, KindMale, 1, ""},
        {"FLAG=N\nFLAG=Y", Unrated, Unrated, KindMale, 0, ""},
        {"FLAG=x", Unrated, Unrated, KindMale, 0, ""},
        {"EXP1=0627", Unrated, Unrated, KindMale, 0, "0627"},
        {"EXP1=12312026", Unrated, Unrated, KindMale, 0, "1226"},
        {"EXP1=12/31/26", Unrated, Unrated, KindMale, 0, "1226"},
        {"EXP1=12312099", Unrated, Unrated, KindMale, 0, "9999"},
        {"EXP1=9999", Unrated, Unrated, KindMale, 0, "9999"},
        {"EXP1=13/01/26", Unrated, Unrated, KindMale, 0, ""},
        {"EXP1=1327", Unrated, Unrated, KindMale, 0, ""},
        {"EXP1=0027", Unrated, Unrated, KindMale, 0, ""},
        {"EXP1=12/31/2026", Unrated, Unrated, KindMale, 0, ""},
        {"EXP1=627", Unrated, Unrated, KindMale, 0, ""},
    };
    // A line may itself hold a line break, as in the case with two FLAG lines, where the later Y
    // clears what N had set. The NAME line in front makes sure there is a record even if the
    // tested value is refused.
    for (const Case& c : cases) {
        std::vector<PLAYERFILEINFO> records = ClubRecords(std::string("NAME=Test, Case\n") + c.line + "\n");
        ASSERT_EQ(records.size(), 1u) << c.line;
        const PLAYERBASEINFO& base = records[0].base;
        EXPECT_EQ(RatingCodeOut(base.mainRating), c.main) << c.line;
        EXPECT_EQ(RatingCodeOut(base.localRating), c.secondary) << c.line;
        EXPECT_EQ(base.type, c.type) << c.line;
        EXPECT_EQ(base.pairingFlags, c.pairingFlags) << c.line;
        EXPECT_STREQ(base.expiry, c.expiry) << c.line;
    }
}

TEST(SwisSysClubRecords, LinesWithoutAnEqualsSignSeparateRecords) {
    // Far longer than any field, to show that line length has no effect on where a record ends. As
    // a value it is cut to the 29 characters the name holds; as part of a key it makes the key
    // unknown, and the name stays empty.
    std::string longValue(10000, 'x');
    struct Case {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"NAME=Ames, Al\n\nNAME=Bell, Bo\n\n", {"Ames, Al", "Bell, Bo"}},
        // The last record needs no blank line after it, nor a line end.
        {"NAME=Ames, Al\n\nNAME=Bell, Bo", {"Ames, Al", "Bell, Bo"}},
        {"NAME=Ames, Al\r\nCITY=Ames\r\n\r\nNAME=Bell, Bo\r\n", {"Ames, Al", "Bell, Bo"}},
        {"\n\n   \nNAME=Ames, Al\n-----\nNAME=Bell, Bo\n", {"Ames, Al", "Bell, Bo"}},
        // Blanks inside a key do not count; keys are upper case, compared exactly.
        {" N A\tME =\tAmes, Al\nname=Bell, Bo\n", {"Ames, Al"}},
        // A comment line neither ends a record nor is read as one.
        {"; exported club list\nNAME=Ames, Al\n  ;NAME=Nobody\nCITY=Ames\n\n;\n", {"Ames, Al"}},
        // A record of unknown keys alone is still a record.
        {"HOBBY=problems\n\nNAME=Bell, Bo\n", {"", "Bell, Bo"}},
        {"NAME=" + longValue + "\nCITY=Ames\n\nNAME=Bell, Bo\n", {std::string(29, 'x'), "Bell, Bo"}},
        {"NAME" + longValue + "=Ames\n\nNAME=Bell, Bo\n", {"", "Bell, Bo"}},
        {"", {}},
        {"\n\n; nothing here\n", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const PLAYERFILEINFO& record : ClubRecords(c.text))
            names.push_back(record.base.name);
        // The text is cut to 60 characters, or a failing long case would print all 10000.
        EXPECT_EQ(names, c.names) << c.text.substr(0, 60);
    }
    // If the rest of an overlong line stayed in the stream, it would look like a line without an
    // equals sign and end the record. CITY would then land in a second record, so one record with
    // its city set rules that out.
    std::vector<PLAYERFILEINFO> kept = ClubRecords("NAME=" + longValue + "\nCITY=Ames\n");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_STREQ(kept[0].city, "Ames") << "the key after an overlong value is read";
}

// These texts allow more forms than the EXP1 key does: 12/31/2026 is refused there and gives 1226
// here, and a month of one digit is padded, so 1/5/2026 gives 0126. A text with no year, such as
// 1/5, gives an empty expiry.
TEST(SwisSysTournamentTexts, ExpiryTextsBecomeMonthAndYear) {
    struct Case {
        const char* text;
        const char* expiry;
    } cases[] = {
        {"12/31/2026", "1226"},
        {"12/31/26", "1226"},
        {"12/31/2099", "9999"},
        {"0627", "0627"},
        {"12-31-2026", "1226"},
        {"1/5/2026", "0126"},
        {"1/05/26", "0126"},
        {"1/5/2099", "9999"},
        {"", ""},
        {"7", ""},
        {"1/5", ""},
    };
    for (const Case& c : cases) {
        // The buffer holds four digits and a terminator. It starts with other text so that a
        // refused input must really clear it to pass.
        char out[5] = "junk";
        SwisSysExpiry(c.text, out);
        EXPECT_STREQ(out, c.expiry) << c.text;
    }
}

// The first byte is the length, and the conversion works in place: the text moves to the front and
// gets a terminator. With length 3 the x bytes behind ABC must not show.
TEST(SwisSysTournamentTexts, ALengthPrefixedTextStaysInsideItsField) {
    char field[8] = {3, 'A', 'B', 'C', 'x', 'x', 'x', 'x'};
    EXPECT_TRUE(PtoCString(field, sizeof field));
    EXPECT_STREQ(field, "ABC");
    // The largest length that fits: 7 characters and the terminator fill the 8 bytes exactly.
    char full[8] = {7, 'A', 'B', 'C', 'D', 'E', 'F', 'G'};
    EXPECT_TRUE(PtoCString(full, sizeof full));
    EXPECT_STREQ(full, "ABCDEFG");
    // A length of 8 would need a ninth byte, so the call returns false before touching the field.
    char past[8] = {8, 'A', 'B', 'C', 'D', 'E', 'F', 'G'};
    EXPECT_FALSE(PtoCString(past, sizeof past));
    EXPECT_EQ(past[0], 8) << "a refused field is left as it was";
}

} // namespace
