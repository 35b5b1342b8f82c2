// The tie-break methods' names.
#include "model/TieBreakNames.h"

// The table is indexed directly by tie-break code, so rows must stay in code order, and the blank
// first row keeps code 1 at index 1.
const BREAKERINFO BreakerInfo[TieBreakMethods + 1] = {
    {"", "", FALSE, FALSE},
    {"Modified Median", "MMed", FALSE, TRUE},
    {"Solkoff", "Solk", FALSE, FALSE},
    {"Cumulative", "Cum", FALSE, FALSE},
    {"Opponents Cumulative", "CumOp", FALSE, FALSE},
    {"Sonneborn-Berger", "SBx2", FALSE, FALSE},
    {"Percentage Score", "Pct", FALSE, TRUE},
    {"US Amateur (Teams)", "USATx2", TRUE, TRUE},
    {"Performance Index (Teams)", "PrfIx", TRUE, TRUE},
    {"Game/Match Points (Teams)", "Pts", TRUE, TRUE},
    {"Median", "Med", FALSE, FALSE},
    {"Kashdan", "Kash", FALSE, FALSE},
    {"Adjusted Cumulative", "AdjCum", FALSE, FALSE},
    {"Played Black", "Blacks", FALSE, FALSE},
    {"Competition Average", "CompAv", FALSE, FALSE},
    {"IHSA (Teams)", "ISHA", TRUE, FALSE},
};

const char* TieBreakShortName(long code) {
    // Both bounds are tested before indexing, so 0, the value that ends an order list, gives an
    // empty text, as 16 does.
    return code >= 1 && code <= TieBreakMethods ? BreakerInfo[code].shortName : "";
}
