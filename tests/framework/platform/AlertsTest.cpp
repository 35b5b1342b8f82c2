// The four message boxes as a director sees them: button order, default, the answers
// and what Escape does, read off the real dialogs.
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

class AlertsTest : public testing::Test {
  protected:
    // Runs action on the alert once it is on screen, recording its buttons' titles.
    void WhenShown(std::function<void(QDialog*)> action) {
        QTimer::singleShot(0, [this, action] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titles.clear();
            defaultTitle.clear();
            for (int i = 0;; ++i) {
                auto* button = box->findChild<QPushButton*>(QStringLiteral("alertButton%1").arg(i));
                if (!button) break;
                titles << button->text();
                if (button->isDefault()) defaultTitle = button->text();
            }
            action(box);
        });
    }

    static void Press(QDialog* box, const QString& title) {
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->text() == title) return button->click();
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    static void Escape(QDialog* box) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &key);
    }

    QStringList titles;
    QString defaultTitle;
};

} // namespace

TEST_F(AlertsTest, ButtonsStandInCreationOrderWithTheFirstAsDefault) {
    struct Case {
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
    for (const Case& c : cases) {
        WhenShown([&](QDialog* box) { Press(box, c.press); });
        EXPECT_EQ(c.run(), c.answer) << c.press.toStdString();
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(defaultTitle, c.titles.first());
    }
}

TEST_F(AlertsTest, EscapeCancelsWhereThereIsACancelAndIsIgnoredOtherwise) {
    WhenShown([](QDialog* box) { Escape(box); });
    EXPECT_EQ(PlatformYesNoCancelBox("Save Changes Before Close?"), -1);

    bool stillOpen = false;
    WhenShown([&](QDialog* box) {
        Escape(box);
        stillOpen = box->isVisible();
        Press(box, "Yes");
    });
    EXPECT_TRUE(PlatformYesNoBox("Backup File Found. Should I Open It?", TRUE));
    EXPECT_TRUE(stillOpen);
}

TEST_F(AlertsTest, InstalledBoxesServeTheAlertHandlers) {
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
    EXPECT_EQ(left + top + width + height, 0);
}
