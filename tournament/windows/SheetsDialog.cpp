// The print options dialog of game lists and the answers it keeps.
#include "windows/SheetsDialog.h"

#include "base/Utf8.h"

#include <cstdio>

namespace {
// Lets the user set print counts, grouping and output order, starting from the preset for one
// section or for several. Verify reads the counts into read, and OnAcceptance adds the grouping
// and stores the whole, so it relies on a Verify that succeeded. The order list shifts its own
// copy of sheetOrder, which is written back only on acceptance.
enum : long {
    SheetsField = 4,
    ByNameField = 6,
    ByTeamField = 8,
    TeamPagesField = 10,
    ByTeamRadio = 11,
    OrderList = 15,
    MoveUpButton = 16,
    MoveDownButton = 17
};
constexpr long CountLimit = 99;
} // namespace

// Indexed by the values kept in sheetOrder, so the names must stay in the order of those values.
const char* const SheetKindNames[SheetKindCount] = {"Alpha Lists", "Team Sheets", "Board Order"};

SheetQueueSelectList::SheetQueueSelectList() : DialogSelectList(0, &kinds) {
    for (short k : LastAnswers().sheetOrder)
        kinds.Push(k);
    AddStop('n', 20, JustifyLeft);
}

SheetQueueSelectList::~SheetQueueSelectList() {
    DetachView();
}

LOGICAL SheetQueueSelectList::GetTextLine(long value, char* text) {
    CopyBounded(text, ListLineSize, value >= 0 && value < SheetKindCount ? SheetKindNames[value] : "");
    return TRUE;
}

// With fewer than SheetKindCount rows, the remaining entries of out keep their old values.
void SheetQueueSelectList::ReadOrder(short* out) const {
    for (long i = 0; i < SheetKindCount && i < kinds.Count(); ++i)
        out[i] = static_cast<short>(kinds.GetItemInfo(i));
}

SheetsDialogClass::SheetsDialogClass(LOGICAL severalSections)
    : EDialog("SheetsDialog", 17), multi(severalSections) {}

void SheetsDialogClass::Initialize() {
    const SHEETOPTIONS& o = LastAnswers().sheetPresets[multi ? 1 : 0];
    SetTextFormatted(SheetsField, "%d", o.sheets);
    SetTextFormatted(ByNameField, "%d", o.byName);
    SetTextFormatted(ByTeamField, "%d", o.byTeam);
    // A negative minimum means none and shows as an empty field, which ReadCount turns back into
    // -1.
    if (o.teamPages >= 0)
        SetTextFormatted(TeamPagesField, "%d", o.teamPages);
    else
        SetText(TeamPagesField, "");
    RadioButtonSet(ByTeamRadio, 3, o.grouping >= 0 && o.grouping <= 2 ? o.grouping : 0);
    ListBoxSetup(OrderList, &order);
    ListBoxInit(OrderList);
    SelectItemText(SheetsField, 0, -1);
    SetFocus(SheetsField);
}

LOGICAL SheetsDialogClass::ReadCount(long tag, short* out, LOGICAL emptyIsNone) {
    double value = 0;
    // A negative answer fails the check, and 1 is taken as an empty field. Values are limited to 0
    // to 99, so the cast to short loses nothing.
    int answer = FieldValue(tag, &value, 0, CountLimit, FALSE);
    if (answer < 0) return FALSE;
    *out = answer == 1 ? static_cast<short>(emptyIsNone ? -1 : 0) : static_cast<short>(value);
    return TRUE;
}

LOGICAL SheetsDialogClass::Verify() {
    // The checks stop at the first field that fails, so later fields are not read.
    return ReadCount(SheetsField, &read.sheets, FALSE) && ReadCount(ByNameField, &read.byName, FALSE) &&
           ReadCount(ByTeamField, &read.byTeam, FALSE) && ReadCount(TeamPagesField, &read.teamPages, TRUE);
}

long SheetsDialogClass::Command(long tag, long, long) {
    // Each shift runs only for its own button, and the list is refreshed only if something moved.
    if ((tag == MoveUpButton && order.ShiftUp()) || (tag == MoveDownButton && order.ShiftDown()))
        order.Reinitialize();
    return 1;
}

void SheetsDialogClass::OnAcceptance() {
    // Radio buttons 11, 12 and 13 become groupings 0, 1 and 2.
    for (long k = 0; k < 3; ++k)
        if (ButtonRead(ByTeamRadio + k)) read.grouping = static_cast<short>(k);
    LASTANSWERS& last = LastAnswers();
    last.sheets = read;
    last.sheetPresets[multi ? 1 : 0] = read;
    order.ReadOrder(last.sheetOrder);
}

long SheetsDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2350;
    anchor = "dialogboxprintpairings";
    return 1;
}

LOGICAL PrePrintSheetsDialog(LOGICAL severalSections) {
    SheetsDialogClass dialog(severalSections);
    return dialog.Process() == 1 ? TRUE : FALSE;
}
