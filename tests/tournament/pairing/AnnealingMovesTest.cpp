// Single moves of the search: after every move the pairing is still perfect, every
// stored pair cost equals a fresh evaluation, the running total equals a fresh
// recomputation and the moves' table agrees with the records; the table's distances and
// colour conflicts are those of the penalty function; move weights stay finite whatever
// the score gaps.
#include "tournament/pairing/PairingSimulation.h"
#include "tournament/pairing/PairingTestSupport.h"
#include "base/Services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The section of the given size after rounds - 1 rounds, its engine ready for the search.
struct Prepared {
    SimulatedSection s;
    std::unique_ptr<PairingEngine> e;
};

Prepared Prepare(long n, long round, long style, uint64_t seed) {
    SIMULATIONSETUP setup;
    setup.players = n;
    setup.style = style;
    setup.seed = seed;
    setup.teams = 5;
    setup.teammatePrefs = 0;
    Prepared p{MakeSection(setup), nullptr};
    for (long r = 1; r < round; r++) {
        p.s.Refresh(r);
        p.s.Play(PairSectionRound(p.s.section, p.s.players.data(), n, p.s.Options(r, 1), nullptr), r);
    }
    p.s.Refresh(round);
    p.e = std::make_unique<PairingEngine>(p.s.section, p.s.players.data(), n, p.s.Options(round, 1), nullptr);
    p.e->SetPairingRules();
    EXPECT_TRUE(p.e->PrepareSwiss(p.e->EnterPlayers()));
    return p;
}

// What the table keeps of each entry's present pair is what the records say now.
void ExpectTableCurrent(PairingEngine& e, const char* where, long move) {
    PAIRWORK** l = e.list.data();
    for (long i = 0; i < e.n; i++) {
        PAIRWORK* p = l[i];
        PAIRWORK* o = p->opponent >= 0 ? l[p->opponent] : nullptr;
        const MoveTable::COLUMNS& t = e.moves.Columns();
        ASSERT_EQ(t.opponent[i], o ? p->opponent : e.moves.Bye())
            << where << " move " << move << " player " << i;
        ASSERT_EQ(static_cast<long>(t.pairDistance[i]), PairingDistance(p, o))
            << where << " move " << move << " player " << i;
        ASSERT_EQ(long{t.pairReach[i]} * t.pairReach[i], PairingDistance(p, o))
            << where << " move " << move << " player " << i;
        ASSERT_EQ(t.opponentScore[i], o ? o->pairScore : -1) << where << " move " << move << " player " << i;
        long s = ColorSituation(p, o, FALSE);
        ASSERT_EQ(static_cast<long>(t.pairColour[i]), s * s) << where << " move " << move << " player " << i;
        ASSERT_EQ(t.opponentColour[i], MoveTable::ColourCode(o ? o->colorNeed : 0))
            << where << " move " << move << " player " << i;
        ASSERT_EQ(t.halves[i] >= MoveTable::PairSameHalf, o && SameHalf(p->part, o->part))
            << where << " move " << move << " player " << i;
        ASSERT_EQ(t.penalty[i], p->penalty) << where << " move " << move << " player " << i;
        ASSERT_EQ(t.majorBase[i] != 0, p->majorBase != 0) << where << " move " << move << " player " << i;
        ASSERT_EQ(t.scoreGap[i] != 0, p->scoreGap != 0) << where << " move " << move << " player " << i;
    }
}

void ExpectSound(PairingEngine& e, const ANNEAL& state, const char* where, long move) {
    long n = e.n;
    PAIRWORK** l = e.list.data();
    ExpectTableCurrent(e, where, move);
    long byes = 0;
    for (long i = 0; i < n; i++) {
        long o = l[i]->opponent;
        ASSERT_NE(o, i) << where << " move " << move;
        if (o < 0) {
            byes++;
            continue;
        }
        ASSERT_LT(o, n);
        ASSERT_EQ(l[o]->opponent, i) << where << " move " << move;
        ASSERT_EQ(l[o]->penalty, l[i]->penalty) << where << " move " << move;
    }
    ASSERT_EQ(byes, n % 2) << where << " move " << move;
    for (long i = 0; i < n; i++) {
        PAIRWORK* p = l[i];
        if (p->opponent >= 0 && p->opponent < i) continue;
        double stored = p->penalty;
        ASSERT_TRUE(std::isfinite(stored));
        double fresh = e.TestPenaltyFunction(p, p->opponent >= 0 ? l[p->opponent] : nullptr, l, n);
        ASSERT_DOUBLE_EQ(stored, fresh) << where << " move " << move << " player " << i;
    }
    std::vector<double> penalties;
    for (long i = 0; i < n; i++)
        penalties.push_back(l[i]->penalty);
    double total = e.RecomputeValues(l, n);
    ASSERT_NEAR(state.current, total, 1e-6 * std::max(1.0, std::fabs(total))) << where << " move " << move;
    ASSERT_LE(state.best, state.current + 1e-6);
    for (long i = 0; i < n; i++)
        l[i]->penalty = penalties[i];
}

} // namespace

TEST(AnnealingMoves, EveryMoveLeavesAPerfectPairingWithTrueCosts) {
    struct Case {
        long n, round, style;
    };
    for (const Case c : {Case{9, 4, StyleSwiss}, Case{24, 3, StyleAcceleratedAll}, Case{41, 5, StyleSwiss},
                         Case{16, 2, StyleOneTwo}}) {
        Prepared p = Prepare(c.n, c.round, c.style, static_cast<uint64_t>(c.n));
        PairingEngine& e = *p.e;
        PAIRWORK** l = e.list.data();
        ANNEAL state{};
        state.current = state.best = e.RecomputeValues(l, c.n);
        e.PostBestPairing(l, c.n);
        e.annealRatio = 1.5;
        long moves = 0;
        for (double T : {16384.0, 600.0, 63.0, 1.0, e.weights.distanceWeight}) {
            state.temperature = T;
            for (long k = 0; k < 400; k++, moves++) {
                long polish = k % 5 == 4 ? l[k % c.n]->pairScore : -1;
                long code = e.TryNewPairing(l, c.n, &state, polish);
                ASSERT_TRUE(code == 0 || code == 1 || code == 8 || code == 24);
                ExpectSound(e, state, "moves", moves);
            }
        }
        // The best pairing kept by the moves is what it claims.
        e.ReturnToBestPairing(l, c.n);
        e.EraseQuickieList(c.n);
        EXPECT_NEAR(e.RecomputeValues(l, c.n), state.best, 1e-6 * std::max(1.0, std::fabs(state.best)));
    }
}

// The table keeps the distances of a list short enough and computes those of a longer
// one; either way they are the penalty function's, byes included, as are the colour
// conflicts it reads from the colour needs.
TEST(AnnealingMoves, TheTablesDistancesAndColoursAreThePenaltyFunctions) {
    struct Case {
        long n, round, style;
    };
    for (const Case c :
         {Case{41, 4, StyleSwiss}, Case{24, 3, StyleAcceleratedAll}, Case{33, 5, StyleOneTwo}}) {
        Prepared p = Prepare(c.n, c.round, c.style, static_cast<uint64_t>(c.n) + 7);
        PAIRWORK** l = p.e->list.data();
        for (size_t tableBytes : {MoveTable::DistanceTableBytes, size_t{0}}) {
            MoveTable table;
            table.Build(l, c.n, tableBytes);
            auto at = [&](long k) { return k == table.Bye() ? nullptr : l[k]; };
            for (long a = 0; a <= c.n; a++) {
                const uint16_t* row = table.Row(a, 0);
                for (long b = 0; b <= c.n; b++) {
                    if (a == table.Bye() && b == table.Bye()) continue;
                    long expected = PairingDistance(at(a), at(b));
                    ASSERT_EQ(table.Distance(a, b), expected) << c.n << " players, " << a << " and " << b;
                    ASSERT_EQ(long{row[b]} * row[b], expected) << c.n << " players, row " << a << " at " << b;
                }
            }
        }
    }
    PAIRWORK a{}, b{};
    for (int32_t needA = -4; needA <= 4; needA++)
        for (int32_t needB = -4; needB <= 4; needB++) {
            a.colorNeed = needA;
            b.colorNeed = needB;
            long s = ColorSituation(&a, &b, FALSE);
            EXPECT_EQ(MoveTable::ColourSquare(MoveTable::ColourCode(needA), MoveTable::ColourCode(needB)),
                      s * s)
                << needA << " against " << needB;
        }
}

// Score gaps far beyond a normal event (a team section on game points): the move weights
// would overflow as plain exponentials; the search must still pair everyone properly.
TEST(AnnealingMoves, HugeScoreGapsGiveNoOverflowOrSelfPairing) {
    EngineBench b(12, 12);
    PairingEngine& e = b.Build();
    for (long i = 0; i < 12; i++) {
        b.At(i)->pairScore = b.At(i)->orderScore = static_cast<int16_t>(4000 - 300 * i);
        b.At(i)->realScore = b.At(i)->pairScore;
    }
    e.lowestScore = b.At(11)->pairScore;
    e.highestScore = b.At(0)->pairScore;
    e.roundsDone = 11;
    e.NaturalPairings(b.List(), 12);
    e.options.effort = 2;
    e.PairByAnnealing(b.List(), 12);
    for (long i = 0; i < 12; i++) {
        long o = b.At(i)->opponent;
        ASSERT_GE(o, 0);
        EXPECT_NE(o, i);
        EXPECT_EQ(b.At(o)->opponent, i);
        EXPECT_TRUE(std::isfinite(b.At(i)->penalty));
        EXPECT_TRUE(std::isfinite(b.At(i)->moveWeight));
    }
    EXPECT_TRUE(std::isfinite(e.finalTotal));
    EXPECT_LE(e.finalTotal, e.naturalTotal);
}

namespace {

long passesRun = 0;
void CountPass(const char* title) {
    if (title && !title[0]) passesRun++;
}

// Passes of one search (effort 1) over n players after a round of drawn games between
// neighbours: every repeat is avoidable unless the round-1 games are forced again.
long PassesAfterNeighbourDraws(long n, LOGICAL forceRepeats) {
    EngineBench b(n, 2);
    for (int16_t k = 0; k + 1 < n; k += 2)
        b.Game(0, k, static_cast<int16_t>(k + 1), ResultDraw);
    for (PAIRINGPLAYER& p : b.players)
        p.points = 1;
    if (forceRepeats)
        for (int16_t k = 0; k < n; k++)
            b.players[k].forcedOpponent = static_cast<int16_t>(k ^ 1);
    b.options.effort = 1;
    PairingEngine& e = b.Build(); // entry order: record numbers are list positions
    e.lowestScore = e.highestScore = 1;
    e.NaturalPairings(b.List(), n);
    ResetServices();
    Services().beginWorking = CountPass;
    passesRun = 0;
    e.PairByAnnealing(b.List(), n);
    ResetServices();
    return passesRun;
}

} // namespace

// The extra passes are for a best pairing that really repeats a game, not for faults left
// on the records by exchanges the search tried and turned down.
TEST(AnnealingPasses, ExtraPassesOnlyForARepeatedGame) {
    for (long n : {8L, 12L, 20L})
        EXPECT_EQ(PassesAfterNeighbourDraws(n, FALSE), 1) << n << " players";
    EXPECT_EQ(PassesAfterNeighbourDraws(8, TRUE), 4);
}
