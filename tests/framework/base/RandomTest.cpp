// Tests of the generator against R's MRG32k3a outputs, and of the distribution draws.
#include "base/Clock.h"
#include "base/MatrixInverse.h"
#include "base/Missing.h"
#include "base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 2^32 - 209, the first of the two moduli of MRG32k3a. The unseeded test needs it to work out the
// exact answer of an all-zero state.
constexpr double m1 = 4294967087.0;

// The kind fixes the layout of the values. "uniform" has the seed, six state words, then draws.
// "with" and "without" have the seed, a count, the two ends of the range, then that many integers.
// "branch" has the seed, four weights, then the branches chosen.
struct ReferenceLine {
    std::string kind;
    std::vector<double> values;
};

// Lines of the reference file: a kind word and numbers.
std::vector<ReferenceLine> ReadReference() {
    // A file that cannot be opened gives an empty list, which the count of "uniform" lines in the
    // first test then catches.
    std::ifstream in(std::string(ZELVO_TEST_DATA) + "/framework/base/fixtures/random_reference.txt");
    std::vector<ReferenceLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        ReferenceLine line;
        words >> line.kind;
        // std::stod throws on a word that is not a number, so a damaged line fails the test that
        // reads it instead of losing a value and shifting the others.
        for (std::string w; words >> w;)
            line.values.push_back(std::stod(w));
        lines.push_back(line);
    }
    return lines;
}

// Reads the whole file anew at each call and keeps the order of the lines. A blank line has an
// empty kind and so is never chosen.
std::vector<ReferenceLine> Lines(const char* kind) {
    std::vector<ReferenceLine> all = ReadReference(), chosen;
    for (auto& l : all)
        if (l.kind == kind) chosen.push_back(l);
    return chosen;
}

// A snapshot in the order of the six state words on a "uniform" line. Being a copy, it stays as it
// was while later draws move the generator on.
std::vector<double> State() {
    const RANDOMSTATE& s = randomState;
    return {s.s10, s.s11, s.s12, s.s20, s.s21, s.s22};
}

// The standard normal distribution function. Going through erfc keeps digits in the far left tail,
// where 1 minus a number close to 1 would lose them.
double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

struct Moments {
    double mean = 0.0, variance = 0.0;
};

// Needs at least two values, as the variance is divided by n - 1. The mean must be complete before
// the second pass: {1, 3} gives mean 2 and variance (1 + 1) / 1 = 2.
Moments MomentsOf(const std::vector<double>& v) {
    Moments m;
    for (double x : v)
        m.mean += x;
    m.mean /= static_cast<double>(v.size());
    for (double x : v)
        m.variance += (x - m.mean) * (x - m.mean);
    m.variance /= static_cast<double>(v.size() - 1);
    return m;
}

} // namespace

TEST(RandomGenerator, MatchesOutsideReferenceBitForBit) {
    auto lines = Lines("uniform");
    ASSERT_EQ(lines.size(), 5u);
    for (auto& line : lines) {
        randomSetSeed(static_cast<long>(line.values[0]));
        // Values 1 to 6 are the state right after seeding, so it is compared before the first draw
        // changes it. The draws start at value 7.
        std::vector<double> state(line.values.begin() + 1, line.values.begin() + 7);
        EXPECT_EQ(State(), state) << "seed " << line.values[0];
        // Compared with no tolerance, and stopped at the first difference, since each later draw
        // depends on the state the earlier ones left.
        for (size_t i = 7; i < line.values.size(); ++i)
            ASSERT_EQ(uniform(), line.values[i]) << "seed " << line.values[0] << " draw " << i - 7;
    }
}

TEST(RandomGenerator, IntegerAndBranchDrawsMatchReference) {
    for (auto& line : Lines("with")) {
        randomSetSeed(static_cast<long>(line.values[0]));
        long n = static_cast<long>(line.values[1]);
        std::vector<long> out(n);
        randomIntegers(out.data(), n, static_cast<long>(line.values[2]), static_cast<long>(line.values[3]),
                       TRUE);
        for (long i = 0; i < n; ++i)
            EXPECT_EQ(out[i], static_cast<long>(line.values[4 + i]));
    }
    auto without = Lines("without");
    ASSERT_EQ(without.size(), 2u);
    for (auto& line : without) {
        randomSetSeed(static_cast<long>(line.values[0]));
        long n = static_cast<long>(line.values[1]);
        std::vector<long> out(n);
        randomIntegers(out.data(), n, static_cast<long>(line.values[2]), static_cast<long>(line.values[3]),
                       FALSE);
        for (long i = 0; i < n; ++i)
            EXPECT_EQ(out[i], static_cast<long>(line.values[4 + i]));
    }
    // Seeded once for each line and not for each draw: the expected branches are successive
    // answers from one running stream, so the calls must stay in this order.
    for (auto& line : Lines("branch")) {
        randomSetSeed(static_cast<long>(line.values[0]));
        std::vector<double> weights(line.values.begin() + 1, line.values.begin() + 5);
        for (size_t i = 5; i < line.values.size(); ++i)
            EXPECT_EQ(randomBranch(weights.data(), 4), static_cast<long>(line.values[i])) << "draw " << i - 5;
    }
}

TEST(RandomGenerator, ABatchOfDrawsIsTheDrawsOneByOne) {
    // Seeds of every kind: small, the clock's, so large that the seeding rounds, negative
    // (a state outside the moduli), and the unseeded state.
    const long seeds[] = {1001, 1734480000, 1L << 40, -12345, 0};
    constexpr long Batch = 4000;
    // Batch + 1 is a stop that is never reached: std::min(4001, 4000) expects the full 4000 draws,
    // ended by the limit. Batch itself has the stop and the limit fall on the same draw.
    const long stops[] = {1, 2, 3, Batch - 1, Batch, Batch + 1}; // the draw that would stop it
    for (long seed : seeds)
        for (long stopAt : stops) {
            // Zero cannot go through randomSetSeed, which would take the clock's time instead, so
            // the all-zero state is set by hand.
            if (seed == 0)
                randomState = {0, 0, 0, 0, 0, 0};
            else
                randomSetSeed(seed);
            // Both runs must begin here. The single draws move the shared state, and it is put
            // back before the batch is drawn.
            const RANDOMSTATE start = randomState;
            const long expected = std::min(stopAt, Batch);
            std::vector<double> single;
            for (long i = 0; i < expected; ++i)
                single.push_back(uniform());
            const std::vector<double> after = State();
            randomState = start;
            std::vector<double> batch;
            long drawn = uniformsUntil(Batch, [&](double u) {
                batch.push_back(u);
                // The present draw is already counted, so a stop at 1 ends the batch with its
                // first draw. That draw is used up and none after it, which the comparison of the
                // states checks.
                return static_cast<long>(batch.size()) == stopAt;
            });
            EXPECT_EQ(drawn, expected) << "seed " << seed << ", stop " << stopAt;
            EXPECT_EQ(batch, single) << "seed " << seed << ", stop " << stopAt;
            EXPECT_EQ(State(), after) << "seed " << seed << ", stop " << stopAt;
        }
}

TEST(RandomGenerator, UnseededStateStaysZeroAndAnswersJustBelowOne) {
    randomState = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        double u = uniform();
        // The factor is 1 / (m1 + 1). With a zero state the two components differ by 0, which the
        // generator replaces by m1 so as never to answer 0; the result m1 / (m1 + 1) is about 1 -
        // 2.3e-10.
        EXPECT_EQ(u, m1 * 2.328306549295728e-10);
        EXPECT_LT(u, 1.0);
    }
    EXPECT_EQ(State(), std::vector<double>(6, 0.0));
}

TEST(RandomGenerator, DrawsStayInsideOpenInterval) {
    randomSetSeed(1001);
    // Started at the wrong ends, so that the first draw replaces both.
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 200000; ++i) {
        double u = uniform();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_GT(lo, 0.0);
    EXPECT_LT(hi, 1.0);
    // The extremes must also come near the ends. With 200000 draws the chance that none falls
    // below 1e-4 is about e^-20, so a failure here is hardly bad luck.
    EXPECT_LT(lo, 1e-4);
    EXPECT_GT(hi, 1.0 - 1e-4);
}

TEST(RandomGenerator, SeedZeroReadsTheClock) {
    SetClock([] { return std::time_t(1001); });
    randomSetSeed(0);
    SetClock(nullptr);
    // Must be copied before the next seeding overwrites the shared state. Both seedings start from
    // 1001, once through the clock and once directly, and so must agree.
    auto fromClock = State();
    randomSetSeed(1001);
    EXPECT_EQ(fromClock, State());
}

TEST(RandomIntegers, WithoutReplacementIsPermutationOrDistinctSubset) {
    randomSetSeed(55);
    for (int round = 0; round < 50; ++round) {
        long out[5];
        // Five draws from five values leave no freedom but the order, so the sorted result is
        // known exactly. Six out of the 51 values from -10 to 40 can only be tested for repeats
        // and bounds.
        randomIntegers(out, 5, 1, 5, FALSE);
        std::vector<long> sorted(out, out + 5);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<long>{1, 2, 3, 4, 5}));
        long some[6];
        randomIntegers(some, 6, -10, 40, FALSE);
        std::vector<long> s(some, some + 6);
        std::sort(s.begin(), s.end());
        // Sorting puts equal values side by side, so a repeat would show up as an adjacent pair.
        // It also makes front and back the smallest and the largest.
        EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
        EXPECT_GE(s.front(), -10);
        EXPECT_LE(s.back(), 40);
    }
}

TEST(RandomIntegers, MoreThanRangeWithoutReplacementIsFatal) {
    long out[4];
    // Four different values cannot come from 1 to 3, and a range from 5 down to 4 holds none even
    // with replacement. EXPECT_DEATH runs each call in a child process, so this one lives on.
    EXPECT_DEATH(randomIntegers(out, 4, 1, 3, FALSE), "");
    EXPECT_DEATH(randomIntegers(out, 1, 5, 4, TRUE), "");
}

// With one weight there is nothing to choose, yet one draw must be used: code that counts on the
// position in the stream then finds it the same for any number of branches.
TEST(RandomBranch, SingleWeightAnswersOneAndUsesOneDraw) {
    randomSetSeed(9);
    uniform();
    auto afterOne = State();
    randomSetSeed(9);
    double w = 3.0;
    EXPECT_EQ(randomBranch(&w, 1), 1);
    EXPECT_EQ(State(), afterOne);
}

TEST(RandomBranch, FrequenciesFollowWeights) {
    randomSetSeed(2024);
    double w[3] = {1.0, 0.0, 3.0};
    // Answers count from 1, so three weights need slots 1 to 3. The weights need not sum to one: 1
    // and 3 out of 4 give the shares 0.25 and 0.75.
    long counts[4] = {0, 0, 0, 0};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i)
        counts[randomBranch(w, 3)]++;
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[1] / double(draws), 0.25, 0.01);
    EXPECT_NEAR(counts[3] / double(draws), 0.75, 0.01);
}

TEST(RandomNormals, FollowTheNormalDistribution) {
    randomSetSeed(4711);
    const long n = 20000;
    std::vector<double> x(n);
    randomNormals(x.data(), n);
    double kernel = 0.0;
    for (double v : x)
        kernel -= v * v / 2.0;
    // The log kernel leaves out the constant of the density. It is near -n / 2 = -10000 here,
    // hence a tolerance relative to its size.
    EXPECT_NEAR(randomLogKernel, kernel, 1e-9 * std::fabs(kernel));
    // Kolmogorov-Smirnov distance against Phi; 0.0115 is the 1% critical value.
    std::sort(x.begin(), x.end());
    double distance = 0.0;
    for (long i = 0; i < n; ++i) {
        double f = Phi(x[i]);
        // The empirical distribution jumps from i / n to (i + 1) / n at x[i], so the largest gap
        // can lie on either side of the jump. The limit is about 1.63 / sqrt(20000).
        distance = std::max({distance, std::fabs(f - double(i) / n), std::fabs(double(i + 1) / n - f)});
    }
    EXPECT_LT(distance, 0.0115);
    EXPECT_LT(x.front(), -3.0);
    EXPECT_GT(x.back(), 3.0);
}

TEST(RandomGammas, MeanAndVarianceEqualShape) {
    // A gamma with scale 1 has both mean and variance equal to its shape. At 0.3 the density has
    // no bound near zero, which is where a draw of exactly 0 would be most likely to turn up.
    for (double shape : {0.3, 1.0, 2.5, 20.0}) {
        randomSetSeed(77);
        std::vector<double> x(40000);
        randomGammas(x.data(), long(x.size()), shape);
        Moments m = MomentsOf(x);
        EXPECT_NEAR(m.mean, shape, 0.03 * shape + 0.01) << shape;
        EXPECT_NEAR(m.variance, shape, 0.06 * shape + 0.01) << shape;
        EXPECT_GT(*std::min_element(x.begin(), x.end()), 0.0);
    }
    double bad[2];
    // An impossible shape is answered with missing and does not end the process, unlike an
    // impossible range in randomIntegers.
    randomGammas(bad, 2, -1.0);
    EXPECT_FALSE(valid(bad[0]));
}

TEST(RandomBetas, MeanMatchesAndKernelIsLogDensityKernel) {
    randomSetSeed(31);
    std::vector<double> x(30000);
    randomBetas(x.data(), long(x.size()), 2.0, 5.0);
    EXPECT_NEAR(MomentsOf(x).mean, 2.0 / 7.0, 0.005);
    EXPECT_NEAR(MomentsOf(x).variance, 10.0 / (49.0 * 8.0), 0.002);
    double kernel = 0.0;
    for (double v : x) {
        ASSERT_GT(v, 0.0);
        ASSERT_LT(v, 1.0);
        // (a - 1) ln v + (b - 1) ln(1 - v) with a = 2 and b = 5. The bounds are asserted first
        // because a 0 or 1 would make a logarithm infinite.
        kernel += std::log(v) + 4.0 * std::log(1.0 - v);
    }
    EXPECT_NEAR(randomLogKernel, kernel, 1e-9 * std::fabs(kernel));
}

TEST(RandomDirichlet, SumsToOneWithMeansProportionalToAlpha) {
    randomSetSeed(8);
    // The sum is 10, so the expected means are 0.1, 0.2 and 0.7.
    double alpha[3] = {1.0, 2.0, 7.0};
    double mean[3] = {0, 0, 0};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        double x[3];
        randomDirichlet(x, alpha, 3);
        EXPECT_NEAR(x[0] + x[1] + x[2], 1.0, 1e-12);
        for (int k = 0; k < 3; ++k)
            mean[k] += x[k] / draws;
    }
    EXPECT_NEAR(mean[0], 0.1, 0.005);
    EXPECT_NEAR(mean[1], 0.2, 0.005);
    EXPECT_NEAR(mean[2], 0.7, 0.005);
}

TEST(RandomStudents, VarianceIsDfOverDfMinusTwoAndKernelUsesSharedScale) {
    randomSetSeed(99);
    std::vector<double> x(40000);
    // One call for each value, because values drawn in one call share a scale and are not
    // independent. Their variance is 6 / (6 - 2) = 1.5.
    for (double& v : x)
        randomStudents(&v, 1, 6.0);
    EXPECT_NEAR(MomentsOf(x).variance, 1.5, 0.06);
    double pair[2];
    randomStudents(pair, 2, 6.0);
    // The kernel of a two-dimensional Student distribution: both squares stand inside one
    // logarithm, with the factor -(2 + 6) / 2 = -4, and not in two separate terms.
    EXPECT_NEAR(randomLogKernel,
                -(2.0 + 6.0) / 2.0 * std::log(1.0 + (pair[0] * pair[0] + pair[1] * pair[1]) / 6.0), 1e-12);
}

TEST(RandomWishart, MeanIsDfTimesIdentity) {
    randomSetSeed(5);
    const long p = 3;
    const double df = 7.0;
    // The lower triangle packed by rows: element (i, j) is at i(i + 1) / 2 + j, so the diagonal is
    // at 0, 2 and 5 and the rest at 1, 3 and 4.
    double mean[6] = {0, 0, 0, 0, 0, 0};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        double w[6];
        randomWishart(w, p, df);
        // Positive definite: the leading minors are positive.
        ASSERT_GT(w[0], 0.0);
        ASSERT_GT(w[0] * w[2] - w[1] * w[1], 0.0);
        for (int k = 0; k < 6; ++k)
            mean[k] += w[k] / draws;
    }
    for (int k : {0, 2, 5})
        EXPECT_NEAR(mean[k], df, 0.15) << k;
    for (int k : {1, 3, 4})
        EXPECT_NEAR(mean[k], 0.0, 0.1) << k;
    // The kernel is the Wishart log density's: (df - p - 1) / 2 ln |W| - tr W / 2.
    double w[6], factor[6], logdet = 0.0;
    randomWishart(w, p, df);
    // The factoring gets a copy, since the trace below still needs the matrix as drawn. A result
    // equal to p means full rank, without which the log determinant would be of no use.
    std::copy(w, w + 6, factor);
    ASSERT_EQ(symalg(factor, p, SymFactor, &logdet, nullptr), p);
    EXPECT_NEAR(randomLogKernel, (df - p - 1.0) / 2.0 * logdet - (w[0] + w[2] + w[5]) / 2.0, 1e-9);
}

TEST(RandomTruncate, StaysInsideBoundsWithTheTruncatedMean) {
    randomSetSeed(12);
    std::vector<double> x(30000);
    // The bounds are in the units of the draws: (12 - 10) / 2 = 1 and (14 - 10) / 2 = 2 standard
    // deviations, giving an expected mean of about 12.77.
    randomTruncate(x.data(), long(x.size()), 10.0, 2.0, 12.0, 14.0);
    for (double v : x) {
        ASSERT_GE(v, 12.0);
        ASSERT_LE(v, 14.0);
    }
    // Mean of a standard normal on [1, 2]: (phi(1) - phi(2)) / (Phi(2) - Phi(1)).
    auto phi = [](double z) { return std::exp(-z * z / 2.0) / std::sqrt(2.0 * M_PI); };
    double expected = 10.0 + 2.0 * (phi(1.0) - phi(2.0)) / (Phi(2.0) - Phi(1.0));
    EXPECT_NEAR(MomentsOf(x).mean, expected, 0.01);

    // A missing bound leaves that side open. Only the first 1000 values are drawn again, so the
    // check must stop there.
    randomTruncate(x.data(), 1000, 0.0, 1.0, missing, -1.5);
    for (int i = 0; i < 1000; ++i)
        ASSERT_LE(x[i], -1.5);
}

TEST(RandomTruncate, HopelessOrEmptyIntervalsAnswerMissing) {
    struct Case {
        double lower, upper;
    } cases[] = {{30.0, missing}, {3.0, 2.0}};
    // The first interval starts 30 standard deviations out, the second has its bounds the wrong
    // way round. The output begins as zeros, so values left untouched would be noticed.
    for (auto c : cases) {
        randomSetSeed(1);
        double out[3] = {0, 0, 0};
        randomTruncate(out, 3, 0.0, 1.0, c.lower, c.upper);
        for (double v : out)
            EXPECT_FALSE(valid(v)) << c.lower << " " << c.upper;
    }
}

TEST(RandomBernoulli, ExtremesAndFrequency) {
    double out[4];
    // No seed is needed here, as these results do not depend on the draws. At probability 1 the
    // kernel must be exactly 0, not the NaN that 0 times ln 0 would bring.
    randomBernoulli(out, 4, 1.0);
    for (double v : out)
        EXPECT_EQ(v, 1.0);
    EXPECT_EQ(randomLogKernel, 0.0);
    randomBernoulli(out, 4, missing);
    for (double v : out)
        EXPECT_EQ(v, 0.0);
    randomSetSeed(3);
    std::vector<double> x(20000);
    randomBernoulli(x.data(), long(x.size()), 0.3);
    double ones = 0.0;
    for (double v : x)
        ones += v;
    EXPECT_NEAR(ones / x.size(), 0.3, 0.01);
    EXPECT_NEAR(randomLogKernel, ones * std::log(0.3) + (x.size() - ones) * std::log(0.7), 1e-6);
}

TEST(RandomUniforms, ScaledToIntervalWithKernel) {
    randomSetSeed(6);
    double out[100];
    randomUniforms(out, 100, -2.0, 3.0);
    for (double v : out) {
        EXPECT_GT(v, -2.0);
        EXPECT_LT(v, 3.0);
    }
    // Each value has density 1 / 5 on an interval of width 5, so a hundred of them give -100 ln 5,
    // whatever was drawn.
    EXPECT_NEAR(randomLogKernel, -100.0 * std::log(5.0), 1e-12);
}
