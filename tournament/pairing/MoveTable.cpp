// The search's table of list entries and of the distances between them.
#include "pairing/MoveTable.h"

#include "pairing/PairingEngine.h"

#include <algorithm>

void MoveTable::Build(PAIRWORK** l, long n, size_t tableBytes) {
    list = l;
    count = n;
    ENTRY bye{};
    bye.opponent = static_cast<int16_t>(n);
    bye.pairScore = -1;
    bye.colour = ColourCode(0);
    entries.assign(static_cast<size_t>(n) + 1, bye);
    places.assign(static_cast<size_t>(n) + 1, PLACES{});
    for (long k = 0; k < n; k++) {
        const PAIRWORK* p = l[k];
        ENTRY& e = entries[k];
        e.pairScore = p->pairScore;
        e.part = static_cast<uint8_t>(p->part);
        e.colour = ColourCode(p->colorNeed);
        places[k] = PLACES{.pairScore = p->pairScore,
                           .placeFirst = p->placeFirst,
                           .placeLast = p->placeLast,
                           .targetFirst = p->targetFirst,
                           .targetLast = p->targetLast,
                           .wrapFirst = p->wrapFirst,
                           .wrapLast = p->wrapLast,
                           .lowerPart = static_cast<int16_t>(p->placeFirst - p->groupFirst),
                           .higherPart = static_cast<int16_t>(DropDistance(p, 0, p->placeFirst)),
                           .byeReach = static_cast<int16_t>(std::max(0, p->dropPosition - p->placeLast))};
    }
    distance.reset();
    size_t side = static_cast<size_t>(n) + 1;
    if (side * side * sizeof(uint16_t) <= tableBytes) {
        distance = std::make_unique_for_overwrite<uint16_t[]>(side * side);
        for (long a = 0; a < n; a++) {
            uint16_t* row = &distance[a * side];
            for (long b = 0; b < n; b++)
                row[b] = static_cast<uint16_t>(PlacesReach(places[a], places[b]));
            row[n] = static_cast<uint16_t>(places[a].byeReach);
            distance[n * side + a] = row[n];
        }
        distance[n * side + n] = 0;
    }
    RefreshPairs();
}

long MoveTable::Reach(long a, long b) const {
    if (a == count) std::swap(a, b);
    if (b == count) return places[a].byeReach;
    return PlacesReach(places[a], places[b]);
}

const uint16_t* MoveTable::Row(long a, int buffer) {
    size_t side = static_cast<size_t>(count) + 1;
    if (distance) return &distance[a * side];
    std::vector<uint16_t>& row = rows[buffer];
    row.resize(side);
    for (long b = 0; b <= count; b++)
        row[b] = static_cast<uint16_t>(Reach(a, b));
    return row.data();
}

void MoveTable::Refresh(long position) {
    const PAIRWORK* p = list[position];
    ENTRY& e = entries[position];
    long o = p->opponent >= 0 ? p->opponent : count;
    e.opponent = static_cast<int16_t>(o);
    e.pairDistance = static_cast<uint32_t>(Distance(position, o));
    long gap = e.pairScore - entries[o].pairScore;
    e.pairGap2 = static_cast<int32_t>(gap * gap);
    e.pairColour = static_cast<int8_t>(ColourSquare(e.colour, entries[o].colour));
    e.pairSameHalf = o < count && SameHalf(e.part, entries[o].part) ? 1 : 0;
    e.penalty = p->penalty;
    e.forcedPaired = p->forcedOpponent >= 0 && p->opponent == p->forcedOpponent ? 1 : 0;
    e.majorBase = p->majorBase ? 1 : 0;
    e.scoreGap = p->scoreGap ? 1 : 0;
}

void MoveTable::RefreshPairs() {
    for (long k = 0; k < count; k++)
        Refresh(k);
}

void MoveTable::Publish() const {
    for (long k = 0; k < count; k++) {
        PAIRWORK* p = list[k];
        const ENTRY& e = entries[k];
        p->moveWeight = e.moveWeight;
        p->moveFlags = e.moveFlags;
        p->distanceGain = e.distanceGain;
        p->colorGain = e.colorGain;
    }
}
