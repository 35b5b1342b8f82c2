// The cells of the player columns for tournament players and master-file records, and
// the tournament's cut list: cut, copied and cleared players moved between sections,
// copies made after one question, records an undo took away skipped.
#include "model/PlayerCutList.h"
#include "model/PlayerFields.h"
#include "model/PlayerNames.h"
#include "support/ScriptedAlerts.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The four outputs of one PlayerFieldSpecifics call, gathered so that a test can compare each by
// itself.
struct CELLSEEN {
    std::string text;
    double number;
    JSTATE justify;
    TEXPORTFIELD kind;
};

// Starts each output at a value a real cell would not leave there, so an output the call does not
// write shows up in the comparison. Field 13 below comes back as "untouched" with -1, yet with its
// justification and kind set: those two are filled even where no text is.
CELLSEEN Cell(long field, const INDIVIDUAL& p, Tournament* t, long row = 0) {
    char text[PlayerCellSize] = "untouched";
    double number = -1;
    JSTATE justify = JustifyCentre;
    TEXPORTFIELD kind = ExportMissing;
    PlayerFieldSpecifics(field, row, text, number, justify, kind, &p, t);
    // The text becomes a std::string here, so nothing in the result points into the local buffer.
    return {text, number, justify, kind};
}

} // namespace

TEST(PlayerCells, EachFieldShowsItsTextJustificationAndKind) {
    RecordingTournament t;
    t.NewTournament();
    short open = static_cast<short>(t.AddSection("Open"));
    SECTION s;
    t.GetSection(open, &s);
    long n = t.AddPlayer("Müller, Jürgen", s.id);
    INDIVIDUAL p;
    t.GetIndividual(n, &p);
    // The values set from here on stay in the copy p, which is not put back into the tournament.
    // The cells that show them therefore have to read the record passed in, while the section name
    // and the report values come through t.
    p.base.SetID("12345678");
    SetTextField(p.base.expiry, sizeof p.base.expiry, "1226");
    p.base.SetState("BE");
    SetPackedField(p.base.prizeGroup, sizeof p.base.prizeGroup, "A");
    p.base.SetTeam("BER");
    p.base.SetClub("SCB");
    p.base.userCode = 'X';
    p.base.type = KindFemale;
    RatingCodeIn(2105, p.base.mainRating);
    // Unrated here must give an empty text cell for field 7, while the unrated performance below
    // must give "nnnn" as an integer cell for field 26. The two kinds of rating column differ in
    // this.
    RatingCodeIn(Unrated, p.base.localRating);
    RatingCodeIn(75, p.base.deviation);
    // Scores are held in half points: 7 is shown as 3.5 with a number to match, and the tie-break
    // value 33 further down as 16.5.
    p.score = 7;
    p.status = 1;
    p.feeNotPaid = 1;
    p.standing = 4;
    p.pairingNumber = 12;
    p.colorNeed = -2;
    TitleAddField(&p, "GM");
    // The flag is added to the kind already set above. Assigning the kind after this line would
    // drop the flag, and the title is only read where the flag is set.
    p.base.type |= PlayerHasTitle;
    REPORTRATINGS ratings;
    ratings.pre = 2100;
    ratings.post = 2117;
    ratings.performance = Unrated;
    // Report ratings are filed under the player's number, not in the record, so n has to be the
    // player that p was read from. The three values appear in fields 36, 25 and 26.
    t.ReportAddRatings(static_cast<short>(n), ratings);
    REPORTBREAKS breaks;
    breaks.value[1] = 33;
    t.ReportAddTieBreaks(static_cast<short>(n), breaks);
    struct Row {
        long field;
        const char* text;
        JSTATE justify;
        TEXPORTFIELD kind;
        // The number stays -1 in the rows whose cell holds text only, which checks that such a
        // cell leaves the number alone.
        double number;
    } rows[] = {
        {0, "Müller, Jürgen", JustifyLeft, ExportText, -1},
        {1, "12345678", JustifyRight, ExportText, -1},
        {2, "1226", JustifyRight, ExportText, -1},
        {3, "BE", JustifyLeft, ExportText, -1},
        {4, "A", JustifyRight, ExportText, -1},
        {5, "BER", JustifyLeft, ExportText, -1},
        {6, "2105", JustifyRight, ExportInteger, 2105},
        {7, "", JustifyRight, ExportText, -1},
        {8, "4", JustifyRight, ExportInteger, 4},
        {9, "Out", JustifyRight, ExportText, -1},
        {10, "No", JustifyRight, ExportText, -1},
        {11, "3.5", JustifyRight, ExportNumber, 3.5},
        {12, "Open", JustifyLeft, ExportText, -1},
        {14, "75", JustifyRight, ExportInteger, 75},
        {15, "SCB", JustifyLeft, ExportText, -1},
        {16, "F", JustifyRight, ExportText, -1},
        {17, "X", JustifyRight, ExportText, -1},
        {18, "Needs Black", JustifyLeft, ExportText, -1},
        {19, "4", JustifyRight, ExportInteger, 4},
        {25, "2117", JustifyRight, ExportInteger, 2117},
        {26, "nnnn", JustifyRight, ExportInteger, Unrated},
        {28, "16.5", JustifyRight, ExportNumber, 16.5},
        {31, "GM", JustifyRight, ExportText, -1},
        {33, "12", JustifyRight, ExportInteger, 12},
        {36, "2100", JustifyRight, ExportInteger, 2100},
        {13, "untouched", JustifyRight, ExportText, -1},
        {99, "untouched", JustifyRight, ExportText, -1},
    };
    for (const Row& row : rows) {
        // Every cell is asked for as row 3 of a list.
        CELLSEEN seen = Cell(row.field, p, &t, 3);
        EXPECT_EQ(seen.text, row.text) << row.field;
        EXPECT_EQ(seen.justify, row.justify) << row.field;
        EXPECT_EQ(seen.kind, row.kind) << row.field;
        EXPECT_EQ(seen.number, row.number) << row.field;
    }
}

// Uses the call without a tournament, which takes a master-file record in place of a tournament
// player.
TEST(PlayerCells, MasterRecordsShowTheirAddress) {
    PLAYERFILEINFO m{};
    InitializeMasterRecord(&m);
    m.base.SetName("Ødegaard, Åse");
    SetTextField(m.address1, sizeof m.address1, "Storgata 1");
    // One line of text fills three fields: city "Oslo", state "NO" and postal code "0155". Fields
    // 34 and 35 then show two of the parts, and field 22 joins all three again.
    ParseCityState("Oslo, NO 0155", &m);
    SetTextField(m.phone, sizeof m.phone, "+47 555 0101");
    struct Row {
        long field;
        const char* text;
    } rows[] = {{0, "Ødegaard, Åse"},
                {20, "Storgata 1"},
                {22, "Oslo, NO 0155"},
                {23, "+47 555 0101"},
                {34, "Oslo"},
                {35, "0155"},
                {6, ""}};
    for (const Row& row : rows) {
        char text[PlayerCellSize] = "";
        double number = 0;
        JSTATE justify;
        TEXPORTFIELD kind;
        PlayerFieldSpecifics(row.field, 0, text, number, justify, kind, &m);
        EXPECT_STREQ(text, row.text) << row.field;
    }
}

namespace {

// Two sections with both players in A, so B is free as the target of a paste. The scripted alerts
// answer the questions that PlayersCutReassign asks.
class CutListTest : public testing::Test {
  protected:
    void SetUp() override {
        t.NewTournament();
        // The section is read back after adding because the tests pass its id, not the value
        // AddSection returned.
        t.GetSection(t.AddSection("A"), &a);
        t.GetSection(t.AddSection("B"), &b);
        first = t.AddPlayer("One, Ann", a.id);
        second = t.AddPlayer("Two, Ben", a.id);
    }
    // Reads the record afresh at each call, so it sees what the last reassignment or undo stored.
    // A record that does not exist gives -99 rather than a section read from an unfilled p.
    short Section(long n) {
        INDIVIDUAL p;
        return t.GetIndividual(n, &p) ? p.section : -99;
    }

    RecordingTournament t;
    SECTION a{}, b{};
    long first = 0, second = 0;
    ScriptedAlerts alerts;
};

} // namespace

TEST_F(CutListTest, CutPlayersLeaveEverySectionAndPasteIntoOne) {
    EXPECT_FALSE(t.HavePlayersToPaste());
    t.PlayersCutAdd(static_cast<short>(first), a.id);
    t.PlayersCutAdd(static_cast<short>(second), a.id);
    EXPECT_TRUE(t.HavePlayersToPaste());
    // Cutting takes two steps: PlayersCutAdd only notes the player with the section it is in, and
    // this call moves the listed players out. Without it the players would still be in a section,
    // and a paste would ask and make copies.
    EXPECT_TRUE(PlayersCutReassign(t, DeletedSection, FALSE));
    EXPECT_EQ(Section(first), DeletedSection);
    EXPECT_TRUE(PlayersCutReassign(t, b.id, FALSE));
    EXPECT_EQ(Section(first), b.id);
    EXPECT_EQ(Section(second), b.id);
    EXPECT_TRUE(t.HavePlayersToPaste()) << "a paste leaves the list";
    EXPECT_FALSE(PlayersCutReassign(t, b.id, FALSE)) << "players already there are left alone";
    // Still two records, because players without a section are moved by a paste and not copied.
    EXPECT_EQ(t.PlayerCount(), 2);
}

TEST_F(CutListTest, SwapSendsEachPlayerBackToTheSectionOfItsEntry) {
    t.PlayersCutAdd(static_cast<short>(first), a.id);
    PlayersCutReassign(t, DeletedSection, FALSE);
    EXPECT_EQ(t.CutList()[0].section, a.id) << "the entry remembers where the player was";
    // With TRUE each player and its entry exchange sections. The player goes from DeletedSection
    // to A, the entry from A to DeletedSection, and the target B is not used. A second swap would
    // thus have the values to reverse the first.
    EXPECT_TRUE(PlayersCutReassign(t, b.id, TRUE));
    EXPECT_EQ(Section(first), a.id) << "swapped: the entry's section, not the target";
    EXPECT_EQ(t.CutList()[0].section, DeletedSection);
}

// Here the players are listed but not moved out first, which is what makes the paste a copy.
TEST_F(CutListTest, PlayersStillInASectionAreCopiedAfterOneQuestion) {
    t.PlayersCutAdd(static_cast<short>(first), a.id);
    t.PlayersCutAdd(static_cast<short>(second), a.id);
    // The answer is queued before the call that asks. 0 refuses and makes the call return false; 1
    // further down accepts.
    alerts.Answer(0);
    EXPECT_FALSE(PlayersCutReassign(t, b.id, FALSE));
    EXPECT_EQ(t.PlayerCount(), 2) << "Cancel copies nothing";
    alerts.Answer(1);
    EXPECT_TRUE(PlayersCutReassign(t, b.id, FALSE));
    // Texts counts over both pastes: one question in the refused paste and one in the accepted
    // one, though the latter copies two players.
    EXPECT_EQ(alerts.Texts().size(), 2u) << "asked once in the second paste";
    // The copies are appended, so they get the numbers 2 and 3 read below. The test stops here if
    // they were not made.
    ASSERT_EQ(t.PlayerCount(), 4);
    EXPECT_EQ(Section(first), a.id);
    EXPECT_EQ(Section(2), b.id);
    EXPECT_EQ(Section(3), b.id);
    // Since the entry now names the copy, a later paste acts on the copy and leaves the original
    // in A.
    EXPECT_EQ(t.CutList()[0].player, 2) << "the entry points at the copy";
}

TEST_F(CutListTest, AnEntryWhoseRecordAnUndoTookAwayIsSkipped) {
    long late;
    {
        // The operation lasts until the end of its block. Adding and cutting need blocks of their
        // own so that they become two steps to undo.
        UndoOperation add(t, "Add Players");
        late = t.AddPlayer("Late, Lou", a.id);
    }
    t.PlayersCutAdd(static_cast<short>(late), a.id);
    {
        UndoOperation cut(t, "Cut");
        PlayersCutReassign(t, DeletedSection, FALSE);
    }
    // The first undo takes back the cut, the second the adding of the player. The cut list still
    // names the record number that has gone.
    t.HandleUndo();
    t.HandleUndo();
    ASSERT_EQ(t.PlayerCount(), 2);
    // Comparing all records as text also catches a change to the other two players, which a count
    // of players would miss.
    std::string before = t.Records();
    EXPECT_FALSE(PlayersCutReassign(t, b.id, FALSE));
    EXPECT_EQ(t.Records(), before) << "nothing is added from a stale entry";
}

TEST_F(CutListTest, APlayerWithAGameIsNotCutAndSaysSoOnce) {
    GAME g{};
    g.player1 = static_cast<short>(first);
    g.player2 = static_cast<short>(second);
    // The game has no result yet. Being paired is enough to keep a player from being cut.
    g.result = ResultNone;
    long game = t.NewGameRecord();
    t.PutGame(static_cast<short>(game), &g, GamePutNew);
    for (long n : {first, second}) {
        INDIVIDUAL p;
        t.GetIndividual(n, &p);
        // The game and the players refer to each other: the game names both players, and each
        // player's first round names the game. Both sides are filled in so that the record is
        // consistent.
        p.games[0] = static_cast<int16_t>(game);
        t.PutIndividual(n, &p, PutsGames);
        t.PlayersCutAdd(static_cast<short>(n), a.id);
    }
    alerts.ExpectAlert();
    EXPECT_FALSE(PlayersCutReassign(t, DeletedSection, FALSE));
    // Both listed players have the game, yet one alert covers them, and the first player is still
    // in A afterwards.
    EXPECT_EQ(alerts.Texts().size(), 1u);
    EXPECT_EQ(Section(first), a.id);
}
