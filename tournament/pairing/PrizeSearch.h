// The search for the assignment of prizes to the players of one tie of largest total
// value: an active-set simplex over the assignment programme, and an exact assignment
// that takes over whenever that search cannot vouch for its answer.
#pragma once

#include "base/BaseTypes.h"

// Where one prize (a column of the value matrix) went.
struct PRIZETEST {
    LOGICAL assigned = FALSE;
    long row = -1; // the player's row within the tie
};

// values holds rows x columns entries row by row, 0 (or less) where the player of the
// row does not qualify for the prize of the column. Answers the largest total value of
// an assignment that gives every row at most one column and every column at most one
// row, and fills result (one entry per column) with such an assignment. Among assignments
// of equal total the search prefers the prize listed first.
double PrizesMaximize(long rows, long columns, const double* values, PRIZETEST* result);

// The active-set search alone. FALSE, with result cleared, when it gives up: the active
// list fills, no constraint can take the entering variable, the basis is singular, the
// step limit is reached, or its answer fails the optimality check. TRUE with total and
// result set otherwise; the answer is then a proven maximum.
LOGICAL PrizesActiveSetSearch(long rows, long columns, const double* values, PRIZETEST* result,
                              double& total);

// An exact maximum-value assignment (Hungarian method); among assignments of equal total
// the earlier rows take the earlier prizes.
double PrizesExactAssignment(long rows, long columns, const double* values, PRIZETEST* result);
