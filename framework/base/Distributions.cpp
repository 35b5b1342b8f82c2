// Univariate distributions: normal, bivariate normal, chi-square, F, t and their
// non-central forms, and the smaller families. Inverses bracket a starting value and
// hand the bracket to rootfind.
#include "base/Distributions.h"

#include "base/Missing.h"
#include "base/Precision.h"
#include "base/MathFunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Computes densities, tail probabilities and inverses for the normal, chi-square, F, t, GED,
// Pareto, GEV and related families, mostly in logs or through incomplete gamma and beta functions.
// Arguments outside a function's domain give the missing value, which callers pass on. An inverse
// picks a positive start, wraps its parameters in DISTPARAMS and lets Bracket and a root search
// work on a callback that reports value and derivative together. ChiSqrNCDensityF and GEDDensityF
// are shared state: ChiSqrNC and GEDcdf leave the density there as a by-product, so it must be
// read straight after the call that set it.
double ChiSqrNCDensityF = 0.0;
double GEDDensityF = 0.0;

namespace {

constexpr double invSqrtTwoPi = 0.3989422804014327;
constexpr double sqrtTwoOverPi = 0.7978845608028653;
// This is also the log of the gamma function at 0.5, and TDistribNC uses it as such when it forms
// its log beta.
constexpr double lnSqrtPi = 0.5723649429247001;
constexpr double twoPi = 6.283185307179586;
// Tail probabilities closer than this to 0 or 1 are out of reach of the inverses.
constexpr double tailLimit = 3e-12;
// With factors of 1.1, 2000 steps reach about 1e82 times the start, or the same factor below it,
// before Bracket gives up.
constexpr int bracketSteps = 2000;

// Parameters of the function an inverse is solving for.
struct DISTPARAMS {
    // The callbacks cast their void context back to this type. The GED carries its shape in df1,
    // and a missing df2 stands for infinite denominator degrees of freedom in the F functions.
    double df1, df2, lambda;
};

bool Valid(double a) {
    return valid(a);
}
// Peels off one argument at a time and ends in the one-argument form above, so one missing
// argument makes the whole answer false.
template <typename... T> bool Valid(double a, T... rest) {
    return valid(a) && Valid(rest...);
}

// Widens [lo, hi] from a positive start by factors of 1.1 until the target lies between
// the values at the ends; increasing says which way the function runs.
bool Bracket(ROOTFUNCTION f, double start, double target, bool increasing, void* context, double* lo,
             double* hi) {
    double value, derivative;
    f(start, &value, &derivative, context);
    if (!valid(value)) return false;
    // Upward means that x must grow. With a falling function and a target above the present value
    // the comparison is true == false, so x shrinks towards 0.
    const bool upward = (target > value) == increasing;
    double x = start;
    for (int step = 0; step < bracketSteps; ++step) {
        // Keeping the previous point makes the bracket a single step wide, with its ends a factor
        // of 1.1 apart. The start must be positive, since multiplying 0 leaves it at 0.
        double previous = x, previousValue = value;
        x = upward ? x * 1.1 : x * 0.9090909090909091;
        f(x, &value, &derivative, context);
        if (!valid(value)) return false;
        // A product of 0 counts as a crossing, so a target met exactly at either end is accepted.
        // lo and hi are written only here; on failure the caller's variables stay unset.
        if ((value - target) * (previousValue - target) <= 0.0) {
            *lo = std::min(previous, x);
            *hi = std::max(previous, x);
            return true;
        }
    }
    return false;
}

// The increasing flag must agree with the callback: false for upper tails, which fall as x grows,
// and true for cumulative probabilities. With the wrong flag the search walks away from the root
// and ends as missing.
double Invert(ROOTFUNCTION f, double start, double target, bool increasing, void* context) {
    double lo, hi;
    if (!Bracket(f, start, target, increasing, context, &lo, &hi)) return missing;
    return rootfind(f, lo, hi, target, context);
}

// The tail of the normal beyond x and its derivative: solving on the tail keeps the
// inverse accurate where 1 - p cannot be held exactly.
void normal_tail_der(double x, double* value, double* derivative, void*) {
    double p, q;
    cdfn(x, &p, &q);
    *value = x >= 0.0 ? q : p; // 1 - Phi(x)
    *derivative = -NormalDensity(x);
}

double FDensity(double x, double df1, double df2) {
    // As df2 goes to infinity, df1 times F follows a chi-square with df1 degrees of freedom. The
    // factor df1 in front comes from that change of variable.
    if (!valid(df2)) return df1 * ChiSqrDensity(x * df1, df1);
    if (x <= 0.0) return 0.0;
    double l = 0.5 * (df1 * std::log(df1 * x) + df2 * std::log(df2) - (df1 + df2) * std::log(df1 * x + df2)) -
               std::log(x) - betaln(df1 / 2.0, df2 / 2.0);
    return std::exp(l);
}

// Scale of the standardised GED of the given shape.
double GEDScale(double shape) {
    // Chosen so that the distribution has variance 1. For shape 2 it is the root of 0.5 *
    // gamma(0.5) / gamma(1.5) = 0.5 * 2, that is 1, and the GED is then the standard normal.
    return std::exp(0.5 * (-(2.0 / shape) * std::log(2.0) + gammln(1.0 / shape) - gammln(3.0 / shape)));
}

// GEDcdf must run first, because it is what fills GEDDensityF for the derivative.
void ged_der(double x, double* value, double* derivative, void* context) {
    *value = GEDcdf(x, static_cast<DISTPARAMS*>(context)->df1);
    *derivative = GEDDensityF;
}

// Drezner's sign reduction of the bivariate normal.
double Drezner(double a, double b, double r) {
    // CDFBix is applied only where all three arguments are zero or negative; the branches below
    // reduce the other sign patterns to this one.
    if (a <= 0.0 && b <= 0.0 && r <= 0.0) return CDFBix(a, b, r);
    // With a product of at most 0, flipping two signs makes all three arguments non-positive, so
    // each of these calls recurses just once. Zeros satisfy the comparisons on either side, so one
    // of the three tests always holds here.
    if (a * b * r <= 0.0) {
        if (a <= 0.0 && b >= 0.0 && r >= 0.0) return normalCDF(a) - Drezner(a, -b, -r);
        if (a >= 0.0 && b <= 0.0 && r >= 0.0) return normalCDF(b) - Drezner(-a, b, -r);
        if (a >= 0.0 && b >= 0.0 && r <= 0.0) return normalCDF(a) + normalCDF(b) - 1.0 + Drezner(-a, -b, r);
    }
    // Here a * b * r is positive, so none of the three is 0 and root is above 0. The probability
    // splits into two with a zero second limit, whose product is 0, so the recursion ends in the
    // branches above.
    double sa = a >= 0.0 ? 1.0 : -1.0, sb = b >= 0.0 ? 1.0 : -1.0;
    double root = std::sqrt(a * a - 2.0 * r * a * b + b * b);
    double r1 = (r * a - b) * sa / root, r2 = (r * b - a) * sb / root;
    // The correction is 0 when a and b have the same sign and 0.5 when they differ.
    double delta = (1.0 - sa * sb) / 4.0;
    return Drezner(a, 0.0, r1) + Drezner(b, 0.0, r2) - delta;
}

// Gauss-Legendre half rules (weights, then nodes) for Genz's bivariate normal.
constexpr double w6[3] = {0.1713244923791697, 0.3607615730481389, 0.4679139345726914};
constexpr double x6[3] = {-0.9324695142031521, -0.6612093864662645, -0.2386191860831969};
constexpr double w12[6] = {0.04717533638651202, 0.1069393259953189, 0.1600783285433461,
                           0.2031674267230656,  0.2334925365383546, 0.2491470458134027};
constexpr double x12[6] = {-0.9815606342467192, -0.9041172563704748, -0.7699026741943047,
                           -0.5873179542866175, -0.3678314989981802, -0.1252334085114689};
constexpr double w20[10] = {
    0.01761400713915327, 0.04060142980038622, 0.06267204833410944, 0.08327674157670467, 0.1019301198172403,
    0.1181945319615182,  0.1316886384491765,  0.1420961093183819,  0.1491729864726037,  0.1527533871307258};
constexpr double x20[10] = {
    -0.9931285991850949, -0.9639719272779138, -0.9122344282513258, -0.8391169718222188, -0.7463319064601508,
    -0.636053680726515,  -0.5108670019508271, -0.3737060887154195, -0.2277858511416451, -0.07652652113349734};

// P(X > h, Y > k) by Genz's method.
double UpperBivariate(double h, double k, double r) {
    const double *w, *x;
    int n;
    // A stronger correlation makes the integrand harder to follow, so the rule grows from 6 to 12
    // to 20 points. Only the negative nodes are stored; the loops use each node with both signs.
    if (std::fabs(r) < 0.3) {
        w = w6, x = x6, n = 3;
    } else if (std::fabs(r) < 0.75) {
        w = w12, x = x12, n = 6;
    } else {
        w = w20, x = x20, n = 10;
    }
    double hk = h * k, bvn = 0.0;
    if (std::fabs(r) < 0.925) {
        // Integrates over the arcsine of the correlation, from 0 to asr, and adds the probability
        // under independence. For h = k = 0 and r = 0.5 every exponential is 1, the weights sum to
        // 2, and 2 * 0.5236 / (4 * pi) + 0.25 gives 1/3.
        double hs = (h * h + k * k) / 2.0, asr = std::asin(r);
        for (int i = 0; i < n; ++i) {
            double sn = std::sin(asr * (x[i] + 1.0) / 2.0);
            bvn += w[i] * std::exp((sn * hk - hs) / (1.0 - sn * sn));
            sn = std::sin(asr * (-x[i] + 1.0) / 2.0);
            bvn += w[i] * std::exp((sn * hk - hs) / (1.0 - sn * sn));
        }
        return bvn * asr / (2.0 * twoPi) + normalCDF(-h) * normalCDF(-k);
    }
    // Reflecting Y turns a strong negative correlation into a positive one. The last line of the
    // function undoes this, so it relies on the flipped k.
    if (r < 0.0) {
        k = -k;
        hk = -hk;
    }
    // At r of exactly 1 or -1 this block would divide by as = 0. It is skipped, bvn stays 0 and
    // the closing lines give the exact limits.
    if (std::fabs(r) < 1.0) {
        double as = (1.0 - r) * (1.0 + r), a = std::sqrt(as), bs = (h - k) * (h - k);
        // c and d are coefficients of a series expansion of the integrand. The expansion is
        // integrated in closed form first, and the loop below then adds only what it leaves over.
        double c = (4.0 - hk) / 8.0, d = (12.0 - hk) / 16.0;
        double asr = -(bs / as + hk) / 2.0;
        // Terms with an exponent below -100 are dropped as negligible.
        if (asr > -100.0)
            bvn = a * std::exp(asr) *
                  (1.0 - c * (bs - as) * (1.0 - d * bs / 5.0) / 3.0 + c * d * as * as / 5.0);
        if (hk > -100.0) {
            double b = std::sqrt(bs);
            bvn -= std::exp(-hk / 2.0) * std::sqrt(twoPi) * normalCDF(-b / a) * b *
                   (1.0 - c * bs * (1.0 - d * bs / 5.0) / 3.0);
        }
        // Halving a maps the nodes from [-1, 1] onto [0, a], with a the square root of 1 - r * r.
        a /= 2.0;
        for (int i = 0; i < n; ++i)
            for (double sign : {-1.0, 1.0}) {
                double xs = a * (sign * x[i] + 1.0);
                xs *= xs;
                double rs = std::sqrt(1.0 - xs);
                asr = -(bs / xs + hk) / 2.0;
                if (asr > -100.0) {
                    double sp = 1.0 + c * xs * (1.0 + d * xs);
                    double ep = std::exp(-hk * (1.0 - rs) / (2.0 * (1.0 + rs))) / rs;
                    // ep is the exact factor and sp its expansion, so the quadrature handles only
                    // their small difference.
                    bvn += a * w[i] * std::exp(asr) * (ep - sp);
                }
            }
        bvn = -bvn / twoPi;
    }
    // The correction is added to the perfectly correlated limit. For h = k = -1 and r = -1, k has
    // become 1 and the second line gives 0.8413 - 0.1587 = 0.6827, the chance of lying between -1
    // and 1.
    if (r > 0.0) return bvn + normalCDF(-std::max(h, k));
    return -bvn + std::max(0.0, normalCDF(-h) - normalCDF(-k));
}

// Illinois (secant with a kept bracket) search for f(x) = target in [a, b].
double SecantSearch(ROOTFUNCTION f, double a, double b, double target, void* context) {
    // The values at a and b must lie on opposite sides of the target, as Bracket ensures. The
    // derivative that the callback reports is not used.
    double fa, fb, derivative;
    f(a, &fa, &derivative, context);
    f(b, &fb, &derivative, context);
    fa -= target;
    fb -= target;
    double c = a;
    int side = 0;
    for (int step = 0; step < 300; ++step) {
        double previous = c;
        // Where the straight line through both ends crosses 0. If one end already solves the
        // equation, c falls on that end and the test below stops the loop.
        c = (fa * b - fb * a) / (fa - fb);
        double fc;
        f(c, &fc, &derivative, context);
        fc -= target;
        // The tolerance is relative for |c| above 1 and absolute below it. After 300 steps the
        // last c is returned as it stands.
        if (fc == 0.0 || std::fabs(c - previous) < 1e-14 * std::max(1.0, std::fabs(c))) break;
        if (fc * fb > 0.0) {
            b = c;
            fb = fc;
            // When the same end moves twice running, the value at the end that stays is halved.
            // That pulls the next crossing towards it; otherwise one end could stay put and
            // convergence would be slow.
            if (side == -1) fa /= 2.0;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb /= 2.0;
            side = 1;
        }
    }
    return c;
}

} // namespace

double NormalDensity(double x) {
    if (!valid(x)) return missing;
    return invSqrtTwoPi * std::exp(-x * x / 2.0);
}

void cdfn(double x, double* P, double* Q) {
    if (!valid(x)) {
        *P = *Q = missing;
        return;
    }
    // Far out the continued fraction takes over from erfc; at exactly 5 in size erfc still serves.
    if (std::fabs(x) > 5.0) {
        double ratio;
        cdfntail(x, P, Q, &ratio);
        return;
    }
    *Q = 0.5 * std::erfc(std::fabs(x) / std::sqrt(2.0));
    *P = x >= 0.0 ? 1.0 - *Q : *Q;
}

void cdfntail(double x, double* P, double* Q, double* ratio) {
    if (!valid(x)) {
        *P = *Q = *ratio = missing;
        return;
    }
    // The Mills ratio Q / phi by Laplace's continued fraction, which converges quickly
    // for the large |x| this is used for, where the divergent series stalls near 1e-6.
    double a = std::fabs(x), t = a;
    // Evaluated from the innermost term outward. The result t is phi / Q, slightly above a: for a
    // = 10 it is about 10.098. An x of 0 would divide by zero in the first step.
    for (int k = 100; k >= 1; --k)
        t = a + k / t;
    double mills = 1.0 / t;
    *Q = NormalDensity(a) * mills;
    *P = x > 0.0 ? 1.0 - *Q : *Q;
    *ratio = t;
}

double normalCDF(double x) {
    double p, q;
    cdfn(x, &p, &q);
    return p;
}

// A rational approximation that needs no iteration, good enough to start the exact searches. It
// works on the smaller tail and restores the sign at the end.
double INormal(double p) {
    if (!valid(p) || p <= 0.0 || p >= 1.0) return missing;
    double q = std::min(p, 1.0 - p);
    double t = std::sqrt(-2.0 * std::log(q));
    double z = t - (2.515517 + t * (0.802853 + t * 0.010328)) /
                       (1.0 + t * (1.432788 + t * (0.189269 + t * 0.001308)));
    // At p = 0.5 the fit comes out near -1e-7; clamping it keeps the sign right for both halves.
    if (z < 0.0) z = 0.0;
    return p > 0.5 ? z : -z;
}

double invnormal(double p) {
    // The lower limit keeps 1 - p distinguishable from 1. For p below about 5.5e-17 it would round
    // to 1 and INormal would answer missing.
    if (!valid(p) || !(p > 1e-16 && p < 1.0)) return missing;
    // The search runs on the smaller tail with a positive start, and the sign is put back at the
    // end. For p = 0.025 it finds 1.96 and returns -1.96.
    const double tail = std::min(p, 1.0 - p);
    const double z0 = INormal(std::max(p, 1.0 - p));
    double z;
    if (z0 < 1e-5)
        z = rootfind(normal_tail_der, -1e-5, 1e-5, tail, nullptr);
    else
        z = Invert(normal_tail_der, z0, tail, false, nullptr);
    if (!valid(z)) return missing;
    return p < 0.5 ? -z : z;
}

void normal_der(double x, double* value, double* derivative, void*) {
    *value = normalCDF(x);
    *derivative = NormalDensity(x);
}

// lambda is the density over the cumulative probability, and delta is its derivative with respect
// to x. At 0 they are 0.7979 and -0.6366. Either pointer may be null.
void millsratios(double x, double* lambda, double* delta) {
    double l = missing, d = missing;
    if (valid(x)) {
        double p, q, ratio;
        if (x >= -5.0) {
            cdfn(x, &p, &q);
            l = NormalDensity(x) / p;
        } else {
            // Far in the lower tail both density and probability shrink to 0, so their quotient is
            // taken straight from the continued fraction.
            cdfntail(x, &p, &q, &ratio);
            l = ratio;
        }
        d = -l * (x + l);
    }
    if (lambda) *lambda = l;
    if (delta) *delta = d;
}

double BiNormalCDF(double h, double k, double r) {
    if (!Valid(h, k, r) || std::fabs(r) > 1.0) return missing;
    // By symmetry, P(X <= h, Y <= k) equals P(X > -h, Y > -k) at the same correlation.
    return UpperBivariate(-h, -k, r);
}

double BiNormalCDFX(double h, double k, double r) {
    if (!Valid(h, k, r) || std::fabs(r) > 1.0) return missing;
    double result;
    // Near perfect correlation the reduction would divide by almost nothing, so the limits for r =
    // 1 and r = -1 are used instead.
    if (r > 0.9999)
        result = normalCDF(std::min(h, k));
    else if (r < -0.9999)
        result = std::max(0.0, normalCDF(h) + normalCDF(k) - 1.0);
    else
        result = Drezner(h, k, r);
    // The reduction subtracts probabilities, and rounding can leave a tiny negative result.
    return std::max(result, 0.0);
}

double CDFBix(double h, double k, double r) {
    static constexpr double A[4] = {0.3253030, 0.4211071, 0.1334425, 0.006374323};
    static constexpr double B[4] = {0.1337764, 0.6243247, 1.3425378, 2.2626645};
    // A correlation of exactly 1 or -1 is refused because s would be 0 and is a divisor.
    if (!Valid(h, k, r) || std::fabs(r) >= 1.0) return missing;
    double s = std::sqrt(2.0 * (1.0 - r * r));
    double a = h / s, b = k / s, sum = 0.0;
    // A four-by-four quadrature with weights A and nodes B. For h = k = r = 0 every exponential is
    // 1, the weights sum to 0.886227, and its square over pi is 0.25.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            sum += A[i] * A[j] *
                   std::exp(a * (2.0 * B[i] - a) + b * (2.0 * B[j] - b) + 2.0 * r * (B[i] - a) * (B[j] - b));
    return sum * std::sqrt(1.0 - r * r) / M_PI;
}

double chisqr(double x, double df) {
    if (!Valid(x, df) || x < 0.0 || df <= 0.0) return missing;
    // This is the upper tail, P(X > x), unlike ChiSqrNC, which returns the lower one. With 2
    // degrees of freedom it is exp(-x / 2), so 5.99 gives 0.05.
    return gammq(df / 2.0, x / 2.0);
}

double ChiSqrDensity(double x, double df) {
    if (!Valid(x, df) || x <= 0.0 || df <= 0.0) return missing;
    return std::exp((df / 2.0 - 1.0) * std::log(x) - x / 2.0 - (df / 2.0) * std::log(2.0) - gammln(df / 2.0));
}

double IChisqr(double p, double df) {
    double z = invnormal(1.0 - p);
    if (!Valid(z, df) || df <= 0.0) return missing;
    // Treats the cube root of X / df as normal with mean 1 - v and variance v. For p = 0.05 and df
    // = 10, v is 0.0222, base is 1.223 and the answer 18.29, against an exact 18.31.
    double v = 2.0 / (9.0 * df);
    double base = 1.0 - v + z * std::sqrt(v);
    // A negative base has no usable cube, so a small positive value stands in, as Bracket needs a
    // positive start.
    return base < 0.0 ? 0.1 : df * base * base * base;
}

void chisqr_der(double x, double* value, double* derivative, void* context) {
    double df = static_cast<DISTPARAMS*>(context)->df1;
    *value = chisqr(x, df);
    *derivative = x > 0.0 ? -ChiSqrDensity(x, df) : 0.0;
}

double invchisqr(double p, double df) {
    if (!Valid(p, df) || df <= 0.0 || p <= tailLimit || p > 1.0) return missing;
    // The upper tail is 1 at 0.
    if (p >= 1.0 - tailLimit) return 0.0;
    double start = IChisqr(p, df);
    if (!valid(start) || start <= 0.0) start = 0.1;
    DISTPARAMS params = {df, 0.0, 0.0};
    return Invert(chisqr_der, start, p, false, &params);
}

double ChiSqrNC(double x, double df, double lambda) {
    // Set to missing before the checks, so that a refused call does not leave the density of an
    // earlier one behind.
    ChiSqrNCDensityF = missing;
    if (!Valid(x, df, lambda) || x < 0.0 || lambda < 0.0 || df <= 0.0) return missing;
    if (x == 0.0) {
        ChiSqrNCDensityF = 0.0;
        return 0.0;
    }
    // Ding's series: Poisson weights u, their running sum v, central terms t.
    const double half = lambda / 2.0, x2 = x / 2.0, f2 = df / 2.0;
    // t starts as the first central chi-square term and is updated by a ratio in each step, so the
    // gamma function is needed only once. With lambda = 0 the weight u is 1 and then 0, and the
    // sum is the central distribution.
    double u = std::exp(-half), v = u;
    double t = std::exp(f2 * std::log(x2) - x2 - gammln(f2 + 1.0));
    double sum = v * t, density = u * t * f2 / x;
    double fx2n = df - x;
    for (int n = 1; n <= 500; ++n) {
        fx2n += 2.0;
        // Once df + 2n exceeds x, the terms left shrink at least geometrically and together stay
        // below t * x / fx2n. Before that the bound means nothing, hence the first condition.
        if (fx2n > 0.0 && t * x / fx2n <= 1e-8) break;
        u *= half / n;
        v += u;
        t *= x / (df + 2.0 * n);
        sum += v * t;
        density += u * t * (f2 + n) / x;
    }
    ChiSqrNCDensityF = density;
    return sum;
}

double ChiSqrNCDensity(double x, double df, double lambda) {
    // ChiSqrNC is called for its side effect; its value only tells whether the arguments were
    // accepted.
    if (!valid(ChiSqrNC(x, df, lambda))) return missing;
    return ChiSqrNCDensityF;
}

void chisqrnc_der(double x, double* value, double* derivative, void* context) {
    auto* params = static_cast<DISTPARAMS*>(context);
    *value = ChiSqrNC(x, params->df1, params->lambda);
    *derivative = ChiSqrNCDensityF;
}

double invChiSqrNC(double p, double df, double lambda) {
    if (!Valid(p, df, lambda) || p < 0.0 || p >= 1.0 || lambda < 0.0 || df <= 0.0) return missing;
    if (p == 0.0) return 0.0;
    // p is a lower tail here, unlike in invchisqr. The start is the mean plus a normal quantile
    // times a spread; when that is missing or not positive, a tenth of the mean is used.
    double start = df + lambda + std::sqrt(2.0 * df) * invnormal(p);
    if (!valid(start) || start <= 0.0) start = 0.1 * (df + lambda);
    DISTPARAMS params = {df, 0.0, lambda};
    return Invert(chisqrnc_der, start, p, true, &params);
}

double ftest(double F, double df1, double df2) {
    if (!Valid(F, df1) || F < 0.0 || df1 <= 0.0) return missing;
    if (!valid(df2)) return chisqr(F * df1, df1);
    if (df2 <= 0.0) return missing;
    // An upper tail: at F = 0 the last argument is 1 and so is the probability.
    return betai(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * F));
}

void ftest_der(double x, double* value, double* derivative, void* context) {
    auto* params = static_cast<DISTPARAMS*>(context);
    *value = ftest(x, params->df1, params->df2);
    *derivative = -FDensity(x, params->df1, params->df2);
}

double invftest(double p, double df1, double df2) {
    if (!Valid(p, df1) || df1 <= 0.0 || (valid(df2) && df2 <= 0.0) || p <= 0.0 || p > 1.0) return missing;
    // The upper tail is 1 at 0.
    if (p == 1.0) return 0.0;
    // Starts from the answer for infinite df2. Where invchisqr gives missing or 0, as it does very
    // close to either end of p, the start is 1.
    double start = invchisqr(p, df1);
    start = valid(start) && start > 0.0 ? start / df1 : 1.0;
    DISTPARAMS params = {df1, df2, 0.0};
    return Invert(ftest_der, start, p, false, &params);
}

double ttest(double t, double df) {
    if (!Valid(t, df) || df <= 0.0) return missing;
    // The two-sided probability of exceeding |t|. For t = 1 and df = 1 it is 0.5, from which tcdf
    // makes 0.75.
    return betai(df / 2.0, 0.5, df / (df + t * t));
}

double tcdf(double t, double df) {
    double p = ttest(t, df);
    if (!valid(p)) return missing;
    return t >= 0.0 ? 1.0 - p / 2.0 : p / 2.0;
}

double tDensity(double t, double df) {
    if (!Valid(t, df) || df <= 0.0) return missing;
    return std::exp(gammln((df + 1.0) / 2.0) - gammln(df / 2.0) - 0.5 * std::log(M_PI * df) -
                    (df + 1.0) / 2.0 * std::log1p(t * t / df));
}

void ttest_der(double x, double* value, double* derivative, void* context) {
    double df = static_cast<DISTPARAMS*>(context)->df1;
    *value = ttest(x, df);
    *derivative = -2.0 * tDensity(x, df);
}

double invttest(double p, double df) {
    if (!Valid(p, df) || df <= 0.0 || p <= tailLimit || p > 1.0) return missing;
    // The two-sided tail is 1 at 0.
    if (p >= 1.0 - tailLimit) return 0.0;
    double start = invnormal(1.0 - p / 2.0);
    // The floor keeps the start clear of 0 for p near 1.
    if (!valid(start) || start < 1e-3) start = 1e-3;
    DISTPARAMS params = {df, 0.0, 0.0};
    return Invert(ttest_der, start, p, false, &params);
}

double invtCDF(double p, double df) {
    if (!Valid(p, df)) return missing;
    // Turns a one-sided p into the two-sided one that invttest expects: 0.975 becomes 0.05. A p
    // outside 0 to 1 becomes negative or zero there and comes back as missing.
    double t = p > 0.5 ? invttest(2.0 - 2.0 * p, df) : invttest(2.0 * p, df);
    if (!valid(t)) return missing;
    return p > 0.5 ? t : -t;
}

double TDistribNC(double t, double df, double delta) {
    if (!Valid(t, df, delta) || df <= 0.0) return missing;
    double tt = t, del = delta;
    const bool negative = t < 0.0;
    // The series needs a positive t, so a negative one is mirrored with the sign of delta reversed
    // and the result subtracted from 1.
    if (negative) {
        tt = -tt;
        del = -del;
    }
    double x = tt * tt / (tt * tt + df), result = 0.0;
    if (x > 0.0) {
        // Lenth's series: odd and even terms of the Poisson-weighted incomplete betas.
        double lambda = del * del;
        // p and q are the weights of the odd and even terms, and s is the part of the total weight
        // 0.5 not yet used. With delta = 0 the first term takes it all, s is 0 and the loop stops
        // in its first pass.
        double p = 0.5 * std::exp(-0.5 * lambda);
        double q = sqrtTwoOverPi * p * del;
        double s = 0.5 - p;
        double a = 0.5, b = 0.5 * df;
        double rxb = std::pow(1.0 - x, b);
        double albeta = lnSqrtPi + gammln(b) - gammln(0.5 + b);
        double xodd = betai(a, b, x);
        double godd = 2.0 * rxb * std::exp(a * std::log(x) - albeta);
        double xeven = 1.0 - rxb;
        double geven = b * x * rxb;
        result = p * xodd + q * xeven;
        for (int n = 1; n <= 100; ++n) {
            a += 1.0;
            // Each incomplete beta follows from the one before by subtracting a term, so betai is
            // called only once.
            xodd -= godd;
            xeven -= geven;
            godd *= x * (a + b - 1.0) / a;
            geven *= x * (a + b - 0.5) / (a + 0.5);
            p *= lambda / (2.0 * n);
            q *= lambda / (2.0 * n + 1.0);
            s -= p;
            result += p * xodd + q * xeven;
            if (2.0 * s * (xodd - godd) <= 1e-12) break;
        }
    }
    // The probability of a value below 0, added to the series, which covers 0 to tt. At t = 0 it
    // is the whole answer.
    result += normalCDF(-del);
    return negative ? 1.0 - result : result;
}

double LogTDensityNC(double t, double df, double delta) {
    if (!Valid(t, df, delta) || df <= 0.0) return missing;
    // The general formula divides by |t|, so 0 has its own closed form.
    if (t == 0.0)
        return gammln((df + 1.0) / 2.0) - gammln(df / 2.0) - 0.5 * std::log(M_PI * df) - delta * delta / 2.0;
    // The density comes from the difference of two distribution functions, the first with 2 more
    // degrees of freedom and a rescaled t. If they agree to the last digit, no logarithm exists
    // and the result is missing.
    double upper = TDistribNC(t * std::sqrt((df + 2.0) / df), df + 2.0, delta);
    double lower = TDistribNC(t, df, delta);
    double difference = std::fabs(upper - lower);
    if (!(difference > 0.0)) return missing;
    return std::log(df / std::fabs(t)) + std::log(difference);
}

double TDensityNC(double t, double df, double delta) {
    double l = LogTDensityNC(t, df, delta);
    return valid(l) ? std::exp(l) : missing;
}

double PoissonCDF(double mean, double k) {
    if (!Valid(mean, k) || mean < 0.0 || k < 0.0) return missing;
    // k is rounded down, so 1.7 counts as 1. For mean 1 and k = 0 the result is exp(-1) = 0.3679.
    return gammq(std::floor(k) + 1.0, mean);
}

double LogPoissonProb(double mean, double k) {
    if (!Valid(mean, k) || mean < 0.0 || k < 0.0) return missing;
    if (mean == 0.0) return k == 0.0 ? 0.0 : missing;
    return k * std::log(mean) - mean - gammln(k + 1.0);
}

double PoissonProb(double mean, double k) {
    if (!Valid(mean, k) || mean < 0.0 || k < 0.0) return missing;
    // Handled here because the log form answers missing for an impossible count, whose probability
    // is 0.
    if (mean == 0.0) return k == 0.0 ? 1.0 : 0.0;
    return std::exp(LogPoissonProb(mean, k));
}

double binomial(double p, double k, double n) {
    if (!Valid(p, k, n) || p < 0.0 || k < 0.0 || n < 0.0) return missing;
    // The limits of I_p(a, b) as a or b reaches 0.
    if (k == 0.0) return 0.0;
    if (n - k <= 0.0) return 1.0;
    return 1.0 - betai(k, n - k, p);
}

double LogNegBin(double k, double r, double p) {
    if (!Valid(k, r, p) || k < 0.0 || r < 0.0 || p <= 0.0 || p >= 1.0) return missing;
    // The chance of k failures before the r-th success, with success probability p; r need not be
    // whole. For r = 1, p = 0.5 and k = 2 it is the log of 0.5 * 0.25 = 0.125.
    double c = LogBinomialCoeff(k + r - 1.0, k);
    if (!valid(c)) return missing;
    return c + r * std::log(p) + k * std::log(1.0 - p);
}

double NegBinomial(double k, double r, double p) {
    double l = LogNegBin(k, r, p);
    return valid(l) ? std::exp(l) : missing;
}

double LogGammaDensity(double x, double shape, double scale) {
    if (!Valid(x, shape, scale) || x <= 0.0 || shape <= 0.0 || scale <= 0.0) return missing;
    // scale multiplies x, so the mean is shape * scale; a rate must be inverted before the call.
    return (shape - 1.0) * std::log(x) - shape * std::log(scale) - x / scale - gammln(shape);
}

double LogBetaDensity(double x, double a, double b) {
    if (!Valid(x, a, b) || x <= 0.0 || x >= 1.0 || a <= 0.0 || b <= 0.0) return missing;
    return (a - 1.0) * std::log(x) + (b - 1.0) * std::log(1.0 - x) - betaln(a, b);
}

double LogDirichletDensity(const double* x, const double* alpha, long n) {
    double sum = 0.0, alphaSum = 0.0, result = 0.0;
    for (long i = 0; i < n; ++i) {
        if (!Valid(x[i], alpha[i]) || x[i] <= 0.0 || alpha[i] <= 0.0) return missing;
        sum += x[i];
        alphaSum += alpha[i];
        // Gathers the share terms and the log gammas in one pass; the log gamma of the alpha total
        // follows after the check on the sum. With three alphas of 1 the result is log(2),
        // whatever the shares.
        result += (alpha[i] - 1.0) * std::log(x[i]) - gammln(alpha[i]);
    }
    // A sum of n rounded shares may miss 1 by a few units of the last place.
    if (n < 1 || !noPrecision(sum - 1.0, 4.0 * static_cast<double>(n))) return missing;
    return result + gammln(alphaSum);
}

double LogLogistic(double x) {
    // The two ends differ: far below 0 the log is reported as missing, whereas Logistic returns a
    // plain 0 there.
    if (!valid(x) || x <= -400.0) return missing;
    if (x >= 400.0) return 0.0;
    return -std::log1p(std::exp(-x));
}

double Logistic(double x, double c) {
    if (!Valid(x, c)) return missing;
    if (x > 400.0) return 1.0;
    if (x < -400.0) return 0.0;
    // c scales the exponential and so shifts the curve: at x = 0 the value is 1 / (1 + c), 0.25
    // for c = 3.
    return 1.0 / (1.0 + c * std::exp(-x));
}

double LogGEDDensity(double x, double shape, double variance) {
    if (!Valid(x, shape, variance) || shape <= 0.0 || variance <= 0.0) return missing;
    double sd = std::sqrt(variance), scale = GEDScale(shape);
    // x is first brought to unit variance and then divided by the GED's own scale; the final
    // log(sd) term accounts for the first of these.
    double z = std::fabs(x / sd) / scale;
    return std::log(shape) - 0.5 * std::pow(z, shape) - std::log(scale) -
           (1.0 + 1.0 / shape) * std::log(2.0) - gammln(1.0 / shape) - std::log(sd);
}

double GEDcdf(double x, double shape) {
    GEDDensityF = missing;
    if (!Valid(x, shape) || shape <= 0.0) return missing;
    // Stored before the return for x = 0, so that the density is available there as well.
    GEDDensityF = std::exp(LogGEDDensity(x, shape, 1.0));
    if (x == 0.0) return 0.5;
    // The probability between 0 and |x| is half of g, added to or taken from the middle value 0.5.
    double g = gammai(1.0 / shape, 0.5 * std::pow(std::fabs(x) / GEDScale(shape), shape));
    return x > 0.0 ? 0.5 + 0.5 * g : 0.5 - 0.5 * g;
}

double invGED(double p, double shape) {
    if (!Valid(p, shape) || shape <= 0.0 || p <= 0.0 || p >= 1.0) return missing;
    if (p == 0.5) return 0.0;
    // Solved on the upper half and signed, as the distribution is symmetric.
    double q = std::max(p, 1.0 - p);
    // The floor of 0.1 gives Bracket a positive start when q is close to 0.5; smaller roots are
    // then reached by stepping down.
    double start = std::max(INormal(q), 0.1);
    DISTPARAMS params = {shape, 0.0, 0.0};
    double lo, hi;
    if (!Bracket(ged_der, start, q, true, &params, &lo, &hi)) return missing;
    double x = SecantSearch(ged_der, lo, hi, q, &params);
    return p < 0.5 ? -x : x;
}

double GenParetoCDF(double x, double xi, double location, double scale) {
    if (!Valid(x, xi, location, scale) || scale <= 0.0) return missing;
    double z = (x - location) / scale;
    if (z <= 0.0) return 0.0;
    if (xi == 0.0) return -std::expm1(-z);
    // With this sign a positive xi gives a distribution bounded above at location + scale / xi.
    // For xi = 0.5, location 0 and scale 1 the bound is 2, and x = 1 gives 1 - 0.5 * 0.5 = 0.75.
    double base = 1.0 - xi * z;
    if (base <= 0.0) return 1.0;
    return 1.0 - std::pow(base, 1.0 / xi);
}

double GenParetoLogDensity(double x, double xi, double location, double scale) {
    if (!Valid(x, xi, location, scale) || scale <= 0.0) return missing;
    double z = (x - location) / scale;
    // Outside the support the density is 0 and has no log, so the answer is missing where the
    // distribution function gives 0 or 1.
    if (z < 0.0) return missing;
    if (xi == 0.0) return -std::log(scale) - z;
    double base = 1.0 - xi * z;
    if (base <= 0.0) return missing;
    return -std::log(scale) + (1.0 / xi - 1.0) * std::log(base);
}

double GenParetoInverseCDF(double p, double xi, double location, double scale) {
    if (!Valid(p, xi, location, scale) || scale <= 0.0 || p < 0.0 || p >= 1.0) return missing;
    // The inverse of the form in GenParetoCDF: p = 0.75 with xi = 0.5 gives (1 - 0.5) / 0.5 = 1. p
    // = 0 yields the location, while p = 1 is refused, as the support may be unbounded.
    double z = xi == 0.0 ? -std::log1p(-p) : (1.0 - std::pow(1.0 - p, xi)) / xi;
    return location + scale * z;
}

double GEVCDF(double x, double xi, double location, double scale) {
    if (!Valid(x, xi, location, scale) || scale <= 0.0) return missing;
    double z = (x - location) / scale;
    if (xi == 0.0) return std::exp(-std::exp(-z));
    double base = 1.0 - xi * z;
    // A positive xi puts x beyond an upper bound, where the probability is 1; a negative one puts
    // it below a lower bound, where it is 0.
    if (base <= 0.0) return xi > 0.0 ? 1.0 : 0.0;
    return std::exp(-std::pow(base, 1.0 / xi));
}

double GEVLogDensity(double x, double xi, double location, double scale) {
    if (!Valid(x, xi, location, scale) || scale <= 0.0) return missing;
    double z = (x - location) / scale;
    if (xi == 0.0) return -std::log(scale) - z - std::exp(-z);
    double base = 1.0 - xi * z;
    if (base <= 0.0) return missing;
    return -std::log(scale) + (1.0 / xi - 1.0) * std::log(base) - std::pow(base, 1.0 / xi);
}

double GEVInverseCDF(double p, double xi, double location, double scale) {
    if (!Valid(p, xi, location, scale) || scale <= 0.0 || p <= 0.0 || p >= 1.0) return missing;
    // Undoes the outer exponential first. For p = exp(-1), y is 1, z is 0 and the result is the
    // location for any xi.
    double y = -std::log(p);
    double z = xi == 0.0 ? -std::log(y) : (1.0 - std::pow(y, xi)) / xi;
    return location + scale * z;
}
