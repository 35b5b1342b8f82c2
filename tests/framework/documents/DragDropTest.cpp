// The drag part of a list, without an application: presses, movements and releases
// decide between clicks, double clicks, postponed selections and drags.
#include "shell/InputKeys.h"
#include "support/views/TestList.h"

#include <gtest/gtest.h>

namespace {

// The rows are passed in a call so that the comma in a list such as {2, 5} stays inside
// parentheses; bare braces would split the arguments of the EXPECT macros.
std::vector<long> SelectedRows(std::initializer_list<long> rows) {
    return std::vector<long>(rows);
}

} // namespace

TEST(DragDropTest, ThePartsOfTheSettingsWord) {
    // The rows set no bit, then one bit at a time, then all six, 1 + 2 + 4 + 8 + 16 + 32 = 63, so
    // an option that answered to another option's bit would show.
    struct Case {
        unsigned short bits;
        LOGICAL selects, doubleClicks, drags, tracks, keeps, escape;
    };
    const Case cases[] = {{0, 0, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 0, 0}, {2, 0, 1, 0, 0, 0, 0},
                          {4, 0, 0, 1, 0, 0, 0},  {8, 0, 0, 0, 1, 0, 0}, {16, 0, 0, 0, 0, 1, 0},
                          {32, 0, 0, 0, 0, 0, 1}, {63, 1, 1, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        TestList list(c.bits, 10);
        // Each option shows in what the list does with one event.
        list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(3));
        // With the keep bit a plain press must not leave row 3 as the sole selection, so the
        // comparison is expected to be false just for 16 and 63.
        EXPECT_EQ(list.Selection() == SelectedRows({3}), !c.keeps) << c.bits;
        EXPECT_EQ(list.DoMouseActivity(MouseDoubleClickKind, 0, list.RowPoint(3)), c.doubleClicks) << c.bits;
        list.DoMouseActivity(MouseUpKind, 0, list.RowPoint(3));
        // The earlier press was released, so this one starts afresh; moving it from row 1 to row 2
        // may start a drag only under bit 4.
        list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(1));
        list.DoMouseActivity(MouseDragKind, 0, list.RowPoint(2));
        EXPECT_EQ(list.Dragging(), c.drags) << c.bits;
        list.DoMouseActivity(MouseUpKind, 0, list.RowPoint(2));
        EXPECT_FALSE(list.Dragging()) << c.bits;
        // The key is taken only where selecting is on and the escape bit is off: of these cases
        // just 1 gives TRUE, while 63 has both bits and gives FALSE.
        EXPECT_EQ(list.DoKeyActivity(KeyDownKind, KeyEscape, 0), c.selects && !c.escape) << c.bits;
    }
}

TEST(DragDropTest, APressOnASelectedRowWaitsForTheReleaseWhenNothingMoves) {
    TestList list(DragSelects | DragItems, 10);
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(2));
    // The command key adds row 5 instead of replacing row 2, which sets up the two selected rows
    // that the plain press below needs.
    list.DoMouseActivity(MouseClickKind, CommandKeyFlag, list.RowPoint(5));
    list.DoMouseActivity(MouseUpKind, CommandKeyFlag, list.RowPoint(5));
    ASSERT_EQ(list.Selection(), SelectedRows({2, 5}));

    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(5));
    EXPECT_TRUE(list.DelayedSelection());
    EXPECT_EQ(list.Selection(), SelectedRows({2, 5})) << "a drag of both rows could start from here";
    list.DoMouseActivity(MouseDragKind, 0, list.RowPoint(5));
    EXPECT_FALSE(list.Dragging()) << "no movement, no drag";
    list.DoMouseActivity(MouseUpKind, 0, list.RowPoint(5));
    EXPECT_EQ(list.Selection(), SelectedRows({5})) << "the click's selection runs at the release";

    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(7));
    EXPECT_FALSE(list.DelayedSelection()) << "an unselected row is selected at once";
    EXPECT_EQ(list.Selection(), SelectedRows({7}));
}

TEST(DragDropTest, AnyMovementAfterAPressStartsADragFromThePressPoint) {
    TestList list(DragSelects | DragItems, 10);
    EPOINT press = list.RowPoint(4);
    // This first click selects row 4, so the second press falls on a selected row and the drag has
    // a postponed selection to cancel.
    list.DoMouseActivity(MouseClickKind, 0, press);
    list.DoMouseActivity(MouseUpKind, 0, press);
    list.DoMouseActivity(MouseClickKind, 0, press);
    EXPECT_FALSE(list.DoMouseActivity(MouseDragKind, 0, EPOINT{press.h + 0.25, press.v}));
    EXPECT_TRUE(list.Dragging());
    ASSERT_EQ(list.dragStarts.size(), 1u);
    // The start is reported at the press, not 0.25 further right where the movement was noticed.
    EXPECT_EQ(list.dragStarts[0].h, press.h);
    EXPECT_EQ(list.dragStarts[0].v, press.v);
    EXPECT_TRUE(list.DoMouseActivity(MouseUpKind, 0, press));
    EXPECT_FALSE(list.Dragging());
    EXPECT_FALSE(list.DelayedSelection());
    EXPECT_EQ(list.Selection(), SelectedRows({4}));
}

TEST(DragDropTest, ATrackedDragScrollsTheListAndItsReleaseStillEndsIt) {
    TestList tracked(DragSelects | DragItems | DragTracks, 40);
    tracked.DoMouseActivity(MouseClickKind, 0, tracked.RowPoint(2));
    // Each event lies 4 below the visible part and scrolls by one row, so three of them bring the
    // top from 0 to 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tracked.DoMouseActivity(MouseDragKind, 0, EPOINT{5, tracked.view->visible.MaxY() + 4}));
    EXPECT_EQ(tracked.Top(), 3) << "over no target the owner scrolls";
    EXPECT_TRUE(tracked.DoMouseActivity(MouseUpKind, 0, EPOINT{5, tracked.view->visible.MaxY() + 4}));
    EXPECT_FALSE(tracked.Dragging()) << "the release ends the drag";

    TestList untracked(DragSelects | DragItems, 40);
    untracked.DoMouseActivity(MouseClickKind, 0, untracked.RowPoint(2));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(
            untracked.DoMouseActivity(MouseDragKind, 0, EPOINT{5, untracked.view->visible.MaxY() + 4}));
    EXPECT_EQ(untracked.Top(), 0) << "without tracking the owner sees nothing of the drag";
    EXPECT_EQ(untracked.FocusItem(), 2);
    untracked.DoMouseActivity(MouseUpKind, 0, untracked.RowPoint(2));
    EXPECT_FALSE(untracked.Dragging());
}

TEST(DragDropTest, DragsWithinOneRowChangeNothing) {
    TestList list(DragSelects, 10);
    list.DoMouseActivity(MouseClickKind, 0, list.RowPoint(3));
    // What the press marked for redrawing is dropped here, so that the last check sees only what
    // the drag adds.
    list.view->Clear();
    EPOINT p = list.RowPoint(3);
    list.DoMouseActivity(MouseDragKind, 0, EPOINT{p.h + 30, p.v + 3});
    EXPECT_EQ(list.Selection(), SelectedRows({3}));
    EXPECT_TRUE(list.view->invalid.empty());
}
