// Team rosters printed from a player list: a page per team with its members grouped by
// section, two lines each in the wall chart's columns, with empty round cells so the
// page serves as the team's score card.
#pragma once

#include "shell/EDialog.h"
#include "documents/EPrinterJob.h"
#include "model/TourneyRecords.h"

#include <vector>

class PlayerList;
class Tournament;

// The team code of the page being printed.
extern char WorkingTeamName[7];

// "RosterDialog": 4 the smallest team, 6 one team code, 8 the round columns.
class RosterDialogClass : public EDialog {
  public:
    RosterDialogClass();
    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    long limit = 0;
    long rounds = 0;
};

// The print job of the rosters of one player list.
class RostersPrintController : public EPrinterJob {
  public:
    RostersPrintController(PlayerList* list, BasePrinter* printer);
    // The dialog and the roster list; FALSE when cancelled or nobody is to be printed.
    LOGICAL Initialize();
    LOGICAL Print() override;

  private:
    PlayerList* list;
    std::vector<EXTRACTINFO> roster;
};

// The rosters of the listed players (sorted by team, then section) on the current printer.
LOGICAL PrintIndivTeamRosters(Tournament& t, const EXTRACTINFO* list, long count);
