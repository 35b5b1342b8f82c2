// Pairing a tournament's section end to end: players entered from the working set,
// games and byes posted into the stores, games of the round kept or skipped by the
// entry rules, and refusals that leave the stores as they were.
#include "pairing/SectionPairing.h"

#include "base/Memory.h"
#include "support/ScriptedAlerts.h"
#include "model/Settings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class SectionPairing : public testing::Test {
  protected:
    void SetUp() override {
        SECTION s{};
        SetTextField(s.title, sizeof s.title, "Open");
        s.equalizeLimit = 10000;
        s.alternateLimit = 10000;
        s.firstBoard = 1;
        s.teammatePrefs = -999;
        s.colorSwitcher = 1;
        sectionRecord = t.NewSectionRecord(&s);
        t.GetSection(sectionRecord, &s);
        id = s.id;
    }
    void AddPlayers(long count) {
        for (long i = 0; i < count; i++) {
            INDIVIDUAL p{};
            InitializePlayerBase(&p.base);
            std::snprintf(p.base.name, sizeof p.base.name, "Player %02ld", i + 1);
            RatingCodeIn(static_cast<short>(2200 - 37 * i), p.base.mainRating);
            p.section = id;
            t.AddAPlayer(&p, TRUE);
        }
    }
    // Players in store order with the given names, ratings falling from 2000 and pairing
    // numbers 1, 2, ... in store order.
    void AddNumberedPlayers(std::initializer_list<const char*> names) {
        int16_t number = 0;
        for (const char* name : names) {
            INDIVIDUAL p{};
            InitializePlayerBase(&p.base);
            p.base.SetName(name);
            RatingCodeIn(static_cast<short>(2000 - 100 * number), p.base.mainRating);
            p.section = id;
            long n = t.AddAPlayer(&p, TRUE);
            t.GetIndividual(static_cast<short>(n), &p);
            p.pairingNumber = ++number;
            t.PutIndividual(static_cast<short>(n), &p, PutsPairingNumber);
        }
    }
    void SetStyle(int16_t style) {
        SECTION s;
        t.GetSection(sectionRecord, &s);
        s.pairingStyle = style;
        t.PutSection(sectionRecord, &s);
    }
    INDIVIDUAL Player(short n) {
        INDIVIDUAL p{};
        EXPECT_TRUE(t.GetIndividual(n, &p));
        return p;
    }
    // The opponent of each player in the round (-1 bye, -2 no game), from the stores.
    std::vector<short> Opponents(long round, long count) {
        std::vector<short> out;
        for (short n = 0; n < count; n++) {
            GAME g;
            if (!t.GetGame(Player(n).Game(round), &g)) {
                out.push_back(-2);
                continue;
            }
            out.push_back(g.player1 == n ? g.player2 : g.player1);
        }
        return out;
    }
    // A game already in the round, linked to its players.
    void AddGame(int16_t round, short a, short b, int16_t result, int16_t board) {
        GAME g{};
        g.player1 = a;
        g.player2 = b;
        g.round1 = g.round2 = round;
        g.result = result;
        g.board = board;
        SECTION s;
        t.GetSection(sectionRecord, &s);
        long n = t.AddGameRecord(&g, &s, FALSE);
        GAME stored;
        t.GetGame(static_cast<short>(n), &stored);
        stored.player1 = a;
        stored.player2 = b;
        stored.round1 = stored.round2 = round;
        stored.result = result;
        stored.board = board;
        t.PutGame(static_cast<short>(n), &stored, GamePutGeneral);
        for (short p : {a, b}) {
            if (p < 0) continue;
            INDIVIDUAL r = Player(p);
            r.games[round - 1] = static_cast<int16_t>(n);
            t.PutIndividual(p, &r, PutsGames);
        }
    }
    void Result(long round, short player, int16_t result) {
        short n = Player(player).Game(round);
        GAME g;
        ASSERT_TRUE(t.GetGame(n, &g));
        g.result = result;
        t.PutGame(n, &g, GamePutResult);
    }

    Tournament t;
    long sectionRecord = 0;
    short id = 0;
    TempLevel level;
};

} // namespace

TEST_F(SectionPairing, PostsMutualGamesAndOneByeAndCountsTheRound) {
    AddPlayers(9);
    PAIRINGOPTIONS o = RoundOptions(1);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, o));
    std::vector<short> opponents = Opponents(1, 9);
    long byes = 0;
    for (short n = 0; n < 9; n++) {
        short o2 = opponents[n];
        ASSERT_NE(o2, -2) << n;
        if (o2 < 0) {
            byes++;
            GAME g;
            t.GetGame(Player(n).Game(1), &g);
            EXPECT_EQ(g.result, ResultFullBye);
        } else {
            EXPECT_EQ(opponents[o2], n);
        }
    }
    EXPECT_EQ(byes, 1);
    SECTION s;
    t.GetSection(sectionRecord, &s);
    EXPECT_EQ(s.roundsPaired, 1);

    for (short n = 0; n < 9; n++)
        if (opponents[n] > n) Result(1, n, ResultWin);
    ASSERT_TRUE(PairTournamentRound(t, id, 2, RoundOptions(2)));
    std::vector<short> second = Opponents(2, 9);
    for (short n = 0; n < 9; n++) {
        if (second[n] >= 0) {
            EXPECT_NE(second[n], opponents[n]) << "repeat for " << n;
        }
        EXPECT_FALSE(second[n] < 0 && opponents[n] < 0) << "second bye for " << n;
    }
}

// A game of the round without a result is paired again; one with a result and a
// requested bye keep their players out.
TEST_F(SectionPairing, GamesAlreadyInTheRoundFollowTheEntryRules) {
    AddPlayers(8);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    std::vector<short> first = Opponents(1, 8);
    for (short n = 0; n < 8; n++)
        if (first[n] > n) Result(1, n, ResultDraw);
    // Round 2 already holds: 0-7 unfinished, 1-6 finished, and a half-point bye for 2.
    AddGame(2, 0, 7, ResultNone, 9);
    AddGame(2, 1, 6, ResultWin, 9);
    AddGame(2, 2, -1, ResultDraw, 9);
    ScriptedAlerts alerts;
    alerts.Answer(1); // keep board numbers of forced pairs
    ASSERT_TRUE(PairTournamentRound(t, id, 2, RoundOptions(2)));
    std::vector<short> second = Opponents(2, 8);
    EXPECT_EQ(second[0], 7);
    EXPECT_EQ(second[7], 0);
    EXPECT_EQ(second[1], 6);
    EXPECT_EQ(second[2], -1);
    GAME g;
    ASSERT_TRUE(t.GetGame(Player(0).Game(2), &g));
    EXPECT_EQ(g.board, 9);
    EXPECT_EQ(g.result, ResultNone);
    // Five players entered (0 and 7 forced, 3, 4 and 5): two of the three meet, one has
    // the bye.
    long byes = 0;
    for (short n : {3, 4, 5}) {
        if (second[n] == -1)
            byes++;
        else
            EXPECT_TRUE(second[n] >= 3 && second[n] <= 5 && second[second[n]] == n) << n;
    }
    EXPECT_EQ(byes, 1);
    ASSERT_EQ(alerts.Texts().size(), 1u);
    EXPECT_EQ(alerts.Texts()[0], KeepForcedBoardsText);
}

// Boards that stay taken although their players are not paired: a finished game of the
// round, and the fixed board of an active player who has a requested bye.
TEST_F(SectionPairing, BoardsOfFinishedGamesAndSittingOutPlayersStayTaken) {
    AddPlayers(10);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    std::vector<short> first = Opponents(1, 10);
    for (short n = 0; n < 10; n++)
        if (first[n] > n) Result(1, n, ResultDraw);
    short partner = first[0] == 1 ? 2 : 1; // not his first-round opponent
    AddGame(2, 0, partner, ResultWin, 1);  // finished on board 1
    INDIVIDUAL fixed = Player(9);
    fixed.board = 2; // always plays on board 2, but asked for a bye this round
    t.PutIndividual(9, &fixed, PutsInformation);
    AddGame(2, 9, -1, ResultDraw, -1);
    ScriptedAlerts alerts;
    alerts.Answer(1);
    ASSERT_TRUE(PairTournamentRound(t, id, 2, RoundOptions(2)));
    std::set<int> boards;
    for (short n = 0; n < 10; n++) {
        GAME g;
        if (!t.GetGame(Player(n).Game(2), &g) || g.player2 < 0 || g.result != ResultNone) continue;
        boards.insert(g.board);
    }
    EXPECT_EQ(boards.count(1), 0u) << "board 1 holds a finished game";
    EXPECT_EQ(boards.count(2), 0u) << "board 2 is the fixed board of a player sitting out";
    EXPECT_EQ(boards.size(), 3u);
}

// A Cancel of the top-group question after the round's unfinished game was taken apart:
// the game is linked to its players again and nothing else is posted.
TEST_F(SectionPairing, CancelPutsTheRoundsGamesBack) {
    AddPlayers(6);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    std::vector<short> first = Opponents(1, 6);
    for (short n = 0; n < 6; n++)
        if (first[n] > n) Result(1, n, ResultWin);
    ASSERT_TRUE(PairTournamentRound(t, id, 2, RoundOptions(2)));
    short unfinished = Player(0).Game(2);
    short partner = Opponents(2, 6)[0];
    SECTION s;
    t.GetSection(sectionRecord, &s);
    s.pairingStyle = StyleAcceleratedAll;
    s.pairingFlags = 0x02;
    t.PutSection(sectionRecord, &s);
    PAIRINGOPTIONS o = RoundOptions(2);
    o.askBreak = [](long) { return -1L; };
    ScriptedAlerts alerts; // the boards question comes after the search, never reached
    long gamesBefore = t.GameCount();
    EXPECT_FALSE(PairTournamentRound(t, id, 2, o));
    EXPECT_EQ(t.GameCount(), gamesBefore);
    EXPECT_EQ(Player(0).Game(2), unfinished);
    EXPECT_EQ(Player(partner).Game(2), unfinished);
    EXPECT_TRUE(alerts.Texts().empty());
}

TEST_F(SectionPairing, RefusalsPostNothing) {
    AddPlayers(14);
    SetStyle(StyleRoundRobin);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    long gamesBefore = t.GameCount();
    EXPECT_FALSE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    EXPECT_EQ(t.GameCount(), gamesBefore);
    EXPECT_EQ(alerts.Last(),
              "A round robin of 14 players needs 13 rounds, more than the 12 that can be paired.");
    SECTION s;
    t.GetSection(sectionRecord, &s);
    EXPECT_EQ(s.roundsPaired, 0);
}

TEST_F(SectionPairing, RoundRobinStoresTableSizeAndNumbers) {
    AddPlayers(5);
    SetStyle(StyleRoundRobin);
    for (long round = 1; round <= 5; round++)
        ASSERT_TRUE(PairTournamentRound(t, id, round, RoundOptions(round)));
    SECTION s;
    t.GetSection(sectionRecord, &s);
    EXPECT_EQ(s.rrTableSize, 6);
    std::set<std::pair<short, short>> met;
    for (long round = 1; round <= 5; round++) {
        std::vector<short> o = Opponents(round, 5);
        for (short n = 0; n < 5; n++) {
            if (o[n] > n) {
                EXPECT_TRUE(met.insert({n, o[n]}).second);
            }
        }
    }
    EXPECT_EQ(met.size(), 10u);
}

// Pairing every remaining round: a six-player round robin from round 2 pairs rounds 2
// to 5, and from round 6 none; a refused first round pairs nothing.
TEST_F(SectionPairing, RemainingRoundsOfATable) {
    AddPlayers(6);
    SetStyle(StyleRoundRobin);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    EXPECT_EQ(PairRemainingRounds(t, id, 2, RoundOptions(2)), 5);
    SECTION s;
    t.GetSection(sectionRecord, &s);
    EXPECT_EQ(s.roundsPaired, 5);
    for (long round = 1; round <= 5; round++)
        EXPECT_GE(Player(0).Game(round), 0) << round;
    EXPECT_LT(Player(0).Game(6), 0);
    // Past the table's last round nothing more is paired, not even a next cycle's round.
    EXPECT_EQ(PairRemainingRounds(t, id, 6, RoundOptions(6)), 5);
    EXPECT_LT(Player(0).Game(6), 0);
}

TEST_F(SectionPairing, RemainingRoundsStopAtARefusal) {
    AddPlayers(4);
    SetStyle(StyleScheveningen);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    EXPECT_EQ(PairRemainingRounds(t, id, 1, RoundOptions(1)), 0);
    EXPECT_EQ(t.GameCount(), 0);
    EXPECT_EQ(alerts.Last(),
              "Scheveningen pairings require two and only two\nteam codes. Fix the codes and redo.");
}

// The round's players are entered in name order, as the working set's check leaves it:
// the first of each pair in that order is the game's first player, and boards follow it.
// Store order here is the reverse of name order.
TEST_F(SectionPairing, RoundRobinListsPairsInNameOrder) {
    AddNumberedPlayers({"Dunn", "Cole", "Best", "Ames"});
    SetStyle(StyleRoundRobin);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    struct Expected {
        short player1, player2;
        uint8_t white;                  // 1: player 1 has white
    } games[] = {{3, 1, 0}, {2, 0, 1}}; // Ames-Cole on the first board, Best-Dunn on the next
    SECTION s;
    t.GetSection(sectionRecord, &s);
    for (int k = 0; k < 2; k++) {
        const Expected& e = games[k];
        GAME g;
        ASSERT_TRUE(t.GetGame(Player(e.player1).Game(1), &g)) << k;
        EXPECT_EQ(g.board, s.firstBoard + k);
        EXPECT_EQ(g.player1, e.player1) << k;
        EXPECT_EQ(g.player2, e.player2) << k;
        EXPECT_EQ(g.white, e.white) << k;
    }
}

// The hybrid's round-2 numbers go to the round-1 pairs in name order: the pair of the
// first name takes 1 and N - 1.
TEST_F(SectionPairing, HybridNumbersRoundOnePairsInNameOrder) {
    AddNumberedPlayers({"Dunn", "Cole", "Best", "Ames"});
    SetStyle(StyleRoundRobinHybrid);
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    ASSERT_EQ(Opponents(1, 4), (std::vector<short>{2, 3, 0, 1}));
    for (short n = 0; n < 4; n++)
        if (Opponents(1, 4)[n] > n) Result(1, n, ResultDraw);
    ASSERT_TRUE(PairTournamentRound(t, id, 2, RoundOptions(2)));
    std::set<int16_t> amesPair{Player(3).pairingNumber, Player(1).pairingNumber};
    std::set<int16_t> dunnPair{Player(0).pairingNumber, Player(2).pairingNumber};
    EXPECT_EQ(amesPair, (std::set<int16_t>{1, 3}));
    EXPECT_EQ(dunnPair, (std::set<int16_t>{2, 4}));
}

// A fixed board in a round robin: the boards question belongs to Swiss rounds only, so
// pairing every round asks nothing.
TEST_F(SectionPairing, RoundRobinWithAFixedBoardAsksNothing) {
    AddPlayers(4);
    SetStyle(StyleRoundRobin);
    INDIVIDUAL fixed = Player(0);
    fixed.board = 5;
    t.PutIndividual(0, &fixed, PutsInformation);
    ScriptedAlerts alerts;
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    EXPECT_EQ(PairRemainingRounds(t, id, 2, RoundOptions(2)), 3);
    EXPECT_TRUE(alerts.Texts().empty());
    for (long round = 1; round <= 3; round++) {
        GAME g;
        ASSERT_TRUE(t.GetGame(Player(0).Game(round), &g));
        EXPECT_EQ(g.board, 5) << round;
    }
}

// A player who asked for a half-point bye in round 1 of a five-player round robin: the
// table still has six numbers, his scheduled opponent gets the bye of the missing
// number, and every later round pairs.
TEST_F(SectionPairing, RoundRobinWithARequestedByeInRoundOne) {
    AddNumberedPlayers({"Ames", "Best", "Cole", "Dunn", "Egan"});
    SetStyle(StyleRoundRobin);
    AddGame(1, 0, -1, ResultDraw, -1); // number 1, who was to meet number 5
    ScriptedAlerts alerts;
    ASSERT_TRUE(PairTournamentRound(t, id, 1, RoundOptions(1)));
    SECTION s;
    t.GetSection(sectionRecord, &s);
    EXPECT_EQ(s.rrTableSize, 6);
    EXPECT_EQ(Opponents(1, 5), (std::vector<short>{-1, 3, -1, 1, -1}));
    GAME requested, given;
    ASSERT_TRUE(t.GetGame(Player(0).Game(1), &requested));
    EXPECT_EQ(requested.result, ResultDraw);
    ASSERT_TRUE(t.GetGame(Player(4).Game(1), &given));
    EXPECT_EQ(given.result, ResultFullBye);
    EXPECT_EQ(PairRemainingRounds(t, id, 2, RoundOptions(2)), 5);
    EXPECT_TRUE(alerts.Texts().empty());
    std::set<std::pair<short, short>> met;
    for (long round = 2; round <= 5; round++) {
        std::vector<short> o = Opponents(round, 5);
        for (short n = 0; n < 5; n++) {
            ASSERT_NE(o[n], -2) << "round " << round << " player " << n;
            if (o[n] > n) met.insert({n, o[n]});
        }
    }
    met.insert({1, 3});
    EXPECT_EQ(met.size(), 9u); // everyone met but numbers 1 and 5
    EXPECT_EQ(met.count({0, 4}), 0u);
}

// A saved event: section 2 (records 31 to 38) paired "Accelerated (by Thirds)" after
// round 1, with a re-entry (34 of 32), two round-1 byes and 34's zero-point bye already
// entered for round 2. Round 2 pairs the seven others, with no repeat of round 1.
TEST(SectionPairingFile, AcceleratedThirdsWithAByeInTheRoundPairsRoundTwo) {
    TempLevel temp;
    Tournament t;
    ASSERT_TRUE(
        t.OpenFromPath(ZELVO_TEST_DATA "/tournament/pairing/fixtures/accelerated-thirds-eight-players.pto"));
    const short sectionID = 2;
    ScriptedAlerts alerts;
    ASSERT_TRUE(PairTournamentRound(t, sectionID, 2, RoundOptions(2)));
    EXPECT_TRUE(alerts.Texts().empty());
    SECTION s;
    ASSERT_TRUE(t.GetSectionByID(sectionID, &s));
    EXPECT_EQ(s.roundsPaired, 2);
    INDIVIDUAL p;
    ASSERT_TRUE(t.GetIndividual(34, &p));
    EXPECT_EQ(p.Game(2), 67); // the bye entered before stays
    long pairingByes = 0;
    for (short n : {31, 32, 33, 35, 36, 37, 38}) {
        ASSERT_TRUE(t.GetIndividual(n, &p));
        GAME g, first;
        ASSERT_TRUE(t.GetGame(p.Game(2), &g)) << n;
        EXPECT_EQ(g.round1, 2) << n;
        if (g.player2 < 0) {
            EXPECT_EQ(g.result, ResultFullBye) << n;
            pairingByes++;
            continue;
        }
        short other = g.player1 == n ? g.player2 : g.player1;
        INDIVIDUAL o;
        ASSERT_TRUE(t.GetIndividual(other, &o));
        EXPECT_EQ(o.Game(2), p.Game(2)) << n;
        EXPECT_NE(other, 34) << n;
        ASSERT_TRUE(t.GetGame(p.Game(1), &first));
        EXPECT_TRUE(first.player1 != other && first.player2 != other) << n << " meets " << other << " again";
    }
    EXPECT_EQ(pairingByes, 1);
}
