// The grid's selection models.
#include "documents/ETableSelect.h"

namespace {

// Joins the grid to its rectangular, scattered and linear selection models. In each,
// SpecialPreMove sets an anchor if there is none, and SpecialPostMove passes the modifiers to
// KeyboardSelectRange. The first two describe cells as row and column pairs and take the full
// range from the axes, last item included; the linear one passes pointers to long row numbers and
// keeps its selection in EList.
void WholeGrid(ETable& table, SPREADPOSITION& first, SPREADPOSITION& last) {
    first = SPREADPOSITION{table.VAxis().Minimum(), table.HAxis().Minimum()};
    last = SPREADPOSITION{table.VAxis().LastItem(), table.HAxis().LastItem()};
}

} // namespace

void ETableRectSelect::GetFullRange(SPREADPOSITION& first, SPREADPOSITION& last) {
    WholeGrid(*this, first, last);
}

void ETableRectSelect::GetFocusCoords(SPREADPOSITION& cell) {
    cell = SPREADPOSITION{FocusRow(), FocusColumn()};
}

void ETableRectSelect::SpecialPreMove(long, unsigned long) {
    // An anchor already set is kept, so successive movements extend from the same cell.
    if (anchorState == 0) SetSelectAnchor();
}

void ETableRectSelect::SpecialPostMove(long, unsigned long modifiers) {
    KeyboardSelectRange(modifiers);
}

void ETableScatteredSelect::GetFullRange(SPREADPOSITION& first, SPREADPOSITION& last) {
    WholeGrid(*this, first, last);
}

void ETableScatteredSelect::GetFocusCoords(SPREADPOSITION& cell) {
    cell = SPREADPOSITION{FocusRow(), FocusColumn()};
}

void ETableScatteredSelect::SpecialPreMove(long, unsigned long) {
    if (anchorState == 0) SetSelectAnchor();
}

void ETableScatteredSelect::SpecialPostMove(long, unsigned long modifiers) {
    KeyboardSelectRange(modifiers);
}

LOGICAL ETableScatteredSelect::SpecialMovementKey(long code) {
    if (code != 13) return FALSE;
    UnAnchoredSelect(FALSE, FALSE);
    return TRUE;
}

void ETableLinearSelect::SelectRange(void* a, void* b, LOGICAL on) {
    EList::SelectRange(*static_cast<long*>(a), *static_cast<long*>(b), on);
}

LOGICAL ETableLinearSelect::ToggleItem(void* cell) {
    long row = *static_cast<long*>(cell);
    // FALSE therefore means either that the row is now off or that it lies outside the list.
    if (row < 0 || row >= Count()) return FALSE;
    LOGICAL on = IsSelected(row) ? FALSE : TRUE;
    SelectItem(row, on);
    return on;
}

LOGICAL ETableLinearSelect::IsItemSelected(void* cell) {
    long row = *static_cast<long*>(cell);
    return row >= 0 && row < Count() && IsSelected(row) ? TRUE : FALSE;
}

long ETableLinearSelect::ChangedAppearance(long row, long) {
    // The column is ignored, and a row outside the list answers 0 without asking EList.
    return row >= 0 && row < Count() ? EList::ChangedAppearance(row) : 0;
}

LOGICAL ETableLinearSelect::SpecialMovementKey(long code) {
    switch (code) {
    case 11:
        // Without the option the key is not taken.
        if (!doubleClickOption) return FALSE;
        DoDoubleClick(FocusRow(), FocusColumn());
        return TRUE;
    case 12:
        if (escapeOption) return FALSE;
        BeginSelectionProcess();
        SelectAll(FALSE);
        EndSelectionProcess();
        // With the anchor state at 0, the next SpecialPreMove sets a new anchor instead of
        // extending from the cleared selection.
        anchorState = 0;
        return TRUE;
    case 13:
        UnAnchoredSelect(FALSE, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void ETableLinearSelect::SpecialPreMove(long, unsigned long) {
    if (anchorState == 0) SetSelectAnchor();
}

void ETableLinearSelect::SpecialPostMove(long, unsigned long modifiers) {
    KeyboardSelectRange(modifiers);
}
