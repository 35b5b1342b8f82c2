// The values of a dialog's own items.
#include "pairing/DialogValues.h"

#include "shell/EDialog.h"

// Passes the questions of a check straight to the dialog, which is held by reference and must
// outlive this object; nothing is cached, so each call asks again.
std::string DialogItemValues::Text(long tag) {
    return dialog.ItemText(tag);
}

int DialogItemValues::Value(long tag, double* value, double low, double high, LOGICAL required) {
    return dialog.FieldValue(tag, value, low, high, required);
}

LOGICAL DialogItemValues::Checked(long tag) {
    return dialog.ButtonRead(tag) ? TRUE : FALSE;
}

void FocusWholeText(EDialog& dialog, long tag) {
    dialog.SetFocus(tag);
    dialog.SelectItemText(tag, 0, static_cast<long>(dialog.ItemText(tag).size()));
}
