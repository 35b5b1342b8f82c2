// The shared state of player drops and the paid question.
#include "windows/PlayerDrops.h"

#include "windows/LastAnswers.h"
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "views/EEventZone.h"

#include <cstring>
#include <utility>

// Holds the flags that windows taking a drop share, asks whether dropped master-file players have
// paid, and offers two helpers for drop targets. The answer travels through LastAnswers:
// OnAcceptance stores it there and DragShowNotPaid reads it back, so a dialog that ends without
// acceptance leaves the former answer in force.
LOGICAL warnedOnSwitch = FALSE;
LOGICAL dropPairs = FALSE;
LOGICAL dropWithinTournament = FALSE;

namespace {
constexpr long NotPaidButton = 4;
constexpr long DontAskBox = 6;
} // namespace

DragPaidDialogClass::DragPaidDialogClass() : EDialog("DragPaidDialog", 6) {}

void DragPaidDialogClass::Initialize() {
    // The choice counts from item 4: 0 is not paid, and item 5 gives 5 - 4 = 1, paid.
    choice = LastAnswers().dragPaid ? 1 : 0;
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
    LastAnswers().dragPaid = choice;
    LastAnswers().dragDontAsk = ButtonRead(DontAskBox) ? TRUE : FALSE;
}

long DragPaidDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2410;
    anchor = "dialogboxshowaspaid";
    return 1;
}

LOGICAL DragShowNotPaid() {
    if (!LastAnswers().dragDontAsk) {
        DragPaidDialogClass dialog;
        dialog.Process();
    }
    return LastAnswers().dragPaid ? FALSE : TRUE;
}

EDocument* DocumentOfView(void* view) {
    // A null view or application starts the loop at null, so the answer is none.
    for (EDocument* d = theAppl && view ? theAppl->FirstDoc() : nullptr; d; d = d->NextCreated())
        if (auto* zone = dynamic_cast<EEventZone*>(d); zone && zone->ScrollView() == view) return d;
    return nullptr;
}

LOGICAL ReadDroppedBase(const void* payload, PLAYERBASEINFO* out) {
    if (!payload) return FALSE;
    std::memcpy(out, payload, sizeof *out);
    // Text without a zero byte within its width would be read past its field. The copy is already
    // made by then, so out must not be used after FALSE.
    for (auto [field, width] : {std::pair<const char*, size_t>{out->name, sizeof out->name},
                                {out->team, sizeof out->team},
                                {out->memberId, sizeof out->memberId},
                                {out->expiry, sizeof out->expiry},
                                {out->club, sizeof out->club}})
        if (!std::memchr(field, 0, width)) return FALSE;
    return TRUE;
}
