// Byte layouts of the tournament records: golden images built byte by byte from the
// file format, conversions both ways, text and packed fields, match addressing.
#include "model/TourneyRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low 16 bits of value, low byte first, so negatives go in as two's complement: -2
// becomes FE FF. Nothing checks the position; at + 1 must lie inside b.
void Put16(Bytes& b, size_t at, int value) {
    b[at] = static_cast<unsigned char>(value & 0xFF);
    b[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}
// Copies the characters without their terminator. The zeros that end or pad a field in an expected
// image come from the zero-filled vector, so text must be placed before anything else could dirty
// those bytes.
void PutText(Bytes& b, size_t at, const char* text) {
    std::memcpy(&b[at], text, std::strlen(text));
}

// Fixes the two-byte rating form in both directions. -9999 is 0xD8F1 as a 16-bit value, so F1
// comes first and D8 second; -1 and 32767 cover the sign bit set and clear.
TEST(TourneyRecords, RatingCodecStoresLowByteFirst) {
    struct Row {
        short value;
        unsigned char low, high;
    } rows[] = {{-9999, 0xF1, 0xD8}, {1500, 0xDC, 0x05}, {0, 0, 0}, {-1, 0xFF, 0xFF}, {32767, 0xFF, 0x7F}};
    for (const auto& row : rows) {
        // The value goes into the middle of a marked buffer. The 0xAA in bytes[0] has to survive,
        // which shows that the codec starts at the given address and not one byte before it.
        unsigned char bytes[3] = {0xAA, 0xAA, 0xAA};
        RatingCodeIn(row.value, bytes + 1); // odd address, as in the record
        EXPECT_EQ(bytes[1], row.low) << row.value;
        EXPECT_EQ(bytes[2], row.high) << row.value;
        EXPECT_EQ(bytes[0], 0xAA);
        EXPECT_EQ(RatingCodeOut(bytes + 1), row.value);
    }
}

// Fills a section with values that differ from field to field, compares the whole 128-byte image,
// then reads it back. Negative values in the one-byte fields check that the sign survives the
// round trip.
TEST(TourneyRecords, SectionImageMatchesFileLayout) {
    SECTION s{};
    SetTextField(s.title, sizeof s.title, "Open Section");
    s.SetAbbrev("OPENSEC123"); // exactly 10 characters: no terminator
    s.id = 7;
    s.roundsPaired = 3;
    s.finalRound = -2;
    s.colorSwitcher = -1;
    s.listPosition = 32000;
    s.importTag = 'Q';
    s.reserved79[4] = 0x55; // reserved bytes are written as zero
    s.firstBoard = 101;
    s.pairingStyle = StyleScheveningen;
    s.sectionType = SectionWeightedTeam;
    s.teammatePrefs = -999;
    s.minBoards = 4;
    s.maxBoards = 6;
    s.ratingFlags = 0x33;
    s.reserved110 = 0x1234;
    s.equalizeLimit = 10000;
    s.alternateLimit = 2;
    s.gamesPerMatch = -56;
    s.avoidClubMates = 1;
    s.ratingPriority = 3;
    s.boardSkips = 9;
    s.sectionFlags = 2;
    s.rrTableSize = -3;
    s.pairingPrefs = 3;
    s.pairingFlags = 5;

    // Starts from zeros, so any offset not set below is expected to be zero in the file. This is
    // what catches the 0x55 put into reserved79 if it were ever copied out.
    Bytes expected(128, 0);
    PutText(expected, 0, "Open Section");
    PutText(expected, 60, "OPENSEC123");
    Put16(expected, 70, 7);
    Put16(expected, 72, 3);
    // finalRound and colorSwitcher take one byte each: -2 is stored as FE and -1 as FF. Treating
    // either as a 16-bit field would shift or overwrite its neighbour.
    expected[74] = 0xFE;
    expected[75] = 0xFF;
    Put16(expected, 76, 32000);
    expected[78] = 'Q';
    Put16(expected, 96, 101);
    // Plain numbers are used here and for the section type instead of the enum names. Renumbering
    // StyleScheveningen or SectionWeightedTeam would change the file format, and the literals 6
    // and 3 make that fail.
    Put16(expected, 98, 6);
    Put16(expected, 100, 3);
    Put16(expected, 102, -999);
    Put16(expected, 104, 4);
    Put16(expected, 106, 6);
    Put16(expected, 108, 0x33);
    Put16(expected, 110, 0x1234);
    Put16(expected, 112, 10000);
    Put16(expected, 114, 2);
    // One signed byte: -56 is 256 - 56 = 200, or C8. rrTableSize at 122 works the same way, with
    // -3 stored as FD.
    expected[116] = 0xC8;
    expected[117] = 1;
    expected[118] = 3;
    expected[119] = 9;
    expected[121] = 2;
    expected[122] = 0xFD;
    expected[123] = 3;
    expected[124] = 5;

    // Filled with 0xEE rather than zero so that a byte the conversion forgets to write shows up as
    // a difference, even where zero is expected.
    Bytes image(128, 0xEE);
    CnvSectionRecord(&s, image.data());
    EXPECT_EQ(image, expected);

    // The argument order picks the overload: record first writes the image, image first reads it.
    SECTION back{};
    CnvSectionRecord(image.data(), &back);
    char abbrev[10];
    // The stored abbreviation uses all 10 bytes, but the caller's buffer must also hold a
    // terminator, so only 9 characters come back. The window title below contains the same
    // shortened text.
    EXPECT_STREQ(back.GetAbbrev(abbrev), "OPENSEC12");
    EXPECT_STREQ(back.title, "Open Section");
    EXPECT_EQ(back.finalRound, -2);
    EXPECT_EQ(back.colorSwitcher, -1);
    EXPECT_EQ(back.gamesPerMatch, -56);
    EXPECT_EQ(back.rrTableSize, -3);
    EXPECT_EQ(back.teammatePrefs, -999);
    EXPECT_EQ(back.reserved79[4], 0);
    EXPECT_TRUE(back.IsTeamSection());
    EXPECT_TRUE(back.IsUSCFRatable() && back.IsFIDERatable() && back.USCFIsPrimary() && back.FIDEIsPrimary());
    EXPECT_TRUE(back.PairingAddedScoreAccelerated());
    EXPECT_FALSE(back.PairingInputBreakAccelerated());
    EXPECT_TRUE(back.TeamByRatingOrder());
    char window[40];
    EXPECT_STREQ(back.GetWindowTitle("Players", window, sizeof window), "Players:OPENSEC12");
}

// Checks the player record the same way. The name field carries a title behind its terminator, so
// name bytes are copied and compared with memcpy and memcmp over 15 bytes; string functions would
// stop after "Smith, John".
TEST(TourneyRecords, IndividualImageMatchesFileLayout) {
    INDIVIDUAL p{};
    InitializePlayerBase(&p.base);
    InitializeExtraFields(&p);
    // Name with a title after its terminator, inside the 30 bytes.
    std::memcpy(p.base.name, "Smith, John\0GM", 15);
    p.base.type = KindMale | PlayerHasTitle;
    SetTextField(p.base.team, sizeof p.base.team, "TEAMXY");
    SetTextField(p.base.memberId, sizeof p.base.memberId, "12345678");
    SetTextField(p.base.expiry, sizeof p.base.expiry, "0926");
    SetPackedField(p.base.prizeGroup, sizeof p.base.prizeGroup, "U1");
    p.base.userCode = 'k';
    RatingCodeIn(1500, p.base.mainRating);
    RatingCodeIn(-9999, p.base.localRating);
    RatingCodeIn(250, p.base.deviation);
    SetPackedField(p.base.state, sizeof p.base.state, "NSW");
    p.base.pairingFlags = 0x81;
    SetTextField(p.base.club, sizeof p.base.club, "CLUBA");
    p.recordNumber = 12;
    p.section = -2;
    p.pairingNumber = 5;
    p.score = 7;
    p.standing = 3;
    p.workPosition = 9;
    p.status = 1;
    p.feeNotPaid = 1;
    p.colorNeed = -2;
    p.teamLink = 40;
    p.lineNumber = 2;
    p.board = 11;
    p.crossLine = 8;
    p.games[0] = 100;
    p.games[11] = 300;

    Bytes expected(128, 0);
    std::memcpy(&expected[0], "Smith, John\0GM", 15);
    PutText(expected, 30, "TEAMXY");
    PutText(expected, 37, "12345678");
    PutText(expected, 46, "0926");
    // The literal 0x08 pins the combined value of KindMale and PlayerHasTitle as it is stored.
    expected[51] = 0x08;
    PutText(expected, 52, "U1");
    expected[54] = 'k';
    // The ratings sit at odd offsets, 55, 57 and 59, which is why the record holds them as bytes
    // handled by RatingCodeIn and RatingCodeOut instead of as shorts.
    expected[55] = 0xDC;
    expected[56] = 0x05;
    expected[57] = 0xF1;
    expected[58] = 0xD8;
    Put16(expected, 59, 250);
    PutText(expected, 61, "NSW");
    expected[65] = 0x81;
    PutText(expected, 66, "CLUBA");
    Put16(expected, 76, 12);
    Put16(expected, 78, -2);
    Put16(expected, 80, 5);
    Put16(expected, 82, 7);
    Put16(expected, 84, 3);
    Put16(expected, 86, 9);
    Put16(expected, 88, 1);
    expected[90] = 1;
    expected[91] = 0xFE;
    Put16(expected, 92, 40);
    Put16(expected, 94, 2);
    Put16(expected, 96, 11);
    // The test never sets the fields at 98 and 100; their -1 comes from InitializeExtraFields.
    Put16(expected, 98, -1);
    Put16(expected, 100, -1);
    Put16(expected, 102, 8);
    // Unused rounds hold -1. Round n lies at 104 + 2 * (n - 1), so the two overwritten slots are
    // round 1 at 104 and round 12 at 126, the last two bytes of the record.
    for (int round = 0; round < 12; ++round)
        Put16(expected, 104 + 2 * round, -1);
    Put16(expected, 104, 100);
    Put16(expected, 126, 300);

    Bytes image(128, 0xEE);
    CnvIndividualRecord(&p, image.data());
    EXPECT_EQ(image, expected);

    INDIVIDUAL back{};
    CnvIndividualRecord(image.data(), &back);
    EXPECT_EQ(std::memcmp(back.base.name, "Smith, John\0GM", 15), 0);
    EXPECT_EQ(RatingCodeOut(back.base.mainRating), 1500);
    EXPECT_EQ(RatingCodeOut(back.base.localRating), -9999);
    EXPECT_EQ(back.colorNeed, -2);
    EXPECT_EQ(back.section, -2);
    EXPECT_EQ(back.Game(1), 100);
    EXPECT_EQ(back.Game(12), 300);
    // Game counts rounds from 1, so games[11] is round 12. Rounds outside 1 to 12 answer -1, the
    // same value as an empty slot.
    EXPECT_EQ(back.Game(13), -1);
    EXPECT_EQ(back.Game(0), -1);

    // Writing the record that was just read must give the same bytes, which also covers the fields
    // not compared one by one above.
    Bytes again(128, 0);
    CnvIndividualRecord(&back, again.data());
    EXPECT_EQ(again, expected);
}

// Covers the four remaining layouts. Their sizes differ: 142 bytes for the header, 16 for a game
// or a match record and 128 for a roster.
TEST(TourneyRecords, HeaderGameMatchAndRosterImages) {
    TOURNEYBASEINFO h{};
    SetTextField(h.title, sizeof h.title, "Spring Open");
    SetTextField(h.dates, sizeof h.dates, "1-3 May");
    SetTextField(h.magic, sizeof h.magic, TournamentFileMagic);
    for (int b = 0; b < 12; ++b)
        h.boardWeights[b] = static_cast<uint8_t>(100 - b);
    h.flags = 1;
    h.reserved119[0] = 9;
    // 256 is 00 01 in the file and 1 is 01 00, so swapped bytes cannot go unnoticed. Five values
    // of two bytes from 132 end exactly at 142.
    const int16_t breaks[5] = {1, 15, -3, 0, 256};
    std::memcpy(h.tieBreaks, breaks, sizeof breaks);
    Bytes expected(142, 0);
    PutText(expected, 0, "Spring Open");
    PutText(expected, 60, "1-3 May");
    PutText(expected, 100, "qelt1");
    for (int b = 0; b < 12; ++b)
        expected[106 + b] = static_cast<unsigned char>(100 - b);
    expected[118] = 1;
    for (int i = 0; i < 5; ++i)
        Put16(expected, 132 + 2 * i, breaks[i]);
    Bytes image(142, 0xEE);
    CnvBaseInfoRecord(&h, image.data());
    EXPECT_EQ(image, expected);

    // Positional initialisation: the values follow the member order of GAME, so reordering its
    // members changes what this test stores.
    GAME g{-1, 2, 300, 4, -1, 1, 1, -98, 1, 0x26};
    Bytes gameExpected(16, 0);
    Put16(gameExpected, 0, -1);
    Put16(gameExpected, 2, 2);
    Put16(gameExpected, 4, 300);
    Put16(gameExpected, 6, 4);
    Put16(gameExpected, 8, -1);
    gameExpected[10] = 1;
    gameExpected[11] = 1;
    Put16(gameExpected, 12, -98);
    gameExpected[14] = 1;
    gameExpected[15] = 0x26;
    Bytes gameImage(16, 0xEE);
    CnvGameRecord(&g, gameImage.data());
    EXPECT_EQ(gameImage, gameExpected);
    GAME gameBack{};
    CnvGameRecord(gameImage.data(), &gameBack);
    EXPECT_EQ(gameBack.result, -98);
    EXPECT_EQ(gameBack.player2, 300);
    EXPECT_TRUE(gameBack.IsMatch());

    // Eight 16-bit values fill the 16 bytes: three leading fields and five entries, the third of
    // them left at -1.
    MATCH m{7, 9, -5, {10, 11, -1, 13, 14}};
    Bytes matchExpected(16, 0);
    const int values[8] = {7, 9, -5, 10, 11, -1, 13, 14};
    for (int i = 0; i < 8; ++i)
        Put16(matchExpected, 2 * i, values[i]);
    Bytes matchImage(16, 0);
    CnvMatchRecord(&m, matchImage.data());
    EXPECT_EQ(matchImage, matchExpected);

    TEAMROSTER r{};
    r.next = 5;
    for (int i = 0; i < RosterMembers; ++i)
        r.member[i] = static_cast<int16_t>(1000 + i);
    Bytes rosterImage(128, 0);
    CnvTeamRosterRecord(&r, rosterImage.data());
    EXPECT_EQ(rosterImage[0], 5);
    EXPECT_EQ(rosterImage[2], 0xE8); // 1000 = 03E8
    EXPECT_EQ(rosterImage[3], 0x03);
    // Member i lies at 2 + 2 * i, after the link to the next roster, so member 62 is at 126. 1062
    // is 0x0426, which makes the low byte 0x26.
    EXPECT_EQ(rosterImage[126], (1062 & 0xFF));
    TEAMROSTER rosterBack{};
    CnvTeamRosterRecord(rosterImage.data(), &rosterBack);
    EXPECT_EQ(rosterBack.member[62], 1062);
}

TEST(TourneyRecords, UnterminatedTextFromAFileIsCutAtACharacter) {
    Bytes image(128, 0);
    // A 60-byte title with no terminator, ending in the first byte of "é" (C3 A9).
    std::memset(image.data(), 'a', 60);
    image[58] = 0xC3;
    image[59] = 0xA9;
    SECTION s{};
    CnvSectionRecord(image.data(), &s);
    // The terminator takes byte 59, which would leave the C3 at 58 without its A9. The whole
    // character is dropped, so the length is 58 and not 59.
    EXPECT_EQ(std::strlen(s.title), 58u); // "é" would need bytes 58-59 plus a terminator
    // A packed abbreviation ending inside a character reads back without its half.
    std::memcpy(&image[60], "ABCDEFGH\xC3\xA9", 10);
    // Nine characters fit into the 10-byte buffer, and the ninth would be the lone C3, so the text
    // ends after the H.
    CnvSectionRecord(image.data(), &s);
    char abbrev[10];
    EXPECT_STREQ(s.GetAbbrev(abbrev), "ABCDEFGH");
}

// A text field keeps its last byte for a terminator, while a packed field may fill its width. With
// 7 bytes, "ABCDEFG" is cut to six letters, and "ABCDE" plus a two-byte character to five letters,
// because only half the character would fit.
TEST(TourneyRecords, TextFieldsAreCutAtCharacterBoundaries) {
    struct Row {
        const char* text;
        size_t width;
        bool packed;
        const char* stored; // the field's bytes up to the width, zero-padded
    } rows[] = {
        {"Smith", 7, false, "Smith\0\0"},
        {"ABCDEFG", 7, false, "ABCDEF\0"},
        {"ABCDE\xC3\xA9", 7, false, "ABCDE\0\0"},
        {"NSWX", 3, true, "NSW"},
        {"N\xC3\xA9", 2, true, "N\0"},
        {"", 2, true, "\0\0"},
    };
    for (const auto& row : rows) {
        char field[16];
        // The 0x7F fill proves two things: the unused tail of the field is really set to zero, and
        // the byte just past the width is not touched.
        std::memset(field, 0x7F, sizeof field);
        if (row.packed)
            SetPackedField(field, row.width, row.text);
        else
            SetTextField(field, row.width, row.text);
        EXPECT_EQ(std::memcmp(field, row.stored, row.width), 0) << row.text;
        EXPECT_EQ(field[row.width], 0x7F) << row.text;
    }
}

// The match game is record 10 and its match records start at 11, five entries to each. Entry k,
// counted from 0, is in record 11 + k / 5 at place k % 5: k = 15 gives record 14, entry 0. The
// record count rounds up, so 6 games need 2 records and 16 need 4.
TEST(TourneyRecords, MatchEntriesFollowTheMatchGame) {
    struct Row {
        long games, records;
        long k, record;
        int entry;
    } rows[] = {{1, 1, 0, 11, 0}, {5, 1, 4, 11, 4}, {6, 2, 5, 12, 0},
                {7, 2, 5, 12, 0}, {7, 2, 6, 12, 1}, {16, 4, 15, 14, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(MatchRecordsFor(row.games), row.records) << row.games;
        long record;
        int entry;
        MatchEntryPosition(10, row.k, &record, &entry);
        EXPECT_EQ(record, row.record) << row.games << " " << row.k;
        EXPECT_EQ(entry, row.entry);
    }
}

TEST(TourneyRecords, ClearingRoutines) {
    PLAYERFILEINFO master;
    // A non-zero fill makes a field that the routine fails to clear visible; a zeroed record would
    // pass the checks for empty text by accident.
    std::memset(&master, 0x41, sizeof master);
    InitializeMasterRecord(&master);
    EXPECT_STREQ(master.base.name, "");
    EXPECT_EQ(master.base.type, 0);
    EXPECT_EQ(RatingCodeOut(master.base.mainRating), -9999);
    EXPECT_EQ(RatingCodeOut(master.base.localRating), -9999);
    EXPECT_EQ(RatingCodeOut(master.base.deviation), -9999);
    EXPECT_STREQ(master.city, "");
    EXPECT_EQ(master.state[0], 0);

    Bytes image(256, 0);
    SetTextField(master.city, sizeof master.city, "Springfield");
    SetPackedField(master.state, sizeof master.state, "IL");
    CnvPlayerFileRecord(&master, image.data());
    EXPECT_EQ(std::memcmp(&image[140], "Springfield", 11), 0);
    EXPECT_EQ(std::memcmp(&image[164], "IL", 2), 0);
    // The cleared main rating, -9999, lies at 55 and 56 as in the tournament player's image, since
    // both records begin with the same base layout.
    EXPECT_EQ(image[55], 0xF1);
    EXPECT_EQ(image[56], 0xD8);

    INDIVIDUAL p;
    std::memset(&p, 0x11, sizeof p);
    // Two kinds of empty value must be kept apart: record links and game slots become -1, because
    // 0 is a valid record number, while counts and colour need become 0.
    InitializeExtraFields(&p);
    EXPECT_EQ(p.recordNumber, -1);
    EXPECT_EQ(p.reentry, -1);
    EXPECT_EQ(p.teamLink, -1);
    EXPECT_EQ(p.reserved98, -1);
    EXPECT_EQ(p.pairingNumber, 0);
    EXPECT_EQ(p.colorNeed, 0);
    EXPECT_EQ(p.board, 0);
    EXPECT_EQ(p.games[5], -1);
    p.score = 9;
    p.games[2] = 40;
    ClearGames(&p);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.games[2], -1);
}

} // namespace
