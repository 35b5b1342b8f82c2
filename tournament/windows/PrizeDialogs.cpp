// The prize and upset dialogs ("PrizeDialog", "UpsetDialog"): their items move the
// values of the forms. The check boxes change themselves when clicked; every command
// keeps the dialog open.
#include "windows/PrizeDialogs.h"

#include "base/Memory.h"
#include "model/Tournament.h"
#include "pairing/DialogValues.h"
#include "reports/PrizeReport.h"
#include "reports/UpsetReport.h"

#include <iterator>

// Asks for the options of the prize and upset reports and runs those reports section by section.
// Each dialog builds its form from the section and the options last accepted, Initialize copies
// the form into the items, and Verify and OnAcceptance hand the item values back together with the
// form. The functions that run a dialog copy its options out after an accepted run, and the two
// commands carry one options object from section to section.
PrizeDialogClass::PrizeDialogClass(const SECTION& section, const PRIZEOPTIONS& last)
    : EDialog("PrizeDialog", 27), form(PrizeDialogOpen(section, last)) {}

void PrizeDialogClass::Initialize() {
    SetText(PrizeSectionItem, form.title.c_str());
    // Item k shows count k, so form.counts must keep the order of CountItems and hold a text for
    // each of them.
    for (size_t k = 0; k < std::size(CountItems); ++k) {
        ComboBoxAddStrings(CountItems[k], CountChoices(CountItems[k]));
        ComboBoxSet(CountItems[k], form.counts[k].c_str());
    }
    SetText(GroupWidthItem, form.groupWidth.c_str());
    SetText(LowestGroupItem, form.lowestGroup.c_str());
    SetText(HighestGroupItem, form.highestGroup.c_str());
    GroupBoxSetup(RatingGroupBoxItem);
    ButtonSet(UseTieBreaksItem, form.useTieBreaks);
    ButtonSet(TeamPrizesItem, form.options.teamPrizes);
    ButtonSet(BoardPrizesItem, form.options.boardPrizes);
    ButtonSet(AllRatingsItem, form.options.allRatingsGroup);
    ButtonSet(OpenEndedItem, form.options.openEndedGroups);
    // Hidden outside team sections, but still set from the options above, so the two buttons have
    // a defined state either way.
    MakeVisible(TeamPrizesItem, form.teamSection);
    MakeVisible(BoardPrizesItem, form.teamSection);
    FocusWholeText(*this, OverallPrizesItem);
}

long PrizeDialogClass::Command(long, long, long) {
    return 1;
}

LOGICAL PrizeDialogClass::Verify() {
    DialogItemValues values(*this);
    return PrizeDialogVerify(values, form);
}

void PrizeDialogClass::OnAcceptance() {
    DialogItemValues values(*this);
    PrizeDialogAccept(values, form);
}

long PrizeDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = PrizeDialogHelp;
    anchor = PrizeDialogAnchor;
    return 1;
}

UpsetDialogClass::UpsetDialogClass(const SECTION& section, const PRIZEOPTIONS& last)
    : EDialog("UpsetDialog", 7), form(UpsetDialogOpen(section, last)) {}

void UpsetDialogClass::Initialize() {
    SetText(UpsetSectionItem, form.title.c_str());
    SetText(UpsetCountItem, form.count.c_str());
    ButtonSet(UpsetOptionItem, form.options.upsetOption);
    ButtonSet(UpsetBoardsItem, form.options.upsetBoards);
    MakeVisible(UpsetBoardsItem, form.teamSection);
    FocusWholeText(*this, UpsetCountItem);
}

long UpsetDialogClass::Command(long, long, long) {
    return 1;
}

LOGICAL UpsetDialogClass::Verify() {
    DialogItemValues values(*this);
    return UpsetDialogVerify(values, form);
}

void UpsetDialogClass::OnAcceptance() {
    DialogItemValues values(*this);
    UpsetDialogAccept(values, form);
}

long UpsetDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = UpsetDialogHelp;
    anchor = UpsetDialogAnchor;
    return 1;
}

LOGICAL PrePrizeDialog(const SECTION& section, PRIZEOPTIONS& kept) {
    PrizeDialogClass dialog(section, kept);
    if (!dialog.Process()) return FALSE;
    // Reached only on acceptance, so a cancelled dialog leaves kept as it was. Options refers into
    // the dialog, hence the copy before it goes out of scope.
    kept = dialog.Options();
    return TRUE;
}

LOGICAL PreUpsetDialog(const SECTION& section, PRIZEOPTIONS& kept) {
    UpsetDialogClass dialog(section, kept);
    if (!dialog.Process()) return FALSE;
    kept = dialog.Options();
    return TRUE;
}

// What is accepted for one section becomes the starting point of the next dialog. With sections 4,
// 7 and 9 and a cancel at 7, section 4 is printed, kept holds its options, and 9 is not asked
// about.
void PrintPrizes(Tournament& t, const std::vector<short>& sections, PRIZEOPTIONS& kept, ReportMaker& maker) {
    for (short id : sections) {
        SECTION section;
        if (!t.GetSectionByID(id, &section)) continue;
        if (!PrePrizeDialog(section, kept)) return;
        // Constructed after the dialog has closed and destroyed at the end of the pass, so it
        // spans one section's report only.
        TempLevel level;
        PrintSectionPrizes(t, id, kept, maker);
    }
}

void ShowUpsets(Tournament& t, const std::vector<short>& sections, PRIZEOPTIONS& kept, ReportMaker& maker) {
    for (short id : sections) {
        SECTION section;
        if (!t.GetSectionByID(id, &section)) continue;
        if (!PreUpsetDialog(section, kept)) return;
        // A count of 0 skips just this section's report, where a cancel ends the command. The 0
        // stays in kept, so the next dialog opens with it.
        if (kept.upsetPrizes == 0) continue;
        TempLevel level;
        ShowSectionUpsetPrizes(t, id, kept, maker);
    }
}
