// The penalty function: what a pair or a bye costs against the natural pairing, the
// colour conflict and distance of a pair, its rating gap, the pair-cost cache and the
// total of a pairing.
#include "pairing/PairingEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Above every other term: a pairing holding such a pair can never be the best.
static constexpr double ExcludedPairCost = 1.0e9;

// An empty code on either side matches nothing, so two players with no club are not clubmates. At
// most width characters are compared, so a code that fills its field needs no terminator.
static LOGICAL SameCode(const char* a, const char* b, size_t width) {
    if (!a[0] || !b[0]) return FALSE;
    return std::strncmp(a, b, width) == 0;
}

// SamePerson has to come first: the penalty of one person's two entries is -1, which would pass
// any limit from zero up.
LOGICAL PairingEngine::CanPlay(short a, short b, long limit) const {
    if (SamePerson(a, b)) return FALSE;
    uint32_t bits = 0;
    return PairingPenaltyFunction(a, b, bits) <= limit;
}

// TRUE when record is p's own or is reached from p through its re-entry links.
static LOGICAL InReentryChain(const PairingEngine& e, const PAIRINGPLAYER* p, short record) {
    // The limit on steps ends the walk even if the links form a circle.
    for (int k = 0; p && k < ReentryChainLimit; k++) {
        if (p->record == record || p->reentryFor == record) return TRUE;
        if (p->reentryFor < 0) return FALSE;
        p = e.Player(p->reentryFor);
    }
    return FALSE;
}

// Re-entry links run one way, from an entry to the one it replaces, so the chain is searched from
// both ends.
LOGICAL PairingEngine::SamePerson(short a, short b) const {
    if (a == b) return TRUE;
    return InReentryChain(*this, Player(a), b) || InReentryChain(*this, Player(b), a);
}

// Counts the rounds in which the two met, at most once per round, with games of earlier entries
// found through the re-entry links.
long PairingEngine::TimesPlayed(short a, short b) const {
    const PAIRINGPLAYER* pa = Player(a);
    const PAIRINGPLAYER* pb = Player(b);
    if (!pa || !pb) return 0;
    auto meets = [this](const PAIRINGGAME& g, const PAIRINGPLAYER* chain) {
        // A negative player number marks a bye or an empty slot, which is no meeting.
        if (g.player1 < 0 || g.player2 < 0) return FALSE;
        return static_cast<LOGICAL>(InReentryChain(*this, chain, g.player1) ||
                                    InReentryChain(*this, chain, g.player2));
    };
    long times = 0;
    for (int k = 0; k < MaxRounds; k++) {
        const PAIRINGGAME* g = &pb->games[k];
        LOGICAL met = meets(*g, pa);
        // b's own games do not hold those of the entry it replaces. Where b is a re-entry, a's
        // game of the same round is therefore searched for anyone in b's chain.
        if (!met && pb->reentryFor >= 0) {
            g = &pa->games[k];
            met = meets(*g, pb);
        }
        // g is whichever game matched, so the forfeit test reads the right result; a forfeited
        // game leaves the two free to be paired.
        if (met && !IsForfeitResult(g->result)) times++;
    }
    return times;
}

double PairingEngine::PairingPenaltyFunction(short a, short b, uint32_t& bits) const {
    bits = 0;
    // The answer for one person's two entries; callers ask SamePerson, since a forced
    // club makes a base negative too.
    if (SamePerson(a, b)) return -1;
    const PAIRINGPLAYER* pa = Player(a);
    const PAIRINGPLAYER* pb = Player(b);
    if (!pa || !pb) return 0;
    // Bit 1 of pairingFlags bars a computer opponent, and two computers never meet. Such a pair
    // costs as much as one repeat and returns at once, so earlier meetings, team, state and club
    // add nothing.
    if (((pa->pairingFlags & 1) && pb->computer) || ((pb->pairingFlags & 1) && pa->computer) ||
        (pa->computer && pb->computer)) {
        bits = FailIneligible;
        return weights.repeatWeight;
    }
    double cost = 0;
    // The cost grows with each meeting: two earlier games cost twice repeatWeight.
    long t = TimesPlayed(a, b);
    if (t > 0) {
        bits = FailDuplicate;
        cost = static_cast<double>(t) * weights.repeatWeight;
    }
    // Rule 1 turns the team check off. Under rule -1 teammates cost 64 while either has fewer
    // points than teamLimit, and nothing after that; under other rules they cost teammateWeight,
    // then 64. The bit is set even where the cost is zero.
    if (rules.teammateRule != 1 && SameCode(pa->team, pb->team, sizeof pa->team)) {
        bits |= FailTeammate;
        long limit = options.teamLimit;
        LOGICAL eitherBelow = pa->points < limit || pb->points < limit;
        if (rules.teammateRule == -1)
            cost += eitherBelow ? 64 : 0;
        else
            cost += eitherBelow ? weights.teammateWeight : 64;
    }
    if (rules.avoidState && SameCode(pa->state, pb->state, sizeof pa->state)) {
        cost += weights.equalizeWeight;
        bits |= FailSameState;
    }
    LOGICAL clubmates = SameCode(pa->club, pb->club, sizeof pa->club);
    if (rules.avoidClubmates && clubmates) {
        cost += 16;
        bits |= FailClubmate;
    }
    // A negative cost draws clubmates together, so the base can fall below zero. With
    // avoidClubmates also on, the two terms leave 16 - 32 = -16.
    if (rules.forceClubs && clubmates) {
        cost += -32;
        bits |= FailClubmate;
    }
    return cost;
}

// Charges 128 for each round done and takes it back for games played, so players who have missed
// rounds or had byes cost more. After three rounds, three ordinary games give 384 - 384 = 0; two
// games and a drawn bye give 384 - 256 + 64 = 192.
double PairingEngine::ByePenaltyFunction(const PAIRWORK* p) const {
    double cost = (p->rating == UnratedPairing && Switch(SettingUnratedNoDrop)) ? 64 : 0;
    cost += 128.0 * static_cast<double>(roundsDone);
    const PAIRINGPLAYER* pl = Player(p->playerRecord);
    if (!pl) return cost;
    for (int k = 0; k < MaxRounds; k++) {
        const PAIRINGGAME& g = pl->games[k];
        // An empty slot earns nothing back, so a missed round keeps its full 128.
        if (g.player1 < 0) continue;
        LOGICAL first = g.player1 == p->playerRecord;
        // A game with no second player is a bye, priced by what it scored; a full-point bye weighs
        // as much as a repeated pairing.
        if (first && g.player2 < 0) {
            if (g.result == ResultLoss)
                cost += 128;
            else if (g.result == ResultDraw)
                cost += 64;
            else if (g.result == ResultWin || g.result == ResultFullBye)
                cost += weights.repeatWeight;
        } else if ((first && g.result == ResultForfeitWin) || (!first && g.result == ResultForfeitLoss)) {
            // Results are stored from player1's side, so a forfeit loss there is a win for this
            // player when listed second. A win without play counts like a full-point bye.
            cost += weights.repeatWeight;
        } else if (k < roundsDone) {
            // Only rounds below roundsDone were charged above, so a game stored for a later round
            // earns no credit.
            cost -= g.round1 != g.round2 ? 64 : 128;
        }
    }
    return cost;
}

// --- colour situation, halves and distance -------------------------------------------

long ColorSituation(PAIRWORK* a, PAIRWORK* b, LOGICAL store) {
    // Stays 0 for a bye, and when the needs have opposite signs or one is zero, since both can
    // then be met.
    long s = 0;
    if (a && b) {
        long lo = std::min(a->colorNeed, b->colorNeed);
        long hi = std::max(a->colorNeed, b->colorNeed);
        // Both needs lie on the same side of zero, and the weaker one sets the severity, because
        // that player is the one to give way. Needs 1 and 3 give -1, needs -2 and -4 give -2, and
        // anything from 3 up gives -3.
        if (!(lo <= 0 && 0 <= hi)) {
            long weaker = lo > 0 ? lo : -hi;
            s = weaker == 1 ? -1 : weaker == 2 ? -2 : -3;
        }
    }
    if (store) {
        if (a) a->colorSituation = static_cast<int32_t>(s);
        if (b) b->colorSituation = static_cast<int32_t>(s);
    }
    return s;
}

static long Square(long x) {
    return x * x;
}

// TargetDistance depends on which player is taken first; the smaller of the two directions makes
// the result the same for either order.
static long SameGroupDistance(const PAIRWORK* a, const PAIRWORK* b) {
    return std::min(TargetDistance(*a, *b), TargetDistance(*b, *a));
}

// Adds to x how far high stands from its drop position, in either direction: with x = 2 and
// placeLast 5, drop positions 7 and 3 both give 4. An unrated player standing below its drop
// position is measured from groupFirst to unratedFrom instead.
long DropDistance(const PAIRWORK* high, long x, long unratedFrom) {
    long y = high->dropPosition - high->placeLast;
    if (y >= 1) return x + y;
    if (y < 0 && high->rating == UnratedPairing) return x + unratedFrom - high->groupFirst;
    return x - std::min(y, 0L);
}

// At least one player must be given. A single player is measured down to its drop position, and
// counts 0 when already there or below.
long PairingDistance(const PAIRWORK* a, const PAIRWORK* b) {
    if (!a || !b) {
        const PAIRWORK* p = a ? a : b;
        return Square(std::max(0L, static_cast<long>(p->dropPosition - p->placeLast)));
    }
    if (a->pairScore != b->pairScore) {
        const PAIRWORK* high = a->pairScore > b->pairScore ? a : b;
        const PAIRWORK* low = high == a ? b : a;
        return Square(DropDistance(high, low->placeFirst - low->groupFirst, high->placeFirst));
    }
    return Square(SameGroupDistance(a, b));
}

// --- rating gaps --------------------------------------------------------------------

static short NotionalGap(int64_t alternateLimit) {
    // Stands in for the gap when one player is unrated: half the limit, held between 1 and 40. A
    // limit of 60 gives 30, which stays under that limit unless LimitTerms doubles it.
    if (alternateLimit < 2) return 1;
    if (alternateLimit > 79) return 40;
    return static_cast<short>(alternateLimit / 2);
}

// The nearest rated player above index from (walking up), or null.
static const PAIRWORK* RatedAbove(PAIRWORK** list, long from) {
    // A negative start answers null at once, and BasicRatingsGap then falls back to its rule for
    // unrated players.
    for (long k = from; k >= 0; k--)
        if (list[k]->rating != UnratedPairing) return list[k];
    return nullptr;
}

// UndefinedGap means the two cannot be compared, as with different order scores; callers must test
// for it before using the number.
short PairingEngine::BasicRatingsGap(const PAIRWORK* q, const PAIRWORK* p, const PAIRWORK* reference,
                                     PAIRWORK** l) const {
    if (q->orderScore != p->orderScore) return UndefinedGap;
    LOGICAL qUnrated = q->rating == UnratedPairing;
    LOGICAL pUnrated = p->rating == UnratedPairing;
    if (qUnrated && pUnrated) return 0;
    LOGICAL ratedReference = reference && reference->rating != UnratedPairing;
    // An unrated player borrows the rating of the nearest rated player above, but only when a
    // rated reference stands further down the list than the other player. The next branch does the
    // same with the roles exchanged.
    if (qUnrated && ratedReference && reference->placeLast > p->placeLast) {
        if (const PAIRWORK* r = RatedAbove(l, q->placeLast - 1))
            return static_cast<short>(std::abs(r->rating - p->rating));
    } else if (pUnrated && !qUnrated && ratedReference && reference->placeLast > q->placeLast) {
        if (const PAIRWORK* r = RatedAbove(l, p->placeLast - 1))
            return static_cast<short>(std::abs(r->rating - q->rating));
    }
    if (qUnrated || pUnrated)
        return Switch(SettingNoUnratedGap) ? UndefinedGap : NotionalGap(rules.alternateLimit);
    return static_cast<short>(std::abs(q->rating - p->rating));
}

// Narrows gap to the smallest one found between p and the players first to last. The caller starts
// it at UndefinedGap and may pass it through several ranges; undefined gaps are skipped and an
// empty range changes nothing.
void PairingEngine::FigureRatingGap(long first, long last, const PAIRWORK* p, const PAIRWORK* reference,
                                    PAIRWORK** l, short& gap) const {
    if (last < 0 || first > last) return;
    for (long k = first; k <= last; k++) {
        short x = BasicRatingsGap(l[k], p, reference, l);
        if (gap == UndefinedGap) {
            gap = x;
        } else if (x != UndefinedGap) {
            if ((x < 0) != (gap < 0) && x != 0 && gap != 0)
                gap = 0;
            else if (std::abs(x) < std::abs(gap))
                gap = x;
        }
    }
}

short PairingEngine::NaturalRatingsGap(const PAIRWORK* a, const PAIRWORK* b, PAIRWORK** l) const {
    if (a->naturalOpponent == b->index) return 0;
    short gap = UndefinedGap;
    // Within a score group the gap is the smallest between either player and the other's targets,
    // wrapped range included, so it shows how far the pair strays from the nearest natural choice.
    if (a->pairScore == b->pairScore) {
        FigureRatingGap(b->targetFirst, b->targetLast, a, nullptr, l, gap);
        if (b->wrapFirst >= 0) FigureRatingGap(b->wrapFirst, b->wrapLast, a, nullptr, l, gap);
        FigureRatingGap(a->targetFirst, a->targetLast, b, nullptr, l, gap);
        if (a->wrapFirst >= 0) FigureRatingGap(a->wrapFirst, a->wrapLast, b, nullptr, l, gap);
        return gap;
    }
    const PAIRWORK* high = a->pairScore > b->pairScore ? a : b;
    const PAIRWORK* low = high == a ? b : a;
    short g1 = UndefinedGap;
    // Across groups two gaps are added: low against the top of its group, and high against the
    // player at its drop position. Gaps of 40 and 25 give 65; if either is undefined, so is the
    // sum.
    FigureRatingGap(low->groupFirst, low->groupFirst, low, l[low->dropPosition], l, g1);
    short g2 = UndefinedGap;
    FigureRatingGap(high->dropPosition, high->dropPosition, high, nullptr, l, g2);
    if (g1 == UndefinedGap || g2 == UndefinedGap) return UndefinedGap;
    return static_cast<short>(std::clamp(g1 + g2, -9998, 32767));
}

// --- the cost of a pair or a bye ----------------------------------------------------

// Over-limit terms shared by pairs and byes.
static double LimitTerms(const PAIRWORK*, const PAIRINGRULES& rules, const PAIRINGWEIGHTS& w, double r,
                         LOGICAL doubled, uint32_t& bits) {
    if (rules.scoreWeightedColors) return 0;
    double r2 = doubled ? 2 * r : r;
    auto ratio = [r2](int64_t limit) {
        // A zero limit is treated as reached by any gap of 1 or more, which also avoids dividing
        // by zero.
        return limit == 0 ? (r2 >= 1 ? 1.0 : 0.0) : r2 / static_cast<double>(limit);
    };
    double hi = ratio(rules.equalizeLimit);
    double lo = ratio(rules.alternateLimit);
    // The high limit is tested first and returns, so one gap never pays both terms. With a limit
    // of 200, a gap of 250 has ratio 1.25 and costs 2.5 times equalizeWeight, capped at 8.
    if (hi >= 1) {
        bits |= FailOverHigh;
        return std::min(8.0, hi * 2 * w.equalizeWeight);
    }
    if (lo >= 1) {
        bits |= FailOverLow;
        return std::min(w.equalizeWeight / 2, lo * 2 * w.alternateWeight);
    }
    return 0;
}

// A one-sided forcing is enough: if a is forced to b and b is free, the pair stands.
// forcedOpponent holds a list index, not a record number.
static LOGICAL RespectsForced(const PAIRWORK* a, const PAIRWORK* b) {
    if (a->forcedOpponent < 0 && b->forcedOpponent < 0) return TRUE;
    if (a->forcedOpponent >= 0 && a->forcedOpponent != b->index) return FALSE;
    if (b->forcedOpponent >= 0 && b->forcedOpponent != a->index) return FALSE;
    return TRUE;
}

// Prices a pair, or a bye when one player is null, and leaves the details in the PAIRWORK of those
// involved. At least one player must be given.
double PairingEngine::TestPenaltyFunction(PAIRWORK* a, PAIRWORK* b, PAIRWORK** l, long count) {
    uint32_t bits = 0;
    if (!a) std::swap(a, b);
    if (!b) {
        double cost = ByePenaltyFunction(a);
        a->majorBase = 0;
        long g = a->pairScore - lowestScore;
        a->scoreGap = static_cast<int16_t>(g);
        // Grows with the square of the score steps above the lowest group: 256 there, 1024 one
        // step up, 2304 two steps up. The limit test below matches the one for pairs if the bye
        // counts as one step more.
        cost += 256.0 * static_cast<double>(Square(g + 1));
        if (g >= options.dropLimit) cost += 2 * weights.repeatWeight;
        // Places from the end of the group to the end of the list, plus those from the player down
        // to the group's last dropper. With count 20, groupLast 15, lastDropper 15 and placeLast
        // 13, this is 4 + 2 = 6.
        long d = (count - 1 - a->groupLast) + std::max(0L, static_cast<long>(a->lastDropper - a->placeLast));
        cost += 4.0 * static_cast<double>(Square(d)) * weights.distanceWeight;
        long c = (a->part & (2 | 8)) ? 0 : 1;
        short r = a->lastDropper >= 0 && a->lastDropper < count
                      ? BasicRatingsGap(l[a->lastDropper], a, nullptr, l)
                      : 0;
        // A bye with no comparable gap pays nothing, unlike a pair, which pays a flat 16.
        if (r == UndefinedGap) r = 0;
        if (a->restricted) {
            cost += weights.equalizeWeight;
            bits |= FailUnratedMove;
        }
        cost += LimitTerms(a, rules, weights, r, Switch(SettingDoubleGap), bits);
        cost += static_cast<double>(c) * weights.interchangeWeight;
        if (c > 0) bits |= FailInterchange;
        if (a->forcedOpponent >= 0) {
            cost += 32768;
            bits |= FailOtherForced;
        }
        a->distance = static_cast<int16_t>(std::min(d, 32767L));
        a->failures = bits;
        a->ratingGap = r;
        return cost;
    }

    double cached;
    long cachedGap, cachedFlag;
    // The cache holds only the cost, score gap and majorBase, so a hit restores just these and
    // skips the rest of the function.
    if (CheckQuickieList(a->index, b->index, cached, cachedGap, cachedFlag)) {
        a->scoreGap = b->scoreGap = static_cast<int16_t>(cachedGap);
        a->majorBase = b->majorBase = static_cast<int16_t>(cachedFlag);
        return cached;
    }
    double cost = SamePerson(a->playerRecord, b->playerRecord)
                      ? ExcludedPairCost
                      : PairingPenaltyFunction(a->playerRecord, b->playerRecord, bits);
    // Taken before colours, scores and distance are added, so it reflects the base cost alone.
    a->majorBase = b->majorBase = cost > 128 ? 1 : 0;

    // Nothing is stored here, because this may be only a trial pair; RecomputeValues stores the
    // situation of the actual pairs.
    long s = ColorSituation(a, b, FALSE);
    double m = 1;
    if (rules.scoreWeightedColors && rules.colorRounds > 0)
        m = static_cast<double>(a->orderScore + b->orderScore + 2) / static_cast<double>(rules.colorRounds);
    if (s == -1) {
        cost += m * weights.alternateWeight;
        bits |= FailWrongAlternate;
    } else if (s == -2) {
        cost += m * weights.equalizeWeight;
        bits |= FailWrongEqual;
    } else if (s == -3) {
        cost += Switch(SettingThreeInRow) ? 128 : 16;
        bits |= FailThreeInRow;
    }

    // Players with different pairScore but equal orderScore still get 0 and are then measured as
    // one group. Order scores 6 and 4 cost 128 * 4 + 16 * 6 = 608.
    long g = a->pairScore == b->pairScore ? 0 : std::abs(a->orderScore - b->orderScore);
    if (g > 0) cost += 128.0 * static_cast<double>(Square(g)) + 16.0 * std::max(a->orderScore, b->orderScore);
    if (g > options.dropLimit) cost += 2 * weights.repeatWeight;
    a->scoreGap = b->scoreGap = static_cast<int16_t>(g);
    a->topScore = b->topScore = std::max(a->pairScore, b->pairScore);

    if (a->pairScore != b->pairScore && (a->restricted || b->restricted)) {
        cost += 16;
        bits |= FailRestrictedMove;
    }
    if (a->pairScore != b->pairScore) {
        PAIRWORK* high = a->pairScore > b->pairScore ? a : b;
        PAIRWORK* low = high == a ? b : a;
        if (low->rating == UnratedPairing || (!rules.unratedMayDrop && high->rating == UnratedPairing)) {
            cost += weights.equalizeWeight;
            bits |= FailUnratedMove;
        }
    }

    long d, c;
    if (g == 0) {
        d = SameGroupDistance(a, b);
        cost += static_cast<double>(Square(d)) * weights.distanceWeight;
        c = (a->orderScore == b->orderScore && SameHalf(a->part, b->part)) ? 1 : 0;
    } else {
        PAIRWORK* high = a->pairScore > b->pairScore ? a : b;
        PAIRWORK* low = high == a ? b : a;
        // Counted from the end of high's group, so players of any groups in between add to the
        // distance: groupLast 9 and placeFirst 12 give 2.
        long x = low->placeFirst - 1 - high->groupLast;
        d = DropDistance(high, x, high->dropPosition);
        cost += 4.0 * static_cast<double>(Square(d)) * weights.distanceWeight;
        // Up to two interchanges: one if low lies outside parts 1 and 4, one if high lies outside
        // parts 2 and 8.
        c = (!(low->part & (1 | 4)) ? 1 : 0) + (!(high->part & (2 | 8)) ? 1 : 0);
    }

    short r = NaturalRatingsGap(a, b, l);
    if (r == UndefinedGap)
        cost += 16;
    else
        cost += LimitTerms(a, rules, weights, r, Switch(SettingDoubleGap) && g != 0, bits);
    cost += static_cast<double>(c) * weights.interchangeWeight;
    if (c > 0) bits |= FailInterchange;
    if (!RespectsForced(a, b)) {
        cost += 32768;
        bits |= FailOtherForced;
    }
    a->distance = b->distance = static_cast<int16_t>(std::clamp(d, -32768L, 32767L));
    a->failures = b->failures = bits;
    a->ratingGap = b->ratingGap = r;
    AddToQuickieList(a->index, b->index, cost, g, a->majorBase);
    return cost;
}

// --- the pair-cost cache ------------------------------------------------------------

LOGICAL PairingEngine::CheckQuickieList(long a, long b, double& penalty, long& gap, long& baseFlag) {
    // The smaller index picks the row and the larger is the key, so both orders of a pair find the
    // same entry.
    long row = std::min(a, b), key = std::max(a, b);
    QUICKIEENTRY* e = &quickie[static_cast<size_t>(row) * QuickieWidth];
    for (int k = 0; k < QuickieWidth; k++) {
        // Slots fill from the left and are never freed singly, so the first free one ends the
        // search.
        if (e[k].key < 0) return FALSE;
        if (e[k].key == key) {
            if (e[k].hits < 32767) e[k].hits++;
            penalty = e[k].penalty;
            gap = e[k].gap;
            baseFlag = e[k].baseFlag;
            return TRUE;
        }
    }
    return FALSE;
}

// Does not look for an existing entry, so call it only after CheckQuickieList has missed. A full
// row gives up its entry with the fewest hits, the earliest on a tie.
void PairingEngine::AddToQuickieList(long a, long b, double penalty, long gap, long baseFlag) {
    long row = std::min(a, b), key = std::max(a, b);
    QUICKIEENTRY* e = &quickie[static_cast<size_t>(row) * QuickieWidth];
    int target = -1;
    for (int k = 0; k < QuickieWidth && target < 0; k++)
        if (e[k].key < 0) target = k;
    if (target < 0) {
        target = 0;
        int fewest = 32000;
        for (int k = 0; k < QuickieWidth; k++)
            if (e[k].hits < fewest) {
                fewest = e[k].hits;
                target = k;
            }
    }
    e[target] = QUICKIEENTRY{static_cast<int16_t>(key), 1, static_cast<int16_t>(gap),
                             static_cast<int16_t>(baseFlag), penalty};
}

// A negative key marks a slot free. Entries know only the two indices, so they must be erased
// whenever the list order or anything else the cost depends on changes.
void PairingEngine::EraseQuickieList(long count) {
    size_t entries = std::min(quickie.size(), static_cast<size_t>(count) * QuickieWidth);
    for (size_t k = 0; k < entries; k++)
        quickie[k].key = -1;
}

double PairingEngine::RecomputeValues(PAIRWORK** l, long count) {
    majorProblems = minorProblems = 0;
    double total = 0;
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        p->tries = p->accepted = 0;
        // opponent is an index into l. A pair is priced once, when the later of its two players is
        // reached, so total does not count it twice; a bye has a negative opponent and is priced
        // at once.
        if (p->opponent > i) continue;
        PAIRWORK* o = p->opponent >= 0 ? l[p->opponent] : nullptr;
        double cost = TestPenaltyFunction(p, o, l, count);
        p->penalty = cost;
        if (o) o->penalty = cost;
        if (cost >= 64 && cost < 32768)
            majorProblems++;
        else if (cost > 0)
            minorProblems++;
        ColorSituation(p, o, TRUE);
        total += cost;
    }
    if (moves.Covers(l, count)) moves.RefreshPairs();
    return total;
}
