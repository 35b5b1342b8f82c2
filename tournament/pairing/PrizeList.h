// The prize list: the data window the director set as the prize list, read row by row
// into prizes, and the distribute-prizes command over the selected sections.
#pragma once

#include "PrizeDistribution.h"

#include <string>
#include <vector>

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

// One cell of the prize list as its table holds it.
struct PRIZECELL {
    enum Kind { None, Number, Text };
    Kind kind = None; // None: empty, missing, or a column the list does not have
    double number = 0;
    std::string text;
};

// What the distribution reads of the table behind the prize list's data window.
class PrizeListTable {
  public:
    virtual ~PrizeListTable() = default;
    // The first column whose header equals this one, case ignored; -1 when none does.
    virtual long FindMatchingColumn(const char* header) const = 0;
    virtual long Rows() const = 0;
    // The cell at row and column (column -1 reads as an empty cell).
    virtual PRIZECELL Cell(long row, long column) const = 0;
};

// One prize from the cells of its row: value, lower and upper bound, unrated mark, group,
// special character and description.
PRIZEDATA PrizeFromCells(const PRIZECELL& value, const PRIZECELL& lower, const PRIZECELL& upper,
                         const PRIZECELL& unrated, const PRIZECELL& group, const PRIZECELL& special,
                         const PRIZECELL& description);

// Every row of the prize list; FALSE after the alert when there is no prize list (table
// none) or it has no Value column.
LOGICAL ReadPrizeList(const PrizeListTable* table, std::vector<PRIZEDATA>& prizes);

// The command: the prize list distributed in each of the sections (ids, in the sections
// window's order), one report each. FALSE after the alert when the list cannot be read.
LOGICAL PrizesDistribute(Tournament& t, const PrizeListTable* table, const std::vector<short>& sections,
                         std::vector<PRIZEREPORT>& reports);
