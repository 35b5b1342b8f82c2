// The dialog and command that divide the selected sections into sections of a chosen
// size, by one of three grouping methods.
#pragma once

#include "shell/EDialog.h"

class Tournament;

// The division settings of the run: group size, method (0 extra players last, 1 extra
// players first, 2 balanced by rating) and letters (else digits) for the new names.
struct DIVIDESETTINGS {
    long size = 4;
    long method = 0;
    LOGICAL letters = TRUE;
};
extern DIVIDESETTINGS divideSettings;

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
