// Reading the prize list into prizes, and the distribute-prizes command.
#include "pairing/PrizeList.h"

#include "base/Missing.h"
#include "base/Services.h"
#include "tables/SpreadReport.h"

namespace {

// Turns the rows of a table into prizes and has them distributed section by section. ReadPrizeList
// looks each column up once by its header, then PrizeFromRow builds one prize per row, fetching
// its cells through CellAt and keeping only those of the expected type. Only the value column is
// required; a cell that is absent or of the wrong type leaves its field at the "none" setting.
struct PrizeColumns {
    long value, lower, upper, unrated, group, special, description;
};

SPRDCELL CellAt(const SPREADREPORT& table, long row, long column) {
    SPRDCELL cell;
    table.RetrieveCell(row, column, &cell); // no cell, or column -1: an empty record
    return cell;
}

LOGICAL IsNumber(const SPRDCELL& cell) {
    return cell.type == SprdInteger || cell.type == SprdReal;
}

double NumberOr(const SPRDCELL& cell, double none) {
    if (!IsNumber(cell)) return none;
    return cell.type == SprdInteger ? static_cast<double>(cell.value.integer) : cell.value.real;
}

LOGICAL IsText(const SPRDCELL& cell) {
    return cell.type == SprdText;
}

LOGICAL IsBlank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t') return FALSE;
    return TRUE;
}

PRIZEDATA PrizeFromRow(const SPREADREPORT& table, long row, const PrizeColumns& columns) {
    PRIZEDATA prize;
    prize.value = NumberOr(CellAt(table, row, columns.value), 0);
    prize.lower = NumberOr(CellAt(table, row, columns.lower), missing);
    prize.upper = NumberOr(CellAt(table, row, columns.upper), missing);
    SPRDCELL unrated = CellAt(table, row, columns.unrated);
    // Any number marks the row, even 0, while text has to hold something other than spaces and
    // tabs.
    prize.unratedAllowed = IsNumber(unrated) || (IsText(unrated) && !IsBlank(unrated.value.text));
    // Needs both bounds and the mark set above: a row with only a value is open, but one with a
    // mark and no bounds is not.
    prize.open = !valid(prize.lower) && !valid(prize.upper) && !prize.unratedAllowed;
    SPRDCELL group = CellAt(table, row, columns.group);
    if (IsText(group)) SetPackedField(prize.group, PrizeGroupWidth, group.value.text);
    SPRDCELL special = CellAt(table, row, columns.special);
    // Empty text yields the terminating 0 here, the same as no special character.
    if (IsText(special)) prize.special = special.value.text[0];
    SPRDCELL description = CellAt(table, row, columns.description);
    if (IsText(description)) SetPackedField(prize.description, PrizeDescriptionWidth, description.value.text);
    return prize;
}

} // namespace

LOGICAL ReadPrizeList(const SPREADREPORT* table, std::vector<PRIZEDATA>& prizes) {
    // Cleared before the checks, so a refused list leaves no prizes of an earlier read.
    prizes.clear();
    if (!table) {
        ShowAlert(NoPrizeListText);
        return FALSE;
    }
    PrizeColumns columns{
        table->FindMatchingColumn(PrizeValueHeader),      table->FindMatchingColumn(PrizeLowerHeader),
        table->FindMatchingColumn(PrizeUpperHeader),      table->FindMatchingColumn(PrizeUnratedHeader),
        table->FindMatchingColumn(PrizeGroupHeader),      table->FindMatchingColumn(PrizeSpecialHeader),
        table->FindMatchingColumn(PrizeDescriptionHeader)};
    if (columns.value < 0) {
        ShowAlert(NoValueColumnText);
        return FALSE;
    }
    long rows = 0, cols = 0;
    table->GetContentBounds(rows, cols);
    // Blank rows are kept as prizes of value 0, so a prize's index equals its table row.
    for (long row = 0; row < rows; ++row)
        prizes.push_back(PrizeFromRow(*table, row, columns));
    return TRUE;
}

LOGICAL PrizesDistribute(Tournament& t, const SPREADREPORT* prizeList, const std::vector<short>& sections,
                         std::vector<PRIZEREPORT>& reports) {
    reports.clear();
    std::vector<PRIZEDATA> prizes;
    if (!ReadPrizeList(prizeList, prizes)) return FALSE;
    // Calls the overload for a single section, on the same prizes each time; the marks left at the
    // end are those of the last section.
    for (short id : sections)
        reports.push_back(PrizesDistribute(t, prizes, id));
    return TRUE;
}
