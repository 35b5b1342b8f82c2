// The exact and the sure roulette of a move.
#include "pairing/Roulette.h"

#include "pairing/VectorPath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

constexpr double Tiny = 1e-9;
constexpr double NoWeight = -std::numeric_limits<double>::infinity();
// exp is exactly 0 below about -745.13, and slow to say so.
constexpr double NoExponent = -746;

// --- the exact roulette ----------------------------------------------------------------

// The exponents whose exp() can change neither x + exp() nor x - exp() (x > 0): below a
// quarter of x's last place, with a binade to spare for the rounding of exp and ln 2.
double NegligibleBelow(double x) {
    if (!(x >= std::numeric_limits<double>::min())) return NoWeight;
    long binade = static_cast<long>(std::bit_cast<uint64_t>(x) >> 52) - 1023; // x is positive and normal
    return static_cast<double>(binade - 56) * std::numbers::ln2;
}

// Lowers the heaviest weight h (the first of the largest) so that its share of the sum
// is at most cap.
void CapHeaviest(double* weight, long h, double& sum, double cap) {
    if (h < 0 || cap >= 1 || weight[h] >= sum) return;
    if (weight[h] / sum > cap) {
        double cut = (weight[h] - cap * sum) / (1 - cap);
        weight[h] -= cut;
        sum -= cut;
    }
}

// Walks the weights, exponents kept among them, until the draw u * sum is spent;
// rounding that leaves it unspent takes the last position of positive weight.
long Roulette(const double* weight, long count, double sum, double u) {
    double x = u * sum;
    long lastPositive = -1;
    for (long k = 0; k < count; k++) {
        double w = weight[k];
        if (w < 0) {
            if (w < NegligibleBelow(x)) continue;
            w = std::exp(w);
        }
        if (w > 0) lastPositive = k;
        x -= w;
        if (x < 0 && w > 0) return k;
    }
    // The exponents passed over after it may still have a weight above 0.
    for (long k = count - 1; k > lastPositive; k--)
        if (weight[k] < 0 && std::exp(weight[k]) > 0) return k;
    return lastPositive;
}

// The first of the heaviest candidates, or -1 when it cannot weigh more than the cap's
// share. It weighs exactly 1 (the exponential of 0), so that this needs a sum below
// 1 / cap.
long CappedCandidate(const double* weight, long count, double sum, double cap) {
    if (sum * cap > 1 + Tiny) return -1;
    const double* heaviest = std::find(weight, weight + count, 1.0);
    return heaviest == weight + count ? -1 : heaviest - weight;
}

} // namespace

// A weight that cannot change the sum so far stays an exponent.
double CandidateWeights(const double* exponent, long count, double* weight) {
    double sum = 0, negligible = NoWeight;
    for (long k = 0; k < count; k++) {
        double d = exponent[k];
        double w = d < NoExponent ? 0 : d < negligible ? d : std::exp(d);
        weight[k] = w;
        if (w > 0) {
            sum += w;
            negligible = NegligibleBelow(sum);
        }
    }
    return sum;
}

long CandidatePick(const double* exponent, long count, double u, double* weight) {
    double sum = CandidateWeights(exponent, count, weight);
    CapHeaviest(weight, CappedCandidate(weight, count, sum, CandidateCap), sum, CandidateCap);
    return Roulette(weight, count, sum, u);
}

long FirstPlayerPick(double* weight, long count, long heaviest, double cap, double u) {
    double sum = 0;
    for (long k = 0; k < count; k++)
        sum += weight[k];
    CapHeaviest(weight, heaviest, sum, cap);
    return Roulette(weight, count, sum, u);
}

// --- the sure roulette -----------------------------------------------------------------
//
// The exact roulette's sums are sequential, each one rounded, and its candidate weights
// come from the C library's exp. The sure roulette sums in any order and raises candidate
// weights with a polynomial of its own, each within a relative error Eta of the exact
// weight, and drops those with an exponent below Dropped, each within exp(Dropped) of its
// exact weight. Sums of n non-negative terms taken in any order lie within Gamma(n) of
// their true sum, so the two roulettes' sums lie within Bound() of each other, and every
// running draw of the exact walk within Reach() of the sure one's. A decision whose two
// sides lie further apart than that is the exact roulette's decision.

namespace {

constexpr double Unit = std::numeric_limits<double>::epsilon() / 2; // the unit roundoff
constexpr double Eta = 2e-8;
constexpr double Dropped = -40;

double Gamma(long n) {
    double nu = static_cast<double>(n) * Unit;
    return nu / (1 - nu);
}

// How far the exact sum of count weights may lie from the sure sum, the weights within
// eta of the exact ones and each dropped one below drop.
double Bound(double sum, long count, double eta, double drop) {
    return 4 * (2 * Gamma(count + 1) + eta) * sum + 4 * static_cast<double>(count) * drop;
}

// How far a running draw of the exact walk may lie from the sure one, both sums within
// bound of each other and the heaviest weight lowered by cuts within cutBound.
double Reach(double sum, double bound, double cutBound) {
    return 4 * bound + 4 * cutBound + 16 * Unit * sum + std::numeric_limits<double>::min();
}

// exp(d) for Dropped <= d <= 0 within Eta: d = k ln 2 + r with |r| <= ln 2 / 2, ln 2 in two
// parts so that k ln 2 is exact, and exp(r) by its Taylor series to the 7th power (the rest
// below 1e-8 of it). The same operations whatever the processor.
inline double RaisedExponent(double d) {
    constexpr double Log2e = 1.4426950408889634;
    constexpr double Ln2High = 0x1.62e42fefa3800p-1; // its low bits 0, so k * Ln2High is exact
    constexpr double Ln2Low = 0x1.ef35793c76730p-45;
    // Rounded to the nearest whole number by the addition of 1.5 * 2^52, which leaves no bits
    // below the units.
    constexpr double Rounder = 0x1.8p52;
    double k = (d * Log2e + Rounder) - Rounder;
    double r = (d - k * Ln2High) - k * Ln2Low;
    double p = 1.0 / 5040;
    for (double c : {1.0 / 720, 1.0 / 120, 1.0 / 24, 1.0 / 6, 1.0 / 2, 1.0, 1.0})
        p = p * r + c;
    // 2^k from k + 1023 in the low bits of k + 2^52 + 1023, moved to the exponent's place.
    double scale = std::bit_cast<double>(std::bit_cast<uint64_t>(k + 0x1p52 + 1023) << 52);
    return p * scale;
}

// The sum of count weights in no particular order: four running sums.
double LooseSum(const double* weight, long count) {
    double sums[4] = {0, 0, 0, 0};
    long k = 0;
    for (; k + 4 <= count; k += 4)
        for (int q = 0; q < 4; q++)
            sums[q] += weight[k + q];
    for (; k < count; k++)
        sums[0] += weight[k];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// The first position at which the draw x, less the weights up to it (the weight at
// position h taken as wh), falls below 0, when every running draw is certainly on its
// side of 0 within reach; else -1.
long SureCrossing(const double* weight, long count, long h, double wh, double x, double reach) {
    constexpr long Block = 8;
    auto at = [&](long k) { return k == h ? wh : weight[k]; };
    long k = 0;
    while (k < count) {
        long end = std::min(count, k + Block);
        double block = 0;
        for (long j = k; j < end; j++)
            block += at(j);
        if (x - block > reach) {
            x -= block;
            k = end;
            continue;
        }
        for (; k < end; k++) {
            x -= at(k);
            if (x > reach) continue;
            return x < -reach ? k : -1;
        }
    }
    return -1;
}

// Every exponent is raised, those below dropped raised as dropped and then cleared, so
// that the loop takes no branch; dropped comes as an argument, which keeps the compiler
// from working out a branch of its own for the constant. Run vectorised.
[[gnu::always_inline]] inline LOGICAL SureWeights(double* exponent, long count, double top, double dropped,
                                                  double* shown, double* weight) {
    constexpr double NearZero = -0x1p-50;
    int32_t near = 0;
    for (long k = 0; k < count; k++) {
        double d = exponent[k] - top;
        exponent[k] = d;
        shown[k] = d < NoExponent ? 0.0 : d < 0 ? d : 1.0;
        double raised = RaisedExponent(d < dropped ? dropped : d);
        uint64_t kept = 0 - static_cast<uint64_t>(d >= dropped);
        weight[k] = std::bit_cast<double>(std::bit_cast<uint64_t>(raised) & kept);
        near |= (d >= NearZero) & (d < 0);
    }
    return near ? FALSE : TRUE;
}

// TRUE when the exact sum of the candidate weights is exactly that of the heaviest, 1.
LOGICAL Alone(const double* exponent, const double* weight, long heaviest, long count) {
    constexpr double Half = 0x1p-53;
    double before = LooseSum(weight, heaviest);
    double droppedLargest = NoWeight, afterLargest = NoWeight;
    long dropped = 0;
    for (long k = 0; k < heaviest; k++)
        if (exponent[k] < Dropped) {
            dropped++;
            droppedLargest = std::max(droppedLargest, exponent[k]);
        }
    for (long k = heaviest + 1; k < count; k++)
        afterLargest = std::max(afterLargest, exponent[k]);
    double beforeBound = before * (1 + 4 * Eta) + 4 * static_cast<double>(dropped) * std::exp(droppedLargest);
    return beforeBound < Half && 4 * std::exp(afterLargest) < Half;
}

} // namespace

LOGICAL SureCandidateWeights(double* exponent, long count, double top, double* shown, double* weight) {
    return RunVectorised<SureWeights>(exponent, count, top, Dropped, shown, weight);
}

long SureCandidatePick(const double* exponent, const double* weight, long count, double u) {
    const double sum = LooseSum(weight, count);
    const double bound = Bound(sum, count, Eta, std::exp(Dropped));
    const double margin = bound + 8 * Unit * sum;
    const long heaviest = std::find(exponent, exponent + count, 0.0) - exponent;
    if (heaviest == count) return -1;
    // As CappedCandidate: no cap while the sum passes 1 / cap.
    double capped = sum * CandidateCap - (1 + Tiny);
    if (capped > margin) return SureCrossing(weight, count, -1, 0, u * sum, Reach(sum, bound, 0));
    if (capped >= -margin) return -1;
    // The heaviest weighs 1. The others before it together, and each one after it, below
    // half of 1's last place leave the exact sum at exactly 1, and the draw, below 1, then
    // ends on the heaviest.
    if (sum - 1 <= margin) return Alone(exponent, weight, heaviest, count) ? heaviest : -1;
    // As CapHeaviest: the heaviest's share lowered to the cap's.
    double share = 1 / sum;
    double shareMargin = 4 * bound / sum + 16 * Unit;
    if (share < CandidateCap + shareMargin) return -1;
    double cut = (1 - CandidateCap * sum) / (1 - CandidateCap);
    double cutBound = (CandidateCap * bound + 8 * Unit) / (1 - CandidateCap);
    return SureCrossing(weight, count, heaviest, 1 - cut, u * (sum - cut), Reach(sum, bound, cutBound));
}

long SureFirstPlayerPick(const double* weight, long count, long heaviest, long positives, double cap,
                         double u) {
    // One weight above 0: the exact sum is that weight, and the draw ends on it.
    if (positives == 1) return heaviest;
    const double sum = LooseSum(weight, count);
    const double bound = Bound(sum, count, 0, 0);
    const double wh = weight[heaviest];
    if (cap >= 1) return SureCrossing(weight, count, -1, 0, u * sum, Reach(sum, bound, 0));
    // As CapHeaviest: the heaviest's share lowered to the cap's.
    double share = wh / sum;
    double shareMargin = 4 * wh * bound / (sum * sum) + 16 * Unit;
    if (share < cap - shareMargin) return SureCrossing(weight, count, -1, 0, u * sum, Reach(sum, bound, 0));
    if (share <= cap + shareMargin) return -1;
    double cut = (wh - cap * sum) / (1 - cap);
    double cutBound = (cap * bound + 8 * Unit * (wh + sum)) / (1 - cap);
    return SureCrossing(weight, count, heaviest, wh - cut, u * (sum - cut), Reach(sum, bound, cutBound));
}
