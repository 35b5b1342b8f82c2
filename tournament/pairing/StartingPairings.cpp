// Accelerations and starting pairings: the accelerated scores of a round, the score
// and place groups with the natural opponents and target ranges that the penalty
// measures against, the starting pairings, and the second pass of accelerated round 2.
#include "pairing/PairingEngine.h"

#include "base/Sorting.h"

#include <algorithm>

long PairingEngine::HandleAccelerators(PAIRWORK** l, long count, long round) {
    rules.secondPass = 0;
    long s = rules.style;
    if (s == StyleSwiss || s == StyleRoundRobinHybrid) {
        rules.activeStyle = 0;
        return 1;
    }
    if (((s == StyleAccelerated || s == StyleAcceleratedThirds) && round > 2) ||
        (s == StyleDecelerated && round >= 4)) {
        rules.activeStyle = 0;
        return 1;
    }
    rules.activeStyle = static_cast<uint16_t>(s);
    if (s == StyleOneTwo) return 1;
    rules.secondPass = (round == 2 && (s == StyleAccelerated || s == StyleAcceleratedThirds) &&
                        !rules.addedScoreAcceleration)
                           ? 1
                           : 0;

    if (count > 1) SortArray(l, count, sizeof(PAIRWORK*), PreAcceleratorSorter, this);
    long k = s == StyleAcceleratedThirds ? (count + 5) / 6 : (count + 3) / 4;
    long B = 2 * k;
    long B2 = s == StyleAcceleratedThirds ? 4 * k : 0;
    if (rules.inputBreak && s != StyleAcceleratedThirds) {
        long shown = options.topGroup != -1 ? options.topGroup : B;
        B = options.askBreak ? options.askBreak(shown) : shown;
        if (B < 0) return 0;
    }
    if (round == 2) rules.strictInterchanges = 1;

    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        long top = (i < B ? 1 : 0) + (i < B2 ? 1 : 0);
        LOGICAL above = i < B || i < B2;
        long a, b;
        if (s == StyleDecelerated) {
            a = b = round == 1 ? 0 : 2 * (1 - top);
        } else if (rules.addedScoreAcceleration || round > 2) {
            a = b = 2 * top;
        } else {
            a = b = top;
            if (round == 2) {
                long s0 = p->pairScore;
                if (s0 == 2) {
                    a = b = i < B ? 2 : 0;
                } else if (s0 == 1) {
                    a = 1;
                    b = above ? 2 : 0;
                } else {
                    a = 2;
                    b = above ? 3 : 0;
                }
            }
        }
        p->realScore = p->pairScore;
        p->orderScore = static_cast<int16_t>(p->pairScore + b);
        p->pairScore = static_cast<int16_t>(p->pairScore + a);
    }
    return 1;
}

// Place groups (runs the place order cannot tell apart) and score groups (runs of equal
// pair and order scores); answers the size of the largest score group.
static long BuildGroups(PAIRWORK** l, long count, const PAIRINGRULES& rules, const RATINGRULES& ratings,
                        LOGICAL adjacent) {
    for (long i = 0; i < count;) {
        long j = i;
        while (j + 1 < count && PlaceCompare(ratings, l[j + 1], l[i]) == 0)
            j++;
        for (long k = i; k <= j; k++) {
            l[k]->placeFirst = static_cast<int16_t>(i);
            l[k]->placeLast = static_cast<int16_t>(j);
        }
        i = j + 1;
    }
    long largest = 0;
    for (long f = 0; f < count;) {
        long last = f;
        while (last + 1 < count && l[last + 1]->pairScore == l[f]->pairScore &&
               l[last + 1]->orderScore == l[f]->orderScore)
            last++;
        long lastRated = f;
        for (long k = f; k <= last; k++)
            if (l[k]->rating != UnratedPairing) lastRated = k;
        long drop, dropper;
        if (adjacent) {
            drop = dropper = lastRated;
        } else if (rules.middleDrop) {
            drop = (f + last + 1) / 2;
            if (drop > lastRated && !rules.unratedMayDrop) drop = lastRated;
            dropper = lastRated;
        } else {
            drop = rules.unratedMayDrop ? last : lastRated;
            dropper = rules.unratedMayDrop ? last : lastRated;
        }
        long m = last - f + 1;
        largest = std::max(largest, m);
        for (long k = f; k <= last; k++) {
            PAIRWORK* p = l[k];
            p->groupSize = static_cast<int16_t>(m);
            p->groupFirst = static_cast<int16_t>(f);
            p->groupLast = static_cast<int16_t>(last);
            p->dropPosition = static_cast<int16_t>(drop);
            p->lastDropper = static_cast<int16_t>(dropper);
        }
        f = last + 1;
    }
    return largest;
}

static void Pair(PAIRWORK** l, long a, long b, int32_t accelerated) {
    l[a]->opponent = static_cast<int16_t>(b);
    l[b]->opponent = static_cast<int16_t>(a);
    l[a]->acceleratedPair = l[b]->acceleratedPair = accelerated;
}

// Top half against bottom half of the players from..from+size-1; an odd one out is
// answered (-1 none).
static long PairHalves(PAIRWORK** l, long from, long size) {
    long h = size / 2;
    for (long q = 0; q < h; q++)
        Pair(l, from + q, from + q + h, 0);
    return 2 * h < size ? from + size - 1 : -1;
}

// The natural starting pairing: each group's upper half against its lower half; an
// accelerated group against as many players as follow it; an odd group's last player
// against the first player of the next group.
static void NaturalStart(PAIRWORK** l, long count) {
    for (long k = 0; k < count; k++) {
        l[k]->opponent = NoOpponent;
        l[k]->acceleratedPair = 0;
    }
    long i = 0;
    while (i < count) {
        const PAIRWORK* p = l[i];
        long last = p->groupLast;
        long size = last - i + 1; // the group's players not taken by the group above
        long next;
        if (p->orderScore > p->pairScore) {
            long follow = count - 1 - last;
            long h = std::min(size, follow);
            long surplus = size - h;
            PairHalves(l, i, surplus); // an odd surplus means an odd section: its last has the bye
            for (long q = 0; q < h; q++)
                Pair(l, i + surplus + q, last + 1 + q, 1);
            next = last + h + 1;
        } else {
            long odd = PairHalves(l, i, size);
            next = last + 1;
            if (odd >= 0 && last + 1 < count) {
                Pair(l, odd, last + 1, 0);
                next = last + 2;
            }
        }
        i = next;
    }
}

static void NaturalRoles(PAIRWORK** l, long count, LOGICAL adjacent) {
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        long f = p->groupFirst, last = p->groupLast;
        p->naturalOpponent = p->opponent;
        p->part = 0;
        long first = 0, largest = -1, largestAfterWrap = -1;
        LOGICAL wraps = FALSE;
        for (long k = p->placeFirst; k <= p->placeLast; k++) {
            long o = l[k]->opponent;
            long v;
            if (adjacent) {
                p->part = 0;
                // Kept inside the list: a group of one at either end has no neighbour there.
                v = (o < 0 || o > last) ? std::max(0L, last - 1) : o < f ? std::min(count - 1, f + 1) : o;
            } else {
                p->part |= (o < 0 || o > last) ? 8u : o < f ? 4u : o < i ? 2u : 1u;
                // The bye has no place in the list, also for a player of an accelerated
                // group whose place-mate drew it: it counts as a drop.
                if (o < 0 || (!p->acceleratedPair && o > last))
                    v = (f + last) / 2;
                else if (!p->acceleratedPair && o < f)
                    v = (f + last + 1) / 2;
                else
                    v = o;
            }
            if (k == p->placeFirst)
                first = v;
            else if (!adjacent && v < first)
                wraps = TRUE;
            largest = std::max(largest, v);
            if (wraps) largestAfterWrap = std::max(largestAfterWrap, v);
        }
        if (!wraps) {
            p->targetFirst = static_cast<int16_t>(first);
            p->targetLast = static_cast<int16_t>(largest);
            p->wrapFirst = p->wrapLast = -1;
        } else {
            p->targetFirst = static_cast<int16_t>(f);
            p->targetLast = static_cast<int16_t>(largestAfterWrap);
            p->wrapFirst = static_cast<int16_t>(first);
            p->wrapLast = static_cast<int16_t>(last);
        }
    }
    if (count > 0 && l[count - 1]->opponent < 0) l[count - 1]->naturalOpponent = l[count - 1]->targetFirst;
}

void PairingEngine::NaturalPairings(PAIRWORK** l, long count) {
    long largest = BuildGroups(l, count, rules, options.ratingRules, FALSE);
    NaturalStart(l, count);
    NaturalRoles(l, count, FALSE);
    SetWeights(largest);
}

void PairingEngine::AdjacentPairings(PAIRWORK** l, long count) {
    long largest = BuildGroups(l, count, rules, options.ratingRules, TRUE);
    for (long k = 0; k < count; k++)
        l[k]->opponent = NoOpponent;
    for (long k = 0; k + 1 < count; k += 2)
        Pair(l, k, k + 1, 0);
    NaturalRoles(l, count, TRUE);
    SetWeights(largest);
}

void PairingEngine::PostFirstPassPairings(PAIRWORK** l, long count) {
    // Partners are carried as records across the sort; list positions change.
    std::vector<PAIRWORK*> partner(static_cast<size_t>(count), nullptr);
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        if (p->forcedOpponent >= 0)
            partner[p->slot] = l[p->forcedOpponent];
        else if (p->realScore == 2 && p->opponent >= 0)
            partner[p->slot] = l[p->opponent];
    }
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        PAIRWORK* o = partner[p->slot];
        if (o && !partner[o->slot]) partner[o->slot] = p;
    }
    for (long i = 0; i < count; i++) {
        PAIRWORK* p = l[i];
        p->forcedOpponent = partner[p->slot] ? 0 : NoOpponent;
        p->pairScore = p->orderScore = p->realScore;
        p->acceleratedPair = 0;
    }
    SortArray(l, count, sizeof(PAIRWORK*), SecondPassSorter, this);
    NumberList(l, count);
    long k = 0;
    while (k < count && l[k]->forcedOpponent >= 0)
        k++;
    for (long i = 0; i < k; i++) {
        PAIRWORK* p = l[i];
        p->forcedOpponent = partner[p->slot]->index;
        p->opponent = p->forcedOpponent;
    }
    long rest = count - k;
    if (rest <= 0) return;
    PAIRWORK** sub = l + k;
    lowestScore = sub[rest - 1]->pairScore;
    highestScore = sub[0]->pairScore;
    NumberList(sub, rest);
    EraseQuickieList(count);
    NaturalPairings(sub, rest);
    PairByAnnealing(sub, rest);
    // Every index of the sub-list becomes one of the whole list (byes and absent
    // ranges stay -1).
    auto shift = [k](int16_t& index) {
        if (index >= 0) index = static_cast<int16_t>(index + k);
    };
    for (long i = 0; i < rest; i++) {
        PAIRWORK* p = sub[i];
        p->index = static_cast<int16_t>(i + k);
        for (int16_t* field : {&p->opponent, &p->bestOpponent, &p->naturalOpponent, &p->placeFirst,
                               &p->placeLast, &p->targetFirst, &p->targetLast, &p->wrapFirst, &p->wrapLast,
                               &p->groupFirst, &p->groupLast, &p->dropPosition, &p->lastDropper})
            shift(*field);
    }
}
