// The grid on a recording view: its geometry in the scroll view, column fitting, the
// key and autoscroll tables, the mouse, drawing of labels, spans and content flags,
// and grids that are empty or shrink under the focus.
#include "shell/InputKeys.h"
#include "support/views/TestGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A grid whose data area is exactly `rows` rows high and `columns` columns wide.
CGRect Area(long rows, double width = 300) {
    // The extra Row makes room for the column labels above the data: Area(20) is 21 rows of 14, so
    // 294 high, which leaves 280 for 20 whole rows.
    return CGRect{0, 0, width, Row + static_cast<double>(rows) * Row};
}

// Edges are compared exactly, without a tolerance, so a cell that is off by a fraction of a point
// counts as different.
bool Same(const ERECT& a, const ERECT& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

std::string Show(const ERECT& r) {
    return "{" + std::to_string(r.top) + ", " + std::to_string(r.left) + ", " + std::to_string(r.bottom) +
           ", " + std::to_string(r.right) + "}";
}

// The fills of the recording view that lie in a band of rows.
std::vector<RecordingView::Fill> FillsAt(const RecordingView& view, double top) {
    // The top edge has to match exactly, so a fill that starts higher and reaches down over the
    // band is not found. The result holds copies and stays valid when the view is cleared.
    std::vector<RecordingView::Fill> found;
    for (const auto& fill : view.fills)
        if (fill.box.y == top) found.push_back(fill);
    return found;
}

// Gives the first text that equals the whole string, or null, which the tests also use to show
// that a cell drew nothing. The pointer leads into view.texts, so it must not be kept across a
// redraw or a Clear.
const RecordingView::Text* TextNamed(const RecordingView& view, const std::string& text) {
    for (const auto& t : view.texts)
        if (t.text == text) return &t;
    return nullptr;
}

} // namespace

TEST(TableGridGeometry, CellsLabelsAndTheVisibleDataAreaUnscrolled) {
    TestGrid grid(50, 10);
    // The numbers below all rest on this label column of 30, a label row of 14, columns of 60 and
    // a view of 300 by 140, which leaves 270 by 126 for the data.
    grid.rowLabelWidth = 30;
    grid.Relayout();
    // A field cell counts from the corner of the data, so (2, 3) starts at 2 * 14 = 28 and 3 * 60
    // = 180; the virtual cell adds the labels, giving 42 and 210. A row that does not exist gets a
    // bottom one less than its top, 13 against 14, so its height is -1.
    struct Case {
        const char* what;
        ERECT got;
        ERECT want;
    } cases[] = {
        {"field cell (2, 3)", grid.VirtualFieldCell(2, 3), ERECT{28, 180, 42, 240}},
        {"cell (2, 3)", grid.VirtualCell(2, 3), ERECT{42, 210, 56, 270}},
        {"label of column 1", grid.ColLabelCell(1), ERECT{0, 90, 14, 150}},
        {"label of row 3", grid.RowLabelCell(3), ERECT{56, 0, 70, 30}},
        {"label of a row past the last", grid.RowLabelCell(50), ERECT{14, 0, 13, 30}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.got, c.want)) << c.what << ": " << Show(c.got);
    EXPECT_EQ(grid.FieldOrigin().h, 30);
    EXPECT_EQ(grid.FieldOrigin().v, Row);
    // The answer is 1 before the data, 0 within it and -1 past it. The data start at 30 across and
    // 14 down, and the far edges 300 and 140 themselves still count as inside.
    struct Edge {
        double at;
        long h;
    } across[] = {{0, 1}, {29, 1}, {30, 0}, {300, 0}, {301, -1}},
      down[] = {{13, 1}, {14, 0}, {140, 0}, {141, -1}};
    for (const Edge& e : across)
        EXPECT_EQ(grid.FieldTestH(e.at), e.h) << "x " << e.at;
    for (const Edge& e : down)
        EXPECT_EQ(grid.FieldTestV(e.at), e.h) << "y " << e.at;
    EXPECT_EQ(grid.FieldTestV(13), 1) << "the column labels lie before the data";
    // A page counts whole cells: 270 / 60 is 4.5, so 4 columns, and 126 / 14 is 9 rows. The last
    // allowed tops follow from that: 50 - 9 = 41 and 10 - 4 = 6.
    EXPECT_EQ(grid.HPageSizeDown(0), 4);
    EXPECT_EQ(grid.VPageSizeDown(0), 9);
    EXPECT_EQ(grid.VAxis().LastTop(), 41);
    EXPECT_EQ(grid.HAxis().LastTop(), 6);
}

TEST(TableGridGeometry, PointsRowsAndColumns) {
    TestGrid grid(5, 10);
    long row = 0, col = 0;
    // EPOINT takes h before v. The v of 20 lies 6 below the label row, in row 0, and the h of 100
    // lies in column 1, which runs from 60 to 120.
    EXPECT_TRUE(grid.PtToCell(EPOINT{100, 20}, row, col, FALSE));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
    // The point is at 87, past the last row's end at 84. A miss overwrites both outputs: row
    // becomes -2 and col becomes -3, although 100 lies in column 1, so neither may be used as an
    // index when the result is FALSE.
    EXPECT_FALSE(grid.PtToCell(EPOINT{100, Row + 5 * Row + 3}, row, col, FALSE)) << "below the last row";
    EXPECT_EQ(row, -2);
    EXPECT_EQ(col, -3);
    // These points are relative to the data, with no labels to subtract. -1 means before the first
    // cell and -2 past the last. Five rows end at 70 and ten columns at 600, so (599, 69) is still
    // cell (4, 9) while (600, 70) is outside on both axes.
    struct Case {
        EPOINT field;
        long row;
        long col;
    } cases[] = {
        {{-1, -1}, -1, -1}, {{0, 0}, 0, 0}, {{599, 69}, 4, 9}, {{600, 70}, -2, -2}, {{59.5, 13.9}, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.FieldPointToVScroll(c.field), c.row) << c.field.v;
        EXPECT_EQ(grid.FieldPointToHScroll(c.field), c.col) << c.field.h;
    }
}

TEST(TableGridGeometry, ColumnsAreFittedByTheirWidths) {
    TestGrid grid(5, 10);
    grid.rowLabelWidth = 30;
    // One column wider than the 270 left for data makes the fitting depend on the real widths;
    // dividing by a common width would give wrong answers here.
    grid.widths[7] = 400;
    grid.Relayout();
    // Columns 0 to 3 take 240 of the 270 and a fifth would need 300, hence 3. When nothing fits,
    // the answer steps past the start: 7 gives 6 going right and 8 going left, so an empty run
    // shows as a last column before the first. Columns 8 and 9 take 120, and adding column 7 would
    // need 520, so 8 is the last allowed left column.
    struct Case {
        const char* what;
        long got;
        long want;
    } cases[] = {
        {"columns 0 to 3 fit from 0", grid.RightToPinLeft(0), 3},
        {"a column wider than the view fits not even itself", grid.RightToPinLeft(7), 6},
        {"from the last column", grid.RightToPinLeft(9), 9},
        {"from past the last", grid.RightToPinLeft(12), 11},
        {"ending at 6, columns 3 to 6 fit", grid.LeftToPinRight(6), 3},
        {"ending at the wide column", grid.LeftToPinRight(7), 8},
        {"ending before the first", grid.LeftToPinRight(-1), 0},
        {"the last allowed left column shows the last one", grid.HAxis().LastTop(), 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // The delta is the signed distance between two left edges. From 6 to 8 it adds the widths of
    // columns 6 and 7, 60 + 400, and leaves out column 8 itself.
    EXPECT_EQ(grid.HDelta(2, 5), 180);
    EXPECT_EQ(grid.HDelta(5, 2), -180);
    EXPECT_EQ(grid.HDelta(6, 8), 460);
    // A span includes both end columns, so 1 to 3 is three widths. An end before the start gives
    // 0, and SpanOwnColumn gives the width of the starting column.
    EXPECT_EQ(grid.HColumnSpan(1, 3), 180);
    EXPECT_EQ(grid.HColumnSpan(3, 1), 0);
    EXPECT_EQ(grid.HColumnSpan(1, SpanOwnColumn), 60);
}

TEST(TableGridGeometry, ScrollingMovesByWholeCellsAndKeepsTheLabelsPinned) {
    TestGrid grid(50, 10);
    grid.rowLabelWidth = 30;
    grid.Relayout();
    // Both axes round down to a cell edge: 70 lies in column 1, which starts at 60, and 50 lies in
    // row 3, which starts at 42.
    CGPoint snapped = grid.ConstrainScroll(CGPoint{70, 50});
    EXPECT_EQ(snapped.x, 60) << "the left edge of the column under it";
    EXPECT_EQ(snapped.y, 42) << "the top of row 3";
    // A position before the start passes through unchanged instead of being snapped to column 0.
    CGPoint outside = grid.ConstrainScroll(CGPoint{-5, 50});
    EXPECT_EQ(outside.x, -5);

    grid.VAxis().ScrollTo(5);
    grid.HAxis().ScrollTo(2);
    EXPECT_EQ(grid.TopRow(), 5);
    EXPECT_EQ(grid.LeftColumn(), 2);
    EXPECT_EQ(grid.view->visible.y, 5 * Row) << "the scroll view shows row 5 at the top";
    EXPECT_EQ(grid.view->visible.x, 2 * Column);
    // The pinned labels move with the visible area, now at x 120 and y 70. The label of column 2
    // keeps the column's own left edge, 30 + 2 * 60 = 150, and takes its top from the view; the
    // label of row 5 does the reverse, with top 14 + 70 = 84 and left 120.
    EXPECT_TRUE(Same(grid.ColLabelCell(2), ERECT{70, 150, 84, 210})) << Show(grid.ColLabelCell(2));
    EXPECT_EQ(grid.ColLabelCell(1).right - grid.ColLabelCell(1).left, -1) << "scrolled off to the left";
    EXPECT_TRUE(Same(grid.RowLabelCell(5), ERECT{84, 120, 98, 150})) << Show(grid.RowLabelCell(5));
    EXPECT_TRUE(grid.IsFullyVisible(grid.VirtualCell(5, 2)));
    // Cell (4, 2) runs from y 70 to 84, inside the visible rectangle but wholly under the column
    // labels, so it does not count as visible. Cell (5, 1) ends at x 150, exactly where the row
    // labels end.
    EXPECT_FALSE(grid.IsVisible(grid.VirtualCell(4, 2)));
    EXPECT_FALSE(grid.IsVisible(grid.VirtualCell(5, 1)));

    // The scroll view moved by the platform (the scroll bar) is read back.
    grid.view->ScrollClipTo(CGPoint{Column * 3, Row * 7});
    EXPECT_EQ(grid.TopRow(), 7);
    EXPECT_EQ(grid.LeftColumn(), 3);
    EXPECT_EQ(grid.view->lineAmount[HorizontalDirection], Column) << "one line is the column shown first";
    grid.VAxis().ScrollTo(500);
    EXPECT_EQ(grid.TopRow(), 41) << "no further than the last allowed top";
}

TEST(TableGridKeys, MovementKeysByReturnDirection) {
    // Home and End follow the return direction: along the row with ReturnRight, along the column
    // otherwise. With 20 rows in view, Page Up from 30 lands on 10, and Page Down from 95 stops at
    // row 99 instead of 115.
    struct Case {
        long direction;
        long row, col;
        long key;
        unsigned long modifiers;
        long wantRow, wantCol;
    } cases[] = {
        {ReturnStays, 3, 3, KeyReturn, 0, 3, 3},       {ReturnDown, 3, 3, KeyReturn, 0, 4, 3},
        {ReturnRight, 3, 3, KeyEnter, 0, 3, 4},        {ReturnRight, 3, 3, KeyHome, 0, 3, 0},
        {ReturnRight, 3, 3, KeyEnd, 0, 3, 9},          {ReturnStays, 3, 3, KeyHome, 0, 0, 3},
        {ReturnDown, 3, 3, KeyEnd, 0, 99, 3},          {ReturnStays, 95, 3, KeyPageDown, 0, 99, 3},
        {ReturnStays, 10, 3, KeyPageUp, 0, 0, 3},      {ReturnStays, 30, 3, KeyPageUp, 0, 10, 3},
        {ReturnStays, 0, 0, KeyUpArrow, 0, 0, 0},      {ReturnStays, 0, 0, KeyLeftArrow, 0, 0, 0},
        {ReturnStays, 99, 9, KeyRightArrow, 0, 99, 9}, {ReturnStays, 5, 5, KeyDownArrow, ShiftKeyFlag, 6, 5},
    };
    for (const Case& c : cases) {
        // A new grid for each case keeps the focus and the scroll position of one case out of the
        // next.
        TestGrid grid(100, 10, Area(20));
        grid.SetReturnDirection(c.direction);
        grid.ChangeFocus(c.row, c.col, FALSE);
        EXPECT_TRUE(grid.DoKeyActivity(KeyDownKind, c.key, c.modifiers)) << "every movement key is taken";
        EXPECT_EQ(grid.FocusRow(), c.wantRow) << "key " << c.key << " direction " << c.direction;
        EXPECT_EQ(grid.FocusColumn(), c.wantCol) << "key " << c.key << " direction " << c.direction;
    }
    TestGrid grid(100, 10, Area(20));
    EXPECT_FALSE(grid.DoKeyActivity(KeyDownKind, 'x', 0)) << "a typing key is not the grid's";
}

TEST(TableGridKeys, TheFocusIsKeptInViewByAsLittleScrollingAsTheMoveNeeds) {
    // A page moves the top and the focus together, so from row 5 with top 0 the focus goes to 25
    // and the top to 20. End asks for row 99, but 100 rows less 20 in view allow no top beyond 80.
    // In the view of 280, column 4 ends at 300; columns 1 to 4 take 240 and fit, so the left
    // column becomes 1.
    struct Case {
        const char* what;
        double width;
        long top, left;
        long row, col;
        long key;
        long wantTop, wantLeft;
    } cases[] = {
        {"one row down from the last shown row", 300, 0, 0, 19, 0, KeyDownArrow, 1, 0},
        {"one row up from the first shown row", 300, 10, 0, 10, 0, KeyUpArrow, 9, 0},
        {"a page down from inside the page", 300, 0, 0, 5, 0, KeyPageDown, 20, 0},
        {"End makes the focus row the top, no further than the last allowed", 300, 0, 0, 5, 0, KeyEnd, 80, 0},
        {"right onto a column not fully shown", 280, 0, 0, 0, 3, KeyRightArrow, 0, 1},
        {"left out of view", 300, 0, 2, 0, 2, KeyLeftArrow, 0, 1},
    };
    for (const Case& c : cases) {
        TestGrid grid(100, 10, Area(20, c.width));
        grid.VAxis().ScrollTo(c.top);
        grid.HAxis().ScrollTo(c.left);
        grid.ChangeFocus(c.row, c.col, FALSE);
        // Each starting cell is already in view, so ChangeFocus must not scroll. If it did, the
        // tops expected after the key would prove nothing about the key.
        ASSERT_EQ(grid.TopRow(), c.top) << c.what;
        grid.DoKeyActivity(KeyDownKind, c.key, 0);
        EXPECT_EQ(grid.TopRow(), c.wantTop) << c.what;
        EXPECT_EQ(grid.LeftColumn(), c.wantLeft) << c.what;
        EXPECT_TRUE(grid.IsFullyVisible(grid.VirtualCell(grid.FocusRow(), grid.FocusColumn()))) << c.what;
    }
}

TEST(TableGridMouse, ClicksShiftAndCommandSelectRectangles) {
    TestGrid grid(50, 10);
    grid.DoMouseActivity(MouseClickKind, 0, grid.CellPoint(2, 1));
    grid.DoMouseActivity(MouseUpKind, 0, grid.CellPoint(2, 1));
    EXPECT_EQ(grid.FocusRow(), 2);
    EXPECT_EQ(grid.FocusColumn(), 1);
    // The selection is read afresh at each call, and a vector lets a failed comparison print all
    // four numbers, in the order first row, first column, last row, last column.
    auto rect = [&] {
        ERectSelect::CELLRECT r = grid.Current();
        return std::vector<long>{r.firstRow, r.firstColumn, r.lastRow, r.lastColumn};
    };
    EXPECT_EQ(rect(), (std::vector<long>{2, 1, 2, 1}));
    // The rectangle grows from (2, 1), where the plain click put the anchor, to the clicked cell.
    grid.DoMouseActivity(MouseClickKind, ShiftKeyFlag, grid.CellPoint(4, 3));
    EXPECT_EQ(rect(), (std::vector<long>{2, 1, 4, 3})) << "Shift extends from the anchor";
    grid.DoMouseActivity(MouseClickKind, CommandKeyFlag, grid.CellPoint(3, 2));
    EXPECT_EQ(rect(), (std::vector<long>{2, 1, 4, 3})) << "a Command-click inside leaves the rectangle";
    grid.DoMouseActivity(MouseClickKind, CommandKeyFlag, grid.CellPoint(6, 0));
    EXPECT_EQ(rect(), (std::vector<long>{6, 0, 6, 0})) << "a Command-click outside becomes the selection";
    EXPECT_FALSE(grid.DoMouseActivity(MouseDoubleClickKind, 0, grid.CellPoint(6, 0)))
        << "double clicks are not reported without the option";
    grid.SetSelectionOptions(DragSelects | DragReportsDoubleClick);
    // The double click follows a click on the same cell, the order in which a mouse delivers them.
    grid.DoMouseActivity(MouseClickKind, 0, grid.CellPoint(6, 0));
    EXPECT_TRUE(grid.DoMouseActivity(MouseDoubleClickKind, 0, grid.CellPoint(6, 0)));
    EXPECT_EQ(grid.DoubleClickState(), 2);

    grid.SetSelectionOptions(DragSelects | DragClickKeepsSelection);
    grid.DoMouseActivity(MouseClickKind, 0, grid.CellPoint(1, 1));
    EXPECT_FALSE(grid.HasSelection()) << "a click that keeps the selection only moves the focus and clears";
    EXPECT_EQ(grid.FocusRow(), 1);
}

TEST(TableGridMouse, DraggingBelowTheGridScrollsItARowAnEventUpToTheLastAllowedTop) {
    TestGrid grid(50, 10);
    grid.DoMouseActivity(MouseClickKind, 0, grid.CellPoint(2, 1));
    // Five points below the view's bottom at 140. Points are in document coordinates, so visible.y
    // is added again for each event; a fixed point would come to lie inside the grid once it
    // scrolled.
    EPOINT below{100, 145};
    for (int i = 0; i < 3; ++i)
        grid.DoMouseActivity(MouseDragKind, 0, EPOINT{below.h, below.v + grid.view->visible.y});
    // Three events take the focus from row 2 to 5. Rows 0 to 8 are in view, so nothing has to
    // scroll yet.
    EXPECT_EQ(grid.FocusRow(), 5);
    EXPECT_EQ(grid.TopRow(), 0);
    // More events than rows are left: the focus reaches row 49 after 44 of them, and the rest must
    // leave both it and the top of 41 alone.
    for (int i = 0; i < 60; ++i)
        grid.DoMouseActivity(MouseDragKind, 0, EPOINT{below.h, below.v + grid.view->visible.y});
    EXPECT_EQ(grid.TopRow(), 41);
    EXPECT_EQ(grid.FocusRow(), 49);
    // 305 is past the right edge at 300 while 30 is within the rows, so this event moves the focus
    // sideways, from column 1 to 2.
    EPOINT right{305 + grid.view->visible.x, 30 + grid.view->visible.y};
    grid.DoMouseActivity(MouseDragKind, 0, right);
    EXPECT_EQ(grid.FocusColumn(), 2) << "past the right edge, one column";
}

TEST(TableGridDrawing, SpansLabelsAndContentFlags) {
    TestGrid grid(5, 3);
    grid.rowLabelWidth = 30;
    grid.rowLabelJustification = JustifyRight;
    grid.Relayout();
    // A span does not silence the columns beneath it by itself here: the owner also flags them
    // CellNotDrawn.
    grid.SetSpan(0, 0, 2);
    grid.SetFlag(0, 1, CellNotDrawn);
    grid.SetFlag(0, 2, CellNotDrawn);
    grid.SetSpan(1, 1, SpanRightEdge);
    grid.SetFlag(1, 2, CellNotDrawn);
    grid.SetFlag(2, 0, CellNone);
    grid.SetFlag(2, 1, CellLabelColours);
    grid.SetFlag(3, 1, CellLabelColours);
    SPREADPOSITION a{2, 0}, b{2, 1};
    grid.SelectRange(&a, &b, TRUE);
    // Recordings made by the setup are dropped, so the checks below see one full redraw.
    grid.view->Clear();
    grid.view->RedrawAll();

    // Fills are looked up by their top left corner. Data row n starts at (n + 1) * Row, so row 2
    // is at 3 * Row, and with the label column of 30 the columns start at 30, 90 and 150.
    auto fill = [&](double top, double left) -> const RecordingView::Fill* {
        for (const auto& f : grid.view->fills)
            if (f.box.y == top && f.box.x == left) return &f;
        return nullptr;
    };
    const auto* span = fill(Row, 30);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->box.width, 3 * Column) << "the cell spans columns 0 to 2";
    const auto* edge = fill(2 * Row, 90);
    ASSERT_NE(edge, nullptr);
    // The three columns end at 30 + 3 * 60 = 210, but this span runs on to the view's edge at 300.
    EXPECT_EQ(edge->box.MaxX(), 300) << "a span to the right edge passes the last column";
    // A fill in another colour may start to the right of 90 in this band; a cell background there
    // would wipe out part of the spanning text.
    for (const auto& f : FillsAt(*grid.view, 2 * Row))
        EXPECT_FALSE(f.box.x > 90 && f.colour == ViewColour::TextBackground) << "nothing paints over it";
    EXPECT_EQ(TextNamed(*grid.view, "r0c1"), nullptr) << "columns under a span draw nothing";
    EXPECT_EQ(fill(3 * Row, 30)->colour, ViewColour::HeaderBackground) << "no cell, though selected";
    EXPECT_EQ(TextNamed(*grid.view, "r2c0"), nullptr);
    // Being selected wins over the label colours in row 2; row 3 has the same flag without the
    // selection and shows the header colours.
    EXPECT_EQ(fill(3 * Row, 90)->colour, ViewColour::SelectedBackground) << "label colours, selected";
    EXPECT_EQ(fill(4 * Row, 90)->colour, ViewColour::HeaderBackground) << "label colours";
    ASSERT_NE(TextNamed(*grid.view, "r3c1"), nullptr);
    EXPECT_EQ(TextNamed(*grid.view, "r3c1")->colour, ViewColour::HeaderText);

    const auto* label = TextNamed(*grid.view, "A");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 30 + RecordingView::Widest / 2 + (Column - RecordingView::Widest - 7) / 2)
        << "column labels are centred whatever the owner answers";
    const auto* rowLabel = TextNamed(*grid.view, "4");
    ASSERT_NE(rowLabel, nullptr);
    // The position counts back from 30, the right edge of the label column, as JustifyRight asks.
    EXPECT_EQ(rowLabel->x, 30 - RecordingView::Widest / 2 - 7) << "row labels keep their justification";
    // The filler is painted last. It starts where row 4 ends, at 6 * 14 = 84, and runs to the
    // bottom of the view.
    const auto& last = grid.view->fills.back();
    EXPECT_EQ(last.box.y, 6 * Row) << "below the last row, to the bottom";
    EXPECT_EQ(last.box.MaxY(), 140);
}

TEST(TableGridDrawing, OnlyTheCellsInTheUpdateAreAskedFor) {
    TestGrid grid(1000, 40);
    grid.view->Clear();
    // Cells asked for while the grid was being set up would spoil the counts.
    grid.asked.clear();
    grid.view->RedrawAll();
    EXPECT_EQ(grid.asked.size(), 9u * 5u) << "nine rows of five columns are visible";
    grid.asked.clear();
    // The box covers x 60 to 120 and y 42 to 56, which is row 2 and column 1. Column 0 ends at 60,
    // where the box begins, and is asked for as well; row 3 starts at 56 and is not.
    grid.view->Redraw(CGRect{60, Row * 3, 60, Row});
    EXPECT_EQ(grid.asked, (std::vector<std::pair<long, long>>{{2, 0}, {2, 1}}))
        << "the walk stops at the first column past the update";
}

TEST(TableGridDrawing, ALongTextIsClippedToItsCell) {
    TestGrid grid(5, 3);
    grid.SetText(1, 1, std::string(5000, 'x'));
    grid.SetText(1, 2, "short");
    grid.view->Clear();
    grid.view->RedrawAll();
    ASSERT_EQ(grid.view->clips.size(), 1u) << "only the text that may not fit";
    EXPECT_EQ(grid.view->clips[0].x, Column);
    EXPECT_EQ(grid.view->clips[0].width, Column);
    // The clip has to be lifted after the long text, or it would cut off the texts drawn later.
    EXPECT_EQ(grid.view->clipsLifted, 1);
    for (const auto& t : grid.view->texts)
        EXPECT_LT(t.text.size(), TableTextSize) << "the owner's text was bounded to the buffer";
}

TEST(TableGridBadInput, EmptyGridsDrawOnlyLabelsAndFillers) {
    // No cells at all, columns without rows, and rows without columns: each axis has to cope with
    // a count of 0 by itself.
    for (auto [rows, cols] : {std::pair{0L, 0L}, std::pair{0L, 4L}, std::pair{7L, 0L}}) {
        TestGrid grid(rows, cols);
        grid.view->Clear();
        grid.asked.clear();
        grid.view->RedrawAll();
        EXPECT_TRUE(grid.asked.empty()) << rows << " x " << cols;
        EXPECT_FALSE(grid.view->fills.empty());
        for (long key : {KeyDownArrow, KeyEnd, KeyPageDown, KeyRightArrow, KeyHome})
            grid.DoKeyActivity(KeyDownKind, key, 0);
        // In a filled grid this point would be cell (1, 1).
        grid.DoMouseActivity(MouseClickKind, 0, EPOINT{70, 30});
        grid.DoMouseActivity(MouseUpKind, 0, EPOINT{70, 30});
        // Without rows or columns the focus may still rest at 0, so the limit is the larger of
        // count - 1 and 0.
        EXPECT_LE(grid.FocusRow(), std::max(rows - 1, 0L));
        EXPECT_LE(grid.FocusColumn(), std::max(cols - 1, 0L));
        EXPECT_FALSE(grid.HasSelection()) << "a grid without cells selects nothing";
        CGRect box;
        EXPECT_FALSE(grid.GetFocusBox(box));
        grid.view->RedrawAll();
        // The list has not been cleared since the first redraw, so this also shows that the keys
        // and the mouse asked for no cell.
        EXPECT_TRUE(grid.asked.empty());
    }
}

TEST(TableGridBadInput, AModelShrinkingUnderTheFocusPullsTheFocusBackWithoutScrolling) {
    TestGrid grid(50, 10);
    grid.ChangeFocus(30, 5, FALSE);
    grid.DocumentView()->FocusChanged(TRUE);
    long top = grid.TopRow();
    // The count changes without the grid being told; CorrectFocus is the step that compares the
    // focus with it and brings row 30 back to 9, the last row left.
    grid.rowCount = 10;
    grid.CorrectFocus();
    EXPECT_EQ(grid.FocusRow(), 9);
    EXPECT_EQ(grid.FocusColumn(), 5);
    EXPECT_EQ(grid.TopRow(), top);
    EXPECT_EQ(grid.FocusVisible(), 0);

    grid.Resize(3, 2);
    EXPECT_EQ(grid.FocusRow(), 2);
    EXPECT_EQ(grid.FocusColumn(), 1);
    EXPECT_EQ(grid.TopRow(), 0) << "the view moved back over the rows left";
    grid.asked.clear();
    grid.view->RedrawAll();
    // Together with the count of 6 this means that the 3 by 2 cells are drawn and no index from
    // the larger grid is used.
    for (auto [row, col] : grid.asked) {
        EXPECT_LT(row, 3);
        EXPECT_LT(col, 2);
    }
    EXPECT_EQ(grid.asked.size(), 6u);
}

TEST(TableGridSelection, ShiftMovementsAndSelectAll) {
    TestGrid grid(50, 10);
    grid.ChangeFocus(1, 1, FALSE);
    grid.DoKeyActivity(KeyDownKind, KeyDownArrow, ShiftKeyFlag);
    grid.DoKeyActivity(KeyDownKind, KeyRightArrow, ShiftKeyFlag);
    ERectSelect::CELLRECT r = grid.Current();
    EXPECT_EQ((std::vector<long>{r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}),
              (std::vector<long>{1, 1, 2, 2}));
    grid.DoKeyActivity(KeyDownKind, KeyDownArrow, 0);
    EXPECT_TRUE(grid.HasSelection()) << "a plain movement leaves the selection";

    grid.VAxis().ScrollTo(20);
    // The earlier selection, rows 1 and 2, is out of view with row 20 at the top. All 45 visible
    // cells therefore change, and the count is not lowered by cells that were already selected.
    grid.view->Clear();
    grid.BeginSelectionProcess();
    grid.SelectAll(TRUE);
    grid.EndSelectionProcess();
    r = grid.Current();
    EXPECT_EQ((std::vector<long>{r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}),
              (std::vector<long>{0, 0, 49, 9}))
        << "the whole grid, not the part in view";
    EXPECT_EQ(grid.view->invalid.size(), 9u * 5u) << "every visible cell changed and is redrawn once";
    // Without this the second count would include the 45 cells invalidated by SelectAll.
    grid.view->Clear();
    SPREADPOSITION a{20, 0}, b{20, 0};
    grid.BeginSelectionProcess();
    grid.SelectRange(&a, &b, TRUE);
    grid.EndSelectionProcess();
    EXPECT_EQ(grid.view->invalid.size(), 9u * 5u - 1) << "all but the cell that stays selected";
}

namespace {

// A grid of 6 by 4 cells whose selection may have gaps. The table rectangle is set last, from the
// usable area that the finished view reports.
class ScatteredGrid : public ETableScatteredSelect {
  public:
    explicit ScatteredGrid(ESSTYPE type) : ETableScatteredSelect(type) {
        InitializeSettings(DragSelects);
        InitializeControls(std::make_unique<RecordingView>());
        FinalPrep();
        Resize(6, 4);
        ERECT r;
        UsableRect(&r);
        SetTableRect(r);
    }
    // Runs before the base destructors, while the overrides of this class can still be called.
    ~ScatteredGrid() override { DetachView(); }
    void GetDimensions(long& rowCount, long& colCount) override {
        rowCount = 6;
        colCount = 4;
    }
    double HColumnWidth(long) override { return 50; }
};

// A grid of 6 rows in which the selection belongs to whole rows and is kept in the list, so that
// Rows() can read it back by index.
class RowGrid : public ETableLinearSelect {
  public:
    explicit RowGrid(unsigned short options) {
        InitializeSettings(options);
        // The list gets its length before the view exists, because GetDimensions answers with
        // Count().
        ResizeList(6, FALSE);
        InitializeControls(std::make_unique<RecordingView>());
        FinalPrep();
        ERECT r;
        UsableRect(&r);
        SetTableRect(r);
    }
    ~RowGrid() override { DetachView(); }
    void GetDimensions(long& rowCount, long& colCount) override {
        rowCount = Count();
        colCount = 3;
    }
    double HColumnWidth(long) override { return 50; }
    // Double clicks and the Return key both end here, so opened shows what either of them
    // reported.
    void DoDoubleClick(long row, long col) override { opened.emplace_back(row, col); }
    std::vector<long> Rows() const {
        std::vector<long> rows;
        for (long i = 0; i < Count(); ++i)
            if (IsSelected(i)) rows.push_back(i);
        return rows;
    }
    std::vector<std::pair<long, long>> opened;
};

} // namespace

TEST(TableGridSelection, ScatteredCellsCountAndSpaceToggles) {
    ScatteredGrid grid(ScatterCells);
    EXPECT_FALSE(grid.HasSelection());
    grid.ChangeFocus(2, 1, FALSE);
    grid.DoKeyActivity(KeyDownKind, KeySpace, 0);
    EXPECT_TRUE(grid.HasSelection());
    grid.ChangeFocus(4, 3, FALSE);
    grid.DoKeyActivity(KeyDownKind, KeySpace, 0);
    // Cell (3, 2) lies inside the rectangle from (2, 1) to (4, 3). A rectangular selection would
    // contain it, a scattered one must not.
    SPREADPOSITION first{2, 1}, second{4, 3}, between{3, 2};
    EXPECT_TRUE(grid.IsItemSelected(&first)) << "Space leaves the rest of the selection";
    EXPECT_TRUE(grid.IsItemSelected(&second));
    EXPECT_FALSE(grid.IsItemSelected(&between));
    EXPECT_EQ(grid.SelectionCount(), 2);
    grid.DoKeyActivity(KeyDownKind, KeySpace, 0);
    EXPECT_FALSE(grid.IsItemSelected(&second));
    EXPECT_EQ(grid.SelectionCount(), 1);
}

TEST(TableGridSelection, WholeRowsWithSpaceEscapeAndReturn) {
    struct Case {
        unsigned short options;
        bool escapeClears;
        bool returnOpens;
    } cases[] = {{DragSelects, true, false},
                 {DragSelects | DragReportsDoubleClick, true, true},
                 {DragSelects | DragEscapeToOwner, false, false}};
    for (const Case& c : cases) {
        RowGrid grid(c.options);
        grid.ChangeFocus(1, 2, FALSE);
        grid.DoKeyActivity(KeyDownKind, KeySpace, 0);
        // Space selects row 1, and the two Shift movements extend the selection to rows 2 and 3
        // while the focus goes along to row 3.
        grid.DoKeyActivity(KeyDownKind, KeyDownArrow, ShiftKeyFlag);
        grid.DoKeyActivity(KeyDownKind, KeyDownArrow, ShiftKeyFlag);
        EXPECT_EQ(grid.Rows(), (std::vector<long>{1, 2, 3})) << c.options;
        grid.DoKeyActivity(KeyDownKind, KeySpace, 0);
        EXPECT_EQ(grid.Rows(), (std::vector<long>{1, 2})) << "Space toggles the focus row";
        EXPECT_EQ(grid.ChangedAppearance(3, 0), 2);
        EXPECT_EQ(grid.DoKeyActivity(KeyDownKind, KeyEscape, 0), TRUE) << "the grid takes Escape in any case";
        EXPECT_EQ(grid.Rows().empty(), c.escapeClears) << c.options;
        // Return comes after Escape, so in the second case it opens a row although none is
        // selected any more.
        grid.DoKeyActivity(KeyDownKind, KeyReturn, 0);
        EXPECT_EQ(grid.opened.size(), c.returnOpens ? 1u : 0u) << c.options;
    }
}

TEST(TableGridMouse, SomethingDraggedOverTheGridScrollsItTowardsThePoint) {
    TestGrid grid(50, 10);
    grid.rowLabelWidth = 30;
    grid.Relayout();
    grid.VAxis().ScrollTo(5);
    grid.HAxis().ScrollTo(2);
    // The cases build on each other, so their order matters: the left column goes from 2 to 1 and
    // back, then the top from 5 to 4 and back. A point outside on both axes scrolls neither.
    struct Case {
        const char* where;
        double x, y; // relative to the visible area
        long top, left;
    } cases[] = {{"left of the data", 10, 60, 5, 1},
                 {"right of it", 305, 60, 5, 2},
                 {"above it", 100, 5, 4, 2},
                 {"below it", 100, 145, 5, 2},
                 {"diagonally outside", 305, 145, 5, 2},
                 {"inside", 100, 60, 5, 2}};
    for (const Case& c : cases) {
        // The visible area is read again for each case, because the case before may have scrolled
        // it.
        CGRect visible = grid.view->visible;
        grid.CheckMouseScroll(EPOINT{visible.x + c.x, visible.y + c.y});
        EXPECT_EQ(grid.TopRow(), c.top) << c.where;
        EXPECT_EQ(grid.LeftColumn(), c.left) << c.where;
    }
}
