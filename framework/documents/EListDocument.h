// A document window whose body is a list of text lines with a selection: the line
// document joined with the selection set, whose index list holds one item per line. A
// subclass fills the index list with one value per line, sets the list's size, and
// answers the lines' texts (and, for printing and export, their columns); drawing,
// scrolling, keys, selection, the Edit menu, printing, copying and export come from
// the bases.
#pragma once

#include "documents/ELineDocument.h"
#include "documents/ESelectDocument.h"

class EListDocument : public ELineDocument, public ESelectDocument {
  public:
    // options: the list's settings word (DragSelects ... DragEscapeToOwner).
    explicit EListDocument(unsigned short options) : ELineDocument(options) {}

    long Rows() override { return Count(); }
    // Redraws the visible lines whose selection changed.
    void ShowSelections() override { ELineDocument::ShowSelections(); }
    CHANGEDAPPEARANCE ChangedAppearance(long line) override;

    // n lines; keep 1 keeps the selection of the lines that stay.
    void SetListSize(unsigned long n, LOGICAL keep);
    // Move the selected lines as a block and scroll just enough to show the first of
    // them; TRUE when anything moved. The caller redraws and stores the new order.
    LOGICAL ShiftSelectionsUp();
    LOGICAL ShiftSelectionsDown();

  private:
    void ShowFirstSelected();
};
