// The standings and prize report: a section's standings turned into a prize list, the
// place winners first, then the rating-group prizes, the class prizes and the
// consolation awards, each player on one row with place, name, rating, score and the
// active tie-breaks. Team sections can list their teams and, apart, the individual
// board results grouped by board. The counts come from the prize dialog.
#pragma once

#include "pairing/PrizeOptions.h"
#include "reports/ReportMaker.h"
#include "model/TourneyRecords.h"

#include <vector>

class Tournament;

inline constexpr const char* StandingsReportName = "Standings";
inline constexpr const char* BoardStandingsReportName = "Board Standings";
inline constexpr const char* ConsolationHeading = "Consolation Awards";
inline constexpr const char* AlternatesHeading = "Alternates";
inline constexpr const char* ReportScoreFormat = "%6.1lf";
// A team section with neither of its lists chosen: which boxes of the dialog choose them.
inline constexpr const char* TeamListsUnchosenText =
    "A team section lists its teams or its boards: tick \"Team standings\" or \"Board prizes\" in Prizes "
    "to Print.";
// Rows of a prize group kept together on a printed page, its heading included.
inline constexpr long PrizeGroupBlock = 12;

// The report columns before the tie-breaks; the tie-break columns follow.
enum PrizeReportColumn : long { PlaceColumn = 0, NameColumn = 1, RateColumn = 2, ScoreColumn = 3 };
inline constexpr long ReportTieBreakColumns = 5;

// One section's report(s) with the options given; nothing when the places, class
// and rating counts are all 0, and for a team section whose two lists are both unchosen
// the alert that names their boxes. The standings' working values leave no undo
// operation.
void PrintSectionPrizes(Tournament& t, short sectionID, const PRIZEOPTIONS& options, ReportMaker& maker);
// One report window over a standings list (board: the board standings of a team
// section's members) of the working section, with the options given.
void PrintPrizes(Tournament& t, std::vector<EXTRACTINFO>& list, LOGICAL board, const PRIZEOPTIONS& options,
                 ReportMaker& maker);

// The tie-break codes of the last standings computation, at most five.
std::vector<short> ActiveTieBreaks(const Tournament& t);
