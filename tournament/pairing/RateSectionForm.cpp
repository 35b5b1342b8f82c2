// The rate-section dialog's values and checks.
#include "pairing/RateSectionForm.h"

#include "pairing/SectionRatings.h"

#include <cmath>

// Prepares the values the dialog opens with, reacts to a click on a rating system and reads back
// what was entered. RateSectionChoose stores the system and lets RateSectionAdjust replace the
// floor text. RateSectionVerify must pass before RateSectionAccept, which reports no bad input.
// The state lies in the caller's form and items.
long InitialRatingFloor(long system, long lastFloor) {
    return system == RatingSystemUSCF ? 100 : lastFloor;
}

RATESECTIONFORM RateSectionOpen(const char* title, double prior, long lastSystem, long lastFloor) {
    RATESECTIONFORM form;
    form.title = title;
    form.priorShown = prior != Unrated;
    if (form.priorShown) form.priorText = std::to_string(static_cast<long>(std::trunc(prior)));
    form.algorithm = lastSystem;
    long floor = InitialRatingFloor(lastSystem, lastFloor);
    if (floor != Unrated) form.floorText = std::to_string(floor);
    return form;
}

LOGICAL RateSectionChoose(RATESECTIONFORM& form, long algorithm) {
    form.algorithm = algorithm;
    return RateSectionAdjust(form);
}

LOGICAL RateSectionAdjust(RATESECTIONFORM& form) {
    // Other systems keep the floor text as it stands, so a 100 written for USCF stays after a
    // switch away from it.
    if (form.algorithm != RatingSystemUSCF) return FALSE;
    form.floorText = USCFFloorText;
    return TRUE;
}

LOGICAL RateSectionVerify(DialogValues& items, const RATESECTIONFORM& form) {
    double value = 0;
    if (form.priorShown && items.Value(RatePriorItem, &value, NoFieldBound, NoFieldBound, TRUE) != 0)
        return FALSE;
    // An empty floor passes with a result above 0; RateSectionAccept takes only 0 as a number and
    // stores Unrated for the rest.
    return items.Value(RateFloorItem, &value, NoFieldBound, NoFieldBound, FALSE) >= 0;
}

void RateSectionAccept(DialogValues& items, const RATESECTIONFORM& form, double* prior, double* floor) {
    double value = 0;
    if (form.priorShown && items.Value(RatePriorItem, &value, NoFieldBound, NoFieldBound, TRUE) == 0)
        *prior = std::trunc(value);
    if (items.Value(RateFloorItem, &value, NoFieldBound, NoFieldBound, FALSE) == 0)
        *floor = std::trunc(value);
    else
        *floor = Unrated;
}
