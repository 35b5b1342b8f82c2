// Probability distributions of the numerics library: densities, distribution functions
// and their inverses. Every failure, and every invalid argument, gives the missing value.
#pragma once

// The non-central chi-square density at the point of the last ChiSqrNC, and the GED
// density at the point of the last GEDcdf: by-products for callers that need both.
extern double ChiSqrNCDensityF;
extern double GEDDensityF;

// Normal.
double NormalDensity(double x);
// P = Phi(x); Q = the upper tail beyond |x|.
void cdfn(double x, double* P, double* Q);
// Phi and the tail for large |x|; ratio = phi(x) / Q.
void cdfntail(double x, double* P, double* Q, double* ratio);
double normalCDF(double x);
double INormal(double p); // rough inverse, for starting points
double invnormal(double p);
void normal_der(double x, double* value, double* derivative, void* context);
// lambda = phi(x) / Phi(x), delta = -lambda (x + lambda); either pointer may be null.
void millsratios(double x, double* lambda, double* delta);
double BiNormalCDF(double h, double k, double r);  // P(X < h, Y < k), Genz's method
double BiNormalCDFX(double h, double k, double r); // the same by Drezner's method
double CDFBix(double h, double k, double r);       // Drezner's quadrature for h, k, r <= 0

// Chi-square, F and t. chisqr, ftest and ttest are upper (ttest two-sided) tails.
double chisqr(double x, double df);
double ChiSqrDensity(double x, double df);
double IChisqr(double p, double df);
double invchisqr(double p, double df);
void chisqr_der(double x, double* value, double* derivative, void* context);
double ChiSqrNC(double x, double df, double lambda);
double ChiSqrNCDensity(double x, double df, double lambda);
double invChiSqrNC(double p, double df, double lambda);
void chisqrnc_der(double x, double* value, double* derivative, void* context);
// A missing df2 means the chi-square limit.
double ftest(double F, double df1, double df2);
double invftest(double p, double df1, double df2);
void ftest_der(double x, double* value, double* derivative, void* context);
double ttest(double t, double df);
double tcdf(double t, double df);
double invttest(double p, double df);
void ttest_der(double x, double* value, double* derivative, void* context);
double invtCDF(double p, double df);
double tDensity(double t, double df);
double TDistribNC(double t, double df, double delta);
double LogTDensityNC(double t, double df, double delta);
double TDensityNC(double t, double df, double delta);

// Other univariate densities and distribution functions.
double PoissonCDF(double mean, double k);
double LogPoissonProb(double mean, double k);
double PoissonProb(double mean, double k);
double binomial(double p, double k, double n);
double LogNegBin(double k, double r, double p);
double NegBinomial(double k, double r, double p);
double LogGammaDensity(double x, double shape, double scale);
double LogBetaDensity(double x, double a, double b);
double LogDirichletDensity(const double* x, const double* alpha, long n);
double LogLogistic(double x);
double Logistic(double x, double c);
// Generalised error distribution; the standardised form has variance 1.
double LogGEDDensity(double x, double shape, double variance);
double GEDcdf(double x, double shape);
double invGED(double p, double shape);
double GenParetoCDF(double x, double xi, double location, double scale);
double GenParetoLogDensity(double x, double xi, double location, double scale);
double GenParetoInverseCDF(double p, double xi, double location, double scale);
double GEVCDF(double x, double xi, double location, double scale);
double GEVLogDensity(double x, double xi, double location, double scale);
double GEVInverseCDF(double p, double xi, double location, double scale);
