// The master player file window in the running application: files opened from the
// menu, the recent files and the command line, refused files, the menu's commands with
// their undo, drops, imports, double clicks, local IDs, sorting and finding, and a
// tournament beside it.
#include "tournament/windows/TournamentDrive.h"
#include "tournament/windows/ShownRows.h"
#include "tournament/reports/SupplementFiles.h"
#include "support/ChildRun.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedProgress.h"
#include "support/SwisSysFiles.h"

#include "base/BoundedText.h"
#include "base/CheckedSave.h"
#include "base/EMemoryHandle.h"
#include "base/FileKinds.h"
#include "base/Files.h"
#include "base/Units.h"
#include "interchange/ETableCopy.h"
#include "interchange/FormatKinds.h"
#include "support/CommandOutput.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedProgress.h"
#include "model/PlayerNames.h"
#include "model/Tournament.h"
#include "reports/DBFSupplement.h"
#include "reports/RatingSupplement.h"
#include "reports/USCFWeb.h"
#include "platform/PlatformApplication.h"
#include "windows/MasterPlayerList.h"
#include "windows/MasterSelectList.h"
#include "windows/PlayerDrops.h"
#include "windows/PlayerList.h"
#include "windows/SupplementCommands.h"
#include "shell/InputKeys.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

PLAYERFILEINFO Member(const char* name, const char* id, const char* team = "", const char* city = "") {
    PLAYERFILEINFO m{};
    InitializeMasterRecord(&m);
    m.base.SetName(name);
    m.base.SetID(id);
    m.base.SetTeam(team);
    std::strncpy(m.city, city, sizeof m.city - 1);
    return m;
}

std::string Bytes(const PLAYERFILEINFO& m) {
    return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

std::string Signature() {
    std::string header(MasterRecordSize, '\0');
    std::memcpy(header.data(), MasterSignature, sizeof MasterSignature);
    return header;
}

std::string MasterFile(const std::vector<PLAYERFILEINFO>& members) {
    std::string bytes = Signature();
    for (const PLAYERFILEINFO& m : members)
        bytes += Bytes(m);
    return bytes + std::string(MasterRecordSize, '\0');
}

const std::vector<PLAYERFILEINFO> Club = {
    Member("Zeller, Ann", "12345678", "ABC", "Ames"), Member("Baker, Bo", "", "XYZ", "Boise"),
    Member("Moss, Cy", "A0000007", "ABC", "Cody"),    Member("Day, Di", "B0000012", "", "Dover"),
    Member("Eames, Ed", "", "XYZ", "Erie"),
};

class MasterPlayerListTest : public TournamentDrive {
  protected:
    // Chooses a command through its item in the menu bar, as a user would: only an
    // enabled item runs.
    void Choose(long code) {
        application->RefreshMenus();
        auto* bar = static_cast<QMainWindow*>(FrameDocumentArea()->window())->menuBar();
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->isSeparator() || action->property("tag").toLongLong() != code) continue;
            ASSERT_TRUE(action->isEnabled()) << code << " is disabled";
            action->trigger();
            return;
        }
        FAIL() << code << " has no menu item";
    }

    MasterPlayerList* OpenClub(const std::string& name = "club.ppl") {
        path = folder.Write(name, MasterFile(Club));
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }
    static std::vector<std::string> Listed(MasterPlayerList* window) {
        std::vector<std::string> names;
        for (long row = 0; row < window->Count(); ++row) {
            PLAYERFILEINFO m;
            EXPECT_TRUE(window->RowRecord(row, &m));
            names.push_back(std::string(m.base.name) + (m.base.memberId[0] ? "/" : "") + m.base.memberId);
        }
        return names;
    }
    static std::string Elements(MasterPlayerList* window) {
        std::string out;
        for (long i = 0; i < window->NumberOfMasters(); ++i)
            out += std::string(static_cast<char*>(window->GetMasterMember(i)),
                               static_cast<size_t>(window->ElementSize())) +
                   static_cast<char>(window->GetMasterTag(i));
        return out;
    }
    void Render(MasterPlayerList* window, const char* name) {
        auto* widget = static_cast<QWidget*>(window->PlatformWindow());
        widget->resize(760, 260);
        application->ApplLoopTask();
        EXPECT_TRUE(widget->grab().save(QString::fromStdString(BuildPath(name))));
    }

    // The window closed and its file opened again from the menu.
    MasterPlayerList* Reopen(MasterPlayerList* window) {
        window->DoGoAway();
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }

    std::string path;
};

using Names = std::vector<std::string>;

// Another program writes bytes over a file in place, as an editor that saves into the
// same file does: the file keeps its identity, its content is new.
void RewriteInPlace(const std::string& file, const std::string& bytes) {
    FILE* other = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(ftruncate(fileno(other), 0), 0);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), other), bytes.size());
    std::fclose(other);
}

} // namespace

TEST_F(MasterPlayerListTest, AFileOpenedFromTheMenuIsListedByNameAndSavedBackByteForByte) {
    EXPECT_TRUE(Enabled(CmdNewMasterFile));
    EXPECT_FALSE(Enabled(CmdGenerateIDs)) << "no master window yet";
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(panels.Requests().back().prompt, "Open Player Master");
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Zeller, Ann/12345678"}));
    char title[WindowTitleSize];
    window->GetTitle(title);
    EXPECT_STREQ(title, "club.ppl");
    MRUINFO recent;
    ASSERT_TRUE(application->MRURetrieve(0, &recent));
    EXPECT_EQ(recent.path, path);
    application->RefreshMenus();
    for (long code : {CmdGenerateIDs, CmdFind, CmdSave, CmdSaveAs, CmdExport})
        EXPECT_TRUE(Enabled(code)) << code;
    EXPECT_EQ(MenuText(CmdSave), "Save Master File");
    EXPECT_FALSE(Enabled(CmdAddToSection)) << "no tournament section chosen";
    EXPECT_FALSE(Enabled(CmdClear)) << "nothing selected";
    Render(window, "master_player_window.png");

    std::string before = TempFolder::Read(path);
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_FALSE(window->HasBeenModified());
}

// The copied members belong to the run that copied them: a later run has none to paste.
TEST_F(MasterPlayerListTest, CopiedMembersEndWithTheRunThatCopiedThem) {
    ASSERT_NE(OpenClub(), nullptr);
    Choose(CmdSelectAll);
    Choose(CmdCopy);
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(CmdPaste));

    RestartApplication();
    ASSERT_NE(OpenClub(), nullptr);
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdPaste)) << "the members an ended run copied are offered";
}

TEST_F(MasterPlayerListTest, FilesThatAreNoMasterFilesAreRefusedOnEveryWayIn) {
    const std::string bad = folder.File("bad.ppl");
    struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"wrong signature", "PLAYERXY" + std::string(MasterRecordSize - 8, '\0') + Bytes(Club[0]),
         NotMasterFileText},
        {"signature with a tail", "PLAYERXXX" + std::string(MasterRecordSize - 9, '\0'), NotMasterFileText},
        {"empty", "", NotMasterFileText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("bad.ppl", c.bytes);
        alerts.ExpectAlert();
        panels.Choose(bad);
        Choose(CmdOpenMasterFile);
        EXPECT_EQ(alerts.Last(), c.message);
        EXPECT_EQ(CurrentMasterList, nullptr);
        EXPECT_FALSE(application->AnyDocuments());
        alerts.ExpectAlert();
        EXPECT_FALSE(application->InitialOpen(bad.c_str(), MasterFileKind, TRUE)) << "the command line";
        EXPECT_FALSE(application->AnyDocuments());
        EXPECT_EQ(TempFolder::Read(bad), c.bytes) << "a refused file is left alone";
    }
    EXPECT_EQ(application->MRUCount(), 0) << "a refused file is not a recent file";

    std::string good = folder.Write("good.ppl", MasterFile(Club));
    ASSERT_TRUE(application->InitialOpen(good.c_str(), MasterFileKind, TRUE));
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(CurrentMasterList->Count(), 5);
    CurrentMasterList->DoGoAway();
    EXPECT_EQ(CurrentMasterList, nullptr);
    ASSERT_TRUE(application->MRUOpen(good.c_str(), MasterFileKind)) << "the recent files";
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(CurrentMasterList->Count(), 5);
}

// A master file that is refused says why: missing, a folder, a pipe, unreadable for the
// director, too large for the computer's memory or of another kind. Each opening runs in
// a child process: the unreadable file as an ordinary user (a superuser reads anything),
// the pipe so that an open that waits fails instead of hanging. The large file is
// sparse: only its length is larger than the memory.
TEST_F(MasterPlayerListTest, ARefusedFileSaysWhy) {
    chmod(folder.Path().c_str(), 0755);
    const std::string missing = folder.File("missing.ppl"), pipe = folder.File("pipe.ppl");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string locked = folder.Write("locked.ppl", MasterFile(Club));
    chmod(locked.c_str(), 0600);
    const std::string huge = folder.Write("huge.ppl", Signature());
    const auto memory = static_cast<off_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    ASSERT_EQ(truncate(huge.c_str(), memory + MasterRecordSize), 0);
    const std::string other = folder.Write("other.ppl", "a,b\n1,2\n");
    struct {
        const char* what;
        std::string path;
        std::string message;
        bool asOrdinaryUser = false;
    } cases[] = {
        {"missing", missing, "\"" + missing + "\" was not found"},
        {"a folder", folder.Path(), "\"" + folder.Path() + "\" is a folder, not a file"},
        {"a pipe", pipe, "\"" + pipe + "\" is not a regular file (a pipe or a device) and is not read"},
        {"without read permission", locked, "You do not have permission to read \"" + locked + "\"", true},
        {"too large", huge, huge + ": " + TooLargeText},
        {"of another kind", other, NotMasterFileText},
    };
    for (const auto& c : cases) {
        std::string answer = RunInChild(
            [&] {
                ScriptedAlerts seen;
                seen.AnswerEach([](const std::string&) { return 0; });
                panels.Choose(c.path);
                Choose(CmdOpenMasterFile);
                std::string said;
                for (const std::string& text : seen.Texts())
                    said += text + (CurrentMasterList ? " (and opened)" : "");
                return said;
            },
            c.asOrdinaryUser);
        if (answer == ChildNoOrdinaryUser) continue; // root alone, in a user namespace
        EXPECT_EQ(answer, c.message) << c.what;
    }
}

TEST_F(MasterPlayerListTest, NewMakesAFileOfTheSignatureAloneAndCancelMakesNothing) {
    panels.Cancel();
    Choose(CmdNewMasterFile);
    EXPECT_FALSE(application->AnyDocuments());
    std::string file = folder.File("new.ppl");
    panels.Choose(file);
    Choose(CmdNewMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(panels.Requests().back().prompt, "New Master File");
    EXPECT_EQ(TempFolder::Read(file), Signature());
    EXPECT_EQ(CurrentMasterList->Count(), 0);
}

TEST_F(MasterPlayerListTest, DeleteCutAndPasteAreEachOneUndoStepByteForByte) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    window->SelectItem(1, TRUE); // Day
    window->SelectItem(3, TRUE); // Moss
    Choose(CmdClear);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Eames, Ed", "Zeller, Ann/12345678"}));
    EXPECT_EQ(MenuText(CmdUndo), "Undo Deletion");
    std::string deleted = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), deleted);

    window->SelectItem(0, TRUE); // Baker
    Choose(CmdCut);
    EXPECT_EQ(window->Count(), 2);
    // The copied members' addresses lie in a file that only the user may read and that
    // has no name to be found by, so nothing is left behind at exit.
    auto* scrap = dynamic_cast<ERandomAccessFile*>(window->ItsScrapFile(FALSE));
    ASSERT_NE(scrap, nullptr);
    struct stat info {};
    ASSERT_EQ(fstat(fileno(scrap->File()), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_nlink, 0u);
    std::string cut = Elements(window);
    Choose(CmdPaste);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Eames, Ed", "Zeller, Ann/12345678"}));
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), cut);
    Choose(CmdRedo);
    EXPECT_EQ(window->Count(), 3);

    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), MasterFile({Club[0], Club[4], Club[1]}))
        << "the survivors in master order, the pasted one last";
    EXPECT_FALSE(Enabled(CmdUndo)) << "a save ends the undo history";
}

namespace {

// Points $TMPDIR at a folder while it lives, then puts back what was there.
class TemporaryFilesGoTo {
  public:
    explicit TemporaryFilesGoTo(const std::string& folder) {
        const char* now = std::getenv("TMPDIR");
        had = now != nullptr;
        if (had) kept = now;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFilesGoTo() {
        if (had)
            setenv("TMPDIR", kept.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFilesGoTo(const TemporaryFilesGoTo&) = delete;
    TemporaryFilesGoTo& operator=(const TemporaryFilesGoTo&) = delete;

  private:
    bool had = false;
    std::string kept;
};

// Where an open file lies, as the system names it (with " (deleted)" once it has no name).
std::string OpenFileLink(FILE* file) {
    char link[4096];
    ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fileno(file))).c_str(), link, sizeof link);
    return n > 0 ? std::string(link, static_cast<size_t>(n)) : std::string();
}

} // namespace

// The scrap lies in the folder the user gives for temporary files. A Copy or a Cut whose
// scrap cannot be written whole, that folder being full or gone, copies nothing, removes
// nothing and says so: Paste gives back neither the part written nor the earlier scrap,
// and Save keeps every member.
TEST_F(MasterPlayerListTest, ACopyOrCutWhoseScrapIsNotWrittenWholeCopiesAndRemovesNothing) {
    struct CASE {
        long command;
        bool folderGone; // else full after two records
        const char* cause;
        const char* told;
    } cases[] = {
        {CmdCut, false, "File too large", NothingCutText},
        {CmdCopy, false, "File too large", NothingCopiedText},
        {CmdCut, true, "No such file or directory", NothingCutText},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.folderGone ? " gone" : " full"));
        MasterPlayerList* window = OpenClub();
        ASSERT_NE(window, nullptr);
        std::string temporary = folder.File("temporary");
        ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
        TemporaryFilesGoTo setting(temporary);
        window->SelectItem(0, TRUE);
        Choose(CmdCopy);
        auto* scrap = dynamic_cast<ERandomAccessFile*>(window->ItsScrapFile(FALSE));
        ASSERT_NE(scrap, nullptr);
        EXPECT_EQ(OpenFileLink(scrap->File()).rfind(temporary + "/", 0), 0u) << OpenFileLink(scrap->File());
        Names listed = Listed(window);
        for (long row = 1; row < window->Count(); ++row)
            window->SelectItem(row, TRUE);
        alerts.ExpectAlert();
        if (c.folderGone) {
            ASSERT_EQ(rmdir(temporary.c_str()), 0);
            Choose(c.command);
        } else {
            FileSizeLimit full(2 * MasterRecordSize + 100);
            ASSERT_TRUE(full.Set());
            Choose(c.command);
        }
        EXPECT_EQ(alerts.Last(), std::string(ScrapNotWrittenText) + " (" + c.cause + ")" + c.told);
        EXPECT_EQ(Listed(window), listed);
        EXPECT_FALSE(window->HasBeenModified());
        EXPECT_FALSE(Enabled(CmdPaste)) << "no part of a copy is given back";
        Choose(CmdSave);
        EXPECT_EQ(TempFolder::Read(path), MasterFile(Club));
        window->DoGoAway();
        rmdir(temporary.c_str());
    }
}

// A save takes the undo history with it, and the Edit menu says so until a new change
// can be undone; a save with nothing to undo leaves the plain item.
TEST_F(MasterPlayerListTest, TheEditMenuSaysWhenASaveClearedTheUndoHistory) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string plain = MenuText(CmdUndo);
    Choose(CmdSave);
    EXPECT_EQ(MenuText(CmdUndo), plain) << "nothing was there to clear";
    struct Step {
        long command;
        const char* undo;
        bool enabled;
    } steps[] = {{CmdClear, "Undo Deletion", true},
                 {CmdSave, SavedUndoTitle, false},
                 {CmdClear, "Undo Deletion", true},
                 {CmdUndo, SavedUndoTitle, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.undo);
        if (step.command == CmdClear) window->SelectItem(0, TRUE);
        Choose(step.command);
        EXPECT_EQ(MenuText(CmdUndo), step.undo);
        EXPECT_EQ(Enabled(CmdUndo), step.enabled);
    }
}

TEST_F(MasterPlayerListTest, SaveAsWritesTheChosenRowsAndTheWindowStaysOnItsFile) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    window->SelectItem(0, TRUE); // Baker
    window->SelectItem(4, TRUE); // Zeller
    std::string copy = folder.File("copy.ppl");
    panels.Choose(copy);
    alerts.Answer(1);
    Choose(CmdSaveAs);
    EXPECT_EQ(alerts.Last(), "Selection Only?");
    EXPECT_EQ(TempFolder::Read(copy), MasterFile({Club[1], Club[0]}));
    EXPECT_EQ(TempFolder::Read(path), MasterFile(Club));
    char title[WindowTitleSize];
    window->GetTitle(title);
    EXPECT_STREQ(title, "club.ppl");
}

// A file cut before its closing record, at a record or inside one, opens with every
// whole member it holds, and the director is told what was left out; an empty record
// among the members closes them, and the records after it are told of as not read. Save
// then writes every member listed, and the file saved opens without a word.
TEST_F(MasterPlayerListTest, ADamagedFileOpensWithEveryWholeMemberSaysSoAndSaveKeepsThem) {
    std::vector<PLAYERFILEINFO> many;
    for (int i = 1; i <= 300; ++i)
        many.push_back(Member(("Member " + std::to_string(1000 + i)).c_str(), ""));
    std::string gap = MasterFile(many);
    std::memset(gap.data() + 151 * MasterRecordSize, 0, MasterRecordSize);
    const std::string whole = MasterFile(Club);
    struct {
        const char* name;
        std::string bytes;
        long members;
        std::string said;
    } cases[] = {
        {"cut.ppl", whole.substr(0, 4 * MasterRecordSize), 3,
         "cut.ppl ended early, before its closing record: 3 members were read"},
        {"inside.ppl", whole.substr(0, 4 * MasterRecordSize + 100), 3,
         "inside.ppl ended early, inside a record: 3 members were read and the rest of the last record was "
         "cut"},
        {"gap.ppl", gap, 150,
         "gap.ppl has 149 records after its closing record; they were not read. Save keeps only the members "
         "listed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = folder.Write(c.name, c.bytes);
        alerts.ExpectAlert();
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        EXPECT_EQ(alerts.Last(), c.said);
        MasterPlayerList* window = CurrentMasterList;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Count(), c.members);
        EXPECT_FALSE(window->HasBeenModified());
        Names shown = Listed(window);
        Choose(CmdSave);
        EXPECT_EQ(TempFolder::Read(path).size(), static_cast<size_t>(c.members + 2) * MasterRecordSize);
        size_t said = alerts.Texts().size();
        MasterPlayerList* reopened = Reopen(window);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(alerts.Texts().size(), said) << "the saved file is whole";
        EXPECT_EQ(Listed(reopened), shown);
        reopened->DoGoAway();
    }
}

// Another program rewrote the open file in place, cut short: the window still holds its
// members, and Save As writes them. Save asks first: No keeps what the other program
// wrote and leaves the window's changes unsaved; Yes writes the window's members.
TEST_F(MasterPlayerListTest, AFileChangedOnDiskWhileOpenIsSavedOnlyWhenTheDirectorSaysSo) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    window->SelectItem(0, TRUE); // Baker
    Choose(CmdClear);
    const std::string outside = MasterFile({Club[0]}).substr(0, 2 * MasterRecordSize);
    RewriteInPlace(path, outside);
    std::string copy = folder.File("copy.ppl");
    panels.Choose(copy);
    Choose(CmdSaveAs);
    EXPECT_EQ(TempFolder::Read(copy), MasterFile({Club[3], Club[4], Club[2], Club[0]}))
        << "in the list's order";
    alerts.Answer(0);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(), "\"" + path + "\"" + ChangedOutsideText);
    EXPECT_EQ(TempFolder::Read(path), outside);
    EXPECT_TRUE(window->HasBeenModified());
    alerts.Answer(1);
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), MasterFile({Club[0], Club[2], Club[3], Club[4]}));
    EXPECT_FALSE(window->HasBeenModified());
    EXPECT_EQ(Listed(Reopen(window)),
              Names({"Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007", "Zeller, Ann/12345678"}));
}

namespace {

// The progress window of a test that also says how many alerts were shown when it closed.
class ClosingProgress : public ScriptedProgress {
  public:
    explicit ClosingProgress(const ScriptedAlerts& shown) : alerts(shown) {}
    void Close() override { alertsAtClose.push_back(alerts.Texts().size()); }

    const ScriptedAlerts& alerts;
    std::vector<size_t> alertsAtClose;
};

// A master file of members past what opens in a moment; its path.
std::string LargeMasterFile(TempFolder& folder, const std::string& after = "") {
    const long members = static_cast<long>(QuietOpenBytes / MasterRecordSize) + 1000;
    std::vector<PLAYERFILEINFO> many;
    for (long i = 0; i < members; ++i)
        many.push_back(Member(("Member " + std::to_string(i)).c_str(), ""));
    return folder.Write("many.ppl", MasterFile(many) + after);
}

} // namespace

// A file that opens in a moment shows no progress window. A large one is read behind it,
// its Cancel served from the first piece read through the listing and the sort: the
// opening ends, no window is left and the director is told.
TEST_F(MasterPlayerListTest, OpeningALargeFileShowsProgressAndCancelLeavesNoWindow) {
    {
        ScriptedProgress progress;
        MasterPlayerList* window = OpenClub();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(progress.opened.empty()) << "six records open in a moment";
        window->DoGoAway();
    }
    path = LargeMasterFile(folder);
    int asked = 0;
    {
        ScriptedProgress progress;
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        ASSERT_NE(CurrentMasterList, nullptr);
        EXPECT_EQ(progress.opened, std::vector<std::string>({"Reading Master File"}));
        EXPECT_EQ(CurrentMasterList->Count(), static_cast<long>(QuietOpenBytes / MasterRecordSize) + 1000);
        asked = progress.asked;
        CurrentMasterList->DoGoAway();
    }
    const long recent = application->MRUCount();
    for (int at : {1, asked / 2, asked - 1}) {
        SCOPED_TRACE("Cancel at the look " + std::to_string(at) + " of " + std::to_string(asked));
        ScriptedProgress progress;
        progress.cancelAt = at;
        alerts.ExpectAlert();
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        EXPECT_EQ(alerts.Last(), "Operation Cancelled");
        EXPECT_EQ(CurrentMasterList, nullptr);
        EXPECT_FALSE(application->AnyDocuments());
        EXPECT_EQ(application->MRUCount(), recent) << "a file not opened is no recent file";
    }
}

// What the director is told of a file just read comes after its progress window closed,
// not behind it.
TEST_F(MasterPlayerListTest, TheProgressWindowClosesBeforeTheOpeningSaysAnything) {
    path = LargeMasterFile(folder, MasterFile({Club[0]}).substr(MasterRecordSize));
    ClosingProgress progress(alerts);
    alerts.ExpectAlert();
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    EXPECT_EQ(alerts.Texts(),
              std::vector<std::string>({"many.ppl has 1 record after its closing record; it was "
                                        "not read. Save keeps only the members listed."}));
    EXPECT_EQ(progress.alertsAtClose, std::vector<size_t>({0}));
}

// A file that would not fit in what the process may still take is refused at once, before
// anything is read and without a progress window: here the process may grow by 64 MiB,
// and the file is larger.
TEST_F(MasterPlayerListTest, AFileLargerThanTheProcessMayStillTakeIsRefusedAtOnce) {
    const std::string huge = folder.Write("huge.ppl", Signature());
    ASSERT_EQ(truncate(huge.c_str(), 256 << 20), 0);
    std::string answer = RunInChild([&] {
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long long pages = 0;
        if (!statm || std::fscanf(statm, "%llu", &pages) != 1) return std::string("statm unread");
        std::fclose(statm);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max =
            pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (64 << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0) return std::string("no limit");
        ScriptedAlerts seen;
        seen.AnswerEach([](const std::string&) { return 0; });
        ScriptedProgress progress;
        panels.Choose(huge);
        Choose(CmdOpenMasterFile);
        std::string said;
        for (const std::string& text : seen.Texts())
            said += text + (CurrentMasterList ? " (and opened)" : "");
        return said + (progress.opened.empty() ? "" : " (after reading began)");
    });
    EXPECT_EQ(answer, huge + ": " + TooLargeText);
}

// Save does not replace a master file that was made read-only: it says why, the file
// stays as it was and the window keeps its changes.
TEST_F(MasterPlayerListTest, SaveKeepsAWriteProtectedFileAndSaysSo) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    window->SelectItem(0, TRUE);
    Choose(CmdClear);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    alerts.ExpectAlert();
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(),
              std::string(UnableToWriteText) + "\n\"" + path + "\": " + WriteProtectedText + ".");
    EXPECT_EQ(TempFolder::Read(path), MasterFile(Club));
    EXPECT_TRUE(window->HasBeenModified());
}

TEST_F(MasterPlayerListTest, DroppedPlayersAreMergedOrAddedAsOneUndoableAddition) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CanAcceptDropFrom(DropMasterRecord, window->ScrollView())) << "not onto itself";
    EXPECT_TRUE(window->CanAcceptDropFrom(DropMasterRecord, nullptr));
    EXPECT_TRUE(window->CanAcceptDropFrom(DropPlayer, window->ScrollView()));
    std::string opened = Elements(window);

    INDIVIDUAL known{}, fresh{}, conflicting{}, local{};
    InitializePlayerBase(&local.base);
    local.base.SetName("Moss, Cy"); // no ID: keeps the local ID the file gave him
    InitializePlayerBase(&known.base);
    known.base.SetName("Zeller, Ann"); // no ID: merged, and keeps the stored one
    InitializePlayerBase(&fresh.base);
    fresh.base.SetName("Fox, Fay");
    fresh.base.SetID("87654321");
    InitializePlayerBase(&conflicting.base);
    conflicting.base.SetName("Day, Di");
    conflicting.base.SetID("11111111"); // Day's B0000012 is no member ID: merged too
    ASSERT_TRUE(window->TakeDropMessageInit(DropPlayer));
    for (INDIVIDUAL* p : {&known, &fresh, &conflicting, &local})
        window->TakeDropMessage(DropPlayer, EPOINT{}, p);
    window->TakeDropMessageDone(DropPlayer, nullptr);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/11111111", "Eames, Ed", "Fox, Fay/87654321",
                                     "Moss, Cy/A0000007", "Zeller, Ann/12345678"}));
    PLAYERFILEINFO zeller;
    ASSERT_TRUE(window->RowRecord(5, &zeller));
    EXPECT_STREQ(zeller.city, "") << "a tournament player brings no address";
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Additions");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
}

// Players of a SwisSys tournament file dropped on the window: the one without a name is
// refused with a message, the others join the file, and all of them are there when it
// is opened again.
TEST_F(MasterPlayerListTest, ANamelessPlayerDroppedOnTheWindowIsRefusedWithAMessage) {
    SectionsWindow* t = NewTournament("Summer", {{"Open", "OPEN"}});
    ASSERT_NE(t, nullptr);
    SwisSysTournament spring;
    spring.title = "Spring";
    for (const char* name : {"Fox, Fay", "", "Gray, Gil"}) {
        SwisSysPlayer entry;
        entry.name = name;
        entry.rounds = {{0, 0, 'U'}};
        spring.entries.push_back(entry);
    }
    panels.Choose(folder.Write("spring.trn", spring.Bytes()));
    alerts.ExpectAlert();
    Choose(CmdImportSwisSys);
    ASSERT_EQ(t->PlayerCount(), 3);

    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    alerts.ExpectAlert();
    size_t said = alerts.Texts().size();
    ASSERT_TRUE(window->TakeDropMessageInit(DropPlayer));
    for (short record = 0; record < t->PlayerCount(); ++record) {
        INDIVIDUAL player = Player(t, record);
        window->TakeDropMessage(DropPlayer, EPOINT{}, &player);
    }
    window->TakeDropMessageDone(DropPlayer, nullptr);
    EXPECT_EQ(
        std::vector<std::string>(alerts.Texts().begin() + static_cast<long>(said), alerts.Texts().end()),
        std::vector<std::string>({"1 player has no name and was not added to the master file"}));
    Names all = {"Baker, Bo", "Day, Di/B0000012",  "Eames, Ed",           "Fox, Fay",
                 "Gray, Gil", "Moss, Cy/A0000007", "Zeller, Ann/12345678"};
    EXPECT_EQ(Listed(window), all);
    Choose(CmdSave);
    EXPECT_EQ(Listed(Reopen(window)), all);
}

TEST_F(MasterPlayerListTest, GeneratedIDsContinueTheFilesNumberingForPlayersWithoutOne) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    char prefix = 0;
    long next = 0;
    ProposeLocalIDs(*window, prefix, next);
    EXPECT_EQ(prefix, 'B');
    EXPECT_EQ(next, 13);
    std::string opened = Elements(window);
    dialogs.Expect("GenerateIDDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "B");
            EXPECT_EQ(d.ItemText(6), "13");
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QDialog*>(w); shown && shown->isVisible())
                    shown->grab().save(QString::fromStdString(BuildPath("GenerateIDDialog.png")));
        })
        .Type(4, "")
        .Press(1)
        .Type(4, "7")
        .Press(1)
        .Type(4, "x")
        .Type(6, "5")
        .Press(1);
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    Choose(CmdGenerateIDs);
    EXPECT_EQ(alerts.Texts(),
              std::vector<std::string>({"Need to choose prefix", "Prefix needs to be alphabetic character",
                                        "2 players given a local ID: x0000005 to x0000006."}));
    EXPECT_EQ(Listed(window), Names({"Baker, Bo/x0000005", "Day, Di/B0000012", "Eames, Ed/x0000006",
                                     "Moss, Cy/A0000007", "Zeller, Ann/12345678"}));
    EXPECT_EQ(MenuText(CmdUndo), "Undo ID Generation");
    std::string generated = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), generated);

    dialogs.Expect("GenerateIDDialog").Press(2);
    Choose(CmdGenerateIDs);
    EXPECT_EQ(Elements(window), generated) << "Cancel changes nothing";
}

TEST_F(MasterPlayerListTest, ASwisSysClubFileIsConvertedAsOneUndoStep) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    // Zeller is in the file already and is merged; the last record has no blank line
    // after it.
    panels.Choose(folder.Write("club.txt", "; exported from the club's program\r\n"
                                           "NAME=Zeller, Ann\r\nID#=12345678\r\nCITY=Boone\r\n\r\n"
                                           "NAME=Quinn, Quentin\r\nRATING=-1450\r\nEXP1=0627\r\n"
                                           "FLAG=C\r\n\r\n"
                                           "NAME=Ross, Rae\r\nRATING=1450\r\nSTATE=OH"));
    Choose(CmdImportSwisSysClub);
    const ScriptedFilePanels::Request& asked = panels.Requests().back();
    EXPECT_EQ(asked.prompt, "Club File To Convert");
    EXPECT_EQ(asked.types, std::vector<std::string>{"SwisSys Club Files"});
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Quinn, Quentin", "Ross, Rae", "Zeller, Ann/12345678"}));
    std::map<std::string, PLAYERFILEINFO> rows;
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        rows[m.base.name] = m;
    }
    const PLAYERFILEINFO &quinn = rows["Quinn, Quentin"], &ross = rows["Ross, Rae"],
                         &zeller = rows["Zeller, Ann"];
    EXPECT_EQ(RatingCodeOut(quinn.base.localRating), 1450);
    EXPECT_EQ(RatingCodeOut(quinn.base.mainRating), Unrated);
    EXPECT_EQ(quinn.base.type, KindComputer);
    EXPECT_STREQ(quinn.base.expiry, "0627");
    EXPECT_EQ(RatingCodeOut(ross.base.mainRating), 1450);
    EXPECT_EQ(std::string(ross.state, 2), "OH");
    EXPECT_STREQ(zeller.city, "Boone") << "the matching member takes the file's record";
    Render(window, "master_swissys_club.png");
    EXPECT_EQ(ReportLines(application),
              std::vector<std::string>({"2 members were added, 1 merged into a member of the file."}));

    window->Select(); // from its report
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
    std::string converted = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), converted);

    panels.Cancel();
    Choose(CmdImportSwisSysClub);
    EXPECT_EQ(Elements(window), converted) << "Cancel changes nothing";
    EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
}

// Club file entries without a name (no NAME line, or a blank one) are no members: they
// are skipped and the report names them; the members after them are all in the file
// when it is opened again.
TEST_F(MasterPlayerListTest, ClubFileEntriesWithoutANameAreSkippedAndReported) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    panels.Choose(folder.Write("club.txt", "NAME=Quinn, Quentin\r\nID#=11111111\r\n\r\n"
                                           "ID#=22222222\r\nCITY=Nowhere\r\n\r\n"
                                           "NAME=   \r\nRATING=1500\r\n\r\n"
                                           "NAME=Zeller, Ann\r\nCITY=Boone\r\n\r\n"
                                           "NAME=Ross, Rae\r\n"));
    Choose(CmdImportSwisSysClub);
    std::string title;
    EXPECT_EQ(ReportLines(application, &title),
              std::vector<std::string>({"2 members were added, 1 merged into a member of the file.",
                                        "Entries skipped:", "2 | it has no name.", "3 | it has no name."}));
    EXPECT_EQ(title, "Club File Import");
    auto* report = static_cast<QWidget*>(application->GetActiveDoc()->PlatformWindow());
    report->resize(560, 200);
    application->ApplLoopTask();
    EXPECT_TRUE(report->grab().save(QString::fromStdString(BuildPath("club_import_report.png"))));
    Names all = {"Baker, Bo",           "Day, Di/B0000012",        "Eames, Ed",
                 "Moss, Cy/A0000007",   "Quinn, Quentin/11111111", "Ross, Rae",
                 "Zeller, Ann/12345678"};
    EXPECT_EQ(Listed(window), all);
    window->Select();
    Choose(CmdSave);
    EXPECT_EQ(Listed(Reopen(window)), all);
}

TEST_F(MasterPlayerListTest, ANameFillingItsWholeFieldIsListedCutAndSavedAsItWas) {
    PLAYERFILEINFO full = Club[0];
    std::memset(full.base.name, 'W', sizeof full.base.name); // no terminator
    std::string bytes = MasterFile({full, Club[1]});
    path = folder.Write("full.ppl", bytes);
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    MasterPlayerList* window = CurrentMasterList;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Listed(window),
              Names({"Baker, Bo", std::string(sizeof full.base.name - 1, 'W') + "/12345678"}));
    window->SelectItem(1, TRUE);
    Choose(CmdCopy);
    Choose(CmdPaste); // the same member comes back over itself
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), bytes);
}

TEST_F(MasterPlayerListTest, IDsThatWouldNeedAnEighthDigitAreRefused) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    dialogs.Expect("GenerateIDDialog").Type(6, "9999999").Press(1).Type(6, "9999998").Press(1);
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    Choose(CmdGenerateIDs);
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>(
                                  {LocalIDsTooHighText, "2 players given a local ID: B9999998 to B9999999."}))
        << "two players have no ID";
    EXPECT_EQ(Listed(window)[0], "Baker, Bo/B9999998");
    EXPECT_EQ(Listed(window)[2], "Eames, Ed/B9999999");
}

// Letters typed one after another make one word; after a pause the next letter begins
// a new one.
TEST_F(MasterPlayerListTest, TypeAheadTakesEveryLetterTypedWithinTheInterval) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    auto interval = static_cast<ulong>(QApplication::keyboardInputInterval());
    TypeIntoView(*window, "da", 10 * interval, interval / 4);
    application->ApplLoopTask();
    EXPECT_EQ(window->FocusRow(), 1) << "Day: both letters, not the last alone";
    TypeIntoView(*window, "mo", 20 * interval, interval / 4);
    application->ApplLoopTask();
    EXPECT_EQ(window->FocusRow(), 3) << "Moss: a new word after the pause";
    TypeIntoView(*window, "e", 20 * interval + interval / 2 + interval / 4, 0);
    application->ApplLoopTask();
    EXPECT_EQ(window->FocusRow(), 3) << "\"MOE\" stands after Moss, a pause later it would be Eames";
    TypeIntoView(*window, "e", 40 * interval, 0);
    application->ApplLoopTask();
    EXPECT_EQ(window->FocusRow(), 2) << "Eames";
}

// The member that type-ahead frames is the one Add to Section enters: the row clicked
// before is no longer chosen.
TEST_F(MasterPlayerListTest, TypeAheadChoosesTheMemberFoundAloneForTheCommands) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}, {"Reserve", "RES"}});
    ASSERT_NE(t, nullptr);
    Select(t, {1});
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    ClickRow(*window, 1); // Day
    application->ApplLoopTask();
    ASSERT_EQ(RowsDrawnSelected(*window), std::vector<long>{1});
    auto interval = static_cast<ulong>(QApplication::keyboardInputInterval());
    ulong at = 10 * interval;
    for (char c : std::string("moss")) {
        TypeIntoView(*window, std::string(1, c), at, 0);
        application->ApplLoopTask();
        at += interval / 4;
    }
    EXPECT_EQ(window->FocusRow(), 3);
    EXPECT_EQ(RowsDrawnSelected(*window), std::vector<long>{3});
    EXPECT_EQ(window->Selected(), 1);
    Render(window, "master-typeahead.png");
    Choose(CmdAddToSection);
    ASSERT_EQ(t->NumberOfPlayers(), 1);
    EXPECT_STREQ(Player(t, 0).base.name, "Moss, Cy");
}

// The member found is the only one chosen and is drawn so at once.
TEST_F(MasterPlayerListTest, FindChoosesTheFoundMemberAloneAndShowsItAtOnce) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    ClickRow(*window, 0);
    application->ApplLoopTask();
    ASSERT_EQ(RowsDrawnSelected(*window), std::vector<long>{0});
    dialogs.Expect("FindPlayerDialog").Type(4, "zel").Press(1);
    Choose(CmdFind);
    EXPECT_EQ(RowsDrawnSelected(*window), std::vector<long>{4}) << "before any repaint";
    EXPECT_EQ(window->Selected(), 1);
    EXPECT_EQ(window->FocusRow(), 4);
    Render(window, "master-find.png");
}

TEST_F(MasterPlayerListTest, TypingAndFindFollowTheSortOfTheWindow) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SearchRows("MO"), 3);
    EXPECT_EQ(window->SearchRows("da"), 1);
    long byTeam[LayoutWords];
    std::copy(window->Layout(), window->Layout() + LayoutWords, byTeam);
    AlterSortType(byTeam, SortByTeam);
    window->ResetLayout(byTeam, TRUE);
    EXPECT_EQ(Listed(window), Names({"Day, Di/B0000012", "Moss, Cy/A0000007", "Zeller, Ann/12345678",
                                     "Baker, Bo", "Eames, Ed"}))
        << "by team code, then by name";
    EXPECT_EQ(window->SearchRows("xy"), 3);

    dialogs.Expect("FindPlayerDialog").Type(4, "am").Press(1);
    Choose(CmdFind);
    EXPECT_TRUE(Enabled(CmdFindNext));
    dialogs.Expect("FindPlayerDialog").Type(4, "nobody").Press(1);
    alerts.ExpectAlert();
    Choose(CmdFind);
    EXPECT_EQ(alerts.Last(), NotFoundText);
    EXPECT_FALSE(Enabled(CmdFindNext));
}

// Rows are each window's own: a find in one master file leaves Find Next of another off,
// and the first goes on from its own row.
TEST_F(MasterPlayerListTest, EachMasterWindowFindsOnFromItsOwnLastRow) {
    MasterPlayerList* first = OpenClub();
    MasterPlayerList* second = OpenClub("other.ppl");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->Select();
    dialogs.Expect("FindPlayerDialog").Type(4, "e").Press(1);
    Choose(CmdFind);
    EXPECT_EQ(first->FocusRow(), 0) << "Baker";
    second->Select();
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdFindNext)) << "nothing found in this window yet";
    first->Select();
    Choose(CmdFindNext);
    EXPECT_EQ(first->FocusRow(), 2) << "Eames";
}

// A tournament and a master file open together: each command works on the window it
// was chosen in, and each undo list gives back its own document alone.
TEST_F(MasterPlayerListTest, ATournamentAndAMasterFileKeepTheirOwnState) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string masterOpened = Elements(window);
    std::string tournamentBefore = Records(*t);

    window->SelectItem(0, TRUE);
    Choose(CmdClear);
    t->Select();
    {
        UndoOperation add(*t, "Add Player");
        AddPlayer(t, "Quinn, Q", 0, 1500);
    }
    std::string tournamentAdded = Records(*t);
    window->Select();
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Deletion");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), masterOpened);
    EXPECT_EQ(Records(*t), tournamentAdded) << "the master's undo leaves the tournament";

    t->Select();
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Add Player");
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), tournamentBefore);
    EXPECT_EQ(Elements(window), masterOpened) << "the tournament's undo leaves the master file";

    window->Select();
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), MasterFile(Club));
    EXPECT_EQ(CurrentMasterList, window);
    EXPECT_EQ(CurrentTourney, t);
}

namespace {

// A tournament's players checked against a master file. Dunn, Quist and Eames have no
// member close enough (Eames, Edward is just below the level); Moran's closest member,
// Morgan, Peter, is just above it.
class MasterCoordinationTest : public MasterPlayerListTest {
  protected:
    SectionsWindow* Event() {
        SectionsWindow* event = NewTournament("Open", {{"Open", "OP"}});
        if (!event) return nullptr;
        struct {
            const char* name;
            short rating;
            const char* id;
            const char* expiry;
            const char* team;
        } players[] = {
            {"Able, Ann", 1800, "11111111", "1226", ""},
            {"Baker, Bo", 1700, "B0000001", "0125", ""},
            {"Cole, Cy", 1600, "33333333", "1226", "OWN"},
            {"Dunn, Di", 1500, "", "", ""},
            {"Quist, Xavier", 1400, "", "", ""},
            {"Moran, Pete", 1300, "", "", ""},
            {"Eames, Ed", 1200, "", "", ""},
        };
        for (const auto& p : players) {
            short n = AddPlayer(event, p.name, Line(event, 0).id, p.rating);
            INDIVIDUAL player = Player(event, n);
            player.base.SetID(p.id);
            std::strncpy(player.base.expiry, p.expiry, sizeof player.base.expiry - 1);
            player.base.SetTeam(p.team);
            RatingCodeIn(static_cast<short>(p.rating - 50), player.base.localRating);
            RatingCodeIn(60, player.base.deviation);
            event->PutIndividual(n, &player, PutsQuiet);
        }
        event->DeleteUndo();
        return event;
    }
    MasterPlayerList* OpenMembers() {
        std::vector<PLAYERFILEINFO> members = {
            Member("Able, Ann", "11111111", "TMA"), Member("Dunne, Diana", "44444444"),
            Member("Baker, Bo", "22222222"),        Member("Quest, Xaver", "55555555"),
            Member("Cole, Cy", "C0000003", "TMC"),  Member("Morgan, Peter", "66666666", "TMM"),
            Member("Eames, Edward", "77777777"),
        };
        std::memcpy(members[0].base.prizeGroup, "A1", 2);
        std::memcpy(members[2].base.expiry, "1227", 4);
        std::memcpy(members[5].base.expiry, "0626", 4);
        for (auto [member, rating] : {std::pair{2, 1750}, {4, 1900}, {5, 2000}})
            RatingCodeIn(static_cast<short>(rating), members[static_cast<size_t>(member)].base.mainRating);
        path = folder.Write("members.ppl", MasterFile(members));
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }
    PlayerList* ListOpen(SectionsWindow* event) {
        Select(event, {0});
        ListPlayers(*event, TRUE, nullptr);
        application->ApplLoopTask();
        return CurrentPlayerList;
    }
    // The event, its player list and then the master file.
    void OpenAll() {
        t = Event();
        ASSERT_NE(t, nullptr);
        list = ListOpen(t);
        master = OpenMembers();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(master, nullptr);
    }
    static Names Listed(PlayerList* shown) {
        Names names;
        for (long row = 0; row < shown->Count(); ++row)
            names.push_back(
                Player(shown->TheTournament(), static_cast<short>(shown->RowPlayer(row))).base.name);
        return names;
    }
    static std::string Focused(MasterPlayerList* window) {
        PLAYERFILEINFO m{};
        EXPECT_TRUE(window->RowRecord(window->FocusRow(), &m));
        return m.base.name;
    }
    static std::string Identity(const INDIVIDUAL& p) {
        return std::string(reinterpret_cast<const char*>(&p.base), sizeof p.base);
    }
    static std::string Identities(Tournament* event) {
        std::string out;
        for (short n = 0; n < event->PlayerCount(); ++n)
            out += Identity(Player(event, n));
        return out;
    }
    static short Record(Tournament* event, const char* name) {
        for (short n = 0; n < event->PlayerCount(); ++n)
            if (std::string(Player(event, n).base.name) == name) return n;
        ADD_FAILURE() << name;
        return 0;
    }

    SectionsWindow* t = nullptr;
    PlayerList* list = nullptr;
    MasterPlayerList* master = nullptr;
};

} // namespace

TEST(MasterMatchLevel, AMemberExactlyAtTheLevelIsNeitherAWeakNorACloseMatch) {
    const double below = std::nextafter(CloseMatchLevel, 0.0), above = std::nextafter(CloseMatchLevel, 1.0);
    struct {
        double score;
        bool weak;
        bool close;
    } cases[] = {{0.85, false, false},
                 {below, true, false},
                 {above, false, true},
                 {0.0, true, false},
                 {1.0, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsWeakMatch(c.score), c.weak) << c.score;
        EXPECT_EQ(IsCloseMatch(c.score), c.close) << c.score;
    }
}

TEST_F(MasterCoordinationTest, CoordinationListsThePlayersWithoutACloseMemberAndTheMasterFollowsTheFocus) {
    t = Event();
    ASSERT_NE(t, nullptr);
    list = ListOpen(t);
    ASSERT_NE(list, nullptr);
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdCoordinateWithMaster)) << "no master file open";
    EXPECT_FALSE(Enabled(CmdUpdateFromMaster));
    master = OpenMembers();
    ASSERT_NE(master, nullptr);
    master->ChangeFocus(0, 1, FALSE);
    list->Select();
    std::string before = Identities(t);
    {
        ScriptedProgress progress;
        progress.cancelAt = 3;
        alerts.ExpectAlert();
        Choose(CmdCoordinateWithMaster);
        EXPECT_EQ(alerts.Last(), "Operation Cancelled");
        EXPECT_EQ(list->Count(), 7) << "a cancelled check narrows nothing";
    }
    ScriptedProgress progress;
    Choose(CmdCoordinateWithMaster);
    EXPECT_EQ(progress.opened, std::vector<std::string>({"Checking Master File"}));
    EXPECT_EQ(Listed(list), Names({"Dunn, Di", "Eames, Ed", "Quist, Xavier"}));
    EXPECT_EQ(Identities(t), before) << "a check changes no player";

    struct {
        long row;
        const char* member;
    } steps[] = {{1, "Eames, Edward"}, {2, "Quest, Xaver"}, {0, "Dunne, Diana"}};
    for (const auto& step : steps) {
        list->ChangeFocus(step.row, 0, FALSE);
        EXPECT_EQ(Focused(master), step.member) << step.row;
        EXPECT_EQ(master->FocusColumn(), 1) << "the master window keeps its column";
    }
    Render(master, "master_following_focus.png");
    EXPECT_TRUE(static_cast<QWidget*>(list->PlatformWindow())
                    ->grab()
                    .save(QString::fromStdString(BuildPath("player_list_coordinated.png"))));

    // A player joining builds the rows again, which ends the check: every player is
    // listed and the master window no longer follows.
    {
        UndoOperation add(*t, "Add Player");
        AddPlayer(t, "Able, Anna", Line(t, 0).id, 1000);
    }
    application->ApplLoopTask();
    EXPECT_EQ(list->Count(), 8);
    list->ChangeFocus(list->PlayerRow(Record(t, "Eames, Ed")), 0, FALSE);
    EXPECT_EQ(Focused(master), "Dunne, Diana");

    master->DoGoAway();
    list->Select();
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdCoordinateWithMaster)) << "the master file closed";
    EXPECT_FALSE(Enabled(CmdUpdateFromMaster));
}

TEST_F(MasterCoordinationTest, UpdateFromMasterTakesTheCloseMembersDataAsOneUndoableStep) {
    ASSERT_NO_FATAL_FAILURE(OpenAll());
    std::string members = Elements(master);
    std::string before = Records(*t);
    std::vector<INDIVIDUAL> old;
    for (short n = 0; n < t->PlayerCount(); ++n)
        old.push_back(Player(t, n));
    list->Select();
    ScriptedProgress progress;
    Choose(CmdUpdateFromMaster);
    EXPECT_EQ(progress.opened, std::vector<std::string>({"Updating from Master File"}));

    struct {
        const char* name;
        const char* id;
        const char* expiry;
        const char* team;
        const char* group;
        long rating;
        long local;
        long deviation;
    } cases[] = {
        // Ratings are copied even when the member's are unrated.
        {"Able, Ann", "11111111", "1226", "TMA", "A1", Unrated, Unrated, Unrated},
        // A placeholder ID gives way to the member's, and the later expiry comes with it.
        {"Baker, Bo", "22222222", "1227", "", "", 1750, Unrated, Unrated},
        // An ID that starts with a digit stays; so does a team.
        {"Cole, Cy", "33333333", "1226", "OWN", "", 1900, Unrated, Unrated},
        {"Moran, Pete", "66666666", "0626", "TMM", "", 2000, Unrated, Unrated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        INDIVIDUAL p = Player(t, Record(t, c.name));
        EXPECT_STREQ(p.base.memberId, c.id);
        EXPECT_EQ(std::string(p.base.expiry, strnlen(p.base.expiry, sizeof p.base.expiry)), c.expiry);
        EXPECT_STREQ(p.base.team, c.team);
        EXPECT_EQ(std::string(p.base.prizeGroup, strnlen(p.base.prizeGroup, sizeof p.base.prizeGroup)),
                  c.group);
        EXPECT_EQ(RatingCodeOut(p.base.mainRating), c.rating);
        EXPECT_EQ(RatingCodeOut(p.base.localRating), c.local);
        EXPECT_EQ(RatingCodeOut(p.base.deviation), c.deviation);
    }
    for (const char* weak : {"Dunn, Di", "Quist, Xavier", "Eames, Ed"}) {
        short n = Record(t, weak);
        EXPECT_EQ(Identity(Player(t, n)), Identity(old[static_cast<size_t>(n)]))
            << weak << " has no close member";
    }
    EXPECT_EQ(Elements(master), members) << "the master file is only read";

    std::string after = Records(*t);
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Update from Master");
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), before);
    Choose(CmdRedo);
    EXPECT_EQ(Records(*t), after);
}

TEST_F(MasterCoordinationTest, AMemberDeletedFromTheMasterFileIsNoMatch) {
    ASSERT_NO_FATAL_FAILURE(OpenAll());
    for (long row = 0; row < master->Count(); ++row) {
        PLAYERFILEINFO m;
        if (master->RowRecord(row, &m) && std::string(m.base.name) == "Morgan, Peter")
            master->SelectItem(row, TRUE);
    }
    Choose(CmdClear);
    short moran = Record(t, "Moran, Pete");
    INDIVIDUAL before = Player(t, moran);
    list->Select();
    Choose(CmdUpdateFromMaster);
    EXPECT_EQ(Identity(Player(t, moran)), Identity(before));
    Choose(CmdCoordinateWithMaster);
    EXPECT_EQ(Listed(list), Names({"Dunn, Di", "Eames, Ed", "Moran, Pete", "Quist, Xavier"}));
}

TEST_F(MasterPlayerListTest, ThePickListShowsTheMasterRowsAndFindsByNameOrTeam) {
    {
        MasterSelectList empty;
        char line[ListLineSize] = "";
        LOGICAL on = FALSE;
        EXPECT_FALSE(empty.GetText(0, line, on)) << "no master file open";
        EXPECT_EQ(empty.Search("A"), -1);
    }
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    long byTeam[LayoutWords];
    std::copy(window->Layout(), window->Layout() + LayoutWords, byTeam);
    AlterSortType(byTeam, SortByTeam);
    window->ResetLayout(byTeam, TRUE);

    MasterSelectList pick;
    char line[ListLineSize] = "";
    LOGICAL on = TRUE;
    ASSERT_TRUE(pick.GetText(1, line, on));
    EXPECT_STREQ(line, "Moss, Cy\tA0000007\tABC");
    EXPECT_FALSE(on);
    EXPECT_FALSE(pick.GetText(5, line, on));
    EXPECT_EQ(pick.Search("xy"), 3) << "team order: typing finds a team code";

    PLAYERBASEINFO player{};
    InitializePlayerBase(&player);
    player.SetName("Moss, Cy");
    pick.SetSortScheme(SortByName, SortByName, player);
    long primary = -1, secondary = -1;
    pick.GetSortScheme(primary, secondary);
    EXPECT_EQ(primary, SortByName);
    PLAYERBASEINFO chosen{};
    ASSERT_TRUE(pick.GetMasterData(&chosen));
    EXPECT_STREQ(chosen.name, "Moss, Cy");
    player.SetName("Ng, Al"); // where the name would stand
    pick.SetSortScheme(SortByName, SortByName, player);
    ASSERT_TRUE(pick.GetMasterData(&chosen));
    EXPECT_STREQ(chosen.name, "Zeller, Ann");
}

namespace {

PLAYERFILEINFO Graded(const char* name, const char* grade) {
    PLAYERFILEINFO m = Member(name, "");
    std::memcpy(m.base.prizeGroup, grade, std::min<size_t>(std::strlen(grade), sizeof m.base.prizeGroup));
    return m;
}

std::string Grade(const PLAYERFILEINFO& m) {
    return std::string(m.base.prizeGroup, strnlen(m.base.prizeGroup, sizeof m.base.prizeGroup));
}

// The master window with the supplement in a folder of its own.
class MasterUpdatesTest : public MasterPlayerListTest {
  protected:
    void SetUp() override {
        MasterPlayerListTest::SetUp();
        CopyBounded(saved, sizeof saved, RateSuppPrefix);
        CopyBounded(RateSuppPrefix, sizeof RateSuppPrefix, members.Path().c_str());
        theSupplement->ClearIndexes();
        MEMBERROW nakamura{"45678901", "NAKAMURA,HIKARU", "20991231", "FL", "2800"};
        MEMBERROW ivanchuk{"67890123", "IVANCHUK,VASYL", "20280630", "NY", "2700"};
        members.Write(SupplementFileName, SupplementBytes(std::vector<MEMBERROW>{nakamura, ivanchuk}));
    }
    void TearDown() override {
        CopyBounded(RateSuppPrefix, sizeof RateSuppPrefix, saved);
        theSupplement->ClearIndexes();
        FederationWebLocation[0] = 0;
        MasterPlayerListTest::TearDown();
    }
    MasterPlayerList* Open(const std::vector<PLAYERFILEINFO>& file) {
        path = folder.Write("club.ppl", MasterFile(file));
        panels.Choose(path);
        Choose(CmdOpenMasterFile);
        return CurrentMasterList;
    }
    PLAYERFILEINFO Row(MasterPlayerList* window, const char* name) {
        PLAYERFILEINFO m{};
        for (long row = 0; row < window->Count(); ++row)
            if (window->RowRecord(row, &m) && std::string(m.base.name) == name) return m;
        ADD_FAILURE() << name << " is not listed";
        return m;
    }
    // The command is one undo step named name that undo and redo take back and give again
    // byte for byte.
    void ExpectOneStep(MasterPlayerList* window, const std::string& before, const char* name) {
        EXPECT_EQ(MenuText(CmdUndo), std::string("Undo ") + name);
        std::string after = Elements(window);
        EXPECT_NE(after, before);
        Choose(CmdUndo);
        EXPECT_EQ(Elements(window), before);
        Choose(CmdRedo);
        EXPECT_EQ(Elements(window), after);
    }

    TempFolder members;
    char saved[sizeof RateSuppPrefix] = "";
};

} // namespace

TEST_F(MasterUpdatesTest, GradesOfTheSelectedRowsGoUpOneYearInOneStep) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"Kay", "K", "1"},      {"Nine", "9", "10"},  {"Twelve", "12", "13"},
        {"Ninety", "99", "10"}, {"Letter", "A", "A"}, {"Blank", "", ""},
    };
    std::vector<PLAYERFILEINFO> file;
    for (const Case& c : cases)
        file.push_back(Graded(c.name, c.before));
    file.push_back(Graded("Unchosen", "5"));
    MasterPlayerList* window = Open(file);
    ASSERT_NE(window, nullptr);
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        if (std::string(m.base.name) != "Unchosen") window->SelectItem(row, TRUE);
    }
    window->NotifyOfSelectionStatus(); // as the grid does after a click
    std::string before = Elements(window);
    alerts.ExpectAlert();
    Choose(CmdUpdateGrades);
    EXPECT_EQ(alerts.Last(), "4 grades moved up one year, 2 left as they were (no school year).");
    for (const Case& c : cases)
        EXPECT_EQ(Grade(Row(window, c.name)), c.after) << c.name;
    EXPECT_EQ(Grade(Row(window, "Unchosen")), "5") << "only selected rows";
    ExpectOneStep(window, before, "Update Grades");
}

TEST_F(MasterUpdatesTest, ChangeCaseWritesTheSelectedNamesInNameCaseInOneStep) {
    MasterPlayerList* window = Open({Member("van der berg,piet", "12345678"),
                                     Member("O'NEIL-SMITH, MARY", ""), Member("lower, left", "")});
    ASSERT_NE(window, nullptr);
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        if (std::string(m.base.name) != "lower, left") window->SelectItem(row, TRUE);
    }
    window->NotifyOfSelectionStatus();
    std::string before = Elements(window);
    Choose(CmdChangeCase);
    Names names = Listed(window);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, Names({"O'Neil-Smith, Mary", "Van Der Berg, Piet/12345678", "lower, left"}))
        << "the member not chosen keeps its name";
    ExpectOneStep(window, before, "Case Change");
}

// Change Common Info in the master window sets the value in the chosen members alone, as
// one step of the file's undo; the dialog has no paid boxes there.
TEST_F(MasterUpdatesTest, CommonInfoSetsTheChosenMembersInOneStep) {
    MasterPlayerList* window = Open({Member("Able, Ann", "11111111", "OLD"), Member("Baker, Bo", "", "OLD"),
                                     Member("Cole, Cy", "", "OLD")});
    ASSERT_NE(window, nullptr);
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        if (std::string(m.base.name) != "Cole, Cy") window->SelectItem(row, TRUE);
    }
    window->NotifyOfSelectionStatus();
    std::string before = Elements(window);
    dialogs.Expect("FixInfoDialog")
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsVisible(37)) << "no paid boxes for a master file";
            ShownDialogPicture("FixInfoDialog");
        })
        .Type(9, "NEW")
        .Press(1);
    Choose(CmdCommonEdit);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_STREQ(Row(window, "Able, Ann").base.team, "NEW");
    EXPECT_EQ(std::string(Row(window, "Able, Ann").base.memberId, 8), "11111111")
        << "only the value set changes";
    EXPECT_STREQ(Row(window, "Baker, Bo").base.team, "NEW");
    EXPECT_STREQ(Row(window, "Cole, Cy").base.team, "OLD") << "not chosen";
    ExpectOneStep(window, before, "Change Common Info");
}

TEST_F(MasterUpdatesTest, TheSupplementUpdatesEveryRowItFindsInOneStep) {
    MasterPlayerList* window =
        Open({Member("Nakamura, Hikaru", "45678901"), Member("Zeller, Ann", "12345678")});
    ASSERT_NE(window, nullptr);
    PLAYERFILEINFO unknown = Row(window, "Zeller, Ann");
    std::string before = Elements(window);
    window->SelectItem(1, TRUE); // the update takes every row all the same
    alerts.ExpectAlert();
    Choose(CmdUpdateFromSupplement);
    EXPECT_EQ(alerts.Last(), "1 player updated from the rating supplement, 1 not found in it.");
    EXPECT_EQ(RatingCodeOut(Row(window, "Nakamura, Hikaru").base.mainRating), 2800);
    EXPECT_EQ(Bytes(Row(window, "Zeller, Ann")), Bytes(unknown)) << "a member not found stays as it was";
    ExpectOneStep(window, before, "Update");
}

// Every row is looked up, wherever it stands and whatever is chosen: the supplement's
// update always takes them all, the web update all of them unless "Selected Players
// Only?" is answered Yes.
TEST_F(MasterUpdatesTest, UpdatesOfAllRowsReachEveryMember) {
    LoopbackServer server;
    CopyBounded(FederationWebLocation, sizeof FederationWebLocation, server.Address().c_str());
    const std::vector<PLAYERFILEINFO> file = {
        Member("Able, Ann", "11111111"),       Member("Nakamura, Hikaru", "45678901"),
        Member("Baker, Bo", "22222222"),       Member("Cole, Cy", "33333333"),
        Member("Ivanchuk, Vasyl", "67890123"), Member("Zeller, Ann", "")};
    for (const PLAYERFILEINFO& m : file)
        if (m.base.memberId[0])
            server.Serve(std::string(MemberPagePath) + "?" + m.base.memberId,
                         "<table>\n<tr><td>Expires</td><td>\n<input value='2031-01-31'>\n"
                         "<tr><td>Reg. Rating</td><td>\n<input value='1999'>\n</table>\n");
    MasterPlayerList* window = Open(file);
    ASSERT_NE(window, nullptr);
    struct CASE {
        const char* what;
        long command;
        std::vector<long> rows; // chosen before the command
        int answer;             // to "Selected Players Only?": -1 not asked
        std::vector<const char*> updated;
    } cases[] = {
        {"supplement, none chosen", CmdUpdateFromSupplement, {}, -1, {"Nakamura, Hikaru", "Ivanchuk, Vasyl"}},
        {"supplement, one chosen", CmdUpdateFromSupplement, {0}, -1, {"Nakamura, Hikaru", "Ivanchuk, Vasyl"}},
        {"web, none chosen",
         CmdUpdateFromWebSite,
         {},
         -1,
         {"Able, Ann", "Nakamura, Hikaru", "Baker, Bo", "Cole, Cy", "Ivanchuk, Vasyl"}},
        {"web, chosen, not only those",
         CmdUpdateFromWebSite,
         {0, 5},
         FALSE,
         {"Able, Ann", "Nakamura, Hikaru", "Baker, Bo", "Cole, Cy", "Ivanchuk, Vasyl"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The members the update does not reach, as they were and as they are.
        auto others = [&] {
            std::vector<std::string> out;
            for (const PLAYERFILEINFO& m : file)
                if (std::none_of(c.updated.begin(), c.updated.end(),
                                 [&](const char* name) { return std::string(name) == m.base.name; }))
                    out.push_back(Bytes(Row(window, m.base.name)));
            return out;
        };
        std::vector<std::string> untouched = others();
        window->SelectAll(FALSE);
        for (long row : c.rows)
            window->SelectItem(row, TRUE);
        window->NotifyOfSelectionStatus();
        std::string before = Elements(window);
        if (c.answer >= 0) alerts.Answer(c.answer);
        alerts.ExpectAlert();
        Choose(c.command);
        if (c.command == CmdUpdateFromSupplement) {
            EXPECT_EQ(alerts.Last(), "2 players updated from the rating supplement, 4 not found in it.");
        }
        for (const char* name : c.updated)
            EXPECT_NE(RatingCodeOut(Row(window, name).base.mainRating), Unrated) << name;
        EXPECT_EQ(others(), untouched);
        ExpectOneStep(window, before, "Update");
        Choose(CmdUndo);
    }
}

TEST_F(MasterUpdatesTest, TheIDScanAsksBeforeScanningAllAndFillsTheCloseMatch) {
    PLAYERFILEINFO ivanchuk = Member("Ivanchuk, Vasyl", "");
    ivanchuk.base.SetState("NY");
    MasterPlayerList* window = Open({ivanchuk, Member("Zeller, Ann", "")});
    ASSERT_NE(window, nullptr);
    std::string before = Elements(window);
    std::string nothingToUndo = MenuText(CmdUndo);

    alerts.Answer(FALSE);
    Choose(CmdScanForIDs);
    EXPECT_EQ(alerts.Last(), "No records selected. Scan all?");
    EXPECT_EQ(Elements(window), before);
    EXPECT_EQ(MenuText(CmdUndo), nothingToUndo) << "Cancel opens no undo operation";

    alerts.Answer(TRUE);
    alerts.ExpectAlert();
    Choose(CmdScanForIDs);
    EXPECT_EQ(alerts.Last(),
              "2 players without a member ID looked up in the supplement: 1 found and given one.");
    EXPECT_STREQ(Row(window, "Ivanchuk, Vasyl").base.memberId, "67890123");
    EXPECT_STREQ(Row(window, "Zeller, Ann").base.memberId, "") << "no member close to her";
    ExpectOneStep(window, before, "ID Lookup");
}

// After Generate IDs the scan still finds the members: a local ID is no member ID.
TEST_F(MasterUpdatesTest, TheIDScanReplacesTheIDsThatGenerateIDsMade) {
    PLAYERFILEINFO ivanchuk = Member("Ivanchuk, Vasyl", "");
    ivanchuk.base.SetState("NY");
    MasterPlayerList* window = Open({ivanchuk, Member("Zeller, Ann", "")});
    ASSERT_NE(window, nullptr);
    dialogs.Expect("GenerateIDDialog").Type(4, "L").Type(6, "1").Press(1);
    alerts.ExpectAlert();
    Choose(CmdGenerateIDs);
    EXPECT_EQ(alerts.Last(), "2 players given a local ID: L0000001 to L0000002.");
    ASSERT_STREQ(Row(window, "Ivanchuk, Vasyl").base.memberId, "L0000001");
    std::string before = Elements(window);
    alerts.Answer(TRUE);
    alerts.ExpectAlert();
    Choose(CmdScanForIDs);
    EXPECT_EQ(alerts.Last(),
              "2 players without a member ID looked up in the supplement: 1 found and given one.");
    EXPECT_STREQ(Row(window, "Ivanchuk, Vasyl").base.memberId, "67890123");
    EXPECT_STREQ(Row(window, "Zeller, Ann").base.memberId, "L0000002") << "no member close to her";
    ExpectOneStep(window, before, "ID Lookup");
}

TEST_F(MasterUpdatesTest, TheWebUpdateReadsTheMembersWithIDsAndSaysWhatItCouldNotRead) {
    LoopbackServer server;
    CopyBounded(FederationWebLocation, sizeof FederationWebLocation, server.Address().c_str());
    server.Serve(std::string(MemberPagePath) + "?12345678",
                 "<table>\n<tr><td>Expires</td><td>\n<input value='2027-03-31'>\n"
                 "<tr><td>Reg. Rating</td><td>\n<input value='2150'>\n</table>\n");
    server.Serve(std::string(MemberPagePath) + "?23456789", LoopbackServer::Answer{404, ""});
    MasterPlayerList* window = Open(
        {Member("Zeller, Ann", "12345678"), Member("Baker, Bo", "23456789"), Member("Moss, Cy", "A0000007")});
    ASSERT_NE(window, nullptr);
    PLAYERFILEINFO baker = Row(window, "Baker, Bo");
    PLAYERFILEINFO moss = Row(window, "Moss, Cy");
    std::string before = Elements(window);
    alerts.ExpectAlert();
    Choose(CmdUpdateFromWebSite);
    EXPECT_EQ(
        alerts.Last().rfind("1 player updated from the federation's web site.\nNot read:\nBaker, Bo: ", 0),
        0u)
        << alerts.Last();
    EXPECT_EQ(RatingCodeOut(Row(window, "Zeller, Ann").base.mainRating), 2150);
    EXPECT_EQ(Bytes(Row(window, "Baker, Bo")), Bytes(baker));
    EXPECT_EQ(Bytes(Row(window, "Moss, Cy")), Bytes(moss)) << "a local ID is not looked up";
    EXPECT_EQ(server.Requests().size(), 2u);
    ExpectOneStep(window, before, "Update");
}

// The player dialog's master page: the rows in the window's order, positioned at the
// typed name or, in team order, at the typed team; a double click fills the entry.
TEST_F(MasterPlayerListTest, ThePlayerDialogFillsANewEntryFromTheMasterFile) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    std::vector<PLAYERFILEINFO> members = Club;
    PLAYERBASEINFO& moss = members[2].base;
    RatingCodeIn(1750, moss.mainRating);
    RatingCodeIn(1700, moss.localRating);
    std::memcpy(moss.expiry, "0127", 4);
    std::memcpy(moss.prizeGroup, "12", 2);
    moss.SetState("IA");
    moss.SetClub("CHC");
    path = folder.Write("rated.ppl", MasterFile(members));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    t->Select();
    Select(t, {0});
    dialogs.Expect("NewPlayerDialog")
        .Choose(37, 1) // the pages shown: tournament details and the master file
        .Type(4, "moss")
        .Press(68)
        .Then([](EDialog& d) {
            // The list answers the chosen member's place in the file.
            EXPECT_EQ(d.ListBoxRead(67), 2) << "name order, at the typed name";
            EXPECT_EQ(d.ItemText(4), "moss") << "nothing filled before a choice";
            ShownDialogPicture("NewPlayerDialog");
        })
        .DoubleClickRow(67, 3)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "Moss, Cy");
            EXPECT_EQ(d.ItemText(6), "A0000007");
            EXPECT_EQ(d.ItemText(8), "0127");
            EXPECT_EQ(d.ItemText(10), "IA");
            EXPECT_EQ(d.ItemText(12), "1750");
            EXPECT_EQ(d.ItemText(18), "1700");
            EXPECT_EQ(d.ItemText(20), "") << "an unset deviation is not written";
            EXPECT_EQ(d.ItemText(22), "ABC");
            EXPECT_EQ(d.ItemText(14), "12");
            EXPECT_EQ(d.ItemText(25), "CHC");
        })
        .Press(1);
    dialogs.Expect("NewPlayerDialog")
        .Type(22, "XYZ")
        .Press(69)
        .Then([](EDialog& d) { EXPECT_EQ(d.ListBoxRead(67), 1) << "team order, at Baker of XYZ"; })
        .TypeAhead(67, "ab")
        .Key(67, KeyReturn)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "Moss, Cy") << "the first at ABC"; })
        .Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    EXPECT_EQ(dialogs.Pending(), 0u);
    INDIVIDUAL first = Player(t, 0);
    EXPECT_STREQ(first.base.name, "Moss, Cy");
    EXPECT_EQ(RatingCodeOut(first.base.mainRating), 1750);
    EXPECT_EQ(Player(t, 1).base.memberId, std::string("A0000007"));
    EXPECT_EQ(UndoName(t), "Add Players");
}

// A member picked on the master page comes with his type and title, as Add to Section
// and a drag bring them.
TEST_F(MasterPlayerListTest, AMemberPickedInThePlayerDialogKeepsHisTypeAndTitle) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    struct CASE {
        const char* name;
        uint8_t kind;
        long button; // the type's radio button
        const char* title;
    } cases[] = {
        {"Able, Ann", KindFemale, 32, ""},  {"Baker, Bo", KindUnstated, 34, ""},
        {"Cole, Cy", KindComputer, 35, ""}, {"Day, Di", KindFemale, 32, "WGM"},
        {"Eames, Ed", KindMale, 31, ""},
    };
    std::vector<PLAYERFILEINFO> members;
    for (const CASE& c : cases) {
        PLAYERFILEINFO m = Member(c.name, "");
        m.base.type = c.kind;
        if (c.title[0]) {
            INDIVIDUAL titled{};
            titled.base = m.base;
            TitleAddField(&titled, c.title);
            m.base = titled.base;
            m.base.type |= PlayerHasTitle;
        }
        members.push_back(m);
    }
    path = folder.Write("kinds.ppl", MasterFile(members));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    ASSERT_NE(CurrentMasterList, nullptr);
    t->Select();
    Select(t, {0});
    long row = 0;
    for (const CASE& c : cases) {
        dialogs.Expect("NewPlayerDialog")
            .Choose(37, 1)
            .Press(31) // the type of the last entry, Male, to start from
            .DoubleClickRow(67, row++)
            .Then([&c](EDialog& d) {
                EXPECT_EQ(d.ItemText(4), c.name);
                EXPECT_TRUE(d.ButtonRead(c.button)) << c.name;
                EXPECT_EQ(d.ItemText(16), c.title) << c.name;
            })
            .Press(1);
    }
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddPlayers);
    EXPECT_EQ(dialogs.Pending(), 0u);
    ASSERT_EQ(t->PlayerCount(), static_cast<long>(std::size(cases)));
    for (long n = 0; n < t->PlayerCount(); ++n) {
        INDIVIDUAL p = Player(t, static_cast<short>(n));
        const CASE& c = cases[n];
        EXPECT_STREQ(p.base.name, c.name);
        EXPECT_EQ(p.base.type & PlayerKindMask, c.kind) << c.name;
        EXPECT_EQ((p.base.type & PlayerHasTitle) != 0, c.title[0] != 0) << c.name;
        char title[sizeof p.base.name] = "";
        p.Title(title);
        EXPECT_STREQ(title, c.title) << c.name;
    }
}

// The chosen members join the section chosen in the tournament, paid and with fresh
// tournament fields, as one step of the tournament's undo; the master file keeps them.
TEST_F(MasterPlayerListTest, AddToSectionEntersTheChosenMembersInTheTournamentsSection) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}, {"Reserve", "RES"}});
    ASSERT_NE(t, nullptr);
    Select(t, {1});
    std::string tournamentBefore = Records(*t);
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string masterBefore = Elements(window);
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdAddToSection), "Add to RES");
    window->SelectItem(0, TRUE); // Baker
    window->SelectItem(3, TRUE); // Moss
    Choose(CmdAddToSection);

    ASSERT_EQ(t->NumberOfPlayers(), 2);
    const char* names[] = {"Baker, Bo", "Moss, Cy"};
    for (short n = 0; n < 2; ++n) {
        INDIVIDUAL p = Player(t, n);
        EXPECT_STREQ(p.base.name, names[n]);
        EXPECT_EQ(p.section, Line(t, 1).id);
        EXPECT_FALSE(p.OwesMoney());
        EXPECT_EQ(p.pairingNumber, 0);
    }
    EXPECT_STREQ(Player(t, 1).base.memberId, "A0000007");
    EXPECT_EQ(UndoName(t), "Add Players");
    EXPECT_EQ(Elements(window), masterBefore);
    EXPECT_FALSE(window->HasBeenModified());
    t->Select();
    Choose(CmdUndo);
    EXPECT_EQ(Records(*t), tournamentBefore);
}

// Members entered in the player dialog: a new name is added with its address, a known
// name replaces its member and keeps the member's ID; all of it is one undo step.
TEST_F(MasterPlayerListTest, AddAPlayerEntersMembersUntilCancelAsOneUndoStep) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    dialogs.Expect("NewPlayerDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), ""); })
        .Choose(37, 0) // the pages shown: the address and the master file
        .Type(4, "Ng, Al")
        .Type(51, "Reno")
        .Press(1);
    dialogs.Expect("NewPlayerDialog").Type(4, "Zeller, Ann").Type(12, "1800").Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(CmdAddMasterPlayer);
    EXPECT_EQ(dialogs.Pending(), 0u);

    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Ng, Al", "Zeller, Ann/12345678"}));
    PLAYERFILEINFO m;
    ASSERT_TRUE(window->RowRecord(5, &m));
    EXPECT_EQ(RatingCodeOut(m.base.mainRating), 1800);
    ASSERT_TRUE(window->RowRecord(4, &m));
    EXPECT_STREQ(m.city, "Reno");
    EXPECT_TRUE(window->HasBeenModified());
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Add Players");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
}

namespace {

// The members of an import, one a row under the headings; the third has no name.
struct IMPORTROW {
    const char* name;
    const char* id;
    long rating;
    const char* team;
    const char* phone;
    const char* note;
};
const std::vector<std::string> ImportHeadings = {"Name", "ID", "Rating", "Team", "Phone", "Notes"};
const IMPORTROW ImportRows[] = {
    {"Zeller, Ann", "", 1900, "ABC", "", "x"},
    {"Ng, Al", "12121212", 1500, "XYZ", "555-0101", "y"},
    {"", "55555555", 1400, "", "", "z"},
};

std::string DelimitedImport(char delimiter) {
    std::string out;
    for (const std::string& heading : ImportHeadings)
        out += (out.empty() ? "" : std::string(1, delimiter)) + heading;
    out += "\r\n";
    for (const IMPORTROW& r : ImportRows) {
        std::string d(1, delimiter);
        out += "\"" + std::string(r.name) + "\"" + d + r.id + d + std::to_string(r.rating) + d + r.team + d +
               r.phone + d + r.note + "\r\n";
    }
    return out;
}

// The rows through one of our own table writers: IDs and ratings as numbers.
std::string WrittenImport(long kind) {
    std::unique_ptr<EBaseCopy> made(GetWriter(kind));
    auto* writer = dynamic_cast<ETableCopy*>(made.get());
    if (!writer) return std::string();
    ELockedHandle bytes(1);
    MEMORYUNIT unit;
    unit.SetData(&bytes);
    writer->SetUnit(&unit);
    long rows = static_cast<long>(std::size(ImportRows)) + 1;
    writer->Begin(rows, static_cast<long>(ImportHeadings.size()));
    writer->StartRow(0);
    for (size_t c = 0; c < ImportHeadings.size(); ++c)
        writer->InsertString(0, static_cast<long>(c), ImportHeadings[c].c_str());
    writer->EndRow(0);
    for (long row = 1; row < rows; ++row) {
        const IMPORTROW& r = ImportRows[row - 1];
        writer->StartRow(row);
        const char* texts[] = {r.name, nullptr, nullptr, r.team, r.phone, r.note};
        for (long c = 0; c < 6; ++c)
            if (texts[c] && texts[c][0]) writer->InsertString(row, c, texts[c]);
        if (r.id[0]) writer->InsertInteger(row, 1, std::atol(r.id));
        writer->InsertInteger(row, 2, r.rating);
        writer->EndRow(row);
    }
    writer->End();
    return std::string(static_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count()));
}

// A dBase III file of the rows, built byte by byte: the ID a text field, the rating a
// number field.
std::string DBaseImport() {
    struct FIELD {
        const char* name;
        char type;
        unsigned char width;
    } fields[] = {{"NAME", 'C', 20}, {"ID", 'C', 8},     {"RATING", 'N', 4},
                  {"TEAM", 'C', 6},  {"PHONE", 'C', 10}, {"NOTES", 'C', 5}};
    auto word = [](std::string& out, unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    unsigned recordLength = 1;
    for (const FIELD& f : fields)
        recordLength += f.width;
    std::string out;
    out += '\x03';
    out += std::string("\x7e\x0c\x11", 3); // last changed 2026-12-17
    word(out, static_cast<unsigned>(std::size(ImportRows)), 4);
    word(out, 32 + 32 * static_cast<unsigned>(std::size(fields)) + 1, 2);
    word(out, recordLength, 2);
    out += std::string(20, '\0');
    for (const FIELD& f : fields) {
        std::string name(f.name);
        out += name + std::string(11 - name.size(), '\0') + f.type + std::string(4, '\0') +
               static_cast<char>(f.width) + std::string(15, '\0');
    }
    out += '\x0d';
    for (const IMPORTROW& r : ImportRows) {
        out += ' ';
        std::string rating = std::to_string(r.rating);
        const std::string values[] = {r.name, r.id,    std::string(4 - rating.size(), ' ') + rating,
                                      r.team, r.phone, r.note};
        for (size_t i = 0; i < std::size(fields); ++i)
            out += values[i] + std::string(fields[i].width - values[i].size(), ' ');
    }
    return out + '\x1a';
}

std::string KindText(long kind) {
    return FileLookup[FileLookupRow(kind)].description;
}

} // namespace

// Members read from a file of each import kind: a name already in the file is merged into
// its member, who keeps the ID; a new name is added with its address fields; a row
// without a name and a column of no player field are left out. The import is one undo
// step, taken back and given again byte for byte, and the panel opens on the kind last
// chosen.
TEST_F(MasterPlayerListTest, ImportedMembersAreMergedOrAddedFromEveryKindInOneStep) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    std::string csv = folder.Write("members.csv", DelimitedImport(','));
    std::string xls = folder.File("members.xls");
    ASSERT_EQ(CommandOutput("ssconvert -T Gnumeric_Excel:excel_biff8 '" + csv + "' '" + xls + "' 2>&1"), "");
    std::string xlsx = folder.File("members.xlsx");
    std::string rows;
    for (const IMPORTROW& r : ImportRows)
        rows += std::string("['") + r.name + "', " + (r.id[0] ? r.id : "None") + ", " +
                std::to_string(r.rating) + ", '" + r.team + "', '" + r.phone + "', '" + r.note + "'],";
    ASSERT_EQ(CommandOutput("/usr/bin/python3 -c \"import sys, openpyxl\n"
                            "book = openpyxl.Workbook(); sheet = book.active\n"
                            "sheet.append(['Name', 'ID', 'Rating', 'Team', 'Phone', 'Notes'])\n"
                            "for row in [" +
                            rows +
                            "]:\n"
                            "    sheet.append([None if cell == '' else cell for cell in row])\n"
                            "book.save(sys.argv[1]); print('made')\" '" +
                            xlsx + "' 2>&1"),
              "made\n");
    struct {
        long kind;
        std::string path;
    } files[] = {
        {122, csv},
        {123, folder.Write("members.txt", DelimitedImport('\t'))},
        {126, xlsx},
        {125, xls},
        {127, folder.Write("members.wk1", WrittenImport(127))},
        {128, folder.Write("members.dbf", DBaseImport())},
    };

    // A cancelled panel changes nothing and tells which kind it opens on.
    panels.Cancel();
    Choose(CmdImportMasterRecords);
    ASSERT_EQ(panels.Requests().back().prompt, "Import Data");
    std::vector<std::string> offered = panels.Requests().back().types;
    long last = 0;
    for (const auto& f : files)
        if (KindText(f.kind) == offered[0]) last = f.kind;
    ASSERT_NE(last, 0) << offered[0];
    EXPECT_EQ(Elements(window), opened);
    EXPECT_FALSE(window->CanUndo());

    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        panels.ChooseKind(f.path, f.kind);
        Choose(CmdImportMasterRecords);
        ASSERT_EQ(panels.Requests().back().types.size(), 6u);
        EXPECT_EQ(panels.Requests().back().types[0], KindText(last)) << "the kind chosen last comes first";
        last = f.kind;

        EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                         "Ng, Al/12121212", "Zeller, Ann/12345678"}));
        PLAYERFILEINFO ng, zeller;
        ASSERT_TRUE(window->RowRecord(4, &ng));
        ASSERT_TRUE(window->RowRecord(5, &zeller));
        EXPECT_EQ(RatingCodeOut(zeller.base.mainRating), 1900);
        EXPECT_STREQ(zeller.base.team, "ABC");
        EXPECT_STREQ(zeller.city, "") << "a merged member takes the row's record";
        EXPECT_EQ(RatingCodeOut(ng.base.mainRating), 1500);
        EXPECT_STREQ(ng.base.team, "XYZ");
        EXPECT_STREQ(ng.phone, "555-0101");
        EXPECT_TRUE(window->HasBeenModified());
        std::string notes = f.kind == 128 ? "NOTES" : "Notes"; // a dBase field's name
        EXPECT_EQ(
            ReportLines(application),
            std::vector<std::string>({"1 member was added, 1 merged into a member of the file.",
                                      "Columns not used (no member field has their heading): " + notes + ".",
                                      "Rows skipped:", "4 | it has no name."}));

        window->Select(); // from its report
        application->RefreshMenus();
        EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
        std::string imported = Elements(window);
        Choose(CmdUndo);
        EXPECT_EQ(Elements(window), opened);
        Choose(CmdRedo);
        EXPECT_EQ(Elements(window), imported);
        Choose(CmdUndo);
    }
}

// Every heading must be a text: a number among them ends the import, naming its column,
// before anything is read.
TEST_F(MasterPlayerListTest, AnImportWhoseHeadingIsNoTextStopsBeforeAnythingIsAdded) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    alerts.ExpectAlert();
    panels.ChooseKind(folder.Write("bad.csv", "Name,2024,Team\r\n\"Ng, Al\",1,XYZ\r\n"), 122);
    Choose(CmdImportMasterRecords);
    EXPECT_EQ(alerts.Last(), "Column Header Missing in Column 2");
    EXPECT_EQ(Elements(window), opened);
    EXPECT_FALSE(window->CanUndo());
    EXPECT_FALSE(window->HasBeenModified());
}

// Cancel in the progress ends the import; the members read so far stay, listed, as one
// undo step.
TEST_F(MasterPlayerListTest, ACancelledImportKeepsWhatItReadAsOneStep) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    ScriptedProgress progress;
    progress.cancelAt = 2;
    panels.ChooseKind(folder.Write("more.csv", "Name,Team\r\n\"Ng, Al\",XYZ\r\n\"Orr, Di\",ABC\r\n"
                                               "\"Poe, Ed\",ABC\r\n"),
                      122);
    alerts.ExpectAlert();
    Choose(CmdImportMasterRecords);
    EXPECT_EQ(alerts.Last(), "Operation Cancelled");
    EXPECT_EQ(progress.asked, 2);
    application->ApplLoopTask(); // the next idle moment
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Ng, Al", "Zeller, Ann/12345678"}));
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Conversion");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
}

// An expiry keeps its leading zero: written as a number in a delimited file, held as a
// number or as text in a workbook; "9999" stays.
TEST_F(MasterPlayerListTest, ImportedExpiriesKeepTheirLeadingZero) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string csv = folder.Write("expiries.csv", "Name,Exp\r\n\"Ng, Al\",0328\r\n\"Orr, Di\",\"0627\"\r\n"
                                                   "\"Poe, Ed\",9999\r\n");
    std::string xlsx = folder.File("expiries.xlsx");
    ASSERT_EQ(CommandOutput(
                  "/usr/bin/python3 -c \"import sys, openpyxl\n"
                  "book = openpyxl.Workbook(); sheet = book.active\n"
                  "for row in [['Name', 'Exp'], ['Ng, Al', '0328'], ['Orr, Di', 627], ['Poe, Ed', '9999']]:\n"
                  "    sheet.append(row)\n"
                  "book.save(sys.argv[1]); print('made')\" '" +
                  xlsx + "' 2>&1"),
              "made\n");
    // Comma-delimited last: the kind chosen last is offered first to the next import.
    for (auto [file, kind] : {std::pair{xlsx, 126L}, {csv, 122L}}) {
        SCOPED_TRACE(file);
        panels.ChooseKind(file, kind);
        Choose(CmdImportMasterRecords);
        EXPECT_EQ(ReportLines(application), std::vector<std::string>({"3 members were added."}));
        std::map<std::string, std::string> expiries;
        for (long row = 0; row < window->Count(); ++row) {
            PLAYERFILEINFO m;
            ASSERT_TRUE(window->RowRecord(row, &m));
            expiries[m.base.name] = m.base.expiry;
        }
        EXPECT_EQ(expiries["Ng, Al"], "0328");
        EXPECT_EQ(expiries["Orr, Di"], "0627");
        EXPECT_EQ(expiries["Poe, Ed"], "9999");
        window->Select();
        Choose(CmdUndo);
    }
}

// The text fields of a member take the cells as they are written in a delimited file,
// zeros and all, while the rating reads the number; nothing is said about either.
TEST_F(MasterPlayerListTest, ImportedTextFieldsKeepTheirCellsAsWritten) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* file;
        long kind;
        const char* contents;
    } files[] = {
        {"text.txt", 123,
         "Name\tID\tPhone\tZip\tClub\tRating\r\nNg, Al\t01234567\t0612345678\t02134\t0042\t01800\r\n"},
        // Comma-delimited last: the kind chosen last is offered first to the next import.
        {"text.csv", 122,
         "Name,ID,Phone,Zip,Club,Rating\r\n\"Ng, Al\",01234567,0612345678,02134,0042,01800\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        panels.ChooseKind(folder.Write(f.file, f.contents), f.kind);
        Choose(CmdImportMasterRecords);
        EXPECT_EQ(ReportLines(application), std::vector<std::string>({"1 member was added."}));
        PLAYERFILEINFO ng{};
        for (long row = 0; row < window->Count(); ++row) {
            PLAYERFILEINFO m;
            if (window->RowRecord(row, &m) && std::string(m.base.name) == "Ng, Al") ng = m;
        }
        EXPECT_STREQ(ng.base.memberId, "01234567");
        EXPECT_STREQ(ng.phone, "0612345678");
        EXPECT_STREQ(ng.postal, "02134");
        EXPECT_STREQ(ng.base.club, "0042");
        EXPECT_EQ(RatingCodeOut(ng.base.mainRating), 1800);
        window->Select();
        Choose(CmdUndo);
    }
}

// Numbers in the text fields of a member come in as they were written: a spreadsheet's
// number cells as the sheet shows them through their formats (zero padding, thousands
// separators, a fraction's decimals, 16 and more digits whole), a dBase character field
// as the text it holds, a delimited file's number without the blanks around it and a
// whole number written with a fraction of zeros or an exponent as its digits. The rating
// reads the number.
TEST_F(MasterPlayerListTest, ImportedNumbersInTextFieldsComeAsWritten) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    // Per member: ID, postal code, club, address line 1 and rating.
    using Expected = std::map<std::string, std::vector<std::string>>;
    const Expected sheet = {{"Ng, Al", {"01234567", "00501", "123.9", "1234567890123456", "1800"}},
                            {"Orr, Di", {"007", "02134", "1.50", "10000000000000000000", "1850"}},
                            {"Poe, Ed", {"12,345", "02134", "-0042", "00501.5", "1900"}}};
    const std::string fixtures = std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/";
    const struct {
        std::string path;
        long kind;
        Expected members;
    } files[] = {
        {fixtures + "written-openpyxl.xlsx", 126, sheet},
        {fixtures + "written-lo.xls", 125, sheet},
        {fixtures + "written-xlwt.xls", 125, sheet},
        {fixtures + "written.wk1",
         127,
         {{"Ng, Al", {"1234567", "1.5", "123.9", "1234567890123456", "1800"}}}},
        {fixtures + "written.dbf",
         128,
         {{"Ng, Al", {"01234567", "02134", "123.9", "", "1800"}},
          {"Orr, Di", {"007", "00501", "1E5", "", "1850"}}}},
        {folder.Write("written.txt", "Name\tID\tZip\tClub\tLine 1\tRating\r\n"
                                     "Ng, Al\t 01234567 \t 00501 \t123.9\t1234567890123456\t1800 \r\n"
                                     "Orr, Di\t1234567.0\t1.2345679E7\t7.0\t1E19\t1850.0\r\n"
                                     "Poe, Ed\t1.2E3\t02134.0\t0.12E3\t99999999999999.99999\t1,900\r\n"),
         123,
         {{"Ng, Al", {"01234567", "00501", "123.9", "1234567890123456", "1800"}},
          {"Orr, Di", {"1234567", "12345679", "7", "10000000000000000000", "1850"}},
          {"Poe, Ed", {"1200", "02134", "120", "99999999999999.99999", "1900"}}}},
        {folder.Write("written.csv", "Name,ID,Zip,Club,Line 1,Rating\r\n"
                                     "\"Ng, Al\", 01234567 , 00501 ,123.9,1234567890123456,1800 \r\n"
                                     "\"Orr, Di\",1234567.0,1.2345679E7,7.0,1E19,1850.0\r\n"
                                     "\"Poe, Ed\",1.2E3,02134.0,0.12E3,99999999999999.99999,\"1,900\"\r\n"),
         122,
         {{"Ng, Al", {"01234567", "00501", "123.9", "1234567890123456", "1800"}},
          {"Orr, Di", {"1234567", "12345679", "7", "10000000000000000000", "1850"}},
          {"Poe, Ed", {"1200", "02134", "120", "99999999999999.99999", "1900"}}}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        panels.ChooseKind(f.path, f.kind);
        Choose(CmdImportMasterRecords);
        std::vector<std::string> report = ReportLines(application);
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.size(), f.kind == 128 ? 2u : 1u)
            << "nothing was cut or left unread: " << report.back();
        Expected read;
        for (long row = 0; row < window->Count(); ++row) {
            PLAYERFILEINFO m;
            ASSERT_TRUE(window->RowRecord(row, &m));
            if (f.members.count(m.base.name))
                read[m.base.name] = {m.base.memberId, m.postal, m.base.club, m.address1,
                                     std::to_string(RatingCodeOut(m.base.mainRating))};
        }
        EXPECT_EQ(read, f.members);
        window->Select();
        Choose(CmdUndo);
    }
}

namespace {

// A field of a dBase III table built here: name, type letter, width and decimals.
struct NUMBERSFIELD {
    const char* name;
    char type;
    unsigned char width;
    unsigned char decimals;
};

// A dBase III table of the fields and records, built byte by byte: texts padded on the
// right, numbers on the left, as dBase writes them.
std::string NumberFieldsDBase(const std::vector<NUMBERSFIELD>& fields,
                              const std::vector<std::vector<std::string>>& records) {
    auto word = [](std::string& out, unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    unsigned recordLength = 1;
    for (const NUMBERSFIELD& f : fields)
        recordLength += f.width;
    std::string out = std::string("\x03\x7e\x0c\x11", 4);
    word(out, static_cast<unsigned>(records.size()), 4);
    word(out, 32 + 32 * static_cast<unsigned>(fields.size()) + 1, 2);
    word(out, recordLength, 2);
    out += std::string(20, '\0');
    for (const NUMBERSFIELD& f : fields) {
        std::string name(f.name);
        out += name + std::string(11 - name.size(), '\0') + f.type + std::string(4, '\0') +
               static_cast<char>(f.width) + static_cast<char>(f.decimals) + std::string(14, '\0');
    }
    out += '\x0d';
    for (const std::vector<std::string>& record : records) {
        out += ' ';
        for (size_t i = 0; i < fields.size(); ++i) {
            std::string pad(fields[i].width - record[i].size(), ' ');
            out += fields[i].type == 'N' ? pad + record[i] : record[i] + pad;
        }
    }
    return out + '\x1a';
}

} // namespace

// A dBase number field read into a member's text field comes in as the file writes it,
// without the blanks that align it: a club of one decimal keeps its decimal, a whole one
// loses its zero fraction as in delimited text, and an ID or a phone number of 16 digits
// or more is cut to fit its field and told, never left out. The rating reads the number.
TEST_F(MasterPlayerListTest, DBaseNumberFieldsInTextFieldsComeAsWritten) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    // A number field that holds what is no number comes whole as its text ("555 1234",
    // "12,5"), and a fraction of more digits than a double holds keeps them all.
    std::string table =
        NumberFieldsDBase({{"NAME", 'C', 20, 0},
                           {"ID", 'N', 18, 0},
                           {"CLUB", 'N', 6, 1},
                           {"PHONE", 'N', 16, 0},
                           {"RATING", 'N', 4, 0},
                           {"LINE 1", 'F', 20, 5}},
                          {{"Ng, Al", "123456789012345678", "123.9", "5551234567890123", "1800", ""},
                           {"Orr, Di", "1234567", "7.0", "", "1850", "99999999999999.99999"},
                           {"Poe, Ed", "", "12,5", "555 1234", "1,5", "1.5"}});
    panels.ChooseKind(folder.Write("numbers.dbf", table), 128);
    Choose(CmdImportMasterRecords);
    EXPECT_EQ(ReportLines(application), (std::vector<std::string>{
                                            "3 members were added.",
                                            "Values changed:",
                                            "2 | ID \"123456789012345678\" was cut to fit its field.",
                                            "2 | PHONE \"5551234567890123\" was cut to fit its field.",
                                            "4 | RATING \"1,5\" was read as unrated.",
                                        }));
    std::map<std::string, std::vector<std::string>> read;
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        read[m.base.name] = {m.base.memberId, m.base.club, m.phone,
                             std::to_string(RatingCodeOut(m.base.mainRating)), m.address1};
    }
    EXPECT_EQ(read["Ng, Al"], (std::vector<std::string>{"12345678", "123.9", "555123456789012", "1800", ""}));
    EXPECT_EQ(read["Orr, Di"],
              (std::vector<std::string>{"1234567", "7", "", "1850", "99999999999999.99999"}));
    EXPECT_EQ(read["Poe, Ed"], (std::vector<std::string>{"", "12,5", "555 1234", "-9999", "1.5"}));
}

// A sheet's numbers shown with thousands separators: an ID too wide as shown
// ("12,345,678") comes as its digits where they fit, a phone that fits as shown stays
// so, and a rating reads its number.
TEST_F(MasterPlayerListTest, NumbersShownWiderThanTheirFieldComeAsTheirDigits) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    panels.ChooseKind(
        std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/thousands-openpyxl.xlsx", 126);
    Choose(CmdImportMasterRecords);
    EXPECT_EQ(ReportLines(application),
              (std::vector<std::string>{"2 members were added.", "Values changed:",
                                        "3 | ID \"123,456,789\" was cut to fit its field."}));
    std::map<std::string, std::vector<std::string>> read;
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        read[m.base.name] = {m.base.memberId, m.phone, std::to_string(RatingCodeOut(m.base.mainRating))};
    }
    EXPECT_EQ(read["Ng, Al"], (std::vector<std::string>{"12345678", "5,551,234,567", "1500"}));
    EXPECT_EQ(read["Orr, Di"], (std::vector<std::string>{"123,456,", "12", "2012"}));
}

// The members exported as a dBase table come back with their IDs as they were, zeros
// and all: imported into their own file, each is merged into himself.
TEST_F(MasterPlayerListTest, AnExportedDBaseTableImportsBackWithItsIDs) {
    path =
        folder.Write("ids.ppl", MasterFile({Member("Fox, Fay", "00000001"), Member("Gray, Gus", "00012345"),
                                            Member("Hu, Hal", "12345678")}));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    MasterPlayerList* window = CurrentMasterList;
    ASSERT_NE(window, nullptr);
    std::vector<std::string> listed = Listed(window);
    std::string table = folder.File("ids.dbf");
    panels.ChooseKind(table, 128);
    Choose(CmdExport);
    ASSERT_FALSE(TempFolder::Read(table).empty());
    window->Select();
    panels.ChooseKind(table, 128);
    Choose(CmdImportMasterRecords);
    std::vector<std::string> report = ReportLines(application);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0], "0 members were added, 3 merged into members of the file.");
    EXPECT_EQ(Listed(window), listed);
}

// Control characters and direction overrides read from a table file or a club file do
// not reach the members; each report says how many fields lost them.
TEST_F(MasterPlayerListTest, ImportedControlCharactersAreTakenOutAndCounted) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    panels.ChooseKind(folder.Write("controls.csv", "Name,Phone,City\r\n"
                                                   "\"Ng,\tAl\",555\x1B-0101,\"Ames\r\n\"\r\n"
                                                   "\"\xE2\x81\xA6Orr, Di\xE2\x81\xA9\",,\r\n"),
                      122);
    Choose(CmdImportMasterRecords);
    EXPECT_EQ(ReportLines(application),
              std::vector<std::string>(
                  {"2 members were added.", "Control characters were taken out of 4 fields."}));
    window->Select();
    panels.Choose(folder.Write("club.txt", "NAME=Quinn,\tQuentin\r\nCITY=Bo\x1Bone\r\n\r\n"
                                           "NAME=\xE2\x80\xAERoss, Rae\r\n"));
    Choose(CmdImportSwisSysClub);
    EXPECT_EQ(ReportLines(application),
              std::vector<std::string>(
                  {"2 members were added.", "Control characters were taken out of 3 fields."}));
    std::map<std::string, PLAYERFILEINFO> rows;
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        rows[m.base.name] = m;
    }
    for (const char* name : {"Ng, Al", "Orr, Di", "Quinn, Quentin", "Ross, Rae"})
        EXPECT_EQ(rows.count(name), 1u) << name;
    EXPECT_STREQ(rows["Ng, Al"].phone, "555-0101");
    EXPECT_STREQ(rows["Ng, Al"].city, "Ames");
    EXPECT_STREQ(rows["Quinn, Quentin"].city, "Boone");
}

// Escaped control characters of a LibreOffice workbook, DEL, the controls U+0080 to
// U+009F, direction marks, byte-order marks and a NUL in a comma-delimited file are taken
// out of the members' fields and counted; the joiners some scripts need stay.
TEST_F(MasterPlayerListTest, ImportedInvisibleCharactersAreTakenOutAndCounted) {
    using namespace std::string_literals;
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    const std::string joined = "Ka\xE2\x80\x8Dmal, Ra\xE2\x80\x8Cvi";
    const struct {
        std::string path;
        long kind;
        std::map<std::string, std::string> clubs;
    } files[] = {
        {std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/controls-lo.xlsx",
         126,
         {{"Plain, Person", "Club"}, {"Lee, Ann", "Rook"}, {joined, "King"}}},
        {folder.Write("controls.csv", "Name,Club\r\n\"Ann\0, Bee\",Ro\xC2\x85ok\r\n"
                                      "\"\xE2\x80\x8ELee,\xE2\x80\x8F Ann\xEF\xBB\xBF\",Cl\x7Fub\r\n\""s +
                                          joined + "\",King\r\n"),
         122,
         {{"Ann, Bee", "Rook"}, {"Lee, Ann", "Club"}, {joined, "King"}}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        panels.ChooseKind(f.path, f.kind);
        Choose(CmdImportMasterRecords);
        EXPECT_EQ(ReportLines(application),
                  std::vector<std::string>(
                      {"3 members were added.", "Control characters were taken out of 4 fields."}));
        std::map<std::string, std::string> clubs;
        for (long row = 0; row < window->Count(); ++row) {
            PLAYERFILEINFO m;
            ASSERT_TRUE(window->RowRecord(row, &m));
            if (!m.base.memberId[0] && !m.base.team[0]) clubs[m.base.name] = m.base.club;
        }
        EXPECT_EQ(clubs, f.clubs);
        window->Select();
        Choose(CmdUndo);
    }
}

// The import's report: the members added and merged, the columns no member field has
// (City and Zip are read), the rows skipped and why, and the values changed to fit.
TEST_F(MasterPlayerListTest, TheImportReportSaysWhatWasAddedLeftOutSkippedOrChanged) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    panels.ChooseKind(folder.Write("members.csv",
                                   "Name,Exp,Club,City,Zip,Email,Pts\r\n"
                                   "\"Ng, Al\",0328,\xC3\x9Cnion,Ames,50010,al@example.org,3\r\n"
                                   "\"Zeller, Ann\",0627,,Boone,50036,,\r\n"
                                   ",1225,KNGT,,,,\r\n"
                                   "\"Orr, Di\",1326,,,,,\r\n"),
                      122);
    Choose(CmdImportMasterRecords);
    std::string title;
    EXPECT_EQ(ReportLines(application, &title),
              std::vector<std::string>({
                  "2 members were added, 1 merged into a member of the file.",
                  "Columns not used (no member field has their heading): Email, Pts.",
                  "Rows skipped:",
                  "4 | it has no name.",
                  "Values changed:",
                  "2 | Club \"\xC3\x9Cnion\" was cut to fit its field.",
                  "5 | Exp \"1326\" was not read: it is no date.",
              }));
    EXPECT_EQ(title, "Master Record Import");
    std::map<std::string, PLAYERFILEINFO> rows;
    for (long row = 0; row < window->Count(); ++row) {
        PLAYERFILEINFO m;
        ASSERT_TRUE(window->RowRecord(row, &m));
        rows[m.base.name] = m;
    }
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_STREQ(rows["Ng, Al"].base.club, "\xC3\x9Cnio");
    EXPECT_STREQ(rows["Ng, Al"].city, "Ames");
    EXPECT_STREQ(rows["Ng, Al"].postal, "50010");
    EXPECT_STREQ(rows["Zeller, Ann"].city, "Boone");
    EXPECT_STREQ(rows["Zeller, Ann"].postal, "50036");
    EXPECT_STREQ(rows["Zeller, Ann"].base.memberId, "12345678");
    auto* report = static_cast<QWidget*>(application->GetActiveDoc()->PlatformWindow());
    report->resize(760, 260);
    application->ApplLoopTask();
    EXPECT_TRUE(report->grab().save(QString::fromStdString(BuildPath("master_import_report.png"))));
}

// Without a column headed Name no row can be a member: the import says so and changes
// nothing.
TEST_F(MasterPlayerListTest, AnImportWithoutANameColumnSaysSoAndAddsNothing) {
    MasterPlayerList* window = OpenClub();
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    alerts.ExpectAlert();
    panels.ChooseKind(folder.Write("ids.csv", "ID,Rating\r\n12345678,1500\r\n87654321,1600\r\n"), 122);
    Choose(CmdImportMasterRecords);
    EXPECT_EQ(alerts.Texts(),
              std::vector<std::string>({"The file has no \"Name\" column: nothing was imported"}));
    EXPECT_EQ(Elements(window), opened);
    EXPECT_FALSE(window->CanUndo());
    EXPECT_FALSE(window->HasBeenModified());
    EXPECT_EQ(application->GetActiveDoc(), static_cast<EDocument*>(window)) << "no report";
}

namespace {

// A double click of the mouse on a row of the window: the first point down the first
// column where a click chooses the row.
void DoubleClickRow(MasterPlayerList* window, long row) {
    auto* view = qobject_cast<QAbstractScrollArea*>(static_cast<QWidget*>(window->ScrollView()->Handle()));
    ASSERT_NE(view, nullptr);
    QWidget* viewport = view->viewport();
    auto send = [&](QEvent::Type type, QPoint at) {
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    for (int y = 0; y < viewport->height(); y += 3) {
        QPoint at(12, y);
        send(QEvent::MouseButtonPress, at);
        send(QEvent::MouseButtonRelease, at);
        if (window->FocusRow() != row || !window->IsSelected(row)) continue;
        send(QEvent::MouseButtonDblClick, at);
        send(QEvent::MouseButtonRelease, at);
        return;
    }
    FAIL() << "no point of the view chooses row " << row;
}

} // namespace

// A double click edits the member under the mouse in the player dialog, the address
// with it, as one undo step; Cancel changes nothing; below the rows it adds members.
TEST_F(MasterPlayerListTest, ADoubleClickEditsTheMemberUnderTheMouseAndBelowTheRowsAddsOne) {
    std::vector<PLAYERFILEINFO> members = Club;
    PLAYERBASEINFO& titled = members[4].base;
    titled.type |= PlayerHasTitle;
    std::memcpy(titled.name + std::strlen(titled.name) + 1, "FM", 2);
    path = folder.Write("titled.ppl", MasterFile(members));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    MasterPlayerList* window = CurrentMasterList;
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);
    dialogs.Expect("NewPlayerDialog")
        .Choose(37, 0) // the pages shown: the address and the master file
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "Eames, Ed");
            EXPECT_EQ(d.ItemText(16), "FM");
            EXPECT_EQ(d.ItemText(22), "XYZ");
            EXPECT_EQ(d.ItemText(51), "Erie");
            ShownDialogPicture("NewPlayerDialog");
        })
        .Type(12, "1650")
        .Type(51, "Elmira")
        .Press(1);
    DoubleClickRow(window, 2);
    EXPECT_EQ(dialogs.Pending(), 0u);
    PLAYERFILEINFO eames;
    ASSERT_TRUE(window->RowRecord(2, &eames));
    EXPECT_STREQ(eames.base.name, "Eames, Ed");
    EXPECT_EQ(RatingCodeOut(eames.base.mainRating), 1650);
    EXPECT_STREQ(eames.city, "Elmira");
    EXPECT_STREQ(eames.base.team, "XYZ");
    EXPECT_EQ(std::string(eames.base.name, sizeof eames.base.name),
              std::string(titled.name, sizeof titled.name))
        << "the title kept behind the name";
    EXPECT_TRUE(eames.base.type & PlayerHasTitle);
    EXPECT_TRUE(window->HasBeenModified());
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Edit");
    std::string edited = Elements(window);
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), edited);

    dialogs.Expect("NewPlayerDialog").Type(4, "Other, Name").Press(2);
    DoubleClickRow(window, 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(Elements(window), edited);
    EXPECT_EQ(MenuText(CmdUndo), "Undo Edit");

    dialogs.Expect("NewPlayerDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), ""); })
        .Type(4, "Ng, Al")
        .Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    window->DoDoubleClick(window->Count(), 0);
    EXPECT_EQ(Listed(window), Names({"Baker, Bo", "Day, Di/B0000012", "Eames, Ed", "Moss, Cy/A0000007",
                                     "Ng, Al", "Zeller, Ann/12345678"}));
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Add Players");
}

// The folder of an opened master file goes to the front of the recent folders, before
// the folders already there, whichever way the file was opened.
TEST_F(MasterPlayerListTest, AnOpenedFilesFolderGoesToTheFrontOfTheRecentFolders) {
    ASSERT_TRUE(application->MRUInsertDirectory("/home/td/events", -1));
    ASSERT_NE(OpenClub(), nullptr);
    MRUINFO entry;
    ASSERT_TRUE(application->MRURetrieveDirectory(0, &entry));
    EXPECT_EQ(std::string(entry.path), folder.Path());
    ASSERT_TRUE(application->MRURetrieveDirectory(1, &entry));
    EXPECT_STREQ(entry.path, "/home/td/events");

    TempFolder other;
    std::string file = other.Write("other.ppl", MasterFile(Club));
    ASSERT_TRUE(application->InitialOpen(file.c_str(), MasterFileKind, TRUE));
    ASSERT_TRUE(application->MRURetrieveDirectory(0, &entry));
    EXPECT_EQ(std::string(entry.path), other.Path());
    EXPECT_EQ(application->MRUDirectoryCount(), 3);
}

// Rating the tournament against the master file writes the new ratings of the members
// who played into their records, as one step of the file's undo; the tournament and
// the members who did not play stay as they were.
TEST_F(MasterPlayerListTest, UpdateMasterRatingsWritesThePlayersNewRatingsAsOneUndoStep) {
    SectionsWindow* t = NewTournament("Open", {{"Open", "OP"}});
    ASSERT_NE(t, nullptr);
    const char* names[] = {"Able, Al", "Bell, Bo", "Cole, Cy", "Dunn, Di"};
    for (short i = 0; i < 4; ++i)
        AddPlayer(t, names[i], Line(t, 0).id, static_cast<short>(1800 - 200 * i));
    PairAndListRoundOne(t, {0});
    DecideRound(t, 1);
    std::string tournamentRated = Records(*t);
    std::string tournamentUndo = UndoName(t);

    std::vector<PLAYERFILEINFO> members = {Member("Able, Al", ""), Member("Ng, Al", "12121212")};
    RatingCodeIn(1800, members[0].base.mainRating);
    RatingCodeIn(1850, members[0].base.localRating);
    RatingCodeIn(1500, members[1].base.localRating);
    path = folder.Write("rated.ppl", MasterFile(members));
    panels.Choose(path);
    Choose(CmdOpenMasterFile);
    MasterPlayerList* window = CurrentMasterList;
    ASSERT_NE(window, nullptr);
    std::string opened = Elements(window);

    dialogs.Expect("RateSectionDialog").Press(1);
    alerts.ExpectAlert();
    Choose(CmdUpdateMasterRatings);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(alerts.Last(), "1 player of the master file given new ratings from the games of 1 section.");
    PLAYERFILEINFO able, ng;
    ASSERT_GE(window->GetRecordFromMaster(0, &able), 0);
    ASSERT_GE(window->GetRecordFromMaster(1, &ng), 0);
    EXPECT_NE(RatingCodeOut(able.base.localRating), 1850) << "rated from its game";
    EXPECT_NE(RatingCodeOut(able.base.deviation), Unrated);
    EXPECT_EQ(RatingCodeOut(able.base.mainRating), 1800) << "the main rating stays";
    EXPECT_EQ(Bytes(ng), Bytes(members[1])) << "not in the tournament";
    EXPECT_TRUE(window->HasBeenModified());
    EXPECT_EQ(Records(*t), tournamentRated);
    EXPECT_EQ(UndoName(t), tournamentUndo) << "nothing of the tournament to undo";

    std::string updated = Elements(window);
    application->RefreshMenus();
    EXPECT_EQ(MenuText(CmdUndo), "Undo Update");
    Choose(CmdUndo);
    EXPECT_EQ(Elements(window), opened);
    Choose(CmdRedo);
    EXPECT_EQ(Elements(window), updated);
}
