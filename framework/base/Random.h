// The program's one random-number source: the combined multiple recursive generator
// MRG32k3a with its seeding, and the draws of common distributions built on it.
#pragma once

#include "base/BaseTypes.h"

#include <cstdint>

// The generator state: two triples of whole numbers held in doubles, the first modulo
// 4294967087, the second modulo 4294944443. All zero until the first seeding.
struct RANDOMSTATE {
    double s10, s11, s12;
    double s20, s21, s22;
};

extern RANDOMSTATE randomState;
// Log of the density kernel of the last multi-value draw, for callers that weight draws.
extern double randomLogKernel;

// Next uniform number in (0, 1). Kept inline: the annealing calls it once per move.
// Every product below stays under 2^53, so the doubles are exact and the sequence is
// the same on every machine; pairings depend on that.
inline double uniform() {
    constexpr double m1 = 4294967087.0;
    constexpr double m2 = 4294944443.0;
    constexpr double norm = 2.328306549295728e-10;
    RANDOMSTATE& s = randomState;
    double p1 = 1403580.0 * s.s11 - 810728.0 * s.s10;
    long k = static_cast<long>(p1 / m1);
    p1 -= static_cast<double>(k) * m1;
    if (p1 < 0.0) p1 += m1;
    s.s10 = s.s11;
    s.s11 = s.s12;
    s.s12 = p1;
    double p2 = 527612.0 * s.s22 - 1370589.0 * s.s20;
    k = static_cast<long>(p2 / m2);
    p2 -= static_cast<double>(k) * m2;
    if (p2 < 0.0) p2 += m2;
    s.s20 = s.s21;
    s.s21 = s.s22;
    s.s22 = p2;
    return p1 > p2 ? (p1 - p2) * norm : (p1 - p2 + m1) * norm;
}

// Draws uniforms, the same numbers uniform() would, until stop(u) answers true or n have
// been drawn; answers how many were drawn. For a loop of many draws: the state is held in
// whole numbers meanwhile, whose exact remainders are the values the doubles above reach,
// and stored back at the end. A state a seeding left outside its moduli is drawn through
// uniform() itself.
template <class Stop> long uniformsUntil(long n, Stop stop) {
    constexpr int64_t m1 = 4294967087;
    constexpr int64_t m2 = 4294944443;
    constexpr double norm = 2.328306549295728e-10;
    RANDOMSTATE& s = randomState;
    auto inside = [](double x, int64_t m) { return x >= 0 && x < static_cast<double>(m); };
    if (!(inside(s.s10, m1) && inside(s.s11, m1) && inside(s.s12, m1) && inside(s.s20, m2) &&
          inside(s.s21, m2) && inside(s.s22, m2))) {
        for (long d = 1; d <= n; d++)
            if (stop(uniform())) return d;
        return n;
    }
    int64_t a0 = static_cast<int64_t>(s.s10), a1 = static_cast<int64_t>(s.s11),
            a2 = static_cast<int64_t>(s.s12);
    int64_t b0 = static_cast<int64_t>(s.s20), b1 = static_cast<int64_t>(s.s21),
            b2 = static_cast<int64_t>(s.s22);
    long d = 0;
    while (d < n) {
        int64_t p1 = (1403580 * a1 - 810728 * a0) % m1;
        p1 += p1 < 0 ? m1 : 0;
        a0 = a1;
        a1 = a2;
        a2 = p1;
        int64_t p2 = (527612 * b2 - 1370589 * b0) % m2;
        p2 += p2 < 0 ? m2 : 0;
        b0 = b1;
        b1 = b2;
        b2 = p2;
        d++;
        int64_t gap = p1 > p2 ? p1 - p2 : p1 - p2 + m1;
        if (stop(static_cast<double>(gap) * norm)) break;
    }
    s = RANDOMSTATE{static_cast<double>(a0), static_cast<double>(a1), static_cast<double>(a2),
                    static_cast<double>(b0), static_cast<double>(b1), static_cast<double>(b2)};
    return d;
}

// Seeds the state from n, or from the clock (in seconds) when n is 0. The application
// seeds once from the clock at start-up; a Swiss round reseeds from its players.
void randomSetSeed(long n);

// n integers in [lo, hi]; without replacement they are distinct (n must not exceed
// hi - lo + 1).
void randomIntegers(long* out, long n, long lo, long hi, LOGICAL withReplacement);
// A category 1..n drawn with probabilities proportional to the weights.
long randomBranch(double* weights, long n);

void randomUniforms(double* out, long n, double lo, double hi);
void randomNormals(double* out, long n);
// Unit-scale gammas of the given shape.
void randomGammas(double* out, long n, double shape);
void randomBetas(double* out, long n, double a, double b);
void randomDirichlet(double* out, double* alpha, long n);
// n values sharing one scale draw: a multivariate t with df degrees of freedom.
void randomStudents(double* out, long n, double df);
// A Wishart matrix of order p (identity scale), as a packed lower triangle by rows.
void randomWishart(double* out, long p, double df);
// Normals(mean, sd) truncated to [lower, upper]; a missing bound means unbounded.
void randomTruncate(double* out, long n, double mean, double sd, double lower, double upper);
void randomBernoulli(double* out, long n, double p);
