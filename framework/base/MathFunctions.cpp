// Gamma, beta and Bessel functions after the Numerical Recipes methods, and the root
// finder of the inverse distribution functions.
#include "base/MathFunctions.h"

#include "base/Missing.h"

#include <cmath>
#include <utility>

namespace {

constexpr double lnSqrtTwoPi = 0.9189385332046728;
constexpr double lnPi = 1.1447298858494002;
// Relative change at which the gamma series and both continued fractions count as converged. They
// also stop after fractionIterations passes and then use the value reached.
constexpr double fractionTolerance = 3e-12;
constexpr int fractionIterations = 300;
// Stands in for a vanishing term of a continued fraction, so that the next division is not by
// zero.
constexpr double tiny = 1e-300;

constexpr double gammln_cof[6] = {76.18009172947146,  -86.50532032941677,    24.01409824083091,
                                  -1.231739572450155, 0.1208650973866179e-2, -0.5395239384953e-5};

bool IsWhole(double x) {
    return std::floor(x) == x;
}

// The sign of Gamma(x) away from its poles.
double GammaSign(double x) {
    if (x > 0.0) return 1.0;
    // Gamma changes sign at each pole. For -0.5 the negated floor is 1, odd, so the sign is -1;
    // for -1.5 it is 2, so the sign is +1.
    return static_cast<long long>(-std::floor(x)) % 2 ? -1.0 : 1.0;
}

// exp(-x + a ln x - ln Gamma(a)), the factor common to both incomplete gamma forms.
double GammaPrefactor(double a, double x) {
    return std::exp(-x + a * std::log(x) - gammln(a));
}

} // namespace

// Newton's method kept inside a shrinking bracket. f must be monotonic between a and b, rising or
// falling, with the target between its two end values; neither is checked here.
double rootfind(ROOTFUNCTION f, double a, double b, double target, void* context) {
    double fa, fb, derivative;
    f(a, &fa, &derivative, context);
    f(b, &fb, &derivative, context);
    // lo is the end whose value lies below the target.
    double lo = a, hi = b;
    // For a falling f, lo is the numerically larger end, which is why low and high are sorted
    // again in each pass.
    if (fa > fb) std::swap(lo, hi);
    const double width = std::fabs(b - a);
    double x = (a + b) / 2.0;
    for (int iteration = 0; iteration < 300; ++iteration) {
        double value;
        f(x, &value, &derivative, context);
        if (value == target) break;
        if (value < target)
            lo = x;
        else
            hi = x;
        // A zero derivative yields lo, which is not strictly inside the bracket, so the test below
        // turns it into a bisection step.
        double next = derivative != 0.0 ? x - (value - target) / derivative : lo;
        double low = std::fmin(lo, hi), high = std::fmax(lo, hi);
        // Written as a negation so that a NaN step also falls back to the midpoint. For x squared
        // on 0 to 3 with target 4, the first step from 1.5 goes to 2.083, inside 1.5 to 3, and is
        // kept.
        if (!(next > low && next < high)) next = (lo + hi) / 2.0;
        double step = std::fabs(next - x);
        if (next == x) break;
        x = next;
        if (step < 1e-10 * width) break;
    }
    return x;
}

double gammln(double x) {
    if (!valid(x)) return missing;
    // Zero and the negative whole numbers are poles of Gamma.
    if (x <= 0.0 && IsWhole(x)) return missing;
    // Reflection: Gamma(x) Gamma(1 - x) = pi / sin(pi x). The absolute value makes this the
    // logarithm of |Gamma(x)|, so callers that need the sign take it from GammaSign.
    if (x < 0.0) return lnPi - gammln(1.0 - x) - std::log(std::fabs(std::sin(M_PI * x)));
    double y = x;
    double tmp = x + 5.5;
    tmp -= (x + 0.5) * std::log(tmp);
    double series = 1.000000000190015;
    // y is raised before each division, so the denominators are x + 1 to x + 6.
    for (double c : gammln_cof)
        series += c / ++y;
    return -tmp + lnSqrtTwoPi + std::log(series / x);
}

double gammafnc(double x) {
    double l = gammln(x);
    if (!valid(l)) return missing;
    return GammaSign(x) * std::exp(l);
}

double factorial(double x) {
    double l = gammln(x + 1.0);
    if (!valid(l)) return missing;
    double value = GammaSign(x + 1.0) * std::exp(l);
    // Rounding removes the error of going through logarithms, so 4 gives exactly 24. A negative
    // whole x has already answered missing.
    return IsWhole(x) ? std::round(value) : value;
}

double BinomialCoeff(double n, double k) {
    // A whole n below k is refused, but a fractional one is not: n = 2.5 with k = 4 gives about
    // -0.039, its sign coming from GammaSign(-0.5).
    if (!valid(n) || !valid(k) || k < 0.0 || (n - k < 0.0 && IsWhole(n - k))) return missing;
    double l = gammln(n + 1.0) - gammln(k + 1.0) - gammln(n - k + 1.0);
    // Catches a negative whole n combined with a fractional k, which the first test lets through.
    if (!valid(gammln(n + 1.0))) return missing;
    double value = GammaSign(n + 1.0) * GammaSign(k + 1.0) * GammaSign(n - k + 1.0) * std::exp(l);
    // The nudge of 0.1 before cutting repairs a result just short of a whole number: 9.9999999
    // becomes 10, not 9.
    if (IsWhole(n) && IsWhole(k) && std::fabs(value) < 1e9)
        return std::trunc(value + (value < 0 ? -0.1 : 0.1));
    return value;
}

double LogBinomialCoeff(double n, double k) {
    if (!valid(n) || !valid(k) || k < 0.0 || (n - k < 0.0 && IsWhole(n - k))) return missing;
    double a = gammln(n + 1.0);
    if (!valid(a)) return missing;
    // A negative coefficient has no real logarithm.
    if (GammaSign(n + 1.0) * GammaSign(k + 1.0) * GammaSign(n - k + 1.0) < 0.0) return missing;
    return a - gammln(k + 1.0) - gammln(n - k + 1.0);
}

double betaln(double a, double b) {
    double ga = gammln(a), gb = gammln(b), gab = gammln(a + b);
    if (!valid(ga) || !valid(gb) || !valid(gab)) return missing;
    return ga + gb - gab;
}

double DiGamma(double x) {
    if (!valid(x) || x <= 0.0) return missing;
    double shift = 0.0;
    // The series below is accurate only for large x, so the recurrence psi(x) = psi(x + 1) - 1/x
    // moves x up to at least 30 first. Each term must be taken before x is raised.
    while (x < 30.0) {
        shift -= 1.0 / x;
        x += 1.0;
    }
    double r = 1.0 / (x * x);
    return shift + std::log(x) - 0.5 / x - r * (1.0 / 12.0 - r * (1.0 / 120.0 - r / 252.0));
}

double TriGamma(double x) {
    if (!valid(x) || x <= 0.0) return missing;
    double shift = 0.0;
    // The same shift as in DiGamma, with the differentiated recurrence, so the terms are 1/x² and
    // are added.
    while (x < 30.0) {
        shift += 1.0 / (x * x);
        x += 1.0;
    }
    double r = 1.0 / (x * x);
    return shift + 1.0 / x + r / 2.0 + r / x * (1.0 / 6.0 - r * (1.0 / 30.0 - r / 42.0));
}

double gammser(double a, double x) {
    if (!valid(a) || !valid(x) || a <= 0.0) return missing;
    if (x <= 0.0) return 0.0;
    double ap = a, term = 1.0 / a, sum = term;
    for (int n = 0; n < fractionIterations; ++n) {
        ap += 1.0;
        // Each term is the previous one times x / (a + n). For a = 1 and x = 1 the sum tends to e
        // - 1, and the prefactor 1/e makes it 0.632.
        term *= x / ap;
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * fractionTolerance) break;
    }
    return sum * GammaPrefactor(a, x);
}

double gammcf(double a, double x) {
    if (!valid(a) || !valid(x) || a <= 0.0 || x <= 0.0) return missing;
    // Lentz's method: c and d carry the ratios of successive numerators and denominators, and h is
    // the running product. With a = 1, b starts at x and the first pass changes nothing, giving
    // exp(-x).
    double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
    for (int i = 1; i <= fractionIterations; ++i) {
        double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < fractionTolerance) break;
    }
    return GammaPrefactor(a, x) * h;
}

double gammai(double a, double x) {
    if (!valid(a) || !valid(x) || a <= 0.0) return missing;
    if (x <= 0.0) return 0.0;
    // The series converges quickly below a + 1 and the fraction above it, so each is used on its
    // own side. gammq must switch at the same point.
    return x < a + 1.0 ? gammser(a, x) : 1.0 - gammcf(a, x);
}

double gammq(double a, double x) {
    if (!valid(a) || !valid(x) || a <= 0.0) return missing;
    if (x <= 0.0) return 1.0;
    return x < a + 1.0 ? 1.0 - gammser(a, x) : gammcf(a, x);
}

// Only the continued fraction; betai supplies the factor in front and keeps x in the range where
// this converges fast. Each pass applies two steps, an even and an odd one, and only the second is
// tested for convergence.
double betacf(double a, double b, double x) {
    if (!valid(a) || !valid(b) || !valid(x)) return missing;
    double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0, d = 1.0 - qab * x / qap;
    if (std::fabs(d) < tiny) d = tiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= fractionIterations; ++m) {
        int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < fractionTolerance) break;
    }
    return h;
}

double betai(double a, double b, double x) {
    if (!valid(a) || !valid(b) || !valid(x) || a <= 0.0 || b <= 0.0) return missing;
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    // The logarithm of x^a (1 - x)^b / B(a, b). x = 0 and x = 1 have returned already, so both
    // logarithms are finite.
    double exponent = gammln(a + b) - gammln(a) - gammln(b) + a * std::log(x) + b * std::log(1.0 - x);
    double front = exponent < -700.0 ? 0.0 : std::exp(exponent);
    // Past this point the symmetry I_x(a, b) = 1 - I_(1-x)(b, a) is used instead. For a = b = 1
    // and x = 0.25 the limit is 0.5, front is 0.1875 and the fraction 1.3333, giving 0.25.
    if (x < (a + 1.0) / (a + b + 2.0)) return front * betacf(a, b, x) / a;
    return 1.0 - front * betacf(b, a, 1.0 - x) / b;
}

double BesselI0(double x) {
    if (!valid(x)) return missing;
    double ax = std::fabs(x);
    // One polynomial in x² serves small arguments, another in 1/|x| the rest, scaled by exp(|x|) /
    // sqrt(|x|).
    if (ax < 3.75) {
        double y = (x / 3.75) * (x / 3.75);
        return 1.0 +
               y * (3.5156229 +
                    y * (3.0899424 + y * (1.2067492 + y * (0.2659732 + y * (0.360768e-1 + y * 0.45813e-2)))));
    }
    double y = 3.75 / ax;
    return (std::exp(ax) / std::sqrt(ax)) *
           (0.39894228 +
            y * (0.1328592e-1 +
                 y * (0.225319e-2 +
                      y * (-0.157565e-2 +
                           y * (0.916281e-2 +
                                y * (-0.2057706e-1 +
                                     y * (0.2635537e-1 + y * (-0.1647633e-1 + y * 0.392377e-2))))))));
}

double BesselI1(double x) {
    if (!valid(x)) return missing;
    double ax = std::fabs(x), answer;
    if (ax < 3.75) {
        double y = (x / 3.75) * (x / 3.75);
        answer =
            ax * (0.5 + y * (0.87890594 +
                             y * (0.51498869 + y * (0.15084934 + y * (0.2658733e-1 +
                                                                      y * (0.301532e-2 + y * 0.32411e-3))))));
    } else {
        double y = 3.75 / ax;
        answer = 0.2282967e-1 + y * (-0.2895312e-1 + y * (0.1787654e-1 - y * 0.420059e-2));
        answer = 0.39894228 + y * (-0.3988024e-1 +
                                   y * (-0.362018e-2 + y * (0.163801e-2 + y * (-0.1031555e-1 + y * answer))));
        answer *= std::exp(ax) / std::sqrt(ax);
    }
    // I1 is odd, and both branches worked on |x|.
    return x < 0.0 ? -answer : answer;
}

double BesselI(long n, double x) {
    if (!valid(x) || n < 0) return missing;
    if (n == 0) return BesselI0(x);
    if (n == 1) return BesselI1(x);
    if (x == 0.0) return 0.0;
    // Miller's downward recurrence, normalised by I0.
    const double twoOverX = 2.0 / std::fabs(x);
    double above = 0.0, current = 1.0, answer = 0.0;
    // Starts at an even order well above n, where the arbitrary start values no longer matter: for
    // n = 2 it is 2 * (2 + 8) = 20.
    for (long j = 2 * (n + static_cast<long>(std::sqrt(40.0 * n))); j > 0; --j) {
        double below = above + j * twoOverX * current;
        above = current;
        current = below;
        // All three values are scaled together, which prevents overflow and keeps their ratios,
        // all that the final normalisation needs.
        if (std::fabs(current) > 1e10) {
            answer *= 1e-10;
            current *= 1e-10;
            above *= 1e-10;
        }
        // After the shift, above belongs to order j and current to order j - 1, so the loop ends
        // with current at order 0.
        if (j == n) answer = above;
    }
    answer *= BesselI0(x) / current;
    return x < 0.0 && (n & 1) ? -answer : answer;
}
