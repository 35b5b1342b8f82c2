// What the checks of the rating and prize option dialogs read of their items. The dialog
// implements it over its own items, so that the checks, written once here, run the same
// in the dialog and in tests.
#pragma once

#include "shell/EDialog.h"

#include <string>

class DialogValues {
  public:
    virtual ~DialogValues() = default;
    // The text of a field or combo box.
    virtual std::string Text(long tag) = 0;
    // A field read as a number with the dialog's standard checks (EDialog::FieldValue):
    // 0 with a value, 1 when it is empty and not required, -1 after the dialog showed
    // why it refuses the text. NoFieldBound for no bound.
    virtual int Value(long tag, double* value, double low, double high, LOGICAL required) = 0;
    virtual LOGICAL Checked(long tag) = 0;
};

// The values of a dialog's own items, read with its checked field reading.
class DialogItemValues : public DialogValues {
  public:
    explicit DialogItemValues(EDialog& owner) : dialog(owner) {}
    std::string Text(long tag) override;
    int Value(long tag, double* value, double low, double high, LOGICAL required) override;
    LOGICAL Checked(long tag) override;

  private:
    EDialog& dialog;
};

// Gives the field the focus with its whole text selected.
void FocusWholeText(EDialog& dialog, long tag);
