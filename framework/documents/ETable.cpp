// The grid: layout, column fitting, drawing, the focus cell with its autoscroll, keys
// and mouse.
#include "documents/ETable.h"

#include "documents/ERectSelect.h"
#include "shell/InputKeys.h"
#include "documents/PlatformEditField.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool Meets(const ERECT& a, const ERECT& b) {
    return ERECT::Intersect(a, b);
}

} // namespace

// ---- the axes

long HTableScroll::PageSizeUp(long at) {
    // If columns 3 to 5 fit before at = 6, LeftToPinRight(5) answers 3 and the page is 3 columns.
    // If not even column 5 fits, it answers 6 and the page is 0.
    return table ? at - table->LeftToPinRight(at - 1) : pageSize;
}

long HTableScroll::PageSizeDown(long at) {
    return table ? table->RightToPinLeft(at) + 1 - at : pageSize;
}

double HTableScroll::DeltaX(long a, long b) {
    return table ? table->HDelta(a, b) : EViewScroll::DeltaX(a, b);
}

double HTableScroll::Delta(long items) {
    // HDelta turns negative for a move backwards; the length of the move is wanted here, without
    // its sign.
    return table ? std::fabs(DeltaX(topItem, topItem + items)) : EViewScroll::Delta(items);
}

double VTableScroll::Position(long row) {
    return table ? static_cast<double>(table->VirtualRow(row)) * itemSize : EViewScroll::Position(row);
}

SpecificTable::SpecificTable() = default;
SpecificTable::~SpecificTable() = default;

// ---- construction

ETable::ETable() {
    // Both axis bases have a SetTable, so each call names its base. With a null table the axes
    // would use their plain page size and the EViewScroll arithmetic.
    HTableScroll::SetTable(this);
    VTableScroll::SetTable(this);
    SetFocusVisibility(0);
}

ETable::~ETable() {
    // Derived parts are already destroyed here, so this class's own DetachView is the one that can
    // run.
    ETable::DetachView();
}

void ETable::DetachView() {
    // The edit field and the borrowed view pointers are dropped before the base class detaches the
    // view they refer to.
    editField.reset();
    HAxis().SetView(nullptr);
    VAxis().SetView(nullptr);
    dragView = nullptr;
    EEventHandler::DetachView();
}

void ETable::InitializeControls(std::unique_ptr<SpecificView> view) {
    // The view has to be adopted first, as the axes and the drag code are given what ScrollView
    // answers afterwards.
    AdoptView(std::move(view));
    HAxis().SetView(ScrollView());
    VAxis().SetView(ScrollView());
    dragView = ScrollView();
}

void ETable::FinalPrep() {
    if (ScrollView()) {
        HAxis().SetView(ScrollView());
        VAxis().SetView(ScrollView());
    }
    dragView = ScrollView();
    InitializeFontInfo();
}

void ETable::InitializeFontInfo() {
    BeginChanges();
    FixFont();
    FONTSIZEINFO info;
    FontSizeInfo(&info);
    UnfixFont(0);
    EndChanges();
    // The widest character serves twice: as the total horizontal inset of a cell and as the upper
    // estimate of a character's width in DisplayCell.
    cellInset = characterWidth = static_cast<double>(info.widest);
    lineHeight = static_cast<double>(info.lineHeight);
}

void ETable::SetSpacing(long lines) {
    spacing = std::max(lines, 1L);
    // SetTableRect adds AboveTable to the top it is given, and tableRect already contains it. With
    // 10 points above and a stored top of 60, 50 is passed and 60 comes out again; passing 60
    // would move the grid down at each call.
    SetTableRect(ERECT{tableRect.top - AboveTable(), tableRect.left, tableRect.bottom, tableRect.right});
}

// ---- the owner's defaults

CONTENTFLAG ETable::Content(long, long, char* text, CELLFORMAT& f) {
    text[0] = 0;
    // Draw uses one format for many cells, so the span end is set here too, lest the one of an
    // earlier cell remain.
    f.spanEnd = SpanOwnColumn;
    return CellNone;
}

double ETable::HColumnSpan(long col, long end) {
    if (end == SpanOwnColumn) return HColumnWidth(col);
    // The two markers are tested before end is compared with col, as they are not column numbers.
    // For the right edge the answer is the view's right coordinate, whatever col is; the drawing
    // code works out that case itself.
    if (end == SpanRightEdge) return HAxis().ViewRect().right;
    if (end < col) return 0.0;
    double width = 0.0;
    for (long c = col; c <= end; ++c)
        width += HColumnWidth(c);
    return width;
}

CCSTATE ETable::DisplayState(LOGICAL selected, CONTENTFLAG flag) {
    if (flag == CellNone) return HeaderState;
    if (selected) return SelectedState;
    return flag == CellData ? NormalState : HeaderState;
}

LOGICAL ETable::OnFocusChange(long row, long col, LOGICAL) {
    // The force argument plays no part here. For the cell that has the focus already the answer is
    // FALSE, and ChangeFocus then neither scrolls nor notifies.
    return row != FocusRow() || col != FocusColumn() ? TRUE : FALSE;
}

double ETable::ComputeFieldWidth(long n, char c) {
    return static_cast<double>(FieldWidth(n, c)) + cellInset;
}

// ---- layout

void ETable::SetTableRect(ERECT r) {
    if (lineHeight <= 0) InitializeFontInfo();
    r.top += AboveTable();
    tableRect = r;
    // Without a measured font (no view) there is nothing to lay out.
    if (lineHeight <= 0) return;
    // The row height comes first: RowHeight reads it back, and both the default height of the
    // column labels and the rows per page are computed from it.
    VAxis().SetItemSize(static_cast<double>(spacing) * lineHeight);
    ERECT h = r;
    h.left += VBorderWidth(0);
    HAxis().RepositionBar(&h);
    ERECT v = r;
    v.top += HBorderHeight();
    VAxis().RepositionBar(&v);
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    // The axes hold the last index, not the count. An empty table gives -1, so that the loops up
    // to LastItem do not run and RowCount answers 0.
    VAxis().SetMaximumVirtual(rows - 1);
    HAxis().SetMaximumVirtual(cols - 1);
    framedRect = r;
    // The pinned strips are the axes' label space, so that a page of the scroller is the
    // data area.
    HAxis().SetLabelSpace(h.left);
    HAxis().SetRect(h);
    // RightToPinLeft measures against the axis' view rectangle, so the page can be counted only
    // after SetRect.
    HAxis().SetPagesize(RightToPinLeft(0) + 1);
    VAxis().SetLabelSpace(v.top);
    VAxis().SetRect(v);
    VAxis().SetStep(1);
    VAxis().SetPagesize(VPageSizeDown(0));
    SetDataBox();
    ResetScrollBars();
    // The hook comes last and finds the page sizes, the data box and the scroll bars already set.
    SpecialSetup();
}

void ETable::SetDataBox() {
    ERECT h = HAxis().ViewRect(), v = VAxis().ViewRect();
    // The top comes from the vertical axis, below its label space, and the left from the
    // horizontal one, right of its label space.
    dataBox = ERECT{v.top, h.left, tableRect.bottom, tableRect.right};
}

long ETable::VPageSizeDown(long) {
    ERECT v = VAxis().ViewRect();
    // Only whole rows count: a height of 105 with rows of 20 makes a page of 5. The argument is
    // ignored because all rows are equally high, and a strip taller than the table leaves 0 rows
    // rather than a negative number.
    return static_cast<long>(std::floor(std::max(0.0, v.Height()) / RowHeight()));
}

void ETable::ClampLastTops() {
    // For an empty axis LastItem is below Minimum, hence the larger of the two as the new limit.
    for (EScrollObject* axis : {static_cast<EScrollObject*>(&HAxis()), static_cast<EScrollObject*>(&VAxis())})
        if (axis->LastTop() > axis->LastItem())
            axis->SetMaximumRange(std::max(axis->LastItem(), axis->Minimum()));
}

void ETable::ResetBounds() {
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    VAxis().SetMaximumVirtual(rows - 1);
    HAxis().SetMaximumVirtual(cols - 1);
    // The extents below are computed from LastTop, so it must first be brought within the new
    // number of items.
    ClampLastTops();
    // Large enough that the last allowed top row and column can be scrolled to.
    ERECT v = VAxis().ViewRect(), h = HAxis().ViewRect();
    // With a last top row of 40 and rows of 20 points, down is 800, and a view ending at 300 gets
    // a virtual height of 1100. Scrolled by the full 800, the view then has row 40 at its top.
    double down = std::max(0.0, VAxis().Position(std::max(VAxis().LastTop(), VAxis().Minimum())));
    double across = std::max(0.0, HAxis().Position(std::max(HAxis().LastTop(), HAxis().Minimum())));
    VAxis().SetVirtualRect(ERECT{0, v.left, v.bottom + down, v.right});
    HAxis().SetVirtualRect(ERECT{h.top, 0, h.bottom, h.right + across});
    HAxis().UpdateControl();
    VAxis().UpdateControl();
}

void ETable::ResetScrollBars() {
    ResetBounds();
    // Moving an axis to its own Top keeps the position where it can and applies the new bounds to
    // it.
    HAxis().MoveScrollTo(HAxis().Top());
    VAxis().MoveScrollTo(VAxis().Top());
}

void ETable::CorrectFocus() {
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    // A focus still inside the table keeps its place and its visibility; with 5 rows left, a focus
    // on row 9 goes to row 4.
    if (FocusRow() < rows && FocusColumn() < cols) return;
    SetFocusVisibility(0);
    VAxis().SetFocusItem(std::min(FocusRow(), rows - 1), NoScrolling);
    HAxis().SetFocusItem(std::min(FocusColumn(), cols - 1), NoScrolling);
}

// ---- column fitting

long ETable::RightToPinLeft(long left) {
    long last = HAxis().LastItem();
    // Answering left - 1 makes the usual count, answer + 1 - left, come out as 0.
    if (left > last) return left - 1;
    ERECT h = HAxis().ViewRect();
    double x = h.left;
    for (long c = left; c <= last; ++c) {
        x += HColumnWidth(c);
        // A column ending exactly on the right edge still fits. With a data area from 40 to 200
        // and columns of 60, x becomes 100, 160 and 220, so the answer is left + 1: two columns.
        if (x > h.right) return c - 1;
    }
    return last;
}

long ETable::LeftToPinRight(long right) {
    long first = HAxis().Minimum();
    if (right < first) return right + 1;
    ERECT h = HAxis().ViewRect();
    // Only the sum of the widths matters, so the columns are added up from the left edge although
    // they would be shown against the right one. With the area 40 to 200, columns of 60 and right
    // = 7, column 5 overflows and the answer is 6.
    double x = h.left;
    for (long c = right; c >= first; --c) {
        x += HColumnWidth(c);
        if (x > h.right) return c + 1;
    }
    return first;
}

double ETable::HDelta(long a, long b) {
    double width = 0.0;
    // The column with the higher number is left out: for widths 30, 50 and 40, HDelta(0, 2) is 80
    // and HDelta(2, 0) is -80. Equal columns give zero.
    for (long c = std::min(a, b); c < std::max(a, b); ++c)
        width += HColumnWidth(c);
    return b <= a ? -width : width;
}

// ---- cells

ERECT ETable::VirtualFieldCell(long row, long col) {
    double top = VAxis().Position(row);
    double left = HAxis().Position(col);
    return ERECT{top, left, top + RowHeight(), left + HColumnWidth(col)};
}

ERECT ETable::VirtualCell(long row, long col) {
    ERECT r = VirtualFieldCell(row, col);
    // Field coordinates start at cell (0, 0); adding the heights and widths of the pinned strips
    // gives the place in the document view.
    double down = VAxis().ViewRect().top, across = HAxis().ViewRect().left;
    return ERECT{r.top + down, r.left + across, r.bottom + down, r.right + across};
}

ERECT ETable::VirtualAnchorCell() {
    return VirtualFieldCell(TopRow(), LeftColumn());
}

LOGICAL ETable::PtToCell(EPOINT p, long& row, long& col, LOGICAL) {
    EPOINT field = FieldPoint(p);
    // This value survives only when the row test fails. A miss sideways leaves the negative code
    // of the column lookup in col, so callers should go by the answer and not compare col with -3.
    col = -3;
    row = FieldPointToVScroll(field);
    if (row < 0) return FALSE;
    col = FieldPointToHScroll(field);
    return col >= 0 ? TRUE : FALSE;
}

LOGICAL ETable::CellRect(long row, long col, ERECT& r, LOGICAL fully) {
    r = VirtualToEvent(VirtualCell(row, col), MapScrolls);
    return fully ? IsFullyVisible(r) : IsVisible(r);
}

// ---- redrawing

void ETable::InvalidateData() {
    // The data box is stored at its unscrolled place; pinning it both ways moves it to where the
    // visible area now begins.
    ERECT r = VirtualToEvent(dataBox, MapPinnedBoth);
    InvalidateBox(&r);
}

void ETable::InvalidateAll() {
    ERECT r = VirtualToEvent(tableRect, MapPinnedBoth);
    InvalidateBox(&r);
}

void ETable::ReDisplayCell(long row, long col) {
    ERECT r = VirtualCell(row, col);
    if (IsVisible(r)) InvalidateBox(&r);
}

void ETable::DrawSingleRow(long row) {
    ERECT r = VirtualCell(row, LeftColumn());
    if (!IsVisible(r)) return;
    // The rectangle is widened from the left column's cell to the whole visible row, starting at
    // the data area so that the row label is not redrawn.
    r.left = FieldOrigin().h;
    UnusedSpaceH(r);
    InvalidateBox(&r);
}

void ETable::ShowDragBox(ERECT r, LOGICAL show) {
    SetDropTarget(show ? 1 : 0, RemapRect(r));
    InvalidateBox(&r);
}

void ETable::UpdateDone(ERECT r) {
    ValidateBox(&r);
}

void ETable::Paint() {
    if (!paintRequest) return;
    Draw(updateRect);
    SetUpdate(updateRect, 0);
}

void ETable::DisplayCell(ERECT box, CCSTATE state, CELLFORMAT& f, const char* text, const ERECT* shown) {
    CGRect cell = RemapRect(box);
    // Two rectangles are kept apart: fill is the part that gets painted, while the text is placed
    // by the full cell. A cell half scrolled away thus shows its text cut off and not shifted.
    CGRect fill = shown ? RemapRect(ERECT::IntersectionOf(box, *shown)) : cell;
    if (fill.IsEmpty() || !DrawCheck(fill)) return;
    // Half the inset is left free on each side: a cell at 100, 80 wide, with an inset of 8, has
    // its text between 104 and 176.
    CGRect inside{cell.x + cellInset / 2, cell.y, cell.width - cellInset, cell.height};
    if (!text || !*text) {
        DrawTextBox(0, fill, fill, state, f, "");
        return;
    }
    // A text that may be wider than its cell, or a cell only partly shown, is drawn
    // clipped, so that it spills neither into its neighbours nor out of the grid.
    SpecificView* view = DisplayReference();
    size_t length = std::strlen(text);
    // The cheap estimate spares most measuring: 5 bytes at 8 points make 40 and surely fit in 72,
    // so StringWidth is called only when the estimate is too wide. A character of several bytes
    // merely makes the estimate larger.
    bool clipped = view && (shown || (static_cast<double>(length) * characterWidth > inside.width &&
                                      view->StringWidth(text, length) > inside.width));
    if (clipped) view->ClipTo(&fill);
    DrawTextBox(0, inside, fill, state, f, text);
    // The clip must be lifted again, or the cells drawn next would be cut to this one.
    if (clipped) view->ClipTo(nullptr);
}

double ETable::DrawSpanFromLeft(long row, ERECT band, ERECT update, char* text, CELLFORMAT& f) {
    EPOINT origin = FieldOrigin();
    long first = LeftColumn();
    // The search ends at the first column or 256 columns back, whichever comes first.
    long stop = std::max(HAxis().Minimum(), first - SpanLookBack);
    for (long c = first - 1; c >= stop; --c) {
        text[0] = 0;
        f.selected = FALSE;
        CONTENTFLAG flag = Content(row, c, text, f);
        if (flag == CellNone) return origin.h;
        // A column that is not drawn may be covered by a cell further left, so the search goes on.
        // The first real cell found settles the matter, and an empty one means that nothing spans
        // in.
        if (flag != CellData && flag != CellLabelColours) continue;
        CutAtCharacter(text, TableTextSize);
        // The cell ends before the first visible column, so it has no part to show.
        if (f.spanEnd != SpanRightEdge && f.spanEnd < first) return origin.h;
        // With first = 5, c = 3 and columns of 60, the cell starts 120 points left of the data
        // area. DisplayCell needs this true left edge to place the text.
        double left = origin.h - HDelta(c, first);
        double right = f.spanEnd == SpanRightEdge ? VisibleRect().MaxX() : left + HColumnSpan(c, f.spanEnd);
        ERECT cell{band.top, left, band.bottom, right};
        // Painting is limited to the data area, as the cell's true rectangle would run across the
        // row labels.
        ERECT data{band.top, origin.h, band.bottom, VisibleRect().MaxX()};
        f.style = 0;
        if (Meets(cell, update) && Meets(cell, data))
            DisplayCell(cell, DisplayState(f.selected, flag), f, text, &data);
        // The end is reported even if nothing was painted because the update lies elsewhere; Draw
        // needs it to know where the free space begins.
        return std::max(origin.h, right);
    }
    return origin.h;
}

void ETable::Draw(ERECT update) {
    // When drawing cannot begin, the update is still reported as done.
    if (!BeginChanges()) {
        UpdateDone(update);
        return;
    }
    FixFont();
    CGRect visible = VisibleRect();
    char text[TableTextSize];
    CELLFORMAT f;
    // Column labels, centred whatever the owner answers.
    double labelsEnd = FieldOrigin().h;
    ERECT band = ColLabelCell(HAxis().Minimum());
    band.left = band.right = labelsEnd;
    for (long c = LeftColumn(); c <= HAxis().LastItem(); ++c) {
        ERECT label = ColLabelCell(c);
        if (FieldTestH(label.left) == -1 || label.left >= update.right) break;
        // Advanced before the update test, so that labels skipped as outside it still count when
        // the rest of the strip is filled.
        labelsEnd = label.right;
        if (!Meets(label, update)) continue;
        JSTATE justification = JustifyCentre;
        text[0] = 0;
        HBorder(c, text, justification);
        CutAtCharacter(text, TableTextSize);
        f.justification = JustifyCentre;
        f.style = 0;
        DisplayCell(label, HeaderState, f, text);
    }
    ERECT rest{band.top, labelsEnd, band.bottom, labelsEnd};
    UnusedSpaceH(rest);
    CELLFORMAT plain;
    if (Meets(rest, update)) DisplayCell(ERECT::IntersectionOf(rest, update), HeaderState, plain, nullptr);
    // The corner above the row labels.
    ERECT corner{band.top, visible.x, band.bottom, visible.x + LabelWidth()};
    if (Meets(corner, update)) DisplayCell(corner, HeaderState, plain, nullptr);

    // Starting at the lower edge of the pinned strip lets a table without rows be filled from
    // there down.
    double rowsEnd = visible.y + TopStrip();
    for (long r = TopRow(); r <= VAxis().LastItem(); ++r) {
        ERECT label = RowLabelCell(r);
        if (FieldTestV(label.top) == -1 || label.top >= update.bottom) break;
        rowsEnd = label.bottom;
        // Rows have one height and nothing spans them: a row above the update is skipped.
        if (label.bottom <= update.top) continue;
        if (Meets(label, update)) {
            JSTATE justification = JustifyRight;
            text[0] = 0;
            VBorder(r, text, justification);
            CutAtCharacter(text, TableTextSize);
            f.justification = justification;
            f.style = 0;
            // The format is shared with the data cells, so the span end left by the previous row
            // is cleared for the label.
            f.spanEnd = SpanOwnColumn;
            DisplayCell(label, HeaderState, f, text);
        }
        double x = FieldOrigin().h;
        // A cell spanning in from a column scrolled off to the left shows its part.
        double drawnTo = LeftColumn() > HAxis().Minimum() ? DrawSpanFromLeft(r, label, update, text, f) : x;
        // Columns under a spanning cell are asked for as well; their owner answers CellNotDrawn
        // for them, which keeps the span from being painted over.
        for (long c = LeftColumn(); c <= HAxis().LastItem(); ++c) {
            // A cell beginning at the update's right edge shows nothing of itself there.
            if (FieldTestH(x) == -1 || x >= update.right) break;
            text[0] = 0;
            f.selected = FALSE;
            CONTENTFLAG flag = Content(r, c, text, f);
            CutAtCharacter(text, TableTextSize);
            double right = x + HColumnWidth(c);
            if (flag == CellData || flag == CellLabelColours)
                right =
                    f.spanEnd == SpanRightEdge ? visible.x + visible.width : x + HColumnSpan(c, f.spanEnd);
            f.style = 0;
            ERECT cell{label.top, x, label.bottom, right};
            if (Meets(cell, update)) {
                // An empty cell still paints its box, without text; a cell answered as not drawn
                // matches neither branch.
                if (flag == CellNone)
                    DisplayCell(cell, DisplayState(f.selected, flag), f, nullptr);
                else if (flag == CellData || flag == CellLabelColours)
                    DisplayCell(cell, DisplayState(f.selected, flag), f, text);
            }
            if (flag == CellData || flag == CellLabelColours || flag == CellNone)
                drawnTo = std::max(drawnTo, right);
            // x moves by the column's own width even after a spanning cell, because the next turn
            // handles the next column. How far the paint reaches is kept separately in drawnTo.
            x += HColumnWidth(c);
            drawnTo = std::max(drawnTo, x);
        }
        // Filling starts at drawnTo and not at x: a last column ending at 200 whose cell spans to
        // 300 would otherwise lose its last 100 points.
        ERECT after{label.top, drawnTo, label.bottom, drawnTo};
        UnusedSpaceH(after);
        if (Meets(after, update))
            DisplayCell(ERECT::IntersectionOf(after, update), NormalState, plain, nullptr);
    }
    // Below the last row: label colours under the row labels, the plain colour beside.
    ERECT under{rowsEnd, visible.x, rowsEnd, visible.x + LabelWidth()};
    UnusedSpaceV(under);
    if (Meets(under, update)) DisplayCell(ERECT::IntersectionOf(under, update), HeaderState, plain, nullptr);
    ERECT beside{rowsEnd, visible.x + LabelWidth(), rowsEnd, visible.x + LabelWidth()};
    UnusedSpaceV(beside);
    UnusedSpaceH(beside);
    if (Meets(beside, update))
        DisplayCell(ERECT::IntersectionOf(beside, update), NormalState, plain, nullptr);
    // The extras and highlights come after the cells so that they lie on top, and before the font
    // and the drawing bracket are released.
    SpecialPostDraw();
    ShowSpecialHighlights();
    UpdateDone(update);
    UnfixFont(0);
    EndChanges();
}

void ETable::ShowSelections() {
    EPOINT origin = FieldOrigin();
    double x = origin.h;
    for (long c = LeftColumn(); c <= HAxis().LastItem() && FieldTestH(x) != -1; ++c) {
        double y = origin.v;
        for (long r = TopRow(); r <= VAxis().LastItem() && FieldTestV(y) != -1; ++r) {
            // Changed cells are only invalidated here; the painting follows with the update. The
            // loops start at the top left visible cell and end past the visible area, so cells out
            // of sight cost nothing.
            if (ChangedAppearance(r, c)) ReDisplayCell(r, c);
            y += VRowHeight(r);
        }
        x += HColumnWidth(c);
    }
}

// ---- the focus

LOGICAL ETable::GetFocusBox(CGRect& box) {
    // With an empty table the counts are 0, so a focus at (0, 0) gets no box.
    if (FocusRow() >= RowCount() || FocusColumn() >= ColumnCount()) return FALSE;
    ERECT cell = VirtualCell(FocusRow(), FocusColumn());
    if (!IsVisible(cell)) return FALSE;
    // The hook changes the rectangle while it is still in zone coordinates, before the conversion
    // for the platform.
    AdjustFocusBox(cell);
    box = RemapRect(cell);
    return TRUE;
}

LOGICAL ETable::GetPreviousFocusBox(CGRect& box) {
    if (!FocusEnabled()) return FALSE;
    // The table may have shrunk since the last move, so the remembered cell is checked against the
    // present counts.
    if (previousRow >= RowCount() || previousColumn >= ColumnCount()) return FALSE;
    ERECT cell = VirtualCell(previousRow, previousColumn);
    if (!IsVisible(cell)) return FALSE;
    AdjustFocusBox(cell);
    box = RemapRect(cell);
    return TRUE;
}

void ETable::ChangeFocus(long row, long col, LOGICAL force) {
    long oldRow = FocusRow(), oldCol = FocusColumn();
    if (!OnFocusChange(row, col, force)) return;
    VAxis().SetFocusItem(row, NoScrolling);
    HAxis().SetFocusItem(col, NoScrolling);
    // The focus is read back from the axes rather than compared with the arguments, so the
    // previous cell is replaced only if the focus really moved.
    if (FocusRow() != oldRow || FocusColumn() != oldCol) {
        previousRow = oldRow;
        previousColumn = oldCol;
    }
    PostFocusChange();
    PreInvalidate();
    // The old position is passed on because the kind of scroll depends on how far the focus moved,
    // and from where.
    AutoScroll(oldRow, oldCol);
    PostInvalidate();
}

void ETable::AutoScroll(long oldRow, long oldCol) {
    long top = TopRow(), left = LeftColumn();
    long row = FocusRow(), col = FocusColumn();
    long page = VAxis().PageSize();
    long shown = RightToPinLeft(left) + 1 - left;
    // A cell already fully in view needs no scrolling, wherever the focus came from.
    if (IsFullyVisible(VirtualCell(row, col))) return;
    HViewScroll& h = HAxis();
    VViewScroll& v = VAxis();
    if (row - top >= 0 && row - top < page) {
        // The row is shown: the focus moved sideways.
        long o = oldCol - left;
        // o is the old column's place in the view, d the number of columns moved to the right and
        // e the number moved to the left. Going from column 4 to 6 with left = 2 gives o = 2, d =
        // 2 and e = -2.
        if (o >= 0 && o < shown) {
            long d = (col - left) - o;
            long e = o - (col - left);
            if (d == 1) {
                // One step to the right brings in just enough to make col the last column shown.
                // As widths differ, this can take more than one column off the left side.
                h.ScrollTo(LeftToPinRight(col));
                return;
            }
            if (d > 0 && d <= shown) {
                h.ScrollPageDown();
                return;
            }
            // A single step to the left is left out here and goes to ScrollTo below, with the new
            // column as its target.
            if (e > 0 && e <= shown && e != 1) {
                h.ScrollPageUp();
                return;
            }
        }
        h.ScrollTo(col);
    } else if (col - left >= 0 && col - left < shown) {
        // The column is shown: the focus moved up or down.
        long o = oldRow - top;
        if (o >= 0 && o < page) {
            long d = (row - top) - o;
            long e = o - (row - top);
            // Rows have one height, so a step of one row needs a scroll of just one row, unlike
            // the columns above.
            if (d == 1)
                v.ScrollDown();
            else if (d > 0 && d <= page)
                v.ScrollPageDown();
            else if (e == 1)
                v.ScrollUp();
            else if (e > 0 && e <= page)
                v.ScrollPageUp();
            else
                v.ScrollTo(row);
        } else {
            v.ScrollTo(row);
        }
    } else {
        // Neither row nor column is in view. A target within the first page goes back to the very
        // start, others become the first shown, up to the last allowed top. With a page of 10 and
        // a last top of 20, row 7 gives top 0 and row 25 gives top 20.
        long newLeft = col < RightToPinLeft(h.Minimum()) + 1 ? h.Minimum() : std::min(col, h.LastTop());
        long newTop = row < v.Minimum() + page ? v.Minimum() : std::min(row, v.LastTop());
        h.ScrollTo(newLeft);
        v.ScrollTo(newTop);
        ERECT framed = VirtualToEvent(framedRect, MapPinnedBoth);
        InvalidateBox(&framed);
    }
    if (paintRequest) InvalidateBox(&updateRect);
}

// ---- keys

LOGICAL ETable::DoKeyActivity(long kind, long key, unsigned long modifiers) {
    return HandleKeystroke2D(kind, key, modifiers);
}

LOGICAL ETable::HandleKeystroke2D(long, long key, unsigned long modifiers) {
    long code = MovementKey(key, modifiers);
    // FALSE leaves a key that is no movement to other handlers.
    if (code == 0) return FALSE;
    // The owner's hook sees the code before Return is turned into a direction.
    if (SpecialMovementKey(code)) return TRUE;
    // Code 11 becomes down (2) or right (4). If it stays 11, the switch adds no movement and the
    // target is the present cell.
    if (code == 11) code = returnDirection == ReturnDown ? 2 : returnDirection == ReturnRight ? 4 : 11;
    long row = FocusRow(), col = FocusColumn();
    long dr = 0, dc = 0;
    long page = VAxis().PageSize();
    bool columns = returnDirection == ReturnRight;
    switch (code) {
    case 1:
        dr = -1;
        break;
    case 2:
        dr = 1;
        break;
    case 3:
        dc = -1;
        break;
    case 4:
        dc = 1;
        break;
    case 5:
        dr = -page;
        break;
    case 6:
        dr = page;
        break;
    case 7:
        if (columns)
            dc = HAxis().Minimum() - col;
        else
            dr = VAxis().Minimum() - row;
        break;
    case 8:
        if (columns)
            dc = HAxis().LastItem() - col;
        else
            dr = VAxis().LastItem() - row;
        break;
    case 12:
        if (SpecialEscapeKey()) return TRUE;
        break;
    default:
        break;
    }
    // A page of 20 down from row 5 of 10 rows ends on row 9. The inner max keeps the upper limit
    // from falling below the lower one in an empty table, which std::clamp does not allow.
    long newRow = std::clamp(row + dr, VAxis().Minimum(), std::max(VAxis().LastItem(), VAxis().Minimum()));
    long newCol = std::clamp(col + dc, HAxis().Minimum(), std::max(HAxis().LastItem(), HAxis().Minimum()));
    SpecialPreMove(key, modifiers);
    ChangeFocus(newRow, newCol, FALSE);
    // The hook also runs when the focus was refused or did not move, so it must not take a move
    // for granted.
    SpecialPostMove(key, modifiers);
    return TRUE;
}

// ---- mouse

void ETable::OnMultipleChoice(unsigned long modifiers, void*) {
    MouseSelectRange(modifiers, mouseSelection ? FALSE : TRUE);
}

void ETable::OnDelayedSelect(EPOINT, unsigned long modifiers) {
    MouseSelectRange(modifiers, mouseSelection ? FALSE : TRUE);
}

LOGICAL ETable::DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) {
    if (SpecialMouseCheck(kind, modifiers, p)) return FALSE;
    SPREADPOSITION cell{FocusRow(), FocusColumn()};
    // Holds the focus from before this event, so that CheckDoubleClick can compare it with the
    // cell reached.
    SPREADPOSITION previous = cell;
    if (anchorState == 0) SetSelectAnchor();
    CGPoint at = RemapPoint(p);
    long h = FieldTestH(at.x), v = FieldTestV(at.y);
    if (CheckForDrag(kind, p)) return FALSE;
    if (h == 0 && v == 0) {
        if (kind == MouseUpKind) return CheckMouseUp(p, modifiers);
        if (kind == MouseDoubleClickKind && !doubleClickOption) return FALSE;
        if (kind > MouseUpKind) return FALSE;
        long row = 0, col = 0;
        if (PtToCell(p, row, col, FALSE)) {
            ChangeFocus(row, col, FALSE);
            // The focus is read back since OnFocusChange may have refused the clicked cell.
            cell = SPREADPOSITION{FocusRow(), FocusColumn()};
        }
    } else if (kind == MouseDragKind && (h == 0 || v == 0)) {
        // Dragging past an edge moves the focus one cell a drag event; the focus change
        // scrolls it into view.
        long row = FocusRow(), col = FocusColumn();
        // Each direction moves the focus only while the axis can still scroll that way; with the
        // first column shown, dragging past the left edge changes nothing.
        if (h == 1 && LeftColumn() > HAxis().Minimum()) --col;
        if (h == -1 && LeftColumn() < HAxis().LastTop()) ++col;
        if (v == 1 && TopRow() > VAxis().Minimum()) --row;
        if (v == -1 && TopRow() < VAxis().LastTop()) ++row;
        if (row != FocusRow() || col != FocusColumn()) ChangeFocus(row, col, FALSE);
        cell = SPREADPOSITION{FocusRow(), FocusColumn()};
    } else {
        return kind == MouseUpKind ? CheckMouseUp(p, modifiers) : FALSE;
    }
    // A grid without cells has nothing to select.
    if (RowCount() <= 0 || ColumnCount() <= 0) return TRUE;
    // An event taken as a double click does not reach the selection as well.
    if (!CheckDoubleClick(kind, &cell, &previous)) CheckSelect(kind, modifiers, &cell);
    return TRUE;
}

void ETable::CheckMouseScroll(EPOINT p) {
    CGPoint at = RemapPoint(p);
    long h = FieldTestH(at.x), v = FieldTestV(at.y);
    // Each test wants the point level with the data area on the other axis, so a point off a
    // corner scrolls nothing. The axes are moved directly and the focus stays where it is, unlike
    // when a selection is dragged.
    if (v == 0 && h == 1) HAxis().ScrollUp();
    if (v == 0 && h == -1) HAxis().ScrollDown();
    if (h == 0 && v == 1) VAxis().ScrollUp();
    if (h == 0 && v == -1) VAxis().ScrollDown();
}

void ETable::DoHScroll(long part, long value) {
    HAxis().HandleControlMouse(part, value);
}

void ETable::DoVScroll(long part, long value) {
    VAxis().HandleControlMouse(part, value);
}
