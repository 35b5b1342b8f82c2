// The rating supplement's commands: the supplement folder, the update of a player list's
// ratings from the supplement with the dialog that chooses which ratings, and the
// start-up's one supplement object.
#pragma once

#include "shell/EDialog.h"

// "PlayerUpdateDialog": 3 and 4 regular or quick ratings; 5 to 7 the quick fall-backs,
// shown only for quick ratings. OK writes the supplement's four rating switches.
class PlayerUpdateDialogClass : public EDialog {
  public:
    PlayerUpdateDialogClass();

    void Initialize() override;
    long Command(long tag, long modifiers, long data) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    void ShowQuickChoices();
    long quick = 0;
};

inline constexpr const char* SelectedPlayersQuestion = "Selected Players Only?";
inline constexpr const char* NotUpdatedText = "Not updated from the USCF database:\n";

// Makes the supplement of the run over the supplement folder, once.
void MakeSupplement();
// Command 10601: the folder chooser; a new folder is read at the next look-up. A folder
// longer than the setting holds is refused, never cut.
void ChooseSupplementFolder();
