// The shared state of player drops and the paid question.
#include "PlayerDrops.h"

LOGICAL warnedOnCross = FALSE;
LOGICAL warnedOnSwitch = FALSE;
long DragPaid = 0;
LOGICAL DragDontAsk = FALSE;

namespace {
constexpr long NotPaidButton = 4;
constexpr long DontAskBox = 6;
} // namespace

DragPaidDialogClass::DragPaidDialogClass() : EDialog("DragPaidDialog", 6) {}

void DragPaidDialogClass::Initialize() {
    choice = DragPaid ? 1 : 0;
    RadioButtonSet(NotPaidButton, 2, choice);
    ButtonSet(DontAskBox, FALSE);
}

long DragPaidDialogClass::Command(long tag, long, long) {
    if (tag == NotPaidButton || tag == NotPaidButton + 1) {
        choice = tag - NotPaidButton;
        RadioButtonSet(NotPaidButton, 2, choice);
    }
    return 1;
}

void DragPaidDialogClass::OnAcceptance() {
    DragPaid = choice;
    DragDontAsk = ButtonRead(DontAskBox) ? TRUE : FALSE;
}

long DragPaidDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2410;
    anchor = "dialogboxshowaspaid";
    return 1;
}

LOGICAL DragShowNotPaid() {
    if (!DragDontAsk) {
        DragPaidDialogClass dialog;
        dialog.Process();
    }
    return DragPaid ? FALSE : TRUE;
}
