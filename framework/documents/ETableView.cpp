// The grid in its scroll view: what is visible, pinned rectangles, the row and column
// at a point, reading and snapping the scroll position to whole cells, label cells,
// the space right of and below the data, and header lines.
#include "documents/ETable.h"

#include <algorithm>
#include <cmath>

// Places the grid's fixed parts in the scroll view and turns scroll positions into whole rows and
// columns. The scroll position is the corner of the visible rectangle, which is empty while there
// is no scroll view. ReadScrollers hands that position to the axes as anchors, and ConstrainScroll
// moves a proposed position to the corner of the cell under it. Label cells, pinned boxes and
// label strips are offset from the same corner, so they have to be worked out again after a
// scroll.
CGRect ETable::VisibleRect() {
    return ScrollView() ? ScrollView()->DocumentVisibleRect() : CGRect{};
}

// Pinned boxes are given as if nothing were scrolled and get the scroll offset added: with the
// view scrolled down to 300, a MapPinnedV box at y 0 lands at 300.
ERECT ETable::VirtualToEvent(ERECT r, VEMAPPING m) {
    if (m == MapScrolls) return r;
    CGRect visible = VisibleRect();
    CGRect box = RemapRect(r);
    if (m == MapPinnedV || m == MapPinnedBoth) box.y += visible.y;
    if (m == MapPinnedH || m == MapPinnedBoth) box.x += visible.x;
    return UnmapRect(box);
}

ERECT ETable::EventToVirtual(ERECT r, VEMAPPING m) {
    if (m == MapScrolls) return r;
    CGRect visible = VisibleRect();
    CGRect box = RemapRect(r);
    if (m == MapPinnedV || m == MapPinnedBoth) box.y -= visible.y;
    if (m == MapPinnedH || m == MapPinnedBoth) box.x -= visible.x;
    return UnmapRect(box);
}

namespace {

// The visible data area: the visible rectangle without the pinned strips.
CGRect DataArea(CGRect visible, double labelWidth, double topStrip) {
    return CGRect{visible.x + labelWidth, visible.y + topStrip, visible.width - labelWidth,
                  visible.height - topStrip};
}

} // namespace

LOGICAL ETable::IsVisible(ERECT r) {
    CGRect area = DataArea(VisibleRect(), LabelWidth(), TopStrip());
    return RectsMeet(RemapRect(r), area) ? TRUE : FALSE;
}

LOGICAL ETable::IsFullyVisible(ERECT r) {
    CGRect area = DataArea(VisibleRect(), LabelWidth(), TopStrip());
    CGRect box = RemapRect(r);
    // Without this test, a box of zero size lying on the edge of an empty area would pass the
    // comparisons below.
    if (area.IsEmpty()) return FALSE;
    return box.x >= area.x && box.y >= area.y && box.MaxX() <= area.MaxX() && box.MaxY() <= area.MaxY()
               ? TRUE
               : FALSE;
}

// Measures from the first data cell's corner. Points over the labels come out negative, which the
// two functions below answer with -1.
EPOINT ETable::FieldPoint(EPOINT p) {
    CGPoint at = RemapPoint(p);
    return UnmapPoint(CGPoint{at.x - LabelWidth(), at.y - TopStrip()});
}

long ETable::FieldPointToVScroll(EPOINT p) {
    // Tested before the division, because the cast cuts toward zero and would turn -0.5 into row
    // 0. With rows of 20, v 45 gives row 2; -2 means below the last row.
    if (p.v < 0) return -1;
    long row = static_cast<long>(p.v / RowHeight());
    return row > VAxis().LastItem() ? -2 : row;
}

long ETable::FieldPointToHScroll(EPOINT p) {
    if (p.h < 0) return -1;
    double rest = p.h;
    for (long c = 0; c <= HAxis().LastItem(); ++c) {
        rest -= HColumnWidth(c);
        // A column owns its left edge but not its right: with widths 50 and 70, h 50 leaves a rest
        // of 0 after column 0 and falls in column 1.
        if (rest < 0) return c;
    }
    return -2;
}

void ETable::ReadScrollers() {
    CGRect visible = VisibleRect();
    EPOINT origin = UnmapPoint(CGPoint{visible.x, visible.y});
    long row = FieldPointToVScroll(origin);
    long col = FieldPointToHScroll(origin);
    long left = LeftColumn();
    // Both negative answers, before and past the data, fall back to the axis minimum.
    VAxis().SetAnchor(row >= 0 ? row : VAxis().Minimum());
    HAxis().SetAnchor(col >= 0 ? col : HAxis().Minimum());
    // One line of the horizontal scroller is the column now shown first.
    if (LeftColumn() != left) HAxis().UpdateControl();
}

CGPoint ETable::ConstrainScroll(CGPoint proposed) {
    if (lineHeight <= 0) InitializeFontInfo();
    EPOINT p = UnmapPoint(proposed);
    long row = FieldPointToVScroll(p);
    long col = FieldPointToHScroll(p);
    // One coordinate outside the data leaves both unsnapped.
    if (row < 0 || col < 0) return proposed;
    CGRect cell = RemapRect(VirtualFieldCell(row, col));
    return CGPoint{cell.x, cell.y};
}

ERECT ETable::ColLabelsOnly(ERECT r) {
    CGRect visible = VisibleRect();
    CGRect strip{visible.x, visible.y, visible.width, TopStrip()};
    return UnmapRect(IntersectionOfRects(RemapRect(r), strip));
}

ERECT ETable::RowLabelsOnly(ERECT r) {
    CGRect visible = VisibleRect();
    CGRect strip{visible.x, visible.y, LabelWidth(), visible.height};
    return UnmapRect(IntersectionOfRects(RemapRect(r), strip));
}

ERECT ETable::ColLabelCell(long col) {
    CGRect visible = VisibleRect();
    double height = HBorderHeight();
    // A width of -1 tells the caller that the column is left of the first one shown or past the
    // last. A column beyond the right edge of the view still gets its full box.
    CGRect box{visible.x + LabelWidth(), visible.y + TopStrip() - height, -1, height};
    if (col >= LeftColumn() && col <= HAxis().LastItem()) {
        for (long c = LeftColumn(); c < col; ++c)
            box.x += HColumnWidth(c);
        box.width = HColumnWidth(col);
    }
    return UnmapRect(box);
}

ERECT ETable::RowLabelCell(long row) {
    CGRect visible = VisibleRect();
    CGRect box{visible.x, visible.y + TopStrip(), LabelWidth(), -1};
    if (row >= TopRow() && row <= VAxis().LastItem()) {
        // Every row has one height.
        box.y += static_cast<double>(row - TopRow()) * RowHeight();
        box.height = VRowHeight(row);
    }
    return UnmapRect(box);
}

EPOINT ETable::FieldOrigin() {
    CGRect visible = VisibleRect();
    return UnmapPoint(CGPoint{visible.x + LabelWidth(), visible.y + TopStrip()});
}

// Answers 1 before the data area, -1 past it and 0 inside, with both edges counted as inside.
long ETable::FieldTestH(double x) {
    CGRect visible = VisibleRect();
    if (x < visible.x + LabelWidth()) return 1;
    if (x > visible.MaxX()) return -1;
    return 0;
}

long ETable::FieldTestV(double y) {
    CGRect visible = VisibleRect();
    if (y < visible.y + TopStrip()) return 1;
    if (y > visible.MaxY()) return -1;
    return 0;
}

void ETable::UnusedSpaceH(ERECT& r) {
    r.right = VisibleRect().MaxX();
}

void ETable::UnusedSpaceV(ERECT& r) {
    r.bottom = VisibleRect().MaxY();
}

namespace {

// Header line n of virtual space: one row high, from 4 to 404 points across.
ERECT HeaderLineBox(long n, double rowHeight) {
    double top = static_cast<double>(n) * rowHeight + 1;
    return ERECT{top, 4, top + rowHeight, 404};
}

} // namespace

void ETable::InvalidateHeaderLine(long n) {
    ERECT box = VirtualToEvent(HeaderLineBox(n, RowHeight()), MapPinnedBoth);
    InvalidateBox(&box);
}

void ETable::DrawHeaderLine(long n, const char* text) {
    // Header lines stay put both ways, as the strip above the grid does when the
    // columns scroll.
    ERECT box = VirtualToEvent(HeaderLineBox(n, RowHeight()), MapPinnedBoth);
    // A refused BeginChanges must not be matched by EndChanges, so the method leaves at once.
    if (!BeginChanges()) return;
    CELLFORMAT f;
    f.justification = JustifyLeft;
    CGRect fill = RemapRect(box);
    DrawTextBox(0, fill, fill, NormalState, f, text ? text : "");
    EndChanges();
}
