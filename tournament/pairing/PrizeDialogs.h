// The prizes-to-print and upset-prizes dialogs, asked before the prize and upset reports
// print a section; both edit the options block SavePrizes.
#pragma once

#include "shell/EDialog.h"
#include "pairing/PrizeOptions.h"

class PrizeDialogClass : public EDialog {
  public:
    explicit PrizeDialogClass(const SECTION& section);
    ~PrizeDialogClass() override = default;

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    LOGICAL Verify() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    PRIZEDIALOGFORM form;
};

class UpsetDialogClass : public EDialog {
  public:
    explicit UpsetDialogClass(const SECTION& section);
    ~UpsetDialogClass() override = default;

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    LOGICAL Verify() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    UPSETDIALOGFORM form;
};

// Each runs its dialog for the section; TRUE when it was accepted.
LOGICAL PrePrizeDialog(const SECTION& section);
LOGICAL PreUpsetDialog(const SECTION& section);
