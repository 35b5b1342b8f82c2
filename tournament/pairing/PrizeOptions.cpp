// The prize and upset options and their dialogs' values and checks.
#include "pairing/PrizeOptions.h"

#include <cmath>
#include <cstring>

namespace {

// Carries the options between a PRIZEOPTIONS copy and the texts and boxes of two dialogs. Each
// Open function fills a form from the last accepted options, Verify reads the number fields into
// the form's copy, and Accept adds the check boxes, so Accept should follow a Verify that returned
// TRUE. CountField ties index k to one count; its order must match CountItems, because both are
// walked with the same k.
int64_t& CountField(PRIZEOPTIONS& o, size_t k) {
    int64_t* fields[6] = {&o.overallPrizes, &o.overallTies,  &o.classPrizes,
                          &o.classTies,     &o.ratingPrizes, &o.ratingTies};
    return *fields[k];
}

std::string SectionTitle(const SECTION& section) {
    char title[sizeof section.title];
    return std::string("Section ") + section.GetLongTitle(title);
}

// A number field of at least 0; empty gives `empty` unless required. FALSE when refused.
LOGICAL ReadCount(DialogValues& items, long item, LOGICAL required, int64_t empty, int64_t& out) {
    double value = 0;
    // A negative result means refused and 1 means left empty; otherwise the number is cut to a
    // whole one, so 2.7 gives 2.
    int read = items.Value(item, &value, 0, NoFieldBound, required);
    if (read < 0) return FALSE;
    out = read == 1 ? empty : static_cast<int64_t>(std::trunc(value));
    return TRUE;
}

} // namespace

const char* CountChoices(long item) {
    switch (item) {
    case OverallPrizesItem:
        return "All\nNone";
    case ClassPrizesItem:
    case RatingPrizesItem:
        return "None\nAll";
    default:
        return "Ties\nNone";
    }
}

// The codes are tested before the number is printed: 32000 shows as "All", 3 as "3".
std::string MapValueIn(int64_t value) {
    if (value == CountAll) return CountAllText;
    if (value == CountNone) return CountNoneText;
    if (value == CountTies) return CountTiesText;
    return std::to_string(value);
}

LOGICAL MapValueOut(DialogValues& items, long item, int64_t& value) {
    std::string text = items.Text(item);
    if (text == CountAllText) {
        value = CountAll;
        return TRUE;
    }
    if (text == CountTiesText) {
        value = CountTies;
        return TRUE;
    }
    if (text == CountNoneText) {
        value = CountNone;
        return TRUE;
    }
    // Text that matches none of the three words exactly, such as "all", is read as a number.
    return ReadCount(items, item, TRUE, 0, value);
}

PRIZEDIALOGFORM PrizeDialogOpen(const SECTION& section, const PRIZEOPTIONS& last) {
    PRIZEDIALOGFORM form;
    form.options = last;
    form.title = SectionTitle(section);
    for (size_t k = 0; k < 6; ++k)
        form.counts[k] = MapValueIn(CountField(form.options, k));
    form.groupWidth = std::to_string(form.options.groupWidth);
    // CountNone leaves the field empty, which PrizeDialogVerify reads back as CountNone when the
    // field is not required.
    if (form.options.lowestGroup != CountNone) form.lowestGroup = std::to_string(form.options.lowestGroup);
    if (form.options.highestGroup != CountNone) form.highestGroup = std::to_string(form.options.highestGroup);
    form.useTieBreaks = section.UsesTieBreaks();
    form.teamSection = section.IsTeamSection();
    return form;
}

LOGICAL PrizeDialogVerify(DialogValues& items, PRIZEDIALOGFORM& form) {
    // Each accepted count is stored at once, so a later refusal leaves the form's copy partly
    // updated; the caller's options stay untouched.
    for (size_t k = 0; k < 6; ++k)
        if (!MapValueOut(items, CountItems[k], CountField(form.options, k))) return FALSE;
    // Taken from the combo box as it stands now, so choosing "None" there makes both group limits
    // optional.
    LOGICAL groupsNeeded = items.Text(RatingPrizesItem) != CountNoneText;
    return ReadCount(items, LowestGroupItem, groupsNeeded, CountNone, form.options.lowestGroup) &&
           ReadCount(items, HighestGroupItem, groupsNeeded, CountNone, form.options.highestGroup) &&
           ReadCount(items, GroupWidthItem, FALSE, 0, form.options.groupWidth);
}

// Sets only the check box options; the counts and group fields keep what PrizeDialogVerify stored.
void PrizeDialogAccept(DialogValues& items, PRIZEDIALOGFORM& form) {
    PRIZEOPTIONS& o = form.options;
    o.useTieBreaks = items.Checked(UseTieBreaksItem) ? 1 : 0;
    o.allRatingsGroup = items.Checked(AllRatingsItem) ? 1 : 0;
    o.openEndedGroups = items.Checked(OpenEndedItem) ? 1 : 0;
    o.teamPrizes = items.Checked(TeamPrizesItem) ? 1 : 0;
    o.boardPrizes = items.Checked(BoardPrizesItem) ? 1 : 0;
}

// Copies the whole option set, so the prize dialog's settings pass through this dialog unchanged.
UPSETDIALOGFORM UpsetDialogOpen(const SECTION& section, const PRIZEOPTIONS& last) {
    UPSETDIALOGFORM form;
    form.options = last;
    form.title = SectionTitle(section);
    form.count = std::to_string(form.options.upsetPrizes);
    form.teamSection = section.IsTeamSection();
    return form;
}

// Reads a plain number only; the words "All", "None" and "Ties" are not translated here.
LOGICAL UpsetDialogVerify(DialogValues& items, UPSETDIALOGFORM& form) {
    return ReadCount(items, UpsetCountItem, FALSE, 0, form.options.upsetPrizes);
}

void UpsetDialogAccept(DialogValues& items, UPSETDIALOGFORM& form) {
    // Boxes are stored as 1 or 0, and the upset count stays as UpsetDialogVerify left it.
    form.options.upsetOption = items.Checked(UpsetOptionItem) ? 1 : 0;
    form.options.upsetBoards = items.Checked(UpsetBoardsItem) ? 1 : 0;
}
