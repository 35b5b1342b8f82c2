// Reading the prize list into prizes, and the distribute-prizes command. Cells that are
// not numbers count as no value and no bound; cells that are not text as no group,
// special character or description.
#include "PrizeList.h"

#include "Missing.h"
#include "Services.h"

namespace {

LOGICAL IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

double NumberOr(const PRIZECELL& cell, double none) {
    return cell.kind == PRIZECELL::Number ? cell.number : none;
}

} // namespace

PRIZEDATA PrizeFromCells(const PRIZECELL& value, const PRIZECELL& lower, const PRIZECELL& upper,
                         const PRIZECELL& unrated, const PRIZECELL& group, const PRIZECELL& special,
                         const PRIZECELL& description) {
    PRIZEDATA prize;
    prize.value = NumberOr(value, 0);
    prize.lower = NumberOr(lower, missing);
    prize.upper = NumberOr(upper, missing);
    prize.unratedAllowed =
        unrated.kind == PRIZECELL::Number || (unrated.kind == PRIZECELL::Text && !IsBlank(unrated.text));
    prize.open = !valid(prize.lower) && !valid(prize.upper) && !prize.unratedAllowed;
    if (group.kind == PRIZECELL::Text) SetPackedField(prize.group, PrizeGroupWidth, group.text.c_str());
    if (special.kind == PRIZECELL::Text) prize.special = special.text[0];
    if (description.kind == PRIZECELL::Text)
        SetPackedField(prize.description, PrizeDescriptionWidth, description.text.c_str());
    return prize;
}

LOGICAL ReadPrizeList(const PrizeListTable* table, std::vector<PRIZEDATA>& prizes) {
    prizes.clear();
    if (!table) {
        ShowAlert(NoPrizeListText);
        return FALSE;
    }
    long value = table->FindMatchingColumn(PrizeValueHeader);
    if (value < 0) {
        ShowAlert(NoValueColumnText);
        return FALSE;
    }
    long lower = table->FindMatchingColumn(PrizeLowerHeader);
    long upper = table->FindMatchingColumn(PrizeUpperHeader);
    long unrated = table->FindMatchingColumn(PrizeUnratedHeader);
    long group = table->FindMatchingColumn(PrizeGroupHeader);
    long special = table->FindMatchingColumn(PrizeSpecialHeader);
    long description = table->FindMatchingColumn(PrizeDescriptionHeader);
    for (long row = 0; row < table->Rows(); ++row)
        prizes.push_back(PrizeFromCells(table->Cell(row, value), table->Cell(row, lower),
                                        table->Cell(row, upper), table->Cell(row, unrated),
                                        table->Cell(row, group), table->Cell(row, special),
                                        table->Cell(row, description)));
    return TRUE;
}

LOGICAL PrizesDistribute(Tournament& t, const PrizeListTable* table, const std::vector<short>& sections,
                         std::vector<PRIZEREPORT>& reports) {
    reports.clear();
    std::vector<PRIZEDATA> prizes;
    if (!ReadPrizeList(table, prizes)) return FALSE;
    for (short id : sections)
        reports.push_back(PrizesDistribute(t, prizes, id));
    return TRUE;
}
