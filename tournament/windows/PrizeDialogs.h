// The prizes-to-print and upset-prizes dialogs, asked before the prize and upset reports
// print a section; both edit a copy of the report options last accepted. Also the two
// commands that ask them.
#pragma once

#include "shell/EDialog.h"
#include "pairing/PrizeOptions.h"
#include "reports/ReportMaker.h"

#include <vector>

class Tournament;

class PrizeDialogClass : public EDialog {
  public:
    PrizeDialogClass(const SECTION& section, const PRIZEOPTIONS& last);
    ~PrizeDialogClass() override = default;

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    LOGICAL Verify() override;
    long HelpIDs(long& number, const char*& anchor) override;
    const PRIZEOPTIONS& Options() const { return form.options; }

  private:
    PRIZEDIALOGFORM form;
};

class UpsetDialogClass : public EDialog {
  public:
    UpsetDialogClass(const SECTION& section, const PRIZEOPTIONS& last);
    ~UpsetDialogClass() override = default;

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    LOGICAL Verify() override;
    long HelpIDs(long& number, const char*& anchor) override;
    const PRIZEOPTIONS& Options() const { return form.options; }

  private:
    UPSETDIALOGFORM form;
};

// Each runs its dialog for the section over the options kept; TRUE when it was accepted,
// and kept then holds the options accepted.
LOGICAL PrePrizeDialog(const SECTION& section, PRIZEOPTIONS& kept);
LOGICAL PreUpsetDialog(const SECTION& section, PRIZEOPTIONS& kept);

// The command: for each section (ids, in the sections window's order) the prize dialog,
// then the section's report. Cancel stops at that section; those done keep theirs.
void PrintPrizes(Tournament& t, const std::vector<short>& sections, PRIZEOPTIONS& kept, ReportMaker& maker);
// The command: for each section (ids, in order) the upset dialog, then, unless the count
// is 0, its report. Cancel stops at that section.
void ShowUpsets(Tournament& t, const std::vector<short>& sections, PRIZEOPTIONS& kept, ReportMaker& maker);
