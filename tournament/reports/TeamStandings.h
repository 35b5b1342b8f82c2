// Team standings of an individual section whose players carry team codes: each team
// scores the sum of its best players' scores and tie-breaks, optionally with the counted
// players listed under it. Team sections get their placements from the prize list.
#pragma once

#include "reports/ReportMaker.h"

#include <vector>

class Tournament;

inline constexpr const char* TeamStandingsReportName = "Team Standings";
// Team sections get their placements from the crosstable or the team standings of the
// prize list: the notices name those commands as the Reports menu shows them.
inline constexpr const char* TeamSectionNotice =
    "Use Crosstables... or Standings and Prizes... to get team placements\nTeam Standings is for combined "
    "individual/team sections";
inline constexpr const char* TeamSectionCommandNotice =
    "Use Reports > Standings and Prizes...\nwith Team standings chosen\nto get team placements.\nTeam "
    "Standings is for combined\nindividual/team sections";
inline constexpr const char* TeamFileHint = "Use Master-Open Team File to get full team names";

// The team standings options.
struct TEAMSTANDINGSOPTIONS {
    long detailTeams = -1; // teams whose players are listed; -1 every team
    long lastRound = -1;   // -1: the last round in which every game has a result
    LOGICAL twoOrMoreOnly = FALSE;
};

// One section's team standings window.
void PrintTeamStandings(Tournament& t, short sectionID, const TEAMSTANDINGSOPTIONS& options,
                        ReportMaker& maker);
