// The select list: rows and selection from an index list.
#include "documents/ESelectList.h"

#include "base/Utf8.h"

#include <algorithm>

// Answers a scrolling list's questions about rows, texts and selection from an index list held by
// pointer, and copes with a null one. Cells arrive as pointers to row numbers, and RowInside turns
// them into a row or -1 before a single item is tested or toggled. Initialize serves the first
// fill; Reinitialize follows later changes, such as a block move by ShiftUp or ShiftDown.
ESelectList::ESelectList(unsigned short options, EList* items) : EScrollList(options), list(items) {}

LOGICAL ESelectList::GetText(long row, char* text, LOGICAL& selected) {
    if (!list || row < 0 || row >= list->Count()) return FALSE;
    GetTextLine(list->GetItemInfo(row), text);
    selected = list->IsSelected(row);
    return TRUE;
}

LOGICAL ESelectList::GetTextLine(long value, char* text) {
    const char* line = reinterpret_cast<const char*>(value);
    // A value of 0 reads as a null pointer and gives an empty text.
    CopyBounded(text, ListLineSize, line ? line : "");
    return TRUE;
}

long ESelectList::RowInside(void* cell) const {
    long row = cell ? *static_cast<long*>(cell) : -1;
    return list && row >= 0 && row < list->Count() ? row : -1;
}

CHANGEDAPPEARANCE ESelectList::ChangedAppearance(long row) {
    return list && row >= 0 && row < list->Count() ? list->ChangedAppearance(row) : 0;
}

void ESelectList::SaveSelections() {
    if (list) list->SaveSelections();
}

void ESelectList::SelectAll(LOGICAL on) {
    if (list) list->SelectAll(on);
}

void ESelectList::SelectRange(void* a, void* b, LOGICAL on) {
    if (list && a && b) list->SelectRange(*static_cast<long*>(a), *static_cast<long*>(b), on);
}

LOGICAL ESelectList::ToggleItem(void* cell) {
    long row = RowInside(cell);
    // A row of 0 or more also proves that list is not null, since RowInside gives -1 without one.
    if (row < 0) return FALSE;
    LOGICAL on = list->IsSelected(row) ? FALSE : TRUE;
    list->SelectItem(row, on);
    return on;
}

LOGICAL ESelectList::IsItemSelected(void* cell) {
    long row = RowInside(cell);
    return row >= 0 ? list->IsSelected(row) : FALSE;
}

LOGICAL ESelectList::ShiftUp() {
    if (!list || !list->ShiftUp()) return FALSE;
    PutInView(list->FindFirstSelected());
    return TRUE;
}

LOGICAL ESelectList::ShiftDown() {
    if (!list || !list->ShiftDown()) return FALSE;
    PutInView(list->FindFirstSelected());
    return TRUE;
}

void ESelectList::Initialize() {
    ResetBounds();
    ScrollToTop();
    SetFocusItem(0, JustInView);
    SetFocusEnabled(Rows() > 0 ? 1 : 0);
    CheckFocusSituation(TRUE);
    UpdateControl();
    InvalidateAll(TRUE);
}

void ESelectList::Reinitialize() {
    // ResetBounds keeps the focus among the rows and tells the focus box when it moved.
    ResetBounds();
    SetFocusEnabled(Rows() > 0 ? 1 : 0);
    CheckFocusSituation(FALSE);
    // When rows have gone, the old top can lie too far down: with topItem 9 and lastTop 4 the list
    // scrolls to 4. A negative lastTop scrolls to 0.
    if (topItem > lastTop) ScrollTo(std::max(lastTop, 0L));
    InvalidateAll(TRUE);
}
