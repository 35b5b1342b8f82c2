// Text windows over the editing component: opening (converted, bounded), saving through
// the checked save, output appended at the end in buffered pieces, named undo
// operations, and requests from another thread.
#include "base/Clock.h"
#include "shell/CommandCodes.h"
#include "shell/EToolBar.h"
#include "shell/EApplication.h"
#include "documents/ETextDocument.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFilePanels.h"
#include "support/TempFolder.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The time every fixture test sees through FakeClock. It moves only when a test changes it, so
// pauses are measured without waiting. SetUp does not set it back, so a test that moves it forward
// leaves it there for later tests in the same run.
std::time_t fakeNow = 1741338300; // 7 March 2025
std::time_t FakeClock() {
    return fakeNow;
}

// GoogleTest builds a new fixture for each test, so application, alert script and folder are new
// each time. NumberAnonymous, the clock and TextHold are not members and outlive the fixture,
// which is why SetUp sets them.
class TextDocumentTest : public testing::Test {
  protected:
    void SetUp() override {
        app.Host().ShowFrame();
        // Tests that expect NONAME00.TXT depend on this: without it the number would carry on from
        // windows opened by earlier tests.
        NumberAnonymous = 0;
        SetClock(FakeClock);
        // With TextHold on, InsertText may keep output in its buffer. Tests that need each text in
        // the window at once turn it off, and TearDown turns it on again.
        TextHold = TRUE;
    }
    void TearDown() override {
        // Whatever a failed test left open goes without a question.
        while (EDocument* document = app.FirstDoc())
            document->DoGoAway();
        SetClock(nullptr);
        TextHold = TRUE;
    }

    // A new untitled text window holding text, the caret at its end.
    ETextDocument* NewDocument(const std::string& text = "") {
        auto* document = new ETextDocument;
        document->DoNew();
        // Unbuffered insertion puts the text in the component straight away, so a test can check
        // text and offsets without a flush. The text passes as a C string and so ends at its first
        // zero byte.
        document->InsertUnbufferedText(text.c_str());
        return document;
    }

    static QWidget* View(ETextDocument* document) {
        // The handle becomes a QObject pointer first and a QMdiSubWindow pointer second, so the
        // document's window must be an MDI subwindow. A null handle stays null and gives a null
        // view.
        auto* window = static_cast<QMdiSubWindow*>(static_cast<QObject*>(document->PlatformWindow()));
        return window ? window->widget() : nullptr;
    }

    // Types keys into the view as a person would, then lets it update.
    static void Type(ETextDocument* document, const std::string& keys,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (char c : keys) {
            // Qt's key codes for letters follow the capitals, so 'c' gives Key_A + 2, which is
            // Key_C. Other characters are passed by their own code: 'X' is already Key_X.
            int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : c;
            // The text keeps the character's case, which the key code has lost. With Control held
            // the event carries no text, so the view sees a command key and has nothing to insert.
            QKeyEvent press(QEvent::KeyPress, key, modifiers,
                            modifiers & Qt::ControlModifier ? QString() : QString(QChar(c)));
            QApplication::sendEvent(View(document), &press);
        }
        // sendEvent returns after the view has handled the key, but work that was posted meanwhile
        // waits for this pass of the event loop.
        QApplication::processEvents();
    }

    static std::string UndoName(ETextDocument* document) {
        char name[UndoNameSize];
        // No operation to undo gives an empty string, so the unfilled buffer is never read and a
        // comparison with an expected name simply fails.
        return document->GetUndoOperation(name) ? name : "";
    }

    // Declared first so that it is constructed before the alert script and the folder and
    // destroyed after them.
    EApplication app{"Test", applicationArgc, applicationArgv};
    ScriptedAlerts unexpected; // an alert no test asked for fails it instead of waiting
    TempFolder folder;
};

TEST_F(TextDocumentTest, UntitledWindowsAreNumberedInOrder) {
    NumberAnonymous = 0;
    ETextDocument* first = NewDocument();
    ETextDocument* second = NewDocument();
    char title[WindowTitleSize];
    first->GetTitle(title);
    EXPECT_STREQ(title, "NONAME00.TXT");
    second->GetTitle(title);
    EXPECT_STREQ(title, "NONAME01.TXT");
    EXPECT_TRUE(first->IsUntitled());
    first->DoGoAway();
    second->DoGoAway();
}

TEST_F(TextDocumentTest, AFileOpensAsUtf8WithItsBytesInPlace) {
    // The 511 letters put the CR at offset 511, the last of the first 512 bytes, and the LF at
    // offset 512, the first of the next. Reading in pieces of 512 bytes therefore splits the pair.
    std::string lineAcrossPieces = std::string(511, 'x') + "\r\n" + "y";
    // Text and bytes are std::string because one case holds a zero byte: built with an explicit
    // length of 5 it stays whole, where a plain literal would stop after "a". In the Windows-1252
    // case E9 is followed by a blank, which is not valid UTF-8, so the bytes must be converted: E9
    // to C3 A9 and 80 to E2 82 AC.
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 stays as it is", "caf\xC3\xA9 \xE2\x82\xAC\n", "caf\xC3\xA9 \xE2\x82\xAC\n"},
        {"Windows-1252 is converted", "caf\xE9 \x80\n", "caf\xC3\xA9 \xE2\x82\xAC\n"},
        {"a zero byte keeps the rest", std::string("a\0b\nc", 5), std::string("a\0b\nc", 5)},
        {"CR LF across 512 bytes stays a pair", lineAcrossPieces, lineAcrossPieces},
    };
    for (const Case& c : cases) {
        std::string path = folder.Write("in.txt", c.bytes);
        auto* document = new ETextDocument;
        ScriptedFilePanels panels;
        // The choice is set before DoOpen because the file panel is asked for, and answered,
        // inside that call.
        panels.Choose(path);
        ASSERT_TRUE(document->DoOpen()) << c.what;
        EXPECT_EQ(document->Text(), c.text) << c.what;
        EXPECT_FALSE(document->HasBeenModified()) << c.what;
        EXPECT_FALSE(document->IsReadOnly()) << c.what;
        EXPECT_EQ(document->Path(), path) << c.what;
        document->DoGoAway();
    }
}

TEST_F(TextDocumentTest, AFileTooLargeToOpenSaysSoAndOpensNothing) {
    std::string path = folder.Write("huge.txt", "");
    // truncate extends the empty file to one byte over the limit without the test having to write
    // that much data.
    ASSERT_EQ(truncate(path.c_str(), TextFileLimit + 1), 0);
    auto* document = NewDocument("kept");
    ScriptedFilePanels panels;
    // Takes the alerts of this test in place of the fixture's script, which would fail on them.
    ScriptedAlerts alerts;
    panels.Choose(path);
    alerts.ExpectAlert();
    EXPECT_FALSE(document->DoOpen());
    EXPECT_EQ(alerts.Last(), TextFileTooLargeText);
    EXPECT_EQ(document->Text(), "kept");
    char title[WindowTitleSize];
    document->GetTitle(title);
    // A refused file must not give the window its name either; title and text both stay as they
    // were.
    EXPECT_STRNE(title, path.c_str());
    document->DoGoAway();
}

TEST_F(TextDocumentTest, SavingWritesEveryLineWholeAndAddsNoBlankLine) {
    // A line of 1000 characters shows up any splitting of long lines on the way in or out. The
    // empty third line and the final line end show up one that is dropped or doubled.
    std::string longLine(1000, 'w');
    std::string original = longLine + "\nsecond line\n\nlast\n";
    std::string path = folder.Write("round.txt", original);
    auto* document = new ETextDocument;
    {
        ScriptedFilePanels panels;
        panels.Choose(path);
        ASSERT_TRUE(document->DoOpen());
    }
    // Saved twice: the file stays byte for byte what it was.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass catches damage that builds up, such as one more blank line at the end
        // with every save.
        ASSERT_TRUE(document->DoSave());
        EXPECT_EQ(TempFolder::Read(path), original) << "pass " << pass;
    }
    // Trailing blanks and carriage returns go; the last line gets its line end.
    document->SetSelection(0, document->SelectEOF());
    document->DoClear();
    // Three kinds of ending in one text: "a" loses its two blanks and the CR before the LF, the
    // lone CR after "b" counts as a line end, and "c" has none and gets one.
    document->InsertUnbufferedText("a  \r\nb\rc");
    ASSERT_TRUE(document->DoSave());
    EXPECT_EQ(TempFolder::Read(path), "a\nb\nc\n");
    document->DoGoAway();
}

TEST_F(TextDocumentTest, AFailedSaveKeepsTheOldFileSaysWhyAndLeavesTheWindowModified) {
    std::string path = folder.Write("kept.txt", "old contents\n");
    auto* document = new ETextDocument;
    {
        ScriptedFilePanels panels;
        panels.Choose(path);
        ASSERT_TRUE(document->DoOpen());
    }
    document->MoveToEOF();
    // 100,000 bytes are far more than the 4,096 allowed below, so the write fails partway.
    document->InsertUnbufferedText(std::string(100000, 'n').c_str());
    ASSERT_TRUE(document->HasBeenModified());
    // Files may not grow beyond 4 KB while the save runs (root writes anywhere, but
    // not past this limit).
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    // Declared outside the block so that the result can be checked after the limit object is gone,
    // when the checks can read and print freely.
    LOGICAL saved;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        saved = document->DoSave();
    }
    EXPECT_FALSE(saved);
    // rfind with position 0 matches only at the start, so this tests the prefix. The system's
    // reason that follows is left open.
    EXPECT_EQ(alerts.Last().rfind("Cannot Save (cannot write: ", 0), 0u) << alerts.Last();
    EXPECT_EQ(TempFolder::Read(path), "old contents\n");
    EXPECT_TRUE(document->HasBeenModified());
    // The empty braces are the end iterator. kept.txt is the one entry that belongs here, so a
    // count of 2 means a leftover.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "the temporary file was left behind";
    document->DoGoAway();
}

TEST_F(TextDocumentTest, ReadOnlyAndSelectionOnlySaves) {
    auto* document = NewDocument("alpha beta gamma");
    std::string path = folder.File("part.txt");
    // Save As with "Selected Text Only?" answered Yes writes the selection only and
    // keeps the window's name and modified state.
    document->SetSelection(6, 10);
    {
        ScriptedFilePanels panels;
        ScriptedAlerts alerts;
        panels.Choose(path);
        alerts.Answer(TRUE);
        ASSERT_TRUE(document->DoSaveAs());
        EXPECT_EQ(alerts.Last(), SelectedOnlyQuestion);
    }
    EXPECT_EQ(TempFolder::Read(path), "beta\n");
    char title[WindowTitleSize];
    document->GetTitle(title);
    EXPECT_STREQ(title, "NONAME00.TXT");
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_TRUE(document->HasBeenModified());
    // The whole text under a new name renames the window.
    document->SetInsertionPosition(0);
    {
        ScriptedFilePanels panels;
        panels.Choose(path);
        ASSERT_TRUE(document->DoSaveAs());
    }
    EXPECT_EQ(TempFolder::Read(path), "alpha beta gamma\n");
    EXPECT_FALSE(document->IsUntitled());
    EXPECT_FALSE(document->HasBeenModified());
    // A read-only document refuses to save over its file.
    document->InsertUnbufferedText("x");
    document->SetReadOnlyFlag(TRUE);
    {
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        EXPECT_FALSE(document->DoSave());
        EXPECT_EQ(alerts.Last(), ReadOnlyText);
    }
    EXPECT_TRUE(document->HasBeenModified());
    EXPECT_EQ(TempFolder::Read(path), "alpha beta gamma\n");
    document->SetReadOnlyFlag(FALSE);
    document->SetModifiedFlag(FALSE);
    document->DoGoAway();
}

// Save asks before it replaces a file that another program changed since the window
// opened or last saved it, whether the change made it longer or kept its length: No keeps
// that file and the window's changes unsaved, Yes saves. The window's own writes (Save,
// Save As over its own file) are no such change.
TEST_F(TextDocumentTest, SaveAsksBeforeReplacingAFileAnotherProgramChanged) {
    const struct {
        const char* what;
        const char* outside;
    } changes[] = {
        {"a longer file", "first line\nadded by another program\n"},
        {"a file of the same length", "FIRST LINE\n"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        std::string path = folder.Write("notes.txt", "first line\n");
        // Another program's write at the same size may fall in the same clock tick.
        timespec past[2] = {{1700000000, 0}, {1700000000, 0}};
        // Sets the access and modification times before the window opens the file, so the time
        // seen at opening is well in the past. Both "first line" and "FIRST LINE" with their line
        // ends are 11 bytes, so in that case the time has to reveal the change.
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
        auto* document = new ETextDocument;
        {
            ScriptedFilePanels panels;
            panels.Choose(path);
            ASSERT_TRUE(document->DoOpen());
        }
        document->MoveToEOF();
        document->InsertUnbufferedText("typed in the window\n");
        folder.Write("notes.txt", c.outside);
        const std::string question = "\"" + path + "\"" + ChangedOutsideText;
        ScriptedAlerts alerts;
        // The answer is queued before the save that asks. After No, the file must hold the other
        // program's text and the window must still count as modified.
        alerts.Answer(0);
        EXPECT_FALSE(document->DoSave());
        EXPECT_EQ(alerts.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(TempFolder::Read(path), c.outside);
        EXPECT_TRUE(document->HasBeenModified());
        alerts.Answer(1);
        EXPECT_TRUE(document->DoSave());
        // Yes replaces the file with the window's text; the other program's change is not merged
        // in.
        EXPECT_EQ(TempFolder::Read(path), "first line\ntyped in the window\n");
        // The window's own writes ask nothing.
        document->InsertUnbufferedText("and more\n");
        EXPECT_TRUE(document->DoSave());
        // Writing only "first" over the window's own file changes its size and time without
        // renaming anything. The plain Save further down must still recognise that as the window's
        // own write and restore the whole text without asking.
        document->SetSelection(0, 5);
        {
            ScriptedFilePanels panels;
            panels.Choose(path);
            alerts.Answer(TRUE);
            EXPECT_TRUE(document->DoSaveAs());
        }
        EXPECT_EQ(TempFolder::Read(path), "first\n");
        document->SetInsertionPosition(0);
        EXPECT_TRUE(document->DoSave());
        EXPECT_EQ(TempFolder::Read(path), "first line\ntyped in the window\nand more\n");
        // Texts holds every alert since the script was made: one question for No, one for Yes and
        // the selection question. The other saves added none.
        EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{question, question, SelectedOnlyQuestion}));
        document->DoGoAway();
    }
}

// Save As of the whole text makes the chosen file the window's own: Save then asks about
// that file's changes by another program, and about no change of the file the window had
// before, whether the window was untitled or opened from a file.
TEST_F(TextDocumentTest, SaveAsMakesTheChosenFileTheOneSaveAsksAbout) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened from a file" : "untitled");
        std::string before = folder.Write("before.txt", "first line\n");
        // The file the window had is older than any it writes.
        timespec past[2] = {{1700000000, 0}, {1700000000, 0}};
        // If Save went on comparing with before.txt after the rename, the newer file's time would
        // differ from this old one and the save below would ask.
        ASSERT_EQ(utimensat(AT_FDCWD, before.c_str(), past, 0), 0);
        std::string path = folder.File(opened ? "renamed.txt" : "named.txt");
        ETextDocument* document = nullptr;
        if (opened) {
            document = new ETextDocument;
            ScriptedFilePanels panels;
            panels.Choose(before);
            ASSERT_TRUE(document->DoOpen());
        } else {
            document = NewDocument("first line\n");
        }
        {
            ScriptedFilePanels panels;
            panels.Choose(path);
            ASSERT_TRUE(document->DoSaveAs());
        }
        document->MoveToEOF();
        document->InsertUnbufferedText("typed\n");
        ScriptedAlerts alerts;
        if (opened) {
            EXPECT_TRUE(document->DoSave());
            EXPECT_TRUE(alerts.Texts().empty()) << "the window's own file changed only by the window";
            EXPECT_EQ(TempFolder::Read(path), "first line\ntyped\n");
        } else {
            // The new contents are longer than the 11 bytes the window saved, so the change can be
            // told by length even within one clock tick.
            folder.Write("named.txt", "first line\nadded by another program\n");
            alerts.Answer(0);
            EXPECT_FALSE(document->DoSave());
            EXPECT_EQ(alerts.Texts(), std::vector<std::string>{"\"" + path + "\"" + ChangedOutsideText});
            EXPECT_EQ(TempFolder::Read(path), "first line\nadded by another program\n");
            // Only this branch needs it: the refused save leaves the window modified, while the
            // other branch has just saved.
            document->SetModifiedFlag(FALSE);
        }
        document->DoGoAway();
    }
}

TEST_F(TextDocumentTest, OutputGoesAtTheEndAndLeavesTheSelectionAlone) {
    auto* document = NewDocument("first line\nsecond line\n");
    document->SetSelection(0, 5);
    document->InsertText("report 1\n");
    document->InsertText("report 2\n");
    // Both reports may still be in the buffer, since the clock stands still and TextHold is on;
    // ShowOutput puts them into the text before it is compared.
    document->ShowOutput(TRUE);
    EXPECT_EQ(document->Text(), "first line\nsecond line\nreport 1\nreport 2\n");
    EXPECT_EQ(document->SelectStart(), 0);
    EXPECT_EQ(document->SelectEnd(), 5);
    // A caret at the end follows the output.
    document->MoveToEOF();
    document->InsertText("report 3\n");
    document->ShowOutput(TRUE);
    // The caret started at the old end and the end has moved by the length of the report, so
    // equality shows that the caret moved too.
    EXPECT_EQ(document->SelectStart(), document->SelectEOF());
    document->SetModifiedFlag(FALSE);
    document->DoGoAway();
}

TEST_F(TextDocumentTest, OutputIsBufferedUntilAPauseAFullBufferOrShowOutput) {
    auto* document = NewDocument();
    // Each line is 40 bytes, so 100 of them make 4,000, below the 5,000 that would force the
    // buffer out. The clock does not move during the loop, so no pause does so either.
    std::string line = std::string(39, 'l') + "\n";
    for (int i = 0; i < 100; ++i)
        document->InsertText(line.c_str());
    EXPECT_EQ(document->SelectEOF(), 0) << "held while output keeps coming";
    fakeNow += OutputPauseSeconds;
    // The 4,000 held bytes go in, but these 14 stay in the buffer, so the length is 4,000 here and
    // 4,014 only after FlushBuffer.
    document->InsertText("after a pause\n");
    EXPECT_EQ(document->SelectEOF(), 4000) << "the first output after a pause lets the buffer out";
    document->FlushBuffer();
    EXPECT_EQ(document->SelectEOF(), 4014);

    // A buffer that would pass 5,000 bytes goes in first; a text of 5,000 bytes or more
    // goes in whole, after it.
    document->InsertText(std::string(4999, 'b').c_str());
    // 4,999 and 2 make 5,001, over the limit: the 4,999 go into the text and "cc" starts the
    // buffer again.
    document->InsertText("cc");
    EXPECT_EQ(document->SelectEOF(), 4014 + 4999);
    document->InsertText(std::string(6000, 'd').c_str());
    EXPECT_EQ(document->SelectEOF(), 4014 + 4999 + 2 + 6000);
    std::string text = document->Text();
    // The waiting "cc" must come before the 6,000 bytes that went in directly, or output would
    // appear out of order.
    EXPECT_EQ(text.substr(4014 + 4999, 3), "ccd");
    document->ShowOutput(TRUE);
    document->SetModifiedFlag(FALSE);
    document->DoGoAway();
}

TEST_F(TextDocumentTest, OneUndoTakesBackWhatWasTypedBeforeTheSelectionChanged) {
    auto* document = NewDocument("0123456789");
    document->SetModifiedFlag(FALSE);
    document->Select();
    document->MoveToEOF();
    Type(document, "abc");
    EXPECT_EQ(document->Text(), "0123456789abc");
    EXPECT_TRUE(document->TypingGroupOpen());
    document->SetSelection(0, 3);
    QApplication::processEvents();
    // Painting the view makes sure that work left until the next update has run before the group
    // is checked.
    View(document)->grab();
    EXPECT_FALSE(document->TypingGroupOpen()) << "selecting text closes the typing operation";
    EXPECT_EQ(UndoName(document), "Typing");
    document->DoUndo();
    EXPECT_EQ(document->Text(), "0123456789");
    EXPECT_FALSE(document->CanUndo()) << "one component action, one named operation";
    document->DoRedo();
    EXPECT_EQ(document->Text(), "0123456789abc");

    // Shifted keys are typing too; a key with Command is a command, not typing.
    document->SetModifiedFlag(FALSE);
    Type(document, "X", Qt::ShiftModifier);
    EXPECT_TRUE(document->TypingGroupOpen());
    // Undo arrives while the typing operation is still open and must take back the "X" all the
    // same.
    document->DoUndo();
    EXPECT_EQ(document->Text(), "0123456789abc");
    document->SetInsertionPosition(0);
    // On macOS Qt reports the Command key as ControlModifier, so this stands for a Command key
    // press.
    Type(document, "j", Qt::ControlModifier);
    EXPECT_FALSE(document->TypingGroupOpen());
    // Cutting is the operation "Delete" and pasting "Paste", each one Undo.
    document->SetSelection(0, 4);
    document->DoCut();
    EXPECT_EQ(UndoName(document), "Delete");
    document->MoveToEOF();
    document->DoPaste();
    EXPECT_EQ(UndoName(document), "Paste");
    EXPECT_EQ(document->Text(), "456789abc0123");
    document->DoUndo();
    EXPECT_EQ(document->Text(), "456789abc");
    document->DoUndo();
    EXPECT_EQ(document->Text(), "0123456789abc");
    // Moving the caret without typing leaves no operation behind.
    document->SetModifiedFlag(FALSE);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(View(document), &right);
    // Closes any group the arrow key may have opened. A group in which no text changed must not
    // become an operation.
    document->EndTypingGroup();
    EXPECT_FALSE(document->CanUndo());
    document->DoGoAway();
}

TEST_F(TextDocumentTest, ChangesOfTheComponentOutsideAnOperationEachGetOne) {
    auto* document = NewDocument();
    document->SetModifiedFlag(FALSE);
    // With holding off, InsertText changes the component at once and outside any operation the
    // test has opened, so the change must receive an operation of its own, named "Output".
    TextHold = FALSE;
    document->InsertText("out\n");
    EXPECT_EQ(UndoName(document), "Output");
    document->DoUndo();
    EXPECT_EQ(document->Text(), "");
    EXPECT_FALSE(document->CanUndo());
    document->DoGoAway();
}

TEST_F(TextDocumentTest, AnotherThreadsRequestsArePerformedOnTheMainThreadInOrder) {
    auto* document = NewDocument("start\n");
    TextHold = FALSE;
    std::atomic<bool> done{false};
    // A plain variable is enough: the writer sets it before done, and it is read only after join.
    // -1 means that it was never set.
    long lengthSeen = -1;
    std::thread writer([&] {
        for (int i = 0; i < 50; ++i)
            document->InsertText(("line " + std::to_string(i) + "\n").c_str());
        document->SetReadOnlyFlag(TRUE); // does not wait
        // These queries need answers from the main thread, after the requests sent before them. -2
        // would mean that the read-only request had not yet taken effect; the full length shows
        // that all 50 lines were in.
        lengthSeen = document->IsReadOnly() ? document->SelectEOF() : -2;
        done = true;
    });
    // The main thread has to keep handling events while the writer runs. Joining straight away
    // would leave the writer waiting for answers that nobody gives.
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    writer.join();
    std::string expected = "start\n";
    for (int i = 0; i < 50; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(document->Text(), expected);
    EXPECT_EQ(lengthSeen, static_cast<long>(expected.size()));
    document->SetReadOnlyFlag(FALSE);
    document->SetModifiedFlag(FALSE);
    document->DoGoAway();
}

TEST_F(TextDocumentTest, MergingAFileAndUndoingRemovesExactlyTheMergedText) {
    std::string path = folder.Write("merge.txt", "merged\n");
    auto* document = NewDocument("one\ntwo\n");
    // Offset 4 lies just after "one" and its line end, so the merged file lands between the two
    // lines.
    document->SetInsertionPosition(4);
    {
        ScriptedFilePanels panels;
        panels.Choose(path);
        ASSERT_TRUE(document->DoImport());
    }
    EXPECT_EQ(document->Text(), "one\nmerged\ntwo\n");
    EXPECT_EQ(UndoName(document), "File Merge");
    document->DoUndo();
    EXPECT_EQ(document->Text(), "one\ntwo\n");
    document->SetModifiedFlag(FALSE);
    document->DoGoAway();
}

TEST_F(TextDocumentTest, TheToolbarAndPropertiesOfATextWindow) {
    auto* document = NewDocument("one two");
    document->Select();
    ASSERT_NE(document->ToolbarStrip(), nullptr);
    std::string items;
    // Rows count from 1 up to and including TBCount. A row without an ID is a separator and is
    // written as a bar.
    for (long row = 1; row <= document->ToolbarStrip()->TBCount(); ++row)
        items +=
            std::string(document->ToolbarStrip()->TBID(row) ? document->ToolbarStrip()->TBID(row) : "|") +
            " ";
    EXPECT_EQ(items, "Save Print SelectAll | Cut Copy Paste Search ");
    EToolBarStrip::ItemChosen(8);
    EXPECT_EQ(document->SelectStart(), 0);
    EXPECT_EQ(document->SelectEnd(), 7);
    ScriptedDialogs dialogs;
    // The script is laid down before the menu command, because the dialog runs inside MenuRespond.
    // The checks run while it is open, then the press closes it.
    dialogs.Expect("PropertiesDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(3), "NONAME00.TXT");
            EXPECT_EQ(d.ItemText(5), EditFileDescription);
            EXPECT_FALSE(d.IsVisible(7)) << "an untitled window has no path";
        })
        .Press(1);
    app.MenuRespond(CmdProperties);
    // The window stays open here; TearDown closes it.
    document->SetModifiedFlag(FALSE);
}

TEST_F(TextDocumentTest, TheWindowLooksLikeATextEditor) {
    auto* document = NewDocument();
    for (int i = 1; i <= 30; ++i)
        document->InsertUnbufferedText(("Pairing Section Open, Round " + std::to_string(i) +
                                        "   Smith, John (1850) vs Jones, Ann (1720)\n")
                                           .c_str());
    document->Select();
    QWidget* window = static_cast<QMdiSubWindow*>(static_cast<QObject*>(document->PlatformWindow()));
    // A fixed size keeps the picture the same size from run to run. The events after it let the
    // resize and layout take effect before the grab.
    window->resize(640, 400);
    QApplication::processEvents();
    // Only the writing of the picture is checked; its look is for a person to judge. The relative
    // name puts it in the working directory.
    EXPECT_TRUE(window->grab().save(QStringLiteral("TextWindow.png")));
    document->SetModifiedFlag(FALSE);
    document->DoGoAway();
}

} // namespace
