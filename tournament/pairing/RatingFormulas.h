// The rating systems that turn a section's results into a new rating, a new rating
// deviation and a performance rating: USCF with its bonus, a linear performance rating
// by bisection, FIDE for rated and unrated players, and a two-parameter system solved
// by Newton steps; and the precision a rating implies. Pure computations over the
// work entries that the section rating fills.
#pragma once

#include "model/GameCredit.h"
#include "model/TourneyRecords.h"

inline constexpr int RatedRounds = 12;

// One player's rating work entry, indexed by player record number.
struct RATINGINFO {
    long long masterIndex = -1; // record in the master player file, -1 none
    short rating = -9999;       // the pre-event rating the formulas start from
    short deviation = 0;        // rating deviation (sigma)
    short seenRating = -9999;   // the rating opponents are rated against
    short newRating = -9999;    // result of the latest pass
    short performance = -9999;  // performance rating, -9999 until computed
    short preRating = -9999;    // the rating shown as "Pre"
};

// One round of the player being rated: the opponent's record number (-1 when the round
// has no rated game) and the game's credit for the player's side. The filler checks
// every opponent against the work entries before the formulas index them.
struct RATEDGAME {
    long long opponent = -1;
    GAMECREDIT credit;
};

struct RATEDGAMEINFO {
    RATEDGAME round[RatedRounds];
};

// Each answers 1 with the three results set, or 0 when no round counts (results untouched).
int ComputeRatingUSCF(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                      const RATEDGAMEINFO& games);
int ComputeRatingPWE(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                     const RATEDGAMEINFO& games);
int ComputeRatingFIDE(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                      const RATEDGAMEINFO& games);
int ComputeRatingFIDEUnr(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                         const RATEDGAMEINFO& games);
int ComputeRating2P(long index, long& rating, long& deviation, long& performance, const RATINGINFO* info,
                    const RATEDGAMEINFO& games);

double PrecisionFromRating(double rating);
double PrecisionFromRating2P(double rating);
double PrecisionFromRatingUSCF(double rating);
double PrecisionFromRatingFIDE(double rating);

// Bounds that keep the searches finite whatever the results (a perfect or zero score,
// a tiny information): ordinary cases end long before them.
inline constexpr int BisectionPassLimit = 200;
inline constexpr int NewtonIterationLimit = 100;
