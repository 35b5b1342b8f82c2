// Players and round results imported into the selected section from comma- and
// tab-delimited files: the run of round columns, the games of each row, a bad cell
// refused before anything is stored, a cancel taking everything back, and undo and redo
// to the same bytes.
#include "interchange/FormatKinds.h"
#include "shell/Progress.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "model/SectionDataImport.h"
#include "support/ScriptedProgress.h"
#include "support/TempFolder.h"
#include "tournament/model/TournamentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SectionDataImport : public testing::Test {
  protected:
    void SetUp() override {
        InstallProgressHandlers();
        t.AddSection("Open");
        t.AddSection("Reserve");
        t.AddPlayer("Early, Ed", 1);
        t.ResetSectionList();
        t.SectionLines().SelectItem(0, TRUE);
    }
    void TearDown() override { ProgressClearWorking(); }
    // Imports the text as a comma-delimited (122) or tab-delimited (123) file.
    void Import(const std::string& text, long kind = 122) {
        // TypeIndex must be worked out before the import runs, because the import changes lastKind
        // and the index depends on it.
        panels.Choose(folder.Write(kind == 123 ? "section.txt" : "section.csv", text), TypeIndex(kind));
        ImportSectionData(t, lastKind);
    }
    INDIVIDUAL Player(long n) {
        INDIVIDUAL p{};
        EXPECT_TRUE(t.GetIndividual(n, &p)) << n;
        return p;
    }
    SECTION Open() {
        SECTION s{};
        t.GetSection(0, &s);
        return s;
    }
    // The rounds that player n has a game in.
    std::vector<int> Rounds(long n) {
        std::vector<int> rounds;
        INDIVIDUAL p = Player(n);
        // Game takes the round counted from 1, while the games array counts from 0. A negative
        // result means that the round has no game.
        for (int r = 1; r <= MaxRounds; ++r)
            if (p.Game(r) >= 0) rounds.push_back(r);
        return rounds;
    }

    RecordingTournament t;
    // Its Cancel is pressed when the bar is asked for the n-th time.
    ScriptedProgress view;
    TempFolder folder;
    ScriptedFilePanels panels;
    ScriptedAlerts alerts;
    long lastKind = 122; // the kind chosen last, which the import's file panel offers first

    // The index of the kind among those the panel offers: the kind chosen last, then the
    // others in their order.
    int TypeIndex(long kind) const {
        // With lastKind 123, kind 123 has index 0 and the other kinds follow in table order; with
        // lastKind 122, kind 122 has index 0. The table ends at a zero entry.
        std::vector<long> offered{lastKind};
        for (const long* k = OfferedKinds(OfferTableImport); *k; ++k)
            if (*k != lastKind) offered.push_back(*k);
        // A kind that the table does not hold gives the index one past the last offer, with no
        // failure here.
        return static_cast<int>(std::find(offered.begin(), offered.end(), kind) - offered.begin());
    }
};

TEST_F(SectionDataImport, TheRoundColumnsAreTheRunThatStartsAtOne) {
    // In "Name,1,2,Club,4" the Club column ends the run, so the 4 is no round although its cell
    // holds a bye. In "Name,3,1,2" the 3 stands before the 1 and is left out. The last case has a
    // 1 cut off by Club and a full 1, 2 later, and expects both rounds.
    struct Case {
        const char* headings;
        const char* row;
        std::vector<int> rounds;
    } cases[] = {
        {"Name,Rating,1,2,3", "Ames,1500,B,B,B", {1, 2, 3}},
        {"Name,1,2,Club,4", "Ames,B,B,XY,B", {1, 2}},
        {"Name,Rnd 1,Rnd 2", "Ames,B,B", {1, 2}},
        {"Name,3,1,2", "Ames,B,B,B", {1, 2}},
        {"Name,1,Club,5,1,2", "Ames,B,XY,B,B,B", {1, 2}},
    };
    for (const Case& c : cases) {
        // Each case gets its own tournament, so the player count of 1 and the paired rounds come
        // from that file alone. The panel and lastKind are still the fixture's.
        RecordingTournament fresh;
        fresh.AddSection("Open");
        fresh.ResetSectionList();
        fresh.SectionLines().SelectItem(0, TRUE);
        panels.Choose(folder.Write("rounds.csv", std::string(c.headings) + "\n" + c.row + "\n"),
                      TypeIndex(122));
        ImportSectionData(fresh, lastKind);
        ASSERT_EQ(fresh.PlayerCount(), 1) << c.headings;
        INDIVIDUAL p;
        fresh.GetIndividual(0, &p);
        std::vector<int> rounds;
        for (int r = 1; r <= MaxRounds; ++r)
            if (p.Game(r) >= 0) rounds.push_back(r);
        EXPECT_EQ(rounds, c.rounds) << c.headings;
        SECTION s;
        fresh.GetSection(0, &s);
        // Since the run starts at 1, its last round is also the number of rounds that the section
        // counts as paired.
        EXPECT_EQ(s.roundsPaired, c.rounds.back()) << c.headings;
    }
}

TEST_F(SectionDataImport, EachRowStoresItsOwnGamesAndTheScoresFollow) {
    // The number in a cell is the opponent's data row, counted from 1: W3 in the Ames row is a win
    // over Cole, and L1 in the Cole row is the same game seen from the other side.
    Import("Name,Rating,ID,1,2\n"
           "\"Ames, Al\",1500,12345678,W3,D2\n"
           "\"Bell, Bo\",1400,,,D1\n"
           "\"Cole, Cy\",,,L1,H\n");
    ASSERT_EQ(t.PlayerCount(), 4);
    long base = 0; // the one player there before
    INDIVIDUAL ames = Player(base + 1), bell = Player(base + 2), cole = Player(base + 3);
    EXPECT_STREQ(ames.base.name, "Ames, Al");
    EXPECT_EQ(RatingCodeOut(ames.base.mainRating), 1500);
    EXPECT_STREQ(ames.base.memberId, "12345678");
    EXPECT_EQ(RatingCodeOut(cole.base.mainRating), Unrated);
    EXPECT_EQ(ames.section, 0);
    GAME won{};
    t.GetGame(ames.games[0], &won);
    // Opponents are stored as player records, not file rows: row 3 becomes record base + 3. The
    // player of the row is always player1 in these records.
    EXPECT_EQ(won.player1, base + 1);
    EXPECT_EQ(won.player2, base + 3);
    EXPECT_EQ(won.round1, 1);
    EXPECT_EQ(won.round2, 1);
    EXPECT_EQ(won.white, 1);
    EXPECT_EQ(won.board, 1);
    EXPECT_EQ(won.result, ResultWin);
    EXPECT_EQ(won.split, 0xFF);
    // Cole's row writes its own record of the same game.
    GAME lost{};
    t.GetGame(cole.games[0], &lost);
    EXPECT_NE(cole.games[0], ames.games[0]);
    EXPECT_EQ(lost.player1, base + 3);
    EXPECT_EQ(lost.player2, base + 1);
    EXPECT_EQ(lost.result, ResultLoss);
    // An empty cell leaves the slot empty; a bye has no opponent and no split.
    EXPECT_EQ(bell.games[0], NoRecord);
    GAME bye{};
    t.GetGame(cole.games[1], &bye);
    EXPECT_EQ(bye.player2, NoRecord);
    EXPECT_EQ(bye.result, ResultDraw);
    EXPECT_EQ(bye.split, 0);
    // The five records are W3, D2, D1, L1 and H; the blank cell in the Bell row makes none.
    EXPECT_EQ(t.GameCount(), 5);
    EXPECT_EQ(Open().roundsPaired, 2);
    // Scores count half points: a win is 2 and a draw 1, giving 3. For Cole the loss is 0 and the
    // half-point bye 1.
    EXPECT_EQ(Player(base + 1).score, 3) << "a win and a draw";
    EXPECT_EQ(Player(base + 3).score, 1) << "a loss and a half-point bye";
    EXPECT_EQ(Player(0).section, 1) << "the other section's player is untouched";
}

TEST_F(SectionDataImport, AFileWithoutRoundsAddsPlayersOnly) {
    SECTION before = Open();
    Import("Name\tTeam\tRating\nAmes Al\tROOKS\t1800\nBell Bo\t\t\n", 123);
    EXPECT_EQ(lastKind, 123) << "the kind chosen is offered first next time";
    ASSERT_EQ(t.PlayerCount(), 3);
    EXPECT_STREQ(Player(1).base.name, "Ames Al") << "a blank inside a tab-delimited field stays";
    EXPECT_STREQ(Player(1).base.team, "ROOKS");
    EXPECT_EQ(Open().roundsPaired, before.roundsPaired);
    EXPECT_EQ(t.GameCount(), 0);
}

// A tab, a line break, an escape or a direction embedding or override read from the
// file does not reach the player.
TEST_F(SectionDataImport, ControlCharactersAreTakenOut) {
    // The text is split after \xAE because a hex escape takes in every hex digit that follows, and
    // the B of Bell is one. The tab inside the quoted name comes out as a blank, the line break at
    // its end disappears, and the escape goes without leaving a gap, so RO and OK close up to
    // ROOK.
    Import("Name,Team,1\n\"Ames,\tAl\r\n\",RO\x1BOK,B\n\"\xE2\x80\xAE"
           "Bell,\xE2\x80\xAA Bo\",,B\n");
    ASSERT_EQ(t.PlayerCount(), 3);
    EXPECT_STREQ(Player(1).base.name, "Ames, Al");
    EXPECT_STREQ(Player(1).base.team, "ROOK");
    EXPECT_STREQ(Player(2).base.name, "Bell, Bo");
}

TEST_F(SectionDataImport, RefusalsStoreNothing) {
    // Valid opponents are rows 1 to the number of data rows, except the player's own. In the
    // L99999 case the first row is good, so an unchanged snapshot shows that no row is stored
    // before the whole file has passed.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"Name,,1\nAmes,x,B\n", "Column Header Missing in Column 2"},
        {"Name,1\nAmes,W0\n", "Data row 1, column 2: \"W0\" names no player of the file"},
        {"Name,1\nAmes,W2\n", "Data row 1, column 2: \"W2\" names no player of the file"},
        {"Name,1\nAmes,W1\n", "Data row 1, column 2: \"W1\" pairs the player with itself"},
        {"Name,1\nAmes,B\nBell,L99999\n", "Data row 2, column 2: \"L99999\" names no player of the file"},
        {"Name,1,2,3,4,5,6,7,8,9,10,11,12,13\nAmes\n",
         "The file has 13 round columns; a player plays at most 12 rounds"},
    };
    // One snapshot serves all cases: each refusal has to leave the state that the next case starts
    // from.
    std::string before = t.Snapshot();
    for (const Case& c : cases) {
        alerts.ExpectAlert();
        Import(c.text);
        EXPECT_EQ(alerts.Last(), c.message);
        EXPECT_EQ(t.Snapshot(), before) << c.text;
    }
    EXPECT_FALSE(t.HaveUndo());
}

TEST_F(SectionDataImport, OneSectionMustBeSelected) {
    for (std::vector<long> lines : {std::vector<long>{}, std::vector<long>{0, 1}}) {
        t.SectionLines().SelectAll(FALSE);
        for (long line : lines)
            t.SectionLines().SelectItem(line, TRUE);
        alerts.ExpectAlert();
        ImportSectionData(t, lastKind);
        EXPECT_EQ(alerts.Last(), "Select one section only before importing");
    }
    EXPECT_TRUE(panels.Requests().empty()) << "no file is asked for";
}

TEST_F(SectionDataImport, ACancelTakesBackEverythingAndLeavesNoRedo) {
    std::string before = t.Snapshot();
    // The bar is asked once for each row here, so the third question comes with two rows already
    // stored, and there is something to take back.
    view.cancelAt = 3;
    int raised = 0;
    // A cancel leaves the import as a thrown int. If the import returned normally, raised would
    // stay 0 and the check below would fail.
    try {
        Import("Name,1\nAmes,W2\nBell,L1\nCole,B\n");
    } catch (int code) {
        raised = code;
    }
    EXPECT_EQ(raised, 1506);
    EXPECT_EQ(view.asked, 3) << "cancelled after two rows were stored";
    EXPECT_EQ(t.Snapshot(), before);
    EXPECT_FALSE(t.HaveUndo());
    // A redo left behind would let the user bring back the rows of the cancelled import.
    EXPECT_FALSE(t.HaveRedo());
}

TEST_F(SectionDataImport, TheImportUndoesAndRedoesToTheSameRecords) {
    // The idle notice lets pending list layout finish before the records are taken, so that it is
    // not counted as a change made by the import.
    t.HandleNotice(NoticeIdle, nullptr);
    std::string before = t.Records();
    Import("Name,1,2\nAmes,W2,B\nBell,L1,\n");
    std::string after = t.Records();
    char name[UndoNameSize];
    ASSERT_TRUE(t.GetUndoOperation(name));
    EXPECT_STREQ(name, "Conversion");
    t.HandleUndo();
    EXPECT_EQ(t.Records(), before);
    t.HandleRedo();
    EXPECT_EQ(t.Records(), after);
    // Record 1 is Ames, whose W2 and B fill rounds 1 and 2, so the redo also brings back the links
    // from player to game.
    EXPECT_EQ(Rounds(1), (std::vector<int>{1, 2}));
}

} // namespace
