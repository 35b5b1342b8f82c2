// The document of every plain text window: the pairing log, the output window that
// printing to a window fills, and any text written to the "EDITOR" unit. Its text
// lives in the editing component's view; the document sends the component numbered
// messages, which run on the main thread whichever thread sends them, so that output
// windows may be written from any thread. Plain output is gathered in a buffer and
// appended at the end of the text in pieces.
#pragma once

#include "documents/EditDocument.h"
#include "documents/TextEditorHost.h"

#include <memory>
#include <optional>
#include <string>

inline constexpr size_t OutputBufferSize = 5000;
inline constexpr long OutputPauseSeconds = 4;
inline constexpr size_t EditStatusSize = 128;
inline constexpr size_t EditFaceSize = 64;
inline constexpr const char* NotFoundText = "Not found";

// The status-line text of the active text document.
extern char editStatus[EditStatusSize];
// The editor font, its size in points and the tab width.
extern char EditFace[EditFaceSize];
extern long EditPoints;
extern long EditIndenting;
// The toolbar of text windows.
extern const TOOLBARITEM TextTools[];
inline constexpr const char* TextToolbarName = "SimpleText";

class ApplPrinter;

class ETextDocument : public EditDocument {
  public:
    ETextDocument();
    ~ETextDocument() override;

    // Performs a message of the editing component on the main thread and waits for
    // its result; EditorOp and CustomMessage do not wait.
    intptr_t EditorAsk(int message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void EditorOp(int message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void CustomMessage(int message, long wParam, long lParam) override;

    // Text primitives.
    void ShowOutput(LOGICAL show) override;
    void InsertText(const char* text) override;
    void InsertUnbufferedText(const char* text) override;
    void SelectToTop() override;
    void SelectToMarker() override;
    void SetMarker() override;
    void GotoMarker() override;
    LOGICAL HasMarker();
    void Initialize(LOGICAL, const char* name) override;
    LOGICAL InitializeFromFile(FILE* file) override;
    LOGICAL InsertFromFile(FILE* file, LOGICAL, EDITUNDOHALF* range) override;
    LOGICAL HaveSelection() override;
    long SelectBOF() override { return 0; }
    long SelectEOF() override;
    long SelectStart() override;
    long SelectEnd() override;
    long GetInsertionPosition() override { return SelectStart(); }
    void TextClear() override;
    void TextCut() override;
    void TextCopy() override;
    void TextPaste() override;
    void TextSelectAll() override;
    void TextSplitLine() override {}
    void TextJoinLine() override {}
    LOGICAL SaveToFile(CheckedSave& save, long from, long to) override;
    LOGICAL HaveTextToPaste() override;
    void SetSelection(long from, long to) override;
    void SetInsertionPosition(long position) override;
    char* CopySelection() override;
    char* CopyRange(long from, long to) override;
    void DeleteCopyData(char* data) override;
    long RowOf(long position) override;
    long ColOf(long position) override;
    long LineStartOf(long position) override;
    long LineLengthOf(long position) override;
    long LineNextStartOf(long position) override;
    long LineCount() override;
    void DeleteSelection() override;
    void EditAdjust(LOGICAL) override { UpdateStatus(); }
    void ReinsertText(const char* text) override;
    void MoveToNextLine(long position, LOGICAL fromLineStart) override;
    void MoveToEOF() override;
    void Paint() override { EditAdjust(TRUE); }
    void SetStandardStyles() override;
    void InsertStyledText(const char* text, int style) override;
    long EOLCode() override { return 10; }
    long EOLSkip() override { return 13; }
    void FinishInsertUndo(const char* name) override;

    // Output buffering.
    void InsertToBuffer(const char* text);
    void FlushBuffer();
    void ClearBuffer();

    // Lines and ranges.
    void SelectToEndOfLine(long line);
    long ToEndOfLine(long line);
    long FromStartOfLine(long line);
    void RowAndColumn(long position, long& row, long& column);
    long StartOfLine(long position);
    long StartOfNextLine(long position);
    long EndOfLine(long position);
    void ReplaceLine(long position, const char* text);
    // The selection, cut at the end of the line where it starts.
    char* CopySelectionOrLine();
    // Copies the line of position (from position itself with fromPosition), line ends
    // and trailing blanks dropped, at most max bytes (none: no limit) into buffer,
    // which holds max + 1 bytes; answers the start of the next line.
    long ReturnLine(long position, char* buffer, long max, LOGICAL fromPosition);
    // The whole text.
    std::string Text();

    // Status, keys, undo.
    void StatusString(char* text, size_t size);
    void UpdateStatus();
    void OnActivation() override;
    void OnDeactivation() override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override;
    // kind 10 is a key; FALSE leaves it to the component.
    virtual LOGICAL DoKeyActivity(long kind, long key, unsigned long keyModifiers);
    virtual LOGICAL SpecialKey(long, unsigned long) { return FALSE; }
    void TypingGroup();
    void EndTypingGroup();
    LOGICAL TypingGroupOpen() const { return typingGroup; }
    void DoClear() override;
    void DoCut() override;
    void DoPaste() override;
    void DoUndo() override;
    void DoRedo() override;
    void RegisterUndo(long code, const void* data, long length) override;
    void SaveUndoSelection(EDITUNDOHALF*) override {}
    void SaveUndoSelection(EDITUNDOHALF*, LOGICAL) override {}
    void SaveUndoSelection(EDITUNDOHALF*, long, long) override {}
    void HandleOSUndo() override;
    void HandleOSRedo() override;
    void NotifyOnUndo() override { typingGroup = FALSE; }
    void NotifyOnRedo() override { typingGroup = FALSE; }

    LOGICAL HasBeenModified() override;
    void SetModifiedFlag(LOGICAL flag) override;
    LOGICAL IsReadOnly() override;
    void SetReadOnlyFlag(LOGICAL flag) override;
    void TextBracketMatch();
    void TextBracketClear();
    LOGICAL SetStandardCursor() override;
    LOGICAL SetWaitCursor() override;
    long WindowCreateType() override { return 1; }
    void DoSpecialFunction(long code, void* data) override;
    void DoReplicate(ETextDocument* other);
    // The whole text on paper, in the editor font (always on the application's printer:
    // while printing goes to a window, the current printer is that window's).
    void DoPrint() override;
    virtual ApplPrinter* ItsPrinter();

    // Find and replace, with their dialogs' options and texts kept for the run.
    void DoFind() override;
    void DoFindNext() override;
    void DoReplace() override;
    LOGICAL Found() const { return found; }
    // Searches from .. to (backwards when from lies after to) for text; the start of
    // what was found with its end in foundEnd, or -1. An empty text is never found.
    long Search(long from, long to, const char* text, int flags, long* foundEnd);

    // A notification of the component's view (on the main thread).
    void OnNotify(long code, void* notice) override;
    SpecificTextEditor* Editor() const { return editor.get(); }

  protected:
    EditDocument* NewDocumentOfKind() override { return new ETextDocument; }
    // An operation of ours is one undo group of the component: undoing it undoes the
    // group. Every new action ends the typing operation first.
    void BracketOpening() override { EndTypingGroup(); }
    void OperationOpened() override;
    LOGICAL OperationClosing() override;
    // Appends text at the end, leaving the selection where it is; a caret at the end
    // stays at the end.
    void AppendOutput(const char* text, size_t length);

  private:
    std::string TextRange(long from, long to);
    // Reads the whole file (which it closes) as UTF-8 text; FALSE, after telling the
    // user why, when it is too large or cannot be read.
    LOGICAL ReadTextFile(FILE* file, std::string& text);
    void InsertFileText(const std::string& text, EDITUNDOHALF* range);
    // The replacements of the replace dialog over the selection or the whole text, as
    // one operation; TRUE when the text was found at all.
    LOGICAL ReplaceInRange();
    // A change of the component outside any operation of ours becomes an operation of
    // its own, so that every Undo undoes one change of the component.
    void RecordComponentAction();

    std::unique_ptr<SpecificTextEditor> editor;
    std::string buffer; // output not yet in the component
    LOGICAL typingGroup = FALSE;
    // While an operation of ours is open, the component's undo group is open too; the
    // flag says whether the text changed inside it.
    LOGICAL componentGroup = FALSE;
    LOGICAL groupChanged = FALSE;
    // Set while a change the component made on its own becomes an operation: its undo
    // action is made already, so no group opens around it.
    LOGICAL componentAction = FALSE;
    LOGICAL found = FALSE;
    // The typing operation, open from the first typed key to the next action, a change
    // of selection, Undo or Redo. Last, so that it closes while the rest is whole.
    std::optional<UndoOperation> typing;
};

// The find and replace dialogs over a text document; 1 when accepted.
long SearchDialog(ETextDocument* document);
long EditReplaceDialog(ETextDocument* document);
