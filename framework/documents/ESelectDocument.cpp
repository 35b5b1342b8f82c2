// Selection, Edit menu and export restriction of documents over an EList.
#include "documents/ESelectDocument.h"

#include "shell/CommandCodes.h"
#include "shell/MenuItems.h"

// Turns selection requests on cells, which are pointers to row numbers, into operations on the
// rows of an EList, and sets the Edit menu from the selection. ToggleItem returns the row's new
// state; a null cell becomes row -1, which it refuses.
LOGICAL ESelectDocument::ToggleItem(void* cell) {
    long row = SelectorFromInfo(cell);
    if (row < 0 || row >= Count()) return FALSE;
    LOGICAL on = IsSelected(row) ? FALSE : TRUE;
    SelectItem(row, on);
    return on;
}

LOGICAL ESelectDocument::IsItemSelected(void* cell) {
    long row = SelectorFromInfo(cell);
    return row >= 0 && row < Count() && IsSelected(row) ? TRUE : FALSE;
}

void ESelectDocument::SelectRange(void* a, void* b, LOGICAL on) {
    // The qualifier is needed because this override hides the form taking row numbers.
    EList::SelectRange(SelectorFromInfo(a), SelectorFromInfo(b), on);
}

void ESelectDocument::DoSelectAll() {
    BeginSelectionProcess();
    SelectAll(TRUE);
    EndSelectionProcess();
}

void ESelectDocument::AdjustStandardMenus() {
    LOGICAL any = SelectionCount() > 0 ? TRUE : FALSE;
    SetMenuItemEnabled(CmdCut, any);
    SetMenuItemEnabled(CmdCopy, any);
    SetMenuItemEnabled(CmdClear, any);
    SetMenuItemEnabled(CmdCopySpecial, FALSE);
    SetMenuItemEnabled(CmdSelectAll, TRUE);
    SetMenuItemEnabled(CmdPaste, HaveScrap());
}
