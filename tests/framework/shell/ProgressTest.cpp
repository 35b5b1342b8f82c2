// Progress: nested levels mapped into the bar, the bar's forward steps, the time
// forecast on the replaceable clock, deeper levels counted only, Cancel, and the real
// dialog showing frequent reports at most every tenth of a second.
#include "shell/EApplication.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "shell/Progress.h"
#include "platform/ProgressDialog.h"
#include "support/ScriptedAlerts.h"
#include "base/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

std::time_t now = 1000000;
std::time_t FakeClock() {
    return now;
}

// A view that records what the dialog would show.
class RecordingView : public ProgressView {
  public:
    void Open(const char* title) override { events.push_back(std::string("open ") + title); }
    void Alter(const char* text) override { events.push_back(std::string("message ") + text); }
    void ShowBar() override { events.push_back("bar"); }
    void DrawLine(double position) override { drawn.push_back(position); }
    void EraseBar() override { events.push_back("erase"); }
    void HideTime() override { time.clear(); }
    void ShowTime(const char* text) override { time = text; }
    void Close() override { events.push_back("close"); }
    LOGICAL CancelPressed() override { return cancel ? TRUE : FALSE; }

    std::vector<std::string> events;
    std::vector<double> drawn;
    std::string time;
    bool cancel = false;
};

class ProgressTest : public testing::Test {
  protected:
    void SetUp() override {
        SetClock(FakeClock);
        SetProgressView(&view);
        ProgressClearWorking();
        view.events.clear();
    }
    void TearDown() override {
        ProgressClearWorking();
        SetProgressView(PlatformProgressView());
        SetClock(nullptr);
    }
    RecordingView view;
};

} // namespace

TEST_F(ProgressTest, RangesMapIntoTheBarAndNestedLevelsIntoOneStep) {
    ProgressBeginWorking("Pairings");
    EXPECT_EQ(view.events.front(), "open Pairings");
    EXPECT_TRUE(HaveProgressBox);
    ProgressBeginProgress(5, 5); // low not below high: the range becomes 4 to 5
    EXPECT_EQ(ProgressPosition(), 0) << "the bar starts at the range's low end, 4";
    ProgressAlterProgress(12);
    EXPECT_EQ(ProgressPosition(), ProgressFull);

    ProgressBeginProgress(0, 10);
    ProgressAlterProgress(3);
    EXPECT_DOUBLE_EQ(ProgressPosition(), 3 * ProgressFull / 10);
    ProgressBeginWorking(nullptr); // one section's share
    ProgressBeginProgress(0, 200);
    ProgressAlterProgress(100);
    EXPECT_DOUBLE_EQ(ProgressPosition(), 3 * ProgressFull / 10 + 100 * ProgressFull / (200 * 10));
    ProgressEndWorking();
    EXPECT_EQ(ProgressLevel(), 0);
    ProgressEndWorking();
    EXPECT_EQ(ProgressLevel(), -1);
    EXPECT_FALSE(HaveProgressBox);
    EXPECT_EQ(view.events.back(), "close");
}

TEST_F(ProgressTest, TheBarMovesForwardOnlyInStepsOfThreeHundred) {
    ProgressBeginWorking("Sorting");
    ProgressBeginProgress(0, 32767);
    view.drawn.clear();
    for (double v = 1; v <= 1000; v += 1)
        ProgressAlterProgress(v);
    EXPECT_EQ(view.drawn, (std::vector<double>{300, 600, 900}));
    ProgressBeginProgress(0, 10); // a new range starts the bar again
    EXPECT_EQ(view.drawn.back(), 0);
}

TEST_F(ProgressTest, TheForecastComesAfterTenSecondsInThreeForms) {
    struct Case {
        long elapsed;
        double position;
        const char* text;
    } cases[] = {
        {20, 8192, "Time remaining: 1 minutes and 00 seconds"}, // 20 x (32767/8192 - 1) + 1 = 60.9976
        {12, 32767, "Time remaining: 1 seconds"},
        {3600, 8192, "Time remaining: 3 hours and 00 minutes"}, // 3600 x 2.99988 + 1 = 10800.6 s
        {9, 8192, ""},                                          // nothing in the first ten seconds
    };
    for (const Case& c : cases) {
        ProgressClearWorking();
        now = 1000000;
        ProgressBeginWorking("Rating");
        ProgressBeginProgress(0, ProgressFull);
        now += c.elapsed;
        ProgressAlterProgress(c.position);
        EXPECT_EQ(view.time, c.text) << c.elapsed << " s at " << c.position;
    }
}

TEST_F(ProgressTest, AFourthLevelIsCountedButLeavesTheBarAlone) {
    ProgressBeginWorking("a");
    ProgressBeginProgress(0, 10);
    ProgressAlterProgress(5);
    ProgressBeginWorking("b");
    ProgressBeginWorking("c");
    ProgressBeginProgress(0, 4);
    ProgressAlterProgress(2);
    double third = ProgressPosition();
    ProgressBeginWorking("d");
    EXPECT_EQ(ProgressLevel(), 3);
    ProgressBeginProgress(0, 100);
    ProgressAlterProgress(50);
    ProgressEndWorking();
    EXPECT_EQ(ProgressLevel(), 2);
    EXPECT_EQ(ProgressPosition(), third);
}

// A step that shows its own range inside an operation's level ends the range, not the
// level: the operation's later messages still show, its Cancel is still served, and its
// own EndWorking closes the dialog.
TEST_F(ProgressTest, EndingARangeLeavesTheLevelOpen) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside a step of its own" : "at the operation's level");
        ProgressClearWorking();
        view.events.clear();
        ProgressBeginWorking("Process Rating Supplement");
        if (nested) ProgressBeginWorking("");
        ProgressAlterWorking("Reading File");
        ProgressBeginProgress(0, 10);
        ProgressAlterProgress(10);
        ProgressEndProgress();
        ProgressAlterWorking("Writing Indexes");
        EXPECT_EQ(view.events.back(), "message Writing Indexes");
        EXPECT_TRUE(HaveProgressBox);
        ProgressBeginProgress(0, 10);
        view.cancel = true;
        ERRORHANDLING mode = ErrorHandling(2);
        EXPECT_THROW(ProgressAlterProgress(1), int) << "Cancel is served";
        ErrorHandling(mode);
        view.cancel = false;
    }
    ProgressBeginWorking("Import");
    ProgressBeginProgress(0, 10);
    ProgressEndProgress();
    EXPECT_EQ(ProgressLevel(), 0);
    ProgressEndWorking();
    EXPECT_EQ(ProgressLevel(), -1);
    EXPECT_EQ(view.events.back(), "close");
}

TEST_F(ProgressTest, CancelRaisesTheCancelErrorAndClearsTheLevels) {
    ProgressBeginWorking("Pairings");
    ProgressBeginProgress(0, 10);
    view.cancel = true;
    ERRORHANDLING mode = ErrorHandling(2);
    EXPECT_THROW(ProgressAlterProgress(1), int);
    ErrorHandling(mode);
    EXPECT_EQ(ProgressLevel(), -1);
    EXPECT_FALSE(HaveProgressBox);
    view.cancel = false;
    ProgressBeginWorking("Next command");
    EXPECT_EQ(view.events.back(), "open Next command") << "a fresh dialog for the next operation";
}

namespace {

QDialog* ShownWorkingDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "WorkingDialog" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

constexpr int ScannedRecords = 1000;

// Scans records behind a progress dialog with the title, press scheduled on the dialog
// shown; answers the error that ended the scan (0 none), scanned how far it came.
int ScanRecords(const char* title, const std::function<void(QDialog*)>& press, int& scanned) {
    try {
        BeginWorking(title);
        BeginProgress(0, ScannedRecords);
        if (QDialog* dialog = ShownWorkingDialog()) QTimer::singleShot(0, [dialog, press] { press(dialog); });
        for (; scanned < ScannedRecords; ++scanned) {
            AlterProgress(scanned);
            QThread::msleep(1);
        }
        EndProgress();
        EndWorking();
    } catch (int code) {
        return code;
    }
    return 0;
}

// Counts the paintings of the widgets it watches.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints++;
        return false;
    }
    long paints = 0;
};

// An application of its own; RunAsCommand gives the error output a command runs with,
// where Cancel shows "Operation Cancelled" and raises the cancel error.
class ProgressDialogTest : public ::testing::Test {
  protected:
    void RunAsCommand() {
        ASSERT_TRUE(errorOpenFile(ErrorMessageFileName));
        alerts.ExpectAlert();
        output = errorSetFunction(ShowAlert);
        mode = ErrorHandling(1);
        asCommand = true;
    }
    void TearDown() override {
        if (!asCommand) return;
        ErrorHandling(mode);
        errorSetFunction(output);
    }

    int argc = 1;
    char program[11] = "zelvo-test";
    char* argv[2] = {program, nullptr};
    EApplication app{"Test", argc, argv};
    ScriptedAlerts alerts;

  private:
    bool asCommand = false;
    ErrorFunction output = nullptr;
    ERRORHANDLING mode{};
};

} // namespace

// One Cancel abandons one operation: the next one, in the same run, goes to its end.
TEST_F(ProgressDialogTest, TheRealDialogsCancelButtonAbandonsTheOperationAndOnlyIt) {
    RunAsCommand();
    // Each operation reports every step; the code each ended with, 0 at its end.
    auto run = [](const char* title, bool pressCancel) {
        try {
            BeginWorking(title);
            BeginProgress(0, 100);
            QDialog* dialog = ShownWorkingDialog();
            if (!dialog) return -1;
            auto* cancel = dialog->findChild<QAbstractButton*>("cancel");
            if (!cancel) return -1;
            if (pressCancel) cancel->click();
            for (int i = 1; i <= 100; ++i)
                AlterProgress(i);
            EndProgress();
            EndWorking();
        } catch (int code) {
            return code;
        }
        return 0;
    };
    EXPECT_EQ(run("Pairing Round 3", true), 1506);
    EXPECT_EQ(alerts.Last(), "Operation Cancelled");
    EXPECT_FALSE(HaveProgressBox);
    EXPECT_EQ(run("Pairing Round 4", false), 0) << "the Cancel of the operation before stopped this one";
    EXPECT_EQ(alerts.Texts().size(), 1u);
    EXPECT_FALSE(HaveProgressBox);
    EXPECT_EQ(ShownWorkingDialog(), nullptr);
}

namespace {

// A click as a person makes it, through the window system: a window that a modal dialog
// blocks never receives it.
void ClickThroughWindow(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

} // namespace

// Close Names in the player dialog scans millions of records behind a progress dialog
// while the player dialog runs modally. Its Cancel must reach the running scan.
TEST_F(ProgressDialogTest, CancelIsServedWhileAModalDialogRuns) {
    RunAsCommand();

    int scanned = 0, raised = 0;
    QDialog owner;
    auto* closeNames = new QPushButton("Close Names", &owner);
    QObject::connect(closeNames, &QPushButton::clicked, [&] {
        raised = ScanRecords(
            "Scanning Records",
            [](QDialog* dialog) {
                if (auto* cancel = dialog->findChild<QAbstractButton*>("cancel")) ClickThroughWindow(cancel);
            },
            scanned);
        owner.done(0);
    });
    QTimer::singleShot(0, [closeNames] { ClickThroughWindow(closeNames); });
    owner.exec();

    EXPECT_EQ(raised, 1506) << "the scan ran to its end";
    EXPECT_LT(scanned, ScannedRecords);
    EXPECT_EQ(alerts.Last(), "Operation Cancelled");
    EXPECT_FALSE(HaveProgressBox);
    EXPECT_EQ(ShownWorkingDialog(), nullptr);
}

// Escape, or the window's close button, ends the work as the Cancel button does.
TEST_F(ProgressDialogTest, EscapeCancelsAsTheCancelButtonDoes) {
    RunAsCommand();
    int scanned = 0;
    int raised = ScanRecords(
        "Reading Master File", [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, scanned);
    EXPECT_EQ(raised, 1506) << "the work ran to its end";
    EXPECT_LT(scanned, ScannedRecords);
    EXPECT_EQ(alerts.Last(), "Operation Cancelled");
    EXPECT_FALSE(HaveProgressBox);
}

// A pairing reports a new best value many times a second. The dialog puts the latest
// report on the screen at most every tenth of a second, painting what changed, instead
// of painting itself for every report.
TEST_F(ProgressDialogTest, FrequentReportsReachTheScreenAtMostEveryTenthOfASecond) {
    BeginWorking("Pairing Round 2");
    AlterWorking("Section Open");
    BeginProgress(0, 2);
    QDialog* dialog = ShownWorkingDialog();
    ASSERT_NE(dialog, nullptr) << "no progress dialog on screen";
    auto* message = dialog->findChild<QLabel*>("message");
    auto* bar = dialog->findChild<QProgressBar*>("bar");
    ASSERT_TRUE(message && bar);
    // Showing the bar paints at once, with the message reported before it.
    EXPECT_EQ(message->text().toStdString(), "Section Open");
    EXPECT_TRUE(message->isVisible());
    PaintCounter dialogPaints, messagePaints;
    dialog->installEventFilter(&dialogPaints);
    message->installEventFilter(&messagePaints);

    QElapsedTimer clock;
    clock.start();
    std::string text;
    long reports = 0;
    for (; clock.elapsed() < 300; reports++) {
        text = "Value " + std::to_string(reports) + ".500000";
        AlterWorking(text.c_str());
        AlterProgress(std::min(1.0, static_cast<double>(reports) / 2000));
    }
    qint64 elapsed = clock.elapsed();
    EXPECT_LE(dialogPaints.paints, elapsed / 100 + 2) << reports << " reports in " << elapsed << " ms";
    EXPECT_GE(messagePaints.paints, 1) << "no report reached the screen";

    // What is reported reaches the dialog with the first report a tenth of a second later.
    QThread::msleep(110);
    AlterProgress(2);
    EXPECT_EQ(message->text().toStdString(), text);
    QThread::msleep(110);
    AlterWorking("Value 1.000000");
    EXPECT_EQ(message->text().toStdString(), "Value 1.000000");
    EXPECT_EQ(bar->value(), 32767);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(
        QString::fromStdString(std::string(ZELVO_TEST_RESOURCES) + "/../progress_dialog.png")));
    EndProgress();
    EndWorking();
    EXPECT_EQ(ShownWorkingDialog(), nullptr);
}
