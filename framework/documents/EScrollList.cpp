// The scrolling text list: layout in rows, drawing on tab stops, keys and mouse, and
// the platform half that keeps the scroll position in whole rows.
#include "documents/EScrollList.h"

#include "shell/InputKeys.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Shows rows of text in a scrolling view and turns keys and mouse events into focus moves and
// selections. Font metrics come first: they give the row height, from which SetListRect works out
// the page size and ResetBounds the scrolling range. Painting goes from Paint to Draw, which asks
// the owner for each row's text and has OutputText set it on tab stops. Input handlers set a
// selection anchor before they move the focus, then extend the selection. The header is drawn at
// the top of the visible part, so hit tests and visibility checks leave its height out.
EScrollList::EScrollList(unsigned short options) {
    InitializeSettings(options);
}

EScrollList::~EScrollList() {
    // Named with its class because a virtual call in a destructor does not reach derived classes;
    // this makes plain which version runs.
    EScrollList::DetachView();
}

void EScrollList::DetachView() {
    SetView(nullptr);
    dragView = nullptr;
    EEventHandler::DetachView();
}

void EScrollList::FinalPrep() {
    if (ScrollView()) SetView(ScrollView());
    InitializeFontInfo();
    dragView = ScrollView();
}

void EScrollList::InitializeControls(std::unique_ptr<SpecificView> view) {
    AdoptView(std::move(view));
    // The pointer was moved away in the line above, so the view is fetched back through
    // ScrollView.
    SetView(ScrollView());
    dragView = ScrollView();
}

void EScrollList::InitializeFontInfo() {
    // The font is fixed only while it is measured; each FixFont needs its UnfixFont, inside the
    // BeginChanges and EndChanges pair.
    BeginChanges();
    FixFont();
    FONTSIZEINFO info;
    FontSizeInfo(&info);
    UnfixFont(0);
    EndChanges();
    lineHeight = static_cast<double>(info.lineHeight);
    ascent = static_cast<double>(info.ascent);
    widest = static_cast<double>(info.widest);
    Resolve();
    // A row is spacing text lines high: spacing 2 with a line height of 14 gives 28. Without a
    // line height the item size is left alone, as others divide by it.
    if (lineHeight > 0) SetItemSize(static_cast<double>(spacing) * lineHeight);
}

void EScrollList::SetListRect(ERECT r) {
    if (lineHeight == 0) InitializeFontInfo();
    // Stored before the header is cut off, so SetSpacing can lay out again from the full rectangle
    // without losing the header's height twice.
    listRect = r;
    double item = static_cast<double>(spacing) * lineHeight;
    if (item > 0) SetItemSize(item);
    double header = HeaderSpace();
    r.top += header;
    SetRect(r);
    SetLabelSpace(header);
    RepositionBar(&viewRect);
    // Only whole rows count: a height of 100 with 14-high rows gives 7. A header taller than the
    // list gives 0 rather than a negative page.
    long rows = item > 0 ? static_cast<long>(std::floor(std::max(0.0, r.Height()) / item)) : 0;
    SetPagesize(rows);
    ResetBounds();
    FixMaximumRange();
}

void EScrollList::SetSpacing(long lines) {
    spacing = lines < 1 ? 1 : lines;
    SetListRect(listRect);
}

void EScrollList::ResetBounds() {
    // Comes first because the focus check and the height below depend on the last row. An empty
    // list gets -1.
    SetMaximumVirtual(Rows() - 1);
    // A focus row that went away with the rows moves to the last one left.
    long before = focusItem;
    FixFocus();
    if (focusItem != before) {
        previousFocusItem = before;
        PostFocusChange();
    }
    // Before the font is measured there is no row height to build a scrolling range from;
    // SetListRect measures it and comes back here.
    if (lineHeight <= 0) return;
    // Tall enough that every top row down to the last allowed one can be scrolled to.
    double height = RequiredRange(minimum, lastItem + 1) + viewRect.Height();
    SetVirtualRect(ERECT{0, 0, height, viewRect.left + TextWidth()});
    UpdateControl();
}

long EScrollList::PointToVirtual(EPOINT p) {
    // Rounds down instead of towards zero, so a point just above the first row gives -1 and not
    // row 0. The result is not held to the last row, so callers must expect rows past the end.
    return static_cast<long>(std::floor((p.v - viewRect.top) / ItemSize()));
}

ERECT EScrollList::VirtualFieldCell(long row) {
    // Measured from the top left of the rows; VirtualCell adds the place of viewRect to get the
    // band used for drawing and invalidating.
    double top = Position(row);
    return ERECT{top, 0, top + ItemSize(), TextWidth()};
}

ERECT EScrollList::VirtualCell(long row) {
    ERECT r = VirtualFieldCell(row);
    r.top += viewRect.top;
    r.bottom += viewRect.top;
    r.left += viewRect.left;
    r.right += viewRect.left;
    return r;
}

long EScrollList::GetDrawBase() {
    return std::max(topItem, 0L);
}

double EScrollList::TabFieldWidth(char c, long n) {
    // The added widest leaves room for the margins that OutputText takes off both sides of a
    // field.
    return static_cast<double>(FieldWidth(n, c)) + widest;
}

void EScrollList::SetFocusItem(long row, SCREENPOSITION where) {
    VViewScroll::SetFocusItem(row, where);
    // Without selectionOption the selection follows the focus, so each focus change made through
    // here also selects.
    if (!selectionOption) UnAnchoredSelect(TRUE, mouseSelection ? FALSE : TRUE);
}

void EScrollList::CopyFocus(void* cell) {
    *static_cast<long*>(cell) = focusItem;
}

LOGICAL EScrollList::SameFocus(void* a, void* b) {
    return *static_cast<long*>(a) == *static_cast<long*>(b) ? TRUE : FALSE;
}

void EScrollList::OnMultipleChoice(unsigned long modifiers, void*) {
    MouseSelectRange(modifiers, mouseSelection ? FALSE : TRUE);
}

void EScrollList::OnDelayedSelect(EPOINT, unsigned long modifiers) {
    MouseSelectRange(modifiers, mouseSelection ? FALSE : TRUE);
}

LOGICAL EScrollList::GetFocusBox(CGRect& r) {
    // The focus may be on no row at all, or on one that has gone. On FALSE the caller's rectangle
    // is left untouched.
    if (focusItem < 0 || focusItem >= Rows()) return FALSE;
    ERECT band = VirtualCell(focusItem);
    if (!IsVisible(band)) return FALSE;
    r = RemapRect(band);
    return TRUE;
}

LOGICAL EScrollList::GetPreviousFocusBox(CGRect& r) {
    if (previousFocusItem < 0 || previousFocusItem >= Rows()) return FALSE;
    ERECT band = VirtualCell(previousFocusItem);
    if (!IsVisible(band)) return FALSE;
    r = RemapRect(band);
    return TRUE;
}

void EScrollList::InvalidateAll(LOGICAL header) {
    ERECT r = viewRect;
    if (header) r.top -= HeaderSpace();
    // viewRect does not move with scrolling, so it is shifted by the visible origin to cover what
    // is on screen now.
    r = OnScreen(r);
    InvalidateBox(&r);
}

void EScrollList::DrawSingleLine(long row) {
    // Only marks the band for repainting; Draw fetches the text later. A row out of sight needs no
    // mark.
    ERECT band = VirtualCell(row);
    if (IsVisible(band)) InvalidateBox(&band);
}

void EScrollList::ShowSelections() {
    // Reaches one row past the page because a row cut off at the bottom can still be partly
    // visible.
    long last = std::min(topItem + pageSize, lastItem);
    for (long row = std::max(topItem, 0L); row <= last; ++row)
        if (ChangedAppearance(row)) DrawSingleLine(row);
}

void EScrollList::ShowDragBox(long row, LOGICAL on, ERECT* limits) {
    ERECT band = VirtualCell(row);
    if (limits) {
        band.top = std::max(band.top, limits->top);
        band.bottom = std::min(band.bottom, limits->bottom);
    }
    bool visible = row >= 0 && row < Rows() && IsVisible(band);
    // Switching the box off repaints the band as well, which removes the old highlight. For a row
    // out of sight the last rectangle is kept and the target is turned off.
    SetDropTarget(on && visible ? 1 : 0, visible ? RemapRect(band) : dropRect);
    if (visible) InvalidateBox(&band);
}

void EScrollList::CheckMouseScroll(EPOINT p) {
    long where = FieldTestV(RemapPoint(p).y);
    if (where < 0)
        ScrollDown();
    else if (where > 0)
        ScrollUp();
}

void EScrollList::Paint() {
    // Clearing the update after drawing keeps the same area from being painted again on the next
    // call.
    if (!paintRequest) return;
    Draw(updateRect, GetDrawBase());
    SetUpdate(updateRect, 0);
}

void EScrollList::EraseBand(ERECT band, CCSTATE state) {
    CELLFORMAT format;
    CGRect box = RemapRect(band);
    // An empty text still fills the box with the background of the given state.
    DrawTextBox(0, box, box, state, format, "");
}

void EScrollList::Draw(ERECT update, long firstRow) {
    double header = HeaderSpace();
    BeginChanges();
    FixFont();
    char text[ListLineSize];
    long rows = Rows();
    // One row more than the page, so that rows partly visible at the bottom are painted or erased
    // too; bands outside the update are skipped.
    long last = topItem + pageSize + 1;
    for (long row = firstRow; row <= last; ++row) {
        ERECT band = VirtualCell(row);
        if (!ERECT::Intersect(band, update)) continue;
        LOGICAL selected = FALSE;
        text[0] = 0;
        // Rows past the end are never asked for, whatever the owner's count was before.
        if (row < 0 || row >= rows || !GetText(row, text, selected)) {
            EraseBand(band, NormalState);
            continue;
        }
        CutAtCharacter(text, ListLineSize);
        OutputText(text, band, selected ? SelectedState : NormalState);
    }
    // Comes after the rows, because a partly scrolled row may reach under the header and must be
    // painted over.
    if (header != 0) {
        ERECT band = HeaderEvent();
        if (ERECT::Intersect(band, update)) {
            // Emptied first, so an owner that writes no header gets a blank one instead of the
            // last row's text.
            text[0] = 0;
            GetHeader(text);
            CutAtCharacter(text, ListLineSize);
            EraseBand(band, HeaderState);
            OutputText(text, band, HeaderState);
        }
    }
    ShowSpecialHighlights();
    ValidateBox(&update);
    UnfixFont(0);
    EndChanges();
}

void EScrollList::OutputText(char* text, ERECT band, CCSTATE state) {
    CELLFORMAT format;
    long inset = TextInset();
    long field = 0;
    double left = band.left; // where the next field without a stop starts
    double lineTop = band.top;
    char* piece = text;
    for (;;) {
        char* end = piece + std::strcspn(piece, "\t\n");
        // The separator is replaced by a terminator while the piece is drawn and then put back, so
        // text must be writable but comes out unchanged.
        char cut = *end;
        *end = 0;
        ERECT box{lineTop, 0, band.bottom, 0};
        ERECT textBox = box;
        // Fills in the left and right of the stop, measured from the start of the line; the band's
        // left is added below.
        JSTATE justification = NextTabField(&box, field);
        if (justification == JustifyPastLastStop) {
            // Fields past the last stop follow one another in the rest of the line.
            box.left = left;
            box.right = band.right;
            textBox = box;
            justification = JustifyLeft;
            // With left at 100, a piece 40 wide and widest 10, the next piece starts at 150. Each
            // box runs to the band's right end, so a later piece paints over the tail of the one
            // before.
            left += static_cast<double>(StringWidth(piece)) + widest;
        } else {
            box.left += band.left;
            box.right += band.left;
            textBox = box;
            // The box covers the whole column for the background, while the text keeps about half
            // of widest free on each side.
            textBox.left += widest / 2;
            textBox.right -= (widest + 1) / 2;
            left = box.right;
            ++field;
        }
        format.justification = justification;
        format.spanEnd = SpanOwnColumn;
        DrawTextBox(inset, RemapRect(textBox), RemapRect(box), state, format, piece);
        *end = cut;
        if (cut == '\t') {
            piece = end + 1;
            continue;
        }
        // Paints the background right of the last field, so a selected row is coloured to its end
        // and no old pixels stay.
        if (left < band.right) {
            ERECT rest{lineTop, left, band.bottom, band.right};
            CELLFORMAT empty;
            empty.justification = JustifyRight;
            DrawTextBox(inset, RemapRect(rest), RemapRect(rest), state, empty, "");
        }
        if (cut == 0) return;
        piece = end + 1;
        // A newline starts a further text line within the same row, with the tab stops counted
        // from the first again.
        lineTop += lineHeight;
        field = 0;
        left = band.left;
    }
}

LOGICAL EScrollList::DoKeyActivity(long, long key, unsigned long modifiers) {
    // The navigator sees the key first: 0 means it took the key and the page moves to its match, 1
    // clears it and leaves the key unhandled, and other answers go on below.
    switch (NavigatorKeystroke(key, modifiers)) {
    case 0:
        MovePageTo(NavigatorSearch());
        return TRUE;
    case 1:
        NavigatorClear();
        return FALSE;
    default:
        break;
    }
    long code = MovementKey(key, modifiers);
    if (code == 12 && escapeOption) return FALSE;
    if (selectionOption) {
        if (code == 13) {
            UnAnchoredSelect(FALSE, FALSE);
            return TRUE;
        }
        if (code == 12) {
            // The bracket makes the deselection one selection process. Resetting anchorState makes
            // the next key or mouse event set a new anchor.
            BeginSelectionProcess();
            SelectAll(FALSE);
            EndSelectionProcess();
            anchorState = 0;
            return TRUE;
        }
    }
    // Must run before the focus moves, so that a range extended by this key starts at the old row.
    if (anchorState == 0) SetSelectAnchor();
    long before = focusItem;
    LOGICAL moved = FALSE;
    // A movement key that leaves the focus where it was, as at the end of the list, neither
    // selects nor counts as moved.
    if (KeystrokeMovement(key, modifiers) && focusItem != before) {
        moved = TRUE;
        KeyboardSelectRange(modifiers);
    }
    doubleClickState = code == 11 ? (doubleClickOption ? 2 : 1) : 0;
    return moved || doubleClickState == 2 ? TRUE : FALSE;
}

LOGICAL EScrollList::DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) {
    NavigatorClear();
    // Read before anything can move the focus, as the test at the end compares the new row with
    // it.
    long oldFocus = focusItem;
    long where = FieldTestV(RemapPoint(p).y);
    if (anchorState == 0) SetSelectAnchor();
    // A drag of rows that has begun takes the event over, and the selection stays as it is.
    if (CheckForDrag(kind, p)) return FALSE;
    // Only movements scroll a tracked drag: the release still ends it.
    if (kind == MouseDragKind && dragging && trackingOption) {
        if (where > 0)
            ScrollUp();
        else if (where < 0)
            ScrollDown();
        return FALSE;
    }
    long row = 0;
    if (where == 0) {
        // A release goes to CheckMouseUp both inside and outside the rows, so a press is ended
        // wherever the button comes up.
        if (kind == MouseUpKind) return CheckMouseUp(p, modifiers);
        if (kind == MouseDoubleClickKind && !doubleClickOption) return FALSE;
        row = PointToVirtual(p);
    } else {
        if (kind == MouseUpKind) return CheckMouseUp(p, modifiers);
        // Outside the rows only a drag has an effect; a press there, for example on the header, is
        // not handled.
        if (kind != MouseDragKind) return FALSE;
        // Dragging past an end moves the focus one row, scrolling it into view.
        if (where > 0)
            MoveUp();
        else
            MoveDown();
        row = focusItem;
    }
    // A drag within the focus row is left out, so small mouse movements do not select again and
    // again. A press on that row still goes through.
    if (!CheckDoubleClick(kind, &row, &oldFocus) && (kind != MouseDragKind || row != oldFocus)) {
        SetFocusItem(row, NoScrolling);
        CheckSelect(kind, modifiers, &row);
    }
    return TRUE;
}

CGRect EScrollList::VisibleRect() {
    // Without a view the visible part is empty, so nothing passes as visible and no drawing is
    // asked for.
    return ScrollView() ? ScrollView()->DocumentVisibleRect() : CGRect{};
}

ERECT EScrollList::OnScreen(ERECT r) {
    CGRect visible = VisibleRect();
    return ERECT{r.top + visible.y, r.left + visible.x, r.bottom + visible.y, r.right + visible.x};
}

void EScrollList::ReadScrollers() {
    CGRect visible = VisibleRect();
    long row = FieldPointToVScroll(UnmapPoint(CGPoint{visible.x, visible.y}));
    // An empty list reads "past the last row": its top stays at the first.
    SetAnchor(row >= 0 ? row : minimum);
}

long EScrollList::FieldPointToVScroll(EPOINT p) {
    // -1 stands for above the rows and -2 for past the last, so callers test for a negative row
    // before using it. In an empty list lastItem is -1, so even row 0 gives -2.
    if (p.v < 0) return -1;
    long row = static_cast<long>(p.v / ItemSize());
    return row > lastItem ? -2 : row;
}

CGPoint EScrollList::ConstrainScroll(CGPoint proposed) {
    long row = FieldPointToVScroll(UnmapPoint(proposed));
    // Positions outside the rows go through unchanged. Others snap to the top of the row they fall
    // in: with 14-high rows, 37 lies in row 2 and becomes 28.
    if (row < 0) return proposed;
    CGRect cell = RemapRect(VirtualFieldCell(row));
    return CGPoint{cell.x, cell.y};
}

ERECT EScrollList::HeaderEvent() {
    CGRect visible = VisibleRect();
    // Follows the visible origin rather than viewRect's top, so the header stays in place while
    // the rows scroll.
    return UnmapRect(CGRect{viewRect.left, visible.y, viewRect.Width(), HeaderSpace()});
}

LOGICAL EScrollList::IsVisible(ERECT r) {
    CGRect visible = VisibleRect();
    double header = HeaderSpace();
    // The strip under the header is left out, so a row covered by it does not count as visible.
    CGRect rows{visible.x, visible.y + header, visible.width, visible.height - header};
    return RectsMeet(RemapRect(r), rows) ? TRUE : FALSE;
}

long EScrollList::FieldTestV(double y) {
    CGRect visible = VisibleRect();
    // Takes a y that is already remapped. With the visible part from 0 to 100 and a header of 20,
    // 19 gives 1 (above), 20 gives 0 and 100 gives -1 (below).
    double top = visible.y + HeaderSpace();
    if (y < top) return 1;
    if (y >= visible.MaxY()) return -1;
    return 0;
}
