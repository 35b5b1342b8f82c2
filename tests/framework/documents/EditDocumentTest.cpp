// The editor document over a plain text model: the edit undo records it writes and
// replays, the search and replace histories, and the "EDITOR" unit.
#include "base/CheckedSave.h"
#include "documents/EditDocument.h"
#include "shell/DialogAnswers.h"
#include "base/FormatEngine.h"
#include "base/Memory.h"
#include "base/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The text primitives over a string, a selection and a clipboard.
class PlainTextDocument : public EditDocument {
  public:
    std::string text;
    // The selection runs from start up to but not including end, with start <= end; equal values
    // are a bare insertion point.
    long start = 0, end = 0;
    std::string clipboard;
    // Collects what InsertText receives, apart from text, so a test can tell output sent through
    // the unit from edits of the document.
    std::string output;

    void ShowOutput(LOGICAL) override {}
    void InsertText(const char* t) override { output += t; }
    void InsertUnbufferedText(const char* t) override { ReinsertText(t); }
    void SelectToTop() override { start = 0; }
    void SelectToMarker() override {}
    void SetMarker() override {}
    void GotoMarker() override {}
    void Initialize(LOGICAL, const char* name) override { path = name; }
    LOGICAL InitializeFromFile(FILE*) override { return FALSE; }
    LOGICAL InsertFromFile(FILE*, LOGICAL, EDITUNDOHALF*) override { return FALSE; }
    LOGICAL HaveSelection() override { return end > start ? TRUE : FALSE; }
    long SelectBOF() override { return 0; }
    long SelectEOF() override { return static_cast<long>(text.size()); }
    long SelectStart() override { return start; }
    long SelectEnd() override { return end; }
    long GetInsertionPosition() override { return end; }
    void TextClear() override { DeleteSelection(); }
    void TextCut() override {
        // The copy has to come before the deletion, which takes the selected text away and
        // collapses the selection.
        TextCopy();
        DeleteSelection();
    }
    void TextCopy() override {
        clipboard = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }
    void TextPaste() override { ReinsertText(clipboard.c_str()); }
    void TextSelectAll() override { SetSelection(0, SelectEOF()); }
    void TextSplitLine() override {}
    void TextJoinLine() override {}
    LOGICAL SaveToFile(CheckedSave& save, long from, long to) override {
        return save.Write(text.data() + from, static_cast<size_t>(to - from));
    }
    LOGICAL HaveTextToPaste() override { return clipboard.empty() ? FALSE : TRUE; }
    void SetSelection(long from, long to) override {
        start = std::min(from, to);
        end = std::max(from, to);
    }
    void SetInsertionPosition(long position) override { start = end = position; }
    char* CopySelection() override { return CopyRange(start, end); }
    char* CopyRange(long from, long to) override {
        // The caller owns the copy and must hand it back through DeleteCopyData, which frees it
        // with the counterpart of this allocator. For 4 to 7 it asks for 5 bytes: three
        // characters, the closing 0 and one spare.
        auto* copy = static_cast<char*>(MemAllocPerm(1, static_cast<unsigned long>(to - from + 2)));
        std::memcpy(copy, text.data() + from, static_cast<size_t>(to - from));
        copy[to - from] = 0;
        return copy;
    }
    void DeleteCopyData(char* data) override { MemFreePerm(data); }
    // The whole text counts as one line, whatever line breaks it holds: the row is 0, the column
    // equals the position, and the next line starts one past the end of the text.
    long RowOf(long) override { return 0; }
    long ColOf(long position) override { return position; }
    long LineStartOf(long) override { return 0; }
    long LineLengthOf(long) override { return SelectEOF(); }
    long LineNextStartOf(long) override { return SelectEOF() + 1; }
    long LineCount() override { return 1; }
    void DeleteSelection() override {
        // With an empty selection this erases zero characters, so ReinsertText can call it without
        // asking first.
        text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
        end = start;
    }
    void ReinsertText(const char* t) override {
        // Deleting first makes start the place to insert, which is how a selection gets replaced.
        // Afterwards the insertion point stands behind the new text: TWO! put over 4 to 7 leaves
        // both ends at 8.
        DeleteSelection();
        text.insert(static_cast<size_t>(start), t);
        start = end = start + static_cast<long>(std::strlen(t));
    }
    void MoveToNextLine(long, LOGICAL) override {}
    void MoveToEOF() override { SetInsertionPosition(SelectEOF()); }
    void Paint() override {}
    void SetStandardStyles() override {}
    void InsertStyledText(const char* t, int) override { ReinsertText(t); }
    long EOLCode() override { return 10; }
    long EOLSkip() override { return 13; }
};

TEST(EditDocumentTest, PastingOverASelectionUndoesToTheOldTextAndSelectionAndRedoesTheSame) {
    PlainTextDocument document;
    document.text = "one two three";
    document.clipboard = "TWO!";
    // Positions 4 to 7 hold the word two, which Undo must bring back selected, not merely
    // reinserted.
    document.SetSelection(4, 7);
    document.DoPaste();
    EXPECT_EQ(document.text, "one TWO! three");
    document.DoUndo();
    EXPECT_EQ(document.text, "one two three");
    EXPECT_EQ(document.start, 4);
    EXPECT_EQ(document.end, 7);
    document.DoRedo();
    EXPECT_EQ(document.text, "one TWO! three");
    EXPECT_EQ(document.end, 8);
}

TEST(EditDocumentTest, ClearAndCutUndoToTheirTextAndSelection) {
    for (bool cut : {false, true}) {
        PlainTextDocument document;
        document.text = "abcdef";
        document.SetSelection(1, 4);
        if (cut)
            document.DoCut();
        else
            document.DoClear();
        EXPECT_EQ(document.text, "aef");
        // Both ways remove bcd and must behave alike, apart from the name under which the
        // operation is recorded.
        char name[UndoNameSize];
        ASSERT_TRUE(document.GetUndoOperation(name));
        EXPECT_STREQ(name, cut ? "Cut" : "Clear");
        document.DoUndo();
        EXPECT_EQ(document.text, "abcdef");
        EXPECT_EQ(document.start, 1);
        EXPECT_EQ(document.end, 4);
        document.DoRedo();
        EXPECT_EQ(document.text, "aef");
    }
}

// An edit made while the output's operation is open joins it, as a nested transaction
// does: the output written after the edit is recorded into the same operation, and one
// Undo takes back the edit and all of the output, one Redo brings both again.
TEST(EditDocumentTest, AnEditWhileTheOutputOperationIsOpenJoinsIt) {
    PlainTextDocument document;
    document.text = "Title\n";
    document.SetInsertionPosition(6);
    // This opens the operation that FinishInsertUndo closes and names; what is written between the
    // two calls belongs to it.
    document.PrepareForOutput(FALSE);
    document.ReinsertText("Round 1\n");
    document.clipboard = "Games";
    // Title gives way to the equally long Games, so the output already written keeps its
    // positions, from 6 on.
    document.SetSelection(0, 5);
    document.DoPaste();
    // The paste leaves the insertion point at 5, behind Games; without this move Round 2 would be
    // written there instead of at the end.
    document.MoveToEOF();
    document.ReinsertText("Round 2\n");
    document.FinishInsertUndo("Output");
    ASSERT_EQ(document.text, "Games\nRound 1\nRound 2\n");
    EXPECT_EQ(document.OperationCount(), 1);
    char name[UndoNameSize];
    ASSERT_TRUE(document.GetUndoOperation(name));
    EXPECT_STREQ(name, "Output");

    document.DoUndo();
    EXPECT_EQ(document.text, "Title\n");
    // Had the paste made an operation of its own, one would still be left to undo here.
    EXPECT_FALSE(document.HaveUndo());
    document.DoRedo();
    EXPECT_EQ(document.text, "Games\nRound 1\nRound 2\n");
}

TEST(EditDocumentTest, SearchHistoriesKeepOneOfEachStringAndTellCaseApart) {
    FindReplaceStrings history;
    // The second Smith adds nothing and the first keeps its place in the order; smith differs in
    // case and gets its own entry.
    for (const char* text : {"Smith", "Jones", "Smith", "smith"})
        history.AddString(text);
    ASSERT_EQ(history.Count(), 3);
    char entry[FindReplaceStrings::EntrySize];
    std::string all;
    for (int i = 0; history.RetrieveString(i, entry); ++i)
        all += std::string(entry) + ";";
    EXPECT_EQ(all, "Smith;Jones;smith;");
    EXPECT_FALSE(history.RetrieveString(3, entry));
    // An entry is cut to its 255 bytes where a character begins.
    history.AddString((std::string(254, 'x') + "\xC3\xA9").c_str());
    ASSERT_TRUE(FindReplaceListFnc(3, &history, entry));
    EXPECT_EQ(std::strlen(entry), 254u);
}

TEST(EditDocumentTest, TheEditorUnitWritesIntoTheAttachedDocumentOnly) {
    UnitsInitialize();
    // The output procedure is set while no document is attached, so the line written next has
    // nowhere to go and is dropped.
    EditorUnit->SetIOProc(IOTextOutput, EditorOutput, nullptr);
    fmtOutputUnit(EditorUnit, "dropped %d\n", 1);
    {
        // The inner scope ends the document's life while the unit lives on; by then the unit's
        // info must be null again, which the last check looks at.
        PlainTextDocument document;
        document.AttachEditorUnit();
        fmtOutputUnit(EditorUnit, "round %d of %s\n", 3, "Open");
        EXPECT_EQ(document.output, "round 3 of Open\n");
        // The end of the document is answered with TRUE but adds nothing to the output.
        EXPECT_TRUE(EditorOutput(OutputEndDocument, &document, nullptr));
        EXPECT_EQ(document.output, "round 3 of Open\n");
    }
    // The document is gone: output is dropped, not written into freed memory.
    fmtOutputUnit(EditorUnit, "after %d\n", 2);
    EXPECT_EQ(EditorUnit->info, nullptr);
}

} // namespace
