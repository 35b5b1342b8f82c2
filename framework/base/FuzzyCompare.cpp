// Myers' O(ND) difference algorithm with the middle-snake divide and conquer and a cost
// limit, counting the deletions and insertions of a shortest (or, past the limit, a
// short) edit script; strings of up to 64 bytes, far below the limit, have the same count
// worked out with bit vectors, as a name search through a million members needs.
#include "base/FuzzyCompare.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The comparison in progress; the diagonal buffer is grown and never shrunk, so that a
// search through a whole master file does not allocate per name.
struct COMPARISON {
    const char* a = nullptr;
    const char* b = nullptr;
    long deletions = 0, insertions = 0;
    long costLimit = 256;
    std::vector<long> buffer;
    long* forward = nullptr;  // furthest x reached on each diagonal going forward
    long* backward = nullptr; // furthest x reached on each diagonal going backward
};

COMPARISON work;

// Where a range is split, and whether each half must be searched exactly.
struct SPLIT {
    long xmid, ymid;
    bool loMinimal, hiMinimal;
};

// Splits [xoff, xlim) x [yoff, ylim) at a middle snake; answers the edit cost found.
long MiddleSnake(long xoff, long xlim, long yoff, long ylim, bool minimal, SPLIT* split) {
    const char* a = work.a;
    const char* b = work.b;
    long* fd = work.forward;
    long* bd = work.backward;
    const long dmin = xoff - ylim, dmax = xlim - yoff;
    const long fmid = xoff - yoff, bmid = xlim - ylim;
    long fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    const bool odd = ((fmid - bmid) & 1) != 0;
    fd[fmid] = xoff;
    bd[bmid] = xlim;
    for (long c = 1;; ++c) {
        if (fmin > dmin)
            fd[--fmin - 1] = -1;
        else
            ++fmin;
        if (fmax < dmax)
            fd[++fmax + 1] = -1;
        else
            --fmax;
        for (long d = fmax; d >= fmin; d -= 2) {
            long lo = fd[d - 1], hi = fd[d + 1];
            long x = lo >= hi ? lo + 1 : hi, y = x - d;
            while (x < xlim && y < ylim && a[x] == b[y])
                ++x, ++y;
            fd[d] = x;
            if (odd && bmin <= d && d <= bmax && bd[d] <= x) {
                *split = {x, y, true, true};
                return 2 * c - 1;
            }
        }
        if (bmin > dmin)
            bd[--bmin - 1] = LONG_MAX;
        else
            ++bmin;
        if (bmax < dmax)
            bd[++bmax + 1] = LONG_MAX;
        else
            --bmax;
        for (long d = bmax; d >= bmin; d -= 2) {
            long lo = bd[d - 1], hi = bd[d + 1];
            long x = lo < hi ? lo : hi - 1, y = x - d;
            while (x > xoff && y > yoff && a[x - 1] == b[y - 1])
                --x, --y;
            bd[d] = x;
            if (!odd && fmin <= d && d <= fmax && x <= fd[d]) {
                *split = {x, y, true, true};
                return 2 * c;
            }
        }
        if (minimal || c < work.costLimit) continue;
        // Too expensive: split where one of the searches got furthest.
        long fxybest = -1, fxbest = 0;
        for (long d = fmax; d >= fmin; d -= 2) {
            long x = std::min(fd[d], xlim), y = x - d;
            if (ylim < y) x = ylim + d, y = ylim;
            if (fxybest < x + y) fxybest = x + y, fxbest = x;
        }
        long bxybest = LONG_MAX, bxbest = 0;
        for (long d = bmax; d >= bmin; d -= 2) {
            long x = std::max(xoff, bd[d]), y = x - d;
            if (y < yoff) x = yoff + d, y = yoff;
            if (x + y < bxybest) bxybest = x + y, bxbest = x;
        }
        if ((xlim + ylim) - bxybest < fxybest - (xoff + yoff))
            *split = {fxbest, fxybest - fxbest, false, false};
        else
            *split = {bxbest, bxybest - bxbest, false, false};
        return 2 * c - 1;
    }
}

void CompareSeq(long xoff, long xlim, long yoff, long ylim, bool minimal) {
    for (;;) {
        while (xoff < xlim && yoff < ylim && work.a[xoff] == work.b[yoff])
            ++xoff, ++yoff;
        while (xlim > xoff && ylim > yoff && work.a[xlim - 1] == work.b[ylim - 1])
            --xlim, --ylim;
        if (xoff == xlim) {
            work.insertions += ylim - yoff;
            return;
        }
        if (yoff == ylim) {
            work.deletions += xlim - xoff;
            return;
        }
        SPLIT split;
        long cost = MiddleSnake(xoff, xlim, yoff, ylim, minimal, &split);
        if (cost == 1) {
            if (split.xmid - split.ymid >= xoff - yoff)
                ++work.deletions;
            else
                ++work.insertions;
            return;
        }
        CompareSeq(xoff, split.xmid, yoff, split.ymid, split.loMinimal);
        xoff = split.xmid;
        yoff = split.ymid;
        minimal = split.hiMinimal;
    }
}

// The strings that fit a machine word each: their edit count is found a character of b at
// a time, with a bit for each character of a. Below the cost limit the search above finds
// a shortest edit script, whose count is the lengths' sum less twice the longest common
// subsequence's length; that length is computed here instead (Crochemore et al.'s
// bit-vector recurrence: a clear bit of v for each character of a the subsequence takes).
constexpr long WordLength = 64;

long ShortEditCount(const char* a, long lengthA, const char* b, long lengthB) {
    static uint64_t places[256] = {}; // of each byte in a; cleared again after each count
    for (long i = 0; i < lengthA; ++i)
        places[static_cast<unsigned char>(a[i])] |= uint64_t{1} << i;
    uint64_t v = ~uint64_t{0};
    for (long j = 0; j < lengthB; ++j) {
        uint64_t u = v & places[static_cast<unsigned char>(b[j])];
        v = (v + u) | (v - u);
    }
    for (long i = 0; i < lengthA; ++i)
        places[static_cast<unsigned char>(a[i])] = 0;
    const uint64_t used = lengthA == WordLength ? ~uint64_t{0} : (uint64_t{1} << lengthA) - 1;
    return lengthA + lengthB - 2 * std::popcount(~v & used);
}

long LongEditCount(const char* a, long lengthA, const char* b, long lengthB) {
    const long sum = lengthA + lengthB;
    work.costLimit = 1;
    for (long i = sum; i != 0; i >>= 2)
        work.costLimit <<= 1;
    if (work.costLimit < 256) work.costLimit = 256;

    const size_t diagonals = static_cast<size_t>(sum + 3);
    if (work.buffer.size() < 2 * diagonals) work.buffer.resize(2 * diagonals);
    // Diagonals run from -lengthB - 1 to lengthA + 1.
    work.forward = work.buffer.data() + lengthB + 1;
    work.backward = work.buffer.data() + diagonals + lengthB + 1;
    work.a = a;
    work.b = b;
    work.deletions = work.insertions = 0;
    CompareSeq(0, lengthA, 0, lengthB, false);
    return work.deletions + work.insertions;
}

double Similarity(long edits, long sum) {
    const double e = static_cast<double>(edits) / 2.0;
    const double length = static_cast<double>(sum) / 2.0;
    if (e == 0.0) return 1.0;
    return std::pow((length - e) / length, 0.15 * length);
}

// The similarity of two short strings by their summed length and edit count, each worked
// out once: a search through a million names asks for the same few again and again.
double ShortSimilarity(long edits, long sum) {
    constexpr long Sums = 2 * WordLength + 1;
    static std::vector<double> known(Sums * Sums, -1.0); // -1: not worked out yet
    double& similarity = known[static_cast<size_t>(sum * Sums + edits)];
    if (similarity < 0) similarity = Similarity(edits, sum);
    return similarity;
}

} // namespace

double fstrcmp(const char* a, const char* b) {
    const long lengthA = static_cast<long>(std::strlen(a));
    const long lengthB = static_cast<long>(std::strlen(b));
    if (lengthA == 0 && lengthB == 0) return 1.0;
    if (lengthA == 0 || lengthB == 0) return 0.0;
    const long sum = lengthA + lengthB;
    // Two such strings need far fewer edits than the cost limit of 256.
    if (lengthA <= WordLength && lengthB <= WordLength)
        return ShortSimilarity(ShortEditCount(a, lengthA, b, lengthB), sum);
    return Similarity(LongEditCount(a, lengthA, b, lengthB), sum);
}
