// The round-to-list dialog of the game list commands.
#pragma once

#include "EDialog.h"
#include "Tournament.h"

// "RoundToListDialog": the round of a section to list, and whether every section goes
// into one window.
class RoundToListDialogClass : public EDialog {
  public:
    explicit RoundToListDialogClass(const SECTION& section);

    void Initialize() override;
    LOGICAL Verify() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // The round typed (0 when empty) and the one-window box.
    long Round() const { return round; }
    LOGICAL OneWindow() const { return oneWindow; }

  private:
    SECTION section;
    long round = 0;
    LOGICAL oneWindow = FALSE;
};

// Runs the dialog on a section: on OK sets the round (0 lists round 1) and separate
// (TRUE when the one-window box is empty). TRUE when accepted.
LOGICAL PreListDialog(const SECTION& section, long& round, LOGICAL& separate);
