// The search's columns of list entries and its table of the distances between them.
#include "pairing/MoveTable.h"

#include "pairing/PairingEngine.h"
#include "pairing/VectorPath.h"

#include <algorithm>
#include <cmath>

// Turns the pairing list into arrays indexed by list position, with an extra place at index n for
// the bye. Build copies what stays fixed during a search, fills the distance table if it fits and
// then refreshes the pairs; after a pair changes, Refresh must run for both its positions. Reach,
// Row and the table give the same distance roots, so callers need not know whether a table exists.
// The list is held by pointer and must stay alive until Publish has written the results back to
// its records.
void MoveTable::Build(PAIRWORK** l, long n, size_t tableBytes) {
    list = l;
    count = n;
    size_t side = static_cast<size_t>(n) + 1;
    columns.penalty.assign(side, 0);
    columns.pairDistance.assign(side, 0);
    for (std::vector<uint8_t>* column : {&columns.forcedPaired, &columns.majorBase, &columns.scoreGap})
        column->assign(side, 0);
    for (std::vector<int32_t>* column : {&columns.opponent, &columns.opponentScore, &columns.pairReach,
                                         &columns.halves, &columns.pairColour})
        column->assign(side, 0);
    // The bye is its own opponent, which keeps lookups through the opponent column inside the
    // arrays.
    columns.opponent[n] = static_cast<int32_t>(n);
    columns.pairScore.assign(side, -1);
    columns.colour.assign(side, ColourCode(0));
    columns.opponentColour.assign(side, ColourCode(0));
    for (std::vector<int32_t>* column :
         {&places.pairScore, &places.placeFirst, &places.placeLast, &places.targetFirst, &places.targetLast,
          &places.wrapFirst, &places.wrapLast, &places.lowerPart, &places.higherPart, &places.byeReach})
        column->resize(static_cast<size_t>(n));
    for (long k = 0; k < n; k++) {
        const PAIRWORK* p = l[k];
        columns.pairScore[k] = p->pairScore;
        columns.colour[k] = ColourCode(p->colorNeed);
        places.pairScore[k] = p->pairScore;
        places.placeFirst[k] = p->placeFirst;
        places.placeLast[k] = p->placeLast;
        places.targetFirst[k] = p->targetFirst;
        places.targetLast[k] = p->targetLast;
        places.wrapFirst[k] = p->wrapFirst;
        places.wrapLast[k] = p->wrapLast;
        places.lowerPart[k] = p->placeFirst - p->groupFirst;
        places.higherPart[k] = static_cast<int32_t>(DropDistance(p, 0, p->placeFirst));
        places.byeReach[k] = std::max(0, p->dropPosition - p->placeLast);
    }
    reasons.moveWeight.assign(static_cast<size_t>(n), 0);
    reasons.distanceGain.assign(static_cast<size_t>(n), 0);
    reasons.colorGain.assign(static_cast<size_t>(n), 0);
    reasons.moveFlags.assign(static_cast<size_t>(n), 0);
    distance.reset();
    // A cell takes two bytes, so the default limit of 16 MB allows a side of 2896, a list of 2895
    // players; beyond that, rows are computed on request.
    if (side * side * sizeof(uint16_t) <= tableBytes) {
        // This memory starts uninitialised, so each cell has to be written below: the rows of the
        // list, the bye's column with its mirrored row, and the corner.
        distance = std::make_unique_for_overwrite<uint16_t[]>(side * side);
        for (long a = 0; a < n; a++) {
            uint16_t* row = &distance[a * side];
            ReachRow(a, 0, n, row);
            row[n] = static_cast<uint16_t>(places.byeReach[a]);
            distance[n * side + a] = row[n];
        }
        distance[n * side + n] = 0;
    }
    // Comes last because Refresh reads the scores, colour codes and distances filled above.
    RefreshPairs();
}

// Between different scores the distance is the drop's; within a score group it is the
// nearer of the two players' distances from each other's targets. Both are computed for
// every column and one is chosen, which lets the processor take several columns at once.
void MoveTable::ReachRowOf(const PLACES& places, long a, long first, long last, uint16_t* row) {
    const int32_t score = places.pairScore[a];
    const int32_t placeFirst = places.placeFirst[a], placeLast = places.placeLast[a];
    const int32_t targetFirst = places.targetFirst[a], targetLast = places.targetLast[a];
    const int32_t wrapFirst = places.wrapFirst[a], wrapLast = places.wrapLast[a];
    const int32_t lowerPart = places.lowerPart[a], higherPart = places.higherPart[a];
    const int32_t* scores = places.pairScore.data();
    const int32_t* placesFirst = places.placeFirst.data();
    const int32_t* placesLast = places.placeLast.data();
    const int32_t* targetsFirst = places.targetFirst.data();
    const int32_t* targetsLast = places.targetLast.data();
    const int32_t* wrapsFirst = places.wrapFirst.data();
    const int32_t* wrapsLast = places.wrapLast.data();
    const int32_t* lowerParts = places.lowerPart.data();
    const int32_t* higherParts = places.higherPart.data();
    for (long b = first; b < last; b++) {
        // If a is the higher player, his higherPart 3 and b's lowerPart 2 give a drop of 5.
        int32_t dropFromA = lowerParts[b] + higherPart, dropToA = lowerPart + higherParts[b];
        // Place 7 against targets 4 to 5 without a wrap lies 2 outside; if the opposite view gives
        // 3, the distance is 2.
        int32_t fromA =
            PlacesOutside(placesFirst[b], placesLast[b], targetFirst, targetLast, wrapFirst, wrapLast);
        int32_t fromB = PlacesOutside(placeFirst, placeLast, targetsFirst[b], targetsLast[b], wrapsFirst[b],
                                      wrapsLast[b]);
        int32_t other = scores[b];
        int32_t drop = score > other ? dropFromA : dropToA;
        row[b - first] = static_cast<uint16_t>(score == other ? std::min(fromA, fromB) : drop);
    }
}

void MoveTable::ReachRow(long a, long first, long last, uint16_t* row) const {
    RunVectorised<ReachRowOf>(places, a, first, last, row);
}

long MoveTable::Reach(long a, long b) const {
    // Moves the bye to b, so that a is a real list position when the places are read.
    if (a == count) std::swap(a, b);
    if (a == count) return 0;
    if (b == count) return places.byeReach[a];
    uint16_t reach;
    // A range of one column yields the single value, so this path and the table share one formula.
    ReachRow(a, b, b + 1, &reach);
    return reach;
}

const uint16_t* MoveTable::Row(long a, int buffer) {
    size_t side = static_cast<size_t>(count) + 1;
    if (distance) return &distance[a * side];
    // Two buffers let a caller hold two rows at once; a later call with the same buffer overwrites
    // the earlier row.
    std::vector<uint16_t>& row = rows[buffer];
    row.resize(side);
    if (a == count) {
        std::copy(places.byeReach.begin(), places.byeReach.end(), row.begin());
        row[count] = 0;
    } else {
        ReachRow(a, 0, count, row.data());
        row[count] = static_cast<uint16_t>(places.byeReach[a]);
    }
    return row.data();
}

void MoveTable::Refresh(long position) {
    const PAIRWORK* p = list[position];
    long o = p->opponent >= 0 ? p->opponent : count;
    long reach = distance ? distance[static_cast<size_t>(position) * (count + 1) + o] : Reach(position, o);
    columns.penalty[position] = p->penalty;
    columns.pairDistance[position] = static_cast<uint32_t>(reach * reach);
    // Without the test for a negative forcedOpponent, a player with a bye and no forced opponent
    // would match on -1 == -1.
    columns.forcedPaired[position] = p->forcedOpponent >= 0 && p->opponent == p->forcedOpponent ? 1 : 0;
    columns.majorBase[position] = p->majorBase ? 1 : 0;
    columns.scoreGap[position] = p->scoreGap ? 1 : 0;
    columns.opponent[position] = static_cast<int32_t>(o);
    columns.pairReach[position] = static_cast<int32_t>(reach);
    columns.opponentScore[position] = columns.pairScore[o];
    columns.opponentColour[position] = columns.colour[o];
    columns.pairColour[position] = ColourSquare(columns.colour[position], columns.colour[o]);
    // Only the four lowest bits of a part mean anything.
    long part = p->part % Parts;
    // An upper half player (part 1) paired with a raised one (part 4) shares his side and gets 1 +
    // 16 = 17; a bye never adds the 16.
    columns.halves[position] =
        static_cast<int32_t>(o < count && SameHalf(p->part, list[o]->part) ? part + PairSameHalf : part);
}

void MoveTable::RefreshPairs() {
    for (long k = 0; k < count; k++)
        Refresh(k);
}

void MoveTable::Publish() const {
    for (long k = 0; k < count; k++) {
        PAIRWORK* p = list[k];
        double w = reasons.moveWeight[k];
        // A negative weight is an exponent: -2 becomes about 0.135 on the record, while 0 and
        // above are copied unchanged.
        p->moveWeight = w < 0 ? std::exp(w) : w;
        p->moveFlags = reasons.moveFlags[k];
        p->distanceGain = reasons.distanceGain[k];
        p->colorGain = reasons.colorGain[k];
    }
}
