// Tests of the distributions against scipy's values (a committed table), the Part's
// edge cases, and identities that tie the multivariate densities to univariate ones.
#include "base/Distributions.h"
#include "base/Missing.h"
#include "base/MultivariateDensities.h"
#include "base/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Evaluator = std::function<double(const std::vector<double>&)>;

// cdfn hands back two areas through pointers. This wrapper keeps the first, the area below x, so
// that the reference table can call it like a one-argument function.
double P(double x) {
    double p, q;
    cdfn(x, &p, &q);
    return p;
}

// Keeps cdfn's second result, read straight from the call and not formed as 1 - p. For a far tail
// the subtraction would leave nothing: at x = 10 the tail is about 7.6e-24, while p rounds to 1.
double Q(double x) {
    double p, q;
    cdfn(x, &p, &q);
    return q;
}

// Each function of the reference table, with the largest relative error it may show:
// the gamma-based functions inherit the 1e-10 accuracy of the Lanczos series, and the
// polynomial Bessel approximations hold 2e-7. The non-central series stop at absolute
// bounds (1e-8, 1e-12), so their small values are held to an absolute error instead.
struct Checked {
    // Receives the numbers of one table row in file order, without the expected value.
    Evaluator f;
    // Bound on |got - want| / |want|. A row passes when either this bound or the absolute one
    // holds.
    double tolerance;
    // Entries that give two members in Functions() get this default. It lets a reference value too
    // small for a meaningful relative error pass on its absolute difference.
    double absolute = 1e-15;
};

// The keys must match the first word of the rows in the reference file, since the table test fails
// on a name it does not find here. The lambdas index their arguments without a bounds check, so a
// row needs at least as many numbers as its lambda reads.
std::map<std::string, Checked> Functions() {
    using V = const std::vector<double>&;
    // An entry reads {call, relative bound} or {call, relative bound, absolute bound}. Arguments
    // arrive as doubles, so BesselI casts its order back to long.
    return {
        {"cdfnP", {[](V a) { return P(a[0]); }, 5e-14}},
        {"cdfnQ", {[](V a) { return Q(a[0]); }, 5e-14}},
        {"invnormal", {[](V a) { return invnormal(a[0]); }, 1e-12}},
        {"chisqr", {[](V a) { return chisqr(a[0], a[1]); }, 1e-9}},
        {"ChiSqrDensity", {[](V a) { return ChiSqrDensity(a[0], a[1]); }, 1e-9}},
        {"invchisqr", {[](V a) { return invchisqr(a[0], a[1]); }, 1e-9}},
        {"ftest", {[](V a) { return ftest(a[0], a[1], a[2]); }, 1e-9}},
        {"invftest", {[](V a) { return invftest(a[0], a[1], a[2]); }, 1e-9}},
        {"ttest", {[](V a) { return ttest(a[0], a[1]); }, 1e-9}},
        {"tcdf", {[](V a) { return tcdf(a[0], a[1]); }, 1e-9}},
        {"tDensity", {[](V a) { return tDensity(a[0], a[1]); }, 1e-9}},
        {"invtCDF", {[](V a) { return invtCDF(a[0], a[1]); }, 2e-11}},
        {"invttest", {[](V a) { return invttest(a[0], a[1]); }, 2e-11}},
        {"gammai", {[](V a) { return gammai(a[0], a[1]); }, 1e-9}},
        {"gammq", {[](V a) { return gammq(a[0], a[1]); }, 1e-9}},
        {"LogGammaDensity", {[](V a) { return LogGammaDensity(a[0], a[1], a[2]); }, 1e-9}},
        {"gammln", {[](V a) { return gammln(a[0]); }, 1e-9}},
        {"betai", {[](V a) { return betai(a[0], a[1], a[2]); }, 1e-9}},
        {"LogBetaDensity", {[](V a) { return LogBetaDensity(a[0], a[1], a[2]); }, 1e-9}},
        {"betaln", {[](V a) { return betaln(a[0], a[1]); }, 1e-9}},
        {"DiGamma", {[](V a) { return DiGamma(a[0]); }, 1e-12}},
        {"TriGamma", {[](V a) { return TriGamma(a[0]); }, 1e-12}},
        {"BesselI", {[](V a) { return BesselI(long(a[0]), a[1]); }, 2e-7}},
        {"ChiSqrNC", {[](V a) { return ChiSqrNC(a[0], a[1], a[2]); }, 1e-7, 1e-8}},
        {"ChiSqrNCDensity", {[](V a) { return ChiSqrNCDensity(a[0], a[1], a[2]); }, 1e-7, 1e-8}},
        {"invChiSqrNC", {[](V a) { return invChiSqrNC(a[0], a[1], a[2]); }, 5e-6}},
        {"TDistribNC", {[](V a) { return TDistribNC(a[0], a[1], a[2]); }, 1e-9, 1e-11}},
        {"TDensityNC", {[](V a) { return TDensityNC(a[0], a[1], a[2]); }, 1e-6, 1e-10}},
        {"PoissonCDF", {[](V a) { return PoissonCDF(a[0], a[1]); }, 1e-9}},
        {"PoissonProb", {[](V a) { return PoissonProb(a[0], a[1]); }, 1e-9}},
        {"BiNormalCDF", {[](V a) { return BiNormalCDF(a[0], a[1], a[2]); }, 1e-12}},
        {"GEDcdf", {[](V a) { return GEDcdf(a[0], a[1]); }, 1e-9}},
        {"LogGEDDensity", {[](V a) { return LogGEDDensity(a[0], a[1], a[2]); }, 1e-9}},
        {"invGED", {[](V a) { return invGED(a[0], a[1]); }, 1e-9}},
        {"GEVCDF", {[](V a) { return GEVCDF(a[0], a[1], a[2], a[3]); }, 1e-13}},
        {"GEVLogDensity", {[](V a) { return GEVLogDensity(a[0], a[1], a[2], a[3]); }, 1e-13}},
        {"GEVInverseCDF", {[](V a) { return GEVInverseCDF(a[0], a[1], a[2], a[3]); }, 1e-13}},
        {"GenParetoCDF", {[](V a) { return GenParetoCDF(a[0], a[1], a[2], a[3]); }, 1e-13}},
        {"GenParetoLogDensity", {[](V a) { return GenParetoLogDensity(a[0], a[1], a[2], a[3]); }, 1e-13}},
        {"GenParetoInverseCDF", {[](V a) { return GenParetoInverseCDF(a[0], a[1], a[2], a[3]); }, 1e-13}},
    };
}

// Distance of got from want as a fraction of want: got 1.01 against want 1.0 gives 0.01.
double RelativeError(double got, double want) {
    // A missing result counts as infinitely wrong, so it exceeds whatever finite tolerance the
    // caller compares it with.
    if (!valid(got)) return INFINITY;
    // A zero reference would divide by zero, so the size of the result itself stands in: 1e-12
    // against 0 gives 1e-12.
    if (want == 0.0) return std::fabs(got);
    return std::fabs(got - want) / std::fabs(want);
}

} // namespace

// Runs the fixture row by row: the first word picks the function, the last number is the expected
// value, and those between are the arguments. Failing rows are reported one by one without ending
// the loop, and the worst errors are gathered per function for the summary.
TEST(Distributions, MatchScipyReferenceTable) {
    std::ifstream in(std::string(ZELVO_TEST_DATA) + "/framework/base/fixtures/distributions_reference.txt");
    // Stops the test here when the fixture cannot be opened, before the loop finds no rows to
    // check.
    ASSERT_TRUE(in.good());
    auto functions = Functions();
    struct Worst {
        double relative = 0.0, absolute = 0.0;
    };
    std::map<std::string, Worst> worst;
    std::string text;
    int cases = 0;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        std::string name;
        words >> name;
        std::vector<double> values;
        // Extraction ends at the end of the row or at the first word that is not a number.
        for (double v; words >> v;)
            values.push_back(v);
        // This check has to come before functions[name]: operator[] would insert an empty entry
        // for an unknown name, and calling its empty std::function throws.
        ASSERT_TRUE(functions.count(name)) << name;
        // For a row such as "chisqr 4 3 0.26", want becomes 0.26 and values is left holding {4,
        // 3}.
        double want = values.back();
        values.pop_back();
        const Checked& checked = functions[name];
        double got = checked.f(values);
        double relative = RelativeError(got, want), absolute = std::fabs(got - want);
        // Rows whose reference is practically zero stay out of the relative summary, where a tiny
        // absolute slip would show as a huge ratio. Their absolute error is still recorded.
        if (std::fabs(want) > 1e-15) worst[name].relative = std::max(worst[name].relative, relative);
        worst[name].absolute = std::max(worst[name].absolute, absolute);
        // One bound is enough. For ChiSqrNC, 1.005e-6 against 1e-6 misses the relative 1e-7 but is
        // off by 5e-9, inside the absolute 1e-8, so it passes.
        EXPECT_TRUE(relative <= checked.tolerance || absolute <= checked.absolute)
            << text << " gives " << got;
        ++cases;
    }
    // A truncated or empty fixture would otherwise pass with hardly a comparison made.
    EXPECT_GT(cases, 1000);
    // A printed summary for judging how much room the tolerances leave. It does not affect the
    // outcome.
    for (auto& [name, w] : worst)
        std::printf("  %-20s largest relative error %.2g, absolute %.2g\n", name.c_str(), w.relative,
                    w.absolute);
}

// The step of 1/16 is exact in binary, so adding it up does not drift: the loop meets 0 and both
// ends exactly, 1185 points in all.
TEST(Distributions, NormalAgreesWithErfcOverWideRange) {
    // Up to 37, where the tail is still a normal (not subnormal) double.
    for (double x = -37.0; x <= 37.0; x += 0.0625) {
        double p, q;
        cdfn(x, &p, &q);
        // Uses |x|, so q is held to the area beyond |x| for either sign of x, while p is held to
        // the ordinary area below x. At x = -2 both expected values are 0.0228.
        double tail = 0.5 * std::erfc(std::fabs(x) / std::sqrt(2.0));
        // The reference rounds x / sqrt 2, which costs it about x^2 / 2 units of the last place.
        double tolerance = 1e-14 + 2.5e-16 * x * x;
        // At |x| = 37 the tolerance has grown to about 3.5e-13, from 1e-14 at the centre.
        EXPECT_LE(RelativeError(q, tail), tolerance) << x;
        EXPECT_LE(RelativeError(p, 0.5 * std::erfc(-x / std::sqrt(2.0))), tolerance) << x;
    }
}

TEST(Distributions, EdgeCases) {
    double p, q;
    cdfn(0.0, &p, &q);
    // Zero splits the distribution evenly, and 0.5 is exact in binary, so equality is required.
    EXPECT_EQ(p, 0.5);
    EXPECT_EQ(q, 0.5);
    EXPECT_NEAR(normalCDF(-1.96), 0.025, 1e-4);
    EXPECT_NEAR(invnormal(0.975), 1.959964, 1e-6);
    // Calls that must answer with a missing value and not a number. Besides arguments outside the
    // domain, the list holds some that have a finite mathematical answer but lie past the range
    // the function serves, such as invnormal(1e-17), invttest(1e-13, 5) and LogLogistic(-500).
    struct Missingness {
        const char* what;
        double value;
    } mustBeMissing[] = {
        {"invnormal(1e-17)", invnormal(1e-17)},
        {"invnormal(1)", invnormal(1.0)},
        {"invnormal(0)", invnormal(0.0)},
        {"invnormal(missing)", invnormal(missing)},
        {"gammln(-2)", gammln(-2.0)},
        {"gammln(0)", gammln(0.0)},
        {"chisqr(-1, 3)", chisqr(-1.0, 3.0)},
        {"chisqr(1, 0)", chisqr(1.0, 0.0)},
        {"betai(0, 1, 0.5)", betai(0.0, 1.0, 0.5)},
        {"invchisqr(0, 4)", invchisqr(0.0, 4.0)},
        {"invftest(0, 2, 3)", invftest(0.0, 2.0, 3.0)},
        {"invttest(1e-13, 5)", invttest(1e-13, 5.0)},
        {"BiNormalCDF(r > 1)", BiNormalCDF(0.0, 0.0, 1.5)},
        {"LogLogistic(-500)", LogLogistic(-500.0)},
        {"DiGamma(0)", DiGamma(0.0)},
        {"BesselI(-1, 2)", BesselI(-1, 2.0)},
        {"BinomialCoeff(2, 5)", BinomialCoeff(2.0, 5.0)},
        {"BinomialCoeff(4, -1)", BinomialCoeff(4.0, -1.0)},
        {"LogBinomialCoeff(0.5, 2)", LogBinomialCoeff(0.5, 2.0)},
    };
    for (auto& m : mustBeMissing)
        EXPECT_FALSE(valid(m.value)) << m.what;
    // Gamma(1) and Gamma(2) are both 1, so their logs are zero and an absolute bound is the one
    // that makes sense.
    EXPECT_NEAR(gammln(1.0), 0.0, 1e-10);
    EXPECT_NEAR(gammln(2.0), 0.0, 1e-10);
    // Factorials of whole numbers must come out exact, while the factorial of 0.5 goes through
    // Gamma(1.5) = sqrt(pi) / 2 and is allowed 1e-9.
    EXPECT_EQ(factorial(5.0), 120.0);
    EXPECT_EQ(factorial(0.0), 1.0);
    EXPECT_NEAR(factorial(0.5), std::sqrt(M_PI) / 2.0, 1e-9);
    // Negative non-integers follow from Gamma(x) = Gamma(x + 1) / x: Gamma(-0.5) = sqrt(pi) /
    // -0.5, and Gamma(-1.5) is that divided by -1.5.
    EXPECT_NEAR(gammafnc(-0.5), -2.0 * std::sqrt(M_PI), 1e-9);
    EXPECT_NEAR(gammafnc(-1.5), 4.0 * std::sqrt(M_PI) / 3.0, 1e-9);
    EXPECT_EQ(BinomialCoeff(10.0, 3.0), 120.0);
    EXPECT_EQ(BinomialCoeff(52.0, 5.0), 2598960.0);
    // A fractional upper argument is accepted: 0.5 * (0.5 - 1) / 2 = -0.125. The log form must
    // refuse the same pair, since a negative value has no real logarithm.
    EXPECT_NEAR(BinomialCoeff(0.5, 2.0), -0.125, 1e-10);
    EXPECT_NEAR(LogBinomialCoeff(60.0, 30.0), std::log(1.1826458156486115e17), 1e-9);
    // betai runs from exactly 0 to exactly 1 over its last argument. chisqr is the upper tail, so
    // it is 1 at zero.
    for (double a : {0.5, 2.0, 30.0}) {
        EXPECT_EQ(betai(a, 3.0, 0.0), 0.0);
        EXPECT_EQ(betai(a, 3.0, 1.0), 1.0);
        EXPECT_EQ(chisqr(0.0, a), 1.0);
    }
    // The inverses' ends: a tail of 1 is reached at 0.
    EXPECT_EQ(invchisqr(1.0, 3.0), 0.0);
    EXPECT_EQ(invftest(1.0, 3.0, 7.0), 0.0);
    EXPECT_EQ(invttest(1.0, 3.0), 0.0);
    // The two non-central and t inverses here take the area below the point, so 0 maps to 0 and
    // 0.5 to the centre, whereas invchisqr and invftest take the area above it.
    EXPECT_EQ(invChiSqrNC(0.0, 3.0, 2.0), 0.0);
    EXPECT_EQ(invtCDF(0.5, 4.0), 0.0);
    // 1 - I_p(k, n - k): for p = 0.3, k = 2, n = 5, P(Bin(4, 0.3) <= 1).
    EXPECT_NEAR(binomial(0.3, 2.0, 5.0), 0.7 * 0.7 * 0.7 * 0.7 + 4 * 0.3 * 0.7 * 0.7 * 0.7, 1e-10);
    // Two failures before the third success at p = 0.4: C(4, 2) = 6 orders, times 0.4^3 = 0.064,
    // times 0.6^2 = 0.36.
    EXPECT_NEAR(NegBinomial(2.0, 3.0, 0.4), 6 * 0.064 * 0.36, 1e-10);
    EXPECT_NEAR(LogPoissonProb(0.0, 0.0), 0.0, 0.0);
    // The first argument is the mean: with mean 0 a count of 2 is impossible. The other order
    // would give exp(-2), about 0.135.
    EXPECT_EQ(PoissonProb(0.0, 2.0), 0.0);
    EXPECT_EQ(LogLogistic(500.0), 0.0);
    EXPECT_NEAR(LogLogistic(0.0), std::log(0.5), 1e-15);
    // Logistic(x, c) is 1 / (1 + c * exp(-x)). Beyond 400 in size it must give exactly 1 or 0,
    // although at -401 the true value is still a representable tiny number.
    EXPECT_EQ(Logistic(401.0, 3.0), 1.0);
    EXPECT_EQ(Logistic(-401.0, 3.0), 0.0);
    EXPECT_NEAR(Logistic(1.0, 2.0), 1.0 / (1.0 + 2.0 / M_E), 1e-15);
    EXPECT_EQ(ChiSqrNC(0.0, 3.0, 2.0), 0.0);
    EXPECT_FALSE(valid(ChiSqrNC(-1.0, 3.0, 2.0)));
    EXPECT_FALSE(valid(ChiSqrNC(1.0, 3.0, -2.0)));
    // Without non-centrality the series is the central distribution function.
    EXPECT_NEAR(ChiSqrNC(4.0, 3.0, 0.0), 1.0 - chisqr(4.0, 3.0), 1e-8);
    EXPECT_NEAR(CDFBix(-0.5, -1.0, -0.3), BiNormalCDF(-0.5, -1.0, -0.3), 1e-5);
    // The Wilson-Hilferty start is within a few percent of the root.
    EXPECT_NEAR(IChisqr(0.05, 10.0) / invchisqr(0.05, 10.0), 1.0, 0.02);
    EXPECT_NEAR(INormal(0.975), 1.96, 5e-4);
    EXPECT_NEAR(LogNegBin(2.0, 3.0, 0.4), std::log(6 * 0.064 * 0.36), 1e-10);
    EXPECT_EQ(GEDcdf(0.0, 1.3), 0.5);
    // GEDDensityF holds the density left behind by the GEDcdf call just above, so these two checks
    // must stay in this order.
    EXPECT_NEAR(GEDDensityF, std::exp(LogGEDDensity(0.0, 1.3, 1.0)), 1e-15);
    // With all three alphas at 1 the density is flat at Gamma(3) = 2. The vector off sums to 1.1,
    // not 1, and must give missing.
    double alpha[3] = {1.0, 1.0, 1.0}, x[3] = {0.2, 0.3, 0.5}, off[3] = {0.2, 0.3, 0.6};
    EXPECT_NEAR(LogDirichletDensity(x, alpha, 3), std::log(2.0), 1e-10);
    EXPECT_FALSE(valid(LogDirichletDensity(off, alpha, 3)));
}

TEST(Distributions, ChiSquareByProductsAndMillsRatios) {
    double f = ChiSqrNC(5.0, 3.0, 2.0);
    EXPECT_TRUE(valid(f));
    // Copied at once, because the ChiSqrNC calls in the next check leave their own density in the
    // same variable.
    double density = ChiSqrNCDensityF;
    // The density is the slope of the distribution function.
    EXPECT_NEAR(density, (ChiSqrNC(5.0 + 1e-5, 3.0, 2.0) - ChiSqrNC(5.0 - 1e-5, 3.0, 2.0)) / 2e-5, 1e-7);
    // lambda is phi(v) / Phi(v) and delta its derivative, -lambda * (v + lambda). At v = 0 they
    // are about 0.798 and -0.637.
    for (double v : {-8.0, -5.5, -2.0, 0.0, 1.5, 6.0}) {
        double lambda, delta;
        millsratios(v, &lambda, &delta);
        double phi = std::exp(-v * v / 2.0) / std::sqrt(2.0 * M_PI),
               Phi = 0.5 * std::erfc(-v / std::sqrt(2.0));
        // Compared as a ratio, because lambda falls from about 8 at v = -8 to about 6e-9 at v = 6.
        EXPECT_NEAR(lambda / (phi / Phi), 1.0, 1e-13) << v;
        EXPECT_NEAR(delta, -lambda * (v + lambda), 1e-12 * std::fabs(delta) + 1e-300) << v;
    }
    double only;
    // The derivative is optional: a null pointer must be accepted and lambda still delivered.
    millsratios(1.0, &only, nullptr);
    EXPECT_TRUE(valid(only));
}

TEST(Distributions, DreznerBivariateAgreesWithGenz) {
    const double cases[][3] = {{0, 0, 0.5},       {1, -0.5, 0.2},     {-1, -2, -0.6}, {2, 1.5, 0.8},
                               {-0.5, 0.3, 0.95}, {0.4, -1.2, -0.97}, {-3, -3, 0.1},  {1.5, 1.5, -0.4}};
    // The two methods share no tolerance with the reference table: 1e-5 is what Drezner's form is
    // held to here.
    for (auto& c : cases) {
        double genz = BiNormalCDF(c[0], c[1], c[2]);
        EXPECT_NEAR(BiNormalCDFX(c[0], c[1], c[2]), genz, 1e-5) << c[0] << " " << c[1] << " " << c[2];
    }
    // Beyond |r| = 0.9999 Drezner's form takes the univariate limits.
    EXPECT_EQ(BiNormalCDFX(0.3, -0.2, 0.99995), normalCDF(-0.2));
    // For a correlation near -1 the limit is Phi(a) + Phi(b) - 1, floored at 0: 0.618 + 0.421 - 1
    // = 0.039 here, while the next pair gives 0.382 + 0.421 - 1, which is negative, hence 0.
    EXPECT_EQ(BiNormalCDFX(0.3, -0.2, -0.99995), normalCDF(0.3) + normalCDF(-0.2) - 1.0);
    EXPECT_EQ(BiNormalCDFX(-0.3, -0.2, -0.99995), 0.0);
    EXPECT_NEAR(BiNormalCDF(0.0, 0.0, 0.0), 0.25, 1e-15);
    EXPECT_NEAR(BiNormalCDF(0.7, -0.2, 1.0), normalCDF(-0.2), 1e-15);
    EXPECT_NEAR(BiNormalCDF(0.7, 0.2, -1.0), normalCDF(0.7) + normalCDF(0.2) - 1.0, 1e-15);
}

// rootfind looks for the x between two ends at which the callback's value equals the target: x^3 =
// 8 gives 2. The second call passes the ends in descending order and must still land on -0.5.
TEST(RootFinder, FindsRootsFromEitherOrientation) {
    auto cube = [](double x, double* value, double* derivative, void*) {
        *value = x * x * x;
        *derivative = 3.0 * x * x;
    };
    EXPECT_NEAR(rootfind(cube, 0.0, 3.0, 8.0, nullptr), 2.0, 1e-12);
    EXPECT_NEAR(rootfind(cube, 3.0, -1.0, -0.125, nullptr), -0.5, 1e-12);
    // A zero derivative forces bisection, which must still converge.
    auto flat = [](double x, double* value, double* derivative, void*) {
        *value = x;
        *derivative = 0.0;
    };
    // Halving an interval of width 2 takes about 31 steps to get below 1e-9, so this bound is
    // looser than for the cube.
    EXPECT_NEAR(rootfind(flat, -1.0, 1.0, 0.3, nullptr), 0.3, 1e-9);
}

TEST(MultivariateDensities, AgreeWithUnivariateAndDiagonalForms) {
    // Symmetric matrices are packed as {a11, a21, a22}, so {2, 0, 0.5} is the diagonal matrix that
    // variances describes.
    double sigma[3] = {2.0, 0.0, 0.5}, x[2] = {0.7, -1.1}, variances[2] = {2.0, 0.5};
    EXPECT_NEAR(LogMVNormalDensity(sigma, x, 2), LogMVNormalDensityD(variances, x, 2), 1e-14);
    double correlated[3] = {2.0, 0.6, 1.0};
    // Determinant 1.64; the inverse is {1, -0.6; -0.6, 2} / 1.64.
    double q = (x[0] * x[0] - 1.2 * x[0] * x[1] + 2.0 * x[1] * x[1]) / 1.64;
    EXPECT_NEAR(LogMVNormalDensity(correlated, x, 2), -(std::log(1.64) + q) / 2.0 - std::log(2.0 * M_PI),
                1e-14);
    double qf, logdet;
    // The return value is a success flag: 1 here, 0 for a matrix that cannot be inverted.
    EXPECT_EQ(MultivariateKernel(correlated, x, 2, &qf, &logdet), 1);
    // The kernel must leave its input matrix unchanged, since correlated is used again further
    // down.
    EXPECT_EQ(correlated[1], 0.6);
    double singular[3] = {1.0, 1.0, 1.0};
    EXPECT_EQ(MultivariateKernel(singular, x, 2, &qf, &logdet), 0);
    EXPECT_FALSE(valid(LogMVNormalDensity(singular, x, 2)));

    // One variable: the t and GED forms reduce to the univariate densities.
    double var = 2.5, point = 1.3;
    // Negative degrees of freedom mean that the matrix is the scale matrix itself. The -0.5 *
    // log(var) term accounts for dividing the point by sqrt(var).
    EXPECT_NEAR(LogMVTDensity(&var, &point, 1, -5.0),
                std::log(tDensity(point / std::sqrt(var), 5.0)) - 0.5 * std::log(var), 1e-12);
    // Positive degrees of freedom mean that the matrix is the covariance, so the scale is var *
    // (nu - 2) / nu = 2.5 * 3 / 5 = 1.5.
    double scaled = var * 3.0 / 5.0;
    EXPECT_NEAR(LogMVTDensity(&var, &point, 1, 5.0),
                std::log(tDensity(point / std::sqrt(scaled), 5.0)) - 0.5 * std::log(scaled), 1e-12);
    EXPECT_NEAR(LogMVGEDDensity(&var, &point, 1, 1.4), LogGEDDensity(point, 1.4, var), 1e-12);
    // A GED with shape 2 is the normal distribution.
    EXPECT_NEAR(LogMVGEDDensity(correlated, x, 2, 2.0), LogMVNormalDensity(correlated, x, 2), 1e-12);

    // One observation with S = x x' is the normal density; S = Sigma concentrates.
    double s[3] = {x[0] * x[0], x[0] * x[1], x[1] * x[1]};
    EXPECT_NEAR(LogMVDensityCV(correlated, s, 2, 1.0), LogMVNormalDensity(correlated, x, 2), 1e-13);
    // When S equals Sigma, the trace of inverse(Sigma) * S is just the dimension, 2, so the
    // concentrated form can do without S.
    EXPECT_NEAR(LogConcentratedDensity(correlated, 2, 7.0), LogMVDensityCV(correlated, correlated, 2, 7.0),
                1e-12);
}

TEST(MultivariateDensities, NyblomTailMatchesPublishedCriticalValues) {
    // Hansen's asymptotic critical values of the stability statistic.
    struct Case {
        long k;
        double statistic, tail;
    } cases[] = {{1, 0.353, 0.10}, {1, 0.470, 0.05}, {1, 0.748, 0.01},
                 {2, 0.610, 0.10}, {2, 0.749, 0.05}, {2, 1.07, 0.01}};
    // The critical values are rounded, so the tail may differ by a tenth of itself: 0.045 to 0.055
    // for the 5% rows.
    for (auto c : cases)
        EXPECT_NEAR(NyblomTest(c.statistic, c.k), c.tail, 0.1 * c.tail) << c.k << " " << c.statistic;
    // The statistic is not negative, so a value of 0 leaves the whole distribution above it, and
    // the tail shrinks as the statistic grows.
    EXPECT_EQ(NyblomTest(0.0, 3), 1.0);
    EXPECT_GT(NyblomTest(0.1, 1), NyblomTest(0.2, 1));
}
