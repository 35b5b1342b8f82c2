// The board-number and pairing-number dialogs and their commands.
#include "windows/BoardDialogs.h"

#include "windows/LastAnswers.h"
#include "base/Memory.h"
#include "model/PlayerNames.h"
#include "model/SectionOperations.h"
#include "model/Tournament.h"

#include <cstdio>

namespace {
// Runs two numbering dialogs. The board dialog starts from the answers kept in LastAnswers, reads
// the fields in Verify and stores them in OnAcceptance, from where AssignBoardNumbers passes them
// on to the numbering itself. The pairing dialog lets the director move players within a list and
// writes their pairing numbers only on acceptance. Both dialogs' item numbers share one enum, so 4
// and 6 each appear under two names.
enum : long { StartField = 4, StepField = 6, OrderList = 4, MoveUpButton = 5, MoveDownButton = 6 };
} // namespace

BoardDialogClass::BoardDialogClass() : EDialog("BoardDialog", 6) {}

void BoardDialogClass::Initialize() {
    SetTextFormatted(StartField, "%ld", LastAnswers().boards.start);
    SetTextFormatted(StepField, "%ld", LastAnswers().boards.step);
    SelectItemText(StartField, 0, -1);
    SetFocus(StartField);
}

// The first field must give a value, while a return of 1 for the step field means a step of 1.
// When the step is refused, first has already been written, so the results count only after TRUE.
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
    LastAnswers().boards.start = start;
    LastAnswers().boards.step = step;
}

long BoardDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1330;
    anchor = "dialogboxassignboardnumbers";
    return 1;
}

void AssignBoardNumbers(Tournament& t) {
    BoardDialogClass dialog;
    // The three-argument call is a different overload, and it relies on OnAcceptance having stored
    // the answers before Process returns.
    if (dialog.Process()) AssignBoardNumbers(t, LastAnswers().boards.start, LastAnswers().boards.step);
}

// ---------------------------------------------------------------- pairing numbers

SectPlayerSelectList::SectPlayerSelectList(Tournament* t, short section)
    : DialogSelectList(DragSelects, &players), players(section, t) {
    AddStop('n', 40, JustifyLeft);
}

// Detaches here, while players still exists: the base class was given its address, and members are
// destroyed before the base destructor runs.
SectPlayerSelectList::~SectPlayerSelectList() {
    DetachView();
}

LOGICAL SectPlayerSelectList::GetText(long row, char* text, LOGICAL& selected) {
    if (row < 0 || row >= players.Count()) return FALSE;
    INDIVIDUAL player;
    // A player who cannot be read still gets a numbered line, with no name, so the rows stay in
    // step with the selection.
    const char* name =
        players.Owner()->GetIndividual(players.GetItemInfo(row), &player) ? player.base.name : "";
    std::snprintf(text, ListLineSize, "%3ld. %s", row + 1, name);
    selected = players.IsSelected(row);
    return TRUE;
}

void SectPlayerSelectList::ResetSection(short section) {
    players.ResetSection(section);
    Reinitialize();
}

RenumberDialogClass::RenumberDialogClass(Tournament* t, short section)
    : EDialog("FixOrderDialog", 6), order(t, section) {}

void RenumberDialogClass::Initialize() {
    ListBoxSetup(OrderList, &order);
    ListBoxInit(OrderList);
    SetFocus(OrderList);
}

long RenumberDialogClass::Command(long tag, long, long) {
    // Each shift is called only for its own button, and the list is rebuilt only when the shift
    // returns nonzero.
    if ((tag == MoveUpButton && order.ShiftUp()) || (tag == MoveDownButton && order.ShiftDown()))
        order.Reinitialize();
    return 1;
}

void RenumberDialogClass::OnAcceptance() {
    order.ResetPairingNumbers();
}

long RenumberDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1410;
    anchor = "dialogboxmanualpairingnumbers";
    return 1;
}

void SetPairingNumbers(Tournament& t, short section) {
    RenumberDialogClass dialog(&t, section);
    dialog.Process();
}

void SetPairingNumbers(Tournament& t) {
    UndoOperation operation(t, "Set Pairing Numbers");
    for (long record : t.SelectedSectionRecords()) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        {
            // The inner block ends the TempLevel before the announcement, once per section.
            TempLevel level;
            SetPairingNumbers(t, s.id);
        }
        // Windows of the section hear of it also after a Cancel.
        t.Announce(NoticePairingNumbers, s.id);
    }
}
