// The standings order: comparisons of players by score and the active tie-breaks of
// the last computation, and the sort comparators over working-set entries.
#pragma once

#include "TourneyRecords.h"

// b's score minus a's when they differ; else by each active tie-break code in turn.
int TieBreakCompare(INDIVIDUAL* a, INDIVIDUAL* b);
// Over EXTRACTINFO entries of WorkingTourney (set before sorting).
int TieBreakSorter(void* a, void* b, void* data);
int ClassTieBreakSorter(void* a, void* b, void* data);
int BoardTieBreakSorter(void* a, void* b, void* data);
