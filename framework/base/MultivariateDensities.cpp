// Multivariate normal, t and GED densities through the Cholesky factor, and Nyblom's
// tail by the Lugannani-Rice saddlepoint formula.
#include "base/MultivariateDensities.h"

#include "base/Distributions.h"
#include "base/Matrix.h"
#include "base/MatrixInverse.h"
#include "base/Memory.h"
#include "base/Missing.h"
#include "base/MathFunctions.h"

#include <cmath>

namespace {

constexpr double lnSqrtTwoPi = 0.9189385332046728;

// Only the lower triangle is stored, row after row: row i starts at i(i + 1) / 2, and n = 3 takes
// 6 elements.
long PackedSize(long n) {
    return n * (n + 1) / 2;
}

// A copy of a packed matrix in the current temporary level.
double* TempCopy(const double* s, long n) {
    // symalg works in place, so the caller's matrix is spared by this copy. It lasts as long as
    // the caller's TempLevel, which therefore has to be opened first.
    double* copy = static_cast<double*>(MemAllocTemp(PackedSize(n), sizeof(double)));
    VectorCopy(s, copy, PackedSize(n));
    return copy;
}

// Cumulant function of Nyblom's limit for one parameter (the integral of a squared
// Brownian bridge) and its first two derivatives, at s < pi^2 / 2.
void BridgeCumulants(double s, double* k0, double* k1, double* k2) {
    // Near zero the closed forms subtract nearly equal large terms, such as 1 / t^2 and cot / t,
    // so the series is used there.
    if (std::fabs(s) < 1e-4) {
        *k0 = s / 3.0 + s * s / 45.0 + 8.0 * s * s * s / 2835.0;
        *k1 = 1.0 / 3.0 + 2.0 * s / 45.0 + 24.0 * s * s / 2835.0;
        *k2 = 2.0 / 45.0 + 48.0 * s / 2835.0;
    } else if (s > 0.0) {
        double t = std::sqrt(2.0 * s), cot = std::cos(t) / std::sin(t), csc = 1.0 / std::sin(t);
        *k0 = std::log(t / std::sin(t));
        *k1 = 1.0 / (t * t) - cot / t;
        *k2 = (-2.0 / (t * t * t) + csc * csc / t + cot / (t * t)) / t;
    } else {
        // For negative s the root becomes imaginary, which turns the sine and cotangent into their
        // hyperbolic counterparts.
        double t = std::sqrt(-2.0 * s), coth = 1.0 / std::tanh(t), csch = 1.0 / std::sinh(t);
        *k0 = std::log(t / std::sinh(t));
        *k1 = coth / t - 1.0 / (t * t);
        *k2 = (csch * csch / t + coth / (t * t) - 2.0 / (t * t * t)) / t;
    }
    // The bridge's cumulant function is half of ln(t / sin t).
    *k0 /= 2.0;
    *k1 /= 2.0;
    *k2 /= 2.0;
}

} // namespace

// Gives x' Sigma^-1 x and ln det Sigma. Returns 0 and leaves both results unset when n is below 1
// or Sigma lacks full rank, so callers must test before using them.
int MultivariateKernel(const double* sigma, const double* x, long n, double* quadraticForm, double* logDet) {
    if (n < 1) return 0;
    TempLevel level;
    double* t = TempCopy(sigma, n);
    double logdet = 0.0;
    long rank = symalg(t, n, SymInverseFactor, &logdet, nullptr);
    int ok = rank == n ? 1 : 0;
    if (ok) {
        double q = 0.0;
        for (long i = 0; i < n; ++i) {
            // Row i of the inverse factor has i + 1 elements, and the squares of these products
            // add up to the quadratic form. For Sigma = diag(4, 9) and x = (2, 3) each product is
            // 1 in size and q is 2.
            double v = VectorDot(t + i * (i + 1) / 2, x, i + 1);
            q += v * v;
        }
        *quadraticForm = q;
        *logDet = logdet;
    }
    return ok;
}

double LogMVNormalDensity(const double* sigma, const double* x, long n) {
    double q, logdet;
    if (!MultivariateKernel(sigma, x, n, &q, &logdet)) return missing;
    return -(logdet + q) / 2.0 - lnSqrtTwoPi * static_cast<double>(n);
}

// The diagonal case needs no factoring: it is a sum of univariate terms. One missing element or a
// variance that is not positive makes the whole result missing.
double LogMVNormalDensityD(const double* variances, const double* x, long n) {
    double result = -lnSqrtTwoPi * static_cast<double>(n);
    for (long i = 0; i < n; ++i) {
        if (!valid(variances[i]) || !valid(x[i]) || variances[i] <= 0.0) return missing;
        result -= (std::log(variances[i]) + x[i] * x[i] / variances[i]) / 2.0;
    }
    return result;
}

double LogMVTDensity(const double* sigma, const double* x, long n, double nu) {
    // A positive nu takes Sigma as the covariance, which exists only above 2. A negative nu takes
    // Sigma as the scale matrix itself, with -nu degrees of freedom.
    if (!valid(nu) || nu == 0.0 || (nu > 0.0 && nu <= 2.0)) return missing;
    double q, logdet;
    if (!MultivariateKernel(sigma, x, n, &q, &logdet)) return missing;
    const double dn = static_cast<double>(n);
    if (nu > 0.0) {
        // Sigma is the covariance: the scale matrix is Sigma (nu - 2) / nu.
        double factor = (nu - 2.0) / nu;
        // Scaling an n x n matrix by factor multiplies its determinant by factor^n and divides the
        // quadratic form by it. With nu = 4 the factor is 0.5, so q doubles.
        logdet += dn * std::log(factor);
        q /= factor;
    } else {
        nu = -nu;
    }
    // log1p keeps its accuracy when q is small against nu.
    return gammln((nu + dn) / 2.0) - gammln(nu / 2.0) - dn / 2.0 * std::log(nu * M_PI) - logdet / 2.0 -
           (nu + dn) / 2.0 * std::log1p(q / nu);
}

// Log likelihood of T observations whose average cross products are s, packed like sigma; the data
// enter only through the trace of Sigma^-1 s.
double LogMVDensityCV(const double* sigma, const double* s, long n, double T) {
    if (n < 1 || !valid(T)) return missing;
    double logdet = 0.0, trace = 0.0;
    long rank = 0;
    {
        TempLevel level;
        double* inverse = TempCopy(sigma, n);
        rank = symalg(inverse, n, SymInverse, &logdet, nullptr);
        trace = MatrixSymmetricDot(inverse, s, n);
    }
    // Tested after the level is closed; a trace taken from a deficient matrix is dropped here.
    if (rank != n) return missing;
    return -T / 2.0 * (logdet + trace) - lnSqrtTwoPi * static_cast<double>(n) * T;
}

// The case s = Sigma of LogMVDensityCV: the trace is then n, so the determinant is enough and no
// inverse is formed.
double LogConcentratedDensity(const double* sigma, long n, double T) {
    if (n < 1 || !valid(T)) return missing;
    double logdet = 0.0;
    long rank = 0;
    {
        TempLevel level;
        double* factor = TempCopy(sigma, n);
        rank = symalg(factor, n, SymFactor, &logdet, nullptr);
    }
    if (rank != n) return missing;
    const double dn = static_cast<double>(n);
    return -T / 2.0 * (logdet + dn) - lnSqrtTwoPi * dn * T;
}

double LogMVGEDDensity(const double* sigma, const double* x, long n, double shape) {
    if (!valid(shape) || shape <= 0.0) return missing;
    double q, logdet;
    if (!MultivariateKernel(sigma, x, n, &q, &logdet)) return missing;
    // The exponential-power density exp(-(x' M^-1 x)^b / 2) with b = shape / 2, its scale
    // matrix M chosen so that Sigma is the covariance.
    const double dn = static_cast<double>(n), b = shape / 2.0;
    // The log of the factor between Sigma and M = Sigma / K. For shape 2 it is 0, and the result
    // is the normal density.
    const double lnK =
        std::log(2.0) / b + gammln((dn + 2.0) / (2.0 * b)) - std::log(dn) - gammln(dn / (2.0 * b));
    // Dividing Sigma by K lowers its log determinant by n ln K and multiplies the quadratic form
    // by K.
    const double logdetM = logdet - dn * lnK;
    const double qM = q * std::exp(lnK);
    return std::log(dn) + gammln(dn / 2.0) - dn / 2.0 * std::log(M_PI) - gammln(1.0 + dn / (2.0 * b)) -
           (1.0 + dn / (2.0 * b)) * std::log(2.0) - logdetM / 2.0 - std::pow(qM, b) / 2.0;
}

// The upper tail probability for the sum of k independent bridge integrals, whose cumulants are k
// times those of one. The sum is positive, so a statistic of 0 or less has probability 1.
double NyblomTest(double statistic, long k) {
    if (!valid(statistic) || k < 1) return missing;
    if (statistic <= 0.0) return 1.0;
    const double dk = static_cast<double>(k);
    const double limit = M_PI * M_PI / 2.0;
    // Newton steps for the saddle point K'(s) = statistic, kept below the pole.
    double s = 0.0, k0, k1, k2;
    for (int step = 0; step < 20; ++step) {
        BridgeCumulants(s, &k0, &k1, &k2);
        double next = s - (dk * k1 - statistic) / (dk * k2);
        // A step past the pole at t = pi is replaced by the midpoint. For k = 1 and statistic 0.5
        // the first step from 0 would reach 15, so s becomes about 2.47.
        if (next >= limit) next = (s + limit) / 2.0;
        if (std::fabs(next - s) < 1e-14 * (1.0 + std::fabs(s))) {
            s = next;
            break;
        }
        s = next;
    }
    // The values from the loop belong to the s before its last step, so they are computed anew.
    BridgeCumulants(s, &k0, &k1, &k2);
    if (std::fabs(s) < 1e-8) {
        // At the mean the formula is 0 / 0: its limit uses the third cumulant.
        double variance = dk / 45.0, third = dk * 24.0 / 2835.0;
        // For k = 1 and a statistic at the mean, 1/6, this gives about 0.33: the skewness puts
        // less than half of the probability above the mean.
        return 0.5 - third / (6.0 * std::sqrt(2.0 * M_PI) * std::pow(variance, 1.5));
    }
    // The sign of s tells on which side of the mean the statistic lies. The root's argument is not
    // negative at the saddle point, because the cumulant function is convex and 0 at 0.
    double w = (s > 0.0 ? 1.0 : -1.0) * std::sqrt(2.0 * (s * statistic - dk * k0));
    double u = s * std::sqrt(dk * k2);
    double p, q;
    cdfn(w, &p, &q);
    return (1.0 - p) + NormalDensity(w) * (1.0 / u - 1.0 / w);
}
