// The colour table of the working set: one row per working-set position, written with
// the scores and read by colour allocation.
#pragma once

#include <cstdint>

// Colour need: 0 either; 1 expects white, -1 black; 2 and above needs white, -2 and
// below black; 3 and -3 after two equal colours in a row.
using COLORNEEDS = long;

struct COLORINFO {
    int32_t colorNeed;    // after the two-in-a-row rule
    int32_t rawColorNeed; // as computed from the games
    int16_t colorStreak;  // positive: blacks in a row ending with the latest game; negative: whites
    double colorBalance;  // whites count -1, blacks +1, halved at every earlier game record
};

// The colour table of a tournament's working set last scored (Tournament::ColorRow): a
// player's row is its working-set position as written into its record
// (INDIVIDUAL::workPosition), which stays put when the working set is sorted.
