// The prize list: the table of the data window the director set as the prize list, read
// row by row into prizes, and the distribute-prizes command over the selected sections.
#pragma once

#include "pairing/PrizeDistribution.h"

#include <vector>

class SPREADREPORT;

inline constexpr const char* NoPrizeListText = "You need to set a Data Window as the prize list";
inline constexpr const char* NoValueColumnText = "You need a Value column in the prize list";

// The columns of the prize list, found by header with case ignored.
inline constexpr const char* PrizeValueHeader = "Value";
inline constexpr const char* PrizeLowerHeader = "Lower";
inline constexpr const char* PrizeUpperHeader = "Upper";
inline constexpr const char* PrizeUnratedHeader = "Unrated";
inline constexpr const char* PrizeGroupHeader = "Group";
inline constexpr const char* PrizeSpecialHeader = "Special";
inline constexpr const char* PrizeDescriptionHeader = "Description";

// Every row of the prize list's table: value, bounds, the unrated mark, group, special
// character and description. FALSE after the alert when there is no prize list (table
// none) or it has no Value column. Cells that are not numbers count as no value and no
// bound; cells that are not text as no group, special character or description.
LOGICAL ReadPrizeList(const SPREADREPORT* table, std::vector<PRIZEDATA>& prizes);

// The command: the prize list distributed in each of the sections (ids, in the sections
// window's order), one report each. FALSE after the alert when the list cannot be read.
LOGICAL PrizesDistribute(Tournament& t, const SPREADREPORT* prizeList, const std::vector<short>& sections,
                         std::vector<PRIZEREPORT>& reports);
