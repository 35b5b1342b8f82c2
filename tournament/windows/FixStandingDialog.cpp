// The new-place dialog.
#include "windows/FixStandingDialog.h"

#include <climits>

namespace {
// Asks for a new place from 1 to 32767 and keeps it in place, which holds the old one until the
// dialog is accepted.
constexpr long PlaceField = 4;
}

FixStandingDialogClass::FixStandingDialogClass(long old) : EDialog("FixStandingDialog", 4), place(old) {}

void FixStandingDialogClass::Initialize() {
    SetTextFormatted(PlaceField, "%ld", place);
    SetFocus(PlaceField);
    SelectItemText(PlaceField, 0, 32767);
}

LOGICAL FixStandingDialogClass::Verify() {
    // Needed for the call alone; OnAcceptance reads the field again.
    double value = 0;
    // A standing is a 16-bit field.
    return FieldValue(PlaceField, &value, 1, SHRT_MAX, TRUE) == 0 ? TRUE : FALSE;
}

void FixStandingDialogClass::OnAcceptance() {
    double value = 0;
    // If the second reading fails, the earlier place is kept.
    if (FieldValue(PlaceField, &value, 1, SHRT_MAX, TRUE) == 0) place = static_cast<long>(value);
}

long FixStandingDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 9999;
    anchor = nullptr;
    return 0;
}
