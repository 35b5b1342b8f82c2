// Seeding of the generator and the draws of common distributions built on uniform().
#include "base/Random.h"

#include "base/Clock.h"
#include "base/Errors.h"
#include "base/Memory.h"
#include "base/Missing.h"

#include <cmath>

RANDOMSTATE randomState = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
double randomLogKernel = 0.0;

namespace {

constexpr double modulus1 = 4294967087.0;
constexpr double modulus2 = 4294944443.0;

// Attempts allowed for one truncated-normal value before it is given up as missing.
constexpr long truncateAttempts = 100000;
// Scale of the logistic envelope of the truncated normal.
constexpr double logisticScale = 0.648;

// v - trunc(v / m) x m in doubles. The product is stored before the subtraction so that
// no compiler fuses the two into one rounding: a large seed makes them inexact, and the
// state must still be the same on every machine.
double Reduce(double v, double m) {
    volatile double whole = std::trunc(v / m) * m;
    return v - whole;
}

// Widths of the intervals of Forsythe's normal method: d[i] is the distance between the
// normal quantiles of 1 - 2^-(i+1) and 1 - 2^-(i+2).
constexpr int normalIntervals = 60;
constexpr double normalWidths[normalIntervals] = {
    0.67448975,   0.47585963,   0.383771164,  0.328611323,  0.291142827,  0.263684322,  0.242508452,
    0.225567444,  0.211634166,  0.199924267,  0.189910758,  0.181225181,  0.1736014,    0.166841909,
    0.160796729,  0.155349717,  0.150409384,  0.145902577,  0.141770033,  0.137963174,  0.134441762,
    0.13117215,   0.128125965,  0.12527909,   0.122610883,  0.12010356,   0.117741707,  0.115511892,
    0.113402349,  0.11140272,   0.109503852,  0.107697617,  0.105976772,  0.104334841,  0.102766012,
    0.101265052,  0.0998272345, 0.098448282,  0.0971243087, 0.0958517777, 0.0946274612, 0.0934484071,
    0.0923119093, 0.0912154822, 0.0901568378, 0.0891338665, 0.0881446194, 0.0871872928, 0.0862602149,
    0.0853618336, 0.0844907056, 0.0836454869, 0.0828249242, 0.0820278473, 0.0812531618, 0.0804998435,
    0.0797669322, 0.079053527,  0.0783587814, 0.0776818994};

// One standard normal by Forsythe's method as extended by Ahrens and Dieter. u is the
// uniform carried over between values: what is left of it after one value starts the next.
double NormalFrom(double& u) {
    double s = 0.0;
    int i = 0;
    for (;;) {
        while (u >= 1.0)
            u = uniform();
        u += u;
        if (u < 1.0) break;
        u -= 1.0;
        s -= normalWidths[i];
        if (i < normalIntervals - 1) ++i;
    }
    for (;;) {
        double w = u * normalWidths[i];
        double t = (w / 2.0 - s) * w;
        double u1 = uniform();
        LOGICAL accepted = u1 >= t;
        while (!accepted) {
            double u2 = uniform();
            if (u2 >= u1) {
                // The chain ended on an even count: reject, reusing what is left of u2.
                u = (u2 - u1) / (1.0 - u1);
                break;
            }
            t = u2;
            u1 = uniform();
            accepted = u1 >= t;
        }
        if (!accepted) continue;
        u = (u1 - t) / (1.0 - t);
        u += u;
        if (u >= 1.0) {
            u -= 1.0;
            return w - s;
        }
        return s - w;
    }
}

double GammaSmallShape(double a) {
    const double b = M_E / (a + M_E);
    for (;;) {
        double u1 = uniform();
        double u2 = uniform();
        double x, q;
        if (u1 > b) {
            x = 1.0 - std::log((1.0 - u1) / (1.0 - b));
            q = std::pow(x, a - 1.0);
        } else {
            x = std::pow(u1 / b, 1.0 / a);
            q = std::exp(-x);
        }
        if (q >= u2) return x;
    }
}

double GammaLargeShape(double a) {
    const double am = a - 1.0;
    const double root = std::sqrt(2.0 * am + 1.0);
    for (;;) {
        double x1, x2;
        do {
            x1 = 2.0 * uniform() - 1.0;
            x2 = 2.0 * uniform() - 1.0;
        } while (x1 * x1 + x2 * x2 > 1.0 || x1 == 0.0);
        double y = x2 / x1;
        double x = am + root * y;
        if (x <= 0.0) continue;
        if (uniform() <= (1.0 + y * y) * std::exp(am * std::log(x / am) - root * y)) return x;
    }
}

// One unit-scale gamma; the shape has been checked by the caller.
double Gamma(double a) {
    return a <= 1.0 ? GammaSmallShape(a) : GammaLargeShape(a);
}

LOGICAL GoodShape(double a) {
    return valid(a) && a > 0.0;
}

void FillMissing(double* out, long n) {
    for (long i = 0; i < n; ++i)
        out[i] = missing;
}

} // namespace

void randomSetSeed(long n) {
    double x = static_cast<double>(n != 0 ? n : static_cast<long>(CurrentTime()));
    RANDOMSTATE& s = randomState;
    s.s10 = Reduce(x * 810728.0, modulus1);
    s.s11 = Reduce(s.s10 * 1403580.0, modulus1);
    s.s12 = Reduce(s.s11 * 810728.0, modulus1);
    s.s20 = Reduce(x * 1370589.0, modulus2);
    s.s21 = Reduce(s.s20 * 527612.0, modulus2);
    s.s22 = Reduce(s.s21 * 1370589.0, modulus2);
}

void randomIntegers(long* out, long n, long lo, long hi, LOGICAL withReplacement) {
    if (n < 1) return;
    const long c = hi - lo + 1;
    if (c < 1 || (!withReplacement && n > c)) OurBad(__FILE__, __LINE__);
    if (withReplacement) {
        for (long i = 0; i < n; ++i)
            out[i] = lo + static_cast<long>(uniform() * static_cast<double>(c));
        return;
    }
    long* work = n == c ? out : static_cast<long*>(MemAllocTemp(c, sizeof(long)));
    for (long i = 0; i < c; ++i)
        work[i] = lo + i;
    for (long i = 0; i < n; ++i) {
        long j = i + static_cast<long>(uniform() * static_cast<double>(c - i));
        long keep = work[i];
        work[i] = work[j];
        work[j] = keep;
    }
    if (work != out)
        for (long i = 0; i < n; ++i)
            out[i] = work[i];
}

long randomBranch(double* weights, long n) {
    double u = uniform();
    if (n < 2) return n;
    double total = 0.0;
    for (long k = 0; k < n; ++k)
        total += weights[k];
    double x = u * total;
    for (long k = 1; k < n; ++k) {
        x -= weights[k - 1];
        if (x < 0.0) return k;
    }
    return n;
}

void randomUniforms(double* out, long n, double lo, double hi) {
    for (long i = 0; i < n; ++i)
        out[i] = lo + uniform() * (hi - lo);
    randomLogKernel = -static_cast<double>(n) * std::log(hi - lo);
}

void randomNormals(double* out, long n) {
    randomLogKernel = 0.0;
    if (n < 1) return;
    double u = uniform();
    for (long i = 0; i < n; ++i) {
        out[i] = NormalFrom(u);
        randomLogKernel -= out[i] * out[i] / 2.0;
    }
}

void randomGammas(double* out, long n, double shape) {
    randomLogKernel = 0.0;
    if (!GoodShape(shape)) return FillMissing(out, n);
    for (long i = 0; i < n; ++i) {
        out[i] = Gamma(shape);
        randomLogKernel += (shape - 1.0) * std::log(out[i]) - out[i];
    }
}

void randomBetas(double* out, long n, double a, double b) {
    randomLogKernel = 0.0;
    if (!GoodShape(a) || !GoodShape(b)) return FillMissing(out, n);
    for (long i = 0; i < n; ++i) {
        double g1 = Gamma(a);
        double g2 = Gamma(b);
        out[i] = g1 / (g1 + g2);
        randomLogKernel += (a - 1.0) * std::log(out[i]) + (b - 1.0) * std::log(1.0 - out[i]);
    }
}

void randomDirichlet(double* out, double* alpha, long n) {
    randomLogKernel = 0.0;
    for (long i = 0; i < n; ++i)
        if (!GoodShape(alpha[i])) return FillMissing(out, n);
    double sum = 0.0, excess = 0.0;
    for (long i = 0; i < n; ++i) {
        out[i] = Gamma(alpha[i]);
        sum += out[i];
        excess += alpha[i] - 1.0;
        randomLogKernel += (alpha[i] - 1.0) * std::log(out[i]);
    }
    randomLogKernel -= std::log(sum) * excess;
    for (long i = 0; i < n; ++i)
        out[i] /= sum;
}

void randomStudents(double* out, long n, double df) {
    randomLogKernel = 0.0;
    if (!GoodShape(df)) return FillMissing(out, n);
    randomNormals(out, n);
    double scale = std::sqrt(df / (2.0 * Gamma(df / 2.0)));
    double squares = 0.0;
    for (long i = 0; i < n; ++i) {
        out[i] *= scale;
        squares += out[i] * out[i];
    }
    randomLogKernel = -(static_cast<double>(n) + df) / 2.0 * std::log(1.0 + squares / df);
}

void randomWishart(double* out, long p, double df) {
    randomLogKernel = 0.0;
    if (p < 1) return;
    const long size = p * (p + 1) / 2;
    // Every diagonal shape (df - p + i + 1) / 2 must be positive.
    if (!valid(df) || df <= static_cast<double>(p) - 1.0) return FillMissing(out, size);
    randomNormals(out, size);
    double logDiagonal = 0.0;
    for (long i = 0; i < p; ++i) {
        double& d = out[i * (i + 1) / 2 + i];
        d = std::sqrt(2.0 * Gamma((df - static_cast<double>(p) + static_cast<double>(i) + 1.0) / 2.0));
        logDiagonal += std::log(d);
    }
    // T'T in place: element (i, j) reads only rows k >= i, and row i's diagonal last.
    double trace = 0.0;
    for (long i = 0; i < p; ++i)
        for (long j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (long k = i; k < p; ++k)
                sum += out[k * (k + 1) / 2 + i] * out[k * (k + 1) / 2 + j];
            out[i * (i + 1) / 2 + j] = sum;
            if (j == i) trace += sum;
        }
    // The Wishart log kernel (df - p - 1) / 2 ln |W| - tr W / 2, with ln |W| twice the sum
    // of the logarithms of the factor's diagonal.
    randomLogKernel = -trace / 2.0 + (df - static_cast<double>(p) - 1.0) * logDiagonal;
}

void randomTruncate(double* out, long n, double mean, double sd, double lower, double upper) {
    randomLogKernel = 0.0;
    const bool hasLower = valid(lower), hasUpper = valid(upper);
    if (!valid(mean) || !valid(sd) || sd <= 0.0 || (hasLower && hasUpper && lower > upper))
        return FillMissing(out, n);
    double a = -1e10, fa = 0.0, b = 1e10, fb = 1.0;
    if (hasLower) {
        a = (lower - mean) / sd;
        fa = 1.0 / (1.0 + std::exp(-a / logisticScale));
    }
    if (hasUpper) {
        b = (upper - mean) / sd;
        fb = 1.0 / (1.0 + std::exp(-b / logisticScale));
    }
    // A bound so far out that the envelope holds no room between them has no usable draw.
    if (!(fb > fa)) return FillMissing(out, n);
    double c;
    if (hasLower && hasUpper && -1.0 < a && b < 1.0)
        c = std::fmax(std::fabs(a), std::fabs(b));
    else if (a > 1.0)
        c = a;
    else if (b < -1.0)
        c = -b;
    else
        c = 1.0;
    const double k = -2.0 * std::log(1.0 + std::exp(-c / logisticScale)) + c * c / 2.0 - c / logisticScale;
    for (long i = 0; i < n; ++i) {
        out[i] = missing;
        for (long attempt = 0; attempt < truncateAttempts; ++attempt) {
            double q = fa + uniform() * (fb - fa);
            double odds = (1.0 - q) / q;
            double y = -logisticScale * std::log(odds);
            if (!std::isfinite(y)) continue;
            if (std::log(uniform()) <= 2.0 * std::log(1.0 + odds) + y / logisticScale + k - y * y / 2.0) {
                out[i] = mean + sd * y;
                randomLogKernel -= y * y / 2.0;
                break;
            }
        }
    }
}

void randomBernoulli(double* out, long n, double p) {
    randomLogKernel = 0.0;
    if (!valid(p) || p <= 0.0) {
        for (long i = 0; i < n; ++i)
            out[i] = 0.0;
        return;
    }
    if (p >= 1.0) {
        for (long i = 0; i < n; ++i)
            out[i] = 1.0;
        return;
    }
    for (long i = 0; i < n; ++i) {
        out[i] = p > uniform() ? 1.0 : 0.0;
        randomLogKernel += out[i] == 1.0 ? std::log(p) : std::log(1.0 - p);
    }
}
