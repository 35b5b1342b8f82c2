// The board-number and pairing-number dialogs and their commands.
#include "BoardDialogs.h"

#include "Tournament.h"

BOARDSETTINGS boardSettings;

namespace {
enum : long { StartField = 4, StepField = 6 };
} // namespace

BoardDialogClass::BoardDialogClass() : EDialog("BoardDialog", 6) {}

void BoardDialogClass::Initialize() {
    SetTextFormatted(StartField, "%ld", boardSettings.start);
    SetTextFormatted(StepField, "%ld", boardSettings.step);
    SelectItemText(StartField, 0, -1);
    SetFocus(StartField);
}

LOGICAL BoardDialogClass::ReadFields(long* first, long* increment) {
    double value = 0;
    if (FieldValue(StartField, &value, 1, 32767, TRUE) != 0) return FALSE;
    *first = static_cast<long>(value);
    int read = FieldValue(StepField, &value, 1, 32767, FALSE);
    if (read < 0) return FALSE;
    *increment = read == 1 ? 1 : static_cast<long>(value);
    return TRUE;
}

void BoardDialogClass::OnAcceptance() {
    boardSettings.start = start;
    boardSettings.step = step;
}

long BoardDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1330;
    anchor = "dialogboxassignboardnumbers";
    return 1;
}

void AssignBoardNumbers(Tournament& t) {
    BoardDialogClass dialog;
    if (dialog.Process()) t.AssignBoardNumbers(boardSettings.start, boardSettings.step);
}
