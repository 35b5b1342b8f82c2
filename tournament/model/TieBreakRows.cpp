// The rows of the last tie-break computation.
#include "model/TieBreakRows.h"

void TieBreakRows::Reset(const EXTRACTINFO* list, long n) {
    rows.assign(static_cast<size_t>(n > 0 ? n : 0), {});
    owners.resize(rows.size());
    // Rows belong to the players listed now, whatever later sorts do to the list.
    for (size_t i = 0; i < owners.size(); ++i)
        owners[i] = list[i].player;
}

const double* TieBreakRows::Row(const INDIVIDUAL* player) const {
    long row = player->workPosition;
    if (row < 0 || row >= Count() || owners[static_cast<size_t>(row)] != player->recordNumber) return nullptr;
    return rows[static_cast<size_t>(row)].data();
}
