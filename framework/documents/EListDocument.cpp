// The list document: lines and selection from one index list.
#include "documents/EListDocument.h"

CHANGEDAPPEARANCE EListDocument::ChangedAppearance(long line) {
    return line >= 0 && line < Count() ? EList::ChangedAppearance(line) : 0;
}

void EListDocument::SetListSize(unsigned long n, LOGICAL keep) {
    ResizeList(static_cast<long>(n), keep);
    ResetBounds();
}

void EListDocument::ShowFirstSelected() {
    // With nothing selected there is nothing to show.
    long first = FindFirstSelected();
    if (first >= 0) PutInView(first);
}

LOGICAL EListDocument::ShiftSelectionsUp() {
    LOGICAL moved = ShiftUp();
    ShowFirstSelected();
    return moved;
}

LOGICAL EListDocument::ShiftSelectionsDown() {
    LOGICAL moved = ShiftDown();
    ShowFirstSelected();
    return moved;
}
