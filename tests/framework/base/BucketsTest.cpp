// Tests of the class intervals: layouts worked out by hand, counting, and formats.
#include "base/Buckets.h"
#include "base/MinimalRep.h"
#include "base/Missing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fields are unit, start, width, count and logBase. A logBase of 1 means plain, not
// logarithmic, intervals.
BUCKETINFO Fresh(double logBase = 1.0) {
    return BUCKETINFO{0.0, 0, 0, 0, logBase};
}

} // namespace

// Start and width are counted in units, so the limits are start * unit and (start + count * width)
// * unit. For 3 to 95 in 4 buckets that is 0 and (0 + 4 * 5) * 5 = 100.
TEST(Buckets, FixBucketsChoosesRoundLayouts) {
    struct Case {
        double lo, hi;
        long n;
        LOGICAL integral;
        long score;
        double unit;
        long start, width;
    } cases[] = {
        {0.0, 100.0, 10, FALSE, 0, 2.0, 0, 5},     // 10 buckets of 10 from 0
        {3.0, 95.0, 4, FALSE, 1, 5.0, 0, 5},       // 4 buckets of 25 from 0
        {0.0, 3.0, 10, TRUE, 21, 1.0, 0, 1},       // integral data: no unit below 1
        {-37.0, 41.0, 10, FALSE, 6, 1.0, -40, 10}, // a negative start aligned downward
    };
    for (auto& c : cases) {
        BUCKETINFO b = Fresh();
        EXPECT_EQ(FixBuckets(c.lo, c.hi, c.n, &b, c.integral), c.score) << c.lo << " " << c.hi;
        EXPECT_DOUBLE_EQ(b.unit, c.unit) << c.lo << " " << c.hi;
        EXPECT_EQ(b.start, c.start) << c.lo << " " << c.hi;
        EXPECT_EQ(b.width, c.width) << c.lo << " " << c.hi;
        EXPECT_EQ(b.count, c.n);
        double lo, hi;
        BucketLimits(&b, &lo, &hi);
        EXPECT_LE(lo, c.lo);
        EXPECT_GE(hi, c.hi);
    }
    // Aligning the start downward can leave the top uncovered at every width.
    BUCKETINFO aligned = Fresh();
    // The start aligns to -40, and 8 buckets of 10 reach only 40, short of 41. The 10 buckets of
    // the last case above reach 60.
    EXPECT_EQ(FixBuckets(-37.0, 41.0, 8, &aligned, FALSE), BucketNoFit);
    // No width up to 10 units covers 0.5 to 2.49 in one bucket of the chosen unit.
    BUCKETINFO untouched = {7.0, 1, 2, 3, 1.0};
    EXPECT_EQ(FixBuckets(0.5, 2.49, 1, &untouched, FALSE), BucketNoFit);
    // A layout that does not fit leaves the caller's structure as it was.
    EXPECT_EQ(untouched.unit, 7.0);
    EXPECT_EQ(untouched.count, 3);
}

TEST(Buckets, BestBucketWeighsScoreAgainstCount) {
    BUCKETINFO b = Fresh();
    // FixBuckets scores this same layout 0 in the first case above. The 6 is therefore
    // BestBucket's own weighing over the counts 5 to 12, not the plain score.
    EXPECT_EQ(BestBucket(0.0, 100.0, 5, 12, &b, FALSE), 6);
    EXPECT_EQ(b.count, 10);
    EXPECT_EQ(b.width, 5);
    EXPECT_DOUBLE_EQ(b.unit, 2.0);

    BUCKETINFO log = Fresh(10.0);
    EXPECT_EQ(BestBucket(1.0, 1000.0, 2, 6, &log, FALSE), 2);
    EXPECT_EQ(log.count, 3); // one bucket per decade
    double lo, hi;
    BucketLimits(&log, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, 1.0);
    EXPECT_DOUBLE_EQ(hi, 1000.0);

    BUCKETINFO nonPositive = Fresh(10.0);
    BestBucket(0.0, 100.0, 5, 12, &nonPositive, FALSE);
    // A lower limit of 0 has no logarithm, so the base falls back to 1 and the layout is the plain
    // one of 10 buckets.
    EXPECT_EQ(nonPositive.logBase, 1.0);
    EXPECT_EQ(nonPositive.count, 10);

    BUCKETINFO empty = Fresh();
    BestBucket(5.0, 5.0, 2, 4, &empty, FALSE); // widened to [4, 6]
    BucketLimits(&empty, &lo, &hi);
    EXPECT_LE(lo, 4.0);
    EXPECT_GE(hi, 6.0);

    // The least count, 5, is above the greatest, 4, so there is no count to try and the structure
    // stays unchanged.
    BUCKETINFO none = {3.0, 0, 1, 1, 1.0};
    EXPECT_EQ(BestBucket(0.0, 10.0, 5, 4, &none, FALSE), BucketNoFit);
    EXPECT_EQ(none.unit, 3.0);
}

TEST(Buckets, CountsKeepTopLimitAndSkipOutsiders) {
    BUCKETINFO b = Fresh();
    FixBuckets(0.0, 100.0, 10, &b, FALSE);
    std::vector<double> data;
    for (int v = 0; v <= 100; ++v)
        data.push_back(v);
    data.push_back(missing);
    data.push_back(-1.0);
    data.push_back(100.5);
    double counts[10];
    // The result is the largest count, not the number of values taken. A value on an inner limit
    // goes to the upper bucket, but 100 stays in the last one, which makes 11 there.
    EXPECT_EQ(doCounts(&b, data.data(), long(data.size()), counts), 11.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(counts[i], 10.0) << i;
    EXPECT_EQ(counts[9], 11.0);

    BUCKETINFO log = Fresh(10.0);
    BestBucket(1.0, 1000.0, 2, 6, &log, FALSE);
    double values[] = {1.0, 5.0, 10.0, 50.0, 999.0, 1000.0, 0.0, -5.0};
    double logCounts[3];
    // Each decade gets two values: 1 and 5, 10 and 50, 999 and 1000. The values 0 and -5 lie below
    // the first limit and are skipped.
    EXPECT_EQ(doCounts(&log, values, 8, logCounts), 2.0);
    EXPECT_EQ(logCounts[0], 2.0);
    EXPECT_EQ(logCounts[1], 2.0);
    EXPECT_EQ(logCounts[2], 2.0);
}

TEST(Buckets, FormatFitsTheLimits) {
    BUCKETINFO b = Fresh();
    FixBuckets(0.0, 100.0, 10, &b, FALSE);
    char out[MinRepFormatSize];
    BucketFormat(&b, out);
    EXPECT_STREQ(out, "%3.0lf");
    // The limits are -0.3 and 0.3, so the format needs one decimal and room for the four
    // characters of "-0.3".
    BUCKETINFO fine = {0.1, -3, 1, 6, 1.0};
    BucketFormat(&fine, out);
    EXPECT_STREQ(out, "%4.1lf");
    BUCKETINFO log = Fresh(10.0);
    BestBucket(1.0, 1000.0, 2, 6, &log, FALSE);
    BucketFormat(&log, out);
    EXPECT_STREQ(out, "%4.0lf");
}
