// Class intervals chosen by a score of empty room and awkward widths.
#include "base/Buckets.h"

#include "base/Matrix.h"
#include "base/MinimalRep.h"
#include "base/Missing.h"
#include "base/Precision.h"

#include <cmath>

namespace {

// The penalty of a bucket width of 1 to 10 units: round widths cost nothing.
constexpr long widthScores[10] = {0, 3, 8, 8, 0, 10, 12, 8, 12, 0};

// Rounds toward minus infinity, where plain division drops toward zero: -7 over 5 gives -2, so
// starts below zero align the same way as those above.
long FloorDiv(long a, long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool Logarithmic(const BUCKETINFO* b) {
    return b->logBase > 1.0;
}

} // namespace

// Works in whole units and tries widths up to 10. For 0 to 97 in 10 buckets the unit is 1 and
// width 10 covers 100 units, scoring 0. On BucketNoFit the record is left untouched.
long FixBuckets(double lo, double hi, long n, BUCKETINFO* b, LOGICAL integral) {
    if (n < 1 || !valid(lo) || !valid(hi)) return BucketNoFit;
    // An empty range gives minus infinity here and a reversed one NaN; both are refused by the
    // next test.
    const double x = std::log10((hi - lo) / static_cast<double>(n));
    if (!std::isfinite(x)) return BucketNoFit;
    const double k = std::floor(x), f = x - k;
    // The unit is picked so that the ideal bucket, the range over n, spans 4 to 10 units.
    double unit = f < 0.301   ? 2.0 * std::pow(10.0, k - 1.0)
                  : f < 0.602 ? 5.0 * std::pow(10.0, k - 1.0)
                              : std::pow(10.0, k);
    if (integral && unit < 1.0) unit = 1.0;
    const long s = static_cast<long>(std::floor(lo / unit)), e = static_cast<long>(std::ceil(hi / unit));
    long best = BucketNoFit, bestStart = 0, bestWidth = 0;
    // Starts from the smallest width whose n buckets can span the range.
    for (long w = (e - s - 1) / n + 1; w <= 10; ++w) {
        if (w < 1) continue;
        const long start = FloorDiv(s, w) * w;
        // Aligning the start downward can leave the top of the range uncovered.
        if (start + n * w < e) continue;
        const long score = 30 * (n * w - (e - s)) / (n * w) + widthScores[w - 1];
        if (score < best) {
            best = score;
            bestStart = start;
            bestWidth = w;
        }
    }
    if (best == BucketNoFit) return best;
    b->unit = unit;
    b->start = bestStart;
    b->width = bestWidth;
    b->count = n;
    return best;
}

long BestBucket(double lo, double hi, long nMin, long nMax, BUCKETINFO* b, LOGICAL integral) {
    if (!(lo < hi)) {
        lo -= 1.0;
        hi += 1.0;
    }
    long c = nMin;
    // Logarithms need positive limits; otherwise the caller's record is switched to linear
    // buckets. Whole units make the limits whole powers of the base, and the search then starts at
    // 1 bucket instead of nMin.
    if (Logarithmic(b)) {
        if (lo <= 0.0) {
            b->logBase = 1.0;
        } else {
            lo = std::log(lo) / std::log(b->logBase);
            hi = std::log(hi) / std::log(b->logBase);
            integral = TRUE;
            c = 1;
        }
    }
    long bestTotal = BucketNoFit;
    for (long n = c; n <= nMax; ++n) {
        // The copy carries the log base and keeps a losing layout out of the caller's record.
        BUCKETINFO trial = *b;
        long score = FixBuckets(lo, hi, n, &trial, integral);
        if (score == BucketNoFit) continue;
        // Favours more buckets: from 5 to 20, a count of 5 adds 20 and a count of 20 adds 5.
        long total = score + c * nMax / n;
        if (total < bestTotal) {
            bestTotal = total;
            *b = trial;
        }
    }
    return bestTotal;
}

void BucketLimits(const BUCKETINFO* b, double* lo, double* hi) {
    *lo = static_cast<double>(b->start) * b->unit;
    *hi = *lo + static_cast<double>(b->count * b->width) * b->unit;
    if (Logarithmic(b)) {
        *lo = std::pow(b->logBase, *lo);
        *hi = std::pow(b->logBase, *hi);
    }
}

void BucketFormat(const BUCKETINFO* b, char* out) {
    const double size = static_cast<double>(b->width) * b->unit;
    const double lower = static_cast<double>(b->start) * b->unit;
    double values[3] = {lower, lower + size, lower + static_cast<double>(b->count) * size};
    // A limit that is rounding noise beside the bucket size is shown as 0.
    for (int i = 1; i < 3; ++i)
        if (noPrecision(values[i], 100.0 * size)) values[i] = 0.0;
    // Raised only after the rounding above, so a limit at logarithm 0 becomes exactly 1.
    if (Logarithmic(b))
        for (double& v : values)
            v = std::pow(b->logBase, v);
    MinimalRep(values, 3, 10, out);
}

// The caller's counts array must have room for b->count values.
double doCounts(const BUCKETINFO* b, const double* data, long n, double* counts) {
    VectorZap(counts, b->count);
    const double size = static_cast<double>(b->width) * b->unit;
    const double lower = static_cast<double>(b->start) * b->unit;
    double largest = 0.0;
    for (long i = 0; i < n; ++i) {
        double x = data[i];
        if (!valid(x)) continue;
        if (Logarithmic(b)) {
            // The layout is in logarithms of the data.
            if (x <= 0.0) continue;
            x = std::log(x) / std::log(b->logBase);
        }
        double position = (x - lower) / size;
        if (position < 0.0 || position > static_cast<double>(b->count)) continue;
        long bucket = static_cast<long>(position);
        if (bucket == b->count) --bucket; // the top limit belongs to the last bucket
        counts[bucket] += 1.0;
        if (counts[bucket] > largest) largest = counts[bucket];
    }
    return largest;
}
