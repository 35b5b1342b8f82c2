// The divide dialog and command.
#include "windows/DivideDialog.h"

#include "windows/LastAnswers.h"
#include "model/SectionOperations.h"
#include "model/Tournament.h"

namespace {
// Asks for a group size, a method and whether to use letters, then divides each selected section
// accordingly. The answers pass through LastAnswers().divide: OnAcceptance stores them there and
// DivideSection reads them back once Process succeeds. The size and the letters choice thereby
// become the next defaults, while the method starts afresh.
enum : long { SizeField = 4, FirstMethodRadio = 5, LettersBox = 8 };
constexpr long Methods = 3;
} // namespace

DivideDialogClass::DivideDialogClass() : EDialog("DivideDialog", 8) {}

void DivideDialogClass::Initialize() {
    SetTextFormatted(SizeField, "%ld", LastAnswers().divide.size);
    // The first method is offered every time.
    method = 0;
    RadioButtonSet(FirstMethodRadio, Methods, method);
    ButtonSet(LettersBox, LastAnswers().divide.letters);
    SelectItemText(SizeField, 0, -1);
    SetFocus(SizeField);
}

long DivideDialogClass::Command(long tag, long, long) {
    if (tag >= FirstMethodRadio && tag < FirstMethodRadio + Methods) {
        // Radio buttons 5, 6 and 7 become methods 0, 1 and 2.
        method = tag - FirstMethodRadio;
        RadioButtonSet(FirstMethodRadio, Methods, method);
    }
    return 1;
}

LOGICAL DivideDialogClass::Verify() {
    // The number stays in the member size, which OnAcceptance uses without reading the field
    // again, so this check has to run first.
    return FieldValue(SizeField, &size, 2, 32767, TRUE) == 0 ? TRUE : FALSE;
}

void DivideDialogClass::OnAcceptance() {
    LastAnswers().divide.size = static_cast<long>(size);
    LastAnswers().divide.method = method;
    LastAnswers().divide.letters = ButtonRead(LettersBox) ? TRUE : FALSE;
}

long DivideDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2370;
    anchor = "dialogboxdivisionofsections";
    return 1;
}

void DivideSection(Tournament& t) {
    DivideDialogClass dialog;
    if (!dialog.Process()) return;
    // Declared before the loop so that one undo covers all the sections divided.
    UndoOperation operation(t, "Divide Sections");
    for (long record : t.SelectedSectionRecords())
        DivideSectionInto(t, record, LastAnswers().divide.size, static_cast<int>(LastAnswers().divide.method),
                          LastAnswers().divide.letters);
    t.ResetSectionList();
}
