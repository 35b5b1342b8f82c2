// I/O units: the open rules and their fallbacks, access checks, line-end folding per
// unit, bytes above 0x7F, checked writes, aliases and the manager.
#include "base/Errors.h"
#include "base/Files.h"
#include "base/FormatEngine.h"
#include "support/ChildRun.h"
#include "support/ScriptedFilePanels.h"
#include "support/TempFolder.h"
#include "base/Units.h"
#include "support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs work and answers the numbered error it raised, 0 when none.
template <typename... Args> std::string Message(long code, Args&&... args) {
    // The text is cut to this buffer when it is too long; the last test of the file relies on
    // that.
    char text[ErrorMessageSize];
    ErrorMessageText(text, sizeof text, code, args...);
    return text;
}

// Numbered errors are thrown as int, so only those are turned into a result. An exception of
// another type passes through and fails the test.
template <typename Work> long RaisedBy(Work work) {
    try {
        work();
    } catch (int code) {
        return code;
    }
    return 0;
}

// Units live in the global Manager and outlast a test, so the fixture remembers the ones a test
// made and drops them afterwards. Messages are recorded in shownMessages instead of being shown.
class UnitsTest : public testing::Test {
  protected:
    void SetUp() override {
        errorOpenFile(ErrorMessageFileName);
        errorSetFunction(RecordMessage);
        shownMessages.clear();
        // The default path, the interactive flag and the search path are shared by the whole
        // process and all influence how a file is found or reported, so each test starts with them
        // empty or off.
        DefaultPath[0] = 0;
        interactive = FALSE;
        SearchPathClear();
    }
    void TearDown() override {
        for (UNIT* unit : made) {
            // Closing a fixed unit raises 1805, so the mark is taken off before the unit is
            // dropped.
            unit->mode &= ~UnitFixed;
            Manager.DropUnit(unit);
        }
        errorSetFunction(nullptr);
        SearchPathClear();
        interactive = FALSE;
    }
    // An empty file name becomes a null pointer, which gives a unit without a file.
    UNIT* Make(const char* name, const std::string& file, int mode) {
        UNIT* unit = UNIT::SetSpecs(name, file.empty() ? nullptr : file.c_str(), mode);
        Keep(unit);
        return unit;
    }
    // Dropped at the end of the test (SetSpecs answers the same unit for the same name).
    void Keep(UNIT* unit) {
        // The same name gives the same pointer again, as "CASE" does for each row of a table;
        // listed twice, it would be dropped twice.
        if (std::find(made.begin(), made.end(), unit) == made.end()) made.push_back(unit);
    }
    // The bytes arrive as short, so that the end, -1, stays apart from the byte 0xFF, which is
    // 255. They are narrowed to char only after that comparison.
    static std::string ReadAll(UNIT* unit) {
        std::string text;
        for (short c = unit->InputText(0); c != -1; c = unit->InputText(0))
            text += static_cast<char>(c);
        return text;
    }

    TempFolder folder;
    std::vector<UNIT*> made;
};

} // namespace

TEST_F(UnitsTest, OpenStatesAndFallbacks) {
    folder.Write("full.txt", "abc");
    folder.Write("empty.txt", "");
    // The rows build on each other and must keep their order. "full.txt" starts as "abc", writing
    // X without create makes it "Xbc", and the append row then finds that and leaves "XbcX". The
    // state is 2 for a file opened as it is, also when append had to make it, and 3 for write and
    // create.
    struct Case {
        const char* file;
        int mode;
        int state;
        const char* contentsAfterWritingX; // nullptr: nothing written
    } cases[] = {
        {"full.txt", 0, 2, nullptr}, // read
        {"full.txt", 1, 2, "Xbc"},   // write without create: the file is kept
        {"new17.txt", 17, 2, "X"},   // write and append creates a missing file
        {"full.txt", 17, 2, "XbcX"}, // and writes at its end
        {"created.txt", 3, 3, "X"},  // write and create
        {"empty.txt", 3, 3, "X"},
    };
    for (const Case& c : cases) {
        std::string path = folder.File(c.file);
        UNIT* unit = Make("CASE", path, c.mode);
        EXPECT_EQ(unit->OpenFile(c.mode, 2), c.state) << c.file << " " << c.mode;
        ASSERT_NE(unit->file, nullptr);
        EXPECT_EQ(std::string(unit->FileName()), path);
        if (c.contentsAfterWritingX) {
            char text[] = "X";
            EXPECT_TRUE(unit->OutputText(OutputLine, text));
        }
        unit->Close();
        // The contents are compared after Close, since a created file takes its place only then.
        if (c.contentsAfterWritingX) {
            EXPECT_EQ(TempFolder::Read(path), c.contentsAfterWritingX) << c.file;
        }
        EXPECT_EQ(unit->file, nullptr);
        // Closing also resets the mode, so the next row can open the same unit in another way.
        EXPECT_EQ(unit->mode, 0);
    }
    EXPECT_TRUE(shownMessages.empty());
}

// Tried as an ordinary user, for whom permissions hold: a superuser writes any file.
TEST_F(UnitsTest, UnwritableFileFallsBackToReading) {
    // The child runs as another user, who must be able to enter the temporary folder to reach the
    // file at all.
    chmod(folder.Path().c_str(), 0755);
    std::string path = folder.Write("locked.txt", "data");
    chmod(path.c_str(), 0444);
    // The child's results come back as one string and are checked here in the parent. "1 data 0"
    // reads: opened for reading only (1), the contents still readable, and the create-mode open
    // refused (0).
    std::string answer = RunInChild(
        [&] {
            UNIT* unit = Make("LOCKED", path, 1);
            std::string said = std::to_string(unit->OpenFile(1, 2));
            said += " " + ReadAll(unit);
            unit->Close();
            // A create-mode open must not replace a file that may not be written.
            UNIT* create = Make("LOCKEDC", path, 3 | UnitQuiet);
            return said + " " + std::to_string(create->OpenFile(3 | UnitQuiet, 2));
        },
        true);
    if (answer == ChildNoOrdinaryUser) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "1 data 0");
    // The refused create must leave the old contents, even though the folder itself belongs to the
    // test.
    EXPECT_EQ(TempFolder::Read(path), "data");
}

// A folder is no file to read: it opens neither for writing nor, as it did once, for
// reading, whoever runs the test.
TEST_F(UnitsTest, AFolderOpensNeitherWay) {
    // The quiet mode keeps the failure from leading to a prompt, so the one recorded message is
    // all that happens.
    UNIT* folderUnit = Make("FOLDER", folder.Path(), 1 | UnitQuiet);
    EXPECT_EQ(folderUnit->OpenFile(1 | UnitQuiet, 2), 0);
    EXPECT_EQ(folderUnit->file, nullptr);
    EXPECT_EQ(shownMessages, std::vector<std::string>{Message(1803, folder.Path().c_str())});
}

TEST_F(UnitsTest, MissingFileWarnsUnlessInteractiveThenAsks) {
    ScriptedFilePanels panels;
    std::string absent = folder.File("missing.txt");
    struct Case {
        LOGICAL interactiveOn;
        int mode;
        bool asks;
        size_t warnings;
    } cases[] = {
        {FALSE, 1, true, 1},
        {TRUE, 1, true, 0},
        {FALSE, 1 | UnitQuiet, false, 1},
        {FALSE, 0, true, 1},
    };
    for (const Case& c : cases) {
        shownMessages.clear();
        interactive = c.interactiveOn;
        // An answer is queued only for the rows that should ask. Pending must then be 0, which
        // shows that the prompt took it; an interactive run goes to the prompt without the
        // warning, a quiet one warns without asking.
        if (c.asks) panels.PromptAnswer("", 0);
        UNIT* unit = Make("MISSING", absent, c.mode);
        EXPECT_EQ(unit->OpenFile(c.mode, 2), 0);
        EXPECT_EQ(unit->file, nullptr);
        EXPECT_EQ(shownMessages.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(shownMessages[0], "The file " + absent + " could not be opened.");
        }
        EXPECT_EQ(panels.Pending(), 0u);
    }
    ASSERT_FALSE(panels.Requests().empty());
    EXPECT_EQ(panels.Requests()[0].kind, "prompt");
    // The prompt is given the name of the unit, not the path that failed.
    EXPECT_EQ(panels.Requests()[0].name, "MISSING");
}

TEST_F(UnitsTest, UnnamedUnitAsksForAName) {
    ScriptedFilePanels panels;
    UNIT* unit = Make("REPORT", "", 3);
    // The number queued with an empty name is what OpenFile hands back: 0 and -1 stay apart, so a
    // caller can tell the two answers from each other. In both cases no file is open.
    panels.PromptAnswer("", 0);
    EXPECT_EQ(unit->OpenFile(3, 2), 0);
    EXPECT_EQ(unit->file, nullptr);
    panels.PromptAnswer("", -1);
    EXPECT_EQ(unit->OpenFile(3, 2), -1);
    std::string chosen = folder.File("chosen.txt");
    // A chosen name becomes the unit's file name and is opened with the mode asked for, hence
    // state 3 as for any created file.
    panels.PromptAnswer(chosen, 3);
    EXPECT_EQ(unit->OpenFile(3, 2), 3);
    EXPECT_EQ(std::string(unit->FileName()), chosen);
    unit->Close();
    // Each of the three opens asked exactly once, because the first two answers left the unit
    // without a name.
    EXPECT_EQ(panels.Requests().size(), 3u);
    EXPECT_EQ(panels.Requests()[2].mode, 3);
    EXPECT_EQ(panels.Requests()[2].fileKind, 2);
}

TEST_F(UnitsTest, SearchPathFindsTheFileInALaterFolder) {
    std::string first = folder.File("first");
    std::string second = folder.File("second");
    mkdir(first.c_str(), 0700);
    mkdir(second.c_str(), 0700);
    folder.Write("second/table.txt", "found");
    SearchPathAdd(first.c_str());
    SearchPathAdd(second.c_str());
    // The folder "elsewhere" does not exist. Only the last part of the path, "table.txt", is
    // looked for in the listed folders; the first has no such file, so the second one must be
    // tried.
    UNIT* unit = Make("SEARCH", folder.File("elsewhere/table.txt"), UnitSearchPath);
    EXPECT_EQ(unit->OpenFile(UnitSearchPath, 2), 2);
    // SpecialPath tells the folder in which the file was found, and the unit takes the full path
    // found as its name.
    EXPECT_EQ(std::string(SpecialPath()), second);
    EXPECT_EQ(std::string(unit->FileName()), second + "/table.txt");
    EXPECT_EQ(ReadAll(unit), "found");
    unit->Close();
}

TEST_F(UnitsTest, AppendNeedingDataRaises1845) {
    std::string empty = folder.Write("empty.txt", "");
    UNIT* unit = Make("LOG", empty, 17 | UnitNeedsData);
    // Appending with UnitNeedsData refuses an empty file, and the unit must not keep the file open
    // after the error. Once the file holds a line the same open succeeds with state 2.
    EXPECT_EQ(RaisedBy([&] { unit->OpenFile(17 | UnitNeedsData, 2); }), 1845);
    EXPECT_EQ(unit->file, nullptr);
    folder.Write("empty.txt", "line\n");
    EXPECT_EQ(unit->OpenFile(17 | UnitNeedsData, 2), 2);
    EXPECT_EQ(RaisedBy([&] { unit->IsOpen(17, 2); }), 1845); // a second open
    unit->Close();
}

TEST_F(UnitsTest, AccessChecks) {
    std::string path = folder.Write("data.txt", "abc");
    UNIT* unit = Make("DATA", path, 1);
    // On a closed unit IsOpen opens the file; on an open one it only compares the access wanted
    // with the access in use.
    ASSERT_EQ(unit->IsOpen(1, 2), 2);
    EXPECT_EQ(unit->IsOpen(0, 2), 2); // written without create: reading agrees
    // Mode 4 asks for binary access while the unit is open for text, which is a conflict whether
    // it reads or writes.
    EXPECT_EQ(RaisedBy([&] { unit->IsOpen(4, 2); }), 1802);
    EXPECT_EQ(
        shownMessages.back(),
        "DATA is already open for Writing In Text Mode; it cannot be used another way at the same time.");
    // CheckAccess answers the bits in conflict instead of raising. The unit is open with 1, and 5
    // is 1 plus 4, so 4 is left.
    EXPECT_EQ(unit->CheckAccess(5), 4);
    unit->Close();

    UNIT* reader = Make("READER", path, 0);
    ASSERT_EQ(reader->IsOpen(0, 2), 2);
    // The rule is not symmetric: a unit opened for writing without create may also be read, but
    // one opened for reading may not be written.
    EXPECT_EQ(RaisedBy([&] { reader->IsOpen(1, 2); }), 1802);
    reader->Close();
}

TEST_F(UnitsTest, FixedUnitCannotBeClosedOrReopenedByName) {
    std::string path = folder.Write("fixed.txt", "abc");
    UNIT* unit = Make("FIXED", path, 0);
    ASSERT_EQ(unit->OpenFile(0, 2), 2);
    // The mark is set after the open, so that the refusals below meet a unit with an open file.
    // TearDown takes it off again.
    unit->mode |= UnitFixed;
    EXPECT_EQ(RaisedBy([&] { unit->Close(); }), 1805);
    EXPECT_EQ(shownMessages.back(), "FIXED is a fixed channel: CLOSE is not allowed on it.");
    EXPECT_NE(unit->file, nullptr);
    // The lower-case name finds the unit "FIXED", so the protection cannot be missed by writing
    // the name in another case.
    EXPECT_EQ(RaisedBy([&] { UNIT::FileSet("fixed", path.c_str(), 0); }), 1805);
    // Reopening with the same reading access is allowed and answers the state 2 of an open file;
    // asking for writing raises the access error 1802.
    EXPECT_EQ(unit->Reopen(UnitFixed), 2);
    EXPECT_EQ(RaisedBy([&] { unit->Reopen(1); }), 1802);
}

TEST_F(UnitsTest, LineEndsFoldPerUnitAndHighBytesAreData) {
    // The text holds all three line ends: CR alone, CR LF and LF alone. Each must arrive as one
    // line feed, so CR LF must not count as two lines.
    std::string mixed = folder.Write("mixed.txt", "a\rb\r\nc\nd");
    UNIT* unit = Make("MIXED", mixed, 0);
    ASSERT_EQ(unit->OpenFile(0, 2), 2);
    EXPECT_EQ(ReadAll(unit), "a\nb\nc\nd");
    unit->Close();

    // One unit stops right after a carriage return; another starts with a line feed.
    UNIT* first = Make("FIRST", folder.Write("first.txt", "x\r"), 0);
    UNIT* second = Make("SECOND", folder.Write("second.txt", "\ny"), 0);
    ASSERT_EQ(first->OpenFile(0, 2), 2);
    ASSERT_EQ(second->OpenFile(0, 2), 2);
    EXPECT_EQ(first->InputText(0), 'x');
    EXPECT_EQ(first->InputText(0), '\n');
    EXPECT_EQ(second->InputText(0), '\n');
    EXPECT_EQ(second->InputText(0), 'y');
    first->Close();
    second->Close();

    // Bytes above 0x7F must come as 128 to 255. Taken as signed char, 0xFF would become -1 and end
    // the file at its first byte.
    UNIT* binary = Make("HIGH", folder.Write("high.txt", "\xFF\xFE\x80z"), 0);
    ASSERT_EQ(binary->OpenFile(0, 2), 2);
    EXPECT_EQ(binary->InputText(0), 255);
    EXPECT_EQ(binary->InputText(0), 254);
    EXPECT_EQ(binary->InputText(0), 128);
    EXPECT_EQ(binary->InputText(0), 'z');
    EXPECT_EQ(binary->InputText(0), -1);
    binary->Close();
}

TEST_F(UnitsTest, MemoryUnitReadsBytesAndWritesCRLF) {
    ELockedHandle handle(1);
    const char bytes[] = "\xFF\xFE\xFD\x80q\r\nr\rs\0t";
    // The size leaves out the array's own closing NUL but keeps the one inside the text. Reading
    // ends at that inner NUL, so the 't' behind it never appears in the result.
    handle.AddData(bytes, sizeof bytes - 1);
    MEMORYUNIT unit;
    unit.SetData(&handle);
    std::vector<short> read;
    for (short c = unit.InputText(0); c != -1; c = unit.InputText(0))
        read.push_back(c);
    EXPECT_EQ(read, (std::vector<short>{255, 254, 253, 128, 'q', '\n', 'r', '\n', 's'}));

    ELockedHandle out(1);
    MEMORYUNIT writer;
    writer.SetData(&out);
    char line[] = "a\nb";
    char title[] = "Title";
    EXPECT_TRUE(writer.OutputText(OutputLine, line));
    // A title is stored as it is, straight after the line, and the end of a page stores nothing;
    // only these three kinds of output are sent here, giving "a", CR LF, "bTitle".
    EXPECT_TRUE(writer.OutputText(OutputStartDocument, title));
    EXPECT_TRUE(writer.OutputText(OutputEndPage, nullptr));
    EXPECT_EQ(std::string(static_cast<char*>(out.Data()), static_cast<size_t>(out.Count())), "a\r\nbTitle");

    // After Rewind the unit reads back what it wrote, and the stored CR LF folds into one line
    // feed again.
    writer.Rewind();
    EXPECT_EQ(writer.InputText(0), 'a');
    EXPECT_EQ(writer.InputText(0), '\n');

    // Memory that becomes a file keeps the line feeds a file unit writes.
    ELockedHandle file(1);
    MEMORYUNIT exported;
    exported.SetData(&file);
    // This must come before the output, because line feeds are converted while they are written.
    exported.KeepLineFeeds();
    EXPECT_TRUE(exported.OutputText(OutputLine, line));
    EXPECT_EQ(std::string(static_cast<char*>(file.Data()), static_cast<size_t>(file.Count())), "a\nb");
}

// A block of many lines goes into memory at once, every line feed as CR LF wherever
// it lies and the rest byte for byte.
TEST_F(UnitsTest, AMemoryUnitTurnsEveryLineFeedOfABlockIntoCRLF) {
    // Every line feed adds one byte: the fourth text has 14 characters with four feeds and is
    // stored in 18. A carriage return standing alone is kept, and a line feed inside quotes is
    // converted like the others.
    struct Case {
        const char* written;
        const char* stored;
    } cases[] = {{"", ""},
                 {"no feed", "no feed"},
                 {"\n", "\r\n"},
                 {"\n\nrow 1\nrow 2\n", "\r\n\r\nrow 1\r\nrow 2\r\n"},
                 {"a\rb\n\"q,\nr\"\n", "a\rb\r\n\"q,\r\nr\"\r\n"}};
    for (const Case& c : cases) {
        ELockedHandle out(1);
        MEMORYUNIT writer;
        writer.SetData(&out);
        std::string text = c.written;
        EXPECT_TRUE(writer.OutputText(OutputLine, text.data()));
        // A second write shows that the first left the stored length right: "end" must follow
        // directly, with no gap, no lost byte and no NUL between them.
        char more[] = "end\n";
        EXPECT_TRUE(writer.OutputText(OutputLine, more));
        EXPECT_EQ(std::string(static_cast<char*>(out.Data()), static_cast<size_t>(out.Count())),
                  std::string(c.stored) + "end\r\n")
            << c.written;
    }
}

TEST_F(UnitsTest, FailedWritesRaise1808) {
    // On Linux every write to this device fails as if the disk were full, so the error needs no
    // full disk. Systems without it skip the test.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    UNIT* text = Make("FULLTEXT", "/dev/full", 3);
    ASSERT_EQ(text->OpenFile(3, 2), 3);
    std::string line(200, 'x');
    line += "\n";
    // Output may wait in a buffer, so the failure can surface in one of the 100 writes or not
    // before Close. Both stand inside the same call, and either way the number must be 1808.
    long raised = RaisedBy([&] {
        for (int i = 0; i < 100; ++i)
            text->OutputText(OutputLine, line.data());
        text->Close();
    });
    EXPECT_EQ(raised, 1808);
    // If a write raised the error, Close was never reached and the file is still open. Closing it
    // now must report the loss again rather than pass quietly.
    if (text->file) {
        EXPECT_EQ(RaisedBy([&] { text->Close(); }), 1808);
    }

    UNIT* binary = Make("FULLBIN", "/dev/full", 7);
    ASSERT_EQ(binary->OpenFile(7, 142), 3);
    char bytes[16] = {};
    // Sixteen bytes may fit in a buffer without reaching the device, so here too Close belongs to
    // the work being checked.
    raised = RaisedBy([&] {
        binary->OutputBinary(bytes, sizeof bytes);
        binary->Close();
    });
    EXPECT_EQ(raised, 1808);
    EXPECT_EQ(shownMessages.back(),
              "The file could not be written completely (the disk may be full or the file "
              "closed). The output is incomplete.");
}

TEST_F(UnitsTest, CreatedFileReplacesTheOldOneOnlyWhenClosed) {
    std::string path = folder.Write("report.txt", "old report");
    UNIT* unit = Make("REPORT", path, 3);
    ASSERT_EQ(unit->OpenFile(3, 2), 3);
    char text[] = "new report\n";
    unit->OutputText(OutputLine, text);
    // Until Close the path still shows the old report, so a run that stops halfway does not leave
    // a half-written file in its place.
    EXPECT_EQ(TempFolder::Read(path), "old report");
    unit->Close();
    EXPECT_EQ(TempFolder::Read(path), "new report\n");
    // TestOpen answers the state an open would give, 3 for write and create, but the finished
    // report must survive it.
    EXPECT_EQ(unit->TestOpen(3, 2), 3);
    EXPECT_EQ(TempFolder::Read(path), "new report\n"); // a test open changes nothing
}

TEST_F(UnitsTest, PositionsRenameAndDelete) {
    std::string path = folder.Write("lines.txt", "one\ntwo\nthree\n");
    UNIT* unit = Make("LINES", path, 0);
    ASSERT_EQ(unit->OpenFile(0, 2), 2);
    unit->SetPosition(4, 2);
    EXPECT_EQ(unit->InputText(0), 't');
    long position = 0, line = 0;
    unit->GetPosition(&position, &line);
    // One character has been read, yet the position is still 4: the unit reports the start of the
    // current line, not the next byte.
    EXPECT_EQ(position, 4);
    EXPECT_EQ(line, 2);
    // Reads the rest of "two" with its line feed, which leaves the file at byte 8.
    while (unit->InputText(0) != '\n') {
    }
    // IncrementLine takes the place reached as the start of the next line, so it has to be called
    // after the line feed was read. The position moves from 4 to 8 and the line from 2 to 3.
    unit->IncrementLine();
    unit->GetPosition(&position, &line);
    EXPECT_EQ(position, 8);
    EXPECT_EQ(line, 3);
    unit->Rewind();
    unit->GetPosition(&position, &line);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(unit->InputText(0), 'o');

    std::string renamed = folder.File("renamed.txt");
    // Renaming an open unit gives it the new name and leaves it with an open file; the contents
    // move unchanged.
    unit->RenameFile(renamed.c_str());
    EXPECT_EQ(std::string(unit->FileName()), renamed);
    EXPECT_NE(unit->file, nullptr);
    EXPECT_EQ(TempFolder::Read(renamed), "one\ntwo\nthree\n");
    // The target folder does not exist, so the rename fails and raises 1835.
    EXPECT_EQ(RaisedBy([&] { unit->RenameFile(folder.File("no/such/folder.txt").c_str()); }), 1835);

    UNIT* doomed = Make("DOOMED", renamed, 0);
    ASSERT_EQ(doomed->OpenFile(0, 2), 2);
    doomed->Delete();
    EXPECT_NE(access(renamed.c_str(), F_OK), 0);
    // The file is gone after the first call, so a second Delete has nothing to remove and raises
    // 1836.
    EXPECT_EQ(RaisedBy([&] { doomed->Delete(); }), 1836);
}

TEST_F(UnitsTest, ManagerLookupAndAliases) {
    EXPECT_EQ(RaisedBy([] { Manager.Lookup("NO-SUCH-UNIT", UnitMustExist); }), 1804);
    EXPECT_EQ(Manager.Lookup("NO-SUCH-UNIT", UnitMayBeMissing), nullptr);
    UNIT* target = Make("TARGET", "", 0);
    // UnitCreateNew makes a unit only when none has the name. The lower-case "target" finds the
    // existing one.
    EXPECT_EQ(Manager.Lookup("target", UnitCreateNew), target);
    // UnitMayBeMissing answers null for a name nobody has and for a unit that has no file.
    EXPECT_EQ(Manager.Lookup("target", UnitMayBeMissing), nullptr); // no file name
    ELockedHandle handle(1);
    // Output of TARGET goes into memory, so that text written through the alias can be seen to
    // arrive there.
    target->SetIOProc(IOTextOutput, MemoryTextOutput, static_cast<EMemoryHandle*>(&handle));

    Manager.CreateAlias("SHOWN", "TARGET", FALSE);
    UNIT* alias = Manager.Lookup("SHOWN", UnitMustExist);
    // CreateAlias made this unit, not Make, so it has to be listed by hand to be dropped at the
    // end.
    Keep(alias);
    // Acting is asked only after the aliases are worked out; it then answers the unit that does
    // the work for SHOWN.
    Manager.BubbleAliases(FALSE);
    EXPECT_EQ(alias->Acting(), target);
    char text[] = "via alias";
    alias->OutputText(OutputLine, text);
    EXPECT_EQ(std::string(static_cast<char*>(handle.Data()), static_cast<size_t>(handle.Count())),
              "via alias");

    // SHOWN already stands for TARGET. The opposite alias would close a ring in which no unit does
    // the work, so it raises 1806.
    EXPECT_EQ(RaisedBy([] { Manager.CreateAlias("TARGET", "SHOWN", FALSE); }), 1806);
    UNIT* fixed = Make("FIXEDALIAS", "", UnitFixed);
    EXPECT_EQ(RaisedBy([] { Manager.CreateAlias("FIXEDALIAS", "TARGET", FALSE); }), 1805);
    fixed->mode = 0;

    // An alias from a permanent unit hands its access on: PERMANENT has access 1, and PLAIN, which
    // started with 0, must have 1 afterwards.
    UNIT* permanent = Make("PERMANENT", "", UnitPermanent | 1);
    UNIT* plain = Make("PLAIN", "", 0);
    Manager.CreateAlias("PERMANENT", "PLAIN", FALSE);
    EXPECT_EQ(plain->mode & UnitAccessBits, 1);
    EXPECT_EQ(permanent->alias, plain);
}

TEST_F(UnitsTest, PrinterAndEditorUnitsAcceptOutputUntilReplaced) {
    UnitsInitialize();
    ASSERT_NE(PrintUnit, nullptr);
    ASSERT_NE(EditorUnit, nullptr);
    EXPECT_EQ(Manager.Lookup("printer", UnitMustExist), PrintUnit);
    EXPECT_EQ(Manager.Lookup("Editor", UnitMustExist), EditorUnit);
    char text[] = "dropped\n";
    // Nothing is connected to the editor or the printer yet, and output to them still has to
    // succeed.
    EXPECT_TRUE(EditorUnit->OutputText(OutputLine, text));
    EXPECT_TRUE(PrintUnit->OutputText(OutputStartDocument, text));
    ELockedHandle handle(1);
    // The editor unit is global and outlives this test, while the handle is local. The old
    // procedure is kept here and put back below, with the info cleared, so that no later output
    // goes to a handle that is gone.
    TextOutputProc old = EditorUnit->textOutput;
    EditorUnit->SetIOProc(IOTextOutput, MemoryTextOutput, static_cast<EMemoryHandle*>(&handle));
    EditorUnit->OutputText(OutputLine, text);
    // "dropped" has 7 characters and its line feed is stored as CR LF, which makes 9.
    EXPECT_EQ(handle.Count(), 9);
    EditorUnit->textOutput = old;
    EditorUnit->SetIOInfo(nullptr);
}

TEST_F(UnitsTest, OpeningForTextFlushesThePendingLineAndDumpListsUnits) {
    ELockedHandle handle(1);
    MEMORYUNIT memory;
    memory.SetData(&handle);
    OUTPUTPROC previous = OutputSetUnit(&memory);
    // Without a line feed the text is held back as an unfinished line, so the handle is still
    // empty.
    fmtOutput("pending");
    EXPECT_EQ(handle.Count(), 0);
    UNIT* unit = Make("FLUSHER", folder.File("out.txt"), 3);
    // Opening another unit for text output first sends the held line to the output in use at that
    // moment, here the memory unit.
    ASSERT_EQ(unit->OpenFile(3, 2), 3);
    EXPECT_EQ(std::string(static_cast<char*>(handle.Data()), static_cast<size_t>(handle.Count())), "pending");
    unit->Close();

    // The flushed text is removed so that the table begins at the first byte, which the search at
    // position 0 checks.
    handle.SetData("", 0);
    Manager.Dump();
    std::string table(static_cast<char*>(handle.Data()), static_cast<size_t>(handle.Count()));
    EXPECT_EQ(table.rfind("Unit\t\t Append\tPerm\tAlias\tAccess\tStream\tFile\r\n", 0), 0u);
    EXPECT_NE(table.find("FLUSHER 0\t0\t0\t0\t"), std::string::npos);
    // The memory unit is local, so the former output is restored before it goes away.
    OutputSetProc(previous.proc, previous.info);
}

TEST_F(UnitsTest, BubblingOpensInputAndOutput) {
    ScriptedFilePanels panels;
    Keep(Make("INPUT", folder.Write("in.txt", "data"), 0));
    Keep(Make("OUTPUT", folder.File("out.txt"), 0));
    // The former output is kept for the end and nothing is connected meanwhile, so the text can
    // reach the file only if BubbleAliases connects OUTPUT itself.
    OUTPUTPROC previous = OutputSetProc(nullptr, nullptr);
    Manager.BubbleAliases(TRUE);
    UNIT* output = Manager.Lookup("OUTPUT", UnitMustExist);
    ASSERT_NE(output->file, nullptr);
    fmtOutput("to the output file\n");
    // OUTPUT must be closed before its file is read, because the text may still be waiting in the
    // unit and a created file appears under its name only then.
    output->Close();
    EXPECT_EQ(TempFolder::Read(folder.File("out.txt")), "to the output file\n");
    Manager.Lookup("INPUT", UnitMustExist)->Close();

    // Without a file the output stands for the screen.
    UNIT::SetSpecs("OUTPUT", nullptr, 0);
    // OUTPUT has lost its file name and the prompt is answered with nothing, so no file is left to
    // write to and OUTPUT becomes an alias of SCREEN.
    panels.PromptAnswer("", 0);
    Manager.BubbleAliases(TRUE);
    UNIT* screen = Manager.Lookup("SCREEN", UnitMustExist);
    Keep(screen);
    EXPECT_EQ(output->alias, screen);
    EXPECT_EQ(output->Acting(), screen);
    Manager.Lookup("INPUT", UnitMustExist)->Close();
    OutputSetProc(previous.proc, previous.info);
}

// Each message is formatted with the arguments its raise sites pass.
TEST_F(UnitsTest, MessagesFitTheirRaiseSites) {
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {Message(114), "A number in the text is not written correctly."},
        {Message(132), "A comment opened with /* is never closed with */."},
        {Message(1802, "DATA", "Reading In Binary Mode"),
         "DATA is already open for Reading In Binary Mode; it cannot be used another way at the same time."},
        {Message(1803, "/t/x.txt"), "The file /t/x.txt could not be opened."},
        {Message(1804, "INPUT"), "There is no input or output channel named INPUT."},
        {Message(1805, "PRINTER", "CHANGE"), "PRINTER is a fixed channel: CHANGE is not allowed on it."},
        {Message(1806, "A", "B"), "A already stands for B, so it cannot also stand the other way round."},
        {Message(1811, "SEEK", -1),
         "Could not move to the requested place in the file (SEEK failed with -1)."},
        {Message(1835, "/t/a", "/t/b"), "The file /t/a could not be renamed to /t/b."},
        {Message(1836, "/t/a"), "The file /t/a could not be deleted."},
        {Message(1843, "XYZ"), "XYZ is not a file format this program knows."},
        {Message(1845, "LOG"), "LOG is empty or already open: there is nothing to add to."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
    // Two paths of 300 characters do not fit in a message. The text is cut to ErrorMessageSize
    // less one, which leaves the last byte for the closing NUL.
    std::string longPath(300, 'p');
    std::string renamed = Message(1835, longPath.c_str(), longPath.c_str());
    EXPECT_EQ(renamed.size(), ErrorMessageSize - 1);
}
