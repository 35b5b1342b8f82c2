// Whole rounds through the engine's entry point: the invariants of every pairing over
// many generated sections, determinism, the log's total, boards, the gap warning and
// the refusals of bad input.
#include "pairing/PairingEngine.h"
#include "tournament/pairing/PairingSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

// Checks one posted round against the players it was given. A table gives a bye to
// whoever meets a number nobody holds, so only a search must leave n mod 2 byes.
void ExpectPerfectPairing(const SimulatedSection& s, const PAIRINGRESULT& r, const std::string& where,
                          LOGICAL table = FALSE) {
    std::map<int16_t, int16_t> opponent;
    long toPair = 0;
    for (const PAIRINGPLAYER& p : s.players)
        if (p.toPair) toPair++;
    long byes = 0;
    for (const PAIRINGOUTPUT& line : r.pairs) {
        ASSERT_EQ(opponent.count(line.player), 0u) << where << " player " << line.player << " posted twice";
        opponent[line.player] = line.opponent;
        if (line.opponent < 0) {
            byes++;
            continue;
        }
        ASSERT_NE(line.player, line.opponent) << where;
        ASSERT_EQ(opponent.count(line.opponent), 0u)
            << where << " opponent " << line.opponent << " posted twice";
        opponent[line.opponent] = line.player;
    }
    EXPECT_EQ(static_cast<long>(opponent.size()), toPair) << where;
    if (!table) {
        EXPECT_EQ(byes, toPair % 2) << where;
    }
    for (const auto& [player, other] : opponent) {
        if (other < 0) continue;
        const PAIRINGPLAYER* a = nullptr;
        const PAIRINGPLAYER* b = nullptr;
        for (const PAIRINGPLAYER& p : s.players) {
            if (p.record == player) a = &p;
            if (p.record == other) b = &p;
        }
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->reentryFor, b->record) << where << " own re-entry paired";
        if (a->forcedOpponent >= 0) {
            EXPECT_EQ(a->forcedOpponent, other) << where << " forced pair broken";
        }
    }
}

// The total printed by the last "Final" list of a log.
double LastLoggedTotal(const std::string& log) {
    size_t final = log.rfind("Final Pairings");
    size_t at = log.find("Total value ", final);
    if (final == std::string::npos || at == std::string::npos) return NAN;
    return std::strtod(log.c_str() + at + 12, nullptr);
}

struct PlayedCase {
    long players, rounds, style, teams, clubs;
    double unrated;
};

} // namespace

// Every round of many generated sections: a perfect pairing posted, the log's total
// equal to the engine's recomputed total, and repeats only where the section forces
// them.
TEST(PairRound, GeneratedSectionsGivePerfectPairingsEveryRound) {
    const PlayedCase cases[] = {
        {7, 5, StyleSwiss, 0, 0, 0.1},
        {12, 6, StyleSwiss, 3, 0, 0.2},
        {25, 7, StyleSwiss, 0, 4, 0.1},
        {40, 6, StyleAccelerated, 0, 0, 0.1},
        {33, 5, StyleAcceleratedThirds, 0, 0, 0},
        {18, 6, StyleAcceleratedAll, 0, 0, 0.3},
        {21, 5, StyleDecelerated, 0, 0, 0.1},
        {16, 5, StyleOneTwo, 0, 0, 0.1},
        {11, 5, StyleLadder, 0, 0, 0.1},
        {70, 5, StyleSwiss, 6, 8, 0.15},
        {6, 5, StyleAcceleratedAll, 0, 0, 0},
        {9, 7, StyleSwiss, 0, 0, 0.5},
    };
    uint64_t seed = 11;
    for (const PlayedCase& c : cases) {
        for (int repeat = 0; repeat < 3; repeat++) {
            SIMULATIONSETUP setup;
            setup.players = c.players;
            setup.rounds = c.rounds;
            setup.style = c.style;
            setup.teams = c.teams;
            setup.clubs = c.clubs;
            setup.avoidClubs = c.clubs > 0;
            setup.teammatePrefs = c.teams > 0 ? 0 : -999;
            setup.unratedShare = c.unrated;
            setup.seed = seed++;
            SimulatedSection s = MakeSection(setup);
            for (long round = 1; round <= c.rounds; round++) {
                s.Refresh(round);
                StringLogSink log;
                PAIRINGRESULT r =
                    PairSectionRound(s.section, s.players.data(), static_cast<long>(s.players.size()),
                                     s.Options(round, 3), &log);
                std::string where = "n=" + std::to_string(c.players) + " style=" + std::to_string(c.style) +
                                    " round=" + std::to_string(round) + " seed=" + std::to_string(setup.seed);
                ASSERT_TRUE(r.ok) << where << ": " << r.message;
                ExpectPerfectPairing(s, r, where);
                EXPECT_LE(r.totalPenalty, r.naturalPenalty + 1e-9) << where;
                if (!(c.style == StyleAccelerated || c.style == StyleAcceleratedThirds) || round != 2) {
                    EXPECT_NEAR(LastLoggedTotal(log.Text()), r.totalPenalty,
                                1e-5 * std::max(1.0, r.totalPenalty))
                        << where;
                }
                // A repeat is posted only when the section is too small to avoid it.
                if (round <= 3 && c.players >= 12) {
                    for (const PAIRINGOUTPUT& line : r.pairs) {
                        if (line.opponent < 0) continue;
                        const PAIRINGPLAYER* a = s.Find(line.player);
                        for (long k = 0; k < round - 1; k++) {
                            const PAIRINGGAME& g = a->games[k];
                            EXPECT_FALSE(g.player2 >= 0 &&
                                         (g.player1 == line.opponent || g.player2 == line.opponent))
                                << where << " repeat " << line.player << "-" << line.opponent;
                        }
                    }
                }
                s.Play(r, round);
            }
        }
    }
}

namespace {

// Every list index a work record holds (ranges, groups, drop positions, the natural
// opponent) lies inside the list.
void ExpectIndicesInsideTheList(const PairingEngine& e, const std::string& where) {
    long n = e.n;
    auto inside = [n](long k) { return k >= 0 && k < n; };
    for (long i = 0; i < n; i++) {
        const PAIRWORK* p = e.list[i];
        std::string at = where + " index " + std::to_string(i) + " of " + std::to_string(n);
        EXPECT_TRUE(inside(p->targetFirst) && inside(p->targetLast))
            << at << " target " << p->targetFirst << "-" << p->targetLast;
        EXPECT_TRUE((p->wrapFirst == -1 && p->wrapLast == -1) ||
                    (inside(p->wrapFirst) && inside(p->wrapLast)))
            << at << " wrap " << p->wrapFirst << "-" << p->wrapLast;
        EXPECT_TRUE(inside(p->groupFirst) && inside(p->groupLast) && inside(p->placeFirst) &&
                    inside(p->placeLast))
            << at << " group " << p->groupFirst << "-" << p->groupLast << " place " << p->placeFirst << "-"
            << p->placeLast;
        EXPECT_TRUE(inside(p->dropPosition) && inside(p->lastDropper))
            << at << " drop " << p->dropPosition << " last dropper " << p->lastDropper;
        EXPECT_TRUE(p->naturalOpponent == NoOpponent || inside(p->naturalOpponent)) << at;
    }
}

// Builds a round's work records the way the entry point does and checks them after
// each step that sets ranges: the starting pairing, the search, the second pass, and
// the hybrid's table round. Tables of the other styles build no ranges.
void ExpectRoundIndicesInsideTheList(const SimulatedSection& s, long round, const std::string& where) {
    long style = s.section.pairingStyle;
    if (style == StyleRoundRobin || style == StyleScheveningen) return;
    long count = static_cast<long>(s.players.size());
    PairingEngine e(s.section, s.players.data(), count, s.Options(round, 1), nullptr);
    e.SetPairingRules();
    long seed = e.EnterPlayers();
    if (style == StyleRoundRobinHybrid && round >= 2) {
        long N = s.section.rrTableSize;
        if (round == 2) {
            e.PairRRSwissSetup(e.list.data(), e.n);
            N = (e.n + 1) & ~1L;
        }
        ASSERT_TRUE(e.PairRRSwiss(e.list.data(), e.n, N, round)) << where << ": " << e.message;
        ExpectIndicesInsideTheList(e, where + " hybrid");
        return;
    }
    if (style == StyleRoundRobinHybrid) e.rules.style = StyleSwiss;
    ASSERT_TRUE(e.PrepareSwiss(seed)) << where;
    ExpectIndicesInsideTheList(e, where + " natural");
    e.PairByAnnealing(e.list.data(), e.n);
    ExpectIndicesInsideTheList(e, where + " search");
    if (!e.rules.secondPass) return;
    e.PostFirstPassPairings(e.list.data(), e.n);
    ExpectIndicesInsideTheList(e, where + " second pass");
}

} // namespace

// Sections of every style in which the first player withdraws after round 1 and comes
// back as a new entry, and in which players have byes entered before their round is
// paired (from round 3 in the table styles, whose numbers come from round 1 or 2): the
// work records never point outside the list, and every round is a perfect pairing.
TEST(PairRound, ByesInTheRoundAndReentriesKeepEveryIndexInsideTheList) {
    const long styles[] = {StyleSwiss,          StyleAccelerated, StyleAcceleratedThirds,
                           StyleAcceleratedAll, StyleRoundRobin,  StyleRoundRobinHybrid,
                           StyleScheveningen,   StyleDecelerated, StyleOneTwo,
                           StyleLadder};
    uint64_t seed = 101;
    for (long style : styles) {
        for (long players : {7L, 8L, 11L}) {
            for (int repeat = 0; repeat < 2; repeat++) {
                SIMULATIONSETUP setup;
                setup.players = players;
                setup.style = style;
                setup.teams = style == StyleScheveningen ? 2 : 0;
                setup.unratedShare = 0.4;
                setup.seed = seed++;
                SimulatedSection s = MakeSection(setup);
                SimulationRandom draw(setup.seed);
                // Record 1's later entry: not in round 1, then in his place with his number.
                PAIRINGPLAYER again = s.players[0];
                again.record = static_cast<int16_t>(players + 1);
                again.reentryFor = s.players[0].record;
                again.toPair = FALSE;
                for (PAIRINGGAME& g : again.games)
                    g = PAIRINGGAME{};
                s.players.push_back(again);
                LOGICAL table =
                    style == StyleRoundRobin || style == StyleRoundRobinHybrid || style == StyleScheveningen;
                for (long round = 1; round <= 5; round++) {
                    if (round == 2) {
                        s.players[0].toPair = FALSE;
                        s.players.back().toPair = TRUE;
                    }
                    s.Refresh(round);
                    std::vector<PAIRINGPLAYER*> away;
                    long byes = table && round < 3 ? 0 : 1 + draw.Below(2);
                    for (long b = 0; b < byes; b++) {
                        PAIRINGPLAYER& p = s.players[1 + draw.Below(players - 1)];
                        if (!p.toPair) continue;
                        PAIRINGGAME& g = p.games[round - 1];
                        g = PAIRINGGAME{};
                        g.player1 = p.record;
                        g.round1 = static_cast<int16_t>(round);
                        g.result = draw.Below(2) ? ResultLoss : ResultDraw;
                        p.toPair = FALSE;
                        away.push_back(&p);
                    }
                    std::string where = "style=" + std::to_string(style) + " n=" + std::to_string(players) +
                                        " round=" + std::to_string(round) +
                                        " seed=" + std::to_string(setup.seed);
                    ExpectRoundIndicesInsideTheList(s, round, where);
                    PAIRINGRESULT r =
                        PairSectionRound(s.section, s.players.data(), static_cast<long>(s.players.size()),
                                         s.Options(round, 2), nullptr);
                    ASSERT_TRUE(r.ok) << where << ": " << r.message;
                    ExpectPerfectPairing(s, r, where, table && (style != StyleRoundRobinHybrid || round > 1));
                    for (size_t k = 0; k < r.numbers.size(); k++)
                        s.Find(r.numberedRecords[k])->pairingNumber = r.numbers[k];
                    if (r.tableSize) s.section.rrTableSize = static_cast<int8_t>(r.tableSize);
                    s.Play(r, round);
                    for (PAIRINGPLAYER* p : away)
                        p->toPair = TRUE;
                }
            }
        }
    }
}

// The same section, players and options give the same pairing, and the log says so.
TEST(PairRound, SameInputGivesSamePairing) {
    SIMULATIONSETUP setup;
    setup.players = 45;
    setup.seed = 5;
    SimulatedSection s = MakeSection(setup);
    for (long round = 1; round <= 4; round++) {
        s.Refresh(round);
        long saved = s.colorSwitch;
        PAIRINGRESULT a = PairSectionRound(s.section, s.players.data(), 45, s.Options(round, 4), nullptr);
        long after = s.colorSwitch;
        s.colorSwitch = saved;
        PAIRINGRESULT b = PairSectionRound(s.section, s.players.data(), 45, s.Options(round, 4), nullptr);
        ASSERT_TRUE(a.ok && b.ok);
        ASSERT_EQ(a.pairs.size(), b.pairs.size());
        for (size_t k = 0; k < a.pairs.size(); k++) {
            EXPECT_EQ(a.pairs[k].player, b.pairs[k].player);
            EXPECT_EQ(a.pairs[k].opponent, b.pairs[k].opponent);
            EXPECT_EQ(a.pairs[k].color, b.pairs[k].color);
            EXPECT_EQ(a.pairs[k].board, b.pairs[k].board);
        }
        EXPECT_EQ(after, s.colorSwitch);
        s.Play(a, round);
    }
}

// Players with a forced opponent (an unfinished game of the round) end together, and a
// player never meets his own earlier entry even when that is the cheapest pairing left.
TEST(PairRound, ForcedPairsKeptAndReentriesKeptApart) {
    SIMULATIONSETUP setup;
    setup.players = 14;
    setup.seed = 9;
    SimulatedSection s = MakeSection(setup);
    for (long round = 1; round <= 2; round++) {
        s.Refresh(round);
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 14, s.Options(round, 3), nullptr);
        ASSERT_TRUE(r.ok);
        s.Play(r, round);
    }
    s.Refresh(3);
    // Record 14 re-enters as record 13's later entry; records 1 and 12 must meet.
    s.players[12].reentryFor = 14;
    s.players[13].points = s.players[12].points;
    s.players[0].forcedOpponent = 12;
    s.players[11].forcedOpponent = 1;
    for (long effort : {1L, 5L}) {
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 14, s.Options(3, effort), nullptr);
        ASSERT_TRUE(r.ok) << r.message;
        ExpectPerfectPairing(s, r, "effort " + std::to_string(effort));
    }
}

// Board numbers: the first board and the step, boards of fixed players skipped by the
// cursor, a fixed player's pair on his board, and a forced pair's board kept or given up.
TEST(PairRound, BoardNumbersFollowFirstBoardSkipsAndReservedBoards) {
    struct Case {
        int16_t firstBoard;
        uint8_t skips;
        int16_t fixedBoard; // the top player's fixed board, 0 none
        LOGICAL forcedPair; // the two lowest players continue an unfinished game on board 9
        LOGICAL keepForced;
        std::set<int16_t> boards;
    };
    const Case cases[] = {
        {5, 2, 0, FALSE, TRUE, {5, 7, 9, 11}}, {5, 2, 7, FALSE, TRUE, {7, 5, 9, 11}},
        {1, 1, 0, FALSE, TRUE, {1, 2, 3, 4}},  {1, 11, 0, FALSE, TRUE, {1, 2, 3, 4}},
        {1, 1, 3, FALSE, TRUE, {3, 1, 2, 4}},  {1, 1, 0, TRUE, TRUE, {1, 2, 3, 9}},
        {1, 1, 3, TRUE, FALSE, {3, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        SIMULATIONSETUP setup;
        setup.players = 8;
        setup.unratedShare = 0;
        SimulatedSection s = MakeSection(setup);
        for (int i = 0; i < 8; i++)
            s.players[i].SetRating(static_cast<int16_t>(2000 - 100 * i));
        s.section.firstBoard = c.firstBoard;
        s.section.boardSkips = c.skips;
        s.players[0].assignToBoard = c.fixedBoard;
        if (c.forcedPair) {
            s.players[6].forcedOpponent = 8;
            s.players[7].forcedOpponent = 7;
            s.players[6].forcedBoard = s.players[7].forcedBoard = 9;
        }
        PAIRINGOPTIONS o = s.Options(1, 2);
        if (!c.keepForced) o.askKeepForcedBoards = []() -> LOGICAL { return FALSE; };
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 8, o, nullptr);
        ASSERT_TRUE(r.ok) << r.message;
        std::set<int16_t> boards;
        for (const PAIRINGOUTPUT& line : r.pairs) {
            boards.insert(line.board);
            if ((line.player == 1 || line.opponent == 1) && c.fixedBoard) {
                EXPECT_EQ(line.board, c.fixedBoard);
            }
            if (c.forcedPair && c.keepForced && (line.player == 7 || line.player == 8)) {
                EXPECT_EQ(line.board, 9);
            }
        }
        EXPECT_EQ(boards, c.boards) << "first " << c.firstBoard << " skips " << int(c.skips) << " fixed "
                                    << c.fixedBoard;
    }
}

// The boards question comes after a Swiss search, and only when a board is reserved;
// tables never ask it.
TEST(PairRound, BoardsQuestionOnlyInSwissRoundsWithReservedBoards) {
    static long asked;
    struct Case {
        long style;
        int16_t fixedBoard;
        long questions;
    };
    const Case cases[] = {
        {StyleSwiss, 0, 0},
        {StyleSwiss, 3, 1},
        {StyleRoundRobin, 3, 0},
        {StyleScheveningen, 3, 0},
    };
    for (const Case& c : cases) {
        SIMULATIONSETUP setup;
        setup.players = 6;
        setup.style = c.style;
        setup.teams = c.style == StyleScheveningen ? 2 : 0;
        SimulatedSection s = MakeSection(setup);
        if (c.style == StyleScheveningen)
            for (long i = 0; i < 6; i++)
                std::snprintf(s.players[i].team, sizeof s.players[i].team, i < 3 ? "AAA" : "BBB");
        s.players[0].assignToBoard = c.fixedBoard;
        PAIRINGOPTIONS o = s.Options(1, 1);
        asked = 0;
        o.askKeepForcedBoards = []() -> LOGICAL {
            ++asked;
            return TRUE;
        };
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 6, o, nullptr);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(asked, c.questions) << "style " << c.style << " board " << c.fixedBoard;
    }
}

// The gap warning: from two points of difference on, not for round-robin hybrids.
TEST(PairRound, GapWarningFromTwoPoints) {
    for (int gap : {3, 4}) {
        SIMULATIONSETUP setup;
        setup.players = 4;
        SimulatedSection s = MakeSection(setup);
        // One leader alone on top; the rest cannot give him an equal opponent.
        s.players[0].points = static_cast<int16_t>(gap);
        s.players[0].forcedOpponent = 4;
        s.players[3].forcedOpponent = 1;
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 4, s.Options(3, 1), nullptr);
        ASSERT_TRUE(r.ok);
        if (gap == 4)
            EXPECT_EQ(r.message, "Check pairings.  2.0 gap on board 1");
        else
            EXPECT_EQ(r.message, "");
    }
}

// Bad input gives a message and no pairing.
TEST(PairRound, BadInputIsRefusedWithAMessage) {
    struct Case {
        long players;
        long style;
        long round;
        int8_t tableSize;
        const char* message;
    };
    const Case cases[] = {
        {0, StyleSwiss, 1, 0, "There are no players to pair"},
        {14, StyleRoundRobin, 1, 0,
         "A round robin of 14 players needs 13 rounds, more than the 12 that can be paired."},
        {6, StyleRoundRobin, 3, 0, "The round robin table size 0 does not fit the section."},
        {6, StyleRoundRobin, 3, 5, "The round robin table size 5 does not fit the section."},
        {6, StyleRoundRobinHybrid, 3, 0, "The round robin table size is damaged. Redo the second round."},
        {6, StyleScheveningen, 2, 0, "The Scheveningen table size is damaged. Redo the first round."},
        {6, StyleSwiss, 13, 0, "Round 13 cannot be paired: rounds run from 1 to 12."},
    };
    for (const Case& c : cases) {
        SIMULATIONSETUP setup;
        setup.players = c.players;
        setup.style = c.style;
        SimulatedSection s = MakeSection(setup);
        s.section.rrTableSize = c.tableSize;
        PAIRINGRESULT r =
            PairSectionRound(s.section, s.players.data(), c.players, s.Options(c.round, 1), nullptr);
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_TRUE(r.pairs.empty());
        EXPECT_EQ(r.message, c.message);
    }
}

// A round that would pair one person's two entries is refused with their names: a round
// robin whose table brings them together, and a Swiss round of the two alone.
TEST(PairRound, PairingOnePersonsTwoEntriesIsRefusedByName) {
    struct Case {
        long players, style;
        int16_t entry, reentry; // records
    };
    // Round 1 of a four-player table pairs numbers 2 and 4.
    for (const Case c : {Case{4, StyleRoundRobin, 2, 4}, Case{2, StyleSwiss, 1, 2}}) {
        SIMULATIONSETUP setup;
        setup.players = c.players;
        setup.style = c.style;
        SimulatedSection s = MakeSection(setup);
        s.Find(c.reentry)->reentryFor = c.entry;
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), c.players, s.Options(1, 1), nullptr);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.pairs.empty());
        EXPECT_EQ(r.message, "Player 00" + std::to_string(c.entry) + " and Player 00" +
                                 std::to_string(c.reentry) +
                                 "-RE are entries of the same player and cannot be paired.\nWithdraw one of "
                                 "the two entries and redo.");
    }
}

// Forced clubs in a section made of two clubs, of 11 and 9 players: every round is
// paired, and round 1 holds as many clubmate pairs as two clubs of those sizes allow.
TEST(PairRound, ForcedClubsPairClubmatesTogether) {
    SIMULATIONSETUP setup;
    setup.players = 20;
    setup.seed = 77;
    SimulatedSection s = MakeSection(setup);
    for (long i = 0; i < 20; i++)
        std::snprintf(s.players[i].club, sizeof s.players[i].club, "%s",
                      i % 2 == 0 || i == 19 ? "NORTH" : "SOUTH");
    s.section.pairingPrefs = 0x02;
    for (long round = 1; round <= 5; round++) {
        s.Refresh(round);
        PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 20, s.Options(round, 3), nullptr);
        std::string where = "round " + std::to_string(round);
        ASSERT_TRUE(r.ok) << where << ": " << r.message;
        ExpectPerfectPairing(s, r, where);
        if (round == 1) {
            long clubmates = 0;
            for (const PAIRINGOUTPUT& line : r.pairs)
                if (line.opponent >= 0 &&
                    std::string(s.Find(line.player)->club) == std::string(s.Find(line.opponent)->club))
                    clubmates++;
            EXPECT_EQ(clubmates, 9);
        }
        s.Play(r, round);
    }
}
