// A scrolling list whose rows and selection are the items of an index list that its
// owner supplies: row i shows the text made from item i's value, and selecting rows
// sets the items' flags. The base of every list box in a dialog.
#pragma once

#include "documents/EList.h"
#include "documents/EScrollList.h"

class ESelectList : public EScrollList {
  public:
    // The list is not owned.
    ESelectList(unsigned short options, EList* list);

    long Rows() override { return list ? list->Count() : 0; }
    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    // The text of the row whose item holds value, into ListLineSize bytes. By default
    // the value is the address of a terminated string.
    virtual LOGICAL GetTextLine(long value, char* text);
    CHANGEDAPPEARANCE ChangedAppearance(long row) override;
    long SelectionCount() override { return list ? list->Selected() : 0; }
    void SaveSelections() override;
    void SelectAll(LOGICAL on) override;
    void SelectRange(void* a, void* b, LOGICAL on) override;
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;

    // Move the selected items as a block and bring the first of them into view; the
    // caller redraws (Reinitialize) when something moved.
    LOGICAL ShiftUp();
    LOGICAL ShiftDown();
    // The first fill: bounds, the top row shown, the focus on row 0 (selected in a
    // single-selection list), everything redrawn.
    void Initialize();
    // After the index list changed: the focus kept among the rows, the top kept within
    // the rows, everything redrawn.
    void Reinitialize();

    EList* List() const { return list; }

  protected:
    // The row a cell names when it lies inside the list; -1 otherwise.
    long RowInside(void* cell) const;

    EList* list;
};
