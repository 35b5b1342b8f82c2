// The document behaviour of every text window (new, open, save, save as, merge a file,
// the edit commands with their undo records, menus and toolbar), written in terms of
// abstract text primitives that the text document over the editing component supplies.
// Also the history of search and replace strings and the "EDITOR" output unit's
// procedure.
#pragma once

#include "base/FileStamp.h"
#include "shell/EUndoDocument.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class CheckedSave;

inline constexpr const char* OpenTextFilePrompt = "Open Text File";
inline constexpr const char* SaveAsPrompt = "Save As";
inline constexpr const char* MergeFilePrompt = "File to Merge";
inline constexpr const char* ReadOnlyText = "File is Read Only";
inline constexpr const char* CannotSaveText = "Cannot Save";
inline constexpr const char* SelectedOnlyQuestion = "Selected Text Only?";
inline constexpr const char* TextDocumentPattern = "NONAME%02d.TXT";
inline constexpr const char* EditFileDescription = "Edit File";

// The toolbar codes of a text window.
enum TextToolCode : long {
    TextToolOpen = 1,
    TextToolSave,
    TextToolPrint,
    TextToolCut,
    TextToolCopy,
    TextToolPaste,
    TextToolFind,
    TextToolSelectAll,
};
// A text file larger than this is not opened: the editing component would hold it
// whole, and no text of this program comes near it.
inline constexpr long long TextFileLimit = 64LL * 1024 * 1024;
inline constexpr const char* TextFileTooLargeText =
    "The file is too large to open as text (the limit is 64 MB).";
inline constexpr const char* TextFileUnreadableText = "The file could not be read.";

// One half of an edit undo record: a selection range, the caret and a copy of the
// range's text (none when the range is empty). For a typed character (codes 7 and 8)
// the second half's start is the character's position and the first byte of its last
// word the character.
struct EDITUNDOHALF {
    int64_t start = 0;
    int64_t end = 0;
    int64_t caret = 0;
    union {
        char* text = nullptr;
        char character[8];
    };
};

// The data of every edit undo record: the text before the edit, then after it.
struct EDITUNDODATA {
    EDITUNDOHALF before;
    EDITUNDOHALF after;
};

// Edit undo record codes.
enum EditUndoCode : long {
    EditUndoClear = 1,
    EditUndoCut = 2,
    EditUndoInsertion = 3,
    EditUndoDeletion = 5,
    EditUndoLineJoin = 6,
    EditUndoTypedInsert = 7,
    EditUndoTypedOverwrite = 8,
    EditUndoLineSplit = 9,
    EditUndoSelectionBefore = 10,
    EditUndoSelectionAfter = 11,
    EditUndoByComponent = 12,
};

// The question at one match of a replace: 1 "Replace", 2 "Replace All", 0 "Skip",
// -1 "Cancel" (also when the dialog ends without a button).
int ReplaceBox(const char* text);

// The counter of new text documents.
extern long NumberAnonymous;
// Buffered output of text documents (on at start).
extern LOGICAL TextHold;

class EditDocument : public EUndoDocument {
  public:
    EditDocument();
    ~EditDocument() override;

    // The format kinds offered in file dialogs, ended by 0: plain text only.
    virtual const long* FileFormats();
    const char* AnonymousForm() override { return TextDocumentPattern; }
    LOGICAL IsCloseOK() override;
    virtual LOGICAL CheckBeforeClosing() { return TRUE; }
    LOGICAL DoToolBar(long code) override;
    virtual LOGICAL SpecialToolbar(long) { return FALSE; }
    LOGICAL DoOpen() override;
    LOGICAL DoNew() override;
    LOGICAL DoSave() override;
    LOGICAL DoSaveAs() override;
    LOGICAL DoImport() override;
    void DoProperties() override;
    void DoClear() override;
    void DoCut() override;
    void DoCopy() override;
    void DoPaste() override;
    void DoSelectAll() override;
    virtual void SaveUndoSelection(EDITUNDOHALF* d);
    virtual void SaveUndoSelection(EDITUNDOHALF* d, LOGICAL);
    virtual void SaveUndoSelection(EDITUNDOHALF* d, long from, long to);
    virtual void SetupInsertUndo(const char* name);
    virtual void FinishInsertUndo(const char* name);
    virtual void HandleOSUndo() {}
    virtual void HandleOSRedo() {}
    virtual void NotifyOnUndo() {}
    virtual void NotifyOnRedo() {}
    virtual void OnSelectionChange() {}
    void AdjustStandardMenus() override;

    // The text primitives. Positions are byte positions in the UTF-8 text from 0,
    // lines count from 0.
    virtual void ShowOutput(LOGICAL show) = 0;
    virtual void InsertText(const char* text) = 0;
    virtual void InsertUnbufferedText(const char* text) = 0;
    virtual void SelectToTop() = 0;
    virtual void SelectToMarker() = 0;
    virtual void SetMarker() = 0;
    virtual void GotoMarker() = 0;
    virtual void Initialize(LOGICAL, const char* name) = 0;
    // FALSE, after telling the user why, when the file cannot be taken in.
    virtual LOGICAL InitializeFromFile(FILE* file) = 0;
    virtual LOGICAL InsertFromFile(FILE* file, LOGICAL, EDITUNDOHALF* range) = 0;
    virtual LOGICAL HaveSelection() = 0;
    virtual long SelectBOF() = 0;
    virtual long SelectEOF() = 0;
    virtual long SelectStart() = 0;
    virtual long SelectEnd() = 0;
    virtual long GetInsertionPosition() = 0;
    virtual void TextClear() = 0;
    virtual void TextCut() = 0;
    virtual void TextCopy() = 0;
    virtual void TextPaste() = 0;
    virtual void TextSelectAll() = 0;
    virtual void TextSplitLine() = 0;
    virtual void TextJoinLine() = 0;
    // Writes the text from .. to into the save; FALSE when a write failed.
    virtual LOGICAL SaveToFile(CheckedSave& save, long from, long to) = 0;
    virtual LOGICAL HaveTextToPaste() = 0;
    virtual void SetSelection(long from, long to) = 0;
    virtual void SetInsertionPosition(long position) = 0;
    virtual char* CopySelection() = 0;
    virtual char* CopyRange(long from, long to) = 0;
    virtual void DeleteCopyData(char* data) = 0;
    virtual long RowOf(long position) = 0;
    virtual long ColOf(long position) = 0;
    virtual long LineStartOf(long position) = 0;
    virtual long LineLengthOf(long position) = 0;
    virtual long LineNextStartOf(long position) = 0;
    virtual long LineCount() = 0;
    virtual void DeleteSelection() = 0;
    virtual void EditPrep() {}
    virtual void EditRelease() {}
    virtual void EditAdjust(LOGICAL) {}
    virtual void ReinsertText(const char* text) = 0;
    virtual void MoveToNextLine(long position, LOGICAL fromLineStart) = 0;
    virtual void MoveToEOF() = 0;
    virtual void Paint() = 0;
    virtual void SetStandardStyles() = 0;
    virtual void InsertStyledText(const char* text, int style) = 0;
    virtual void OnHotSpotClick(long) {}
    virtual long EOLCode() = 0;
    virtual long EOLSkip() = 0;

    int ProcessUndo(long code, void* data, long length) override;
    int ProcessRedo(long code, void* data, long length) override;
    void DeleteUndoData(long code, void* data, long length) override;

    // Output into the document.
    void PrepareForOutput(LOGICAL keepPlace);
    LOGICAL SwitchToUnbufferedInsertion();
    static void SwitchToBufferedInsertion(LOGICAL on);
    // The "EDITOR" unit writes into this document from now on (until it closes or
    // another document attaches itself).
    void AttachEditorUnit();

    // Asks "Selected Text Only?" when there is a selection.
    LOGICAL SelectedOnly();
    // Writes from .. to into the file at path through a checked save; FALSE, after
    // telling the user why, when it failed (the file is then as it was).
    LOGICAL WriteTextFile(const char* path, long from, long to);
    const std::string& Path() const { return path; }
    LOGICAL FindNextEnabled() const { return findNext; }
    void SetFindNextEnabled(LOGICAL on) { findNext = on; }

  protected:
    // A new empty document of this kind, for the toolbar's Open.
    virtual EditDocument* NewDocumentOfKind() { return nullptr; }
    void ResetSelection(const EDITUNDOHALF* d);
    void ReinsertBuffer(const EDITUNDOHALF* d);
    void DeleteEditUndo(EDITUNDOHALF* d);
    // Registers an edit record, or releases its text copies when no operation takes it.
    void RegisterEdit(long code, EDITUNDODATA& data);

    std::string path;
    // The file at path as this window last read or wrote it.
    FILESTAMP fileStamp;
    EDITUNDODATA insertion;
    LOGICAL insertionOpen = FALSE;
    // Output since the last ShowOutput, and the time of the last flush of output.
    LOGICAL outputPending = FALSE;
    LOGICAL outputShown = FALSE;
    std::time_t lastFlush = 0;
    LOGICAL findNext = FALSE;
    // The operation the insertion opened, from SetupInsertUndo to FinishInsertUndo. Last,
    // so that it closes while the rest is whole.
    std::optional<UndoOperation> insertionOperation;
};

// The output procedure of the "EDITOR" unit: line text (message 5) goes to the
// document's InsertText; everything else, and output with no document, is dropped.
LOGICAL EditorOutput(long message, void* document, char* text);

// The bracket characters that look backwards or forwards for their partner.
LOGICAL BackwardsBracketMatchHandler(char c);
LOGICAL ForwardsBracketMatchHandler(char c);
