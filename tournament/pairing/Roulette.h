// The roulettes of a move. The exact roulette walks the weights in list order with the
// sequential sums that the pairings depend on to the last bit. The sure roulette reaches
// the same pick from sums taken several weights at a time, and from candidate weights
// raised without the library's exp, whenever its bound on their error shows that the
// draw lies clear of every boundary; when it does not, it says so and the exact roulette
// decides. Both take the draw u in (0, 1) from the caller, who draws it once.
#pragma once

#include "base/BaseTypes.h"

#include <cassert>

// The largest share of the candidate roulette one candidate may take.
inline constexpr double CandidateCap = 0.9;

// --- the exact roulette ----------------------------------------------------------------

// A candidate's weight is exp of its exponent, relative to the largest (0 for the first
// of the heaviest). One far below the others' is kept as its exponent, a negative number
// (a weight never is), and raised only where it can count.

// The candidates' weights from their exponents, into weight[]; answers their sum.
double CandidateWeights(const double* exponent, long count, double* weight);
// The candidate the roulette takes, with weight[] as scratch: the heaviest's share capped
// at CandidateCap, then the draw walked through the weights.
long CandidatePick(const double* exponent, long count, double u, double* weight);
// The first player the roulette takes from exact weights, heaviest the first of the
// heaviest, cap its largest share.
long FirstPlayerPick(double* weight, long count, long heaviest, double cap, double u);

// --- the sure roulette -----------------------------------------------------------------

// Makes the exponents relative to the largest, top; gives the weights they stand for in
// the form the records show them (an exponent below 0, or the weight itself) in shown[],
// and the sure weights in weight[]. FALSE when an exponent lies so near 0 that its exact
// weight may round to 1, which would make another candidate the heaviest.
LOGICAL SureCandidateWeights(double* exponent, long count, double top, double* shown, double* weight);
// The candidate the exact roulette takes, from the exponents and the sure weights, or -1
// when the bound cannot tell.
long SureCandidatePick(const double* exponent, const double* weight, long count, double u);
// The first player the exact roulette takes from the exact weights, positives of them
// above 0, or -1 when the bound cannot tell.
long SureFirstPlayerPick(const double* weight, long count, long heaviest, long positives, double cap,
                         double u);

// The sure pick where it could tell, else the exact one. A build with assertions makes
// the exact pick every time and checks the sure one against it, so that every test run
// checks the bound.
template <class Exact> long SureOrExact(long sure, Exact exact) {
#ifdef NDEBUG
    return sure >= 0 ? sure : exact();
#else
    long pick = exact();
    assert(sure < 0 || sure == pick);
    return pick;
#endif
}
