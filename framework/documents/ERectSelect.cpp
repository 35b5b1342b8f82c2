// The rectangular selection.
#include "documents/ERectSelect.h"

#include <algorithm>

// Keeps a grid's selection as a single rectangle with inclusive bounds. The void pointers taken
// here and in the class must point to SPREADPOSITION cells. SaveSelections takes a snapshot that
// later deselections start from and that ChangedAppearance compares with, so it has to run before
// a selection process changes anything. The empty flag is kept beside the rectangle, and the walk
// reads the rectangle without looking at that flag.
LOGICAL IsInside(void* first, void* last, void* cell) {
    const auto& f = *static_cast<SPREADPOSITION*>(first);
    const auto& l = *static_cast<SPREADPOSITION*>(last);
    const auto& c = *static_cast<SPREADPOSITION*>(cell);
    return f.row <= c.row && c.row <= l.row && f.column <= c.column && c.column <= l.column ? TRUE : FALSE;
}

bool ERectSelect::Holds(const CELLRECT& r, long row, long col) {
    return r.firstRow <= row && row <= r.lastRow && r.firstColumn <= col && col <= r.lastColumn;
}

void ERectSelect::SaveSelections() {
    // With nothing selected, the snapshot is a rectangle whose last cell lies before its first, so
    // Holds finds no cell in it.
    saved = empty ? CELLRECT{0, 0, -1, -1} : current;
}

long ERectSelect::SelectionCountRows() {
    // A selection made on an empty grid has the flag off but crossed bounds; without this test the
    // count could come out zero or negative by accident of the numbers.
    if (empty || current.firstRow > current.lastRow || current.firstColumn > current.lastColumn) return 0;
    return current.lastRow - current.firstRow + 1;
}

long ERectSelect::SelectionCountCols() {
    if (empty || current.firstRow > current.lastRow || current.firstColumn > current.lastColumn) return 0;
    return current.lastColumn - current.firstColumn + 1;
}

void ERectSelect::CopyFocus(void* dest) {
    GetFocusCoords(*static_cast<SPREADPOSITION*>(dest));
}

LOGICAL ERectSelect::SameFocus(void* a, void* b) {
    const auto& p = *static_cast<SPREADPOSITION*>(a);
    const auto& q = *static_cast<SPREADPOSITION*>(b);
    return p.row == q.row && p.column == q.column ? TRUE : FALSE;
}

void ERectSelect::SelectAll(LOGICAL on) {
    SPREADPOSITION first{0, 0};
    // These starting values describe a grid without cells, and they stand if GetFullRange is not
    // overridden.
    SPREADPOSITION last{-1, -1};
    GetFullRange(first, last);
    // A grid without rows or columns has a full range that holds no cell; taken as a
    // range it would turn round into rows and columns that do not exist.
    if (on == TRUE && (last.row < first.row || last.column < first.column)) {
        current = CELLRECT{first.row, first.column, last.row, last.column};
        empty = FALSE;
        return;
    }
    SelectRange(&first, &last, on);
    // Deselecting everything ends with nothing selected, whatever corners SelectRange left.
    if (!on) empty = TRUE;
}

void ERectSelect::SelectRange(void* a, void* b, LOGICAL on) {
    const auto& p = *static_cast<SPREADPOSITION*>(a);
    const auto& q = *static_cast<SPREADPOSITION*>(b);
    // The two cells may come in any order, as when a range is dragged upwards, so the corners are
    // sorted first.
    SPREADPOSITION lo{std::min(p.row, q.row), std::min(p.column, q.column)};
    SPREADPOSITION hi{std::max(p.row, q.row), std::max(p.column, q.column)};
    if (on == TRUE) {
        // One rectangle at a time: selecting a range replaces it.
        current = CELLRECT{lo.row, lo.column, hi.row, hi.column};
        empty = FALSE;
        return;
    }
    // Values other than TRUE and FALSE change nothing, and an empty selection has nothing to take
    // away.
    if (on != FALSE || empty) return;
    current = saved;
    SPREADPOSITION savedFirst{saved.firstRow, saved.firstColumn};
    SPREADPOSITION savedLast{saved.lastRow, saved.lastColumn};
    if (IsBetween(&lo, &hi, &savedFirst)) {
        current.firstRow = hi.row;
        current.firstColumn = hi.column;
    }
    if (IsBetween(&lo, &hi, &savedLast)) {
        current.lastRow = lo.row;
        current.lastColumn = lo.column;
    }
    // A range over the whole rectangle moves both corners past each other: saved rows 1 to 3 with
    // a deselection of rows 0 to 5 gives first row 5 and last row 0, which counts as empty.
    if (current.firstRow > current.lastRow || current.firstColumn > current.lastColumn) empty = TRUE;
}

LOGICAL ERectSelect::ToggleItem(void* cell) {
    LOGICAL on = IsItemSelected(cell) ? FALSE : TRUE;
    SelectRange(cell, cell, on);
    // This is the state asked of SelectRange, not one read back from the rectangle.
    return on;
}

LOGICAL ERectSelect::IsItemSelected(void* cell) {
    if (empty) return FALSE;
    const auto& c = *static_cast<SPREADPOSITION*>(cell);
    return Holds(current, c.row, c.column) ? TRUE : FALSE;
}

long ERectSelect::ChangedAppearance(long row, long col) {
    // Only the two rectangles are compared, so a cell selected and dropped again since the
    // snapshot counts as unchanged.
    bool now = Holds(current, row, col);
    bool before = Holds(saved, row, col);
    if (now && !before) return 1;
    if (before && !now) return 2;
    return 0;
}

void ERectSelect::SelectionWalkInit() {
    walkRow = current.firstRow;
    walkColumn = current.firstColumn;
}

LOGICAL ERectSelect::SelectionWalkNext(long& row, long& col) {
    // The wrap is done on entry, before a cell is handed out. Rows 1 to 2 and columns 3 to 4 give
    // (1,3), (1,4), (2,3), (2,4), then FALSE. The bounds are read live, so the selection must stay
    // put during a walk.
    if (walkColumn > current.lastColumn) {
        ++walkRow;
        walkColumn = current.firstColumn;
    }
    if (walkRow > current.lastRow) return FALSE;
    row = walkRow;
    col = walkColumn++;
    return TRUE;
}
