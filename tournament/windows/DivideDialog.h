// The dialog and command that divide the selected sections into sections of a chosen
// size, by one of three grouping methods.
#pragma once

#include "shell/EDialog.h"

class Tournament;

// "DivideDialog": 4 group size, 5 to 7 the methods, 8 letters.
class DivideDialogClass : public EDialog {
  public:
    DivideDialogClass();
    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    long method = 0;
    double size = 0;
};

// The divide command: one "Divide Sections" over every selected section.
void DivideSection(Tournament& t);
