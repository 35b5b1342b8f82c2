// Player columns: look-up by header and alias, header rows, imported cells (ratings out
// of range included) and the city, state and postal code of master-file records.
#include "model/PlayerFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Gives each table row a fresh record, so that a value stored by an earlier row cannot pass for
// the result of the next.
PLAYERFILEINFO Blank() {
    PLAYERFILEINFO r{};
    InitializeMasterRecord(&r);
    return r;
}

// Case does not matter ("NAME" and "rating" are found), and several headings may lead to one
// field, as "Plr#" and "#" both give 8. An unknown or empty heading gives -1, which callers must
// check before they use the result as a field.
TEST(PlayerFields, LookupByHeaderAndAlias) {
    struct Row {
        const char* header;
        long field;
    } rows[] = {{"rating", 6},    {"st", 3},   {"Zip", 35},     {"NAME", 0}, {"uscf id", 1},
                {"Plr#", 8},      {"#", 8},    {"Title", 31},   {"Exp", 2},  {"Exp.", 2},
                {"Opponent", 38}, {"Rnd", 13}, {"Nothing", -1}, {"", -1}};
    for (const Row& row : rows)
        EXPECT_EQ(PlayerFieldLookup(row.header), row.field) << row.header;
}

// The round counts from 0 and is shown from 1, so field 99 with round 4 is headed "Rnd5". A field
// number that does not exist, 500 here, still has to fill all three outputs: an empty header,
// width 0 and letter 0.
TEST(PlayerFields, HeaderWidthAndLetter) {
    struct Row {
        long field, round;
        const char* header;
        long width;
        char letter;
    } rows[] = {{0, 0, "Name", 25, 'o'},      {22, 0, "City/State/Zip", 42, 'o'},
                {38, 0, "Opponent", 31, 'o'}, {98, 0, "Team", 25, 'o'},
                {99, 4, "Rnd5", 9, 'O'},      {13, 0, "Rnd1", 4, 'O'},
                {10, 0, "Pd", 3, 'Y'},        {500, 0, "", 0, 0}};
    for (const Row& row : rows) {
        char header[32];
        // Neither starting value occurs in the table, so an output the call leaves unwritten fails
        // the row.
        long width = -1;
        char letter = '?';
        PlayerFieldInfo(row.field, row.round, header, width, letter);
        EXPECT_STREQ(header, row.header);
        EXPECT_EQ(width, row.width) << row.field;
        EXPECT_EQ(letter, row.letter) << row.field;
    }
}

// Ratings are held as short. 70000 cut down to 16 bits would become 4464, a believable rating, so
// a number out of range is stored as unrated instead. For 1e300 and NaN the conversion to an
// integer is itself undefined in C++, so the range has to be tested on the double. A fraction is
// dropped: 1850.9 gives 1850.
TEST(PlayerFields, ImportedRatingsNeverWrap) {
    struct Row {
        long field;
        TOKENTYPES kind;
        double number;
        const char* text;
        short stored;
    } rows[] = {
        {6, TokenInteger, 1850, "", 1850},
        {6, TokenReal, 1850.9, "", 1850},
        {6, TokenInteger, 70000, "", Unrated},
        {6, TokenReal, 1e300, "", Unrated},
        {6, TokenReal, std::numeric_limits<double>::quiet_NaN(), "", Unrated},
        {7, TokenLiteral, 0, "1712", 1712},
        {7, TokenLiteral, 0, "0", Unrated},
        {7, TokenLiteral, 0, "unr", Unrated},
        // Text ratings take the number they begin with: dual and provisional ratings.
        {6, TokenLiteral, 0, "1850/1900", 1850},
        {7, TokenLiteral, 0, "1850P", 1850},
        {6, TokenLiteral, 0, " 1712 (est.)", 1712},
        {6, TokenLiteral, 0, "P1850", Unrated},
        {6, TokenLiteral, 0, "0/1850", Unrated},
        {6, TokenLiteral, 0, "99999/1", Unrated},
        {14, TokenInteger, 85, "", 85},
        {14, TokenLiteral, 0, "85", Unrated},
    };
    for (const Row& row : rows) {
        PLAYERFILEINFO r = Blank();
        PlayerFieldFromImport(row.field, &r, row.kind, row.number, row.text);
        // Field 6 is the main rating, field 7 the local one, and field 14 the deviation. The
        // deviation is taken from number cells only: the text "85" leaves it unrated.
        const uint8_t* bytes = row.field == 6   ? r.base.mainRating
                               : row.field == 7 ? r.base.localRating
                                                : r.base.deviation;
        EXPECT_EQ(RatingCodeOut(bytes), row.stored) << row.field << " " << row.number << " " << row.text;
    }
}

// A text rating whose thousands are written apart is read whole, or read as unrated and
// said so: never the number before its first separator.
TEST(PlayerFields, TextRatingsWithTheirThousandsApartAreReadWholeOrTold) {
    // A separator counts only when exactly three digits follow it, so "1,50" and "1,5000" are
    // unrated. In "1850,1900" four digits stand before the comma, so it parts two ratings and the
    // first is taken. A fraction of zeros is accepted, as in "1,234.00", but "1,234.50" is not.
    // The two byte sequences are the UTF-8 no-break space and narrow no-break space; their
    // literals are split because a hex escape would otherwise swallow the digits after it.
    struct Row {
        const char* text;
        short stored;
    } rows[] = {
        {"1,500", 1500},
        {"1 850", 1850},
        {" 2,012 ", 2012},
        {"1'900", 1900},
        {"1\xC2\xA0"
         "850",
         1850},
        {"1\xE2\x80\xAF"
         "850",
         1850},
        {"1,234.00", 1234},
        {"1,500P", 1500},
        {"1,850/1,900", 1850},
        {"+1,500", 1500},
        {"1,234.50", Unrated},
        {"(1,234)", Unrated},
        {"1,5", Unrated},
        {"12 34", Unrated},
        {"1,50", Unrated},
        {"1,5000", Unrated},
        {"1,500 600", Unrated},
        {"150 1850", Unrated},
        {"1,500,1", Unrated},
        {"1850,1900", 1850},
        {"1850 P", 1850},
    };
    for (const Row& row : rows) {
        // The main and the local rating must follow the same rules for text, so each row is run
        // for both.
        for (long field : {6L, 7L}) {
            PLAYERFILEINFO r = Blank();
            IMPORTCHANGE change = PlayerFieldFromImport(field, &r, TokenLiteral, 0, row.text);
            EXPECT_EQ(RatingCodeOut(field == 6 ? r.base.mainRating : r.base.localRating), row.stored)
                << field << " " << row.text;
            // The result tells the importer that a cell with text ended as unrated, so it can
            // report the cell; the stored value alone would not show whether the cell had held
            // anything.
            EXPECT_EQ(change, row.stored == Unrated ? ImportUnrated : ImportKept) << field << " " << row.text;
        }
    }
}

// A number cell shown wider than its text field ("12,345,678" in a sheet's #,##0) is
// stored as the number written plainly when that fits, and cut as any text when not.
TEST(PlayerFields, ANumberShownTooWideForItsFieldIsStoredPlainly) {
    // The member identifier holds 8 characters. "12,345,678" has 10, but its number written
    // plainly has 8 and is stored whole. 123456789 needs 9 even plainly, so the shown text is cut
    // to "123,456,". A text cell has no number to fall back on and is cut at once. "12,345"
    // already fits and keeps its comma.
    struct Row {
        long field;
        TOKENTYPES kind;
        double number;
        const char* text;
        const char* stored;
        IMPORTCHANGE change;
    } rows[] = {
        {1, TokenInteger, 12345678, "12,345,678", "12345678", ImportKept},
        {1, TokenReal, 12345678, "12,345,678.00", "12345678", ImportKept},
        {1, TokenInteger, 1234567, "1,234,567", "1234567", ImportKept},
        {1, TokenInteger, 123456789, "123,456,789", "123,456,", ImportCut},
        {1, TokenLiteral, 0, "12,345,678", "12,345,6", ImportCut},
        {1, TokenInteger, 12345, "12,345", "12,345", ImportKept},
        {15, TokenReal, 1234.5, "1,234.50", "1,234", ImportCut},
        {15, TokenReal, 123.5, "$123.50", "123.5", ImportKept},
        {23, TokenInteger, 5551234567890, "5,551,234,567,890", "5551234567890", ImportKept},
    };
    for (const Row& row : rows) {
        PLAYERFILEINFO r = Blank();
        IMPORTCHANGE change = PlayerFieldFromImport(row.field, &r, row.kind, row.number, row.text);
        // The club holds 5 characters and the phone 15, which decides the other rows: "1234.5" has
        // 6 and is too long for the club, while "123.5" just fits.
        const char* stored = row.field == 1 ? r.base.memberId : row.field == 15 ? r.base.club : r.phone;
        EXPECT_STREQ(stored, row.stored) << row.text;
        EXPECT_EQ(change, row.change) << row.text;
    }
}

TEST(PlayerFields, ImportedTextCells) {
    // One record serves all the cells here, since each import writes its own field. The second
    // name replaces the first, so nothing of the long name may remain behind it.
    PLAYERFILEINFO r = Blank();
    PlayerFieldFromImport(0, &r, TokenLiteral, 0, "Abcdefghijklmnopqrstuvwxyz, Al 12");
    // Names are cut to 29 characters: the 26 letters, then comma, blank and "A".
    EXPECT_STREQ(r.base.name, "Abcdefghijklmnopqrstuvwxyz, A");
    PlayerFieldFromImport(0, &r, TokenLiteral, 0, "Smith, John (2)");
    // A number in brackets behind the name is dropped and not taken as part of the given name.
    EXPECT_STREQ(r.base.name, "Smith, John");
    PlayerFieldFromImport(1, &r, TokenLiteral, 0, "123456789");
    EXPECT_STREQ(r.base.memberId, "12345678");
    PlayerFieldFromImport(2, &r, TokenLiteral, 0, "12/31/2025");
    EXPECT_STREQ(r.base.expiry, "1225");
    PlayerFieldFromImport(3, &r, TokenLiteral, 0, "NYC!");
    // Compared as three bytes, because this field is not read as a terminated string here.
    EXPECT_EQ(std::memcmp(r.base.state, "NYC", 3), 0);
    PlayerFieldFromImport(5, &r, TokenLiteral, 0, "KNIGHTS");
    EXPECT_STREQ(r.base.team, "KNIGHT");
    struct Kind {
        const char* text;
        uint8_t kind;
    } kinds[] = {
        {"female", KindFemale}, {"T", KindTeam}, {"m", KindMale}, {"C", KindComputer}, {"x", KindUnstated}};
    // The title flag shares the type byte with the kind. It is set beforehand to show that
    // importing a kind replaces the kind bits and keeps the rest.
    r.base.type = PlayerHasTitle;
    for (const Kind& k : kinds) {
        PlayerFieldFromImport(16, &r, TokenLiteral, 0, k.text);
        // The unknown "x" comes right after "C", so it must clear the earlier kind to KindUnstated
        // and not just leave it.
        EXPECT_EQ(r.base.type & PlayerKindMask, k.kind) << k.text;
        EXPECT_TRUE(r.base.type & PlayerHasTitle);
    }
    PlayerFieldFromImport(23, &r, TokenLiteral, 0, "+1 555 0100 9999 extension");
    EXPECT_EQ(std::strlen(r.phone), 15u);
}

// An expiry keeps its leading zero however the cell held it: a text "0328", or the
// number 328 a spreadsheet or a delimited file made of it, up to 999 ("0999", September
// of 99, which is no life member). "9999" is a life member.
TEST(PlayerFields, ImportedExpiriesKeepTheirLeadingZero) {
    // The number decides where the cell has one: 627.5 is unread although its text is "627".
    // Numbers from 100 are padded to four digits, so 100 becomes "0100", while 99 and 27 are
    // refused. 1326 fails because there is no month 13. A blank cell is no error: it is kept as an
    // empty expiry.
    struct Row {
        TOKENTYPES kind;
        double number;
        const char* text;
        const char* expiry;
        IMPORTCHANGE change;
    } rows[] = {
        {TokenInteger, 328, "328", "0328", ImportKept},   {TokenReal, 627, "627", "0627", ImportKept},
        {TokenInteger, 627, "0627", "0627", ImportKept}, // a text cell that reads as a number
        {TokenLiteral, 0, "0627", "0627", ImportKept},    {TokenInteger, 1226, "1226", "1226", ImportKept},
        {TokenInteger, 9999, "9999", "9999", ImportKept}, {TokenLiteral, 0, "9999", "9999", ImportKept},
        {TokenInteger, 999, "999", "0999", ImportKept},   {TokenLiteral, 0, "0999", "0999", ImportKept},
        {TokenInteger, 100, "100", "0100", ImportKept},   {TokenInteger, 99, "99", "", ImportUnread},
        {TokenInteger, 1326, "1326", "", ImportUnread},   {TokenReal, 627.5, "627", "", ImportUnread},
        {TokenInteger, 27, "27", "", ImportUnread},       {TokenBlanks, 0, "", "", ImportKept},
    };
    for (const Row& row : rows) {
        PLAYERFILEINFO r = Blank();
        EXPECT_EQ(PlayerFieldFromImport(2, &r, row.kind, row.number, row.text), row.change)
            << row.number << " " << row.text;
        // A refused cell leaves the expiry empty and stores no part of what was read.
        EXPECT_STREQ(r.base.expiry, row.expiry) << row.number << " " << row.text;
    }
}

// A master record has a city and a postal code of their own columns; a column of a field
// no master record holds (points, e-mail) is not imported.
TEST(PlayerFields, CityAndZipAreImportedWhereTheRecordHasThem) {
    PLAYERFILEINFO r = Blank();
    // The field is found through its heading, the way a file with a header row would lead to it.
    EXPECT_EQ(PlayerFieldFromImport(PlayerFieldLookup("City"), &r, TokenLiteral, 0, "Springfield"),
              ImportKept);
    EXPECT_EQ(PlayerFieldFromImport(PlayerFieldLookup("Zip"), &r, TokenInteger, 62704, "62704"), ImportKept);
    EXPECT_STREQ(r.city, "Springfield");
    EXPECT_STREQ(r.postal, "62704");
    // The city holds 23 characters. A longer one is stored cut and reported as ImportCut, so the
    // loss can be told to the user.
    EXPECT_EQ(PlayerFieldFromImport(34, &r, TokenLiteral, 0, "Llanfairpwllgwyngyll Station"), ImportCut);
    EXPECT_STREQ(r.city, "Llanfairpwllgwyngyll St");
    for (const char* heading : {"Name", "ID", "Exp", "Club", "City", "Zip", "Phone", "Line 1", "Sigma"})
        EXPECT_TRUE(PlayerFieldImported(PlayerFieldLookup(heading))) << heading;
    // These headings do name fields of a tournament player, so finding a field is not enough;
    // PlayerFieldImported has to be asked as well.
    for (const char* heading : {"Pts", "No.", "Sect", "Pd", "Rnd"})
        EXPECT_FALSE(PlayerFieldImported(PlayerFieldLookup(heading))) << heading;
    EXPECT_FALSE(PlayerFieldImported(PlayerFieldLookup("Email"))) << "no field has the heading";
}

// The city ends at the comma, then come up to two characters of state and the rest as postal code.
// Without a comma the whole text is the city. A part that is absent must end up empty, so "Boston"
// also has to clear the postal code filled with letters below.
TEST(PlayerFields, CityStateAndPostalCode) {
    struct Row {
        const char* text;
        const char* city;
        const char* state;
        const char* postal;
        const char* rebuilt;
    } rows[] = {
        {"Springfield, IL 62704", "Springfield", "IL", "62704", "Springfield, IL 62704"},
        {"Springfield,IL62704-1234", "Springfield", "IL", "62704-123", "Springfield, IL 62704-123"},
        {"Boston", "Boston", "", "", "Boston"},
        {"Boston, 02110", "Boston", "", "02110", "Boston 02110"},
        {"A city name of more than forty characters, MA 01001", "A city name of more tha", "MA", "01001",
         "A city name of more tha, MA 01001"},
        {"Nowhere Without Comma But Long Enough To Be Cut", "Nowhere Without Comma B", "", "",
         "Nowhere Without Comma B"},
        // A blank second character belongs to the state; tabs are blanks.
        {"Paris, F 75001", "Paris", "F ", "75001", "Paris, F  75001"},
        {"Austin,\tTX\t73301", "Austin", "TX", "73301", "Austin, TX 73301"},
    };
    for (const Row& row : rows) {
        PLAYERFILEINFO r = Blank();
        std::memset(r.postal, 'Z', sizeof r.postal); // the byte after the city must survive
        ParseCityState(row.text, &r);
        EXPECT_STREQ(r.city, row.city) << row.text;
        // The state is two bytes without a terminator, so it is copied behind a zero before it is
        // compared as a string.
        char state[3] = {r.state[0], r.state[1], 0};
        EXPECT_STREQ(state, row.state) << row.text;
        EXPECT_STREQ(r.postal, row.postal) << row.text;
        // Room for the longest result: 23 for the city, 2 for comma and blank, 2 for the state, 1
        // blank, 9 for the postal code and the terminator make 38.
        char out[48];
        BuildCityState(out, &r);
        // The comma is written only before a state, so "Boston, 02110" comes back as "Boston
        // 02110". A one-letter state keeps its blank, which gives "Paris, F  75001" two blanks.
        EXPECT_STREQ(out, row.rebuilt);
    }
}

} // namespace
