// The supplement's application commands and the player update dialog.
#include "windows/SupplementCommands.h"
#include "base/FilePanels.h"
#include "base/FilePaths.h"
#include "base/Files.h"
#include "base/Services.h"
#include "reports/DBFSupplement.h"
#include "windows/ApplPreferences.h"

#include <cstring>

namespace {
constexpr long RegularButton = 3;
constexpr long FirstFallBack = 5;
constexpr long LastFallBack = 7;
} // namespace

PlayerUpdateDialogClass::PlayerUpdateDialogClass() : EDialog("PlayerUpdateDialog", 7) {}

void PlayerUpdateDialogClass::ShowQuickChoices() {
    for (long tag = FirstFallBack; tag <= LastFallBack; ++tag)
        MakeVisible(tag, quick ? TRUE : FALSE);
}

void PlayerUpdateDialogClass::Initialize() {
    quick = quickChess ? 1 : 0;
    RadioButtonSet(RegularButton, 2, quick);
    ButtonSet(FirstFallBack, useRegularIfNoQC);
    ButtonSet(FirstFallBack + 1, useRegularIfProvoQC);
    ButtonSet(LastFallBack, useRegularIfBigger);
    ShowQuickChoices();
}

long PlayerUpdateDialogClass::Command(long tag, long, long) {
    if (tag == RegularButton || tag == RegularButton + 1) {
        quick = tag - RegularButton;
        RadioButtonSet(RegularButton, 2, quick);
        ShowQuickChoices();
    }
    return 1;
}

void PlayerUpdateDialogClass::OnAcceptance() {
    quickChess = quick ? TRUE : FALSE;
    useRegularIfNoQC = ButtonRead(FirstFallBack) ? TRUE : FALSE;
    useRegularIfProvoQC = ButtonRead(FirstFallBack + 1) ? TRUE : FALSE;
    useRegularIfBigger = ButtonRead(LastFallBack) ? TRUE : FALSE;
}

long PlayerUpdateDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2280;
    anchor = "dialogboxuscfdatabaseupdate";
    return 1;
}

void MakeSupplement() {
    if (!theSupplement) theSupplement = new DBFSupplement(RateSuppPrefix);
}

void ChooseSupplementFolder() {
    char folder[FilePathSize];
    std::strncpy(folder, RateSuppPrefix, sizeof folder - 1);
    folder[sizeof folder - 1] = 0;
    if (!FDialogDirectory(folder)) return;
    if (std::strlen(folder) >= sizeof RateSuppPrefix) {
        ShowAlert(FileNameTooLongText);
        return;
    }
    if (std::strcmp(folder, RateSuppPrefix) == 0) return;
    std::strcpy(RateSuppPrefix, folder);
    // The lists read from the old folder would otherwise answer every look-up.
    if (theSupplement) theSupplement->ClearIndexes();
}
