// Multivariate densities over a packed symmetric covariance (lower triangle by rows),
// and the tail of Nyblom's parameter-stability statistic. Failures give the missing value.
#pragma once

// x' Sigma^-1 x and ln |Sigma| through the Cholesky factor; 0 when Sigma is not
// positive definite, else 1. Sigma is left unchanged.
int MultivariateKernel(const double* sigma, const double* x, long n, double* quadraticForm, double* logDet);
double LogMVNormalDensity(const double* sigma, const double* x, long n);
double LogMVNormalDensityD(const double* variances, const double* x, long n);
// Multivariate t; for positive nu Sigma is the covariance, for negative nu the scale.
double LogMVTDensity(const double* sigma, const double* x, long n, double nu);
// Log-likelihood of T observations with cross-product mean S.
double LogMVDensityCV(const double* sigma, const double* s, long n, double T);
double LogConcentratedDensity(const double* sigma, long n, double T);
// Multivariate generalised error distribution with covariance Sigma.
double LogMVGEDDensity(const double* sigma, const double* x, long n, double shape);
// Upper tail of Nyblom's statistic with k parameters (saddlepoint approximation).
double NyblomTest(double statistic, long k);
