// Building the type pop-up of a panel, running the panel through its handler and
// opening the chosen file.
#include "base/FilePanels.h"

#include "base/CharString.h"
#include "base/Files.h"
#include "base/Utf8.h"

#include <cstring>

// ReadType sets these three together. Both setup methods call it, so the values already change
// before the panel is answered.
long FDialogTypeCode = FileKindAny;
int FDialogTypePosition = 0;
char FDialogExtension[FileExtensionSize] = "*";

namespace {

// Leaves its outputs untouched, which is why DoFileDialog clears them before the call.
LOGICAL CancelFilePanel(const FILEPANELREQUEST&, char*, size_t, int*) {
    return FALSE;
}
LOGICAL CancelFolderPanel(const char*, const char*, char*, size_t) {
    return FALSE;
}

FilePanelHandlers panelHandlers = {CancelFilePanel, CancelFolderPanel};

// Kinds that only an open panel offers, files of another program that a command
// converts: the file-kind table has no rows for them. Their names say whose files they
// are; any name is allowed, as that program's files carry no fixed extension here.
const FILETYPEINFO PanelOnlyKinds[] = {
    {304, "SwisSys Club Files", "TEXT", "*"},
    {305, "SwisSys Tournament Files", "", "*"},
};

// Sets row to -1 for a panel-only kind. The result points into a constant table, so its strings
// can be kept without copying.
const FILETYPEINFO* KindInfo(long kind, int& row) {
    row = FileLookupRow(kind);
    if (row >= 0) return &FileLookup[row];
    for (const FILETYPEINFO& info : PanelOnlyKinds)
        if (info.kind == kind) return &info;
    return nullptr;
}

} // namespace

// Returned by reference so that a caller can replace the handlers in place; the change holds for
// every later panel until ResetFilePanels.
FilePanelHandlers& FilePanels() {
    return panelHandlers;
}

void ResetFilePanels() {
    panelHandlers = {CancelFilePanel, CancelFolderPanel};
}

void FileTypeHandler::Add(long kind) {
    int row = -1;
    const FILETYPEINFO* info = KindInfo(kind, row);
    // An unknown kind, or one beyond FilePanelTypeMax, is dropped without notice, so count can be
    // lower than the number of kinds given.
    if (!info || count >= FilePanelTypeMax) return;
    types[count++] = FILEPANELTYPE{kind, row, info->description, info->extension};
}

void FileTypeHandler::SetupHandlerFor(const long* kinds, long firstKind) {
    count = 0;
    if (firstKind > FileKindAny) Add(firstKind);
    // Skips firstKind because it is already listed: 2, 1, -1 with firstKind 101 gives 101, 2, 1.
    // Other repeats in kinds stay. A null kinds counts as an empty list.
    for (const long* kind = kinds; kind && *kind >= 1; ++kind)
        if (*kind != firstKind || firstKind <= FileKindAny) Add(*kind);
    // ReadType reads types[0] without further checks, so the list must never be left empty.
    if (count == 0) Add(FileKindAny);
    shown = 0;
    ReadType(shown);
}

void FileTypeHandler::SetupInOrder(const long* kinds, long shownKind) {
    count = 0;
    for (const long* kind = kinds; kind && *kind >= 1; ++kind)
        Add(*kind);
    if (count == 0) Add(FileKindAny);
    shown = 0;
    // A shownKind that is not listed leaves the first row shown; if it is listed twice, the later
    // row wins.
    for (int i = 0; i < count; ++i)
        if (types[i].kind == shownKind) shown = i;
    ReadType(shown);
}

// Suppose xls is chosen and dbf is also listed: "a" becomes "a.xls", "a.dbf" becomes "a.xls", and
// "a.v2" stays, since v2 belongs to no listed type. It relies on ReadType having recorded the
// choice.
void FileTypeHandler::NameForChosenType(const char* path, char* out) const {
    const char* wanted = types[chosen].extension;
    char current[FilePathSize];
    FileNameExt(path, current);
    if (!current[0]) {
        FileNameAddExtension(path, out, wanted);
        return;
    }
    // A panel that kept the suffix of the type shown first names the file by the wrong type.
    if (!HasWildCard(wanted) && !CharStringMatchPattern(current, wanted, 0) && ListsExtension(current))
        FileSubstExt(path, out, wanted);
    else
        CopyBounded(out, FilePathSize, path);
}

LOGICAL FileTypeHandler::ListsExtension(const char* extension) const {
    // Entries with "*" are passed over; otherwise the any-files entry would claim every extension
    // and a user's own suffix would be replaced.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(types[i].extension, "*") != 0 &&
            CharStringMatchPattern(extension, types[i].extension, 0))
            return TRUE;
    return FALSE;
}

void FileTypeHandler::ReadType(int index) {
    // The index comes from a replaceable handler, so one out of range falls back to the first row.
    if (index < 0 || index >= count) index = 0;
    chosen = index;
    FDialogTypeCode = types[index].kind;
    FDialogTypePosition = types[index].row;
    CopyBounded(FDialogExtension, sizeof FDialogExtension, types[index].extension);
}

// Keeps the pointers without copying: the texts and the handler must outlive the dialog, and types
// must not be null when DoFileDialog runs.
EFileDialog::EFileDialog(int mode, const char* name, const char* promptText, FileTypeHandler* types)
    : accessMode(mode), fileName(name ? name : ""), prompt(promptText ? promptText : ""), handler(types) {}

void EFileDialog::DoFileDialog() {
    FILEPANELREQUEST request{accessMode & FileModeCreate ? TRUE : FALSE,
                             fileName,
                             prompt,
                             DefaultPath,
                             handler->Types(),
                             handler->Count(),
                             handler->Shown()};
    // Reset on each run, so that a handler that cancels without writing cannot leave the previous
    // path or type behind.
    chosenType = 0;
    path[0] = 0;
    // An answer of TRUE with an empty path counts as cancelled.
    accepted = FilePanels().filePanel(request, path, sizeof path, &chosenType) && path[0] ? TRUE : FALSE;
}

int FDialogFileName(FILE** file, const char* name, const char* prompt, const long* kinds, long firstKind,
                    int mode) {
    FileTypeHandler types;
    types.SetupHandlerFor(kinds, firstKind);
    EFileDialog dialog(mode, name, prompt, &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted()) return -1;
    // The choice is recorded only after acceptance; until then the globals describe the row shown
    // first.
    types.ReadType(dialog.ChosenType());
    char chosen[FilePathSize];
    char folder[FilePathSize];
    // FileSplitPath shortens its argument in place, so it works on a copy of the dialog's path.
    CopyBounded(chosen, sizeof chosen, dialog.Path());
    // Noted before the split, which turns "/a.dat" into an empty folder and "a.dat". Without
    // putting "/" back, the file would be opened relative to the current folder.
    bool rooted = chosen[0] == '/';
    FileSplitPath(chosen, folder);
    if (rooted && !folder[0]) std::strcpy(folder, "/");
    return FileNameOpen(file, chosen, folder, mode, FALSE);
}

long FDialogSelectedType() {
    return FDialogTypeCode;
}

LOGICAL FDialogDirectory(char* folder) {
    // A separate buffer, because folder is also the starting folder and must stay unchanged on a
    // cancel.
    char chosen[FilePathSize] = {};
    if (!FilePanels().folderPanel(SelectFolderPrompt, folder, chosen, sizeof chosen) || !chosen[0])
        return FALSE;
    CopyBounded(folder, FilePathSize, chosen);
    return TRUE;
}
