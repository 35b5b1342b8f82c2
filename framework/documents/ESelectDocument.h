// The selection set of a document whose rows are the items of an EList: the selection
// policy on row numbers, the Edit menu from the selection, Select All, and printing,
// copying and export restricted to the selected rows when asked.
#pragma once

#include "documents/EExportDocument.h"
#include "documents/EList.h"

class ESelectDocument : public virtual EExportDocument, public virtual EList {
  public:
    // Cells are pointers to row numbers.
    static long SelectorFromInfo(void* cell) { return cell ? *static_cast<long*>(cell) : -1; }

    void AdjustStandardMenus() override;
    void DoSelectAll() override;
    LOGICAL CanCut() override { return SelectionCount() > 0 ? TRUE : FALSE; }
    LOGICAL CanClear() override { return SelectionCount() > 0 ? TRUE : FALSE; }
    LOGICAL CanCopy() override { return SelectionCount() > 0 ? TRUE : FALSE; }
    LOGICAL CanPaste() override { return HaveScrap(); }
    LOGICAL CanSelectAll() override { return TRUE; }
    long ExportCountRows(LOGICAL selectionOnly) override { return selectionOnly ? Selected() : Count(); }
    LOGICAL ExportIncludeRow(LOGICAL selectionOnly, long row) override {
        return !selectionOnly || IsSelected(row) ? TRUE : FALSE;
    }
    LOGICAL ExportIncludeColumn(LOGICAL, long) override { return TRUE; }
    void NotifyOfSelectionStatus() override { SetToolbarChanged(TRUE); }
    long SelectionCount() override { return Selected(); }
    void SelectAll(LOGICAL on) override { EList::SelectAll(on); }
    void SaveSelections() override { EList::SaveSelections(); }
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;
    void SelectRange(void* a, void* b, LOGICAL on) override;
};
