// The pair command, its round-to-pair dialog and the top-group dialog.
#include "windows/RoundPairing.h"

#include "windows/AdjournDialog.h"
#include "windows/LastAnswers.h"
#include "pairing/DialogValues.h"
#include "shell/EApplication.h"
#include "base/Memory.h"
#include "pairing/SectionPairing.h"
#include "base/Services.h"

#include <cstdio>
#include <cstring>

namespace {

enum : long {
    TitleItem = 3,
    RoundItem = 5,
    PairAllItem = 6,
    FinalRoundItem = 7,
    MessageItem = 8,
    EffortLabelItem = 9,
    EffortItem = 10,
    DropLabelItem = 11,
    DropItem = 12,
    TeamLabelItem = 13,
    TeamItem = 14,
    ColorGroupItem = 15,
    RandomItem = 16,
    HigherItem = 17,
    LowerItem = 18,
};

constexpr long BreakItem = 4;
constexpr long NoLimit = 9999;
constexpr int16_t TeammatesByLevel = 999;
// The colour choices of round 1 as the section keeps them: random, higher, lower.
constexpr int8_t ColorChoices[] = {99, 1, -1};

LOGICAL IsSchedule(const SECTION& s) {
    return s.pairingStyle == StyleRoundRobin || s.pairingStyle == StyleScheveningen ? TRUE : FALSE;
}

// The busy state while a section is paired: no other command starts, the cursor waits.
struct BusyState {
    BusyState() {
        if (theAppl) theAppl->StartWaiting();
    }
    ~BusyState() {
        if (theAppl) theAppl->EndWaiting();
    }
};

// Stores what the dialog changed of the section besides the round, which is stored
// only once it is paired.
void StoreDialogFields(Tournament& t, long record, const SECTION& s) {
    SECTION stored;
    if (!t.GetSection(record, &stored)) return;
    if (stored.finalRound == s.finalRound && stored.colorSwitcher == s.colorSwitcher) return;
    stored.finalRound = s.finalRound;
    stored.colorSwitcher = s.colorSwitcher;
    t.PutSection(record, &stored);
}

// Names the rounds that pairing every remaining round paired, the chosen one first.
void TellRoundsPaired(const SECTION& s, long first, long last) {
    char title[sizeof s.title];
    s.GetLongTitle(title);
    char text[200];
    if (last > first)
        std::snprintf(text, sizeof text, RoundsPairedText, first, last, title);
    else
        std::snprintf(text, sizeof text, RoundPairedText, first, title);
    ShowAlert(text);
}

// The options of a round with the round dialogs' last answers: the limits and the top group.
PAIRINGOPTIONS AnsweredRoundOptions(long round) {
    PAIRINGOPTIONS options = RoundOptions(round);
    const LASTANSWERS& answers = LastAnswers();
    options.dropLimit = answers.dropLimit;
    options.teamLimit = answers.teamLimit;
    options.topGroup = answers.topGroup;
    return options;
}

// Pairs the round the dialog chose, then, when asked, the rest of a schedule, and names
// the rounds paired. TRUE when the round was paired.
LOGICAL PairChosenRound(Tournament& t, const SECTION& s, long round) {
    long last = round;
    {
        BusyState busy;
        PAIRINGOPTIONS options = AnsweredRoundOptions(round);
        options.askBreak = GetAccelerateBreak;
        options.askAdjourned = TestAdjournedGame;
        if (!PairTournamentRound(t, s.id, round, options)) return FALSE;
        if (!LastAnswers().pairAllRounds || !IsSchedule(s)) return TRUE;
        last = PairRemainingRounds(t, s.id, round + 1, AnsweredRoundOptions(round + 1));
    }
    TellRoundsPaired(s, round, last);
    return TRUE;
}

// Pairs the chosen round of every selected section, as one operation. TRUE when a
// section went through the dialog.
LOGICAL PairSections(Tournament& t, const std::vector<long>& records) {
    UndoOperation operation(t, PairingsOperation);
    LOGICAL asked = FALSE, paired = FALSE;
    try {
        for (long record : records) {
            SECTION s;
            if (!t.GetSection(record, &s)) continue;
            TempLevel level;
            long highest = t.ExtractSection(s.id, FALSE, FALSE);
            long old = s.roundsPaired;
            if (s.roundsPaired > highest) s.roundsPaired = static_cast<int16_t>(highest);
            if (!PrePairDialog(t, &s)) break;
            asked = TRUE;
            long round = s.roundsPaired;
            s.roundsPaired = static_cast<int16_t>(old);
            StoreDialogFields(t, record, s);
            if (PairChosenRound(t, s, round)) paired = TRUE;
        }
    } catch (int) {
        // Cancelled during a search: when nothing was paired, the tournament is given back
        // as it was and the operation leaves no Undo behind; the sections paired before
        // stay paired.
        if (!paired) operation.TakeBack();
        throw;
    }
    // When no section went through the dialog nothing was recorded: the operation closes
    // empty, which drops it.
    return asked;
}

} // namespace

void PairARound(Tournament& t) {
    std::vector<long> records = t.SelectedSectionRecords();
    if (records.empty()) return;
    if (PairSections(t, records)) t.RegularBackup();
}

LOGICAL PrePairDialog(Tournament&, SECTION* section) {
    RoundToPairDialogClass dialog(section);
    return dialog.Process() ? TRUE : FALSE;
}

// ---------------------------------------------------------------- the round dialog

RoundToPairDialogClass::RoundToPairDialogClass(SECTION* s) : EDialog("RoundToPairDialog", 18), section(s) {}

LOGICAL RoundToPairDialogClass::ScheduleStyle() const {
    return IsSchedule(*section);
}

LOGICAL RoundToPairDialogClass::TeamLimitShown() const {
    return !ScheduleStyle() && section->teammatePrefs == TeammatesByLevel ? TRUE : FALSE;
}

LOGICAL RoundToPairDialogClass::ColorChoiceShown() const {
    return !ScheduleStyle() && (section->colorSwitcher == 0 || section->roundsPaired == 0) ? TRUE : FALSE;
}

void RoundToPairDialogClass::Initialize() {
    char title[sizeof section->title];
    SetText(TitleItem, section->GetLongTitle(title));
    SetTextFormatted(RoundItem, "%d", section->roundsPaired + 1);
    LOGICAL schedule = ScheduleStyle();
    MakeVisible(PairAllItem, schedule);
    MakeVisible(FinalRoundItem, !schedule);
    ButtonSet(PairAllItem, LastAnswers().pairAllRounds);
    ButtonSet(FinalRoundItem, section->finalRound ? TRUE : FALSE);
    SetText(MessageItem, "");
    for (long tag = EffortLabelItem; tag <= TeamItem; ++tag)
        MakeVisible(tag, !schedule);
    SetTextFormatted(EffortItem, "%ld", PairingEffort);
    const LASTANSWERS& answers = LastAnswers();
    if (answers.dropLimit == NoLimit)
        SetText(DropItem, "");
    else
        SetTextFormatted(DropItem, "%.1lf", answers.dropLimit * 0.5);
    LOGICAL teamShown = TeamLimitShown();
    MakeVisible(TeamLabelItem, teamShown);
    MakeVisible(TeamItem, teamShown);
    if (answers.teamLimit == NoLimit)
        SetText(TeamItem, "");
    else
        SetTextFormatted(TeamItem, "%.1lf", answers.teamLimit * 0.5);
    LOGICAL colorShown = ColorChoiceShown();
    for (long tag = ColorGroupItem; tag <= LowerItem; ++tag)
        MakeVisible(tag, colorShown);
    RadioButtonSet(RandomItem, 3, 0);
    FocusWholeText(*this, RoundItem);
}

long RoundToPairDialogClass::Command(long tag, long, long) {
    // The check boxes flip themselves.
    if (tag >= RandomItem && tag <= LowerItem) RadioButtonSet(RandomItem, 3, tag - RandomItem);
    return 1;
}

LOGICAL RoundToPairDialogClass::Verify() {
    double value = 0;
    if (FieldValue(RoundItem, &value, 1, MaxRounds, TRUE) != 0) return FALSE;
    round = static_cast<long>(value);
    if (round > section->roundsPaired + 1) {
        ShowAlert(SkippingRoundText);
        return FALSE;
    }
    if (round <= section->roundsPaired && !OKCancelBox(AlreadyPairedText)) return FALSE;
    if (ScheduleStyle()) return TRUE;
    if (FieldValue(EffortItem, &effort, 1, 1000, TRUE) != 0) return FALSE;
    drop = -1;
    if (FieldValue(DropItem, &value, 2, 12, FALSE) < 0) return FALSE;
    if (!IsEmpty(DropItem)) drop = value;
    team = -1;
    if (TeamLimitShown()) {
        if (FieldValue(TeamItem, &value, 0, 12, FALSE) < 0) return FALSE;
        if (!IsEmpty(TeamItem)) team = value;
    }
    return TRUE;
}

void RoundToPairDialogClass::OnAcceptance() {
    section->roundsPaired = static_cast<int16_t>(round);
    LastAnswers().pairAllRounds = ButtonRead(PairAllItem) ? TRUE : FALSE;
    section->finalRound = static_cast<int8_t>(ButtonRead(FinalRoundItem) ? TRUE : FALSE);
    if (ScheduleStyle()) return;
    PairingEffort = static_cast<long>(effort);
    if (ColorChoiceShown()) {
        for (long i = 0; i < 3; ++i)
            if (ButtonRead(RandomItem + i)) section->colorSwitcher = ColorChoices[i];
    }
    LastAnswers().dropLimit = drop < 0 ? NoLimit : static_cast<long>(2 * drop);
    if (TeamLimitShown()) LastAnswers().teamLimit = team < 0 ? NoLimit : static_cast<long>(2 * team);
}

long RoundToPairDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1430;
    anchor = "dialogboxpairaround";
    return 1;
}

// ---------------------------------------------------------------- the top group

AccelerateBreakDialogClass::AccelerateBreakDialogClass(long shown)
    : EDialog("AccelerateBreakDialog", 4), suggested(shown) {}

void AccelerateBreakDialogClass::Initialize() {
    SetTextFormatted(BreakItem, "%ld", suggested);
    FocusWholeText(*this, BreakItem);
}

LOGICAL AccelerateBreakDialogClass::Verify() {
    double value = 0;
    if (FieldValue(BreakItem, &value, 1, NoFieldBound, TRUE) != 0) return FALSE;
    size = static_cast<long>(value);
    return TRUE;
}

void AccelerateBreakDialogClass::OnAcceptance() {
    LastAnswers().topGroup = size;
}

long AccelerateBreakDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2250;
    anchor = "dialogboxacceleratorbreak";
    return 1;
}

long GetAccelerateBreak(long suggested) {
    AccelerateBreakDialogClass dialog(suggested);
    return dialog.Process() ? dialog.Size() : -1;
}
