// The rate-section dialog's values and checks: what it shows when it opens, what a click
// on a rating system changes, and what acceptance reads back. The dialog class only moves
// these values to and from its items.
#pragma once

#include "pairing/DialogValues.h"

#include <string>

inline constexpr const char* RateSectionLayout = "RateSectionDialog";
inline constexpr long RateSectionItems = 12;
inline constexpr long RateSectionHelp = 2400;
inline constexpr const char* RateSectionAnchor = "dialogboxratesection";

// Items by tag.
enum RateSectionItem : long {
    RateTitleItem = 4,
    RateUSCFItem = 6, // the radio buttons of the systems: 6 + the system
    RateFIDEItem = 7,
    RateTwoParameterItem = 8,
    RatePriorLabelItem = 9,
    RatePriorItem = 10,
    RateFloorItem = 12,
};

inline constexpr const char* USCFFloorText = "100";

// The dialog's items.
struct RATESECTIONFORM {
    std::string title;          // 4
    LOGICAL priorShown = FALSE; // 9 and 10: the section has unrated players
    std::string priorText;      // 10, focused and selected when shown
    long algorithm = 0;         // the system chosen
    std::string floorText;      // 12
};

// The floor the dialog opens with: 100 for the USCF system, else the last floor entered.
long InitialRatingFloor(long system, long lastFloor);

// The items as the dialog opens for a section (title) and its prior (-9999: none), with
// the system and the floor (-9999 none) last accepted.
RATESECTIONFORM RateSectionOpen(const char* title, double prior, long lastSystem, long lastFloor);
// A click on the radio button of a system: chosen, and the USCF floor written. TRUE when
// floorText changed and belongs in item 12.
LOGICAL RateSectionChoose(RATESECTIONFORM& form, long algorithm);
// The USCF floor written when that system is chosen; TRUE when it was.
LOGICAL RateSectionAdjust(RATESECTIONFORM& form);
// The prior must be a number when shown, the floor empty or a number.
LOGICAL RateSectionVerify(DialogValues& items, const RATESECTIONFORM& form);
// Acceptance: the prior (when shown) and the floor (-9999 when empty) read back; the
// system is the form's.
void RateSectionAccept(DialogValues& items, const RATESECTIONFORM& form, double* prior, double* floor);
