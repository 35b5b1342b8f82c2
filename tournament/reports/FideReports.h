// The international federation's reports: the rating report (each player's points,
// rated games and average opponent in the FIDE-rated sections) and the norm report (each
// player's performance and the title norm it reaches).
#pragma once

#include "reports/ReportMaker.h"

class Tournament;

inline constexpr const char* FideReportTitle = "FIDE Rating Report";
inline constexpr const char* FideNormsTitle = "FIDE Norm Information";
inline constexpr const char* FideRatedQuestion = "Should section %s be FIDE rated?";
inline constexpr const char* NoRatableGamesQuestion =
    "Section %s has no ratable games.\nShould I do report without it?";
inline constexpr const char* GamesWithoutResultsText =
    "Section %s has games without results.\nCorrect this before doing report";

// CmdFIDEReport: every section is asked about first (one undo operation, "Section Rated
// Tag"); FALSE when that cancels the report.
LOGICAL ShowFIDEReport(Tournament& t, ReportMaker& maker);
// CmdFIDENorms.
void ShowFIDENorms(Tournament& t, ReportMaker& maker);
