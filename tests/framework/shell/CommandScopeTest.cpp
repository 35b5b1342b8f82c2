// Entries from the platform: one command at a time, the whole recovery after an error
// or a standard exception in the outermost scope only, and the seams restoring what was
// installed before them.
#include "platform/Alerts.h"
#include "shell/CommandScope.h"
#include "shell/EApplication.h"
#include "shell/EUndoDocument.h"
#include "base/Errors.h"
#include "platform/PlatformApplication.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFilePanels.h"
#include "base/Services.h"
#include "support/ApplicationArguments.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

class Document : public EUndoDocument {
  public:
    Document() { SetTitle("Round 3", FALSE); }
    ~Document() override { closed = true; }
    static bool closed;
    // An operation held open across events, as a drag holds its own: the failed command
    // leaves it to the recovery.
    std::optional<UndoOperation> held;
};
bool Document::closed = false;

// Commands: 500 asks for command 501 while it runs (as a shortcut served by an event
// poll would); 502 presses the active document's close box while it runs; 503 throws a
// standard exception after opening an undo operation; 504 fails in a callback scope
// while busy and then carries on; 505 makes a locked object when memory runs out; 506
// writes into a document behind the active one (as a game list writes into its
// tournament) and fails; 507 joins the operation open in one document with a bracket of
// its own, opens one in the document behind, records into both, serves a callback and
// fails.
class ScopeApplication : public EApplication {
  public:
    ScopeApplication() : EApplication("Test", applicationArgc, applicationArgv) {}

    void DoMenuCommand(long code) override {
        ran.push_back(code);
        switch (code) {
        case 500:
            MenuRespond(501);
            break;
        case 502:
            static_cast<QWidget*>(GetActiveDoc()->PlatformWindow())->close();
            break;
        case 503: {
            StartWaiting();
            auto* document = dynamic_cast<Document*>(GetActiveDoc());
            document->held.emplace(*document, "Pairings");
            long data = 1;
            document->RegisterUndo(1, &data, sizeof data);
            throw std::length_error("vector too long");
        }
        case 504:
            StartWaiting();
            callbackResult = CommandScope(EntryKind::Callback).Run([] { error(1506); });
            busyAfterCallback = Busy();
            EndWaiting();
            break;
        case 505:
            MemFailAfter(0);
            new Document;
            break;
        case 506: {
            long data = 1;
            behind->held.emplace(*behind, "Game Result");
            behind->RegisterUndo(1, &data, sizeof data);
            error(1506);
        }
        case 507: {
            UndoOperation correction(*joined, "Round Correction");
            long data = 2;
            joined->RegisterUndo(2, &data, sizeof data);
            behind->held.emplace(*behind, "Game Result");
            behind->RegisterUndo(2, &data, sizeof data);
            CommandScope(EntryKind::Callback).Run([] {}); // a repaint on the way
            error(1506);
        }
        default:
            EApplication::DoMenuCommand(code);
        }
    }

    std::vector<long> ran;
    Document* behind = nullptr;
    EUndoDocument* joined = nullptr;
    int callbackResult = 0;
    LOGICAL busyAfterCallback = FALSE;
};

class CommandScopeTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(errorOpenFile(ErrorMessageFileName));
        Document::closed = false;
    }
    ScopeApplication app;
};

} // namespace

TEST_F(CommandScopeTest, ACommandAskedForWhileAnotherRunsIsRefused) {
    app.MenuRespond(500);
    EXPECT_EQ(app.ran, (std::vector<long>{500})) << "501 ran inside 500";
    EXPECT_FALSE(CommandScope::CommandRunning());
    app.MenuRespond(501);
    EXPECT_EQ(app.ran, (std::vector<long>{500, 501}));
}

TEST_F(CommandScopeTest, NothingStartsWhileTheApplicationIsBusy) {
    auto* document = new Document;
    document->Select();
    app.StartWaiting();
    app.MenuRespond(501);
    static_cast<QWidget*>(document->PlatformWindow())->close();
    auto* frame = qobject_cast<QMainWindow*>(FrameDocumentArea()->window());
    ASSERT_NE(frame, nullptr);
    frame->close();
    EXPECT_TRUE(app.ran.empty());
    EXPECT_FALSE(Document::closed);
    EXPECT_FALSE(quitting);
    app.EndWaiting();

    app.MenuRespond(502);
    EXPECT_FALSE(Document::closed) << "the close box acted while a command ran";
    static_cast<QWidget*>(document->PlatformWindow())->close();
    EXPECT_TRUE(Document::closed) << "the close box does nothing once the command is over";
}

TEST_F(CommandScopeTest, AStandardExceptionIsShownAndRecoveredFromLikeAnError) {
    auto* document = new Document;
    document->Select();
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    ERRORHANDLING mode = ErrorHandling(0);
    app.MenuRespond(503);
    EXPECT_EQ(alerts.Last(), "The command could not be completed: vector too long");
    EXPECT_FALSE(app.Busy());
    EXPECT_TRUE(document->IsIdle()) << "the undo operation was left open";
    EXPECT_TRUE(document->HaveUndo());
    EXPECT_EQ(ErrorHandling(mode), 0);
    document->DoGoAway();
}

TEST_F(CommandScopeTest, TheRecoveryClosesTheOperationOfEveryDocumentNotOnlyTheActiveOne) {
    auto* tournament = new Document;
    auto* list = new Document;
    list->Select();
    app.behind = tournament;
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    app.MenuRespond(506);
    EXPECT_TRUE(tournament->IsIdle()) << "the operation of the document behind was left open";
    EXPECT_TRUE(tournament->HaveUndo());
    long more = 2;
    tournament->RegisterUndo(2, &more, sizeof more);
    tournament->UndoWalkInit();
    unsigned char* record = nullptr;
    long records = 0;
    while (tournament->UndoWalkRecords(record))
        ++records;
    EXPECT_EQ(records, 1) << "a later record joined the abandoned operation";
    list->DoGoAway();
    tournament->DoGoAway();
}

namespace {

// How many records the document's last step holds.
long RecordsOfLastStep(EUndoDocument& document) {
    document.UndoWalkInit();
    unsigned char* record = nullptr;
    long records = 0;
    while (document.UndoWalkRecords(record))
        ++records;
    return records;
}

} // namespace

// A command that fails inside an operation opened before it began: the recovery closes
// the operation the command opened, and leaves the earlier one open to its owner, holding
// what the command recorded into it and what its owner records after, one step in all.
TEST_F(CommandScopeTest, TheRecoveryClosesOnlyTheOperationsTheFailedCommandOpened) {
    auto* tournament = new Document;
    auto* list = new Document;
    list->Select();
    app.joined = list;
    app.behind = tournament;
    {
        UndoOperation pairing(*list, "Pairings");
        long data = 1;
        list->RegisterUndo(1, &data, sizeof data);
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        app.MenuRespond(507);
        EXPECT_TRUE(tournament->IsIdle()) << "the operation the command opened was left open";
        EXPECT_FALSE(list->IsIdle()) << "the operation open before the command was closed under its owner";
        data = 3;
        list->RegisterUndo(3, &data, sizeof data);
    }
    EXPECT_TRUE(list->IsIdle());
    EXPECT_EQ(list->OperationCount(), 1);
    char name[UndoNameSize];
    ASSERT_TRUE(list->GetUndoOperation(name));
    EXPECT_STREQ(name, "Pairings");
    EXPECT_EQ(RecordsOfLastStep(*list), 3);
    EXPECT_EQ(RecordsOfLastStep(*tournament), 1);
    {
        UndoOperation next(*list, "Game Result");
        long data = 4;
        list->RegisterUndo(4, &data, sizeof data);
    }
    EXPECT_EQ(list->OperationCount(), 2) << "the next step joined the earlier one";
    list->DoGoAway();
    tournament->DoGoAway();
}

TEST_F(CommandScopeTest, AnErrorInANestedCallbackLeavesTheRunningCommandAlone) {
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    app.MenuRespond(504);
    EXPECT_EQ(app.callbackResult, 1506);
    EXPECT_TRUE(app.busyAfterCallback) << "the callback ended the command's busy state";
    EXPECT_EQ(app.ran, (std::vector<long>{504}));
}

TEST_F(CommandScopeTest, RunningOutOfMemoryForAnObjectAbandonsTheCommandWithItsMessage) {
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    app.MenuRespond(505);
    EXPECT_EQ(alerts.Last(), "Out of Memory");
    EXPECT_FALSE(Document::closed);
    EXPECT_EQ(app.ran, (std::vector<long>{505}));
    app.MenuRespond(501);
    EXPECT_EQ(app.ran, (std::vector<long>{505, 501})) << "the next command did not run";
}

TEST_F(CommandScopeTest, AStandardExceptionFromAnEventReachesTheLastNetAndTheLoopRunsAgain) {
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    QTimer::singleShot(0, [] { throw std::runtime_error("lost"); });
    QTimer::singleShot(50, [&] { app.MenuRespond(10013); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(alerts.Last(), "The command could not be completed: lost");
    EXPECT_TRUE(quitting);
}

TEST(ScriptedSeamsTest, EachSeamPutsBackWhatWasInstalledBeforeIt) {
    ASSERT_EQ(Services().alert, PlatformShowAlert);
    {
        ScriptedFilePanels panels;
        panels.PromptAnswer("/tmp/x.pto", 1);
        { ScriptedAlerts alerts; }
        char name[64] = "";
        EXPECT_EQ(FileNamePrompt("Export", name, sizeof name, 0, 1), 1);
        EXPECT_STREQ(name, "/tmp/x.pto") << "the inner seam dropped the outer one's prompt";
    }
    EXPECT_EQ(Services().alert, PlatformShowAlert);
}
