// The crosstable options of team sections ("XTablesDialog"): which tables a team section
// prints. The choices are the application's remembered answers. Also the crosstable command
// that asks it.
#pragma once

#include "shell/EDialog.h"
#include "reports/CrossTable.h"

inline constexpr long XTablesDialogHelp = 2240;
inline constexpr const char* XTablesDialogAnchor = "dialogboxcrosstablesteamsections";

class XTablesDialogClass : public EDialog {
  public:
    static constexpr long TeamItem = 3;
    static constexpr long BoardItem = 4;
    static constexpr long IndividualItem = 5;

    XTablesDialogClass() : EDialog("XTablesDialog", 5) {}
    ~XTablesDialogClass() override = default;

    void Initialize() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;
};

// Runs the dialog; TRUE when it was accepted (the remembered answers then hold its choices).
LOGICAL PreXTablesDialog();

// The command: the crosstables of the sections in score order, through the last complete
// round; one section sets up a plain job, several a batch.
void PrintXTables(Tournament& t, const std::vector<short>& sections);
