// Tests of Gauss-Jordan inversion and the Cholesky family: exact small cases, then
// products with random matrices that must give the identity or the matrix back.
#include "base/MatrixInverse.h"
#include "base/Missing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// All random tests draw from this one engine, so the matrices a test gets depend on which tests
// ran before it. The fixed seed makes a complete run in the same order repeatable.
std::mt19937 inverseEngine(4242);

double Draw(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(inverseEngine);
}

// Full matrices here are row by row, as ginv takes them.
using Full = std::vector<double>;

Full Multiply(const Full& a, const Full& b, long n) {
    Full c(n * n, 0.0);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            for (long k = 0; k < n; ++k)
                c[i * n + j] += a[i * n + k] * b[k * n + j];
    return c;
}

Full TransposeOf(const Full& a, long n) {
    Full t(n * n);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            t[j * n + i] = a[i * n + j];
    return t;
}

void ExpectIdentity(const Full& a, long n, double tolerance, const char* what) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            EXPECT_NEAR(a[i * n + j], i == j ? 1.0 : 0.0, tolerance) << what << " (" << i << "," << j << ")";
}

void ExpectSame(const Full& a, const Full& b, double tolerance, const char* what) {
    // A failed ASSERT leaves only this helper. The test that called it goes on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << " element " << i;
}

// The packed form holds the lower triangle row by row, element (i, j) with j <= i at i(i+1)/2 + j,
// so (2, 1) is at 4. With symmetric set the values are mirrored above the diagonal. Without it
// zeros stay there, as a triangular factor needs.
Full Unpack(const std::vector<double>& p, long n, bool symmetric) {
    Full f(n * n, 0.0);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j) {
            f[i * n + j] = p[i * (i + 1) / 2 + j];
            if (symmetric) f[j * n + i] = f[i * n + j];
        }
    return f;
}

// Undoes Unpack by the same order of elements. Values above the diagonal are ignored, so f is
// expected to be symmetric or lower triangular.
std::vector<double> PackLower(const Full& f, long n) {
    std::vector<double> p;
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j)
            p.push_back(f[i * n + j]);
    return p;
}

// B B' + shift I with B n x k: positive definite for a positive shift, rank k without.
Full Gram(long n, long k, double shift) {
    Full b(n * k);
    for (double& x : b)
        x = Draw(-1.0, 1.0);
    Full s(n * n, 0.0);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j) {
            for (long l = 0; l < k; ++l)
                s[i * n + j] += b[i * k + l] * b[j * k + l];
            if (i == j) s[i * n + j] += shift;
        }
    return s;
}

// A matrix that needs row exchanges: small diagonal, large entries elsewhere.
Full NeedsExchanges(long n) {
    Full a(n * n);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            a[i * n + j] = i == j ? Draw(-0.01, 0.01) : Draw(-1.0, 1.0);
    // The element right of the diagonal, in the last row the first one, gets 3 or -3 added. Its
    // size is then between 2 and 4, while the others stay within 1. For order 1 this element is
    // the diagonal itself, which keeps that matrix invertible too.
    for (long i = 0; i < n; ++i)
        a[i * n + (i + 1) % n] += (i % 2 ? -3.0 : 3.0);
    return a;
}

} // namespace

TEST(Ginv, KnownInverseAndDeterminant) {
    // The determinant is 4 * 6 - 7 * 2 = 10, and the inverse is {6, -7, -2, 4} divided by it.
    double a[4] = {4.0, 7.0, 2.0, 6.0};
    long perm[2];
    double work[4], det = 0.0;
    EXPECT_EQ(ginv(a, 2, perm, work, &det), 0);
    EXPECT_NEAR(a[0], 0.6, 1e-15);
    EXPECT_NEAR(a[1], -0.7, 1e-15);
    EXPECT_NEAR(a[2], -0.2, 1e-15);
    EXPECT_NEAR(a[3], 0.4, 1e-15);
    EXPECT_NEAR(det, 10.0, 1e-13);
}

TEST(Ginv, ScaledPermutationsGiveExactInverseAndSignedDeterminant) {
    // Row i holds d_i in column sigma(i): the inverse holds 1/d_i at (sigma(i), i).
    struct Case {
        std::vector<long> sigma;
        // The sign of the permutation: a cycle of k elements contributes (-1)^(k-1). The cycle of
        // three gives 1, those of four and eight give -1, and so do the three swaps of the last
        // case.
        double sign;
    } cases[] = {{{1, 0}, -1.0},
                 {{1, 2, 0}, 1.0},
                 {{2, 0, 3, 1}, -1.0},
                 {{7, 0, 1, 2, 3, 4, 5, 6}, -1.0},
                 {{1, 0, 3, 2, 5, 4}, -1.0}};
    for (const Case& c : cases) {
        long n = long(c.sigma.size());
        Full a(n * n, 0.0);
        double product = 1.0;
        for (long i = 0; i < n; ++i) {
            // The entries run 2, -3, 4, -5 and so on, different in size and alternating in sign.
            // For order 2 their product is -6, and with the sign -1 the determinant is 6.
            double d = double(i + 2) * (i % 2 ? -1.0 : 1.0);
            a[i * n + c.sigma[i]] = d;
            product *= d;
        }
        // ginv replaces the matrix by its inverse, so it works on a copy and a stays available for
        // the expected values.
        Full inverse = a;
        std::vector<long> perm(n);
        // ginv gets n entries for the permutation and 2n for work.
        std::vector<double> work(2 * n);
        double det = 0.0;
        ASSERT_EQ(ginv(inverse.data(), n, perm.data(), work.data(), &det), 0);
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < n; ++j)
                EXPECT_NEAR(inverse[i * n + j], c.sigma[j] == i ? 1.0 / a[j * n + i] : 0.0, 1e-15)
                    << "order " << n << " (" << i << "," << j << ")";
        EXPECT_NEAR(det, c.sign * product, 1e-9) << "order " << n;
    }
}

TEST(Ginv, RandomMatricesNeedingExchangesInvert) {
    for (long n = 1; n <= 8; ++n)
        for (int trial = 0; trial < 5; ++trial) {
            Full a = NeedsExchanges(n), inverse = a;
            std::vector<long> perm(n);
            std::vector<double> work(2 * n);
            double det = 0.0, detInverse = 0.0;
            ASSERT_EQ(ginv(inverse.data(), n, perm.data(), work.data(), &det), 0);
            // Both products are checked, since an error in undoing the exchanges would put rows or
            // columns of the inverse in the wrong places.
            ExpectIdentity(Multiply(a, inverse, n), n, 1e-10, "A A^-1");
            ExpectIdentity(Multiply(inverse, a, n), n, 1e-10, "A^-1 A");
            Full back = inverse;
            // perm and work still hold the values of the first call, so the result must not depend
            // on what they contain at the start. The determinants of a matrix and its inverse
            // multiply to 1.
            ASSERT_EQ(ginv(back.data(), n, perm.data(), work.data(), &detInverse), 0);
            EXPECT_NEAR(det * detInverse, 1.0, 1e-10);
            ExpectSame(back, a, 1e-10, "inverse of the inverse");
        }
}

TEST(Ginv, SingularMatrixReportsTheStep) {
    // The return value is the step, counted from 1, at which no usable pivot is left. In the third
    // case two pivots are found and the dependent row is reduced to zero only at step 3. The last
    // matrix could be inverted exactly, but its pivots are compared with a fixed limit and not
    // with the size of its entries.
    struct Case {
        Full a;
        long step;
    } cases[] = {
        {{0.0, 1.0, 2.0, 0.0, 3.0, 4.0, 0.0, 5.0, 6.0}, 1}, // zero first column
        {{1.0, 0.0, 2.0, 3.0, 0.0, 4.0, 5.0, 0.0, 6.0}, 2}, // zero second column
        {{1.0, 2.0, 3.0, 2.0, 4.0, 6.0, 1.0, 0.0, 1.0}, 3}, // dependent rows
        {{1e-12, 0.0, 0.0, 1e-12}, 1},                      // below the absolute limit
    };
    for (auto& c : cases) {
        long n = c.a.size() == 9 ? 3 : 2;
        std::vector<long> perm(n);
        std::vector<double> work(2 * n);
        // The determinant is optional: a null pointer leaves it out.
        EXPECT_EQ(ginv(c.a.data(), n, perm.data(), work.data(), nullptr), c.step);
    }
}

TEST(Symalg, SmallExactCases) {
    // In packed form this is the matrix with rows (4, 2) and (2, 3). Its determinant is 8, so the
    // inverse holds 3/8, -2/8 and 4/8.
    double s[3] = {4.0, 2.0, 3.0}, logdet = 0.0;
    EXPECT_EQ(symalg(s, 2, SymInverse, &logdet, nullptr), 2);
    EXPECT_NEAR(s[0], 0.375, 1e-15);
    EXPECT_NEAR(s[1], -0.25, 1e-15);
    EXPECT_NEAR(s[2], 0.5, 1e-15);
    EXPECT_NEAR(logdet, std::log(8.0), 1e-14);
    EXPECT_EQ(symalgSingularity(), 0);

    // The second pivot is 1 - 1 * 1 = 0, so the rank returned is 1 and the remembered row, counted
    // from 1, is 2. The singular pivot is stored as an exact zero.
    double ones[3] = {1.0, 1.0, 1.0};
    EXPECT_EQ(symalg(ones, 2, SymFactor, &logdet, nullptr), 1);
    EXPECT_EQ(symalgSingularity(), 2);
    EXPECT_EQ(ones[2], 0.0);

    // Any call with n > 0 clears the remembered row.
    double one = 1.0;
    symalg(&one, 1, SymInvertFactor, nullptr, nullptr);
    EXPECT_EQ(symalgSingularity(), 0);

    // Order 0 touches no matrix, so the null pointer is allowed. The log-determinant is then set
    // to missing and not to 0.
    EXPECT_EQ(symalg(nullptr, 0, SymInverse, &logdet, nullptr), 0);
    EXPECT_FALSE(valid(logdet));

    // A missing value on the diagonal gives rank 0 here, although the first row alone would be
    // regular.
    double bad[3] = {1.0, 0.5, missing};
    EXPECT_EQ(symalg(bad, 2, SymFactor, nullptr, nullptr), 0);
}

TEST(Symalg, SingularityTestsByJob) {
    // The second pivot is about 1e-10 of its diagonal: kept by the ordinary test, singular
    // under the strict one.
    struct Case {
        SYMALGJOBS job;
        long rank;
    } cases[] = {{SymFactor, 2}, {SymInverse, 2}, {SymFactorStrict, 1}, {SymInverseStrict, 1}};
    for (auto c : cases) {
        // Eliminating the first row leaves 1 + 1e-10 - 1 * 1 as the second pivot, about 1e-10. The
        // array is set up anew for each job because symalg overwrites it.
        double s[3] = {1.0, 1.0, 1.0 + 1e-10};
        EXPECT_EQ(symalg(s, 2, c.job, nullptr, nullptr), c.rank) << "job " << c.job;
        EXPECT_EQ(symalgSingularity(), c.rank == 2 ? 0 : 2) << "job " << c.job;
    }
    // With a reference given, the pivot is judged against it and not against the matrix's own
    // diagonal. Beside 1e17 a pivot of 1 counts as zero, so even this matrix of order 1 is
    // singular.
    double s[1] = {1.0}, reference[1] = {1e17};
    EXPECT_EQ(symalg(s, 1, SymFactor, nullptr, reference), 0);
    EXPECT_EQ(symalgSingularity(), 1);
    // The negative first pivot counts as singular, but the work goes on: the second row still adds
    // 1 to the rank, and row 1 stays the one reported.
    double negative[3] = {-1.0, 0.0, 2.0};
    EXPECT_EQ(symalg(negative, 2, SymFactor, nullptr, nullptr), 1);
    EXPECT_EQ(symalgSingularity(), 1);
}

TEST(Symalg, EveryJobOnRandomPositiveDefiniteMatrices) {
    for (long n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // B B' has no negative eigenvalues, so the shift keeps them all at 0.5 or above. Each
        // matrix has full rank and each job must return n.
        Full full = Gram(n, n, 0.5);
        auto packed = PackLower(full, n);

        // symalg works in place, so every job starts from its own copy and packed stays as it is.
        auto factor = packed;
        double logdet = 0.0;
        ASSERT_EQ(symalg(factor.data(), n, SymFactor, &logdet, nullptr), n);
        Full l = Unpack(factor, n, false);
        ExpectSame(Multiply(l, TransposeOf(l, n), n), full, 1e-12, "L L'");

        // The log-determinant against the determinant from elimination.
        Full g = full;
        std::vector<long> perm(n);
        std::vector<double> work(2 * n);
        double det = 0.0;
        ASSERT_EQ(ginv(g.data(), n, perm.data(), work.data(), &det), 0);
        EXPECT_NEAR(logdet, std::log(det), 1e-10);

        auto inverseFactor = packed;
        ASSERT_EQ(symalg(inverseFactor.data(), n, SymInverseFactor, nullptr, nullptr), n);
        // The inverse of a lower triangular matrix is lower triangular too, so the result is
        // unpacked without mirroring.
        ExpectIdentity(Multiply(Unpack(inverseFactor, n, false), l, n), n, 1e-11, "L^-1 L");

        // This job starts from the factor and not from S. Factoring and then inverting has to give
        // the same as SymInverseFactor in one call.
        auto again = factor;
        EXPECT_EQ(symalg(again.data(), n, SymInvertFactor, nullptr, nullptr), n);
        ExpectSame(again, inverseFactor, 1e-12, "job 3 after job 0");

        auto inverse = packed;
        ASSERT_EQ(symalg(inverse.data(), n, SymInverse, nullptr, nullptr), n);
        ExpectIdentity(Multiply(full, Unpack(inverse, n, true), n), n, 1e-11, "S S^-1");
        // g was overwritten by ginv above and now holds the full inverse, found by a different
        // method.
        ExpectSame(Unpack(inverse, n, true), g, 1e-10, "inverse as ginv gives it");

        // Starts from the inverted factor, not from the factor itself: S^-1 is the transpose of
        // L^-1 times L^-1.
        auto fromFactor = inverseFactor;
        EXPECT_EQ(symalg(fromFactor.data(), n, SymInverseFromFactor, nullptr, nullptr), n);
        ExpectSame(fromFactor, inverse, 1e-12, "job 6 after job 1");

        // With all pivots well away from zero, the stricter singularity test must not change the
        // result.
        auto strict = packed;
        EXPECT_EQ(symalg(strict.data(), n, SymInverseStrict, nullptr, nullptr), n);
        ExpectSame(strict, inverse, 1e-12, "job 4");
    }
}

TEST(Symalg, RankDeficientInverseIsAGeneralisedInverse) {
    for (long n = 3; n <= 6; ++n) {
        // B has one column fewer than rows and nothing is added to the diagonal, so the rank is n
        // - 1. For these random draws the first n - 1 rows are independent, and the last row is
        // the one found singular.
        Full full = Gram(n, n - 1, 0.0);
        auto packed = PackLower(full, n);
        ASSERT_EQ(symalg(packed.data(), n, SymInverse, nullptr, nullptr), n - 1) << n;
        EXPECT_EQ(symalgSingularity(), n);
        Full g = Unpack(packed, n, true);
        // S has no inverse, so S G cannot be the identity. What is left to check is S G S = S,
        // which defines a generalised inverse.
        ExpectSame(Multiply(Multiply(full, g, n), full, n), full, 1e-9, "S G S");
    }
}

TEST(PSD, DiagonalizeTakesMatrixToIdentity) {
    for (long n = 1; n <= 6; ++n) {
        Full full = Gram(n, n, 0.3);
        // packed is passed on its own for each order, and full keeps the unpacked S for the check
        // of the result.
        auto packed = PackLower(full, n);
        Full out(n * n);
        std::vector<long> flags(n);
        EXPECT_EQ(PSDDiagonalize(packed.data(), n, out.data(), nullptr, flags.data()), n);
        // out is by columns: as a row-by-row matrix it is out', so out' S out is M S M'.
        Full m = out;
        ExpectIdentity(Multiply(Multiply(m, full, n), TransposeOf(m, n), n), n, 1e-10, "out' S out");
        for (long f : flags)
            EXPECT_EQ(f, 1);
    }
    // Rank 2 of order 3, the middle row twice the first: its column goes to the right.
    Full b = {1.0, 2.0, 2.0, 4.0, -1.0, 0.5};
    Full s(9, 0.0);
    // Element (i, j) of S is the product of rows i and j of b, each two numbers long. The rows are
    // (1, 2), (2, 4) and (-1, 0.5).
    for (long i = 0; i < 3; ++i)
        for (long j = 0; j < 3; ++j)
            s[i * 3 + j] = b[i * 2] * b[j * 2] + b[i * 2 + 1] * b[j * 2 + 1];
    auto packed = PackLower(s, 3);
    Full out(9);
    std::vector<long> flags(3);
    EXPECT_EQ(PSDDiagonalize(packed.data(), 3, out.data(), nullptr, flags.data()), 2);
    // The flags follow the original rows, not the columns of out: the middle row depends on the
    // first and gets 0.
    EXPECT_EQ(flags, (std::vector<long>{1, 0, 1}));
    // The first two columns take S to the identity of order 2.
    for (long p = 0; p < 2; ++p)
        for (long q = 0; q < 2; ++q) {
            // v is element (p, q) of out' S out. Since out is stored by columns, element i of
            // column p is at i + 3p.
            double v = 0.0;
            for (long i = 0; i < 3; ++i)
                for (long j = 0; j < 3; ++j)
                    v += out[i + p * 3] * s[i * 3 + j] * out[j + q * 3];
            EXPECT_NEAR(v, p == q ? 1.0 : 0.0, 1e-10) << p << q;
        }
    // The singular row's column (the last) holds row 1 of the inverted factor.
    EXPECT_EQ(out[2 + 2 * 3], 0.0);
    EXPECT_NE(out[1 + 2 * 3], 0.0);
}

TEST(PSD, FactorInGivenOrder) {
    const long n = 4;
    Full full = Gram(n, n, 0.2);
    auto packed = PackLower(full, n);
    // The order counts rows from 1, hence the subtraction below. Place 0 takes row 3 of S and
    // place 1 takes row 1, so element (0, 1) of L L' must equal element (2, 0) of S.
    long order[n] = {3, 1, 4, 2};
    Full out(n * n);
    EXPECT_EQ(PSDFactor(packed.data(), n, out.data(), order, FALSE), n);
    // out is by columns and lower triangular; L L' is S with rows and columns reordered.
    Full l = TransposeOf(out, n);
    // The places above the diagonal are compared exactly, as they must hold zeros and not small
    // rounding remainders.
    for (long i = 0; i < n; ++i)
        for (long j = i + 1; j < n; ++j)
            EXPECT_EQ(l[i * n + j], 0.0);
    Full llt = Multiply(l, TransposeOf(l, n), n);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j)
            EXPECT_NEAR(llt[i * n + j], full[(order[i] - 1) * n + order[j] - 1], 1e-12);
    // The same packed matrix goes in again, so the first call must have left it unchanged. With
    // TRUE the rows of the factor return to the order of S. The product is then S itself, while
    // the factor need no longer be triangular.
    EXPECT_EQ(PSDFactor(packed.data(), n, out.data(), order, TRUE), n);
    Full m = TransposeOf(out, n);
    ExpectSame(Multiply(m, TransposeOf(m, n), n), full, 1e-12, "unpermuted factor");
}
