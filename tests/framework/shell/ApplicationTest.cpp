// The application object: commands under the command error handling, the run
// protocol that survives an escaped error, quitting, busy state, threads, the command
// line, the termination signal and help.
#include "shell/EApplication.h"
#include "base/EThread.h"
#include "platform/PlatformApplication.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "support/HelpRecorder.h"
#include "support/ScriptedAlerts.h"
#include "support/ApplicationArguments.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

// An application whose documents, notices and exit step are recorded.
class TestApplication : public EApplication {
  public:
    TestApplication() : EApplication("Test", applicationArgc, applicationArgv) {}

    void DoMenuCommand(long code) override {
        // Recorded before anything can fail, so a command that raises an error is listed too.
        commands.push_back(code);
        if (code == 777) {
            // The busy state is entered and not ended here, so whoever handles the error must end
            // it.
            StartWaiting();
            error(1506);
        }
        EApplication::DoMenuCommand(code);
    }
    // Only records the code and does not call the base class, so a notice has no further effect in
    // these tests.
    void SendSpecialMessage(long code, void*) override { notices.push_back(code); }
    // Stands in for the open documents: refuseClose decides whether a quit may go on.
    LOGICAL CloseDescendants(EDocument*, LOGICAL) override { return refuseClose ? FALSE : TRUE; }
    void PrepareToExit() override { ++prepared; }
    LOGICAL EventLoop() override {
        // Counts the entries into the loop, which shows whether an error was handled inside it or
        // made Run start it again.
        ++loops;
        return EApplication::EventLoop();
    }

    std::vector<long> commands;
    std::vector<long> notices;
    bool refuseClose = false;
    int prepared = 0;
    int loops = 0;
};

// Kept outside the function because the clock is a plain function without arguments or captures.
std::time_t fixedTime = 0;
std::time_t FixedClock() {
    return fixedTime;
}

} // namespace

TEST(ApplicationTest, AnErrorInACommandIsShownAndAbandonsTheCommand) {
    TestApplication app;
    // Constructing the object makes it the current application.
    ASSERT_EQ(theAppl, &app);
    // The alert's text is looked up by error number, so the message file is opened before the
    // command fails.
    ASSERT_TRUE(errorOpenFile(ErrorMessageFileName));
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    // ErrorHandling sets a mode and answers the one before. The call with before, further down,
    // uses this twice: it checks that the mode is 0 again and puts the original back.
    ERRORHANDLING before = ErrorHandling(0);
    app.MenuRespond(777);
    EXPECT_EQ(alerts.Last(), "Operation Cancelled");
    EXPECT_TRUE(app.notices.empty()) << "the loop task ran after a failed command";
    EXPECT_FALSE(app.Busy());
    EXPECT_EQ(ErrorHandling(before), 0) << "the error mode was not restored";

    app.MenuRespond(778);
    EXPECT_EQ(app.commands, (std::vector<long>{777, 778}));
    // The single notice belongs to 778, which ended normally; 777 sent none.
    EXPECT_EQ(app.notices, (std::vector<long>{1027}));
}

TEST(ApplicationTest, TheLoopSurvivesACommandThatRaisesAnErrorAndThenQuits) {
    TestApplication app;
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    // Both timers fire only once Run serves events, the failing command first and the quit 50 ms
    // later.
    QTimer::singleShot(0, [&] { app.MenuRespond(777); });
    QTimer::singleShot(50, [&] { app.MenuRespond(10013); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.loops, 1) << "the error ended the loop";
    EXPECT_EQ(app.commands, (std::vector<long>{777, 10013}));
    EXPECT_TRUE(quitting);
}

TEST(ApplicationTest, AnErrorOutsideACommandEndsTheBusyStateAndTheLoopRunsAgain) {
    TestApplication app;
    bool busyAfterError = true;
    QTimer::singleShot(0, [&] {
        app.StartWaiting();
        // Thrown outside MenuRespond, so no command handling catches it and it leaves the loop.
        // Run then ends the busy state and enters the loop again, hence two loops below.
        throw 5;
    });
    // Fires in the second loop: it notes the busy state the error left behind and then quits,
    // without which Run would not return.
    QTimer::singleShot(100, [&] {
        busyAfterError = app.Busy();
        app.MenuRespond(10013);
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.loops, 2);
    EXPECT_FALSE(busyAfterError);
    EXPECT_TRUE(quitting);
    // The exit step runs in the quit and again after the loop; it is harmless twice.
    EXPECT_EQ(app.prepared, 2);
}

TEST(ApplicationTest, AQuitThatADocumentRefusesChangesNothing) {
    struct Case {
        bool refuse;
        LOGICAL quits;
        int prepared;
    } cases[] = {{true, FALSE, 0}, {false, TRUE, 1}};
    for (const Case& c : cases) {
        TestApplication app;
        // quitting is a global that earlier tests may have left TRUE, so each case sets it back
        // first.
        quitting = FALSE;
        app.refuseClose = c.refuse;
        EXPECT_EQ(app.ControlledQuit(), c.quits);
        EXPECT_EQ(quitting, c.quits);
        EXPECT_EQ(app.prepared, c.prepared);
    }
}

TEST(ApplicationTest, BusyStateCanBeSuspendedOnlyWhileBusy) {
    TestApplication app;
    EXPECT_FALSE(app.SuspendWaiting());
    app.StartWaiting();
    EXPECT_TRUE(app.ShowWaiting());
    EXPECT_TRUE(app.SuspendWaiting());
    // Already suspended, so there is nothing to suspend and the answer is FALSE.
    EXPECT_FALSE(app.SuspendWaiting());
    EXPECT_FALSE(app.ShowWaiting());
    // The argument is the answer of the matching SuspendWaiting. After FALSE the state stays
    // suspended, and only TRUE resumes it, so in nested pairs the outermost one decides.
    app.ResumeWaiting(FALSE);
    EXPECT_FALSE(app.ShowWaiting());
    app.ResumeWaiting(TRUE);
    EXPECT_TRUE(app.ShowWaiting());
    app.EndWaiting();
    EXPECT_FALSE(app.Busy());
}

TEST(ApplicationTest, AnUnknownCursorTypeIsOnlyStored) {
    TestApplication app;
    app.SetCursorType(7);
    EXPECT_EQ(app.CursorType(), 7);
    // Sets the type back to 0, even from a value that names no known cursor.
    app.FixCursor();
    EXPECT_EQ(app.CursorType(), 0);
}

TEST(ApplicationTest, OnlyRegisteredThreadsHaveAnArena) {
    TestApplication app;
    EXPECT_NE(app.WorkingTempMem(), nullptr);
    // A null thread means the current one.
    EXPECT_EQ(app.FindThread(nullptr), app.FindCurrentThread());
    // Starts as a non-null address, so the null expected below must come from the other thread's
    // call. The join before the check makes the result visible here.
    void* arenaElsewhere = &app;
    std::thread other([&] { arenaElsewhere = app.WorkingTempMem(); });
    other.join();
    EXPECT_EQ(arenaElsewhere, nullptr);

    int platformThread = 0;
    // Any distinct address serves to identify a thread here; no real thread runs behind it. The
    // new entry is linked directly after the current thread's.
    EThread* second = app.RegisterThread(&platformThread);
    EXPECT_EQ(app.FindThread(nullptr)->Next(), second);
    EXPECT_EQ(app.FindThread(&platformThread), second);
}

TEST(ApplicationTest, TemporaryMemoryWorksThroughTheApplicationsArena) {
    TestApplication app;
    // Answers the level before the push, so the memory is taken one level higher. MemFreeTemp goes
    // back to that level, which is 0 here.
    int level = MemPushTemp();
    EXPECT_NE(MemAllocTemp(10, 10), nullptr);
    EXPECT_EQ(MemTempLevel(), level + 1);
    MemFreeTemp();
    EXPECT_EQ(MemTempLevel(), 0);
}

TEST(ApplicationTest, DateAndTimeAreMonthDayYearAndHoursMinutes) {
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    // With -1 mktime works out daylight saving time itself, so the local hour stays 9 in any time
    // zone.
    when.tm_isdst = -1;
    fixedTime = std::mktime(&when);
    SetClock(FixedClock);
    // Ten characters for the date and five for the time, each with its closing zero.
    char date[11], time[6];
    DateAndTime(date, time);
    // Takes the fixed clock away before the checks, so it does not stay set for later tests.
    SetClock(nullptr);
    EXPECT_STREQ(date, "03/05/2024");
    EXPECT_STREQ(time, "09:07");
}

TEST(ApplicationTest, CommandLineArgumentsAreKeptAsPlainArgumentsAndOptions) {
    TestApplication app;
    std::string tooLong(300, 'x');
    char a0[] = "zelvo", a1[] = "-trace", a2[] = "Club Open.pto", a3[] = "", a4[] = "'quoted name'",
         a5[] = "-";
    char* args[] = {a0, a1, a2, a3, a4, a5, tooLong.data(), nullptr};
    // Of the seven arguments three are kept. The program name, the empty one, the lone dash and
    // the one of 300 characters are dropped.
    app.CommandLineParse(7, args);
    app.CommandArgumentRewind();
    char text[CommandArgumentSize];
    struct Expected {
        int kind;
        const char* text;
    } expected[] = {{2, "trace"}, {1, "Club Open.pto"}, {1, "'quoted name'"}};
    for (const Expected& e : expected) {
        // The kind is 2 for an option, given without its dash, 1 for a plain argument, whose
        // quotes stay, and 0 at the end of the list.
        EXPECT_EQ(app.CommandArgumentNext(text), e.kind);
        EXPECT_STREQ(text, e.text);
    }
    EXPECT_EQ(app.CommandArgumentNext(text), 0);

    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    app.CommandOptionsProcess();
    EXPECT_EQ(alerts.Last(), "Unrecognizable Option trace\n");
    // Processing the options walks through the same list, so it must rewind afterwards; the first
    // argument, the option "trace", comes again.
    EXPECT_EQ(app.CommandArgumentNext(text), 2) << "the arguments were not rewound";
}

TEST(ApplicationTest, GenericHelpOpensTheStartPageOnce) {
    TestApplication app;
    HelpRecorder help;
    app.GetGenericHelp();
    ASSERT_EQ(help.Requests().size(), 1u);
    // Only the end of the page's address is looked for, since what comes before it depends on
    // where the program is installed.
    EXPECT_NE(help.Requests()[0].page.find("/help/index.html"), std::string::npos) << help.Requests()[0].page;
    EXPECT_EQ(help.Requests()[0].anchor, "");
}

TEST(ApplicationDeathTest, TheTerminationSignalEndsTheProgramWithStatusOne) {
    // The statement runs in a child process, so the signal ends only that one. If Run came back
    // instead, the child would leave with status 0 and the check for 1 would fail.
    EXPECT_EXIT(
        {
            // The signal deletes the application object: it lives on the heap, as the
            // program's does.
            auto* app = new TestApplication;
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            app->Run();
            std::_Exit(0);
        },
        testing::ExitedWithCode(1), "");
}
