// The rating functions, the rating comparators and the choice between them by a
// section's rating priority.
#include "model/RatingOrder.h"

#include "base/Random.h"
#include "model/Settings.h"

namespace {

const INDIVIDUAL* Record(void* p) {
    return static_cast<const INDIVIDUAL*>(p);
}

// Highest first: the sign of b - a.
int Descending(long a, long b) {
    return a > b ? -1 : a < b ? 1 : 0;
}

int ByRating(void* a, void* b, RatingFunction rating) {
    return Descending(rating(Record(a)), rating(Record(b)));
}

} // namespace

long StandardRating(const INDIVIDUAL* player) {
    return RatingCodeOut(player->base.mainRating);
}

long LocalRating(const INDIVIDUAL* player) {
    return RatingCodeOut(player->base.localRating);
}

long LocalOrStandardRating(const INDIVIDUAL* player) {
    long local = LocalRating(player);
    return local == Unrated ? StandardRating(player) : local;
}

long StandardOrLocalRating(const INDIVIDUAL* player) {
    long standard = StandardRating(player);
    return standard == Unrated ? LocalRating(player) : standard;
}

long HigherRating(const INDIVIDUAL* player) {
    long standard = StandardRating(player), local = LocalRating(player);
    if (standard == Unrated) return local;
    if (local == Unrated) return standard;
    return standard > local ? standard : local;
}

long RandomRating(const INDIVIDUAL*) {
    return Unrated;
}

int StandardRatingSorter(void* a, void* b, void*) {
    int order = ByRating(a, b, StandardRating);
    return order != 0 ? order : ByRating(a, b, LocalRating);
}

int LocalRatingSorter(void* a, void* b, void*) {
    return ByRating(a, b, LocalOrStandardRating);
}

int LocalRatingOnlySorter(void* a, void* b, void*) {
    return ByRating(a, b, LocalRating);
}

int LocalSigmaSorter(void* a, void* b, void*) {
    return Descending(RatingCodeOut(Record(a)->base.deviation), RatingCodeOut(Record(b)->base.deviation));
}

int LocalRatingUSCFSorter(void* a, void* b, void*) {
    return ByRating(a, b, StandardOrLocalRating);
}

int HigherRatingSorter(void* a, void* b, void*) {
    return ByRating(a, b, HigherRating);
}

int RandomRatingSorter(void*, void*, void*) {
    return uniform() > 0.5 ? 1 : -1;
}

SortCompare RatingSorter = LocalRatingUSCFSorter;
RatingFunction RatingForPairings = StandardOrLocalRating;
RatingFunction RatingForLists = StandardOrLocalRating;

RatingFunction ListRatingOf(const SECTION& section) {
    switch (section.ratingPriority) {
    case PriorityStandardElseLocal:
        return settings[SettingListsUseMainRating] ? StandardRating : StandardOrLocalRating;
    case PriorityLocalElseStandard:
        return LocalOrStandardRating;
    case PriorityStandard:
        return StandardRating;
    case PriorityHigher:
        return HigherRating;
    case PriorityRandom:
        return RandomRating;
    default:
        return RatingForPairings;
    }
}

void SetRatingSorter(const SECTION* section) {
    RatingForLists = ListRatingOf(*section);
    switch (section->ratingPriority) {
    case PriorityStandardElseLocal:
        RatingSorter = LocalRatingUSCFSorter;
        RatingForPairings = StandardOrLocalRating;
        return;
    case PriorityLocalElseStandard:
        RatingSorter = LocalRatingSorter;
        RatingForPairings = LocalOrStandardRating;
        break;
    case PriorityStandard:
        RatingSorter = StandardRatingSorter;
        RatingForPairings = StandardRating;
        break;
    case PriorityHigher:
        RatingSorter = HigherRatingSorter;
        RatingForPairings = HigherRating;
        break;
    case PriorityRandom:
        RatingSorter = RandomRatingSorter;
        RatingForPairings = RandomRating;
        break;
    default:
        break;
    }
}

void SetRandomSorter() {
    RatingSorter = RandomRatingSorter;
}

LOGICAL USCFHasPriority(const SECTION* section) {
    return section->ratingPriority != PriorityLocalElseStandard;
}
