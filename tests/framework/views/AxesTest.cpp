// Scroll and focus axes: ranges, clamping to the step grid, keeping the focus in view,
// and moving a bound view by whole items.
#include "shell/InputKeys.h"
#include "support/views/RecordingView.h"
#include "views/ScrollAxes.h"

#include <gtest/gtest.h>

namespace {

// A vertical axis over items 14 points high that records its top when its view scrolls.
class TestAxis : public VViewScroll {
  public:
    // Each axis built here has items of 14 points, so expected positions are multiples of 14: item
    // 30 lies at 420.
    TestAxis(long stepSize, long last, long page) {
        SetStep(stepSize);
        SetMaximumVirtual(last);
        SetPagesize(page);
        SetItemSize(14);
    }
    // Turns the view's scroll position back into an item number. The cast drops the fraction, so
    // an offset of 427 points still gives item 30. A view must be bound first, because ItsView()
    // is dereferenced here.
    void ReadScrollers() override {
        SetAnchor(static_cast<long>(ItsView()->DocumentVisibleRect().y / ItemSize()));
    }
};

} // namespace

TEST(AxesTest, TheLastAllowedTopKeepsTheLastItemInView) {
    struct Case {
        const char* name;
        long step, lastItem, page;
        long expectedLastItem, expectedLastTop;
    };
    // With step 1 the last top is last item - page + 1, so 99 - 20 + 1 = 80. It is not held at
    // zero: 10 items on a page of 20 give -10, and callers must expect a negative value. With step
    // 2 the last item is first raised to the end of its group, so 4 becomes 5 and the last top is
    // 5 - 2 + 1 = 4.
    const Case cases[] = {
        {"100 items, a page of 20", 1, 99, 20, 99, 80},
        {"fewer items than a page", 1, 9, 20, 9, -10},
        {"empty", 1, -1, 20, -1, -20},
        {"step 2 ends a step group", 2, 4, 2, 5, 4},
        {"step 2, 100 items", 2, 99, 20, 99, 80},
        {"step 2, empty", 2, -1, 20, -1, -18},
    };
    for (const Case& c : cases) {
        TestAxis axis(c.step, c.lastItem, c.page);
        EXPECT_EQ(axis.LastItem(), c.expectedLastItem) << c.name;
        EXPECT_EQ(axis.LastTop(), c.expectedLastTop) << c.name;
    }
}

TEST(AxesTest, ScrollingIsClampedToTheRangeAndTheStepGrid) {
    struct Case {
        const char* name;
        long step, lastItem, page, to, top;
    };
    // A request is held between 0 and the last top, then lowered to a multiple of the step, so 37
    // becomes 36 with step 2. Where the last top is negative, as in the final two rows, the lower
    // bound wins and the top stays 0.
    const Case cases[] = {
        {"before the first", 1, 99, 20, -5, 0},
        {"past the last top", 1, 99, 20, 1000, 80},
        {"inside", 1, 99, 20, 37, 37},
        {"aligned down to the step", 2, 99, 20, 37, 36},
        {"an empty list stays at the first", 2, -1, 20, 5, 0},
        {"fewer items than a page", 1, 9, 20, 4, 0},
    };
    for (const Case& c : cases) {
        TestAxis axis(c.step, c.lastItem, c.page);
        axis.MoveScrollTo(c.to);
        EXPECT_EQ(axis.Top(), c.top) << c.name;
    }
    // The upper limit of 10 is deliberately no multiple of the step 3. A request beyond it must
    // stop at exactly 10, since rounding down to 9 would leave the end of the range out of reach.
    // A request inside the range, such as 8, still goes down to 6.
    TestAxis offGrid(3, 29, 5);
    offGrid.SetMaximumRange(10);
    offGrid.MoveScrollTo(1000);
    EXPECT_EQ(offGrid.Top(), 10) << "the last allowed top is kept off the grid";
    offGrid.MoveScrollTo(8);
    EXPECT_EQ(offGrid.Top(), 6);
}

TEST(AxesTest, AMovedFocusIsScrolledIntoViewAsAsked) {
    struct Case {
        const char* name;
        long startFocus;
        long item;
        SCREENPOSITION where;
        long focus, top;
    };
    // Items 0 to 19 are in view at the start. Item 30 becomes the top with JustInView, and
    // OneItemMargin leaves one item above it, hence 29. For item 95 the margin asks for 94, but
    // the last top of 80 wins. An item outside the list is pulled to the nearest end, so -4 gives
    // 0 and 200 gives 99.
    const Case cases[] = {
        {"one item margin", 0, 30, OneItemMargin, 30, 29},
        {"just into view", 0, 30, JustInView, 30, 30},
        {"near the end", 0, 95, OneItemMargin, 95, 80},
        {"already visible", 0, 10, OneItemMargin, 10, 0},
        {"before the first", 3, -4, JustInView, 0, 0},
        {"past the last, not scrolled", 0, 200, NoScrolling, 99, 0},
    };
    for (const Case& c : cases) {
        TestAxis axis(1, 99, 20);
        axis.SetInitialRange(80, 0);
        // NoScrolling leaves the top at 0, so the top checked below comes from the second call
        // alone.
        axis.SetFocusItem(c.startFocus, NoScrolling);
        axis.SetFocusItem(c.item, c.where);
        EXPECT_EQ(axis.FocusItem(), c.focus) << c.name;
        EXPECT_EQ(axis.Top(), c.top) << c.name;
    }
}

TEST(AxesTest, MovementKeysMoveTheFocusAndPageKeysKeepItsDistanceFromTheTop) {
    TestAxis axis(1, 99, 20);
    axis.SetFocusItem(5, NoScrolling);
    // Focus and top both move by the page of 20: 5 becomes 25 and 0 becomes 20.
    EXPECT_TRUE(axis.KeystrokeMovement(KeyPageDown, 0));
    EXPECT_EQ(axis.FocusItem(), 25);
    EXPECT_EQ(axis.Top(), 20) << "the focus stays five rows from the top";
    EXPECT_TRUE(axis.KeystrokeMovement(KeyLeftArrow, 0));
    EXPECT_EQ(axis.FocusItem(), 25) << "left is taken without moving";
    // FALSE tells the caller that the axis did not take the key.
    EXPECT_FALSE(axis.KeystrokeMovement('x', 0));
    EXPECT_TRUE(axis.KeystrokeMovement(KeyEnd, 0));
    EXPECT_EQ(axis.FocusItem(), 99);
    EXPECT_EQ(axis.Top(), 80);
    EXPECT_TRUE(axis.KeystrokeMovement(KeyUpArrow, ShiftKeyFlag));
    EXPECT_EQ(axis.FocusItem(), 98);
    EXPECT_TRUE(axis.KeystrokeMovement(KeyHome, 0));
    EXPECT_EQ(axis.FocusItem(), 0);
    EXPECT_EQ(axis.Top(), 0);
}

TEST(AxesTest, ScrollerOperationsMoveTheTop) {
    struct Case {
        long operation, value, top;
        LOGICAL changed;
    };
    // Each row starts from top 10 with a page of 20, so operation 4 ends at 10 + 20 = 30. Only
    // operation 5 has a value that matters, and it becomes the top. The unknown operation 9
    // answers FALSE and leaves the top at 10.
    const Case cases[] = {{2, 0, 11, TRUE},  {1, 0, 9, TRUE},  {4, 0, 30, TRUE}, {3, 0, 0, TRUE},
                          {5, 50, 50, TRUE}, {7, 0, 80, TRUE}, {6, 0, 0, TRUE},  {9, 0, 10, FALSE}};
    for (const Case& c : cases) {
        TestAxis axis(1, 99, 20);
        axis.MoveScrollTo(10);
        EXPECT_EQ(axis.HandleControlMouse(c.operation, c.value), c.changed) << c.operation;
        EXPECT_EQ(axis.Top(), c.top) << c.operation;
    }
}

TEST(AxesTest, ItemsBecomePoints) {
    TestAxis axis(2, 99, 20);
    EXPECT_EQ(axis.Position(3), 42);
    // Five items hold only two whole steps of 2, giving 2 * 14 = 28. IDelta goes the other way: 28
    // points are two steps, so 4 items.
    EXPECT_EQ(axis.Delta(5), 28) << "in whole steps";
    EXPECT_EQ(axis.IDelta(28), 4);
    EXPECT_EQ(axis.DeltaX(10, 14), 28);
    axis.SetLabelSpace(20);
    // The last top of 80 is 40 steps of 14 points, and the label space of 20 is added once, giving
    // 580.
    EXPECT_EQ(axis.RequiredRange(0, 100), 40 * 14 + 20) << "80 items are 40 steps";
    EXPECT_EQ(axis.RequiredRange(0, 10), 20) << "never less than the labels";
}

TEST(AxesTest, ABoundAxisScrollsItsViewByWholeItemsAndSetsTheScroller) {
    TestAxis axis(1, 99, 10);
    // The axis takes ownership through AdoptView; this raw pointer is kept only to inspect what
    // the view recorded.
    auto* view = new RecordingView(CGRect{0, 0, 300, 160});
    axis.AdoptView(std::unique_ptr<SpecificView>(view));
    axis.SetView(view);
    axis.SetLabelSpace(20);
    // ERECT is filled as top, left, bottom, right, unlike CGRect with its width and height. The
    // extent is the last top, 90 items of 14 points, plus the view's full height of 160, so that
    // item 90 can still reach the top.
    axis.SetVirtualRect(ERECT{0, 0, 90 * 14 + 160, 300});
    axis.UpdateControl();
    EXPECT_EQ(view->extent[VerticalDirection], 90 * 14 + 160);
    EXPECT_EQ(view->pageAmount[VerticalDirection], 140) << "the visible height less the labels";
    EXPECT_EQ(view->lineAmount[VerticalDirection], 14);

    axis.MoveScrollTo(30);
    EXPECT_EQ(axis.Top(), 30);
    EXPECT_EQ(view->visible.y, axis.Position(30));
    // Item 75 is below the page that starts at 30, so the top becomes 74, one item above it, and
    // the view moves to 74 * 14 = 1036.
    axis.SetFocusItem(75, OneItemMargin);
    EXPECT_EQ(axis.Top(), 74);
    EXPECT_EQ(view->visible.y, axis.Position(74));

    ERECT labels{20, 0, 160, 300};
    axis.RepositionBar(&labels);
    EXPECT_EQ(view->ScrollOrigin(VerticalDirection).y, 20);
    axis.DetachView();
}
