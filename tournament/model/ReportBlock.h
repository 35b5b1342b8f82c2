// The report block: per tournament, outside its file, one entry per player record with
// the ratings, tie-break values and board points of the last computation, which the
// player lists show as columns.
#pragma once

#include <cstdint>

// Pre-event, post-event and performance ratings (-9999 none).
struct REPORTRATINGS {
    int16_t pre = 0;
    int16_t post = 0;
    int16_t performance = 0;
};

// The first four active tie-break values, each twice the value truncated; 0 after the
// last active code.
struct REPORTBREAKS {
    int16_t value[4] = {0, 0, 0, 0};
};

// One player's entry.
struct REPORTENTRY {
    REPORTRATINGS ratings;
    REPORTBREAKS breaks;
    int64_t boardPoints = 0; // a team member's board points, half points
};
