// The sure roulette against the exact one: over many weighings and draws, including draws
// placed on a boundary of the exact walk, a sure pick is always the exact pick, and the
// sure roulette makes nearly all picks itself.
#include "pairing/Roulette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Candidate exponents as the moves make them: a spread around 0, the largest exactly 0.
struct Exponents {
    std::vector<double> exponent, shown, sure, exact;
    LOGICAL clear = FALSE;

    Exponents(std::vector<double> absolute, double top)
        : exponent(std::move(absolute)), shown(exponent.size()), sure(exponent.size()),
          exact(exponent.size()) {
        clear = SureCandidateWeights(exponent.data(), Count(), top, shown.data(), sure.data());
    }
    long Count() const { return static_cast<long>(exponent.size()); }
    long Sure(double u) const {
        return clear ? SureCandidatePick(exponent.data(), sure.data(), Count(), u) : -1;
    }
    long Exact(double u) { return CandidatePick(exponent.data(), Count(), u, exact.data()); }
};

std::vector<double> Spread(std::mt19937_64& random, long count, double width) {
    std::uniform_real_distribution<double> spread(-width, 0);
    std::vector<double> e(static_cast<size_t>(count));
    for (double& x : e)
        x = 3.25 + spread(random);
    e[static_cast<size_t>(random() % static_cast<uint64_t>(count))] = 3.25; // the largest
    return e;
}

// The draws that put the exact walk on the boundary of position k, and just either side.
std::vector<double> BoundaryDraws(const std::vector<double>& weight, double sum) {
    std::vector<double> draws;
    double before = 0;
    for (double w : weight) {
        before += w > 0 ? w : std::exp(w);
        double u = before / sum;
        if (u > 0 && u < 1)
            for (double v : {std::nextafter(u, 0.0), u, std::nextafter(u, 1.0)})
                draws.push_back(v);
    }
    return draws;
}

} // namespace

TEST(Roulette, TheSureCandidatePickIsTheExactPickWheneverItIsMade) {
    struct Case {
        const char* what;
        long count;
        double width; // how far below the largest the exponents spread
    };
    const Case cases[] = {
        {"a few close together", 5, 2},
        {"a score group, close", 1000, 10},
        {"a score group, spread", 1000, 400},
        {"a wide range, spread far", 2000, 3000},
        {"the largest alone above the rest", 300, 900},
        {"one candidate", 1, 0},
    };
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> draw(0x1p-32, 1);
    for (const Case& c : cases) {
        long sure = 0, made = 0;
        for (int weighing = 0; weighing < 20; ++weighing) {
            std::vector<double> absolute = Spread(random, c.count, c.width);
            if (std::string(c.what) == "the largest alone above the rest")
                for (double& x : absolute)
                    if (x != 3.25) x -= 60;
            Exponents e(absolute, 3.25);
            for (int d = 0; d < 50; ++d) {
                double u = draw(random);
                long pick = e.Sure(u);
                long exact = e.Exact(u);
                ++made;
                if (pick < 0) continue;
                ++sure;
                ASSERT_EQ(pick, exact) << c.what << ", weighing " << weighing << ", draw " << u;
            }
        }
        EXPECT_GT(sure, made * 9 / 10) << c.what << ": the sure roulette should make nearly every pick";
    }
}

TEST(Roulette, ADrawOnABoundaryIsLeftToTheExactRoulette) {
    std::mt19937_64 random(29);
    for (int weighing = 0; weighing < 10; ++weighing) {
        Exponents e(Spread(random, 200, 6), 3.25);
        std::vector<double> weight(e.exponent.size());
        double sum = CandidateWeights(e.exponent.data(), e.Count(), weight.data());
        for (double u : BoundaryDraws(weight, sum)) {
            long pick = e.Sure(u);
            long exact = e.Exact(u);
            ASSERT_TRUE(pick < 0 || pick == exact) << "weighing " << weighing << ", draw " << u;
        }
    }
}

TEST(Roulette, TheSureFirstPlayerPickIsTheExactPickWheneverItIsMade) {
    // Weights as the first players have them: most pairs cost nothing, some cost, a few
    // are at the temperature, some of each far from their natural pair.
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> draw(0x1p-32, 1);
    for (double cap : {1.0, 0.7, 0.85, 0.99}) {
        long sure = 0, made = 0;
        for (int weighing = 0; weighing < 40; ++weighing) {
            long count = 1 + static_cast<long>(random() % 400);
            const double heavy = static_cast<double>(count + 1);
            const double values[] = {0, 0.025, 0.25, 1, 10, heavy, heavy * 10};
            std::vector<double> weight(static_cast<size_t>(count));
            for (double& w : weight)
                w = values[random() % 100 < 90 ? 1 + random() % 4 : random() % 7];
            long h = 0, positives = 0;
            for (long k = 0; k < count; ++k) {
                if (weight[static_cast<size_t>(k)] > weight[static_cast<size_t>(h)]) h = k;
                positives += weight[static_cast<size_t>(k)] > 0;
            }
            if (positives == 0) continue;
            auto pickBoth = [&](double u) {
                long pick = SureFirstPlayerPick(weight.data(), count, h, positives, cap, u);
                std::vector<double> scratch = weight;
                long exact = FirstPlayerPick(scratch.data(), count, h, cap, u);
                EXPECT_TRUE(pick < 0 || pick == exact)
                    << "cap " << cap << ", " << count << " players, draw " << u;
                return pick >= 0;
            };
            for (int d = 0; d < 25; ++d, ++made)
                sure += pickBoth(draw(random)) ? 1 : 0;
            double sum = 0;
            for (double w : weight)
                sum += w;
            for (double u : BoundaryDraws(weight, sum))
                pickBoth(u);
        }
        EXPECT_GT(sure, made * 9 / 10) << "cap " << cap;
    }
}
