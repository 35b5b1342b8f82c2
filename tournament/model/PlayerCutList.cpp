// Pasting the cut list: cut and cleared players leave every section, pasted ones join
// the target section, and players pasted while they are still in a section are copied.
#include "model/PlayerCutList.h"

#include "model/SectionOperations.h"
#include "base/Services.h"

namespace {

constexpr const char* SeveralSectionsText = "Paste will put players in more than one section. Continue?";

} // namespace

LOGICAL PlayersCutReassign(Tournament& t, short target, LOGICAL swap) {
    LOGICAL warned = FALSE;
    LOGICAL asked = FALSE;
    LOGICAL changed = FALSE;
    for (size_t i = 0; i < t.CutList().size(); ++i) {
        Tournament::CUTENTRY& entry = t.CutEntry(i);
        INDIVIDUAL player;
        // An undo may have taken the record away since it was cut.
        if (!t.GetIndividual(entry.player, &player) || player.section == target) continue;
        if (player.section == DeletedSection || target == DeletedSection) {
            if (!PlayerCanReassign(t, &player, target, warned)) continue;
        } else {
            if (!asked && !warned && !OKCancelBox(SeveralSectionsText)) return FALSE;
            asked = TRUE;
            INDIVIDUAL copy = player;
            copy.section = DeletedSection;
            long n = t.AddAPlayer(&copy, TRUE);
            if (copy.IsTeam() && player.teamLink != NoRecord) {
                t.RosterCopy(&copy, player.teamLink);
                t.PutIndividual(n, &copy, PutsInformation);
            }
            entry.player = static_cast<short>(n);
            player = copy;
        }
        short before = player.section;
        player.section = swap ? entry.section : target;
        entry.section = before;
        player.pairingNumber = 0;
        t.PutIndividual(entry.player, &player, PutsSection);
        changed = TRUE;
    }
    return changed;
}
