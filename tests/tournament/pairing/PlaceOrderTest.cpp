// The place order of the pairing list: scores first, then the section's rating sorter
// over the players' stored ratings, so the rating priority decides ties in the main
// rating and the random priority draws its order.
#include "pairing/PairWork.h"
#include "pairing/PairingEngine.h"
#include "base/Random.h"
#include "model/RatingOrder.h"
#include "base/Sorting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

PAIRWORK Work(short main, short local, short slot) {
    PAIRWORK w{};
    w.pairScore = w.orderScore = 4;
    w.mainRatingCode = static_cast<uint16_t>(main);
    w.localRatingCode = static_cast<uint16_t>(local);
    w.slot = slot;
    return w;
}

} // namespace

TEST(PlaceOrder, EqualMainRatingsGoByTheLocalRatingOnlyWhereThePrioritySaysSo) {
    PAIRWORK a = Work(1800, 1700, 0), b = Work(1800, 1900, 1);
    PAIRWORK *pa = &a, *pb = &b;
    SECTION section{};
    section.ratingPriority = 2; // main rating, then local
    SetRatingSorter(&section);
    EXPECT_GT(PlaceSorter(&pa, &pb, nullptr), 0) << "b's higher local rating puts him first";
    section.ratingPriority = 0; // main rating else local: equal, so by position
    SetRatingSorter(&section);
    EXPECT_LT(PlaceSorter(&pa, &pb, nullptr), 0);
    section.ratingPriority = 1; // local rating first
    SetRatingSorter(&section);
    EXPECT_GT(PlaceSorter(&pa, &pb, nullptr), 0);
}

TEST(PlaceOrder, TheRandomPriorityDrawsItsOrderFromTheGenerator) {
    SECTION section{};
    section.ratingPriority = 4;
    SetRatingSorter(&section);
    auto order = [](long seed) {
        std::vector<PAIRWORK> block;
        for (short i = 0; i < 12; ++i)
            block.push_back(Work(static_cast<short>(2000 - 10 * i), -9999, i));
        std::vector<PAIRWORK*> list;
        for (PAIRWORK& w : block)
            list.push_back(&w);
        randomSetSeed(seed);
        SortArray(list.data(), 12, sizeof(PAIRWORK*), PlaceSorter, nullptr);
        std::vector<short> slots;
        for (PAIRWORK* w : list)
            slots.push_back(w->slot);
        return slots;
    };
    std::vector<short> first = order(1001), again = order(1001), other = order(4321);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    std::vector<short> byRating;
    for (short i = 0; i < 12; ++i)
        byRating.push_back(i);
    EXPECT_NE(first, byRating) << "the ratings played no part";
    section.ratingPriority = 0;
    SetRatingSorter(&section);
}
