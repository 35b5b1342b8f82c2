// Tab stops: declared in characters, resolved by the owner's widths.
#include "documents/ETabStops.h"

#include <gtest/gtest.h>

namespace {

// An owner whose fields are 7 units per character, whatever the character.
class SevenUnits : public ETabStops {
  public:
    // Ignoring the character makes the widths easy to predict: 3 characters give 21 units, 20 give
    // 140 and 5 give 35.
    double TabFieldWidth(char, long n) override { return 7.0 * static_cast<double>(n); }
};

} // namespace

TEST(TabStopsTest, StopsLieSideBySideFromTheLeftEdge) {
    SevenUnits stops;
    // The fields run top, left, bottom, right, so both -5 values are the ones NextTabField would
    // overwrite.
    ERECT r{1, -5, 2, -5};
    EXPECT_EQ(stops.Resolve(), 0);
    EXPECT_EQ(stops.NextTabField(&r, 0), JustifyPastLastStop);
    EXPECT_EQ(r.left, -5) << "untouched";

    stops.AddStop('0', 3, JustifyRight);
    stops.AddStop('N', 20, JustifyLeft);
    stops.AddStop('0', 5, JustifyDecimal);
    // Resolve answers with the right edge of the last stop: 21 + 140 + 35 = 196. Each stop starts
    // where the one before it ends.
    EXPECT_EQ(stops.Resolve(), 196);
    const double starts[] = {0, 21, 161}, ends[] = {21, 161, 196};
    const JSTATE justifications[] = {JustifyRight, JustifyLeft, JustifyDecimal};
    for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(stops.NextTabField(&r, i), justifications[i]);
        EXPECT_EQ(r.left, starts[i]);
        EXPECT_EQ(r.right, ends[i]);
        EXPECT_EQ(r.top, 1) << "top and bottom are the caller's";
        EXPECT_EQ(r.bottom, 2);
    }
    ERECT kept = r;
    EXPECT_EQ(stops.NextTabField(&r, 3), JustifyPastLastStop);
    EXPECT_EQ(r.left, kept.left);
    EXPECT_EQ(r.right, kept.right);
}

TEST(TabStopsTest, AStopHasNoPlaceUntilTheNextResolve) {
    SevenUnits stops;
    stops.AddStop('0', 3, JustifyLeft);
    stops.Resolve();
    stops.AddStop('0', 4, JustifyCentre);
    ERECT r;
    // The stop exists and can be asked for, but both its edges are 0 until Resolve places it from
    // 21 to 49.
    stops.NextTabField(&r, 1);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
    stops.NextTabField(&r, 0);
    EXPECT_EQ(r.right, 21) << "the others keep their places";
    EXPECT_EQ(stops.Resolve(), 49);
}

TEST(TabStopsTest, CopiedStopsKeepTheirPlacesAndAPlainOwnerHasZeroWidths) {
    SevenUnits stops;
    stops.AddStop('0', 3, JustifyRight);
    stops.AddStop('N', 20, JustifyLeft);
    stops.Resolve();
    ETabStops copy;
    // The edges are copied along with the declarations, so they can be used without a Resolve.
    // Resolving the copy works them out again with its own widths, which are zero.
    copy.SetStops(stops.Stops());
    ERECT r;
    EXPECT_EQ(copy.NextTabField(&r, 1), JustifyLeft);
    EXPECT_EQ(r.left, 21);
    EXPECT_EQ(r.right, 161);
    EXPECT_EQ(copy.Resolve(), 0) << "a plain owner's fields have no width";
    copy.ClearStops();
    EXPECT_EQ(copy.StopCount(), 0);
    EXPECT_EQ(copy.NextTabField(&r, 0), JustifyPastLastStop);
}
