// Tab folders of large dialogs: which pages of the interface file's tab view are shown.
// A disabled page leaves the tab view and comes back at its place when enabled again;
// its items stay addressable by tag while it is away.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DialogWindow;
class EDialog;

inline constexpr size_t FolderTitleSize = 72;

// One page of a dialog's folders, in a table the dialog owns.
struct FOLDERITEM {
    char title[FolderTitleSize];
    void* page; // the platform's page, filled when the folders are bound
};

// The pages of a dialog and which of them are enabled.
class EFolders {
  public:
    // The given pages (not owned), all enabled, none current.
    EFolders(FOLDERITEM* items, long count);

    // The tab view follows at the next refresh.
    void ItemEnable(long page, LOGICAL on);
    LOGICAL IsEnabled(long page) const;
    long Count() const { return count; }
    long Current() const { return current; }
    void SetCurrent(long page) { current = page; }
    FOLDERITEM& Item(long page) { return items[page]; }

  private:
    FOLDERITEM* items;
    std::vector<int32_t> disabled;
    long count;
    long current = -1;
};

// Keeps the tab view of one tag in step with its folders.
class EFoldersHandler {
  public:
    EFoldersHandler(EFolders* folders, DialogWindow& window, long tag);

    // Enabled pages stand in the tab view in their order; disabled ones are removed.
    void Refresh();
    // The page shown at a position of the tab view; -1 for none.
    long PageAtPosition(long position) const;
    EFolders* Folders() const { return folders; }

  private:
    EFolders* folders;
    DialogWindow& window;
    long tag;
};
