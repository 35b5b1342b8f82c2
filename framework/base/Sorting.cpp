// The heap sort: a max-heap is built by sifting down from n/2 - 1 to 0, then the root
// is repeatedly exchanged with the heap's last element and sifted down. In a sift the
// right child is chosen only when it lies in the heap and the left compares below it.
#include "base/Sorting.h"

#include "base/Services.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct Heap {
    char* base;
    long width;
    SortCompare compare;
    void* data;

    void* At(long i) const { return base + i * width; }

    void Exchange(long i, long j) const {
        if (width == 8) {
            uint64_t a, b;
            std::memcpy(&a, At(i), 8);
            std::memcpy(&b, At(j), 8);
            std::memcpy(At(i), &b, 8);
            std::memcpy(At(j), &a, 8);
            return;
        }
        char* p = base + i * width;
        char* q = base + j * width;
        for (long k = 0; k < width; ++k) {
            char t = p[k];
            p[k] = q[k];
            q[k] = t;
        }
    }

    void SiftDown(long node, long size) const {
        for (;;) {
            long child = 2 * node + 1;
            if (child >= size) return;
            long right = child + 1;
            if (right < size && compare(At(child), At(right), data) < 0) child = right;
            if (compare(At(node), At(child), data) >= 0) return;
            Exchange(node, child);
            node = child;
        }
    }
};

} // namespace

void SortArray(void* base, long n, long width, SortCompare compare, void* data) {
    if (n < 2) return;
    Heap heap{static_cast<char*>(base), width, compare, data};
    bool progress = HaveProgressBox && n > 1000;
    if (progress) {
        BeginWorking("");
        BeginProgress(1.0, std::pow(static_cast<double>(n), 1.5));
    }
    for (long i = n / 2 - 1; i >= 0; --i) heap.SiftDown(i, n);
    for (long size = n; size > 1; --size) {
        heap.Exchange(0, size - 1);
        heap.SiftDown(0, size - 1);
        if (progress) AlterProgress(std::pow(static_cast<double>(n - size + 2), 1.5));
    }
    if (progress) EndWorking();
}

long SearchSortedArray(void* base, long n, long width, SortCompare compare, void* key, void* data) {
    if (n <= 0) return 0;
    auto at = [&](long i) { return static_cast<char*>(base) + i * width; };
    if (compare(key, at(0), data) <= 0) return 0;
    // Bisection for the first element that key does not sort after.
    long low = 0, high = n - 1;
    if (compare(key, at(high), data) > 0) return n - 1;
    while (high - low > 1) {
        long middle = low + (high - low) / 2;
        if (compare(key, at(middle), data) > 0)
            low = middle;
        else
            high = middle;
    }
    return high;
}

int DoubleCompare(void* a, void* b, void*) {
    double d = *static_cast<double*>(a) - *static_cast<double*>(b);
    if (d < 0) return -1;
    if (d == 0) return 0;
    return 1;
}
