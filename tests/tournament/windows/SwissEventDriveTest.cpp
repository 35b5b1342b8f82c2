// A whole Swiss event of 40 players and seven rounds driven by command codes as a
// director runs it: each round paired from the menu, its games listed, the results
// typed into the game list, a forfeit that withdraws a player (so that byes follow), a
// forced pair, a corrected result, a round paired and taken back, and the file saved.
// After every round the stores, the game list's rows and the Swiss rules are checked.
#include "tournament/windows/GameListKeys.h"
#include "tournament/windows/TournamentDrive.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr short Players = 40;

class SwissEventDrive : public TournamentDrive {
  protected:
    void Type(GameList* list, char key) { TypeGameKey(list, key); }
    void Pick(GameList* list, long row) { PickGameRow(list, row); }
    GAME RowGame(GameList* list, long row) {
        GAME g{};
        EXPECT_TRUE(t->GetGame(list->RowGame(row), &g));
        return g;
    }
    static std::string TwoDigits(long n) {
        char text[8];
        std::snprintf(text, sizeof text, "%02ld", n);
        return text;
    }
    static short Rating(short record) { return static_cast<short>(2400 - 23 * record); }
    // The key of a game from White's side: the higher rated wins, except that every
    // seventh board is drawn.
    char KeyFor(const GAME& g, long row) {
        if (row % 7 == 3) return 'd';
        short white = g.white ? g.player1 : g.player2;
        short black = g.white ? g.player2 : g.player1;
        return Rating(white) > Rating(black) ? 'w' : 'l';
    }
    // Pairs the next round from the menu.
    void PairRound(bool firstRound = false) {
        auto& script = dialogs.Expect("RoundToPairDialog");
        if (firstRound) script.Press(17);
        script.Press(1);
        Choose(10301);
    }
    // Lists the current round and types every result, top to bottom.
    GameList* EnterResults(long round) {
        Select(t, {0});
        Choose(10309);
        GameList* list = CurrentGameList;
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        application->ApplLoopTask();
        long rows = 0, cols = 0;
        list->GetDimensions(rows, cols);
        EXPECT_EQ(rows, (Active() + 1) / 2) << "round " << round;
        Pick(list, 0);
        char text[256];
        CELLFORMAT f{};
        for (long row = 0; row < rows; row++) {
            GAME g = RowGame(list, row);
            EXPECT_EQ(list->FocusRow(), row);
            if (g.player2 < 0) {
                EXPECT_EQ(g.result, ResultFullBye) << "the odd player's bye";
                EXPECT_EQ(row, rows - 1) << "the bye is listed after the games";
                EXPECT_EQ(list->Content(row, 0, text, f), CellData);
                EXPECT_STREQ(text, TwoDigits(round).c_str());
                list->Content(row, 4, text, f);
                EXPECT_STREQ(text, "BYE");
                Type(list, 'n');
            } else {
                Type(list, KeyFor(g, row));
            }
        }
        EXPECT_EQ(list->Selected(), 0) << "after the last row nothing is chosen";
        return list;
    }
    long Active() {
        long n = 0;
        for (short p = 0; p < Players; p++)
            if (Player(t, p).status == 0) n++;
        return n;
    }
    // The Swiss rules after a round: every active player has one game or bye, nobody
    // meets an opponent twice or has two byes, every game has a result, and each
    // player's score is what his games give.
    void CheckRound(long round) {
        CheckScores(Players, round);
        EXPECT_EQ(Line(t, 0).roundsPaired, round);
    }
    void CheckScores(short players, long round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::map<short, std::set<short>> met;
        std::map<short, int> byes;
        for (short p = 0; p < players; p++) {
            INDIVIDUAL player = Player(t, p);
            int half = 0;
            for (long r = 1; r <= round; r++) {
                GAME g;
                if (!t->GetGame(player.Game(r), &g)) {
                    EXPECT_NE(player.status, 0) << p << " has no game in round " << r;
                    continue;
                }
                EXPECT_NE(g.result, ResultNone) << p << " round " << r;
                if (g.player2 < 0) {
                    byes[p]++;
                    half += 2;
                    continue;
                }
                short opponent = g.player1 == p ? g.player2 : g.player1;
                EXPECT_TRUE(met[p].insert(opponent).second) << p << " meets " << opponent << " again";
                int sign = g.player1 == p ? 1 : -1;
                int r1 = g.result * sign;
                half += r1 == 1 || r1 == 2 ? 2 : r1 == 0 ? 1 : 0;
            }
            EXPECT_LE(byes[p], 1) << p;
            EXPECT_EQ(player.score, half) << p << [&] {
                std::string games;
                for (long r = 1; r <= round; r++) {
                    GAME h;
                    if (t->GetGame(player.Game(r), &h))
                        games += " r" + std::to_string(r) + ":" + std::to_string(h.player1) + "-" +
                                 std::to_string(h.player2) + "=" + std::to_string(h.result) + "/" +
                                 std::to_string(h.round1) + "," + std::to_string(h.round2);
                }
                return games;
            }();
        }
    }

    SectionsWindow* t = nullptr;
};

} // namespace

TEST_F(SwissEventDrive, FortyPlayersSevenRounds) {
    t = NewTournament("City Championship", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    short id = Line(t, 0).id;
    for (short p = 0; p < Players; p++) {
        char name[32];
        std::snprintf(name, sizeof name, "Player %02d", p + 1);
        ASSERT_EQ(AddPlayer(t, name, id, Rating(p)), p);
    }
    Select(t, {0});

    // Round 1: the top half meets the bottom half.
    PairRound(true);
    std::vector<short> first = Opponents(t, 1, Players);
    for (short p = 0; p < Players / 2; p++)
        EXPECT_EQ(first[p], p + Players / 2) << p;
    GameList* list = EnterResults(1);
    ASSERT_NE(list, nullptr);
    CheckRound(1);
    list->DoGoAway();

    // Round 2: the last game is a forfeit that withdraws the absent player.
    PairRound();
    list = EnterResults(2);
    ASSERT_NE(list, nullptr);
    long last = 0, cols = 0;
    list->GetDimensions(last, cols);
    last--;
    GAME g = RowGame(list, last);
    short absent = g.white ? g.player2 : g.player1;
    Pick(list, last);
    dialogs.Expect("ResultsDialog").Press(9).Press(1);
    Choose(10501);
    EXPECT_NE(Player(t, absent).status, 0);
    CheckRound(2);
    list->DoGoAway();

    // Round 3: 39 players, one bye.
    PairRound();
    EXPECT_EQ(Player(t, absent).Game(3), NoRecord) << "the withdrawn player is not paired";
    list = EnterResults(3);
    ASSERT_NE(list, nullptr);
    CheckRound(3);
    list->DoGoAway();

    // Round 4: two players who have not met are paired by hand first, and the pairing
    // keeps them together.
    std::vector<short> candidates;
    for (short p = 0; p < Players && candidates.size() < 2; p++) {
        if (p == absent || Player(t, p).Game(4) >= 0) continue;
        if (candidates.size() == 1) {
            bool meet = false;
            for (long r = 1; r <= 3; r++)
                if (Opponents(t, r, Players)[candidates[0]] == p) meet = true;
            if (meet) continue;
        }
        candidates.push_back(p);
    }
    ASSERT_EQ(candidates.size(), 2u);
    dialogs.Expect("PairingDialog")
        .ClickRow(4, candidates[0])
        .ClickRow(6, candidates[1])
        .Type(8, "4")
        .Type(10, "4")
        .Type(12, "")
        .Press(1);
    Choose(10306);
    ASSERT_GE(Player(t, candidates[0]).Game(4), 0);
    EXPECT_EQ(Player(t, candidates[0]).Game(4), Player(t, candidates[1]).Game(4));
    PairRound();
    EXPECT_EQ(Opponents(t, 4, Players)[candidates[0]], candidates[1]) << "the forced pair stays";
    list = EnterResults(4);
    ASSERT_NE(list, nullptr);
    CheckRound(4);
    list->DoGoAway();

    // Round 5: a result typed wrongly is corrected: the other key beeps and opens the
    // result dialog, where the draw is chosen; the scores follow.
    PairRound();
    list = EnterResults(5);
    ASSERT_NE(list, nullptr);
    GAME wrong = RowGame(list, 0);
    ASSERT_NE(wrong.result, ResultDraw);
    long beeps = alerts.Beeps();
    Pick(list, 0);
    dialogs.Expect("ResultsDialog").Press(6).Press(1);
    Type(list, wrong.result == ResultWin ? 'l' : 'w');
    EXPECT_EQ(alerts.Beeps(), beeps + 1);
    EXPECT_EQ(RowGame(list, 0).result, ResultDraw);
    CheckRound(5);
    list->DoGoAway();

    // Round 6 is paired, taken back to the byte, and paired again the same way.
    application->ApplLoopTask();
    std::string before = Records(*t);
    PairRound();
    std::string paired = Records(*t);
    EXPECT_EQ(UndoName(t), "Pairings");
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), before);
    EXPECT_EQ(Line(t, 0).roundsPaired, 5);
    PairRound();
    EXPECT_EQ(Records(*t), paired);
    list = EnterResults(6);
    ASSERT_NE(list, nullptr);
    CheckRound(6);
    list->DoGoAway();

    PairRound();
    list = EnterResults(7);
    ASSERT_NE(list, nullptr);
    CheckRound(7);
    list->DoGoAway();

    // Saved and read back: the same stores.
    std::string path = folder.File("city.pto");
    panels.Choose(path);
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), t->FileImage(FALSE));
    auto* reread = new SectionsWindow;
    ASSERT_TRUE(reread->OpenFromPath(path.c_str()));
    EXPECT_EQ(Records(*reread), Records(*t));
    reread->DoGoAway();
}

// A round robin of 8: every round paired at once from the round dialog, all rounds
// listed in one window with the lower pairing number first, the results typed there.
TEST_F(SwissEventDrive, ARoundRobinOfEight) {
    t = NewTournament("Club Championship", {{"Championship", "CH"}});
    ASSERT_NE(t, nullptr);
    SECTION s = Line(t, 0);
    s.pairingStyle = StyleRoundRobin;
    t->PutSection(t->SectionLines().GetItemInfo(0), &s);
    for (short p = 0; p < 8; p++) {
        char name[32];
        std::snprintf(name, sizeof name, "Member %d", p + 1);
        AddPlayer(t, name, s.id, Rating(p));
    }
    Select(t, {0});
    dialogs.Expect("RoundToPairDialog").Press(6).Press(1);
    alerts.ExpectAlert();
    Choose(10301);
    EXPECT_EQ(alerts.Last(), "Rounds 1 to 7 of Championship are paired.");
    EXPECT_EQ(Line(t, 0).roundsPaired, 7);
    EXPECT_EQ(UndoName(t), "Pairings");

    Choose(10312);
    GameList* list = CurrentGameList;
    ASSERT_NE(list, nullptr);
    application->ApplLoopTask();
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    ASSERT_EQ(rows, 28) << "every pair once";
    char title[WindowTitleSize];
    list->GetTitle(title);
    EXPECT_STREQ(title, "CH-All Rounds");
    // Ordered by the lower pairing number, then the higher; the lower comes first.
    long lastLow = 0, lastHigh = 0;
    std::set<std::pair<short, short>> pairs;
    for (long row = 0; row < rows; row++) {
        GAME g = RowGame(list, row);
        short a = Player(t, g.player1).pairingNumber, b = Player(t, g.player2).pairingNumber;
        long low = std::min(a, b), high = std::max(a, b);
        EXPECT_TRUE(low > lastLow || (low == lastLow && high > lastHigh)) << row;
        lastLow = low;
        lastHigh = high;
        pairs.insert({std::min(g.player1, g.player2), std::max(g.player1, g.player2)});
    }
    EXPECT_EQ(pairs.size(), 28u);
    // Each player has four or three whites.
    std::map<short, int> whites;
    for (long row = 0; row < rows; row++) {
        GAME g = RowGame(list, row);
        whites[g.white ? g.player1 : g.player2]++;
    }
    for (auto [player, count] : whites) {
        EXPECT_GE(count, 3) << player;
        EXPECT_LE(count, 4) << player;
    }
    Pick(list, 0);
    for (long row = 0; row < rows; row++)
        Type(list, KeyFor(RowGame(list, row), row));
    EXPECT_EQ(list->Selected(), 0);
    int total = 0;
    for (short p = 0; p < 8; p++)
        total += Player(t, p).score;
    EXPECT_EQ(total, 2 * 28) << "every game gives one point";
    CheckScores(8, 7);
}
