// Which rating a section uses and how players are ordered by it. The selectors are
// shared by all tournaments: SetRatingSorter sets them for the section at hand.
#pragma once

#include "base/Sorting.h"
#include "model/TourneyRecords.h"

using RatingFunction = long (*)(const INDIVIDUAL*);

// A section's rating priority (SECTION::ratingPriority).
enum RatingPriority : uint8_t {
    PriorityStandardElseLocal = 0,
    PriorityLocalElseStandard = 1,
    PriorityStandard = 2,
    PriorityHigher = 3,
    PriorityRandom = 4
};

long StandardRating(const INDIVIDUAL* player);
long LocalRating(const INDIVIDUAL* player);
long LocalOrStandardRating(const INDIVIDUAL* player);
long StandardOrLocalRating(const INDIVIDUAL* player);
long HigherRating(const INDIVIDUAL* player);
long RandomRating(const INDIVIDUAL* player);

// Comparators of two INDIVIDUAL records, highest rating first.
int StandardRatingSorter(void* a, void* b, void* ctx);
int LocalRatingSorter(void* a, void* b, void* ctx);
int LocalRatingOnlySorter(void* a, void* b, void* ctx);
int LocalSigmaSorter(void* a, void* b, void* ctx);
int LocalRatingUSCFSorter(void* a, void* b, void* ctx);
int HigherRatingSorter(void* a, void* b, void* ctx);
// 1 or -1 at random, never 0. Its answers are not consistent, so it may only be given
// to SortArray, the heap sort, which stays within the array whatever it answers.
int RandomRatingSorter(void* a, void* b, void* ctx);

extern SortCompare RatingSorter;
extern RatingFunction RatingForPairings;
extern RatingFunction RatingForLists;

// The rating the section's lists and tie-breaks show, by its rating priority.
RatingFunction ListRatingOf(const SECTION& section);
// Sets the three selectors from the section's rating priority.
void SetRatingSorter(const SECTION* section);
void SetRandomSorter();
LOGICAL USCFHasPriority(const SECTION* section);
