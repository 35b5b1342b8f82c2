// Special functions of the numerics library: gamma and beta functions with their
// incomplete forms, Bessel functions, and the safeguarded root finder that the inverse
// distribution functions share. Invalid input gives the missing value.
#pragma once

// f gives the function's value and derivative at x.
using ROOTFUNCTION = void (*)(double x, double* value, double* derivative, void* context);

// x in the bracket [a, b] with value(x) = target, by Newton steps kept inside the bracket
// and bisection otherwise; ends at a step below 1e-10 of the first width, an unchanged
// point or 300 iterations, and answers the last point.
double rootfind(ROOTFUNCTION f, double a, double b, double target, void* context);

double gammln(double x);    // ln |Gamma(x)|
double gammafnc(double x);  // Gamma(x)
double factorial(double x); // x!, exact for whole x
double BinomialCoeff(double n, double k);
double LogBinomialCoeff(double n, double k);
double betaln(double a, double b);
double DiGamma(double x);
double TriGamma(double x);
double gammai(double a, double x); // regularised lower incomplete gamma P(a, x)
double gammq(double a, double x);  // Q(a, x) = 1 - P(a, x)
double gammser(double a, double x);
double gammcf(double a, double x);
double betai(double a, double b, double x); // regularised incomplete beta I_x(a, b)
double betacf(double a, double b, double x);
double BesselI0(double x);
double BesselI1(double x);
double BesselI(long n, double x);
