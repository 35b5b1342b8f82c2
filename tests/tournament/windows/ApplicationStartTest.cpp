// Start-up as a director meets it: preferences from the store and the preference file,
// a restart keeping every value, the backup of an interrupted run, files named on the
// command line, and opening files by kind and from the recent files.
#include "windows/ColumnLayouts.h"
#include "shell/CommandCodes.h"
#include "shell/EPrefers.h"
#include "base/Files.h"
#include "pairing/PairingEngine.h"
#include "windows/MasterPlayerList.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "base/Services.h"
#include "support/TempFolder.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class ApplicationStart : public testing::Test {
  protected:
    void SetUp() override {
        previous = CurrentPreferenceStore();
        SetPreferenceStore(&store);
        // The default folder, where the backup goes, is a preference like any other.
        store.values["PATH"] = folder.Path();
        std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
    }
    void TearDown() override {
        Quit();
        SetPreferenceStore(previous);
        DefaultPath[0] = 0;
        SetPreferenceDefaults();
        WindowStylesProcessInit();
    }

    PairingsAppl* Start(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), "zelvo");
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        application = StartApplication(static_cast<int>(arguments.size()), argv.data());
        return application;
    }
    // Closes what is open without saving, then the exit step, as a quit does.
    void Quit() {
        if (!application) return;
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        application->PrepareToExit();
        delete application;
        application = nullptr;
    }
    // A tournament file with one section, written as the program writes it.
    std::string TournamentFile(const std::string& path, const char* title) {
        Tournament t;
        TOURNEYBASEINFO info = t.BaseInfo();
        std::snprintf(info.title, sizeof info.title, "%s", title);
        t.SetBaseInfo(info);
        SECTION s{};
        long n = t.NewSectionRecord(&s);
        t.PutSection(n, &s);
        EXPECT_TRUE(t.SaveToPath(path.c_str(), FALSE));
        // Saved: closing it must not take the shared backup with it.
        t.SetModifiedFlag(FALSE);
        return path;
    }

    MemoryPreferenceStore store;
    PreferenceStore* previous = nullptr;
    TempFolder folder;
    PairingsAppl* application = nullptr;
};

} // namespace

// The frame opens whole on a screen smaller than its first size (the offscreen screen
// is 800 by 600); pictures of it at 1280 by 720 and 1400 by 900 are kept to look at.
TEST_F(ApplicationStart, TheFrameFitsTheScreenItOpensOn) {
    ASSERT_NE(Start(), nullptr);
    QWidget* frame = FrameDocumentArea()->window();
    ASSERT_TRUE(frame->isVisible());
    QRect screen = frame->screen()->availableGeometry();
    ASSERT_LT(screen.width(), 1100) << "a screen too large to show the fitting";
    EXPECT_TRUE(screen.contains(frame->frameGeometry()))
        << frame->frameGeometry().width() << "x" << frame->frameGeometry().height() << " on "
        << screen.width() << "x" << screen.height();
    for (QSize size : {QSize(1280, 720), QSize(1400, 900)}) {
        frame->resize(size - (frame->frameGeometry().size() - frame->size()));
        QApplication::processEvents();
        EXPECT_EQ(frame->frameGeometry().size(), size) << "the frame is held larger than the screen";
        QString picture = QStringLiteral(ZELVO_TEST_RESOURCES "/../frame-%1x%2.png");
        EXPECT_TRUE(frame->grab().save(picture.arg(size.width()).arg(size.height())));
    }
}

TEST_F(ApplicationStart, PreferencesComeFromTheStoreThenTheFileItNames) {
    std::string file = folder.Write("club.zpf", "EFFORT=9\nBYEMESSAGE=Back soon\n");
    struct Case {
        std::vector<std::pair<std::string, std::string>> stored;
        long effort;
        const char* bye;
        std::string preferenceFile;
    } cases[] = {
        {{}, 1, "Please Wait", ""},
        {{{"EFFORT", "5"}}, 5, "Please Wait", ""},
        {{{"EFFORT", "5"}, {"DEFPREF", file}}, 9, "Back soon", file},
        {{{"EFFORT", "5"}, {"DEFPREF", file}, {"REGISTRY", "1"}}, 5, "Please Wait", ""},
        {{{"DEFPREF", folder.File("missing.zpf")}}, 1, "Please Wait", ""},
    };
    for (const Case& c : cases) {
        store.values = {{"PATH", folder.Path()}};
        for (const auto& [key, value] : c.stored)
            store.values[key] = value;
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(PairingEffort, c.effort);
        EXPECT_STREQ(ByeMessage, c.bye);
        EXPECT_EQ(application->GetPreferenceFile(), c.preferenceFile);
        EXPECT_FALSE(application->GetPreferencesChanged());
        for (double weight : BoardWeights)
            EXPECT_EQ(weight, 1.0);
        EXPECT_GT(thisDay.year, 2000);
        Quit();
    }
}

TEST_F(ApplicationStart, ARestartKeepsEverySettingAndStyle) {
    ASSERT_NE(Start(), nullptr);
    PairingEffort = 40;
    settings[SettingSheetScore] = FALSE;
    settings[SwitchSettingCount - 1] = FALSE;
    BoardWeights[11] = 2.5;
    oldBreakers[0] = 4;
    std::snprintf(ByeMessage, sizeof ByeMessage, "Bye, Zoë");
    std::snprintf(lastCity, sizeof lastCity, "Brno");
    DataImportInitType = 126;
    ASSERT_TRUE(PreferenceStylesIn("\"Check-In\" 8 0 -1 1 0 0", &PlayerStyles, 0));
    ASSERT_TRUE(PreferenceStylesIn("\"X-Table\" 8 0 13 -1 8 0 0", &PlayerStyles, 0));
    application->PutDefaults();
    Quit();

    SetPreferenceDefaults();
    WindowStylesProcessInit();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(PairingEffort, 40);
    EXPECT_FALSE(settings[SettingSheetScore]);
    EXPECT_FALSE(settings[SwitchSettingCount - 1]);
    EXPECT_TRUE(settings[SettingSheetBlankLine]);
    EXPECT_EQ(BoardWeights[11], 2.5);
    EXPECT_EQ(oldBreakers[0], 4);
    EXPECT_STREQ(ByeMessage, "Bye, Zoë");
    EXPECT_STREQ(lastCity, "Brno") << "the exit step writes the environment";
    EXPECT_EQ(DataImportInitType, 126);
    ASSERT_EQ(PlayerStyles.styles.size(), 2u) << "every style of a kind stays in the store";
    long layout[LayoutWords];
    EXPECT_TRUE(LocateTypeStyle(PlayerStyleType, "X-Table", layout));
}

TEST_F(ApplicationStart, TheBackupOfAnInterruptedRunIsOffered) {
    std::string backup = Tournament::BackupPath();
    ASSERT_EQ(std::filesystem::path(backup).parent_path(), folder.Path());

    // No: the file goes and the next start asks nothing.
    TournamentFile(backup, "Spring Open");
    {
        ScriptedAlerts alerts;
        alerts.Answer(0);
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(alerts.Last(), "Backup File Found. Should I Open It?");
        EXPECT_FALSE(std::filesystem::exists(backup));
        EXPECT_EQ(CurrentTourney, nullptr);
        Quit();
        ASSERT_NE(Start(), nullptr);
        Quit();
    }

    // Yes: an untitled, modified tournament becomes the current one.
    TournamentFile(backup, "Spring Open");
    {
        ScriptedAlerts alerts;
        alerts.Answer(1);
        ASSERT_NE(Start(), nullptr);
        ASSERT_NE(CurrentTourney, nullptr);
        EXPECT_TRUE(CurrentTourney->FileName().empty());
        EXPECT_TRUE(CurrentTourney->HasBeenModified());
        EXPECT_STREQ(CurrentTourney->BaseInfo().title, "Spring Open");
        EXPECT_EQ(application->GetActiveDoc(), static_cast<EDocument*>(CurrentTourney));
        Quit();
        EXPECT_EQ(CurrentTourney, nullptr) << "the global outlived its document";
    }

    // A damaged backup: its message, no document, the file kept.
    folder.Write("ZelvoBak.$$$", "not a tournament");
    {
        ScriptedAlerts alerts;
        alerts.Answer(1);
        alerts.ExpectAlert();
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(CurrentTourney, nullptr);
        EXPECT_FALSE(application->AnyDocuments());
        EXPECT_TRUE(std::filesystem::exists(backup));
        Quit();
    }
    std::filesystem::remove(backup);
}

TEST_F(ApplicationStart, FilesNamedOnTheCommandLineOpenByKind) {
    std::string open = TournamentFile(folder.File("open.pto"), "City Open");
    std::string other = folder.Write("notes.txt", "hello");
    ASSERT_NE(Start({"-trace", open, other}), nullptr);
    ASSERT_NE(CurrentTourney, nullptr);
    EXPECT_EQ(CurrentTourney->FileName(), open);
    EXPECT_EQ(application->ActiveDocCount(), 1) << "only the tournament opens";
    EXPECT_EQ(application->MRUCount(), 0) << "a file handed over is not a recent file";
}

// A name on the command line that is no file to read, or a tournament file that does not
// read, is refused with what is wrong, each in its own message naming the file (for a
// file that does not read, what is wrong first, then the file and the cause); the files
// after it still open.
TEST_F(ApplicationStart, NamesOnTheCommandLineThatAreNoFileSayWhy) {
    std::string open = TournamentFile(folder.File("open.pto"), "City Open");
    std::string empty = folder.Write("empty.pto", "");
    std::string notes = folder.Write("notes.pto", std::string(200, 'x'));
    // Cut inside its first section record, after the header and the block's header.
    std::string cut = folder.Write("cut.pto", TempFolder::Read(open).substr(0, 142 + 16 + 10));
    std::string gone = folder.File("gone.pto");
    std::string pipe = folder.File("pipe.pto");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::string loop = folder.File("loop.pto");
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    const std::string notRegular = "\" is not a regular file (a pipe or a device) and is not read";
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {gone, "Can't Open " + gone + "\n\"" + gone + "\" was not found"},
        {folder.Path(), "\"" + folder.Path() + "\" is a folder, not a file"},
        {pipe, "\"" + pipe + notRegular},
        {"/dev/null", "\"/dev/null" + notRegular},
        {loop, "\"" + loop + "\" is a link that loops and leads to no file"},
        {empty, std::string(NotTournamentText) + "\n\"" + empty + "\": the file is empty."},
        {notes, std::string(BlockHeaderText) + "\n\"" + notes +
                    "\": the header of its section records is not valid."},
        {cut, std::string(ReadErrorText) + "\n\"" + cut + "\": the file ends inside its section records."},
    };
    std::vector<std::string> arguments, messages;
    ScriptedAlerts alerts;
    for (const Case& c : cases) {
        arguments.push_back(c.name);
        messages.push_back(c.message);
        alerts.ExpectAlert();
    }
    arguments.push_back(open);
    ASSERT_NE(Start(arguments), nullptr);
    EXPECT_EQ(alerts.Texts(), messages);
    ASSERT_NE(CurrentTourney, nullptr);
    EXPECT_EQ(CurrentTourney->FileName(), open);
    EXPECT_EQ(application->ActiveDocCount(), 1);
}

// An opened tournament's folder joins the recent folders at the front; the folders
// already there stay behind it.
TEST_F(ApplicationStart, AnOpenedTournamentsFolderGoesToTheFrontOfTheRecentFolders) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(application->MRUInsertDirectory("/home/td/events", -1));
    std::string open = TournamentFile(folder.File("open.pto"), "City Open");
    ASSERT_TRUE(application->InitialOpen(open.c_str(), TournamentFileKind, TRUE));
    MRUINFO entry;
    ASSERT_TRUE(application->MRURetrieveDirectory(0, &entry));
    EXPECT_EQ(std::string(entry.path), folder.Path());
    ASSERT_TRUE(application->MRURetrieveDirectory(1, &entry));
    EXPECT_STREQ(entry.path, "/home/td/events");
}

TEST_F(ApplicationStart, FilesOpenByKindAndFromTheRecentFiles) {
    ASSERT_NE(Start(), nullptr);
    std::string first = TournamentFile(folder.File("first.pto"), "First");
    std::string second = TournamentFile(folder.File("second.pto"), "Second");
    std::string locked = TournamentFile(folder.File("locked.pto"), "Locked");
    chmod(locked.c_str(), 0444);
    std::string missing = folder.File("missing.pto");

    {
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        EXPECT_FALSE(application->InitialOpen(missing.c_str(), TournamentFileKind, TRUE));
        EXPECT_EQ(alerts.Last(), "Can't Open " + missing + "\n\"" + missing + "\" was not found");
    }
    // A read-only tournament opens as Open opens it; root gives up its rights first, for
    // which everything is writable.
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            std::_Exit(application->InitialOpen(locked.c_str(), TournamentFileKind, TRUE) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    {
        // A file that was refused does not become a recent file.
        ScriptedAlerts alerts;
        ScriptedFilePanels panels;
        panels.Choose(folder.Write("bad.pto", "not a tournament"));
        alerts.ExpectAlert();
        application->MenuRespond(CmdOpenTournament);
        EXPECT_EQ(application->MRUCount(), 0);
    }
    EXPECT_TRUE(application->InitialOpen(folder.Write("list.csv", "a,b\n").c_str(), 122, TRUE));
    EXPECT_FALSE(application->AnyDocuments());
    {
        ScriptedAlerts alerts;
        for (long kind : {MasterFileKind, TeamFileKind}) {
            alerts.ExpectAlert();
            EXPECT_FALSE(application->InitialOpen(folder.Write("list.mst", "x").c_str(), kind, TRUE))
                << "no window opens, so none is reported";
        }
        EXPECT_EQ(alerts.Texts()[0], NotMasterFileText);
        EXPECT_NE(alerts.Texts()[1].find("does not start with the right header"), std::string::npos)
            << alerts.Texts()[1];
        EXPECT_FALSE(application->AnyDocuments());
    }

    application->MRURegister(first.c_str(), TournamentFileKind);
    application->MRURegister(second.c_str(), TournamentFileKind);
    application->MRURegister(folder.File("list.csv").c_str(), 122);
    EXPECT_FALSE(application->MRUOpen(folder.File("list.csv").c_str(), 122));
    application->DoMenuCommand(CmdFirstRecentFile + 2); // "first", now third
    ASSERT_NE(CurrentTourney, nullptr);
    EXPECT_STREQ(CurrentTourney->BaseInfo().title, "First");
    MRUINFO front;
    ASSERT_TRUE(application->MRURetrieve(0, &front));
    EXPECT_EQ(front.path, first);

    std::string set = folder.Write("blitz.zpf", "EFFORT=12\n");
    EXPECT_TRUE(application->MRUOpen(set.c_str(), 306));
    EXPECT_EQ(PairingEffort, 12);
    EXPECT_EQ(application->GetPreferenceFile(), set);
    ASSERT_TRUE(application->MRURetrieve(0, &front));
    EXPECT_EQ(front.path, set);
}

// A folder or a pipe among the recent files is refused for what it is, without reading.
TEST_F(ApplicationStart, FoldersAndPipesAreRefusedFromTheRecentFiles) {
    ASSERT_NE(Start(), nullptr);
    std::string pipe = folder.File("pipe.pto");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    ScriptedAlerts alerts;
    for (const std::string& path : {folder.Path(), pipe}) {
        alerts.ExpectAlert();
        EXPECT_TRUE(application->MRUOpen(path.c_str(), TournamentFileKind));
    }
    EXPECT_EQ(alerts.Texts(),
              (std::vector<std::string>{
                  "\"" + folder.Path() + "\" is a folder, not a file",
                  "\"" + pipe + "\" is not a regular file (a pipe or a device) and is not read"}));
    EXPECT_FALSE(application->AnyDocuments());
}

namespace {

// The director drags a window's corner: pressed, the window resized as the drag
// resizes it, let go.
void ResizeByHand(EDocument* document, QSize size) {
    auto* window = static_cast<QMdiSubWindow*>(document->PlatformWindow());
    QPointF corner(window->width() - 2, window->height() - 2);
    QPointF global = window->mapToGlobal(corner);
    QMouseEvent press(QEvent::MouseButtonPress, corner, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    window->resize(size);
    QMouseEvent release(QEvent::MouseButtonRelease, corner, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

QSizeF SizeOf(const EFRAME& frame) {
    return QSizeF(frame.width, frame.height);
}

} // namespace

TEST_F(ApplicationStart, AWindowSizeTheDirectorGivesServesTheNextWindowsAndTheNextRun) {
    std::string first = TournamentFile(folder.File("first.pto"), "First");
    std::string second = TournamentFile(folder.File("second.pto"), "Second");
    ASSERT_NE(Start(), nullptr);
    // The frame as on a desktop's screen: the offscreen one is smaller than a window.
    FrameDocumentArea()->window()->resize(1100, 760);
    ASSERT_TRUE(application->InitialOpen(first.c_str(), TournamentFileKind, TRUE));
    EXPECT_EQ(SizeOf(application->GetActiveDoc()->Frame()), QSizeF(1000, 600)) << "the program's own size";
    ResizeByHand(application->GetActiveDoc(), QSize(640, 420));
    ASSERT_TRUE(application->InitialOpen(second.c_str(), TournamentFileKind, TRUE));
    EFRAME next = application->GetActiveDoc()->Frame();
    EXPECT_EQ(SizeOf(next), QSizeF(640, 420));
    EXPECT_EQ(next.x, CascadeOffset);
    Quit();

    ASSERT_NE(Start(), nullptr);
    FrameDocumentArea()->window()->resize(1100, 760);
    ASSERT_TRUE(application->InitialOpen(first.c_str(), TournamentFileKind, TRUE));
    EXPECT_EQ(SizeOf(application->GetActiveDoc()->Frame()), QSizeF(640, 420)) << "kept with the preferences";
}

// What the program is doing when the termination signal comes; the death test's child
// inherits it.
namespace {
void (*whileWaiting)() = nullptr;
} // namespace

// The signal may come while the program waits in its loop, or while the director has a
// dialog open: the dialog's own loop is on the stack then, under the frame that the
// ending takes down. The page setup of a real printer is the platform's own dialog.
TEST_F(ApplicationStart, TheTerminationSignalKeepsUnsavedWorkInTheBackup) {
    struct Row {
        const char* what;
        void (*waiting)();
    };
    const Row rows[] = {
        {"in the loop", [] {}},
        {"under an alert", [] { ShowAlert("Waiting for the director"); }},
        {"under the page setup", [] { theAppl->DoMenuCommand(CmdPageSetup); }},
    };
    std::string backup = Tournament::BackupPath();
    for (const Row& row : rows) {
        whileWaiting = row.waiting;
        EXPECT_EXIT(
            {
                Start();
                auto* tournament = new Tournament;
                SECTION s{};
                long n = tournament->NewSectionRecord(&s);
                tournament->PutSection(n, &s);
                tournament->SetModifiedFlag(TRUE);
                QTimer::singleShot(0, [] {
                    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
                    whileWaiting();
                });
                RunApplication(application);
                std::_Exit(0);
            },
            testing::ExitedWithCode(1), "")
            << row.what;
        Tournament reopened;
        EXPECT_TRUE(reopened.OpenFromPath(backup.c_str())) << "no backup was written " << row.what;
        EXPECT_EQ(reopened.SectionCount(), 1) << row.what;
        std::filesystem::remove(backup);
    }
}

TEST_F(ApplicationStart, QuittingAsksForEachUnsavedTournamentAndCancelKeepsTheProgramRunning) {
    ASSERT_NE(Start(), nullptr);
    std::string first = TournamentFile(folder.File("first.pto"), "First Open");
    std::string second = TournamentFile(folder.File("second.pto"), "Second Open");
    std::string saved = TempFolder::Read(first);
    ASSERT_TRUE(application->InitialOpen(first.c_str(), TournamentFileKind, TRUE));
    ASSERT_TRUE(application->InitialOpen(second.c_str(), TournamentFileKind, TRUE));
    for (EDocument* d = application->FirstDoc(); d; d = d->NextCreated())
        d->SetModifiedFlag(TRUE);
    {
        ScriptedAlerts alerts;
        alerts.Answer(0);  // the first: discard its changes
        alerts.Answer(-1); // the second: Cancel
        EXPECT_FALSE(application->ControlledQuit());
        ASSERT_EQ(alerts.Texts().size(), 2u);
        EXPECT_NE(alerts.Texts()[0].find("Save Changes Before Close?"), std::string::npos);
        EXPECT_FALSE(quitting) << "Cancel ended the program";
        EXPECT_EQ(application->ActiveDocCount(), 1);
    }
    {
        ScriptedAlerts alerts;
        alerts.Answer(0);
        EXPECT_TRUE(application->ControlledQuit());
        EXPECT_TRUE(quitting);
        EXPECT_FALSE(application->AnyDocuments());
    }
    EXPECT_EQ(TempFolder::Read(first), saved) << "a discarded tournament was saved";
}
