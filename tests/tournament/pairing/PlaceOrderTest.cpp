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

// An engine over no players whose options carry the section's rating rules: the data the
// place order's comparators are given.
struct PlaceEngine {
    explicit PlaceEngine(uint8_t priority)
        : section(WithPriority(priority)), options(RulesOptions(section)) {}
    static SECTION WithPriority(uint8_t priority) {
        SECTION s{};
        s.ratingPriority = priority;
        return s;
    }
    static PAIRINGOPTIONS RulesOptions(const SECTION& s) {
        PAIRINGOPTIONS o;
        o.ratingRules = RatingRulesOf(s);
        return o;
    }
    SECTION section;
    PAIRINGOPTIONS options;
    PairingEngine engine{section, nullptr, 0, options, nullptr};
};

} // namespace

TEST(PlaceOrder, EqualMainRatingsGoByTheLocalRatingOnlyWhereThePrioritySaysSo) {
    PAIRWORK a = Work(1800, 1700, 0), b = Work(1800, 1900, 1);
    PAIRWORK *pa = &a, *pb = &b;
    PlaceEngine standard(PriorityStandard), standardElseLocal(PriorityStandardElseLocal),
        local(PriorityLocalElseStandard);
    EXPECT_GT(PlaceSorter(&pa, &pb, &standard.engine), 0) << "b's higher local rating puts him first";
    EXPECT_LT(PlaceSorter(&pa, &pb, &standardElseLocal.engine), 0) << "equal, so by position";
    EXPECT_GT(PlaceSorter(&pa, &pb, &local.engine), 0);
    EXPECT_EQ(PlaceCompare(standardElseLocal.options.ratingRules, &a, &b), 0) << "one place";
    EXPECT_GT(PlaceCompare(local.options.ratingRules, &a, &b), 0);
}

TEST(PlaceOrder, TheRandomPriorityDrawsItsOrderFromTheGenerator) {
    PlaceEngine drawn(PriorityRandom);
    auto order = [&drawn](long seed) {
        std::vector<PAIRWORK> block;
        for (short i = 0; i < 12; ++i)
            block.push_back(Work(static_cast<short>(2000 - 10 * i), -9999, i));
        std::vector<PAIRWORK*> list;
        for (PAIRWORK& w : block)
            list.push_back(&w);
        randomSetSeed(seed);
        SortArray(list.data(), 12, sizeof(PAIRWORK*), PlaceSorter, &drawn.engine);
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
}
