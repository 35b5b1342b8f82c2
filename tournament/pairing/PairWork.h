// The pairing engine's working records: one PAIRWORK per player being paired, the
// rules of the section, the fault bits of a pair and the annealing state.
#pragma once

#include "base/BaseTypes.h"
#include "model/Settings.h"

#include <algorithm>
#include <cstdint>

inline constexpr short NoOpponent = -1;
inline constexpr short UnratedPairing = -9999;
inline constexpr short UndefinedGap = -9999;

// One player of the round being paired. Scores are half points; every index is a
// position in the pairing list, -1 meaning none or the bye.
struct PAIRWORK {
    int16_t index;
    int16_t playerRecord;
    int16_t pairingNumber;
    int16_t realScore;  // before acceleration
    int16_t pairScore;  // forms score groups
    int16_t orderScore; // splits and orders score groups
    int16_t rating;     // -9999 unrated
    uint16_t mainRatingCode, localRatingCode;
    double randomKey; // last tie-break of the order
    int32_t colorNeed;
    int32_t rawColorNeed;
    int16_t colorStreak; // negative for whites, positive for blacks
    double colorBalance;
    int32_t color; // 1 white, -1 black
    int32_t colorStatus;
    int16_t opponent;
    int16_t naturalOpponent;
    int16_t bestOpponent;
    int16_t forcedOpponent;
    uint32_t part; // 1 upper half, 2 lower half, 4 raised, 8 dropped
    int16_t placeFirst, placeLast;
    int16_t targetFirst, targetLast;
    int16_t wrapFirst, wrapLast;
    int16_t groupSize, groupFirst, groupLast;
    int16_t dropPosition;
    int16_t lastDropper;
    int32_t acceleratedPair;
    double penalty; // of the pair this player is in
    int32_t colorSituation;
    uint32_t failures;
    int16_t scoreGap;
    int16_t topScore;
    int16_t distance;
    int16_t ratingGap;
    uint16_t moveFlags;
    int16_t distanceGain;
    int16_t majorBase;
    int16_t tries, accepted;
    double moveWeight;
    int16_t colorGain;
    uint32_t restricted; // not to be dropped or raised
    int16_t forcedBoard;
    int16_t slot; // position inside the record block
};

// What is wrong with a pair: bit flags, named by the Failures table.
enum PAIRINGFAILURE : uint32_t {
    FailIneligible = 0x1,
    FailDuplicate = 0x2,
    FailTeammate = 0x4,
    FailUnratedMove = 0x8,
    FailClubmate = 0x10,
    FailInterchange = 0x20,
    FailWrongEqual = 0x40,
    FailWrongAlternate = 0x80,
    FailThreeInRow = 0x100,
    FailOverHigh = 0x200,
    FailOverLow = 0x400,
    FailOtherForced = 0x800,
    FailRestrictedMove = 0x1000,
    FailSameState = 0x2000,
};

// A failure's name as the pairing log prints it, and its bit.
struct FAILUREINFO {
    const char* name;
    uint32_t bit;
};
inline constexpr int FailureCount = 14;
extern const FAILUREINFO Failures[FailureCount];

// The options of the section being paired, refilled for every section.
struct PAIRINGRULES {
    uint32_t unratedMayDrop;
    int32_t finalRound;
    uint32_t strictInterchanges;
    int64_t equalizeLimit; // 0: every positive gap is over it
    int64_t alternateLimit;
    int32_t teammateRule; // 1 not considered, -1 avoided, 0 not paired
    uint16_t style;
    int32_t avoidClubmates;
    int32_t avoidState;
    int32_t forceClubs;
    int32_t middleDrop;
    int32_t scoreWeightedColors;
    int32_t addedScoreAcceleration;
    int32_t inputBreak;
    uint16_t activeStyle;
    uint32_t secondPass;
    int64_t colorRounds;
};

// The weights of one starting pairing, derived from its largest score group.
struct PAIRINGWEIGHTS {
    double repeatWeight = 16384;
    double teammateWeight = 8192;
    double equalizeWeight = 4;
    double alternateWeight = 0.25;
    double interchangeWeight = 0.0625;
    double distanceWeight = 0;
};

// The annealing state handed to every move.
struct ANNEAL {
    double temperature;
    double best;
    double current;
};

// One entry of the pair-cost cache: row min(a, b), key max(a, b).
struct QUICKIEENTRY {
    int16_t key; // -1 empty
    int16_t hits;
    int16_t gap;
    int16_t baseFlag;
    double penalty;
};
inline constexpr int QuickieWidth = 16;

// TRUE when two part values lie on the same side of their score group: neither is in
// the lower half or dropped, or neither is in the upper half or raised. Without
// branches, for the candidate weights.
inline LOGICAL SameHalf(uint32_t p, uint32_t q) {
    return ((p | q) & (2 | 8)) == 0 || ((p | q) & (1 | 4)) == 0;
}

// How far the places [placeFirst, placeLast] lie outside the target places
// [targetFirst, targetLast], or outside their wrap (-1 none), 0 inside. Written as choices
// without branches, so that a row of distances is computed many columns at a time.
inline int32_t PlacesOutside(int32_t placeFirst, int32_t placeLast, int32_t targetFirst, int32_t targetLast,
                             int32_t wrapFirst, int32_t wrapLast) {
    constexpr int32_t Inside = INT32_MAX;
    int32_t over = placeFirst - targetLast;
    over = (over > 0) & (wrapLast >= 0) & (placeFirst - wrapLast >= 1) ? placeFirst - wrapLast : over;
    int32_t under = targetFirst - placeLast;
    under = (under < 0) & (wrapFirst >= 0) ? wrapFirst - placeLast : under;
    int32_t nearer = std::min(over < 0 ? Inside : over, under < 0 ? Inside : under);
    return nearer == Inside ? 0 : nearer;
}

// How far b's place lies outside a's target places (or their wrap), 0 inside: a's side
// of the distance between two players of one score group. Any record with the place,
// target and wrap fields will do.
template <class R> long TargetDistance(const R& a, const R& b) {
    return PlacesOutside(b.placeFirst, b.placeLast, a.targetFirst, a.targetLast, a.wrapFirst, a.wrapLast);
}
