// Tests of the vector and matrix kernels against products worked out on full matrices.
#include "base/Matrix.h"
#include "base/Missing.h"
#include "base/Precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A full matrix stored by columns, the reference form the kernels are checked against.
struct Dense {
    long rows, cols;
    std::vector<double> v;
    // Elements start at zero, which Product relies on because it adds into them with +=.
    Dense(long r, long c) : rows(r), cols(c), v(r * c, 0.0) {}
    // Element (i, j) is v[i + j * rows]: in a 2 by 3 matrix, (1, 2) is v[5]. The index is not
    // checked, so a row past the end silently lands in the next column.
    double& at(long i, long j) { return v[i + j * rows]; }
    double at(long i, long j) const { return v[i + j * rows]; }
};

// The fixed seed repeats the same draws in each run. The tests share this one engine, so the
// numbers a test gets depend on which tests drew from it before.
std::mt19937 matrixEngine(20261216);

// Fills in storage order, column by column. Magnitudes of at most 2 keep the rounding errors of
// these small products well under the absolute tolerance of ExpectNear.
Dense RandomDense(long r, long c) {
    std::uniform_real_distribution<double> dist(-2.0, 2.0);
    Dense d(r, c);
    for (double& x : d.v)
        x = dist(matrixEngine);
    return d;
}

// Draws all n * n values, then overwrites the part above the diagonal with its mirror from below,
// so both halves agree exactly and not just within rounding.
Dense RandomSymmetric(long n) {
    Dense d = RandomDense(n, n);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < i; ++j)
            d.at(j, i) = d.at(i, j);
    return d;
}

// Lower triangle row by row, the diagonal included: (0,0), (1,0), (1,1), (2,0) and so on, so (i,
// j) is at i * (i + 1) / 2 + j. Anything above the diagonal is ignored, so for a full matrix that
// is not symmetric this picks out its lower part.
std::vector<double> Pack(const Dense& d) {
    std::vector<double> p;
    for (long i = 0; i < d.rows; ++i)
        for (long j = 0; j <= i; ++j)
            p.push_back(d.at(i, j));
    return p;
}

// The plain triple loop, kept free of the kernels so that it can serve as their reference. It
// needs a.cols == b.rows and does not check it.
Dense Product(const Dense& a, const Dense& b) {
    Dense c(a.rows, b.cols);
    for (long i = 0; i < a.rows; ++i)
        for (long j = 0; j < b.cols; ++j)
            for (long k = 0; k < a.cols; ++k)
                c.at(i, j) += a.at(i, k) * b.at(k, j);
    return c;
}

Dense Transpose(const Dense& a) {
    Dense t(a.cols, a.rows);
    for (long i = 0; i < a.rows; ++i)
        for (long j = 0; j < a.cols; ++j)
            t.at(j, i) = a.at(i, j);
    return t;
}

// Adds in storage order, so both matrices must have the same shape; only the length of a bounds
// the loop.
Dense Sum(const Dense& a, const Dense& b) {
    Dense c = a;
    for (size_t i = 0; i < c.v.size(); ++i)
        c.v[i] += b.v[i];
    return c;
}

// The size check keeps the loop from reading past the end of want. Being an ASSERT, it leaves only
// this helper; the calling test goes on. The tolerance is absolute, not relative to the size of
// the elements.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12) << what << " element " << i;
}

// Takes one element per row, so the matrix needs at least as many columns as rows.
std::vector<double> Diagonal(const Dense& d) {
    std::vector<double> out;
    for (long i = 0; i < d.rows; ++i)
        out.push_back(d.at(i, i));
    return out;
}

struct Shape {
    long m, n, p;
};
// Covers single rows and columns, and both m < n and m > n, so a kernel that swaps two dimensions
// gives a wrong result in at least one shape.
const Shape shapes[] = {{1, 1, 1}, {2, 3, 4}, {4, 2, 3}, {3, 3, 1}, {5, 1, 2}};

} // namespace

TEST(Precision, MeasuredEpsilonAndNegligibleTest) {
    // precision is a global, so its value is put back at the end for the tests that follow. The
    // checks between are EXPECTs, which do not return early and skip that.
    double saved = precision;
    // Zeroed first, so that the check below can pass only if calcPrecision stores a value.
    precision = 0.0;
    calcPrecision();
    // 2^-52, about 2.2e-16, is the gap between 1 and the next double. It is a power of two, so an
    // exact comparison is right.
    EXPECT_EQ(precision, std::ldexp(1.0, -52));
    // Against 1, a term of 1e-17 is below the epsilon and one of 1e-15 above it. Negative pairs
    // must behave alike, and zero against zero counts as negligible although their ratio is
    // undefined.
    EXPECT_TRUE(noPrecision(1e-17, 1.0));
    EXPECT_FALSE(noPrecision(1e-15, 1.0));
    EXPECT_TRUE(noPrecision(-1e-17, -1.0));
    EXPECT_TRUE(noPrecision(0.0, 0.0));
    precision = saved;
}

TEST(VectorOps, ElementwiseResultsAlsoInPlace) {
    double a[3] = {1.0, -2.0, 4.0}, b[3] = {2.0, 4.0, -8.0}, out[3];
    VectorAdd(a, b, out, 3);
    // Two pointers in braces select the iterator-range constructor, so this is a vector of the
    // three elements of out.
    ExpectNear({out, out + 3}, {3.0, 2.0, -4.0}, "add");
    VectorSubtract(a, b, out, 3);
    ExpectNear({out, out + 3}, {-1.0, -6.0, 12.0}, "subtract");
    VectorHadamard(a, b, out, 3);
    ExpectNear({out, out + 3}, {2.0, -8.0, -32.0}, "hadamard");
    VectorDivide(a, b, out, 3);
    ExpectNear({out, out + 3}, {0.5, -0.5, -0.5}, "divide");
    // The destination comes first here, unlike in the calls above. Subtracting 1 from {1, -2, 4}
    // gives {0, -3, 3}.
    VectorCenter(out, a, 3, 1.0);
    ExpectNear({out, out + 3}, {0.0, -3.0, 3.0}, "center");
    EXPECT_EQ(VectorDot(a, b, 3), 2.0 - 8.0 - 32.0);
    EXPECT_EQ(VectorSum(b, 3), -2.0);
    // A count of zero or below must give an empty sum and read nothing into the result.
    EXPECT_EQ(VectorDot(a, b, 0), 0.0);
    EXPECT_EQ(VectorSum(b, -1), 0.0);

    double v[3] = {1.0, 2.0, 3.0};
    VectorAdd(v, v, v, 3); // destination is both sources
    ExpectNear({v, v + 3}, {2.0, 4.0, 6.0}, "add in place");
    // Adds 0.5 times a to v: 2 + 0.5, 4 - 1 and 6 + 2.
    VectorChange(v, a, 3, 0.5);
    ExpectNear({v, v + 3}, {2.5, 3.0, 8.0}, "change");
    VectorScale(v, 3, 2.0);
    ExpectNear({v, v + 3}, {5.0, 6.0, 16.0}, "scale");
    // Replaces the elements equal to 6 by -1 and leaves the others.
    VectorPatch(v, 3, 6.0, -1.0);
    ExpectNear({v, v + 3}, {5.0, -1.0, 16.0}, "patch");
    // A count of 2 must leave the third element at 16.
    VectorFill(v, 2, 7.0);
    ExpectNear({v, v + 3}, {7.0, 7.0, 16.0}, "fill");
    VectorZap(v + 1, 2);
    ExpectNear({v, v + 3}, {7.0, 0.0, 0.0}, "zap");
}

TEST(VectorOps, CopyTakesSourceFirstAndNothingForZero) {
    double from[2] = {1.0, 2.0}, to[2] = {9.0, 9.0};
    VectorCopy(from, to, 0);
    EXPECT_EQ(to[0], 9.0);
    VectorCopy(from, to, 2);
    EXPECT_EQ(to[0], 1.0);
    EXPECT_EQ(to[1], 2.0);
    // The source must be unchanged, which fails if the two pointers are taken the other way round.
    EXPECT_EQ(from[0], 1.0);
}

TEST(VectorOps, CombineFillsOnlyInvalidElements) {
    // The missing code, an infinity and a NaN each take the value at their own position in fill;
    // the valid 1.0 stays although fill offers 10.
    double v[4] = {1.0, missing, INFINITY, NAN}, fill[4] = {10.0, 20.0, 30.0, 40.0};
    VectorCombine(v, fill, 4);
    ExpectNear({v, v + 4}, {1.0, 20.0, 30.0, 40.0}, "combine");
}

TEST(MatrixProducts, RectangularProductsMatchFullMatrices) {
    for (const Shape& s : shapes) {
        // ExpectNear reports its own line on a failure, so the trace is what tells which shape
        // went wrong.
        SCOPED_TRACE(testing::Message() << s.m << "x" << s.n << "x" << s.p);
        // Vectors are made as matrices of one column, so that Product can work out their reference
        // results too.
        Dense a = RandomDense(s.m, s.n), b = RandomDense(s.n, s.p), x = RandomDense(s.n, 1),
              z = RandomDense(s.m, 1);
        std::vector<double> y(s.m), w(s.n), c(s.m * s.p);
        MatrixMultRectVect(a.v.data(), x.v.data(), y.data(), s.m, s.n);
        ExpectNear(y, Product(a, x).v, "R x");
        MatrixMultTrRectVect(a.v.data(), z.v.data(), w.data(), s.m, s.n);
        ExpectNear(w, Product(Transpose(a), z).v, "R' x");
        MatrixMultRectRect(a.v.data(), b.v.data(), c.data(), s.m, s.n, s.p);
        ExpectNear(c, Product(a, b).v, "A B");
        // A' is n by m, so its right factor needs m rows and the result is n by p.
        Dense bm = RandomDense(s.m, s.p);
        std::vector<double> ctr(s.n * s.p);
        MatrixMultTrRectRect(a.v.data(), bm.v.data(), ctr.data(), s.m, s.n, s.p);
        ExpectNear(ctr, Product(Transpose(a), bm).v, "A' B");
        // B is p by n here, so that B' fits behind A. c still holds the earlier product, so the
        // kernel must overwrite it rather than add to it.
        Dense bp = RandomDense(s.p, s.n);
        MatrixMultRectTrRect(a.v.data(), bp.v.data(), c.data(), s.m, s.n, s.p);
        ExpectNear(c, Product(a, Transpose(bp)).v, "A B'");
        Dense y2 = RandomDense(s.p, 1);
        std::vector<double> outer(s.m * s.p);
        MatrixOuterProduct(z.v.data(), y2.v.data(), outer.data(), s.m, s.p);
        ExpectNear(outer, Product(z, Transpose(y2)).v, "x y'");
        // The update works in place, so it gets a copy and a stays available for the reference
        // sum.
        Dense r = a;
        MatrixRectAddon(r.v.data(), z.v.data(), x.v.data(), s.m, s.n);
        ExpectNear(r.v, Sum(a, Product(z, Transpose(x))).v, "R + x y'");
    }
}

TEST(MatrixProducts, SymmetricProductsMatchFullMatrices) {
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.m << "x" << s.n << "x" << s.p);
        const long n = s.n, m = s.m, p = s.p;
        Dense sym = RandomSymmetric(n), sym2 = RandomSymmetric(n);
        auto packed = Pack(sym), packed2 = Pack(sym2);
        Dense x = RandomDense(n, 1), a = RandomDense(n, p), am = RandomDense(m, n), anp = RandomDense(n, p);
        std::vector<double> y(n);
        MatrixMultSymmVect(packed.data(), x.v.data(), y.data(), n);
        ExpectNear(y, Product(sym, x).v, "S x");
        std::vector<double> c(n * p);
        MatrixMultSymmRect(packed.data(), a.v.data(), c.data(), n, p);
        ExpectNear(c, Product(sym, a).v, "S A");
        std::vector<double> cm(m * n);
        MatrixMultRectSymm(am.v.data(), packed.data(), cm.data(), m, n);
        ExpectNear(cm, Product(am, sym).v, "A S");
        // The dimensions go in as p, n, the shape of the result, while the factor itself is stored
        // n by p.
        std::vector<double> cp(p * n);
        MatrixMultTrRectSymm(anp.v.data(), packed.data(), cp.data(), p, n);
        ExpectNear(cp, Product(Transpose(anp), sym).v, "A' S");
        MatrixMultSymmDiagVect(packed.data(), x.v.data(), y.data(), n);
        for (long i = 0; i < n; ++i)
            EXPECT_NEAR(y[i], sym.at(i, i) * x.v[i], 1e-12);
        // The product of two symmetric matrices is in general not symmetric, so only its lower
        // triangle is asked for and compared.
        std::vector<double> cs(n * (n + 1) / 2), d(n);
        MatrixMultSymmSymmToSymm(packed.data(), packed2.data(), cs.data(), n);
        ExpectNear(cs, Pack(Product(sym, sym2)), "lower of A B");
        MatrixMultSymmSymmSymm(packed.data(), packed2.data(), cs.data(), n);
        // The first argument is the inner matrix and the second the outer one on both sides. This
        // product is symmetric, so its packed triangle holds all of it.
        Dense bab = Product(Product(sym2, sym), sym2);
        ExpectNear(cs, Pack(bab), "B A B");
        MatrixMultSymmSymmSymmDiag(packed.data(), packed2.data(), d.data(), n);
        ExpectNear(d, Diagonal(bab), "diagonal of B A B");
        Dense sq = RandomDense(n, n);
        std::vector<double> csq(n * n);
        MatrixMultSymmRectSymm(sq.v.data(), packed.data(), csq.data(), n);
        ExpectNear(csq, Product(Product(sym, sq), sym).v, "S A S");
        // The inner matrix is not symmetric, so neither is B' A B, and all n * n elements are
        // compared.
        Dense amm = RandomDense(m, m), bmn = RandomDense(m, n);
        MatrixMultTrRectRectRect(amm.v.data(), bmn.v.data(), csq.data(), m, n);
        ExpectNear(csq, Product(Product(Transpose(bmn), amm), bmn).v, "B' A B");
        // work is room for n doubles that the kernel may write to; its contents are not looked at
        // afterwards.
        std::vector<double> cpp(p * (p + 1) / 2), work(n), dp(p);
        MatrixMultTrRectSymmRect(packed.data(), a.v.data(), cpp.data(), work.data(), n, p);
        Dense asa = Product(Product(Transpose(a), sym), a);
        ExpectNear(cpp, Pack(asa), "A' S A");
        MatrixMultTrRectSymmRectDiag(packed.data(), a.v.data(), dp.data(), n, p);
        ExpectNear(dp, Diagonal(asa), "diagonal of A' S A");
        Dense apn = RandomDense(p, n);
        std::vector<double> workn(n);
        MatrixMultRectSymmTrRect(packed.data(), apn.v.data(), cpp.data(), workn.data(), n, p);
        ExpectNear(cpp, Pack(Product(Product(apn, sym), Transpose(apn))), "A S A'");
        Dense bm = RandomDense(m, n);
        std::vector<double> cnn(n * (n + 1) / 2), cmm(m * (m + 1) / 2);
        MatrixMultTrRectRecttoSymm(am.v.data(), bm.v.data(), cnn.data(), m, n);
        ExpectNear(cnn, Pack(Product(Transpose(am), bm)), "lower of A' B");
        MatrixMultRectTrRecttoSymm(am.v.data(), bm.v.data(), cmm.data(), m, n);
        ExpectNear(cmm, Pack(Product(am, Transpose(bm))), "lower of A B'");
        // The transpose of A B' is B A', so the sum is symmetric and its diagonal is twice that of
        // A B'.
        MatrixMultRectTrRectSymmetrized(am.v.data(), bm.v.data(), cmm.data(), m, n);
        ExpectNear(cmm, Pack(Sum(Product(am, Transpose(bm)), Product(bm, Transpose(am)))), "A B' + B A'");
    }
}

TEST(MatrixProducts, DiagonalOfCongruenceNeedsNoMoreColumnsThanRows) {
    Dense a = RandomDense(4, 4), b = RandomDense(4, 3);
    std::vector<double> d(3);
    MatrixMultTrRectRectRectDiag(a.v.data(), b.v.data(), d.data(), 4, 3);
    // Only the first n columns of A and n rows of B take part.
    Dense a3(4, 3), b3(3, 3);
    for (long i = 0; i < 4; ++i)
        for (long j = 0; j < 3; ++j)
            a3.at(i, j) = a.at(i, j);
    for (long i = 0; i < 3; ++i)
        for (long j = 0; j < 3; ++j)
            b3.at(i, j) = b.at(i, j);
    // The shapes are 3 by 4, 4 by 3 and 3 by 3, so the product is 3 by 3 and its diagonal has the
    // three elements of d.
    ExpectNear(d, Diagonal(Product(Product(Transpose(b), a3), b3)), "diagonal");
    Dense sq = RandomDense(3, 3), bsq = RandomDense(3, 3);
    MatrixMultTrRectRectRectDiag(sq.v.data(), bsq.v.data(), d.data(), 3, 3);
    ExpectNear(d, Diagonal(Product(Product(Transpose(bsq), sq), bsq)), "square");
    // Two rows against three columns must end the process. The statement runs in a child process,
    // and the empty pattern accepts whatever it prints.
    EXPECT_DEATH(MatrixMultTrRectRectRectDiag(a.v.data(), b.v.data(), d.data(), 2, 3), "");
}

TEST(MatrixForms, QuadraticFormsDotsAndUpdates) {
    // Packed, this is the matrix with rows (2, 1) and (1, 3). With a vector of ones the form is 2
    // + 1 + 1 + 3 = 7: the off-diagonal element is stored once but counts twice.
    double s[3] = {2.0, 1.0, 3.0}, one[2] = {1.0, 1.0};
    EXPECT_EQ(MatrixQuadraticForm(s, one, 2), 7.0);
    for (long n : {1L, 3L, 5L}) {
        Dense sym = RandomSymmetric(n), sym2 = RandomSymmetric(n), x = RandomDense(n, 1),
              y = RandomDense(n, 1), r = RandomDense(n, n);
        auto packed = Pack(sym), packed2 = Pack(sym2);
        EXPECT_NEAR(MatrixQuadraticForm(packed.data(), x.v.data(), n),
                    Product(Transpose(x), Product(sym, x)).v[0], 1e-12);
        // r is a full matrix without symmetry, so a kernel that read one triangle and doubled it
        // would fail here.
        EXPECT_NEAR(MatrixQuadraticFormR(r.v.data(), x.v.data(), n),
                    Product(Transpose(x), Product(r, x)).v[0], 1e-12);
        // For symmetric matrices the trace of S T equals the sum of all elementwise products, so
        // the dot product must count each stored off-diagonal pair twice.
        double trace = 0.0;
        Dense st = Product(sym, sym2);
        for (long i = 0; i < n; ++i)
            trace += st.at(i, i);
        EXPECT_NEAR(MatrixSymmetricDot(packed.data(), packed2.data(), n), trace, 1e-12);
        // Each update changes its matrix in place, so each starts from a fresh copy of packed.
        auto updated = packed;
        MatrixSymmAddon(updated.data(), x.v.data(), n);
        ExpectNear(updated, Pack(Sum(sym, Product(x, Transpose(x)))), "S + x x'");
        updated = packed;
        MatrixSymmAddonScaled(updated.data(), x.v.data(), n, -0.5);
        Dense xx = Product(x, Transpose(x));
        for (double& v : xx.v)
            v *= -0.5;
        ExpectNear(updated, Pack(Sum(sym, xx)), "S - x x' / 2");
        updated = packed;
        MatrixSymmAddonSymmetrized(updated.data(), x.v.data(), y.v.data(), n);
        ExpectNear(updated, Pack(Sum(sym, Sum(Product(x, Transpose(y)), Product(y, Transpose(x))))),
                   "S + x y' + y x'");
    }
}

TEST(MatrixForms, InverseQuadraticFormInvertsInPlace) {
    // Packed, S has rows (4, 2) and (2, 3) and determinant 12 - 4 = 8, so its inverse holds 3/8,
    // -2/8 and 4/8.
    double s[3] = {4.0, 2.0, 3.0}, x[2] = {1.0, 2.0};
    long rank = 0;
    // S^-1 = {0.375, -0.25, 0.5}: x' S^-1 x = 0.375 - 1 + 2.
    EXPECT_NEAR(MatrixInvQForm(s, x, 2, &rank), 1.375, 1e-14);
    EXPECT_EQ(rank, 2);
    // The call leaves the inverse where S was; a caller that still needs S must keep a copy.
    EXPECT_NEAR(s[0], 0.375, 1e-15);
    EXPECT_NEAR(s[1], -0.25, 1e-15);
    EXPECT_NEAR(s[2], 0.5, 1e-15);
}
