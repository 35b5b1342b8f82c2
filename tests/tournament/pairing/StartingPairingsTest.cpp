// Accelerations and starting pairings: the scores an accelerated style adds, the natural
// pairing's halves, odd groups and accelerated groups, and the second pass.
#include "tournament/pairing/PairingSimulation.h"
#include "tournament/pairing/PairingTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Pair and order scores added to the player at rating position i.
struct Added {
    long position;
    int16_t points; // before
    // Totals expected after the call, not increments: {10, 2, 4, 4} is a player who had 2 and is
    // raised to 4, {0, 2, 2, 2} one who gains nothing.
    int16_t pairScore, orderScore;
};

} // namespace

TEST(Accelerations, ScoresAddedByStyleAndRound) {
    struct Case {
        const char* what;
        long style, players, round;
        // Sets pairingFlags to 1. In the thirds cases this doubles what round 1 gives: position 7
        // goes from 2 to 4 and position 8 from 1 to 2.
        LOGICAL addedScore;
        std::vector<Added> expected;
        // Expected rules.activeStyle; 0 where the style no longer applies in that round, as for
        // StyleAccelerated in round 3, and the scores then equal the points.
        uint16_t activeStyle;
    };
    // In "style 1 round 2" positions 0 to 9 are the top half. A top-half winner (position 2) rises
    // to 4 and stands alone; everyone else listed shares pairScore 2, and orderScore ranks them
    // inside that group: top-half players with 0 or 1 point get 3, a lower-half winner 2, a
    // lower-half draw 1 and a lower-half loser 0.
    const Case cases[] = {
        {"style 1 round 1", StyleAccelerated, 20, 1, FALSE, {{0, 0, 1, 1}, {9, 0, 1, 1}, {10, 0, 0, 0}}, 1},
        {"thirds",
         StyleAcceleratedThirds,
         20,
         1,
         FALSE,
         {{7, 0, 2, 2}, {8, 0, 1, 1}, {15, 0, 1, 1}, {16, 0, 0, 0}},
         2},
        {"thirds added", StyleAcceleratedThirds, 20, 1, TRUE, {{7, 0, 4, 4}, {8, 0, 2, 2}, {16, 0, 0, 0}}, 2},
        {"style 1 round 2",
         StyleAccelerated,
         20,
         2,
         FALSE,
         {{2, 2, 4, 4}, {3, 0, 2, 3}, {14, 2, 2, 2}, {15, 0, 2, 0}, {4, 1, 2, 3}, {16, 1, 2, 1}},
         1},
        {"style 1 round 3", StyleAccelerated, 20, 3, FALSE, {{0, 0, 0, 0}}, 0},
        {"decelerated round 1", StyleDecelerated, 20, 1, FALSE, {{0, 0, 0, 0}, {19, 0, 0, 0}}, 7},
        {"decelerated round 2", StyleDecelerated, 20, 2, FALSE, {{0, 2, 2, 2}, {10, 2, 4, 4}}, 7},
        {"decelerated round 4", StyleDecelerated, 20, 4, FALSE, {{10, 2, 2, 2}}, 0},
        {"ladder round 5", StyleLadder, 20, 5, FALSE, {{0, 4, 6, 6}, {10, 4, 4, 4}}, 9},
        {"all rounds round 5", StyleAcceleratedAll, 20, 5, FALSE, {{9, 4, 6, 6}, {10, 4, 4, 4}}, 3},
    };
    for (const Case& c : cases) {
        EngineBench b(c.players, c.round);
        b.section.pairingStyle = static_cast<int16_t>(c.style);
        if (c.addedScore) b.section.pairingFlags = 1;
        for (const Added& a : c.expected)
            b.players[a.position].points = a.points;
        PairingEngine& e = b.Build();
        ASSERT_EQ(e.HandleAccelerators(b.List(), c.players, c.round), 1);
        EXPECT_EQ(e.rules.activeStyle, c.activeStyle) << c.what;
        EXPECT_EQ(e.rules.strictInterchanges, c.round == 2 && c.activeStyle ? 1u : 0u) << c.what;
        // The second pass is expected for StyleAccelerated in round 2 and nowhere else in the
        // table. The condition ignores addedScore, so a new round 2 case of that style with the
        // flag set would have to extend it.
        EXPECT_EQ(e.rules.secondPass, c.style == StyleAccelerated && c.round == 2 ? 1u : 0u) << c.what;
        for (const Added& a : c.expected) {
            // Ratings fall with the record number, so the rating order is the record order.
            const PAIRWORK* p = nullptr;
            // Looked up by record rather than by list index, so the check does not depend on how
            // the call leaves the list ordered.
            for (long i = 0; i < c.players; i++)
                if (b.At(i)->playerRecord == a.position) p = b.At(i);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->pairScore, a.pairScore) << c.what << " position " << a.position;
            EXPECT_EQ(p->orderScore, a.orderScore) << c.what << " position " << a.position;
            // Acceleration may move pairScore and orderScore, but realScore has to stay at the
            // points actually earned.
            EXPECT_EQ(p->realScore, a.points) << c.what;
        }
    }
}

TEST(Accelerations, TopGroupAskedWhenTheSectionSaysSo) {
    EngineBench b(20);
    b.section.pairingStyle = StyleAccelerated;
    b.section.pairingFlags = 0x02;
    // Static storage lets the lambdas below write the variable without capturing it.
    static long offered = 0;
    b.options.askBreak = [](long suggested) {
        offered = suggested;
        return 4L;
    };
    PairingEngine& e = b.Build();
    ASSERT_EQ(e.HandleAccelerators(b.List(), 20, 1), 1);
    // With no remembered size the suggestion is half the section, 20 / 2 = 10. The answer 4
    // overrides it, so positions 0 to 3 are raised and position 4 is the first one left at 0.
    EXPECT_EQ(offered, 10);
    EXPECT_EQ(b.At(3)->pairScore, 1);
    EXPECT_EQ(b.At(4)->pairScore, 0);
    // The size the caller remembers is offered; a Cancel stops the round.
    b.options.topGroup = 4;
    b.options.askBreak = [](long suggested) {
        offered = suggested;
        return -1L;
    };
    PairingEngine& again = b.Build();
    // A return of 0 is the refusal that follows the -1 answer; the other calls expect 1.
    EXPECT_EQ(again.HandleAccelerators(b.List(), 20, 1), 0);
    EXPECT_EQ(offered, 4);
}

// The engine remembers no size from one pairing to the next: unasked, a section takes
// the size it is given, else the half of its own.
TEST(Accelerations, ASectionPairedLaterTakesNoEarlierTopGroup) {
    struct Case {
        const char* what;
        long players;
        long given;    // the options' size; -1 none
        long answered; // the question's answer; -1 not asked
        long top;      // the size taken
    };
    // The order of the cases matters: the answer 4 comes first, so a size that leaked out of one
    // pairing would show up in the next case as a top group of 4 instead of 40 / 2 = 20.
    const Case cases[] = {
        {"asked", 20, -1, 4, 4},
        {"a larger section next, unasked", 40, -1, -1, 20},
        {"a smaller section next, unasked", 12, -1, -1, 6},
        {"a size given, unasked", 40, 6, -1, 6},
    };
    static long answer = -1;
    for (const Case& c : cases) {
        EngineBench b(c.players);
        b.section.pairingStyle = StyleAccelerated;
        b.section.pairingFlags = 0x02;
        b.options.topGroup = c.given;
        answer = c.answered;
        // In the unasked cases the section still carries flag 0x02 but no callback is installed
        // here, so the size has to come from topGroup or from half the section.
        if (c.answered != -1) b.options.askBreak = [](long) { return answer; };
        ASSERT_EQ(b.Build().HandleAccelerators(b.List(), c.players, 1), 1) << c.what;
        // Checking both sides of the seam pins the size exactly: the last raised position is top -
        // 1 and the first unraised one is top.
        EXPECT_EQ(b.At(c.top - 1)->pairScore, 1) << c.what;
        EXPECT_EQ(b.At(c.top)->pairScore, 0) << c.what;
    }
}

namespace {

// Shapes a list of given (pairScore, orderScore) pairs and builds the natural pairing.
std::vector<long> Natural(const std::vector<std::pair<int16_t, int16_t>>& scores) {
    long n = static_cast<long>(scores.size());
    EngineBench b(n);
    PairingEngine& e = b.Build();
    // The scores go straight into the built list, with no call to HandleAccelerators, so a case
    // can describe any mix of groups. Nothing here sorts them; the cases list them best first.
    for (long i = 0; i < n; i++) {
        b.At(i)->pairScore = scores[i].first;
        b.At(i)->orderScore = scores[i].second;
    }
    e.NaturalPairings(b.List(), n);
    std::vector<long> opponent;
    for (long i = 0; i < n; i++)
        opponent.push_back(b.At(i)->opponent);
    return opponent;
}

} // namespace

TEST(NaturalPairing, HalvesOddGroupsAndAcceleratedGroups) {
    struct Case {
        const char* what;
        std::vector<std::pair<int16_t, int16_t>> scores;
        // Opponents as list indexes, -1 for a bye; every pair therefore appears twice, once from
        // each side.
        std::vector<long> opponents;
    };
    // A group is split in half and the halves meet in order: four players give 0-2 and 1-3. The
    // odd player drops to the top of the next group, so in a group of five index 4 meets 5.
    // Players whose orderScore exceeds their pairScore are the up players and meet those below.
    // With six up and four below, the surplus of two plays 0-1 and the rest go 2-6, 3-7, 4-8, 5-9;
    // a surplus of one, as in the last case, takes the bye.
    const Case cases[] = {
        {"two groups", {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {2, 2}, {2, 2}}, {2, 3, 0, 1, 5, 4}},
        {"odd group of five",
         {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {2, 2}, {2, 2}, {2, 2}},
         {2, 3, 0, 1, 5, 4, 7, 6}},
        {"odd section", {{2, 2}, {2, 2}, {2, 2}, {0, 0}, {0, 0}}, {1, 0, 3, 2, -1}},
        {"carry over a group",
         {{4, 4}, {4, 4}, {4, 4}, {2, 2}, {2, 2}, {2, 2}, {0, 0}, {0, 0}},
         {1, 0, 3, 2, 5, 4, 7, 6}},
        {"accelerated group", {{2, 3}, {2, 3}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}, {2, 3, 0, 1, 5, 4}},
        // Four up players with only two below: the surplus meets itself, no extra byes.
        {"up group larger than the rest",
         {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {0, 0}, {0, 0}},
         {1, 0, 4, 5, 2, 3}},
        {"six up players, four below",
         {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {1, 0, 6, 7, 8, 9, 2, 3, 4, 5}},
        {"odd surplus", {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {0, 0}, {0, 0}, {0, 0}}, {-1, 4, 5, 6, 1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Natural(c.scores), c.opponents) << c.what;
}

// Place groups hold players the place order cannot tell apart: equal ratings (unrated
// players above all) at the seam of two score groups stay in their own groups.
TEST(NaturalPairing, PlaceGroupsStayInsideScoreGroups) {
    struct Case {
        const char* what;
        std::vector<int16_t> points, ratings;
        std::vector<std::pair<int16_t, int16_t>> places;
    };
    // Expected first and last index of each place group. In the second case four unrated players
    // sit at indexes 1 to 4, but the score changes after index 2, so they form 1-2 and 3-4 rather
    // than one group 1-4.
    const Case cases[] = {
        {"equal ratings at the seam",
         {4, 4, 2, 2},
         {2000, 1800, 1800, 1600},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"unrated at the seam",
         {4, 4, 4, 2, 2, 2},
         {2000, Unrated, Unrated, Unrated, Unrated, 1500},
         {{0, 0}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        long n = static_cast<long>(c.points.size());
        EngineBench b(n);
        for (long i = 0; i < n; i++) {
            b.players[i].points = c.points[i];
            b.players[i].SetRating(c.ratings[i]);
        }
        PairingEngine& e = b.Build();
        e.NaturalPairings(b.List(), n);
        for (long i = 0; i < n; i++) {
            EXPECT_EQ(b.At(i)->placeFirst, c.places[i].first) << c.what << " index " << i;
            EXPECT_EQ(b.At(i)->placeLast, c.places[i].second) << c.what << " index " << i;
            EXPECT_GE(b.At(i)->placeFirst, b.At(i)->groupFirst) << c.what << " index " << i;
            EXPECT_LE(b.At(i)->placeLast, b.At(i)->groupLast) << c.what << " index " << i;
        }
    }
}

// The natural pairing of generated accelerated sections always has n mod 2 byes.
TEST(NaturalPairing, ByesMatchTheParityOfTheSection) {
    for (long n = 2; n <= 25; n++) {
        for (long round : {1L, 2L, 3L}) {
            SIMULATIONSETUP setup;
            setup.players = n;
            setup.style = StyleAcceleratedAll;
            // Gives each combination of n and round its own seed, since round stays below 7, and
            // keeps a failure repeatable.
            setup.seed = static_cast<uint64_t>(n * 7 + round);
            SimulatedSection s = MakeSection(setup);
            // Earlier rounds are paired and played in full, so the tested round starts from scores
            // and opponents that really arose.
            for (long r = 1; r < round; r++) {
                s.Refresh(r);
                s.Play(PairSectionRound(s.section, s.players.data(), n, s.Options(r, 1), nullptr), r);
            }
            s.Refresh(round);
            // The engine is driven step by step and stopped after PrepareSwiss, before
            // PairByAnnealing, so the opponents read below are still those of the starting
            // pairing.
            PairingEngine e(s.section, s.players.data(), n, s.Options(round, 1), nullptr);
            e.SetPairingRules();
            ASSERT_TRUE(e.PrepareSwiss(e.EnterPlayers()));
            long byes = 0;
            for (long i = 0; i < n; i++) {
                long o = e.list[i]->opponent;
                if (o < 0)
                    byes++;
                else
                    EXPECT_EQ(e.list[o]->opponent, i);
            }
            EXPECT_EQ(byes, n % 2) << "n " << n << " round " << round;
        }
    }
}

// Round 2 of an accelerated section without added score: the round-1 winners' pairs of
// the first search stay; everyone else is paired again on real scores.
TEST(SecondPass, KeepsTheWinnersPairs) {
    SIMULATIONSETUP setup;
    setup.players = 24;
    setup.style = StyleAccelerated;
    setup.seed = 31;
    SimulatedSection s = MakeSection(setup);
    s.Refresh(1);
    s.Play(PairSectionRound(s.section, s.players.data(), 24, s.Options(1, 1), nullptr), 1);
    s.Refresh(2);
    PairingEngine e(s.section, s.players.data(), 24, s.Options(2, 1), nullptr);
    e.SetPairingRules();
    ASSERT_TRUE(e.PrepareSwiss(e.EnterPlayers()));
    ASSERT_TRUE(e.rules.secondPass);
    e.PairByAnnealing(e.list.data(), 24);
    // Keyed by player record because the second pass may move players to other list positions.
    // Both directions are stored, so a winner's opponent is held to the pair even if he did not
    // win himself.
    std::map<int16_t, int16_t> kept;
    for (PAIRWORK* p : e.list)
        if (p->realScore == 2 && p->opponent >= 0) {
            kept[p->playerRecord] = e.list[p->opponent]->playerRecord;
            kept[e.list[p->opponent]->playerRecord] = p->playerRecord;
        }
    // With no kept pairs the comparison further down would pass without checking anything.
    ASSERT_FALSE(kept.empty());
    e.PostFirstPassPairings(e.list.data(), 24);
    long byes = 0;
    for (long i = 0; i < 24; i++) {
        PAIRWORK* p = e.list[i];
        EXPECT_EQ(p->index, i);
        // The second pass works on real scores, so no acceleration may remain in pairScore.
        EXPECT_EQ(p->pairScore, p->realScore);
        if (p->opponent < 0) {
            byes++;
            continue;
        }
        EXPECT_EQ(e.list[p->opponent]->opponent, i);
        if (kept.count(p->playerRecord)) {
            EXPECT_EQ(e.list[p->opponent]->playerRecord, kept[p->playerRecord]);
        } else {
            // The players paired again hold the ranges of their new positions.
            EXPECT_TRUE(p->groupFirst <= i && i <= p->groupLast && p->placeFirst <= i && i <= p->placeLast)
                << i << " group " << p->groupFirst << "-" << p->groupLast;
        }
    }
    // 24 players is an even number, so keeping some pairs must not leave anyone over among the
    // rest.
    EXPECT_EQ(byes, 0);
}
