// Gauss-Jordan inversion and the Cholesky family on packed symmetric matrices.
#include "base/MatrixInverse.h"

#include "base/Matrix.h"
#include "base/Memory.h"
#include "base/Missing.h"
#include "base/Precision.h"

#include <cmath>
#include <utility>

namespace {

// Set by Factor and cleared by symalg, so it describes the latest symalg call with n >= 1; it is
// one value shared by all callers, to be read before the next call.
long singularity = 0;

inline long Packed(long i, long j) {
    return i * (i + 1) / 2 + j;
}

void SwapRows(double* a, long n, long r1, long r2) {
    for (long j = 0; j < n; ++j)
        std::swap(a[r1 * n + j], a[r2 * n + j]);
}

void SwapColumns(double* a, long n, long c1, long c2) {
    for (long i = 0; i < n; ++i)
        std::swap(a[i * n + c1], a[i * n + c2]);
}

// Cholesky factorisation row by row, in place; answers the rank, or -1 for an invalid
// diagonal element.
long Factor(double* s, long n, LOGICAL strict, double* logdet, const double* reference) {
    long rank = n;
    double sum = 0.0;
    for (long r = 0; r < n; ++r) {
        // x is the diagonal element as given, d what remains after the earlier rows are taken out;
        // the later singularity tests judge d against x. Row 0 has nothing taken out, so they skip
        // it.
        double x = s[Packed(r, r)];
        if (!valid(x)) return -1;
        double d = x;
        for (long k = 0; k < r; ++k)
            d -= s[Packed(r, k)] * s[Packed(r, k)];
        bool singular = x <= 0.0 || (reference && noPrecision(x, reference[Packed(r, r)]));
        if (r > 0 && !singular)
            singular = d < 0.0 || noPrecision(d, 10.0 * x) || (strict && noPrecision(d, 1e8 * x));
        if (singular) {
            if (singularity == 0) singularity = r + 1;
            --rank;
            // A zero pivot with zeros below it keeps row r out of the rows that follow and makes
            // InvertFactor leave its row and column zero, so the other rows are inverted as if it
            // were absent.
            s[Packed(r, r)] = 0.0;
            for (long j = r + 1; j < n; ++j)
                s[Packed(j, r)] = 0.0;
            continue;
        }
        // ln det S is the sum of ln d because each pivot is sqrt(d). For packed S = {4, 2, 5} the
        // values of d are 4 and 5 - 1 = 4, the factor is {2, 1, 2} and the sum is ln 16.
        sum += std::log(d);
        double pivot = std::sqrt(d);
        s[Packed(r, r)] = pivot;
        for (long j = r + 1; j < n; ++j) {
            double v = s[Packed(j, r)];
            for (long k = 0; k < r; ++k)
                v -= s[Packed(j, k)] * s[Packed(r, k)];
            s[Packed(j, r)] = v / pivot;
        }
    }
    if (logdet) *logdet = sum;
    return rank;
}

// Replaces a lower-triangular factor by its inverse; a zero pivot gives a zero row.
void InvertFactor(double* s, long n) {
    for (long i = 0; i < n; ++i) {
        double pivot = s[Packed(i, i)];
        double reciprocal = pivot == 0.0 ? 0.0 : 1.0 / pivot;
        // Entry (i, j) reads row i's entries k >= j only, so ascending j works in place.
        for (long j = 0; j < i; ++j) {
            // Rows k < i are already inverted, while row i still holds the factor from column j
            // on. {2, 1, 2} becomes {0.5, -0.25, 0.5}: v = 1 * 0.5, times -0.5.
            double v = 0.0;
            for (long k = j; k < i; ++k)
                v += s[Packed(i, k)] * s[Packed(k, j)];
            s[Packed(i, j)] = -v * reciprocal;
        }
        s[Packed(i, i)] = reciprocal;
    }
}

// Replaces an inverted factor T by T' T, the inverse of the factored matrix.
void InverseFromFactor(double* s, long n) {
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j) {
            // Entry (i, j) reads rows i and below, and row i's diagonal is written last, so no
            // value is lost before its use.
            double v = 0.0;
            for (long k = i; k < n; ++k)
                v += s[Packed(k, i)] * s[Packed(k, j)];
            s[Packed(i, j)] = v;
        }
}

} // namespace

long ginv(double* a, long n, long* perm, double* work, double* det) {
    double determinant = 1.0;
    for (long i = 0; i < n; ++i)
        perm[i] = i;
    double* row = work;
    double* column = work + n;
    for (long k = 0; k < n; ++k) {
        long pivotRow = k;
        for (long i = k + 1; i < n; ++i)
            if (std::fabs(a[i * n + k]) > std::fabs(a[pivotRow * n + k])) pivotRow = i;
        double p = a[pivotRow * n + k];
        determinant *= p;
        if (det) *det = determinant;
        if (std::fabs(p) < ginvPivotLimit) return k + 1;
        if (pivotRow != k) SwapRows(a, n, k, pivotRow);
        perm[k] = pivotRow;
        // row and column keep step k's values, since the updates overwrite them. The step solves
        // equation k of y = A x for x_k and substitutes it into the others, so y_k and x_k change
        // places; after n steps the array gives x from y.
        for (long j = 0; j < n; ++j)
            row[j] = a[k * n + j];
        for (long i = 0; i < n; ++i)
            column[i] = a[i * n + k];
        for (long i = 0; i < n; ++i) {
            if (i == k) continue;
            for (long j = 0; j < n; ++j)
                if (j != k) a[i * n + j] -= column[i] / p * row[j];
            a[i * n + k] = column[i] / p;
        }
        for (long j = 0; j < n; ++j)
            a[k * n + j] = -row[j] / p;
        a[k * n + k] = 1.0 / p;
    }
    // The rows were exchanged as they were pivoted; the inverse has the columns exchanged
    // back, last exchange first.
    for (long k = n - 1; k >= 0; --k)
        if (perm[k] != k) {
            SwapColumns(a, n, k, perm[k]);
            determinant = -determinant;
        }
    if (det) *det = determinant;
    return 0;
}

long symalg(double* s, long n, SYMALGJOBS job, double* logdet, const double* reference) {
    if (n < 1) {
        if (logdet) *logdet = missing;
        return 0;
    }
    singularity = 0;
    if (job == SymInvertFactor) {
        InvertFactor(s, n);
        return n;
    }
    if (job == SymInverseFromFactor) {
        InverseFromFactor(s, n);
        return n;
    }
    const LOGICAL strict = job == SymInverseStrict || job == SymFactorStrict;
    long rank = Factor(s, n, strict, logdet, reference);
    if (rank < 0) return 0;
    if (job == SymFactor || job == SymFactorStrict) return rank;
    InvertFactor(s, n);
    if (job == SymInverseFactor) return rank;
    InverseFromFactor(s, n);
    return rank;
}

long symalgSingularity() {
    return singularity;
}

long PSDDiagonalize(double* s, long n, double* out, const double* reference, long* flags) {
    symalg(s, n, SymFactorStrict, nullptr, reference);
    long rank = 0;
    for (long i = 0; i < n; ++i) {
        // A pivot of 1 in place of 0 lets the inversion give a singular row a non-zero vector, one
        // that S takes to about zero.
        double& pivot = s[Packed(i, i)];
        flags[i] = pivot != 0.0 ? 1 : 0;
        if (pivot != 0.0)
            ++rank;
        else
            pivot = 1.0;
    }
    symalg(s, n, SymInvertFactor, nullptr, nullptr);
    VectorZap(out, n * n);
    // Non-singular rows fill out from the left and the others from the right: flags 1, 0, 1 send
    // rows 0, 1, 2 to columns 0, 2, 1.
    long left = 0, right = n - 1;
    for (long i = 0; i < n; ++i) {
        long column = flags[i] ? left++ : right--;
        VectorCopy(s + Packed(i, 0), out + column * n, i + 1);
    }
    return rank;
}

long PSDFactor(const double* s, long n, double* out, const long* order, LOGICAL unpermute) {
    TempLevel level;
    double* t = static_cast<double*>(MemAllocTemp(n * (n + 1) / 2 > 0 ? n * (n + 1) / 2 : 1, sizeof(double)));
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j) {
            long r = order[i] - 1, c = order[j] - 1;
            t[Packed(i, j)] = r >= c ? s[Packed(r, c)] : s[Packed(c, r)];
        }
    long rank = symalg(t, n, SymFactor, nullptr, nullptr);
    VectorZap(out, n * n);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j <= i; ++j) {
            // Unpermuting moves rows and columns of the factor alike, so for a non-singular S out
            // times its transpose gives S in its original order, though out need not be
            // triangular. With order (2, 1), element (1, 0) of t goes to row 0, column 1.
            long row = unpermute ? order[i] - 1 : i;
            long column = unpermute ? order[j] - 1 : j;
            out[row + column * n] = t[Packed(i, j)];
        }
    return rank;
}
