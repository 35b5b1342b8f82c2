// The player list checked against the master player file: the players whose closest
// member is a weak match, the master window following the list's focus, and the
// players' data brought up to date from their close matches.
#include "windows/MasterPlayerList.h"
#include "windows/PlayerList.h"

#include "base/Services.h"
#include "model/PlayerIdentity.h"

#include <cstring>
#include <vector>

namespace {

// The player takes the member's ratings whatever they are; the member's ID (and with it
// the later expiry) when the player has none or only a placeholder and the member a real
// one; the member's team and prize group where the player has none.
void TakeFromMember(PLAYERBASEINFO& player, const PLAYERBASEINFO& member) {
    std::memcpy(player.mainRating, member.mainRating, sizeof player.mainRating);
    std::memcpy(player.localRating, member.localRating, sizeof player.localRating);
    std::memcpy(player.deviation, member.deviation, sizeof player.deviation);
    bool takeID =
        (player.IDIsEmpty() && !member.IDIsEmpty()) || (IDIsUnknown(&player) && !IDIsUnknown(&member));
    if (takeID) {
        player.SetID(member.memberId);
        UpdateExpiry(player.expiry, member.expiry);
    }
    if (EmptyCode(player.team)) player.SetTeam(member.team);
    if (EmptyCode(player.prizeGroup))
        std::memcpy(player.prizeGroup, member.prizeGroup, sizeof player.prizeGroup);
}

void UpdatePlayerFromMaster(Tournament& t, long n, MasterPlayerList& master) {
    INDIVIDUAL p;
    if (!t.GetIndividual(n, &p)) return;
    long match = master.LookForCloseMatch(p.base);
    PLAYERFILEINFO member;
    if (match < 0 || !master.MasterRecord(match, &member)) return;
    TakeFromMember(p.base, member.base);
    t.PutIndividual(n, &p, PutsInformation);
}

} // namespace

void PlayerList::CoordinateWithMaster() {
    MasterPlayerList* master = CurrentMasterList;
    if (!tournament || !master) return;
    // The check is made on the rows as they stand now, not on stale ones.
    if (stale) Regenerate();
    COORDINATION found{std::vector<LOGICAL>(static_cast<size_t>(NumberOfMasters()), FALSE),
                       std::vector<long>(static_cast<size_t>(NumberOfMasters()), -1)};
    {
        WorkingScope working("Checking Master File");
        BeginProgress(0, static_cast<double>(Count()));
        for (long row = 0; row < Count(); ++row) {
            INDIVIDUAL p;
            auto at = static_cast<size_t>(GetItemInfo(row));
            if (tournament->GetIndividual(GetItemLookup(row), &p)) {
                double score = 0;
                found.masterMatch[at] = master->ClosestMatch(p.base, score);
                found.weakMatch[at] = IsWeakMatch(score) ? TRUE : FALSE;
            }
            AlterProgress(static_cast<double>(row + 1));
        }
        EndProgress();
    }
    // A cancelled check leaves the list as it was.
    coordination = std::move(found);
    KeepView([this] { UpdateInfo(); });
}

LOGICAL PlayerList::OnFocusChange(long row, long, LOGICAL) {
    if (!coordination || !CurrentMasterList || row < 0 || row >= Count()) return TRUE;
    auto at = static_cast<size_t>(GetItemInfo(row));
    if (at < coordination->masterMatch.size())
        CurrentMasterList->MoveToMasterRecord(coordination->masterMatch[at]);
    return TRUE;
}

void PlayerList::UpdateFromMaster() {
    MasterPlayerList* master = CurrentMasterList;
    if (!tournament || !master) return;
    {
        // Without an operation of its own the update could not be undone, and undoing an
        // earlier change would put back whole records from before it.
        UndoOperation update(*tournament, "Update from Master");
        WorkingScope working("Updating from Master File");
        BeginProgress(0, static_cast<double>(Count()));
        for (long row = 0; row < Count(); ++row) {
            UpdatePlayerFromMaster(*tournament, GetItemLookup(row), *master);
            AlterProgress(static_cast<double>(row + 1));
        }
        EndProgress();
    }
    KeepView([this] { UpdateInfo(); });
}

LOGICAL MasterPlayerList::MoveToMasterRecord(long master) {
    for (long row = 0; row < Count(); ++row) {
        if (GetItemInfo(row) != master) continue;
        if (ScrollView()) {
            ChangeFocus(row, FocusColumn(), FALSE);
            CheckFocusSituation(FALSE);
        }
        return TRUE;
    }
    return FALSE;
}
