// The open, save and folder panels. The library builds the panel's file-type pop-up
// from the file-kind table and opens the chosen file; the panel itself is shown by a
// replaceable handler (the platform's dialogs in the application, a script in tests).
#pragma once

#include "base/FileKinds.h"
#include "base/FilePaths.h"

#include <cstdio>

inline constexpr const char* SelectFolderPrompt = "Select Directory";
inline constexpr const char* ShowAllFilesLabel = "Show All Files";
inline constexpr int FilePanelTypeMax = FileLookupRows;
inline constexpr size_t FileExtensionSize = 8;

// One entry of a panel's type pop-up: a row of the file-kind table, or of the kinds
// only a panel offers.
struct FILEPANELTYPE {
    long kind;
    int row; // in FileLookup; -1 for a kind only a panel offers
    const char* description;
    const char* extension; // "*" for any file
};

// What an open or save panel shows.
struct FILEPANELREQUEST {
    LOGICAL save;
    const char* name; // the save panel's starting name
    const char* prompt;
    const char* folder; // the starting folder, empty for the platform's choice
    const FILEPANELTYPE* types;
    int typeCount;
    int shown; // the row the type pop-up shows at first
};

// The panel handlers. A file panel answers TRUE with the chosen path in path (size
// bytes) and the index of the chosen type; a folder panel TRUE with the folder.
struct FilePanelHandlers {
    LOGICAL (*filePanel)(const FILEPANELREQUEST& request, char* path, size_t size, int* chosenType);
    LOGICAL (*folderPanel)(const char* prompt, const char* folder, char* chosen, size_t size);
};

// The handlers in force; the defaults cancel every panel.
FilePanelHandlers& FilePanels();
void ResetFilePanels();

extern long FDialogTypeCode;    // the kind chosen in the last panel
extern int FDialogTypePosition; // its row in the file-kind table (-1 for none)
extern char FDialogExtension[FileExtensionSize];

// The rows of a panel's type pop-up, and the choice among them.
class FileTypeHandler {
  public:
    // kinds is ended by a value below 1; firstKind comes first when it is above 1.
    void SetupHandlerFor(const long* kinds, long firstKind);
    // The kinds in their own order, the same from one use to the next, with shownKind
    // shown at first.
    void SetupInOrder(const long* kinds, long shownKind);
    void ReadType(int index);
    const FILEPANELTYPE* Types() const { return types; }
    int Count() const { return count; }
    int Shown() const { return shown; }
    // The name for a file of the chosen type (out: FilePathSize bytes): its extension
    // added to a name without one, or put in place of another listed type's; a name
    // with an extension of its own, or a type without a fixed one, is left as it is.
    void NameForChosenType(const char* path, char* out) const;

  private:
    void Add(long kind);
    // TRUE when a listed type has that extension.
    LOGICAL ListsExtension(const char* extension) const;
    FILEPANELTYPE types[FilePanelTypeMax] = {};
    int count = 0;
    int shown = 0;
    int chosen = 0;
};

// One open or save panel: its access mode, starting name, prompt and type rows.
class EFileDialog {
  public:
    EFileDialog(int mode, const char* name, const char* prompt, FileTypeHandler* types);
    void DoFileDialog();
    LOGICAL IsAccepted() const { return accepted; }
    const char* Path() const { return path; }
    int ChosenType() const { return chosenType; }

  private:
    int accessMode;
    const char* fileName;
    const char* prompt;
    FileTypeHandler* handler;
    LOGICAL accepted = FALSE;
    int chosenType = 0;
    char path[FilePathSize] = {};
};

// Runs an open panel, or a save panel when mode has the create bit, and opens the
// chosen file with FileNameOpen (no replace question: the save panel asks its own).
// -1 when cancelled.
int FDialogFileName(FILE** file, const char* name, const char* prompt, const long* kinds, long firstKind,
                    int mode);
long FDialogSelectedType();
// A folder panel starting in folder when it is not empty; TRUE with the chosen folder
// copied into folder (FilePathSize bytes).
LOGICAL FDialogDirectory(char* folder);
