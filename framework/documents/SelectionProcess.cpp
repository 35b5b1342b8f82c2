// The selection process. The select mode is back to "select" after every plain or
// Command-click, so a Shift-click after a Command-click deselect still selects.
#include "documents/SelectionProcess.h"

#include "shell/InputKeys.h"

namespace {

LOGICAL Between(long a, long b, long x) {
    // The ends may come in either order and both count as inside, so ranges work upwards as well
    // as downwards from the anchor.
    return ((a <= x && x <= b) || (b <= x && x <= a)) ? TRUE : FALSE;
}

} // namespace

void ESelectCells::SetPointers(void* anchor, void* previous, void* focus) {
    anchorCell = anchor;
    previousCell = previous;
    focusCell = focus;
}

ESelectCellsInteger::ESelectCellsInteger() {
    // The policy's untyped pointers refer to this object's own members. That is why copying is
    // deleted: a copy would point into the object it came from.
    SetPointers(&anchorRow, &previousRow, &focusRow);
}

void ESelectCellsInteger::CopyPointer(void* to, void* from) {
    *static_cast<long*>(to) = *static_cast<long*>(from);
}

LOGICAL ESelectCellsInteger::IsBetween(void* a, void* b, void* x) {
    return Between(*static_cast<long*>(a), *static_cast<long*>(b), *static_cast<long*>(x));
}

ESelectCellsTable::ESelectCellsTable() {
    SetPointers(&anchor, &previous, &focus);
}

void ESelectCellsTable::CopyPointer(void* to, void* from) {
    *static_cast<TABLECELL*>(to) = *static_cast<TABLECELL*>(from);
}

LOGICAL ESelectCellsTable::IsBetween(void* a, void* b, void* x) {
    const auto& ca = *static_cast<TABLECELL*>(a);
    const auto& cb = *static_cast<TABLECELL*>(b);
    const auto& cx = *static_cast<TABLECELL*>(x);
    // Both coordinates must lie between, so the two cells are opposite corners of a rectangle.
    return (Between(ca.row, cb.row, cx.row) && Between(ca.column, cb.column, cx.column)) ? TRUE : FALSE;
}

void EKeyBufferNavigator::NavigatorClear() {
    length = 0;
    buffer[0] = '\0';
}

LOGICAL EKeyBufferNavigator::NavigatorAddKey(long key) {
    // The pause is checked before the blank, so a space typed after a pause counts as a leading
    // blank and is left to the owner.
    if (KeyFollowsPause()) NavigatorClear();
    if (key == KeySpace && length == 0) return FALSE;
    if (key == KeyBackspace) {
        if (length > 0) buffer[--length] = '\0';
        return TRUE;
    }
    if (!IsASCIIKey(key, 0)) return FALSE;
    // A full buffer still takes the key but drops the character.
    if (length < BufferCharacters) {
        buffer[length++] = static_cast<char>(key);
        buffer[length] = '\0';
    }
    return TRUE;
}

void EMultipleChoice::BeginSelectionProcess() {
    SaveSelections();
    hadSelection = SelectionCount() > 0 ? TRUE : FALSE;
}

void EMultipleChoice::EndSelectionProcess() {
    ShowSelections();
    hasSelection = SelectionCount() > 0 ? TRUE : FALSE;
    // Told only when the selection went from none to some or back, not when its size changed.
    if (hasSelection != hadSelection) NotifyOfSelectionStatus();
}

void EMultipleChoice::SetSelectAnchor() {
    CopyFocus(anchorCell);
}

void EMultipleChoice::UnAnchoredSelect(LOGICAL clear, LOGICAL keep) {
    BeginSelectionProcess();
    // Cleared before the toggle, so a plain click on a selected item leaves it selected; without
    // clear the toggle can deselect it.
    if (clear) SelectAll(FALSE);
    CopyFocus(focusCell);
    if (!keep) ToggleItem(focusCell);
    CopyPointer(anchorCell, focusCell);
    CopyPointer(previousCell, focusCell);
    anchorState = 1;
    EndSelectionProcess();
    selectMode = TRUE;
}

void EMultipleChoice::AnchoredSelect(LOGICAL clear) {
    NavigatorClear();
    BeginSelectionProcess();
    if (clear) SelectAll(FALSE);
    // With no anchor set yet, the range starts from whatever the anchor cell holds, row 0 in a new
    // integer policy.
    if (anchorState == 0) anchorState = 1;
    CopyFocus(focusCell);
    // With anchor 5, previous 9 and focus 7, row 9 is no longer inside, so 5 to 9 is deselected
    // before 5 to 7 is selected. Moving from 7 to 9 only selects.
    if (anchorState == 2) {
        // A range that shrank or turned round first gives back what it covered.
        if (!IsBetween(anchorCell, focusCell, previousCell)) SelectRange(anchorCell, previousCell, FALSE);
        SelectRange(anchorCell, focusCell, selectMode);
        CopyPointer(previousCell, focusCell);
    } else {
        SelectRange(anchorCell, focusCell, selectMode);
        CopyPointer(previousCell, focusCell);
        anchorState = 2;
    }
    EndSelectionProcess();
}

void EMultipleChoice::MouseSelectRange(unsigned long modifiers, LOGICAL keep) {
    NavigatorClear();
    LOGICAL clear = MouseClearFlag(modifiers);
    if (MouseExtendFlag(modifiers))
        AnchoredSelect(clear);
    else
        UnAnchoredSelect(clear, keep);
    NotifyOfSelectionStatus();
}

void EMultipleChoice::KeyboardSelectRange(unsigned long modifiers) {
    NavigatorClear();
    // A movement key without the extend flag selects nothing here; the owner is still notified.
    if (KeyboardExtendFlag(modifiers)) AnchoredSelect(KeyboardClearFlag(modifiers));
    NotifyOfSelectionStatus();
}
