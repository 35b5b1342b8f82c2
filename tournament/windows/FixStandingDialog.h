// The dialog that asks for a player's new place in the standings.
#pragma once

#include "shell/EDialog.h"

// "FixStandingDialog": 4 the new place, a whole number of at least 1.
class FixStandingDialogClass : public EDialog {
  public:
    explicit FixStandingDialogClass(long place);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    long Place() const { return place; }

  private:
    long place;
};
