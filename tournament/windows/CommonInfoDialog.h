// "Change Common Info": the same fields set or cleared in every chosen row of a player
// list or of the master player file at once.
#pragma once

#include "shell/EDialog.h"
#include "model/TourneyRecords.h"

#include <string>

class Tournament;

// "FixInfoDialog": a field and a clear box per row (ID and expiry, team, state, club,
// group, special code, the three ratings, title) and, in a tournament, paid and not paid.
class PlayerFixDialogClass : public EDialog {
  public:
    // No tournament: the master file, without the paid boxes.
    explicit PlayerFixDialogClass(Tournament* tournament);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // Applies the accepted dialog to one record: values, then clears, then the fee flag.
    void FixPlayer(INDIVIDUAL* record) const;
    void FixPlayer(PLAYERBASEINFO* base) const;

    // What was accepted (public for the callers' tests and the master file).
    struct FIXES {
        std::string id, expiry, state, team, group, club, special, title;
        long rating = Unrated, local = Unrated, deviation = Unrated;
        LOGICAL clearID = FALSE, clearTeam = FALSE, clearState = FALSE, clearClub = FALSE, clearGroup = FALSE;
        LOGICAL clearRating = FALSE, clearLocal = FALSE, clearDeviation = FALSE, clearSpecial = FALSE;
        LOGICAL setNotPaid = FALSE, clearTitle = FALSE, setPaid = FALSE;
    };
    const FIXES& Fixes() const { return fixes; }
    void SetFixes(const FIXES& f) { fixes = f; }

  private:
    void ReadText(long tag, std::string& out, size_t width);

    Tournament* tournament;
    FIXES fixes;
};
