// The tournament information and board-weight dialogs.
#include "windows/TourneyInfoDialogs.h"

#include "windows/ApplPreferences.h"
#include "base/Services.h"
#include "model/TieBreakNames.h"
#include "model/Tournament.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Edits copies of the tournament's base record and hands them back through SetBaseInfo when a
// dialog is accepted. The information dialog can open the board-weight dialog, which stores its
// own result at once, so the outer dialog reads the record afresh on acceptance. Accepted choices
// also go into the shared oldBreakers and BoardWeights, from which the next new tournament starts.
// The weights are parsed in Verify and stored in OnAcceptance, so the two must run in that order.
enum : long {
    TitleField = 4,
    DatesField = 6,
    BreakersListItem = 8,
    MoveUpButton = 9,
    MoveDownButton = 10,
    TeamBreaksBox = 11,
    WeightsButton = 12,
    FirstWeightField = 4,
};

constexpr const char* NoDescriptionText = "Please provide description";
constexpr const char* WholeWeightsText = "Weights must be integer";

// A board weight as the header keeps it: a whole number from 1 to 100.
uint8_t HeaderWeight(double weight) {
    // Written as a negated test so that a NaN, which fails every comparison, also gives 1. The cap
    // comes before the cast to keep the value within a byte: 250 becomes 100, and 2.7 is cut to 2.
    if (!(weight >= 1)) return 1;
    return static_cast<uint8_t>(std::min(weight, 100.0));
}

} // namespace

// An order of 3, 1, 3, 0, 5 keeps 3 and 1, drops the second 3 and stops at the 0; the second loop
// then supplies 2, 4, 5 and so on. Codes out of range are passed over without ending the list.
BreakersList::BreakersList(const short* order, long n) {
    for (long i = 0; i < n && order[i] != 0; ++i)
        if (order[i] >= 1 && order[i] <= TieBreakMethods && FindOne(order[i]) < 0) Push(order[i]);
    for (long code = 1; code <= TieBreakMethods; ++code)
        AddOne(code);
}

// The array must have room for TieBreakListSize codes. Places past the end of the list get 0,
// which the constructor reads as the end of an order.
void BreakersList::Inquire(short* codes) const {
    for (long i = 0; i < TieBreakListSize; ++i)
        codes[i] = static_cast<short>(i < Count() ? GetItemInfo(i) : 0);
}

BreakersSelectList::BreakersSelectList(const short* order, long n)
    : DialogSelectList(0, &breakers), breakers(order, n) {
    AddStop('n', 36, JustifyLeft);
}

// The member list is destroyed before the base class that was given its address, so the view is
// detached while the list still exists.
BreakersSelectList::~BreakersSelectList() {
    DetachView();
}

LOGICAL BreakersSelectList::GetTextLine(long code, char* text) {
    text[0] = 0;
    // BreakerInfo is indexed by the code itself, so the range is tested before the lookup; a code
    // outside it leaves the text empty.
    if (code < 1 || code > TieBreakMethods) return FALSE;
    CopyBounded(text, ListLineSize, BreakerInfo[code].longName);
    return TRUE;
}

// ---------------------------------------------------------------- information

NewTourneyDialogClass::NewTourneyDialogClass(Tournament* t, LOGICAL edit)
    : EDialog("NewTourneyDialog", 12), tournament(t), editing(edit),
      breakers(edit ? t->BaseInfo().tieBreaks : oldBreakers, TieBreakListSize) {}

void NewTourneyDialogClass::Initialize() {
    ListBoxSetup(BreakersListItem, &breakers);
    ListBoxInit(BreakersListItem);
    if (editing) {
        const TOURNEYBASEINFO& info = tournament->BaseInfo();
        SetText(TitleField, info.title);
        SetText(DatesField, info.dates);
        ButtonSet(TeamBreaksBox, (info.flags & 0x01) ? TRUE : FALSE);
    }
    SetFocus(TitleField);
}

long NewTourneyDialogClass::Command(long tag, long, long) {
    // The list is redrawn only when a shift reports that it moved something.
    if ((tag == MoveUpButton && breakers.ShiftUp()) || (tag == MoveDownButton && breakers.ShiftDown()))
        breakers.Reinitialize();
    if (tag == WeightsButton) {
        BoardWeightDialogClass weights(tournament);
        weights.Process();
    }
    return 1;
}

LOGICAL NewTourneyDialogClass::Verify() {
    if (!IsEmpty(TitleField)) return TRUE;
    ShowAlert(NoDescriptionText);
    SelectItemText(TitleField, 0, -1);
    SetFocus(TitleField);
    return FALSE;
}

void NewTourneyDialogClass::OnAcceptance() {
    // Taken now rather than when the dialog opened, so that weights stored meanwhile by the
    // board-weight dialog are not overwritten with old ones.
    TOURNEYBASEINFO info = tournament->BaseInfo();
    GetText(TitleField, info.title, sizeof info.title - 1, TRUE);
    GetText(DatesField, info.dates, sizeof info.dates - 1, TRUE);
    // The order is remembered for new tournaments even when an existing one is being edited.
    breakers.Inquire(oldBreakers);
    std::memcpy(info.tieBreaks, oldBreakers, sizeof info.tieBreaks);
    info.flags = ButtonRead(TeamBreaksBox) ? 1 : 0;
    tournament->SetBaseInfo(info);
    tournament->Retitle(info.title, FALSE);
}

long NewTourneyDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1470;
    anchor = "dialogboxtournamentinfo";
    return 1;
}

// ---------------------------------------------------------------- board weights

BoardWeightDialogClass::BoardWeightDialogClass(Tournament* t)
    : EDialog("BoardWeightDialog", 26), tournament(t) {}

void BoardWeightDialogClass::Initialize() {
    const TOURNEYBASEINFO& info = tournament->BaseInfo();
    for (long b = 0; b < BoardWeightCount; ++b)
        SetTextFormatted(FirstWeightField + 2 * b, "%d", info.boardWeights[b] ? info.boardWeights[b] : 1);
    SelectItemText(FirstWeightField, 0, -1);
    SetFocus(FirstWeightField);
}

LOGICAL BoardWeightDialogClass::Verify() {
    for (long b = 0; b < BoardWeightCount; ++b) {
        long field = FirstWeightField + 2 * b;
        // Any result but 0 refuses the dialog. The number stays in the weights member, where
        // OnAcceptance finds it.
        if (FieldValue(field, &weights[b], 1, 100, TRUE) != 0) return FALSE;
        if (weights[b] != std::floor(weights[b])) {
            ShowAlert(WholeWeightsText);
            SelectItemText(field, 0, -1);
            SetFocus(field);
            return FALSE;
        }
    }
    return TRUE;
}

void BoardWeightDialogClass::OnAcceptance() {
    TOURNEYBASEINFO info = tournament->BaseInfo();
    for (long b = 0; b < BoardWeightCount; ++b) {
        // The application's default keeps the number as a double, while the header gets it as a
        // byte.
        BoardWeights[b] = weights[b];
        info.boardWeights[b] = HeaderWeight(weights[b]);
    }
    tournament->SetBaseInfo(info);
}

long BoardWeightDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2290;
    anchor = "dialogboxboardweights";
    return 1;
}

// ---------------------------------------------------------------- commands

LOGICAL EditInfo(Tournament& t) {
    NewTourneyDialogClass dialog(&t, TRUE);
    if (!dialog.Process()) return FALSE;
    t.SetModifiedFlag(TRUE);
    return TRUE;
}

LOGICAL NewTourneyInfo(Tournament& t) {
    TOURNEYBASEINFO info = t.BaseInfo();
    // Done before the dialog opens, so that its board-weight dialog shows the application's
    // weights and not those already in the record.
    for (long b = 0; b < BoardWeightCount; ++b)
        info.boardWeights[b] = HeaderWeight(BoardWeights[b]);
    t.SetBaseInfo(info);
    NewTourneyDialogClass dialog(&t, FALSE);
    return dialog.Process() ? TRUE : FALSE;
}
