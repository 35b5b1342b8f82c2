// The text document over the editing component: its primitives as component messages,
// buffered output appended at the end, named undo operations that each stand for one
// undo action of the component, and the component's notifications.
#include "documents/ETextDocument.h"

#include "documents/ApplPrinter.h"
#include "base/CheckedSave.h"
#include "shell/EApplication.h"
#include "base/Clock.h"
#include "base/Files.h"
#include "shell/InputKeys.h"
#include "base/Memory.h"
#include "base/Services.h"
#include "base/TextEncoding.h"
#include "base/Units.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>

// Runs a text window whose text, selection and modified state live in the editing component; the
// document itself keeps the output buffer, the path and the undo bookkeeping. Output goes through
// InsertText into the buffer or straight to AppendOutput, while files pass through ReadTextFile
// and InsertFileText. An undo operation opens a component undo group in OperationOpened and ends
// it in OperationClosing, and groupChanged, set by OnNotify or AppendOutput in between, decides
// whether it enters the history. Changes the component makes outside such a group are recorded
// from OnNotify, which keeps the two histories in step.
char editStatus[EditStatusSize] = {};
char EditFace[EditFaceSize] = "Monaco";
long EditPoints = 9;
long EditIndenting = 4;

const TOOLBARITEM TextTools[] = {
    {"Save", nullptr, TextToolSave, ToolbarActive},
    {"Print", nullptr, TextToolPrint, ToolbarActive},
    {"SelectAll", nullptr, TextToolSelectAll, ToolbarActive},
    {nullptr, nullptr, 0, 0},
    {"Cut", nullptr, TextToolCut, ToolbarActive},
    {"Copy", nullptr, TextToolCopy, ToolbarActive},
    {"Paste", nullptr, TextToolPaste, ToolbarActive},
    {"Search", nullptr, TextToolFind, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

namespace {

TextEditorHost* textEditorHost = nullptr;

constexpr int MarkerNumber = 1;
// The bit of MarkerNumber, 1 << 1 = 2. Adding and deleting take the number but the searches take
// this mask, so the two constants must change together.
constexpr long MarkerMask = 2;
constexpr long BraceStyle = 34;
constexpr long BadBraceStyle = 35;
constexpr long DefaultStyle = 32;
// Control+L, as the component codes a key with its modifiers.
constexpr long ControlL = 0x2006C;

intptr_t TextArg(const char* text) {
    return reinterpret_cast<intptr_t>(text);
}

} // namespace

void InstallTextEditorHost(TextEditorHost* host) {
    textEditorHost = host;
}

TextEditorHost* TheTextEditorHost() {
    return textEditorHost;
}

ETextDocument::ETextDocument() {
    // The host has to be installed before the first document is made. Without one, editor stays
    // null and the document behaves as an empty text.
    if (textEditorHost) editor = textEditorHost->MakeEditor(this);
    EditorAsk(Sci::SetCodePage, Sci::CodePageUtf8);
    SetStandardStyles();
}

ETextDocument::~ETextDocument() {
    // Released before the members are destroyed, so a message sent while they go, for instance by
    // a typing operation still open, finds no editor and answers 0.
    editor.reset();
}

intptr_t ETextDocument::EditorAsk(int message, uintptr_t wParam, intptr_t lParam) {
    return editor ? editor->Ask(message, wParam, lParam) : 0;
}

void ETextDocument::EditorOp(int message, uintptr_t wParam, intptr_t lParam) {
    // Nothing waits for a posted message, so a pointer passed with it must stay valid after this
    // call returns. EditFace, a global array, meets that; a local string would not.
    if (editor) editor->Post(message, wParam, lParam);
}

void ETextDocument::CustomMessage(int message, long wParam, long lParam) {
    EditorOp(message, static_cast<uintptr_t>(wParam), lParam);
}

// ---------------------------------------------------------------- positions and lines

long ETextDocument::SelectStart() {
    return static_cast<long>(EditorAsk(Sci::GetSelectionStart));
}

long ETextDocument::SelectEnd() {
    return static_cast<long>(EditorAsk(Sci::GetSelectionEnd));
}

LOGICAL ETextDocument::HaveSelection() {
    return SelectEnd() > SelectStart() ? TRUE : FALSE;
}

long ETextDocument::SelectEOF() {
    return static_cast<long>(EditorAsk(Sci::GetTextLength));
}

void ETextDocument::SetSelection(long from, long to) {
    EditorAsk(Sci::SetSel, static_cast<uintptr_t>(from), to);
}

void ETextDocument::SetInsertionPosition(long position) {
    SetSelection(position, position);
}

void ETextDocument::SelectToTop() {
    SetSelection(0, SelectEnd());
}

long ETextDocument::RowOf(long position) {
    return static_cast<long>(EditorAsk(Sci::LineFromPosition, static_cast<uintptr_t>(position)));
}

long ETextDocument::LineStartOf(long position) {
    long start = static_cast<long>(EditorAsk(Sci::PositionFromLine, static_cast<uintptr_t>(RowOf(position))));
    // A negative answer from the component becomes one past the end of the text, the same value
    // ToEndOfLine gives after the last line.
    return start < 0 ? SelectEOF() + 1 : start;
}

long ETextDocument::LineLengthOf(long position) {
    auto line = static_cast<uintptr_t>(RowOf(position));
    return static_cast<long>(EditorAsk(Sci::GetLineEndPosition, line) -
                             EditorAsk(Sci::PositionFromLine, line));
}

long ETextDocument::ColOf(long position) {
    // Counts bytes of the UTF-8 text, not characters: behind a single "é" at the start of a line
    // the column is 2.
    return position - LineStartOf(position);
}

long ETextDocument::LineNextStartOf(long position) {
    return ToEndOfLine(RowOf(position));
}

long ETextDocument::LineCount() {
    return static_cast<long>(EditorAsk(Sci::GetLineCount));
}

void ETextDocument::RowAndColumn(long position, long& row, long& column) {
    row = RowOf(position);
    column = ColOf(position);
}

long ETextDocument::StartOfLine(long position) {
    return LineStartOf(position);
}

long ETextDocument::StartOfNextLine(long position) {
    // A position already at a line start is its own answer; only from inside a line does this move
    // on.
    return ColOf(position) == 0 ? position : LineNextStartOf(position);
}

long ETextDocument::EndOfLine(long position) {
    // The position of the last byte before the line end: a line of 3 bytes starting at 10 gives
    // 12. For an empty line the result is one less than its start.
    return LineStartOf(position) + LineLengthOf(position) - 1;
}

long ETextDocument::ToEndOfLine(long line) {
    if (line + 1 >= LineCount()) return SelectEOF() + 1;
    return static_cast<long>(EditorAsk(Sci::PositionFromLine, static_cast<uintptr_t>(line + 1)));
}

long ETextDocument::FromStartOfLine(long line) {
    return static_cast<long>(EditorAsk(Sci::PositionFromLine, static_cast<uintptr_t>(line)));
}

void ETextDocument::SelectToEndOfLine(long line) {
    SetSelection(SelectStart(), ToEndOfLine(line));
}

// ---------------------------------------------------------------- text

std::string ETextDocument::TextRange(long from, long to) {
    // Both ends are forced into the text, and to is never left below from, so a reversed range
    // reads as empty. CopyRange swaps its ends first for that reason.
    long length = SelectEOF();
    from = std::clamp(from, 0L, length);
    to = std::clamp(to, from, length);
    // The component writes a closing zero after the range, hence the extra byte, which the resize
    // below takes off again.
    std::string text(static_cast<size_t>(to - from) + 1, '\0');
    TEXTRANGE range{from, to, text.data()};
    if (to > from) EditorAsk(Sci::GetTextRange, 0, reinterpret_cast<intptr_t>(&range));
    text.resize(static_cast<size_t>(to - from));
    return text;
}

std::string ETextDocument::Text() {
    return TextRange(0, SelectEOF());
}

char* ETextDocument::CopyRange(long from, long to) {
    if (to < from) std::swap(from, to);
    std::string text = TextRange(from, to);
    // The copy belongs to the caller, who gives it back through DeleteCopyData.
    auto* copy = static_cast<char*>(MemAllocPerm(1, static_cast<unsigned long>(text.size()) + 2));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    return copy;
}

char* ETextDocument::CopySelection() {
    return CopyRange(SelectStart(), SelectEnd());
}

char* ETextDocument::CopySelectionOrLine() {
    long start = SelectStart();
    long lineEnd =
        static_cast<long>(EditorAsk(Sci::GetLineEndPosition, static_cast<uintptr_t>(RowOf(start))));
    return CopyRange(start, std::min(SelectEnd(), lineEnd));
}

void ETextDocument::DeleteCopyData(char* data) {
    if (data) MemFreePerm(data);
}

long ETextDocument::ReturnLine(long position, char* out, long max, LOGICAL fromPosition) {
    long line = RowOf(position);
    long start = fromPosition ? position : FromStartOfLine(line);
    long end = static_cast<long>(EditorAsk(Sci::GetLineEndPosition, static_cast<uintptr_t>(line)));
    std::string text = TextRange(start, end);
    if (max <= 0) {
        if (out) out[0] = 0;
        return ToEndOfLine(line);
    }
    size_t kept = Utf8Boundary(text.c_str(), std::min(text.size(), static_cast<size_t>(max)));
    // Blanks are dropped after the cut to max, so the result can be shorter than max even when the
    // line is longer. Only spaces go; tabs stay.
    while (kept > 0 && text[kept - 1] == ' ')
        --kept;
    std::memcpy(out, text.data(), kept);
    out[kept] = 0;
    return ToEndOfLine(line);
}

void ETextDocument::TextClear() {
    EditorAsk(Sci::Clear);
}

void ETextDocument::DeleteSelection() {
    EditorAsk(Sci::Clear);
}

void ETextDocument::TextCut() {
    EditorAsk(Sci::Cut);
}

void ETextDocument::TextCopy() {
    EditorAsk(Sci::Copy);
}

void ETextDocument::TextPaste() {
    EditorAsk(Sci::Paste);
}

void ETextDocument::TextSelectAll() {
    EditorAsk(Sci::SelectAll);
    SetMenusChanged(TRUE);
}

LOGICAL ETextDocument::HaveTextToPaste() {
    // The application's clipboard decides whenever there is an application; the component is asked
    // only without one.
    if (theAppl) return theAppl->ClipboardCheckTypes(ClipText);
    return EditorAsk(Sci::CanPaste) ? TRUE : FALSE;
}

void ETextDocument::ReinsertText(const char* text) {
    EditorAsk(Sci::ReplaceSel, 0, TextArg(text));
}

void ETextDocument::ReplaceLine(long position, const char* text) {
    // The start is taken before the text changes. The deleted length leaves out the line end, so
    // the line break survives and the lines below keep their numbers, provided text holds no
    // breaks itself.
    long start = LineStartOf(position);
    EditorAsk(Sci::DeleteRange, static_cast<uintptr_t>(start), LineLengthOf(position));
    EditorAsk(Sci::InsertText, static_cast<uintptr_t>(start), TextArg(text));
}

void ETextDocument::MoveToEOF() {
    SetInsertionPosition(SelectEOF());
}

void ETextDocument::MoveToNextLine(long position, LOGICAL fromLineStart) {
    long line = RowOf(position);
    long target = fromLineStart && ColOf(position) == 0 ? line : line + 1;
    if (target < LineCount()) {
        SetInsertionPosition(FromStartOfLine(target));
        return;
    }
    // The line added at the end is typing: part of the typing operation, or one of its own.
    std::optional<UndoOperation> newLine;
    if (!typingGroup) newLine.emplace(*this, "Typing");
    EditorAsk(Sci::AppendText, 1, TextArg("\n"));
    newLine.reset();
    MoveToEOF();
}

void ETextDocument::InsertUnbufferedText(const char* text) {
    EditPrep();
    ReinsertText(text);
    EditRelease();
}

void ETextDocument::InsertStyledText(const char* text, int style) {
    // Taken before the insertion, which moves the caret behind the new text. Styling then covers
    // strlen(text) bytes from here, counted in bytes as the component's positions are.
    long at = SelectStart();
    InsertUnbufferedText(text);
    EditorAsk(Sci::StartStyling, static_cast<uintptr_t>(at), 31);
    EditorAsk(Sci::SetStyling, std::strlen(text), style);
}

// ---------------------------------------------------------------- markers

void ETextDocument::SetMarker() {
    // The old marker goes first so that one line at most carries it. GotoMarker takes the first
    // one found from the top and would otherwise stop at an older mark.
    EditorOp(Sci::MarkerDeleteAll, MarkerNumber);
    EditorOp(Sci::MarkerAdd, static_cast<uintptr_t>(RowOf(SelectStart())), MarkerNumber);
}

LOGICAL ETextDocument::HasMarker() {
    return EditorAsk(Sci::MarkerNext, 0, MarkerMask) >= 0 ? TRUE : FALSE;
}

void ETextDocument::GotoMarker() {
    intptr_t line = EditorAsk(Sci::MarkerNext, 0, MarkerMask);
    if (line >= 0) SetInsertionPosition(FromStartOfLine(static_cast<long>(line)));
}

void ETextDocument::SelectToMarker() {
    long start = SelectStart();
    long end = SelectEnd();
    intptr_t after = EditorAsk(Sci::MarkerNext, static_cast<uintptr_t>(RowOf(start)), MarkerMask);
    if (after >= 0) {
        long lineEnd = static_cast<long>(EditorAsk(Sci::GetLineEndPosition, static_cast<uintptr_t>(after)));
        SetSelection(start, lineEnd);
        return;
    }
    intptr_t before = EditorAsk(Sci::MarkerPrevious, static_cast<uintptr_t>(RowOf(end)), MarkerMask);
    if (before >= 0) SetSelection(FromStartOfLine(static_cast<long>(before)), end);
}

// ---------------------------------------------------------------- files

void ETextDocument::Initialize(LOGICAL, const char* name) {
    path = name ? name : "";
    Retitle(path.c_str(), TRUE);
}

LOGICAL ETextDocument::ReadTextFile(FILE* file, std::string& text) {
    long long size = FileLength(file);
    if (size > TextFileLimit) {
        std::fclose(file);
        ShowAlert(TextFileTooLargeText);
        return FALSE;
    }
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::rewind(file);
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    // Asked before fclose, after which the stream may no longer be used.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        ShowAlert(TextFileUnreadableText);
        return FALSE;
    }
    // Fewer bytes may arrive than the length promised, and the unread rest would otherwise stay in
    // the text as zero bytes.
    bytes.resize(got);
    if (Utf8IsValid(bytes.data(), bytes.size())) {
        text = std::move(bytes);
        return TRUE;
    }
    // Not UTF-8: a file of the older desktop code page. A byte becomes at most three.
    text.assign(bytes.size() * 3 + 1, '\0');
    // The factor of three is needed: the euro sign, byte 0x80 in that code page, becomes the three
    // bytes E2 82 AC.
    text.resize(Windows1252ToUtf8(text.data(), text.size(), bytes.data(), bytes.size()));
    return TRUE;
}

void ETextDocument::InsertFileText(const std::string& text, EDITUNDOHALF* range) {
    // The caret is set to the end of the selection, so the selected text is kept rather than
    // replaced. Afterwards it returns to the start of the inserted text, and range covers that
    // text in bytes.
    long at = SelectEnd();
    SetInsertionPosition(at);
    // With its length, so that a zero byte in the file does not end the text.
    if (!text.empty()) EditorAsk(Sci::AddText, text.size(), TextArg(text.data()));
    if (range) {
        range->start = at;
        range->end = at + static_cast<long>(text.size());
    }
    SetInsertionPosition(at);
}

LOGICAL ETextDocument::InsertFromFile(FILE* file, LOGICAL, EDITUNDOHALF* range) {
    std::string text;
    if (!ReadTextFile(file, text)) return FALSE;
    InsertFileText(text, range);
    return TRUE;
}

LOGICAL ETextDocument::InitializeFromFile(FILE* file) {
    std::string text;
    // Read before anything is changed, so a file that fails leaves the path, title and text as
    // they were.
    if (!ReadTextFile(file, text)) return FALSE;
    Initialize(TRUE, LastFileName);
    InsertFileText(text, nullptr);
    OnOpen();
    EditAdjust(FALSE);
    // Has to come after the insertion, which counts as a change and leaves something to undo. This
    // call clears both.
    SetModifiedFlag(FALSE);
    return TRUE;
}

LOGICAL ETextDocument::SaveToFile(CheckedSave& save, long from, long to) {
    std::string text = TextRange(from, to);
    size_t at = 0;
    while (at < text.size()) {
        size_t lineEnd = text.find_first_of("\r\n", at);
        size_t next = text.size();
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        } else {
            next = lineEnd + 1;
            // CR LF counts as one line end; taken singly, the LF would be written as an extra
            // empty line. The text "a  \r\nb" is saved as "a\nb\n": blanks before the break go,
            // and a last line without a break gets one.
            if (text[lineEnd] == '\r' && next < text.size() && text[next] == '\n') ++next;
        }
        size_t kept = lineEnd;
        while (kept > at && text[kept - 1] == ' ')
            --kept;
        if (!save.Write(text.data() + at, kept - at) || !save.Write("\n", 1)) return FALSE;
        at = next;
    }
    return TRUE;
}

// ---------------------------------------------------------------- output

void ETextDocument::AppendOutput(const char* text, size_t length) {
    if (length == 0) return;
    long end = SelectEOF();
    // Judged before appending, since afterwards the old end is no longer the end. A selection, or
    // a caret elsewhere, is left alone so that output does not disturb a reader.
    LOGICAL caretAtEnd = SelectStart() == end && SelectEnd() == end ? TRUE : FALSE;
    {
        // Each piece of output is an operation of its own (or part of the one prepared
        // for the output), which also ends an open typing operation.
        UndoOperation output(*this, "Output");
        // The component reports no change for output: a report costs it time in the
        // length of the whole text, which a long log would pay at every piece.
        intptr_t reported = EditorAsk(Sci::GetModEventMask);
        EditorAsk(Sci::SetModEventMask, 0);
        EditorAsk(Sci::AppendText, length, TextArg(text));
        EditorAsk(Sci::SetModEventMask, static_cast<uintptr_t>(reported));
        // With reports switched off OnNotify sees nothing, so the change is noted by hand here and
        // the modified state below. Without this flag OperationClosing would answer FALSE and the
        // output would be missing from the history.
        groupChanged = TRUE;
    }
    SetModifiedFlag(TRUE);
    if (caretAtEnd) SetInsertionPosition(end + static_cast<long>(length));
}

void ETextDocument::InsertText(const char* text) {
    if (!text) return;
    std::time_t now = CurrentTime();
    // Text held earlier is appended before the new piece is taken, which keeps the output in
    // order. While holding, this happens after a pause: flushed at second 100, a piece at 103 only
    // joins the buffer, one at 104 first empties it.
    if (!TextHold || now - lastFlush >= OutputPauseSeconds) {
        ShowOutput(FALSE);
        lastFlush = now;
    }
    if (TextHold) {
        InsertToBuffer(text);
    } else {
        EditPrep();
        AppendOutput(text, std::strlen(text));
        EditRelease();
    }
    outputPending = TRUE;
    outputShown = TRUE;
}

void ETextDocument::InsertToBuffer(const char* text) {
    outputPending = TRUE;
    size_t length = std::strlen(text);
    // The buffer stays below 5000 bytes: with 4900 held, a piece of 100 sends the 4900 out and
    // starts the buffer anew. A piece of 5000 or more goes straight to the component, after the
    // held text.
    if (buffer.size() + length >= OutputBufferSize) {
        AppendOutput(buffer.data(), buffer.size());
        buffer.clear();
        if (length >= OutputBufferSize) {
            AppendOutput(text, length);
            return;
        }
    }
    buffer.append(text, length);
}

void ETextDocument::FlushBuffer() {
    if (buffer.empty()) return;
    EditPrep();
    AppendOutput(buffer.data(), buffer.size());
    buffer.clear();
    EditRelease();
}

void ETextDocument::ClearBuffer() {
    buffer.clear();
    outputPending = FALSE;
}

void ETextDocument::ShowOutput(LOGICAL show) {
    // Flushing comes before the insertion operation is closed below, so the last output still
    // belongs to it.
    if (outputPending || show) FlushBuffer();
    if (show && insertionOpen) {
        // Without output in it the component made no action, and the operation is dropped.
        FinishInsertUndo("Output");
        outputShown = FALSE;
    }
    if (show && editor) editor->ShowEnd();
    buffer.clear();
    outputPending = FALSE;
}

void ETextDocument::FinishInsertUndo(const char* name) {
    // The component keeps the inserted text; the operation only needs closing.
    if (name) insertionOperation.reset();
    insertionOpen = FALSE;
}

// ---------------------------------------------------------------- status and keys

void ETextDocument::StatusString(char* text, size_t size) {
    long row = 0;
    long column = 0;
    RowAndColumn(SelectStart(), row, column);
    std::snprintf(text, size, "Line %ld:Col %ld %s", row + 1, column + 1,
                  HasBeenModified() ? "Modified" : "");
}

void ETextDocument::UpdateStatus() {
    StatusString(editStatus, sizeof editStatus);
    SetStatus(editStatus);
}

void ETextDocument::OnActivation() {
    SetMenusChanged(TRUE);
    EditAdjust(TRUE);
}

void ETextDocument::OnDeactivation() {}

LOGICAL ETextDocument::ToolbarSpecs(const TOOLBARITEM** items, const char** name) {
    *items = TextTools;
    *name = TextToolbarName;
    return TRUE;
}

LOGICAL ETextDocument::DoKeyActivity(long kind, long key, unsigned long keyModifiers) {
    if (kind != 10) return FALSE;
    // Handled keys leave before the typing operation is considered, so they do not open one.
    if (SpecialKey(key, keyModifiers)) return TRUE;
    // Plain typing, Shift included, opens the "Typing" operation; keys with Command or
    // Option are commands, not typing.
    if (!(keyModifiers & (CommandKeyFlag | OptionKeyFlag)) && !typingGroup) TypingGroup();
    return FALSE;
}

void ETextDocument::TypingGroup() {
    // The flag is set only after the operation exists, because opening one goes through
    // BracketOpening, which ends typing and clears the flag.
    typing.emplace(*this, "Typing");
    typingGroup = TRUE;
}

void ETextDocument::EndTypingGroup() {
    typingGroup = FALSE;
    typing.reset();
}

// ---------------------------------------------------------------- undo

void ETextDocument::DoClear() {
    UndoOperation operation(*this, "Delete");
    TextClear();
    SetMenusChanged(TRUE);
}

void ETextDocument::DoCut() {
    UndoOperation operation(*this, "Delete");
    TextCut();
    SetMenusChanged(TRUE);
}

void ETextDocument::DoPaste() {
    UndoOperation operation(*this, "Paste");
    TextPaste();
    SetMenusChanged(TRUE);
}

void ETextDocument::DoUndo() {
    // An open typing operation must be closed first, so that it is in the history and Undo takes
    // back what was just typed.
    EndTypingGroup();
    EditDocument::DoUndo();
}

void ETextDocument::DoRedo() {
    EndTypingGroup();
    EditDocument::DoRedo();
}

void ETextDocument::OperationOpened() {
    // No group is begun for an action the component has already made, and OperationClosing leaves
    // early in the same case. BeginUndoAction and EndUndoAction stay paired this way.
    if (!componentAction) {
        EditorAsk(Sci::BeginUndoAction);
        componentGroup = TRUE;
        groupChanged = FALSE;
    }
    // Undo and Redo of the operation are the component's.
    EUndo::RegisterUndo(EditUndoByComponent, nullptr, 0);
}

LOGICAL ETextDocument::OperationClosing() {
    typingGroup = FALSE;
    NoticeFromUndo();
    if (componentAction) return TRUE;
    EditorAsk(Sci::EndUndoAction);
    componentGroup = FALSE;
    // The component made no undo action: neither may the history.
    return groupChanged;
}

void ETextDocument::RegisterUndo(long code, const void* data, long length) {
    if (code != EditUndoByComponent) {
        // The component records text changes itself, so undo data of other kinds is not needed and
        // is released here. Callers give up the data either way.
        DeleteUndoData(code, const_cast<void*>(data), length);
        return;
    }
    EUndo::RegisterUndo(code, data, length);
}

void ETextDocument::RecordComponentAction() {
    struct ActionScope {
        LOGICAL& flag;
        explicit ActionScope(LOGICAL& f) : flag(f) { flag = TRUE; }
        ~ActionScope() { flag = FALSE; }
    } scope(componentAction);
    // Declared after scope and therefore destroyed before it: componentAction is still set while
    // this operation closes, and OperationClosing keeps it without ending a group.
    UndoOperation action(*this, "Typing");
}

void ETextDocument::HandleOSUndo() {
    EditorAsk(Sci::Undo);
}

void ETextDocument::HandleOSRedo() {
    EditorAsk(Sci::Redo);
}

// ---------------------------------------------------------------- flags and styles

LOGICAL ETextDocument::HasBeenModified() {
    return EditorAsk(Sci::GetModify) ? TRUE : FALSE;
}

void ETextDocument::SetModifiedFlag(LOGICAL flag) {
    // TRUE changes only what is shown, since the component tracks its own modified state. FALSE
    // sets the save point and empties both histories together; clearing just one would leave Undo
    // steps without a counterpart.
    if (flag) {
        ShowModifiedState(TRUE);
        return;
    }
    EditorOp(Sci::SetSavePoint);
    EditorOp(Sci::EmptyUndoBuffer);
    DeleteUndo();
    ShowModifiedState(FALSE);
    NoticeFromUndo();
}

LOGICAL ETextDocument::IsReadOnly() {
    return EditorAsk(Sci::GetReadOnly) ? TRUE : FALSE;
}

void ETextDocument::SetReadOnlyFlag(LOGICAL flag) {
    EditorOp(Sci::SetReadOnly, flag ? 1 : 0);
}

void ETextDocument::TextBracketMatch() {
    long caret = SelectStart();
    // Only the character right behind a caret is tried. A selection, or any other character, takes
    // the highlight away.
    if (SelectEnd() == caret) {
        auto c = static_cast<char>(EditorAsk(Sci::GetCharAt, static_cast<uintptr_t>(caret)));
        if (c == '(' || c == ')' || c == '{' || c == '}') {
            intptr_t partner = EditorAsk(Sci::BraceMatch, static_cast<uintptr_t>(caret));
            if (partner >= 0)
                EditorOp(Sci::BraceHighlight, static_cast<uintptr_t>(caret), partner);
            else
                EditorOp(Sci::BraceBadLight, static_cast<uintptr_t>(caret));
            return;
        }
    }
    TextBracketClear();
}

void ETextDocument::TextBracketClear() {
    EditorOp(Sci::BraceBadLight, static_cast<uintptr_t>(-1));
}

LOGICAL ETextDocument::SetStandardCursor() {
    EditorOp(Sci::SetCursor, static_cast<uintptr_t>(-1));
    return TRUE;
}

LOGICAL ETextDocument::SetWaitCursor() {
    EditorOp(Sci::SetCursor, 4);
    return TRUE;
}

void ETextDocument::SetStandardStyles() {
    EditorAsk(Sci::SetMarginWidthN, 1, 16);
    for (long style : {DefaultStyle, 0L, BraceStyle}) {
        EditorAsk(Sci::StyleSetFont, static_cast<uintptr_t>(style), TextArg(EditFace));
        EditorAsk(Sci::StyleSetSize, static_cast<uintptr_t>(style), EditPoints);
    }
    EditorAsk(Sci::StyleSetBack, BraceStyle, 0x77FF77);
    // The component reads colours as blue, green, red from the high byte down, so 0x7777FF is a
    // light red for a bracket without partner, and 0x77FF77 above a light green.
    EditorAsk(Sci::StyleSetBack, BadBraceStyle, 0x7777FF);
    EditorAsk(Sci::SetTabWidth, static_cast<uintptr_t>(EditIndenting));
    EditorAsk(Sci::SetUseTabs, 0);
    EditorOp(Sci::ClearCmdKey, ControlL);
}

void ETextDocument::DoSpecialFunction(long code, void* data) {
    if (code == 1001) {
        EditorOp(Sci::StyleSetFont, 0, TextArg(EditFace));
        EditorOp(Sci::StyleSetSize, 0, EditPoints);
        EditorOp(Sci::SetTabWidth, static_cast<uintptr_t>(EditIndenting));
    }
    EditDocument::DoSpecialFunction(code, data);
}

void ETextDocument::DoReplicate(ETextDocument* other) {
    if (!other) return;
    intptr_t shared = other->EditorAsk(Sci::GetDocPointer);
    // Both views now show one text, so an edit in either appears in the other.
    EditorOp(Sci::SetDocPointer, 0, shared);
    path = other->path;
    Retitle(path.c_str(), TRUE);
}

ApplPrinter* ETextDocument::ItsPrinter() {
    return hPrinter;
}

void ETextDocument::DoPrint() {
    if (ApplPrinter* printer = ItsPrinter())
        printer->PrintPlainText(Text().c_str(), EditFace, EditPoints, EditIndenting);
}

// ---------------------------------------------------------------- notifications

void ETextDocument::OnNotify(long code, void* data) {
    const auto* notice = static_cast<const TEXTNOTICE*>(data);
    if (!notice) return;
    switch (code) {
    case Sci::UpdateUI:
        // This notice also comes for scrolling and content updates, which need no new status or
        // menus.
        if (!(notice->updated & Sci::UpdateSelection)) break;
        TextBracketMatch();
        // Typing moves the caret too, so a moved caret alone must not end the operation; a real
        // selection does.
        if (typingGroup && HaveSelection()) EndTypingGroup();
        UpdateStatus();
        SetMenusChanged(TRUE);
        OnSelectionChange();
        break;
    case Sci::Modified:
        // Styling is reported here as well, and must not mark the document as modified.
        if (!(notice->modificationType & (Sci::ModInsertText | Sci::ModDeleteText))) break;
        // Changes made by Undo and Redo do not carry this flag. Recording them would add new
        // operations while old ones are being taken back.
        if (notice->modificationType & Sci::PerformedUser) {
            // Inside a group it is enough to note that something changed. Outside, StartAction
            // marks the first change of a component undo action, so later changes joined to that
            // action add no second operation.
            if (componentGroup)
                groupChanged = TRUE;
            else if (notice->modificationType & Sci::StartAction)
                RecordComponentAction();
        }
        SetModifiedFlag(TRUE);
        break;
    case Sci::HotSpotClick:
        OnHotSpotClick(notice->position);
        break;
    default:
        break;
    }
}
