// The dialogs that number by hand or by a simple rule: consecutive blocks of board
// numbers for the selected sections, and a section's players put in pairing-number
// order in a list.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "model/PlayerSelect.h"

class Tournament;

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

// The players of a section in a list box, "%3d. %s": the line number and the name.
class SectPlayerSelectList : public DialogSelectList {
  public:
    SectPlayerSelectList(Tournament* tournament, short section);
    ~SectPlayerSelectList() override;

    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    void ResetSection(short section);
    void ResetPairingNumbers() { players.ResetPairingNumbers(); }

  private:
    SectPlayerSelect players;
};

// "FixOrderDialog": 4 the players in pairing-number order, 5 and 6 move the chosen ones
// up and down.
class RenumberDialogClass : public EDialog {
  public:
    RenumberDialogClass(Tournament* tournament, short section);

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    SectPlayerSelectList order;
};

// The manual numbering of one section: its players in name order, put in order by the
// director and numbered 1 to n; nothing changes on Cancel.
void SetPairingNumbers(Tournament& t, short section);
// The command: one "Set Pairing Numbers" over every selected section.
void SetPairingNumbers(Tournament& t);
