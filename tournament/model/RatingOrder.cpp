// The rating functions, the rating orders and the choice between them by a section's
// rating priority.
#include "model/RatingOrder.h"

#include "base/Random.h"
#include "model/Settings.h"

namespace {

// Turns a section's rating priority into a set of function pointers: an order, a rating for
// pairings and a rating for lists. The orders work on a RATINGPAIR of decoded ratings, which
// RatingsOf takes from a player record, so they can also be used without a record. Unrated is
// lower than real ratings and so goes last in the descending orders. The sorters at the end of the
// chain only unpack two records and pass them to one of these orders.
const INDIVIDUAL* Record(void* p) {
    return static_cast<const INDIVIDUAL*>(p);
}

// Highest first: the sign of b - a.
int Descending(long a, long b) {
    return a > b ? -1 : a < b ? 1 : 0;
}

long LocalOrStandard(const RATINGPAIR& r) {
    // The main rating steps in only when there is no local one: local unrated and main 1600 gives
    // 1600. With neither, the result is Unrated.
    return r.local == Unrated ? r.main : r.local;
}

long StandardOrLocal(const RATINGPAIR& r) {
    return r.main == Unrated ? r.local : r.main;
}

long Higher(const RATINGPAIR& r) {
    // The two tests keep the Unrated marker out of the comparison; when both ratings are missing,
    // the returned local is itself Unrated.
    if (r.main == Unrated) return r.local;
    if (r.local == Unrated) return r.main;
    return r.main > r.local ? r.main : r.local;
}

int ByOrder(void* a, void* b, RatingCompare order) {
    return order(RatingsOf(*Record(a)), RatingsOf(*Record(b)));
}

} // namespace

RATINGPAIR RatingsOf(const INDIVIDUAL& player) {
    return RATINGPAIR{RatingCodeOut(player.base.mainRating), RatingCodeOut(player.base.localRating)};
}

long StandardRating(const INDIVIDUAL* player) {
    return RatingCodeOut(player->base.mainRating);
}

long LocalRating(const INDIVIDUAL* player) {
    return RatingCodeOut(player->base.localRating);
}

long LocalOrStandardRating(const INDIVIDUAL* player) {
    return LocalOrStandard(RatingsOf(*player));
}

long StandardOrLocalRating(const INDIVIDUAL* player) {
    return StandardOrLocal(RatingsOf(*player));
}

long HigherRating(const INDIVIDUAL* player) {
    return Higher(RatingsOf(*player));
}

long RandomRating(const INDIVIDUAL*) {
    // All players look unrated under the random priority, so this value cannot tell them apart;
    // their order comes from DrawnOrder.
    return Unrated;
}

int StandardThenLocalOrder(const RATINGPAIR& a, const RATINGPAIR& b) {
    int order = Descending(a.main, b.main);
    // No rating replaces another here: a player with only a local 2000 goes after one with main
    // 1000, where StandardOrLocalOrder would put that player first.
    return order != 0 ? order : Descending(a.local, b.local);
}

int LocalOrStandardOrder(const RATINGPAIR& a, const RATINGPAIR& b) {
    return Descending(LocalOrStandard(a), LocalOrStandard(b));
}

int StandardOrLocalOrder(const RATINGPAIR& a, const RATINGPAIR& b) {
    return Descending(StandardOrLocal(a), StandardOrLocal(b));
}

int HigherRatingOrder(const RATINGPAIR& a, const RATINGPAIR& b) {
    return Descending(Higher(a), Higher(b));
}

int DrawnOrder(const RATINGPAIR&, const RATINGPAIR&) {
    // As this is never 0, keys that follow a rating comparison, such as the name in
    // ExtractPairingSorter, are not reached under the random priority.
    return uniform() > 0.5 ? 1 : -1;
}

int LocalRatingSorter(void* a, void* b, void*) {
    return ByOrder(a, b, LocalOrStandardOrder);
}

int LocalRatingOnlySorter(void* a, void* b, void*) {
    // No fallback to the main rating, unlike LocalRatingSorter: a player without a local rating
    // goes last.
    return Descending(LocalRating(Record(a)), LocalRating(Record(b)));
}

int LocalSigmaSorter(void* a, void* b, void*) {
    return Descending(RatingCodeOut(Record(a)->base.deviation), RatingCodeOut(Record(b)->base.deviation));
}

int LocalRatingUSCFSorter(void* a, void* b, void*) {
    return ByOrder(a, b, StandardOrLocalOrder);
}

RATINGRULES RatingRulesOf(const SECTION& section) {
    switch (section.ratingPriority) {
    case PriorityStandardElseLocal:
        // The setting changes only the rating shown in lists, not the order or the pairings. It is
        // read now, so rules already handed out keep their choice when it changes.
        return {StandardOrLocalOrder, StandardOrLocalRating,
                settings[SettingListsUseMainRating] ? StandardRating : StandardOrLocalRating};
    case PriorityLocalElseStandard:
        return {LocalOrStandardOrder, LocalOrStandardRating, LocalOrStandardRating};
    case PriorityStandard:
        return {StandardThenLocalOrder, StandardRating, StandardRating};
    case PriorityHigher:
        return {HigherRatingOrder, HigherRating, HigherRating};
    case PriorityRandom:
        return {DrawnOrder, RandomRating, RandomRating};
    default:
        // Empty braces take the member defaults, which do not look at the list setting.
        return {};
    }
}

int CompareRatings(const RATINGRULES& rules, const INDIVIDUAL& a, const INDIVIDUAL& b) {
    return rules.order(RatingsOf(a), RatingsOf(b));
}

LOGICAL USCFHasPriority(const SECTION* section) {
    // True for every other priority, including the higher, random and unknown ones.
    return section->ratingPriority != PriorityLocalElseStandard;
}
