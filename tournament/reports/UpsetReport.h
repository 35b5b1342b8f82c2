// The upset prizes: per section, the wins with the largest rating difference (the
// loser's rating minus the winner's, largest first), over the whole event or round by
// round, and in team sections board by board. The counts come from the upset dialog.
#pragma once

#include "pairing/PrizeOptions.h"
#include "reports/ReportMaker.h"
#include "model/TourneyRecords.h"

#include <vector>

class Tournament;

inline constexpr const char* UpsetsReportName = "Upsets";

// One section's upset report with the options given.
void ShowSectionUpsetPrizes(Tournament& t, short sectionID, const PRIZEOPTIONS& options, ReportMaker& maker);
// The report over a list of players (team sections: their members) through rounds;
// boards 0 gives one group, otherwise a group per board (and one of alternates).
void ShowUpsetPrizes(Tournament& t, const std::vector<EXTRACTINFO>& list, long rounds, long boards,
                     LOGICAL team, const PRIZEOPTIONS& options, ReportMaker& maker);
