// The application preferences that model and pairing code read. They belong to the
// application layer; until it exists they live here with their start-up values.
#pragma once

#include "base/BaseTypes.h"

inline constexpr int SwitchSettingCount = 52;

// The switch settings 0 to 51 (on or off), kept under the preference keys "PSHEETS",
// "PLISTS", "WCHARTS", "XTABLES", "COLORS", "RULES", "TEAMS" and "MISC".
extern LOGICAL settings[SwitchSettingCount];

// The affiliate identifier last entered for the federation rating report (empty until
// one is entered); new memberships take it.
inline constexpr int AffiliateIDSize = 9;
extern char lastAffiliate[AffiliateIDSize];

// The printer font and the largest size the printed reports and charts try.
inline constexpr int PrinterFontSize = 44;
extern char PrinterFont[PrinterFontSize];
extern long PrinterSize;
