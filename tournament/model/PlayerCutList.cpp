// Pasting the cut list: cut and cleared players leave every section, pasted ones join
// the target section, and players pasted while they are still in a section are copied.
#include "model/Tournament.h"

#include "base/Services.h"

namespace {

constexpr const char* SeveralSectionsText = "Paste will put players in more than one section. Continue?";

} // namespace

LOGICAL Tournament::PlayersCutReassign(short target, LOGICAL swap) {
    LOGICAL warned = FALSE;
    LOGICAL asked = FALSE;
    LOGICAL changed = FALSE;
    for (CUTENTRY& entry : cutList) {
        INDIVIDUAL player;
        // An undo may have taken the record away since it was cut.
        if (!GetIndividual(entry.player, &player) || player.section == target) continue;
        if (player.section == DeletedSection || target == DeletedSection) {
            if (!PlayerCanReassign(&player, target, warned)) continue;
        } else {
            if (!asked && !warned && !OKCancelBox(SeveralSectionsText)) return FALSE;
            asked = TRUE;
            INDIVIDUAL copy = player;
            copy.section = DeletedSection;
            long n = AddAPlayer(&copy, TRUE);
            if (copy.IsTeam() && player.teamLink != NoRecord) {
                RosterCopy(&copy, player.teamLink);
                PutIndividual(n, &copy, PutsInformation);
            }
            entry.player = static_cast<short>(n);
            player = copy;
        }
        short before = player.section;
        player.section = swap ? entry.section : target;
        entry.section = before;
        player.pairingNumber = 0;
        PutIndividual(entry.player, &player, PutsSection);
        changed = TRUE;
    }
    return changed;
}
