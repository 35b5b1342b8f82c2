// Byte order codes, missing values, the heap sort and the bisection search.
#include "base/ByteOrder.h"
#include "base/Missing.h"
#include "base/Sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Codes 0 and 1 unpack in the opposite order to the one they pack in: 0 packs the low byte first
// but unpacks the high byte first. Codes 3 and 4 use one order both ways, 3 with the high byte
// first and 4 with the low.
TEST(ByteOrderTest, PackAndUnpackFollowTheCode) {
    struct Case {
        CONVERTCODE code;
        unsigned char packed2[2];
        unsigned char packed4[4];
        short unpacked2; // of the bytes 34 12
    } cases[] = {
        {0, {0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}, 0x3412},
        {1, {0x12, 0x34}, {0x12, 0x34, 0x56, 0x78}, 0x1234},
        {3, {0x12, 0x34}, {0x12, 0x34, 0x56, 0x78}, 0x3412},
        {4, {0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}, 0x1234},
    };
    for (const Case& c : cases) {
        unsigned char out[4];
        PackStruct2(out, c.code, 0x1234);
        EXPECT_EQ(std::memcmp(out, c.packed2, 2), 0) << "code " << c.code;
        PackStruct4(out, c.code, 0x12345678);
        EXPECT_EQ(std::memcmp(out, c.packed4, 4), 0) << "code " << c.code;
        const unsigned char bytes[] = {0x34, 0x12};
        EXPECT_EQ(UnpackStruct2(bytes, c.code), c.unpacked2) << "code " << c.code;
    }
}

TEST(ByteOrderTest, OwnFilesRoundTripThroughCodesZeroAndOne) {
    unsigned char buffer[8];
    // What code 0 packs is read back with code 1, since both of those work with the low byte
    // first. Negative values show that the sign survives.
    PackStruct2(buffer, 0, -2);
    EXPECT_EQ(UnpackStruct2(buffer, 1), -2);
    PackStruct4(buffer, 0, -123456789);
    EXPECT_EQ(UnpackStruct4(buffer, 1), -123456789);
    PackStruct8(buffer, 0, 2.5);
    const unsigned char little[] = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
    EXPECT_EQ(std::memcmp(buffer, little, 8), 0);
    EXPECT_EQ(UnpackStruct8(buffer, 1), 2.5);
    // Code 1 packs with the high byte first, which is the order code 3 unpacks.
    PackStruct8(buffer, 1, 2.5);
    EXPECT_EQ(UnpackStruct8(buffer, 3), 2.5);
    const unsigned char floatBig[] = {0x3F, 0xC0, 0, 0};
    EXPECT_EQ(UnpackStruct4F(floatBig, 3), 1.5f);
    EXPECT_EQ(EndianReverse4Byte(0x11223344u), 0x44332211u);
}

// The check is on certain bit patterns and is no general NaN test: 0x7FF1000000000000 is a NaN
// too, yet counts as valid.
TEST(MissingTest, ValidRejectsInfinitiesCommonNaNsAndTheMissingValue) {
    struct Case {
        uint64_t bits;
        bool valid;
    } cases[] = {
        {0xFFF8000000000000, false}, {0x7FF0000000000000, false}, {0xFFF0000000000000, false},
        {0x7FF8000000000000, false}, {0xFFF4000000000000, false}, {0xFFF8000000000001, false},
        {0x7FF1000000000000, true},  {0x0000000000000000, true},  {0x3FF0000000000000, true},
        {0xC08F400000000000, true},
    };
    for (const Case& c : cases) {
        double value = std::bit_cast<double>(c.bits);
        EXPECT_EQ(valid(&value), c.valid ? TRUE : FALSE) << std::hex << c.bits;
    }
    // A NaN is unequal even to itself, so the missing value has to be compared by its bits.
    EXPECT_EQ(std::bit_cast<uint64_t>(missing), 0xFFF8000000000000u);
}

namespace {

// Only the key is compared. The tag shows where each of several equal keys ended up.
struct Tagged {
    int key;
    char tag;
};

int CompareKeys(void* a, void* b, void*) {
    return static_cast<Tagged*>(a)->key - static_cast<Tagged*>(b)->key;
}

// Compares with < and > because the difference of two longs may overflow or not fit the int
// result.
int CompareLongs(void* a, void* b, void*) {
    long x = *static_cast<long*>(a), y = *static_cast<long*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

std::string Tags(const std::vector<Tagged>& items) {
    std::string tags;
    for (const Tagged& item : items) tags += item.tag;
    return tags;
}

} // namespace

TEST(SortingTest, EqualKeysComeOutInTheHeapSortsOrder) {
    // Worked by hand through the heap construction and the sort-down steps.
    std::vector<Tagged> three = {{1, 'A'}, {1, 'B'}, {1, 'C'}};
    // A stable sort would give "ABC". In a heap sort nothing moves while equal keys are built into
    // a heap; then A changes places with the last element, giving CBA, and C with B, giving BCA.
    SortArray(three.data(), 3, sizeof(Tagged), CompareKeys, nullptr);
    EXPECT_EQ(Tags(three), "BCA");

    std::vector<Tagged> five = {{2, 'A'}, {1, 'B'}, {2, 'C'}, {2, 'D'}, {1, 'E'}};
    SortArray(five.data(), 5, sizeof(Tagged), CompareKeys, nullptr);
    EXPECT_EQ(Tags(five), "EBCDA");
}

TEST(SortingTest, RandomArraysComeOutSortedWithTheSameElements) {
    std::mt19937 random(7);
    // Covers the lengths with nothing to sort, and with values below 50 the longer arrays are full
    // of duplicates. The fixed seed makes a failure repeatable.
    for (long n : {0L, 1L, 2L, 3L, 10L, 1001L, 5000L}) {
        std::vector<long> values(static_cast<size_t>(n));
        for (long& v : values) v = static_cast<long>(random() % 50);
        std::vector<long> expected = values;
        std::sort(expected.begin(), expected.end());
        SortArray(values.data(), n, sizeof(long), CompareLongs, nullptr);
        EXPECT_EQ(values, expected) << n << " elements";
    }
    std::vector<Tagged> odd(999);
    for (Tagged& t : odd) t = {static_cast<int>(random() % 7), 'x'};
    SortArray(odd.data(), 999, sizeof(Tagged), CompareKeys, nullptr);
    EXPECT_TRUE(std::is_sorted(odd.begin(), odd.end(), [](const Tagged& a, const Tagged& b) { return a.key < b.key; }));
}

// The index is that of the first element not less than the key, held to the last element: 10 among
// {1, 3, 5} gives 2, not 3, and an empty array gives 0. The index alone thus does not show that
// the key is present, and a caller has to compare the element there.
TEST(SortingTest, SearchFindsWhereTheKeyBelongs) {
    struct Case {
        std::vector<long> values;
        long key;
        long index;
    } cases[] = {
        {{}, 5, 0},           {{1, 3, 5}, 0, 0},          {{1, 3, 5}, 1, 0}, {{1, 3, 5}, 3, 1},
        {{1, 3, 5}, 4, 2},    {{1, 3, 5}, 10, 2},         {{7}, 9, 0},       {{1, 3, 3, 3, 5}, 3, 1},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 6, 5},
    };
    for (Case& c : cases) {
        long n = static_cast<long>(c.values.size());
        EXPECT_EQ(SearchSortedArray(c.values.data(), n, sizeof(long), CompareLongs, &c.key, nullptr), c.index)
            << "key " << c.key << " among " << n;
    }
}

TEST(SortingTest, DoubleCompareIsOneForMissingValues) {
    double a = 1.0, b = 2.0, m = missing;
    EXPECT_EQ(DoubleCompare(&a, &b, nullptr), -1);
    EXPECT_EQ(DoubleCompare(&b, &a, nullptr), 1);
    EXPECT_EQ(DoubleCompare(&a, &a, nullptr), 0);
    // The result is 1 whichever side the missing value is on, so here it does not say which of the
    // two comes first.
    EXPECT_EQ(DoubleCompare(&a, &m, nullptr), 1);
    EXPECT_EQ(DoubleCompare(&m, &a, nullptr), 1);
}
