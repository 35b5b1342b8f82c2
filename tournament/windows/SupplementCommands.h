// The rating supplement's commands: the supplement folder, the monthly download with the
// dialog that chooses the month, the update of a player list's ratings from the
// supplement with the dialog that chooses which ratings, and the start-up's one
// supplement object.
#pragma once

#include "documents/DialogSelectList.h"
#include "documents/EList.h"
#include "shell/EDialog.h"

#include <string>

// "PlayerUpdateDialog": 3 and 4 regular or quick ratings; 5 to 7 the quick fall-backs,
// shown only for quick ratings. OK keeps the choice among the run's remembered answers.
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
// What an update from the supplement did: "2 players updated from the rating supplement".
std::string SupplementUpdatedText(long updated);
// What a download that installed its archive did: the archive, the members it holds.
inline constexpr const char* InstalledText =
    "Golden Database %s installed: %ld members in the rating supplement.";

// Makes the supplement of the run over the supplement folder, once; the application
// owns it.
void MakeSupplement();
// Command 10601: the folder chooser; a new folder is read at the next look-up. A folder
// longer than the setting holds is refused, never cut.
void ChooseSupplementFolder();

// The months a download offers, newest first, each a code yymm (2000 being year 0): from
// the month after the current one back, at most twelve and none before May 2013.
class GDList : public EList {
  public:
    // year: two digits; month: 1 to 12.
    GDList(int year, int month);
};

// The months as "2026-05".
class GDSelectList : public DialogSelectList {
  public:
    explicit GDSelectList(GDList* months);
    ~GDSelectList() override;
    LOGICAL GetTextLine(long value, char* text) override;
};

// "RateDataDownloadDialog": 4 and 5 the archive kinds, 6 the months. OK composes the name
// of the chosen archive.
class GDSelectorDialog : public EDialog {
  public:
    explicit GDSelectorDialog(GDList* months);

    void Initialize() override;
    long Command(long tag, long modifiers, long data) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;
    void GetRoot(char* text, size_t size) const;

  private:
    GDSelectList list;
    long kind = 0;
    std::string root;
};

// Command 10602: the month and kind chosen, the archive fetched and installed.
void DownloadUSCFDatabase();
