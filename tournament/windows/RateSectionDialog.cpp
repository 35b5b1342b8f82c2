// The rate-section dialog ("RateSectionDialog"): its items move the values of the form.
#include "windows/RateSectionDialog.h"

#include "windows/LastAnswers.h"
#include "pairing/DialogValues.h"

namespace {
// Asks for the rating system, the floor and, where it applies, the unrated prior before a section
// is rated. The form starts from the answers last accepted in the run, a choice of system can
// rewrite the floor text, and acceptance stores system and floor for the next dialog, but not the
// prior.
constexpr long RatingSystems = 3; // radio buttons 6 to 8
} // namespace

RateSectionDialogClass::RateSectionDialogClass(const char* title, double priorRating)
    : EDialog("RateSectionDialog", 12),
      form(RateSectionOpen(title, priorRating, LastAnswers().ratingSystem, LastAnswers().ratingFloor)),
      prior(priorRating) {}

void RateSectionDialogClass::Initialize() {
    SetText(RateTitleItem, form.title.c_str());
    RadioButtonSet(RateUSCFItem, RatingSystems, form.algorithm);
    SetText(RateFloorItem, form.floorText.c_str());
    MakeVisible(RatePriorLabelItem, form.priorShown);
    MakeVisible(RatePriorItem, form.priorShown);
    // Without a prior to ask for, its items stay hidden and get neither text nor focus.
    if (!form.priorShown) return;
    SetText(RatePriorItem, form.priorText.c_str());
    FocusWholeText(*this, RatePriorItem);
}

long RateSectionDialogClass::Command(long tag, long, long) {
    // Items 6 to 8 become systems 0 to 2, so tag 7 is system 1. The floor item is rewritten only
    // when RateSectionChoose returns true.
    if (tag >= RateUSCFItem && tag < RateUSCFItem + RatingSystems &&
        RateSectionChoose(form, tag - RateUSCFItem))
        SetText(RateFloorItem, form.floorText.c_str());
    return 1;
}

LOGICAL RateSectionDialogClass::Verify() {
    DialogItemValues values(*this);
    return RateSectionVerify(values, form);
}

void RateSectionDialogClass::OnAcceptance() {
    DialogItemValues values(*this);
    // Must come first, as it fills the floor that is remembered below without its fraction.
    RateSectionAccept(values, form, &prior, &floor);
    LastAnswers().ratingSystem = form.algorithm;
    LastAnswers().ratingFloor = static_cast<long>(floor);
}

long RateSectionDialogClass::HelpIDs(long& number, const char*& anchor) {
    number = RateSectionHelp;
    anchor = RateSectionAnchor;
    return 1;
}

void RateSectionDialogClass::AdjustSettings() {
    if (RateSectionAdjust(form)) SetText(RateFloorItem, form.floorText.c_str());
}

// prior is both input and output; a cancel leaves all three values untouched.
LOGICAL RateSectionDialogSetup(const char* title, double* prior, double* floor, long* system) {
    RateSectionDialogClass dialog(title, *prior);
    if (!dialog.Process()) return FALSE;
    *prior = dialog.Prior();
    *floor = dialog.Floor();
    *system = dialog.System();
    return TRUE;
}
