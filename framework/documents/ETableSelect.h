// The grid joined to a selection model: one rectangle of cells (the report and data
// windows, the import preview), any set of cells, rows or columns, or whole rows kept
// in an index list. Keys select as clicks do: a movement with Shift extends the
// selection from the anchor.
#pragma once

#include "documents/EList.h"
#include "documents/ERectSelect.h"
#include "documents/EScatteredSelect.h"
#include "documents/ETable.h"

class ETableRectSelect : public virtual ETable, public ERectSelect {
  public:
    void GetFullRange(SPREADPOSITION& first, SPREADPOSITION& last) override;
    void GetFocusCoords(SPREADPOSITION& focus) override;
    void SpecialPreMove(long key, unsigned long modifiers) override;
    void SpecialPostMove(long key, unsigned long modifiers) override;
    long ChangedAppearance(long row, long col) override { return ERectSelect::ChangedAppearance(row, col); }
};

class ETableScatteredSelect : public virtual ETable, public EScatteredSelect {
  public:
    explicit ETableScatteredSelect(ESSTYPE type) : EScatteredSelect(type) {}

    void GetFullRange(SPREADPOSITION& first, SPREADPOSITION& last) override;
    void GetFocusCoords(SPREADPOSITION& focus) override;
    void SpecialPreMove(long key, unsigned long modifiers) override;
    void SpecialPostMove(long key, unsigned long modifiers) override;
    long ChangedAppearance(long row, long col) override {
        return EScatteredSelect::ChangedAppearance(row, col);
    }
    // Space toggles the focus cell and leaves the rest of the selection.
    LOGICAL SpecialMovementKey(long code) override;
};

// Cells are row numbers; a row is drawn selected across all its columns.
class ETableLinearSelect : public virtual ETable,
                           public virtual EList,
                           public virtual ESelectCellsInteger,
                           public virtual EDragDrop,
                           public virtual EMultipleChoice {
  public:
    void CopyFocus(void* cell) override { *static_cast<long*>(cell) = FocusRow(); }
    LOGICAL SameFocus(void* a, void* b) override {
        return *static_cast<long*>(a) == *static_cast<long*>(b) ? TRUE : FALSE;
    }
    void SelectRange(void* a, void* b, LOGICAL on) override;
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;
    void SaveSelections() override { EList::SaveSelections(); }
    void SelectAll(LOGICAL on) override { EList::SelectAll(on); }
    long SelectionCount() override { return Selected(); }
    long ChangedAppearance(long row, long col) override;
    // Return and Enter act as a double click (with the double-click option), Escape
    // clears the selection (unless it is left to the owner), Space toggles the row.
    LOGICAL SpecialMovementKey(long code) override;
    virtual void DoDoubleClick(long /*row*/, long /*col*/) {}
    void SpecialPreMove(long key, unsigned long modifiers) override;
    void SpecialPostMove(long key, unsigned long modifiers) override;
};
