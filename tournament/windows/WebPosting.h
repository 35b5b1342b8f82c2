// Web posting (CmdWebPosting): the players of the selected sections as one HTML page, an
// index of the sections with links, and each section's players as a table in a column
// layout of the player list that the director picks.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "shell/EDialog.h"
#include "windows/LayoutDialog.h"

class Tournament;

// "WebPostingDialog": the player list's named layouts; the chosen one fills layout.
class WebPostingDialogClass : public EDialog {
  public:
    static constexpr long StylesItem = 3;

    explicit WebPostingDialogClass(long* layout);
    ~WebPostingDialogClass() override;

    void Initialize() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;

  private:
    long* layout;
    StyleSelectList styles;
};

// The command: the dialog, the file name, then the page. FALSE when cancelled or when the
// page could not be written.
LOGICAL WebReport(Tournament& t);
