// The dialogs that number by hand or by a simple rule: consecutive blocks of board
// numbers for the selected sections, and a section's players put in pairing-number
// order in a list.
#pragma once

#include "EDialog.h"

class Tournament;

// The board settings of the run.
struct BOARDSETTINGS {
    long start = 101;
    long step = 1;
};
extern BOARDSETTINGS boardSettings;

// "BoardDialog": 4 the first board, 6 the step.
class BoardDialogClass : public EDialog {
  public:
    BoardDialogClass();
    void Initialize() override;
    LOGICAL Verify() override { return ReadFields(&start, &step); }
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;
    LOGICAL ReadFields(long* first, long* increment);

  private:
    long start = 0;
    long step = 0;
};

// The board-numbering command.
void AssignBoardNumbers(Tournament& t);
