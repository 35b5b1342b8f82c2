// The scoresheets of team matches printed from a game list: a page per match with the
// round, board and section, the two teams, one line per board for the players and the
// points the board is worth, and lines for the totals and the captains' signatures.
#pragma once

#include "shell/EDialog.h"
#include "documents/EPrinterJob.h"

class GameList;
class Tournament;

// "TeamSheetDialog": 3 every match of the list, 4 the players' names.
class TeamSheetDialogClass : public EDialog {
  public:
    explicit TeamSheetDialogClass(LOGICAL hasSelection);

    void Initialize() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    LOGICAL hasSelection;
};

// The print job of the scoresheets of one game list.
class TeamSheetPrintController : public EPrinterJob {
  public:
    TeamSheetPrintController(GameList* list, BasePrinter* printer);
    LOGICAL Print() override;

  private:
    GameList* list;
};

// The sheet of one team match on the current printer; FALSE, printing nothing, when the
// game cannot be read or is not a team match.
LOGICAL PrintTeamScoresheet(Tournament& t, short matchGame);
