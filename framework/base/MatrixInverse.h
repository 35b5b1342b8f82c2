// In-place matrix algorithms: the inverse of a general square matrix by Gauss-Jordan
// elimination, and the Cholesky family of a packed symmetric matrix (factor, inverted
// factor, inverse) with a rank count and a log-determinant.
#pragma once

#include "base/BaseTypes.h"

// The job of symalg.
using SYMALGJOBS = int;
inline constexpr SYMALGJOBS SymFactor = 0;            // factor S into L; answers the rank
inline constexpr SYMALGJOBS SymInverseFactor = 1;     // factor, then L^-1 in place
inline constexpr SYMALGJOBS SymInverse = 2;           // factor, invert, S^-1 = L^-T L^-1
inline constexpr SYMALGJOBS SymInvertFactor = 3;      // a factor already in place becomes L^-1
inline constexpr SYMALGJOBS SymInverseStrict = 4;     // as SymInverse, strict singularity test
inline constexpr SYMALGJOBS SymFactorStrict = 5;      // as SymFactor, strict singularity test
inline constexpr SYMALGJOBS SymInverseFromFactor = 6; // L^-T L^-1 from an inverted factor in place

// Pivots below this magnitude make ginv give up.
inline constexpr double ginvPivotLimit = 1e-11;

// Inverts the n x n matrix a (row by row) in place; perm has room for n, work for 2n;
// det, when given, receives the determinant. Answers 0, or the 1-based step whose pivot
// was too small (a is then left partly transformed).
long ginv(double* a, long n, long* perm, double* work, double* det);

// The job on the packed symmetric matrix s. logdet, when given, receives the
// log-determinant over the non-singular pivots (missing for n = 0); reference, when
// given, is a packed matrix whose diagonal judges negligible pivots. Answers the rank
// (n for jobs 3 and 6), or 0 when a diagonal element is not a valid number.
long symalg(double* s, long n, SYMALGJOBS job, double* logdet, const double* reference);
// The 1-based row of the first singular pivot of the last factorisation, 0 when none.
long symalgSingularity();

// Rank of a positive semi-definite S; out (n x n by columns) receives a matrix whose
// columns take S towards the identity, those of the non-singular rows first. flags
// receives 1 for each non-singular row, 0 for the others. s is overwritten.
long PSDDiagonalize(double* s, long n, double* out, const double* reference, long* flags);
// The Cholesky factor of S with rows and columns taken in order (1-based indexes),
// written into out (n x n by columns), at the original positions when unpermute is set.
// Answers the rank.
long PSDFactor(const double* s, long n, double* out, const long* order, LOGICAL unpermute);
