// The report block: one zero-filled entry per player record, made on first use and
// brought up to the player count before every read or write. It is never saved.
#include "model/Tournament.h"

#include <cstring>

// Keeps a block of report entries indexed by player record number. The add and get methods first
// call AdjustReportBlock, so that the block covers the present players, and then let Entry check
// the number. A write to a number outside the block is dropped, and a read of one gives zeros.
void Tournament::AdjustReportBlock() {
    if (!reportBlock) {
        reportBlock = EMemoryHandle::Create(sizeof(REPORTENTRY), MEMPERMANENT);
        reportBlock->SetIncrement(100);
    }
    // Taken before the block grows, as it marks where the new entries start.
    long old = reportBlock->Count();
    long wanted = PlayerCount();
    // The block never shrinks here, so entries past a reduced player count keep their values.
    if (wanted <= old) return;
    reportBlock->Adjust(wanted);
    // Only the new tail is cleared: growing from 10 to 12 clears entries 10 and 11 and keeps the
    // computed values before them.
    std::memset(reportBlock->Address(old), 0, sizeof(REPORTENTRY) * static_cast<size_t>(wanted - old));
}

namespace {

REPORTENTRY* Entry(EMemoryHandle* block, short player) {
    if (player < 0 || player >= block->Count()) return nullptr;
    return static_cast<REPORTENTRY*>(block->Address(player));
}

} // namespace

void Tournament::ReportAddTieBreaks(short player, const REPORTBREAKS& breaks) {
    AdjustReportBlock();
    if (REPORTENTRY* entry = Entry(reportBlock, player)) entry->breaks = breaks;
}

void Tournament::ReportGetTieBreaks(short player, REPORTBREAKS& breaks) {
    AdjustReportBlock();
    REPORTENTRY* entry = Entry(reportBlock, player);
    // A missing entry overwrites the caller's variable too, so no value of another player is left
    // in it.
    breaks = entry ? entry->breaks : REPORTBREAKS();
}

void Tournament::ReportAddRatings(short player, const REPORTRATINGS& ratings) {
    AdjustReportBlock();
    if (REPORTENTRY* entry = Entry(reportBlock, player)) entry->ratings = ratings;
}

void Tournament::ReportGetRatings(short player, REPORTRATINGS& ratings) {
    AdjustReportBlock();
    REPORTENTRY* entry = Entry(reportBlock, player);
    ratings = entry ? entry->ratings : REPORTRATINGS();
}

void Tournament::ReportAddBoardPoints(short player, long points) {
    AdjustReportBlock();
    if (REPORTENTRY* entry = Entry(reportBlock, player)) entry->boardPoints = points;
}

void Tournament::ReportGetBoardPoints(short player, long& points) {
    AdjustReportBlock();
    REPORTENTRY* entry = Entry(reportBlock, player);
    points = entry ? static_cast<long>(entry->boardPoints) : 0;
}
