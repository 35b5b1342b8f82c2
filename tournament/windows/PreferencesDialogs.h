// The preference dialogs: the preference-set dialog, from which the preferences, the
// standard layouts and named preference sets are edited, loaded and saved and the
// start-up defaults chosen; and the tabbed preferences dialog over the settings words,
// the sheet answers, the bye message, the pairing effort, the folders and the mail
// account. Both change only values in memory; saving is the set dialog's business.
#pragma once

#include "shell/EDialog.h"
#include "shell/EFolders.h"

class PairingsAppl;

// "ManagePrefsDialog": 4 where the preferences came from, 6 edit them, 7 player, 8
// game and 9 team window styles, 11 get and 12 save a set, 13 use them at start-up.
class ManagePrefsDialogClass : public EDialog {
  public:
    explicit ManagePrefsDialogClass(PairingsAppl* application);

    void Initialize() override;
    long Command(long tag, long, long) override;
    long HelpIDs(long& id, const char*& anchor) override;

    void SetSourceText();
    LOGICAL FromStore() const { return fromStore; }

  private:
    PairingsAppl* application;
    LOGICAL fromStore = FALSE;
};

inline constexpr long PreferenceFolderCount = 6;

// "PreferencesDialog": six pages of check boxes and fields.
class PreferencesDialogClass : public EDialog {
  public:
    PreferencesDialogClass();

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // The check boxes from firstItem on, read into or set from words[map[i]] (words[i]
    // without a map).
    void ReadSettings(LOGICAL* words, long boxes, long firstItem, const long* map);
    void WriteSettings(const LOGICAL* words, long boxes, long firstItem, const long* map);

  private:
    FOLDERITEM folderItems[PreferenceFolderCount];
    EFolders folders;
};
