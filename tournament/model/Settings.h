// The application preferences that model, pairing and report code read, with their
// start-up values. They live here, below the windows that read and write them as
// preferences, so that the computation reads them without knowing the application.
#pragma once

#include "base/BaseTypes.h"

inline constexpr int SwitchSettingCount = 52;

// The switch settings 0 to 51 (on or off), kept under the preference keys "PSHEETS",
// "PLISTS", "WCHARTS", "XTABLES", "COLORS", "RULES", "TEAMS" and "MISC".
extern LOGICAL settings[SwitchSettingCount];

// The entries the program reads, one name per entry. Pairing sheets (PSHEETS):
inline constexpr int SettingSheetBlankLine = 0;
inline constexpr int SettingPlainSheets = 1;
inline constexpr int SettingSheetPairingNumber = 2;
inline constexpr int SettingSheetScore = 3;
inline constexpr int SettingSheetRating = 4;
inline constexpr int SettingSheetTeam = 5;
inline constexpr int SettingListByeMessage = 6;
inline constexpr int SettingSheetHitList = 7;
inline constexpr int SettingSheetRequestedByes = 8;
// Pairing lists (PLISTS):
inline constexpr int SettingListBlankLine = 9;
inline constexpr int SettingListPairingNumber = 10;
inline constexpr int SettingListScore = 11;
inline constexpr int SettingListRating = 12;
inline constexpr int SettingListTeam = 13;
inline constexpr int SettingSheetByeMessage = 14;
inline constexpr int SettingListsKeepMode = 15;
// Wall charts and team rosters (WCHARTS):
inline constexpr int SettingWallKeepsMode = 16;
inline constexpr int SettingPlainCharts = 17;
inline constexpr int SettingWallID = 18;
inline constexpr int SettingWallState = 19;
inline constexpr int SettingWallGroup = 20;
inline constexpr int SettingWallTeam = 21;
inline constexpr int SettingWallBothRatings = 22;
// Cross tables (XTABLES):
inline constexpr int SettingCrossKeepsMode = 23;
inline constexpr int SettingCrossState = 24;
inline constexpr int SettingCrossGroup = 25;
inline constexpr int SettingCrossTeam = 26;
inline constexpr int SettingScoreGroupLines = 27;
// Colours (COLORS) and pairing rules (RULES):
inline constexpr int SettingColorTie = 28;
inline constexpr int SettingAvoidInterchanges = 29;
inline constexpr int SettingLimitInterchanges = 30;
inline constexpr int SettingThreeInRow = 31;
inline constexpr int SettingNoUnratedGap = 32;
inline constexpr int SettingDoubleGap = 33;
inline constexpr int SettingColorBalance = 34;
inline constexpr int SettingUnratedNoDrop = 36;
inline constexpr int SettingMiddleDrop = 38;
inline constexpr int SettingPairingLog = 39;
// Teams (TEAMS):
inline constexpr int SettingPairOnGamePoints = 40;
inline constexpr int SettingBoardsBySelection = 41; // members keep no board of their own
inline constexpr int SettingKeepTeamRatings = 43;
inline constexpr int SettingMatchFromGamePoints = 44;
inline constexpr int SettingInterpolateUnrated = 45;
// Names and ratings (MISC):
inline constexpr int SettingGivenNameFirst = 47;
inline constexpr int SettingSurnameUpper = 48;
inline constexpr int SettingListsUseMainRating = 49;
// Supplement records are taken whatever their member ID holds (on by default).
inline constexpr int SettingMemberIDsUnchecked = 51;

// The affiliate identifier last entered for the federation rating report (empty until
// one is entered); new memberships take it.
inline constexpr int AffiliateIDSize = 9;
extern char lastAffiliate[AffiliateIDSize];

// The printer font and the largest size the printed reports and charts try.
inline constexpr int PrinterFontSize = 44;
extern char PrinterFont[PrinterFontSize];
extern long PrinterSize;
