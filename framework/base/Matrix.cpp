// Dense vector and matrix kernels: straight loops, no allocation.
#include "base/Matrix.h"

#include "base/Errors.h"
#include "base/MatrixInverse.h"
#include "base/Missing.h"

namespace {

// Position of element (i, j) of a packed symmetric matrix, either triangle.
inline long Packed(long i, long j) {
    // Exchanging i and j gives the same position: (2, 1) and (1, 2) both land on 2 * 3 / 2 + 1 =
    // 4, so the kernels below can walk full rows of a matrix of which one triangle is stored.
    return i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i;
}
inline double Sym(const double* s, long i, long j) {
    return s[Packed(i, j)];
}

} // namespace

void VectorScale(double* v, long n, double factor) {
    for (long i = 0; i < n; ++i)
        v[i] *= factor;
}

void VectorZap(double* v, long n) {
    VectorFill(v, n, 0.0);
}

void VectorFill(double* v, long n, double value) {
    for (long i = 0; i < n; ++i)
        v[i] = value;
}

void VectorAdd(const double* a, const double* b, double* out, long n) {
    for (long i = 0; i < n; ++i)
        out[i] = a[i] + b[i];
}

void VectorSubtract(const double* a, const double* b, double* out, long n) {
    for (long i = 0; i < n; ++i)
        out[i] = a[i] - b[i];
}

void VectorHadamard(const double* a, const double* b, double* out, long n) {
    for (long i = 0; i < n; ++i)
        out[i] = a[i] * b[i];
}

void VectorDivide(const double* a, const double* b, double* out, long n) {
    for (long i = 0; i < n; ++i)
        out[i] = a[i] / b[i];
}

// Copies upwards from element 0, so the areas may overlap when to starts at or below from; with to
// = from + 1 the first element would be carried through the whole range.
void VectorCopy(const double* from, double* to, long n) {
    for (long i = 0; i < n; ++i)
        to[i] = from[i];
}

// The comparison is exact: a value that differs from oldValue by rounding stays, and a NaN given
// as oldValue matches nothing.
void VectorPatch(double* v, long n, double oldValue, double newValue) {
    for (long i = 0; i < n; ++i)
        if (v[i] == oldValue) v[i] = newValue;
}

void VectorCombine(double* v, const double* fill, long n) {
    for (long i = 0; i < n; ++i)
        if (!valid(v[i])) v[i] = fill[i];
}

void VectorChange(double* v, const double* d, long n, double factor) {
    for (long i = 0; i < n; ++i)
        v[i] += factor * d[i];
}

void VectorCenter(double* out, const double* v, long n, double c) {
    for (long i = 0; i < n; ++i)
        out[i] = v[i] - c;
}

double VectorDot(const double* a, const double* b, long n) {
    double sum = 0.0;
    for (long i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

double VectorSum(const double* v, long n) {
    double sum = 0.0;
    for (long i = 0; i < n; ++i)
        sum += v[i];
    return sum;
}

// Builds y as the sum of the columns of R weighted by x, which walks R in storage order. y is
// cleared before x and R are read, so it must not overlap either.
void MatrixMultRectVect(const double* r, const double* x, double* y, long m, long n) {
    VectorZap(y, m);
    for (long j = 0; j < n; ++j)
        VectorChange(y, r + j * m, m, x[j]);
}

void MatrixMultTrRectVect(const double* r, const double* x, double* y, long m, long n) {
    for (long j = 0; j < n; ++j)
        y[j] = VectorDot(r + j * m, x, m);
}

void MatrixMultRectRect(const double* a, const double* b, double* c, long m, long n, long p) {
    for (long k = 0; k < p; ++k)
        MatrixMultRectVect(a, b + k * n, c + k * m, m, n);
}

void MatrixMultTrRectRect(const double* a, const double* b, double* c, long m, long n, long p) {
    for (long k = 0; k < p; ++k)
        MatrixMultTrRectVect(a, b + k * m, c + k * n, m, n);
}

// B is p x n, so element (i, k) pairs row i of A with row k of B, stepping m and p elements from
// one column to the next.
void MatrixMultRectTrRect(const double* a, const double* b, double* c, long m, long n, long p) {
    for (long i = 0; i < m; ++i)
        for (long k = 0; k < p; ++k) {
            double sum = 0.0;
            for (long j = 0; j < n; ++j)
                sum += a[i + j * m] * b[k + j * p];
            c[i + k * m] = sum;
        }
}

// y must be separate from x, because row i + 1 still needs the elements of x that a shared y would
// have replaced.
void MatrixMultSymmVect(const double* s, const double* x, double* y, long n) {
    for (long i = 0; i < n; ++i) {
        double sum = 0.0;
        for (long j = 0; j < n; ++j)
            sum += Sym(s, i, j) * x[j];
        y[i] = sum;
    }
}

void MatrixMultSymmRect(const double* s, const double* a, double* c, long n, long p) {
    for (long k = 0; k < p; ++k)
        MatrixMultSymmVect(s, a + k * n, c + k * n, n);
}

void MatrixMultRectSymm(const double* a, const double* s, double* c, long m, long n) {
    for (long i = 0; i < m; ++i)
        for (long k = 0; k < n; ++k) {
            double sum = 0.0;
            for (long j = 0; j < n; ++j)
                sum += a[i + j * m] * Sym(s, j, k);
            c[i + k * m] = sum;
        }
}

void MatrixMultTrRectSymm(const double* a, const double* s, double* c, long p, long n) {
    // A is n x p: row i of the result is column i of A times S.
    for (long i = 0; i < p; ++i)
        for (long k = 0; k < n; ++k) {
            double sum = 0.0;
            for (long j = 0; j < n; ++j)
                sum += a[j + i * n] * Sym(s, j, k);
            c[i + k * p] = sum;
        }
}

void MatrixMultSymmDiagVect(const double* s, const double* x, double* y, long n) {
    for (long i = 0; i < n; ++i)
        y[i] = Sym(s, i, i) * x[i];
}

// Computes the lower triangle of A B and stores nothing for the upper one. The packed result
// stands for the full product when A B is itself symmetric, that is when A and B commute.
void MatrixMultSymmSymmToSymm(const double* a, const double* b, double* c, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (long k = 0; k < n; ++k)
                sum += Sym(a, i, k) * Sym(b, k, j);
            c[Packed(i, j)] = sum;
        }
}

// Forms B A B, with the first argument in the middle. The product is symmetric, so j <= i
// suffices. (A B)_kj is worked out afresh for each i, which spares a workspace at the price of
// about n^4 / 2 inner steps.
void MatrixMultSymmSymmSymm(const double* a, const double* b, double* c, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (long k = 0; k < n; ++k) {
                double ak = 0.0; // (A B)_kj
                for (long l = 0; l < n; ++l)
                    ak += Sym(a, k, l) * Sym(b, l, j);
                sum += Sym(b, i, k) * ak;
            }
            c[Packed(i, j)] = sum;
        }
}

void MatrixMultSymmSymmSymmDiag(const double* a, const double* b, double* d, long n) {
    for (long i = 0; i < n; ++i) {
        double sum = 0.0;
        for (long k = 0; k < n; ++k)
            for (long l = 0; l < n; ++l)
                sum += Sym(b, i, k) * Sym(a, k, l) * Sym(b, l, i);
        d[i] = sum;
    }
}

void MatrixMultSymmRectSymm(const double* a, const double* s, double* c, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j) {
            double sum = 0.0;
            for (long k = 0; k < n; ++k) {
                double akj = 0.0; // (A S)_kj
                for (long l = 0; l < n; ++l)
                    akj += a[k + l * n] * Sym(s, l, j);
                sum += Sym(s, i, k) * akj;
            }
            c[i + j * n] = sum;
        }
}

// Forms B' A B, n x n, from an m x m A that need not be symmetric and an m x n B; c must not
// overlap them, as both are reread from one element to the next.
void MatrixMultTrRectRectRect(const double* a, const double* b, double* c, long m, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j) {
            double sum = 0.0;
            for (long k = 0; k < m; ++k) {
                double abkj = 0.0; // (A B)_kj
                for (long l = 0; l < m; ++l)
                    abkj += a[k + l * m] * b[l + j * m];
                sum += b[k + i * m] * abkj;
            }
            c[i + j * n] = sum;
        }
}

void MatrixMultTrRectRectRectDiag(const double* a, const double* b, double* d, long m, long n) {
    // Row j of B is read for every j < n: more columns than rows would read past B.
    if (n > m) OurBad(__FILE__, __LINE__);
    for (long i = 0; i < n; ++i) {
        double sum = 0.0;
        for (long j = 0; j < n; ++j)
            sum += VectorDot(b + i * m, a + j * m, m) * b[j + i * m];
        d[i] = sum;
    }
}

// Forms A' S A. work takes the n elements of S times column j of A, computed once and then dotted
// with columns j to p - 1, which fills column j of the lower triangle.
void MatrixMultTrRectSymmRect(const double* s, const double* a, double* c, double* work, long n, long p) {
    for (long j = 0; j < p; ++j) {
        MatrixMultSymmVect(s, a + j * n, work, n);
        for (long i = j; i < p; ++i)
            c[Packed(i, j)] = VectorDot(a + i * n, work, n);
    }
}

void MatrixMultTrRectSymmRectDiag(const double* s, const double* a, double* d, long n, long p) {
    for (long j = 0; j < p; ++j)
        d[j] = MatrixQuadraticForm(s, a + j * n, n);
}

void MatrixMultRectSymmTrRect(const double* s, const double* a, double* c, double* work, long m, long n) {
    // A is n x m; row i of A goes through work.
    for (long i = 0; i < n; ++i) {
        // Forms S times row i of A in work, which needs m elements; the loop over j then completes
        // row i of the packed A S A' from it.
        for (long k = 0; k < m; ++k) {
            double sum = 0.0;
            for (long l = 0; l < m; ++l)
                sum += Sym(s, k, l) * a[i + l * n];
            work[k] = sum;
        }
        for (long j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (long k = 0; k < m; ++k)
                sum += a[j + k * n] * work[k];
            c[Packed(i, j)] = sum;
        }
    }
}

// Stores the lower triangle of A' B, which describes the whole product when that is symmetric, as
// with B = S A for a symmetric S.
void MatrixMultTrRectRecttoSymm(const double* a, const double* b, double* c, long m, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j)
            c[Packed(i, j)] = VectorDot(a + i * m, b + j * m, m);
}

void MatrixMultRectTrRecttoSymm(const double* a, const double* b, double* c, long m, long n) {
    for (long i = 0; i < m; ++i)
        for (long j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (long k = 0; k < n; ++k)
                sum += a[i + k * m] * b[j + k * m];
            c[Packed(i, j)] = sum;
        }
}

// Stores A B' + B A', which is symmetric for any A and B. The sum is not halved: with B = A the
// result is 2 A A'.
void MatrixMultRectTrRectSymmetrized(const double* a, const double* b, double* c, long m, long n) {
    for (long i = 0; i < m; ++i)
        for (long j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (long k = 0; k < n; ++k)
                sum += a[i + k * m] * b[j + k * m] + b[i + k * m] * a[j + k * m];
            c[Packed(i, j)] = sum;
        }
}

void MatrixOuterProduct(const double* x, const double* y, double* c, long m, long n) {
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i)
            c[i + j * m] = x[i] * y[j];
}

// An off-diagonal element is stored once but counts twice in x' S x, hence the factor 2. With s =
// {4, 1, 3} and x = (1, 2) the sum is 4 + 4 + 12 = 20.
double MatrixQuadraticForm(const double* s, const double* x, long n) {
    double sum = 0.0;
    for (long i = 0; i < n; ++i) {
        for (long j = 0; j < i; ++j)
            sum += 2.0 * s[Packed(i, j)] * x[i] * x[j];
        sum += s[Packed(i, i)] * x[i] * x[i];
    }
    return sum;
}

double MatrixQuadraticFormR(const double* r, const double* x, long n) {
    double sum = 0.0;
    for (long j = 0; j < n; ++j)
        sum += x[j] * VectorDot(r + j * n, x, n);
    return sum;
}

// With s = {1, 2, 3} and t = {4, 5, 6} this gives 4 + 2 * 10 + 18 = 42, the middle pair counted
// for both triangles.
double MatrixSymmetricDot(const double* s, const double* t, long n) {
    double sum = 0.0;
    for (long i = 0; i < n; ++i) {
        for (long j = 0; j < i; ++j)
            sum += 2.0 * s[Packed(i, j)] * t[Packed(i, j)];
        sum += s[Packed(i, i)] * t[Packed(i, i)];
    }
    return sum;
}

// A second call must start from a fresh copy of S. Rows found singular are zero in the inverse, so
// their elements of x drop out of the answer. A status below n can also mean an invalid diagonal
// element, where s was not inverted, so status has to be looked at before the answer is used.
double MatrixInvQForm(double* s, const double* x, long n, long* status) {
    *status = symalg(s, n, 2, nullptr, nullptr);
    return MatrixQuadraticForm(s, x, n);
}

void MatrixSymmAddon(double* s, const double* x, long n) {
    MatrixSymmAddonScaled(s, x, n, 1.0);
}

// Adds w x x' to the lower triangle. Updates accumulate, so s needs a start value, and a negative
// w takes a contribution out again.
void MatrixSymmAddonScaled(double* s, const double* x, long n, double w) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j)
            s[Packed(i, j)] += w * x[i] * x[j];
}

void MatrixSymmAddonSymmetrized(double* s, const double* x, const double* y, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j)
            s[Packed(i, j)] += x[i] * y[j] + y[i] * x[j];
}

// Adds x y' to what R holds, where MatrixOuterProduct overwrites its target.
void MatrixRectAddon(double* r, const double* x, const double* y, long m, long n) {
    for (long j = 0; j < n; ++j)
        VectorChange(r + j * m, x, m, y[j]);
}
