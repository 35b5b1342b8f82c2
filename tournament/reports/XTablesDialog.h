// The crosstable options of team sections ("XTablesDialog"): which tables a team section
// prints. The choices are kept while the application runs.
#pragma once

#include "shell/EDialog.h"

struct XTABLEOPTIONS {
    LOGICAL teamTable = FALSE;
    LOGICAL boardTable = FALSE;
    LOGICAL individualTable = FALSE;
};

extern XTABLEOPTIONS CrossTableOptions;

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

// Runs the dialog; TRUE when it was accepted (the options then hold its choices).
LOGICAL PreXTablesDialog();
