// The value-find dialog: "ValueFindDialog", item 4 the value field.
#include "shell/ValueFindDialog.h"

#include "base/CharString.h"
#include "base/Missing.h"

namespace {
// Asks for a number and accepts "NA" in its place. Verify tries the text for the mark first, as it
// is not a number, then reads the field without bounds; a refused entry leaves the caller's value
// alone.
constexpr long ValueField = 4;
// The characters compared with "NA".
constexpr long MissingMarkChars = 10;
} // namespace

// Keeps a reference, so value must outlive the dialog.
ValueFindDialogClass::ValueFindDialogClass(double& value) : EDialog("ValueFindDialog", 5), target(value) {}

void ValueFindDialogClass::Initialize() {
    SetFocus(ValueField);
}

LOGICAL ValueFindDialogClass::Verify() {
    char text[MissingMarkChars + 1];
    GetText(ValueField, text, MissingMarkChars, TRUE);
    if (CharStringCompareUpper(text, "NA") == 0) {
        target = missing;
        return TRUE;
    }
    double value = 0;
    if (FieldValue(ValueField, &value, NoFieldBound, NoFieldBound, TRUE) != 0) return FALSE;
    target = value;
    return TRUE;
}

long GetFindValue(double& value) {
    ValueFindDialogClass dialog(value);
    return dialog.Process();
}
