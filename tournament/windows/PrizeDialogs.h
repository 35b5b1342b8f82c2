// The prizes-to-print and upset-prizes dialogs, asked before the prize and upset reports
// print a section; both edit the options block SavePrizes. Also the two commands that ask
// them.
#pragma once

#include "shell/EDialog.h"
#include "pairing/PrizeOptions.h"
#include "reports/ReportMaker.h"

#include <vector>

class Tournament;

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

// The command: for each section (ids, in the sections window's order) the prize dialog,
// then the section's report. Cancel stops at that section; those done keep theirs.
void PrintPrizes(Tournament& t, const std::vector<short>& sections, ReportMaker& maker);
// The command: for each section (ids, in order) the upset dialog, then, unless the count
// is 0, its report. Cancel stops at that section.
void ShowUpsets(Tournament& t, const std::vector<short>& sections, ReportMaker& maker);
