// The search against the exact optimum: on sections small enough for a bitmask
// dynamic programme over the same pair costs, the engine's pairing at the default
// effort should cost the minimum, and never miss it by a repeated game. Also checks
// that pair costs are symmetric, that a cached cost equals a fresh one, and that the
// engine's total is the sum of its pairs' costs.
#include "pairing/PairingEngine.h"
#include "tournament/pairing/PairingSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Costs of every pair (and of every bye, as pairs with a dummy player n) over the
// starting pairing the engine has built, with the failure bits of each.
struct CostMatrix {
    long size = 0;
    std::vector<double> cost;
    std::vector<uint32_t> bits;
    double& At(long i, long j) { return cost[static_cast<size_t>(i * size + j)]; }
    uint32_t& Bits(long i, long j) { return bits[static_cast<size_t>(i * size + j)]; }
};

CostMatrix PairCosts(PairingEngine& e) {
    long n = e.n;
    CostMatrix m;
    m.size = n + (n % 2);
    m.cost.assign(static_cast<size_t>(m.size * m.size), 0);
    m.bits.assign(m.cost.size(), 0);
    PAIRWORK** l = e.list.data();
    for (long i = 0; i < n; i++) {
        for (long j = i + 1; j < n; j++) {
            e.EraseQuickieList(n);
            double fresh = e.TestPenaltyFunction(l[i], l[j], l, n);
            double cached = e.TestPenaltyFunction(l[j], l[i], l, n);
            EXPECT_EQ(fresh, cached) << "pair " << i << "-" << j;
            e.EraseQuickieList(n);
            EXPECT_EQ(e.TestPenaltyFunction(l[j], l[i], l, n), fresh) << "pair " << j << "-" << i;
            m.At(i, j) = m.At(j, i) = fresh;
            m.Bits(i, j) = m.Bits(j, i) = l[i]->failures;
        }
        if (n % 2) {
            m.At(i, n) = m.At(n, i) = e.TestPenaltyFunction(l[i], nullptr, l, n);
            m.Bits(i, n) = m.Bits(n, i) = l[i]->failures;
        }
    }
    e.EraseQuickieList(n);
    return m;
}

// Minimum-cost perfect matching by a dynamic programme over subsets.
double ExactMinimum(CostMatrix& m, std::vector<long>& partner) {
    long v = m.size;
    size_t states = size_t{1} << v;
    std::vector<double> best(states, INFINITY);
    std::vector<signed char> choice(states, -1), chosenWith(states, -1);
    best[0] = 0;
    for (size_t mask = 0; mask < states; mask++) {
        if (best[mask] == INFINITY) continue;
        long i = 0;
        while (i < v && (mask >> i & 1))
            i++;
        if (i == v) continue;
        for (long j = i + 1; j < v; j++) {
            if (mask >> j & 1) continue;
            size_t next = mask | (size_t{1} << i) | (size_t{1} << j);
            double c = best[mask] + m.At(i, j);
            if (c < best[next]) {
                best[next] = c;
                choice[next] = static_cast<signed char>(j);
                chosenWith[next] = static_cast<signed char>(i);
            }
        }
    }
    partner.assign(static_cast<size_t>(v), -1);
    size_t mask = states - 1;
    while (mask) {
        long j = choice[mask];
        long i = chosenWith[mask];
        partner[i] = j;
        partner[j] = i;
        mask &= ~((size_t{1} << i) | (size_t{1} << j));
    }
    return best[states - 1];
}

long Repeats(CostMatrix& m, const std::vector<long>& partner) {
    long count = 0;
    for (long i = 0; i < m.size; i++)
        if (partner[i] > i && (m.Bits(i, partner[i]) & FailDuplicate)) count++;
    return count;
}

} // namespace

namespace {

struct QualityCount {
    long rounds = 0, hits = 0, repeatMisses = 0;
};

// Plays generated sections of 8 to 20 players over six rounds at the given effort and
// compares every round's search with the exact minimum.
QualityCount Measure(long effort) {
    const long styles[] = {StyleSwiss, StyleAcceleratedAll, StyleOneTwo, StyleSwiss};
    QualityCount q;
    uint64_t seed = 100;
    for (long n : {8L, 11L, 13L, 16L, 19L, 20L}) {
        for (long style : styles) {
            SIMULATIONSETUP setup;
            setup.players = n;
            setup.style = style;
            setup.seed = seed++;
            setup.teams = style == StyleSwiss && n > 15 ? 4 : 0;
            setup.teammatePrefs = setup.teams ? 0 : -999;
            SimulatedSection s = MakeSection(setup);
            for (long round = 1; round <= 6; round++) {
                s.Refresh(round);
                PAIRINGOPTIONS o = s.Options(round, effort);
                PairingEngine e(s.section, s.players.data(), n, o, nullptr);
                e.SetPairingRules();
                long engineSeed = e.EnterPlayers();
                EXPECT_TRUE(e.PrepareSwiss(engineSeed));
                CostMatrix m = PairCosts(e);
                std::vector<long> optimal;
                double minimum = ExactMinimum(m, optimal);
                e.PairByAnnealing(e.list.data(), n);

                std::vector<long> found(static_cast<size_t>(m.size), -1);
                double sum = 0;
                for (long i = 0; i < n; i++) {
                    long o2 = e.list[i]->opponent;
                    found[i] = o2 >= 0 ? o2 : n;
                    if (o2 < 0) found[n] = i;
                    if (found[i] > i) sum += m.At(i, found[i]);
                }
                double tolerance = 1e-6 * std::max(1.0, std::fabs(minimum));
                EXPECT_NEAR(sum, e.finalTotal, tolerance);
                EXPECT_GE(e.finalTotal, minimum - tolerance);
                q.rounds++;
                if (e.finalTotal <= minimum + tolerance) q.hits++;
                if (Repeats(m, found) > Repeats(m, optimal)) q.repeatMisses++;

                PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), n, o, nullptr);
                EXPECT_TRUE(r.ok);
                s.Play(r, round);
            }
        }
    }
    return q;
}

} // namespace

// At the default effort (one pass) nearly every round reaches the minimum, and none
// misses it by a repeated game: a pairing that still repeats a game gets more passes.
TEST(AnnealingQuality, ReachesTheExactMinimumOnSmallSections) {
    QualityCount one = Measure(PairingEffort);
    EXPECT_GE(one.hits * 10, one.rounds * 9) << one.hits << " of " << one.rounds;
    EXPECT_EQ(one.repeatMisses, 0) << one.rounds;
    RecordProperty("hitsAtEffortOne", std::to_string(one.hits) + " of " + std::to_string(one.rounds));
    QualityCount two = Measure(2);
    RecordProperty("hitsAtEffortTwo", std::to_string(two.hits) + " of " + std::to_string(two.rounds));
    EXPECT_GE(two.hits * 10, two.rounds * 9) << two.hits << " of " << two.rounds;
    EXPECT_EQ(two.repeatMisses, 0) << two.rounds;
}
