// The fifteen tie-break methods by code, with the names shown for them: the system's
// vocabulary, shared by the standings, the exports and the lists.
#pragma once

#include "base/BaseTypes.h"

inline constexpr int TieBreakMethods = 15;
inline constexpr int TieBreakSlots = 16;   // per player: the adjusted score, then the methods
inline constexpr int TieBreakListSize = 5; // a tournament's tie-break codes in breaking order

// One tie-break method: its names as shown and where it is offered.
struct BREAKERINFO {
    const char* longName;
    const char* shortName; // column heading
    LOGICAL teamOnly;      // offered only in team sections
    LOGICAL restricted;    // dropped from team standings
};

// Rows 1 to 15 by code; row 0 is unused.
extern const BREAKERINFO BreakerInfo[TieBreakMethods + 1];

// The short name of a tie-break code 1 to 15 (a column heading); empty for any other.
const char* TieBreakShortName(long code);
