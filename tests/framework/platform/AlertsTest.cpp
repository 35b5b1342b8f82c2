// The four message boxes as a director sees them: button order, default, the answers
// and what Escape and the buttons' letters do, read off the real dialogs.
#include "platform/Alerts.h"
#include "base/Services.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The boxes under test run their own modal loop and do not return until answered, so a test queues
// its action with WhenShown first and calls the box function afterwards. The titles gathered while
// the box was up stay in the fixture, where the test compares them once the call has returned.
class AlertsTest : public testing::Test {
  protected:
    // Runs action on the alert once it is on screen, recording its buttons' titles.
    void WhenShown(std::function<void(QDialog*)> action) {
        // A zero timer cannot fire before an event loop runs, and the loop that runs it is the one
        // the box starts. WhenShown must therefore come before the call that shows the box, once
        // for each box.
        QTimer::singleShot(0, [this, action] {
            // A failed ASSERT here leaves the lambda and not the test.
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // One fixture serves several boxes in a loop, so the titles of the box before are
            // dropped first.
            titles.clear();
            defaultTitle.clear();
            // Buttons are looked up by number, alertButton0, alertButton1 and so on, and the first
            // missing number ends the walk. The titles therefore stand in numbering order,
            // whatever order the platform lays the buttons out in.
            for (int i = 0;; ++i) {
                auto* button = box->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(i));
                if (!button) break;
                titles << Shown(button);
                if (button->isDefault()) defaultTitle = Shown(button);
            }
            action(box);
            // A box the action left open fails the test instead of waiting for ever.
            QTimer::singleShot(0, box, [box] {
                if (!box->isVisible()) return;
                ADD_FAILURE() << "the box is still open";
                box->done(-2);
            });
        });
    }

    // A button's title as it reads, without the mark of its underlined letter.
    static QString Shown(const QPushButton* button) {
        return QString(button->text()).remove(QLatin1Char('&'));
    }

    // The function leaves straight after the click, since the click may close the box and there is
    // nothing more to look for.
    static void Press(QDialog* box, const QString& title) {
        for (auto* button : box->findChildren<QPushButton*>())
            if (Shown(button) == title) return button->click();
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    static void Escape(QDialog* box) { Key(box, Qt::Key_Escape); }

    static void Key(QDialog* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // sendEvent delivers the key before it returns, so an event on the stack will do. It goes
        // to the box itself and not to whichever button has the focus.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(box, &press);
    }

    QStringList titles;
    QString defaultTitle;
};

} // namespace

TEST_F(AlertsTest, ButtonsStandInCreationOrderWithTheFirstAsDefault) {
    struct Case {
        // Each call is wrapped to return an int, so that yes-or-no answers, three-way answers and
        // the alert without an answer fit one table.
        std::function<int()> run;
        QStringList titles;
        QString press;
        int answer;
    } cases[] = {
        {[] {
             PlatformShowAlert("Round 3 is paired");
             return 0;
         },
         {"OK"},
         "OK",
         0},
        {[] { return PlatformOKCancelBox("Delete section?"); }, {"OK", "Cancel"}, "OK", TRUE},
        {[] { return PlatformOKCancelBox("Delete section?"); }, {"OK", "Cancel"}, "Cancel", FALSE},
        {[] { return PlatformYesNoBox("Pair all rounds?", TRUE); }, {"Yes", "No"}, "Yes", TRUE},
        {[] { return PlatformYesNoBox("Pair all rounds?", FALSE); }, {"No", "Yes"}, "Yes", TRUE},
        {[] { return PlatformYesNoBox("Pair all rounds?", FALSE); }, {"No", "Yes"}, "No", FALSE},
        {[] { return PlatformYesNoCancelBox("Open\nSave Changes Before Close?"); },
         {"Yes", "No", "Cancel"},
         "Yes",
         1},
        {[] { return PlatformYesNoCancelBox("Open\nSave Changes Before Close?"); },
         {"Yes", "No", "Cancel"},
         "No",
         0},
        {[] { return PlatformYesNoCancelBox("Open\nSave Changes Before Close?"); },
         {"Yes", "No", "Cancel"},
         "Cancel",
         -1},
    };
    // The lambda holds c by reference, which is sound because the box runs and closes within the
    // same turn of the loop.
    for (const Case& c : cases) {
        WhenShown([&](QDialog* box) { Press(box, c.press); });
        EXPECT_EQ(c.run(), c.answer) << c.press.toStdString();
        EXPECT_EQ(titles, c.titles);
        // The default is expected first in every row: PlatformYesNoBox with FALSE lists No before
        // Yes, so there the default must read "No".
        EXPECT_EQ(defaultTitle, c.titles.first());
    }
}

// Escape answers Cancel where there is one and No otherwise, whichever is the default;
// a box of OK alone takes it as OK.
TEST_F(AlertsTest, EscapeAnswersCancelOrNo) {
    struct Case {
        std::function<int()> run;
        int answer;
    } cases[] = {
        {[] { return PlatformYesNoCancelBox("Save Changes Before Close?"); }, -1},
        {[] { return PlatformYesNoBox("Backup File Found. Should I Open It?", TRUE); }, FALSE},
        {[] { return PlatformYesNoBox("Delete the game?", FALSE); }, FALSE},
        {[] { return PlatformOKCancelBox("No records selected. Scan all?"); }, FALSE},
    };
    // The second row is the telling one: Yes is the default of that box, yet Escape must still
    // answer FALSE.
    for (const Case& c : cases) {
        WhenShown([](QDialog* box) { Escape(box); });
        EXPECT_EQ(c.run(), c.answer);
    }
}

// A button's underlined letter presses it, typed alone or with Alt.
TEST_F(AlertsTest, EachButtonAnswersItsLetter) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    } cases[] = {
        {Qt::Key_Y, Qt::NoModifier, 1},  {Qt::Key_N, Qt::NoModifier, 0},  {Qt::Key_C, Qt::NoModifier, -1},
        {Qt::Key_N, Qt::AltModifier, 0}, {Qt::Key_Y, Qt::AltModifier, 1},
    };
    for (const Case& c : cases) {
        WhenShown([&](QDialog* box) { Key(box, c.key, c.modifiers); });
        EXPECT_EQ(PlatformYesNoCancelBox("Open\nSave Changes Before Close?"), c.answer) << c.key;
    }
    // In these two boxes the letter belongs to the button that is not the default, so a box that
    // merely took its default would give the opposite answer.
    WhenShown([](QDialog* box) { Key(box, Qt::Key_N); });
    EXPECT_FALSE(PlatformYesNoBox("Pair all rounds?", TRUE)) << "N over the default Yes";
    WhenShown([](QDialog* box) { Key(box, Qt::Key_Y); });
    EXPECT_TRUE(PlatformYesNoBox("Pair all rounds?", FALSE)) << "Y over the default No";
}

TEST_F(AlertsTest, InstalledBoxesServeTheAlertHandlers) {
    // The handlers are copied before the reset and put back at the end, so that later tests in the
    // same process find them as they were. The checks between are EXPECTs, which do not leave the
    // test early and skip the restoring.
    ServiceHandlers before = Services();
    ResetServices();
    InstallPlatformAlerts();
    WhenShown([](QDialog* box) { Press(box, "No"); });
    EXPECT_EQ(YesNoCancelBox("Replace Existing File?"), 0);
    Services() = before;
}

TEST_F(AlertsTest, ControlsAreFoundByTag) {
    QDialog window;
    auto* button = new QPushButton(&window);
    button->setProperty("tag", 3);
    button->setGeometry(10, 20, 80, 24);
    EXPECT_EQ(GetControlHandle(&window, 3), button);
    EXPECT_EQ(GetControlHandle(&window, 4), nullptr);
    SetDItemText(&window, 3, "Pair");
    EXPECT_EQ(button->text(), QStringLiteral("Pair"));
    int left, top, width, height;
    GetDItemRect(&window, 3, &left, &top, &width, &height);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(width, 80);
    GetDItemRect(&window, 9, &left, &top, &width, &height);
    // The four variables still hold 10, 20, 80 and 24 from the call before, a sum of 134. A sum of
    // 0 shows that the call for the unknown tag wrote to them.
    EXPECT_EQ(left + top + width + height, 0);
}
