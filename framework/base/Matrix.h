// Dense vector and matrix kernels. Rectangular matrices are stored column by column
// (element (i, j) of an m-row matrix at i + j m); symmetric matrices as packed lower
// triangles row by row (element (i, j), j <= i, at i (i + 1) / 2 + j).
#pragma once

// Vector operations do nothing for n < 1; the destination may be one of the sources.
void VectorScale(double* v, long n, double factor);
void VectorZap(double* v, long n);
void VectorFill(double* v, long n, double value);
void VectorAdd(const double* a, const double* b, double* out, long n);
void VectorSubtract(const double* a, const double* b, double* out, long n);
void VectorHadamard(const double* a, const double* b, double* out, long n);
void VectorDivide(const double* a, const double* b, double* out, long n);
// Source first, unlike MemCopy.
void VectorCopy(const double* from, double* to, long n);
void VectorPatch(double* v, long n, double oldValue, double newValue);
// Elements of v that are not valid numbers take the element of fill.
void VectorCombine(double* v, const double* fill, long n);
void VectorChange(double* v, const double* d, long n, double factor);
void VectorCenter(double* out, const double* v, long n, double c);
double VectorDot(const double* a, const double* b, long n);
double VectorSum(const double* v, long n);

// Products: R rectangular, S packed symmetric; outputs are overwritten.
void MatrixMultRectVect(const double* r, const double* x, double* y, long m, long n);
void MatrixMultTrRectVect(const double* r, const double* x, double* y, long m, long n);
void MatrixMultRectRect(const double* a, const double* b, double* c, long m, long n, long p);
void MatrixMultTrRectRect(const double* a, const double* b, double* c, long m, long n, long p);
void MatrixMultRectTrRect(const double* a, const double* b, double* c, long m, long n, long p);
void MatrixMultSymmVect(const double* s, const double* x, double* y, long n);
void MatrixMultSymmRect(const double* s, const double* a, double* c, long n, long p);
void MatrixMultRectSymm(const double* a, const double* s, double* c, long m, long n);
void MatrixMultTrRectSymm(const double* a, const double* s, double* c, long p, long n);
void MatrixMultSymmDiagVect(const double* s, const double* x, double* y, long n);
void MatrixMultSymmSymmToSymm(const double* a, const double* b, double* c, long n);
void MatrixMultSymmSymmSymm(const double* a, const double* b, double* c, long n);
void MatrixMultSymmSymmSymmDiag(const double* a, const double* b, double* d, long n);
void MatrixMultSymmRectSymm(const double* a, const double* s, double* c, long n);
void MatrixMultTrRectRectRect(const double* a, const double* b, double* c, long m, long n);
// d_i = sum over j < n of (column i of B . column j of A) x B_ji; needs n <= m.
void MatrixMultTrRectRectRectDiag(const double* a, const double* b, double* d, long m, long n);
void MatrixMultTrRectSymmRect(const double* s, const double* a, double* c, double* work, long n, long p);
void MatrixMultTrRectSymmRectDiag(const double* s, const double* a, double* d, long n, long p);
void MatrixMultRectSymmTrRect(const double* s, const double* a, double* c, double* work, long m, long n);
void MatrixMultTrRectRecttoSymm(const double* a, const double* b, double* c, long m, long n);
void MatrixMultRectTrRecttoSymm(const double* a, const double* b, double* c, long m, long n);
void MatrixMultRectTrRectSymmetrized(const double* a, const double* b, double* c, long m, long n);
void MatrixOuterProduct(const double* x, const double* y, double* c, long m, long n);

// Quadratic forms and updates.
double MatrixQuadraticForm(const double* s, const double* x, long n);
double MatrixQuadraticFormR(const double* r, const double* x, long n);
// Sum over all i, j of S_ij T_ij: the trace of S T.
double MatrixSymmetricDot(const double* s, const double* t, long n);
// Inverts S in place, puts its rank in status and answers x' S^-1 x.
double MatrixInvQForm(double* s, const double* x, long n, long* status);
void MatrixSymmAddon(double* s, const double* x, long n);
void MatrixSymmAddonScaled(double* s, const double* x, long n, double w);
void MatrixSymmAddonSymmetrized(double* s, const double* x, const double* y, long n);
void MatrixRectAddon(double* r, const double* x, const double* y, long m, long n);
