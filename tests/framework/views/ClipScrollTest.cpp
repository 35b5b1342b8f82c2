// The clip view's scrolling: what is copied and which strips are redrawn.
#include "views/ClipScroll.h"

#include <gtest/gtest.h>

namespace {

// One planned move. The visible rectangle goes from bounds to the origin in to; hOrigin.x and
// vOrigin.y are the widths of the label column and header row that stay put. Source and
// destination are in coordinates before the move, the invalid strips in coordinates after it.
struct ScrollCase {
    const char* name;
    CGRect bounds;
    CGPoint to;
    CGPoint hOrigin;
    CGPoint vOrigin;
    bool copy;
    CGRect source;
    CGPoint destination;
    std::vector<CGRect> invalid;
};

void ExpectRect(const CGRect& actual, const CGRect& expected, const char* name) {
    EXPECT_EQ(actual.x, expected.x) << name;
    EXPECT_EQ(actual.y, expected.y) << name;
    EXPECT_EQ(actual.width, expected.width) << name;
    EXPECT_EQ(actual.height, expected.height) << name;
}

} // namespace

TEST(ClipScrollTest, ScrollingCopiesWhatStaysVisibleAndRedrawsOnlyTheUncoveredStrips) {
    // Only the origin along the direction of the move counts. Under a header of 20, moving 10 down
    // copies from 20 + 10 = 30 with a height of 100 - 20 - 10 = 70. Moving left from 60 to 30 past
    // a column of 50 copies from 110 to 140, and the strip starts at 30 + 50 = 80.
    const ScrollCase cases[] = {
        {"10 down", {0, 0, 200, 100}, {0, 10}, {}, {}, true, {0, 10, 200, 90}, {0, 0}, {{0, 100, 200, 10}}},
        {"10 up", {0, 50, 200, 100}, {0, 40}, {}, {}, true, {0, 50, 200, 90}, {0, 60}, {{0, 40, 200, 10}}},
        {"more than the height", {0, 0, 200, 100}, {0, 150}, {}, {}, false, {}, {}, {{0, 150, 200, 100}}},
        {"exactly the height", {0, 0, 200, 100}, {0, 100}, {}, {}, false, {}, {}, {{0, 100, 200, 100}}},
        {"under a header row",
         {0, 0, 200, 100},
         {0, 10},
         {},
         {0, 20},
         true,
         {0, 30, 200, 70},
         {0, 20},
         {{0, 100, 200, 10}}},
        {"right past a label column",
         {0, 0, 200, 100},
         {30, 0},
         {50, 0},
         {0, 20},
         true,
         {80, 0, 120, 100},
         {50, 0},
         {{200, 0, 30, 100}}},
        {"left past a label column",
         {60, 0, 200, 100},
         {30, 0},
         {50, 0},
         {},
         true,
         {110, 0, 120, 100},
         {140, 0},
         {{80, 0, 30, 100}}},
    };
    for (const ScrollCase& c : cases) {
        CLIPSCROLL plan = PlanClipScroll(c.bounds, c.to, c.hOrigin, c.vOrigin);
        EXPECT_EQ(plan.copy, c.copy) << c.name;
        // Source and destination are compared only when something is copied; the rows without a
        // copy leave them blank.
        if (c.copy) {
            ExpectRect(plan.source, c.source, c.name);
            EXPECT_EQ(plan.destination.x, c.destination.x) << c.name;
            EXPECT_EQ(plan.destination.y, c.destination.y) << c.name;
        }
        // This must stop the test on a mismatch, because the loop below indexes the plan by the
        // expected count.
        ASSERT_EQ(plan.invalidCount, static_cast<int>(c.invalid.size())) << c.name;
        for (size_t i = 0; i < c.invalid.size(); ++i)
            ExpectRect(plan.invalid[i], c.invalid[i], c.name);
    }
}

TEST(ClipScrollTest, LabelRowsAreNeitherCopiedNorRedrawn) {
    // A header row of 20 points: whatever the move, nothing above it moves or is redrawn.
    for (double to : {5.0, 40.0, 79.0, 500.0}) {
        // Only 100 - 20 = 80 points scroll, so a move of 79 still leaves one point to copy, while
        // 500 leaves none.
        CLIPSCROLL plan = PlanClipScroll(CGRect{0, 0, 200, 100}, CGPoint{0, to}, CGPoint{}, CGPoint{0, 20});
        if (plan.copy) {
            EXPECT_GE(plan.source.y - 0, 20) << to;
            EXPECT_GE(plan.destination.y, 20) << to;
        }
        // Strips are in coordinates after the move, so subtracting to gives their place in the
        // view, where the header takes the first 20 points.
        for (int i = 0; i < plan.invalidCount; ++i)
            EXPECT_GE(plan.invalid[i].y - to, 20) << to;
    }
}
