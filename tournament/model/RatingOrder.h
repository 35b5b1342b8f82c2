// Which rating a section uses and how players are ordered by it. A section's choice is a
// value (RATINGRULES) that the work done for the section carries with it, so that no
// section or tournament sees the choice of another.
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

// A player's two stored ratings, -9999 for unrated: all a rating order looks at, so that
// the pairing engine compares its own work records without rebuilding player records.
struct RATINGPAIR {
    long main = Unrated;
    long local = Unrated;
};
RATINGPAIR RatingsOf(const INDIVIDUAL& player);

// Orders of two players' ratings, highest first, one for each rating priority.
using RatingCompare = int (*)(const RATINGPAIR& a, const RATINGPAIR& b);
int StandardThenLocalOrder(const RATINGPAIR& a, const RATINGPAIR& b);
int LocalOrStandardOrder(const RATINGPAIR& a, const RATINGPAIR& b);
int StandardOrLocalOrder(const RATINGPAIR& a, const RATINGPAIR& b);
int HigherRatingOrder(const RATINGPAIR& a, const RATINGPAIR& b);
// 1 or -1 at random, never 0. Its answers are not consistent, so it may only order
// lists given to SortArray, the heap sort, which stays within the array whatever it answers.
int DrawnOrder(const RATINGPAIR& a, const RATINGPAIR& b);

// Comparators of two INDIVIDUAL records, highest rating first.
int LocalRatingSorter(void* a, void* b, void* ctx);
int LocalRatingOnlySorter(void* a, void* b, void* ctx);
int LocalSigmaSorter(void* a, void* b, void* ctx);
int LocalRatingUSCFSorter(void* a, void* b, void* ctx);

// A section's rating rules, chosen by its rating priority: the order of its players by
// rating, the rating its pairings use and the rating its lists, reports and tie-breaks
// show. The default is the rules of the first priority, standard else local.
struct RATINGRULES {
    RatingCompare order = StandardOrLocalOrder;
    RatingFunction forPairings = StandardOrLocalRating;
    RatingFunction forLists = StandardOrLocalRating;
};

// The section's rules, by its rating priority; a priority the program does not know
// gets the default rules.
RATINGRULES RatingRulesOf(const SECTION& section);
// Two players in the rules' rating order, highest first.
int CompareRatings(const RATINGRULES& rules, const INDIVIDUAL& a, const INDIVIDUAL& b);
LOGICAL USCFHasPriority(const SECTION* section);
