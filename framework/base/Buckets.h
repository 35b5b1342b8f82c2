// Class intervals for counting data into categories: a bucket size of 1, 2 or 5 times a
// power of ten, an aligned start and a preferred number of buckets, chosen by a score.
#pragma once

#include "base/BaseTypes.h"

// The score FixBuckets answers when no width up to 10 units covers the range.
inline constexpr long BucketNoFit = 16000;

// One layout of buckets.
struct BUCKETINFO {
    double unit;    // the size of one unit
    long start;     // in units
    long width;     // units per bucket, 1 to 10
    long count;     // number of buckets
    double logBase; // above 1 for logarithmic buckets (the layout is then in logarithms)
};

// The best layout of n buckets over [lo, hi]; answers its score (lower is better).
long FixBuckets(double lo, double hi, long n, BUCKETINFO* b, LOGICAL integral);
// The best layout for n from nMin to nMax; the record's log base is read on entry.
// Answers the best total, BucketNoFit when nothing was stored.
long BestBucket(double lo, double hi, long nMin, long nMax, BUCKETINFO* b, LOGICAL integral);
void BucketLimits(const BUCKETINFO* b, double* lo, double* hi);
// The shortest format for the limits (MinRepFormatSize bytes).
void BucketFormat(const BUCKETINFO* b, char* out);
// Counts the valid values into b->count buckets (the top limit into the last one,
// values outside the layout skipped); answers the largest count.
double doCounts(const BUCKETINFO* b, const double* data, long n, double* counts);
