// Byes asked for in advance: the state of a round slot and the result that stores it,
// the byes dialog over a player's rounds, the next pairing, which leaves a requested
// bye's player out and pairs again an odd player's bye of the round, and the running
// score, which counts a requested bye only once its round is paired.
#include "windows/ByeRequests.h"
#include "tournament/windows/GameListKeys.h"
#include "windows/PairingsAppl.h"
#include "tournament/windows/TournamentDrive.h"

namespace {

class ByeRequests : public TournamentDrive {
  protected:
    // Eight players in one section, selected.
    SectionsWindow* EightPlayers() {
        SectionsWindow* t = NewTournament("Weekend Swiss", {{"Open Section", "OPEN"}});
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        for (int i = 0; i < 8; i++)
            AddPlayer(t, ("Player " + std::to_string(i + 1)).c_str(), Line(t, 0).id,
                      static_cast<short>(2000 - 40 * i));
        Select(t, {0});
        return t;
    }
    // The dialog for a player, stored afterwards as the player list stores him.
    LOGICAL Byes(Tournament* t, short record) {
        INDIVIDUAL p = Player(t, record);
        UndoOperation byes(*t, "Byes");
        LOGICAL changed = EnterByes(*t, &p);
        if (changed) t->PutIndividual(record, &p, PutsGames);
        return changed;
    }
};

} // namespace

TEST(ByeStates, SlotsAndResultsRoundTrip) {
    struct Case {
        int16_t player2;
        int16_t result;
        BYESTATUS status;
        short written; // the result that state writes back (requested)
    } cases[] = {
        {NoRecord, ResultWin, ByeFull, ResultWin},   {NoRecord, ResultFullBye, ByeFull, ResultWin},
        {NoRecord, ResultDraw, ByeHalf, ResultDraw}, {NoRecord, ResultLoss, ByeZero, ResultLoss},
        {NoRecord, ResultNone, ByeZero, ResultLoss}, {5, ResultNone, ByePaired, ResultNone},
    };
    for (const Case& c : cases) {
        GAME g{};
        g.player1 = 1;
        g.player2 = c.player2;
        g.result = c.result;
        SCOPED_TRACE(std::to_string(c.player2) + " " + std::to_string(c.result));
        EXPECT_EQ(ByeStatusOf(&g), c.status);
        EXPECT_EQ(ByeResultOf(c.status, FALSE), c.written);
    }
    EXPECT_EQ(ByeStatusOf(nullptr), ByeNone);
    EXPECT_EQ(ByeResultOf(ByeFull, TRUE), ResultFullBye) << "an odd player's full point";
    EXPECT_EQ(ByeResultOf(ByeNone, FALSE), ResultNone);
}

TEST_F(ByeRequests, TheDialogSetsTheRoundsAndTheNextPairingHonoursThem) {
    SectionsWindow* t = EightPlayers();
    ASSERT_NE(t, nullptr);
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    short paired = Player(t, 0).Game(1);

    // Round 1 is paired and stays so; round 2 a requested full point, round 3 a half,
    // round 4 zero then none: three half points asked for.
    dialogs.Expect("ByesDialog")
        .ClickRow(4, 0)
        .Press(7)
        .ClickRow(4, 1)
        .Press(5)
        .ClickRow(4, 2)
        .Press(6)
        .ClickRow(4, 3)
        .Press(7)
        .ClickRow(4, 3)
        .Press(8)
        .Press(1);
    ASSERT_TRUE(Byes(t, 0));
    INDIVIDUAL p = Player(t, 0);
    EXPECT_EQ(p.Game(1), paired);
    GAME g;
    ASSERT_TRUE(t->GetGame(p.Game(2), &g));
    EXPECT_EQ(g.result, ResultWin) << "several rounds changed: a requested full point";
    EXPECT_EQ(g.player2, NoRecord);
    ASSERT_TRUE(t->GetGame(p.Game(3), &g));
    EXPECT_EQ(g.result, ResultDraw);
    EXPECT_EQ(p.Game(4), NoRecord);
    EXPECT_EQ(UndoName(t), "Byes");
    ByeRoundsSelectList shown(&p, t);
    const char* lines[] = {"Round 1-Paired", "Round 2-Full", "Round 3-Half", "Round 4"};
    for (long row = 0; row < 4; row++) {
        char text[ListLineSize];
        ASSERT_TRUE(shown.GetTextLine(row, text));
        EXPECT_STREQ(text, lines[row]);
    }
    shown.SetByeValue(4, ByeZero);
    shown.SetByeValue(1, ByeFull);
    EXPECT_EQ(shown.Status(1), ByePaired) << "a paired round keeps its state";
    EXPECT_EQ(shown.TotalByes(), 3);

    // Round 2: the requested bye keeps him out.
    DecideRound(t, 1);
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    ASSERT_TRUE(t->GetGame(Player(t, 0).Game(2), &g));
    EXPECT_EQ(g.player2, NoRecord) << "not paired";
    EXPECT_EQ(g.result, ResultWin);
    for (short n = 1; n < 8; n++)
        EXPECT_GE(Player(t, n).Game(2), 0) << n;
}

TEST_F(ByeRequests, OneFullPointAsksWhetherItWasRequested) {
    SectionsWindow* t = EightPlayers();
    ASSERT_NE(t, nullptr);
    // Answered No: an odd player's bye, which the pairing of that round pairs again.
    alerts.Answer(0);
    dialogs.Expect("ByesDialog").ClickRow(4, 0).Press(5).Press(1);
    ASSERT_TRUE(Byes(t, 1));
    EXPECT_EQ(alerts.Last(), RequestedByeQuestion);
    GAME g;
    ASSERT_TRUE(t->GetGame(Player(t, 1).Game(1), &g));
    EXPECT_EQ(g.result, ResultFullBye);
    // Answered Yes for another player: requested, kept out.
    alerts.Answer(1);
    dialogs.Expect("ByesDialog").ClickRow(4, 0).Press(5).Press(1);
    ASSERT_TRUE(Byes(t, 2));
    ASSERT_TRUE(t->GetGame(Player(t, 2).Game(1), &g));
    EXPECT_EQ(g.result, ResultWin);

    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    ASSERT_TRUE(t->GetGame(Player(t, 1).Game(1), &g));
    EXPECT_GE(g.player2, 0) << "the odd player's bye of the round is paired again";
    ASSERT_TRUE(t->GetGame(Player(t, 2).Game(1), &g));
    EXPECT_EQ(g.player2, NoRecord) << "the requested bye stays";

    // Nothing changed: FALSE, nothing stored.
    dialogs.Expect("ByesDialog").Press(1);
    EXPECT_FALSE(Byes(t, 3));
}

// A half point asked for in rounds 2 and 5 counts only once its round is paired: after
// a draw in round 1 the score is the draw's; pairing round 2 adds that round's bye, and
// undoing that pairing takes it out again.
TEST_F(ByeRequests, RequestedByesCountOnceTheirRoundsArePaired) {
    SectionsWindow* t = EightPlayers();
    ASSERT_NE(t, nullptr);
    dialogs.Expect("ByesDialog").ClickRow(4, 1).Press(6).ClickRow(4, 4).Press(6).Press(1);
    ASSERT_TRUE(Byes(t, 0));
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    long row = 0;
    while (row < list->Count() && list->RowGame(row) != Player(t, 0).Game(1))
        ++row;
    ASSERT_LT(row, list->Count());
    PickGameRow(list, row);
    TypeGameKey(list, 'd');
    EXPECT_EQ(Player(t, 0).score, 1) << "the draw alone";
    char cell[256] = "";
    CELLFORMAT format{};
    list->Content(row, 2, cell, format);
    EXPECT_STREQ(cell, "0.5");

    DecideRound(t, 1);
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    EXPECT_EQ(Player(t, 0).score, 2) << "round 2's bye counts once the round is paired, round 5's not yet";

    application->StandardAction(CmdUndo);
    EXPECT_EQ(Player(t, 0).score, 1) << "the round is no longer paired: its bye waits again";
}
