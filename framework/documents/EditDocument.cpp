// Text window documents: file and edit commands over the text primitives, the replay
// of edit undo records, output into the document and the "EDITOR" unit.
#include "documents/EditDocument.h"

#include "base/CheckedSave.h"
#include "base/Clock.h"
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/EToolBar.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "base/Memory.h"
#include "shell/PropertiesDialog.h"
#include "shell/MenuItems.h"
#include "base/Services.h"
#include "base/Units.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>

// Connects the window commands for text files, editing and program output to the text primitives
// and the undo store. An edit command opens an UndoOperation, saves the state before the change,
// makes the change and hands the record to RegisterEdit; ProcessUndo and ProcessRedo later replay
// that record, and DeleteUndoData frees its text copies. File commands keep path, fileStamp and
// the modified, read-only and untitled flags in agreement, so that DoSave can tell whether it may
// write. Program output arrives through EditorOutput, and its undo record stays in the insertion
// member between SetupInsertUndo and FinishInsertUndo.
long NumberAnonymous = 0;
// One flag for the whole program, not one per window: switching it for one document changes it for
// the others too.
LOGICAL TextHold = TRUE;

EditDocument::EditDocument() : EUndoDocument(2000) {}

EditDocument::~EditDocument() {
    // The unit holds a bare pointer to the document it writes to. It is cleared only if it still
    // points here, so closing one window does not cut off another that attached later.
    // EditorOutput ignores a null document.
    if (EditorUnit && EditorUnit->info == static_cast<void*>(this)) EditorUnit->SetIOInfo(nullptr);
}

const long* EditDocument::FileFormats() {
    // The list ends with 0. It is static because callers receive a pointer to it.
    static const long kinds[] = {FileKindText, 0};
    return kinds;
}

LOGICAL EditDocument::IsCloseOK() {
    // The test gets TRUE only for a modified document whose class wants to be checked; one that
    // opts out through CheckBeforeClosing is treated like an unmodified one.
    return IsCloseOKTest(HasBeenModified() && CheckBeforeClosing() ? TRUE : FALSE);
}

// ---------------------------------------------------------------- file commands

// The pattern with its "%02d" replaced by the number.
static std::string NumberedName(const char* pattern, long number) {
    std::string name = pattern ? pattern : "";
    // Only the first "%02d" is replaced, and the pattern is never used as a format string itself.
    // With "Text %02d" and 3 the result is "Text 03"; 120 gives "Text 120", as two digits are a
    // minimum. A null pattern gives an empty name, and one without the mark comes back unchanged.
    size_t at = name.find("%02d");
    if (at == std::string::npos) return name;
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02ld", number);
    return name.replace(at, 4, digits);
}

LOGICAL EditDocument::DoNew() {
    // The number is used before it is raised, so with the counter at its initial 0 the first name
    // gets "00".
    std::string name = NumberedName(AnonymousForm(), NumberAnonymous);
    ++NumberAnonymous;
    Initialize(TRUE, name.c_str());
    OnOpen();
    SetUntitled(TRUE);
    return TRUE;
}

LOGICAL EditDocument::DoOpen() {
    FILE* file = nullptr;
    // Opened for writing where it can be, so that a file that opens only for reading
    // shows itself as read-only (answer 1).
    int result = FDialogFileName(&file, "", OpenTextFilePrompt, FileFormats(), FileKindText, FileModeWrite);
    // Nothing in the document has been touched yet, so a cancelled dialog leaves it as it was.
    if (result < 1 || !file) return FALSE;
    if (!InitializeFromFile(file)) return FALSE;
    // The stamp records the file's state as loaded; DoSave passes it to MayReplaceChangedFile to
    // notice a change made on disk since then.
    fileStamp = FileStampOf(path);
    if (theAppl) theAppl->MRURegister(path.c_str(), FileKindText);
    SetModifiedFlag(FALSE);
    SetReadOnlyFlag(result == 1 ? TRUE : FALSE);
    SetUntitled(FALSE);
    return TRUE;
}

LOGICAL EditDocument::WriteTextFile(const char* target, long from, long to) {
    CheckedSave save;
    // The steps run in order and stop at the first failure, so Commit is reached only when the
    // whole range was written. The reason in the alert comes from the same save object.
    if (save.Open(target) && SaveToFile(save, from, to) && save.Commit()) return TRUE;
    std::string text = std::string(CannotSaveText) + " (" + save.Reason() + ").";
    ShowAlert(text.c_str());
    return FALSE;
}

LOGICAL EditDocument::DoSave() {
    // A document without a file of its own goes through Save As, which asks for a name.
    if (IsUntitled() || path.empty()) return DoSaveAs();
    if (IsReadOnly()) {
        ShowAlert(ReadOnlyText);
        return FALSE;
    }
    // Must come before the write: it compares the file with the stamp from the last load or save,
    // and a refusal leaves both the file and the modified flag alone.
    if (!MayReplaceChangedFile(path, fileStamp)) return FALSE;
    if (!WriteTextFile(path.c_str(), SelectBOF(), SelectEOF())) return FALSE;
    // Saving changes the file, so a fresh stamp is taken. With the old one the next save would
    // take this program's own write for a foreign change.
    fileStamp = FileStampOf(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

LOGICAL EditDocument::SelectedOnly() {
    // The question is asked only when there is a selection; without one the answer is FALSE and
    // the whole text is meant.
    return HaveSelection() && YesNoBox(SelectedOnlyQuestion, TRUE) ? TRUE : FALSE;
}

LOGICAL EditDocument::DoSaveAs() {
    // Only the name is asked here: the old file stays as it is until the checked save
    // replaces it whole.
    FileTypeHandler types;
    types.SetupHandlerFor(FileFormats(), FileKindText);
    EFileDialog dialog(FileModeWrite | FileModeCreate, "", SaveAsPrompt, &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted() || !dialog.Path()[0]) return FALSE;
    std::string chosen = dialog.Path();
    LOGICAL selectionOnly = SelectedOnly();
    // The range is settled before writing: either the selection or everything from the start to
    // the end of the text.
    long from = selectionOnly ? SelectStart() : SelectBOF();
    long to = selectionOnly ? SelectEnd() : SelectEOF();
    if (!WriteTextFile(chosen.c_str(), from, to)) return FALSE;
    // Saving just a selection, or a class that does not rename, leaves the window's path, title
    // and modified flag as they were, since the window's full text is then not tied to the new
    // file.
    if (!selectionOnly && RenameOnSaveAs()) {
        path = chosen;
        Retitle(path.c_str(), TRUE);
        if (theAppl) theAppl->MRURegister(path.c_str(), FileKindText);
        SetModifiedFlag(FALSE);
        SetUntitled(FALSE);
    }
    // Written over the window's own file, it is the program's own change, not another's.
    if (SameFile(chosen, path)) fileStamp = FileStampOf(path);
    SetReadOnlyFlag(FALSE);
    return TRUE;
}

LOGICAL EditDocument::DoImport() {
    FILE* file = nullptr;
    int result = FDialogFileName(&file, "", MergeFilePrompt, FileFormats(), FileKindText, 0);
    if (result < 1 || !file) return FALSE;
    // From here every path must reach EditRelease below, including the one where the insertion
    // fails.
    EditPrep();
    LOGICAL inserted;
    {
        // The inner block ends the undo operation before the document is marked modified and
        // adjusted.
        UndoOperation merge(*this, "File Merge");
        EDITUNDODATA data;
        long caret = GetInsertionPosition();
        // An empty range at the caret: the merge replaces nothing, so the before half holds no
        // text and undo only has to delete what came in.
        SaveUndoSelection(&data.before, caret, caret);
        inserted = InsertFromFile(file, FALSE, &data.after);
        if (inserted) {
            // InsertFromFile reports the inserted range in start and end; this call reads them
            // back and adds the caret and a copy of the text, which redo needs.
            SaveUndoSelection(&data.after, static_cast<long>(data.after.start),
                              static_cast<long>(data.after.end));
            RegisterEdit(EditUndoInsertion, data);
        }
    }
    if (inserted) {
        SetModifiedFlag(TRUE);
        EditAdjust(FALSE);
    }
    EditRelease();
    return inserted;
}

void EditDocument::DoProperties() {
    char shown[WindowTitleSize];
    GetTitle(shown);
    // For "docs/notes.txt" the slash is at 4, so the name starts at 5 and is "notes.txt". Without
    // a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    std::string name = path.empty() || IsUntitled() ? std::string(shown) : path.substr(path.rfind('/') + 1);
    PropertiesDialogClass dialog(name.c_str(), EditFileDescription, IsUntitled() ? "" : path.c_str());
    dialog.Process();
}

// ---------------------------------------------------------------- edit commands

void EditDocument::RegisterEdit(long code, EDITUNDODATA& data) {
    // While the undo part is idle the record is not stored, so nobody would free its text copies
    // later; they are released here instead.
    if (IsIdle()) {
        DeleteUndoData(code, &data, sizeof data);
        return;
    }
    RegisterUndo(code, &data, sizeof data);
}

void EditDocument::DoClear() {
    UndoOperation operation(*this, "Clear");
    EDITUNDODATA data;
    // The text must be copied before TextClear removes it, as the record is the only source undo
    // has for putting it back.
    SaveUndoSelection(&data.before);
    TextClear();
    RegisterEdit(EditUndoClear, data);
    SetMenusChanged(TRUE);
}

void EditDocument::DoCut() {
    UndoOperation operation(*this, "Cut");
    EDITUNDODATA data;
    SaveUndoSelection(&data.before);
    TextCut();
    RegisterEdit(EditUndoCut, data);
    SetMenusChanged(TRUE);
}

void EditDocument::DoPaste() {
    UndoOperation operation(*this, "Paste");
    EDITUNDODATA data;
    // If a selection is pasted over, this keeps its text so that undo can restore it.
    SaveUndoSelection(&data.before);
    TextPaste();
    // The pasted text runs from where the old selection began to the caret after the paste. With a
    // selection of 10 to 14 replaced by six characters, the after half covers 10 to 16.
    SaveUndoSelection(&data.after, static_cast<long>(data.before.start), GetInsertionPosition());
    RegisterEdit(EditUndoInsertion, data);
    SetMenusChanged(TRUE);
}

void EditDocument::DoCopy() {
    TextCopy();
    SetMenusChanged(TRUE);
}

void EditDocument::DoSelectAll() {
    TextSelectAll();
    SetMenusChanged(TRUE);
}

void EditDocument::SaveUndoSelection(EDITUNDOHALF* d) {
    if (!d) d = &insertion.before;
    // The two-argument form fills the positions and sets text to null, so the copy has to be taken
    // after it. Without a selection the text stays null, which the replay reads as nothing
    // replaced.
    SaveUndoSelection(d, TRUE);
    if (HaveSelection()) d->text = CopySelection();
}

void EditDocument::SaveUndoSelection(EDITUNDOHALF* d, LOGICAL) {
    // A null half stands for the before half of the pending insertion record.
    if (!d) d = &insertion.before;
    long caret = GetInsertionPosition();
    if (HaveSelection()) {
        d->start = SelectStart();
        d->end = SelectEnd();
    } else {
        // Without a selection the range is empty and sits at the caret.
        d->start = d->end = caret;
    }
    d->caret = caret;
    d->text = nullptr;
}

void EditDocument::SaveUndoSelection(EDITUNDOHALF* d, long from, long to) {
    if (!d) d = &insertion.before;
    d->start = from;
    d->end = to;
    d->caret = GetInsertionPosition();
    // The copy belongs to the record until DeleteEditUndo frees it. An empty range gets null
    // rather than an empty copy.
    d->text = from != to ? CopyRange(from, to) : nullptr;
}

void EditDocument::ResetSelection(const EDITUNDOHALF* d) {
    SetSelection(static_cast<long>(d->start), static_cast<long>(d->end));
}

void EditDocument::ReinsertBuffer(const EDITUNDOHALF* d) {
    // The lower end is used, so the text goes back to the right place even if the range was stored
    // with its ends reversed.
    SetInsertionPosition(static_cast<long>(std::min(d->start, d->end)));
    if (d->text) ReinsertText(d->text);
}

void EditDocument::DeleteEditUndo(EDITUNDOHALF* d) {
    if (d->text) DeleteCopyData(d->text);
    // Cleared after the release, so that a second call on the same half does nothing.
    d->text = nullptr;
}

void EditDocument::AdjustStandardMenus() {
    // These commands are enabled whatever the state of the document; the ones set below depend on
    // the selection, the paste buffer or an earlier find.
    for (long code : {CmdProperties, CmdFind, CmdReplace, CmdSelectAll, 10002L, 10004L, CmdClose, CmdSave,
                      CmdSaveAs, CmdPrint})
        SetMenuItem(code, nullptr, TRUE, -1);
    LOGICAL selected = HaveSelection();
    for (long code : {CmdCut, CmdCopy, CmdClear})
        SetMenuItem(code, nullptr, selected, -1);
    SetMenuItem(CmdPaste, nullptr, HaveTextToPaste(), -1);
    // A read-only window, the news among them, offers no tool that would change its text.
    if (EToolBarStrip* tools = ToolbarStrip())
        for (long code : {TextToolCut, TextToolPaste})
            tools->TBSetActive(code, IsReadOnly() ? FALSE : TRUE);
    SetMenuItem(CmdFindNext, nullptr, findNext, -1);
    SetMenuItem(CmdCopySpecial, nullptr, FALSE, -1);
    SetMenuItem(CmdChangeLayout, "Change Layout", FALSE, -1);
}

LOGICAL EditDocument::DoToolBar(long code) {
    // A subclass gets the first chance at each tool, so it can replace the standard action.
    if (SpecialToolbar(code)) return TRUE;
    switch (code) {
    case TextToolOpen:
        if (EditDocument* document = NewDocumentOfKind()) {
            // The new window exists before a file is chosen, so a cancelled or failed open has to
            // close it again.
            if (document->DoOpen())
                document->Select();
            else
                document->DoGoAway();
        }
        break;
    case TextToolSave:
        DoSave();
        break;
    case TextToolPrint:
        DoPrint();
        break;
    case TextToolCut:
        DoCut();
        break;
    case TextToolCopy:
        DoCopy();
        break;
    case TextToolPaste:
        DoPaste();
        break;
    case TextToolFind:
        DoFind();
        break;
    case TextToolSelectAll:
        DoSelectAll();
        break;
    default:
        break;
    }
    // Codes without a case are reported as handled too.
    return TRUE;
}

// ---------------------------------------------------------------- undo replay

int EditDocument::ProcessUndo(long code, void* data, long length) {
    NotifyOnUndo();
    // Such a record belongs to the component's own undo, so its data is not read here and the
    // length check does not apply.
    if (code == EditUndoByComponent) {
        HandleOSUndo();
        return 1;
    }
    // Answers 0, nothing done, for data too short to hold a record; the memcpy below relies on
    // this.
    if (length < static_cast<long>(sizeof(EDITUNDODATA))) return 0;
    EDITUNDODATA record;
    std::memcpy(&record, data, sizeof record);
    // Codes with no undo step are turned away before EditPrep, so these returns need no matching
    // EditRelease. The selection after an edit matters only to redo, as ProcessRedo turns away the
    // selection before it.
    if (code == EditUndoSelectionAfter || code < EditUndoClear || code > EditUndoSelectionBefore || code == 4)
        return 0;
    EditPrep();
    const EDITUNDOHALF& a = record.before;
    const EDITUNDOHALF& b = record.after;
    switch (code) {
    case EditUndoClear:
    case EditUndoCut:
        // Puts the removed text back first; the positions that follow refer to the text with it in
        // place.
        ReinsertBuffer(&a);
        SetInsertionPosition(static_cast<long>(a.caret));
        ResetSelection(&a);
        break;
    case EditUndoInsertion:
        // Removes the inserted range, then restores what it had replaced. If 10 to 14 was replaced
        // by 10 to 16, undo deletes 10 to 16, reinserts the old four characters at 10 and selects
        // 10 to 14 again.
        ResetSelection(&b);
        DeleteSelection();
        if (a.text) {
            ReinsertText(a.text);
            ResetSelection(&a);
        } else {
            SetInsertionPosition(static_cast<long>(a.start));
        }
        break;
    case EditUndoDeletion:
        ReinsertBuffer(&a);
        SetInsertionPosition(static_cast<long>(a.caret));
        break;
    case EditUndoLineJoin:
        SetInsertionPosition(static_cast<long>(a.start));
        TextSplitLine();
        SetInsertionPosition(static_cast<long>(a.caret));
        break;
    case EditUndoTypedInsert:
        // A typed character takes one position, so the range is start to start + 1.
        SetSelection(static_cast<long>(b.start), static_cast<long>(b.start + 1));
        DeleteSelection();
        SetInsertionPosition(static_cast<long>(b.start));
        break;
    case EditUndoTypedOverwrite:
        SetSelection(static_cast<long>(b.start), static_cast<long>(b.start + 1));
        DeleteSelection();
        // The typed character is deleted first, so that the overwritten one returns to the same
        // place.
        ReinsertBuffer(&a);
        break;
    case EditUndoLineSplit:
        // The stored caret is where the line was split, so joining there reverses it; redo splits
        // again at the same place.
        SetInsertionPosition(static_cast<long>(a.caret));
        TextJoinLine();
        break;
    case EditUndoSelectionBefore:
        SetInsertionPosition(static_cast<long>(a.caret));
        ResetSelection(&a);
        break;
    default:
        break;
    }
    EditAdjust(TRUE);
    EditRelease();
    return 1;
}

int EditDocument::ProcessRedo(long code, void* data, long length) {
    NotifyOnRedo();
    if (code == EditUndoByComponent) {
        HandleOSRedo();
        return 1;
    }
    if (length < static_cast<long>(sizeof(EDITUNDODATA))) return 0;
    EDITUNDODATA record;
    std::memcpy(&record, data, sizeof record);
    if (code == EditUndoSelectionBefore || code < EditUndoClear || code > EditUndoSelectionAfter || code == 4)
        return 0;
    EditPrep();
    const EDITUNDOHALF& a = record.before;
    const EDITUNDOHALF& b = record.after;
    switch (code) {
    case EditUndoClear:
    case EditUndoCut:
    case EditUndoDeletion:
        // The recorded range is selected afresh, as the user may have moved the selection since
        // the undo.
        ResetSelection(&a);
        DeleteSelection();
        break;
    case EditUndoInsertion:
        // A null text in the before half means the insertion replaced nothing, so only the caret
        // has to be placed.
        if (a.text) {
            ResetSelection(&a);
            DeleteSelection();
        } else {
            SetInsertionPosition(static_cast<long>(a.caret));
        }
        if (b.text) ReinsertText(b.text);
        SetInsertionPosition(static_cast<long>(b.caret));
        break;
    case EditUndoLineJoin:
        SetInsertionPosition(static_cast<long>(a.start));
        TextJoinLine();
        break;
    case EditUndoTypedInsert:
    case EditUndoTypedOverwrite: {
        if (code == EditUndoTypedOverwrite && a.text) {
            SetSelection(static_cast<long>(a.start), static_cast<long>(a.start + 1));
            DeleteSelection();
        } else if (code == EditUndoTypedInsert) {
            SetInsertionPosition(static_cast<long>(b.start));
        }
        // The record keeps the typed character itself, not a text copy; the added zero makes it a
        // string for ReinsertText.
        char typed[2] = {b.character[0], 0};
        ReinsertText(typed);
        break;
    }
    case EditUndoLineSplit:
        SetInsertionPosition(static_cast<long>(a.caret));
        TextSplitLine();
        break;
    case EditUndoSelectionAfter:
        SetInsertionPosition(static_cast<long>(b.caret));
        ResetSelection(&b);
        break;
    default:
        break;
    }
    EditAdjust(TRUE);
    EditRelease();
    return 1;
}

void EditDocument::DeleteUndoData(long code, void* data, long length) {
    if (length < static_cast<long>(sizeof(EDITUNDODATA))) return;
    // Records sit at any byte offset in the undo store: read and write them by copying.
    EDITUNDODATA record;
    std::memcpy(&record, data, sizeof record);
    switch (code) {
    case EditUndoClear:
    case EditUndoCut:
    case EditUndoDeletion:
        DeleteEditUndo(&record.before);
        break;
    case EditUndoInsertion:
        // A paste over a selection owns two copies, the replaced text and the new one; a plain
        // insertion has null in the first, which is skipped.
        DeleteEditUndo(&record.before);
        DeleteEditUndo(&record.after);
        break;
    default:
        return;
    }
    // Writes the cleared pointers back to the store, so that deleting the same record again cannot
    // free the text twice.
    std::memcpy(data, &record, sizeof record);
}

// ---------------------------------------------------------------- output

void EditDocument::SetupInsertUndo(const char* name) {
    // The operation lives in a member because output spans many calls. FinishInsertUndo closes it
    // only when it is given a name as well, so the two calls must agree on passing one or null.
    if (name) insertionOperation.emplace(*this, name);
    long caret = GetInsertionPosition();
    insertion.before.start = insertion.before.end = insertion.before.caret = caret;
    insertion.before.text = nullptr;
    insertionOpen = TRUE;
}

void EditDocument::FinishInsertUndo(const char* name) {
    // The output is taken as everything between the caret saved at setup and the present one, so
    // the caret must be at the end of the inserted text when this is called.
    SaveUndoSelection(&insertion.after, static_cast<long>(insertion.before.caret), GetInsertionPosition());
    RegisterEdit(EditUndoInsertion, insertion);
    if (name) insertionOperation.reset();
    insertionOpen = FALSE;
}

void EditDocument::PrepareForOutput(LOGICAL keepPlace) {
    SetupInsertUndo("Output");
    if (!keepPlace)
        MoveToEOF();
    else if (HaveSelection())
        SetInsertionPosition(LineNextStartOf(SelectEnd()));
    outputPending = FALSE;
    outputShown = FALSE;
    lastFlush = CurrentTime();
}

// Turns holding off, shows the output, and returns the previous setting so that the caller can
// hand it back to SwitchToBufferedInsertion.
LOGICAL EditDocument::SwitchToUnbufferedInsertion() {
    LOGICAL was = TextHold;
    TextHold = FALSE;
    ShowOutput(TRUE);
    return was;
}

void EditDocument::SwitchToBufferedInsertion(LOGICAL on) {
    TextHold = on;
}

void EditDocument::AttachEditorUnit() {
    if (!EditorUnit) return;
    // Passes this document as the unit's info pointer, which comes back as the document argument
    // of EditorOutput; the destructor compares against the same pointer.
    EditorUnit->SetIOProc(IOTextOutput, EditorOutput, static_cast<void*>(this));
}

LOGICAL EditorOutput(long message, void* document, char* text) {
    // Only line messages with both a document and a text insert something; other messages are
    // accepted and answered TRUE without effect.
    if (message == OutputLine && document && text) static_cast<EditDocument*>(document)->InsertText(text);
    return TRUE;
}

// Closing brackets, whose partner lies earlier in the text; the opening ones are left to
// ForwardsBracketMatchHandler.
LOGICAL BackwardsBracketMatchHandler(char c) {
    return c == ')' || c == ']' || c == '}' ? TRUE : FALSE;
}

LOGICAL ForwardsBracketMatchHandler(char c) {
    return c == '(' || c == '[' || c == '{' ? TRUE : FALSE;
}
