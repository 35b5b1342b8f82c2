// A grid inside a dialog: bound to the placeholder item of a tag, whose scroll view takes
// the placeholder's place and size, with scrollers both ways. It runs the same zone,
// axes and drawing as a window's grid; its owner answers the grid's questions.
#pragma once

#include "documents/ETable.h"

class EDialog;

class DialogTable : public virtual ETable {
  public:
    ~DialogTable() override;

    // The scroll view in the placeholder's place, from the dialog's window.
    SpecificView* CreateContent() override;
    // The grid laid out again when its view changes size (the dialog laid out).
    void OnLayoutChange() override;
    // Everything redrawn, the scrollers brought up to date.
    void Redraw();

    // Binding by EDialog::TableSetup.
    void SetDialog(EDialog* owner, long item) {
        dialog = owner;
        tag = item;
    }
    EDialog* Dialog() const { return dialog; }
    long Tag() const { return tag; }

  private:
    EDialog* dialog = nullptr;
    long tag = 0;
};
