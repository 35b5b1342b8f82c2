// The team standings dialog: the last round, the teams listed in detail, two or more.
#include "windows/TeamDetailDialog.h"

#include "base/Memory.h"
#include "base/Services.h"
#include "windows/LastAnswers.h"
#include "model/Tournament.h"
#include "pairing/DialogValues.h"
#include "reports/TeamStandings.h"
#include "shell/EDialog.h"

#include <string>

namespace {

enum TeamDetailItem : long { RoundsItem = 4, DetailItem = 7, TwoOrMoreItem = 8 };

class TeamDetailDialogClass : public EDialog {
  public:
    TeamDetailDialogClass() : EDialog("TeamDetailDialog", 8) {}
    void Initialize() override {
        const TEAMSTANDINGSOPTIONS& o = LastAnswers().teamStandings;
        // A negative option means no limit was given and shows as an empty field, while 0 shows as
        // "0".
        SetText(RoundsItem, o.lastRound < 0 ? "" : std::to_string(o.lastRound).c_str());
        SetText(DetailItem, o.detailTeams < 0 ? "" : std::to_string(o.detailTeams).c_str());
        ButtonSet(TwoOrMoreItem, o.twoOrMoreOnly ? 1 : 0);
        FocusWholeText(*this, RoundsItem);
    }
    long Command(long, long, long) override { return 1; }
    // Each field empty (-1) or a whole number of at least 0; a round within the rounds
    // a section can have.
    LOGICAL Verify() override {
        DialogItemValues values(*this);
        double round = 0, detail = 0;
        // The result tells three cases apart: below 0 the entry is refused and the dialog stays
        // open, 1 means the field is empty, and otherwise round holds the number. So "4" is kept
        // as 4 and an empty field as -1.
        int readRound = values.Value(RoundsItem, &round, 0, MaxRounds, FALSE);
        if (readRound < 0) return FALSE;
        int readDetail = values.Value(DetailItem, &detail, 0, NoFieldBound, FALSE);
        if (readDetail < 0) return FALSE;
        // Reached only when both fields have passed, so pending never holds one new value beside a
        // refused one.
        pending.lastRound = readRound == 1 ? -1 : static_cast<long>(round);
        pending.detailTeams = readDetail == 1 ? -1 : static_cast<long>(detail);
        pending.twoOrMoreOnly = values.Checked(TwoOrMoreItem);
        return TRUE;
    }
    // The remembered options change here and not in Verify, so a cancelled dialog leaves them
    // alone.
    void OnAcceptance() override { LastAnswers().teamStandings = pending; }
    long HelpIDs(long& number, const char*& anchor) override {
        number = 2390;
        anchor = "dialogboxteamstandings";
        return 1;
    }

  private:
    TEAMSTANDINGSOPTIONS pending;
};

} // namespace

LOGICAL PreTeamDetailDialog() {
    TeamDetailDialogClass dialog;
    return dialog.Process() ? TRUE : FALSE;
}

void PrintTeamStandings(Tournament& t, const std::vector<short>& sections, ReportMaker& maker) {
    LOGICAL asked = FALSE;
    for (short id : sections) {
        SECTION section;
        if (!t.GetSectionByID(id, &section)) continue;
        // A team section ends the whole command, not just its own turn; the sections after it are
        // not printed.
        if (section.IsTeamSection()) {
            ShowAlert(TeamSectionCommandNotice);
            return;
        }
        // Asked once, at the first section that can be printed, and its answers serve the rest.
        // Cancel at this point leaves nothing printed, and a list without any section found never
        // opens the dialog.
        if (!asked && !PreTeamDetailDialog()) return;
        asked = TRUE;
        TempLevel level;
        // This is the overload for one section with its options, not a call of this function to
        // itself.
        PrintTeamStandings(t, id, LastAnswers().teamStandings, maker);
    }
}
