// The team standings dialog ("TeamDetailDialog") and the team standings command that
// asks it.
#pragma once

#include "reports/ReportMaker.h"

#include <vector>

class Tournament;

// The team standings dialog: the last round to count, the teams whose players are
// listed and the two-or-more switch; acceptance keeps them. FALSE when cancelled.
LOGICAL PreTeamDetailDialog();

// The command over sections (ids, in order) with the options kept.
void PrintTeamStandings(Tournament& t, const std::vector<short>& sections, ReportMaker& maker);
