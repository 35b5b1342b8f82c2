// The find dialog of the player, master file and team windows: a text to look for and
// the field to look in. The windows search; the dialog only asks.
#pragma once

#include "shell/EDialog.h"

#include <string>

// "FindPlayerDialog": 4 the search text, 6 the field pop-up.
class InfoFindDialogClass : public EDialog {
  public:
    // fieldNames: the pop-up's entries separated by line ends.
    InfoFindDialogClass(const char* fieldNames, long initialChoice, const char* initialText);

    void Initialize() override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    const std::string& SearchText() const { return searchText; }
    long FieldChoice() const { return fieldChoice; }

  private:
    std::string fieldNames;
    long initialChoice;
    std::string initialText;
    std::string searchText;
    long fieldChoice = 0;
};
