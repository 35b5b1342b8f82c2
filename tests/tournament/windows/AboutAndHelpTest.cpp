// The About box and help as the director asks for them: the box shows the program's
// name, version and copyright notice; help for this window opens the book where the
// active window or dialog is explained, or at the start page when no window is open.
#include "documents/BasePrinter.h"
#include "shell/CommandCodes.h"
#include "support/HelpRecorder.h"
#include "platform/HelpWindow.h"
#include "platform/PlatformApplication.h"
#include "platform/PlatformDialog.h"
#include "tournament/windows/TournamentDrive.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

class AboutAndHelpTest : public TournamentDrive {
  protected:
    // The Help menu's "Help for This Window", which F1 chooses.
    void HelpForThisWindow() {
        auto* bar = static_cast<QMainWindow*>(FrameDocumentArea()->window())->menuBar();
        for (QAction* action : bar->findChildren<QAction*>())
            if (action->property("tag").toLongLong() == CmdHelpForThisWindow) action->trigger();
    }
    static constexpr long CmdHelpForThisWindow = 10086;
};

// Whether the page help opened at defines the anchor it opened at.
bool BookExplains(const HelpRecorder::Request& request) {
    QString folder = QString::fromStdString(request.page).section(QLatin1Char('/'), 0, -2);
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files))
        if (ReadHelpPage(folder + "/" + name).anchors.contains(QString::fromStdString(request.anchor)))
            return true;
    return false;
}

} // namespace

// The About box's version is the one of the printed pages' footer.
TEST_F(AboutAndHelpTest, TheAboutBoxShowsTheProgramsNameVersionAndCopyrightNotice) {
    char footer[FooterBufferSize];
    ASSERT_TRUE(ChartFooter(1, footer, nullptr, nullptr, 0));
    dialogs.Expect("ZelvoAbout")
        .Then([&](EDialog& about) {
            EXPECT_EQ(about.ItemText(3), "Zelvo");
            EXPECT_EQ(about.ItemText(4), "Version 4.20");
            EXPECT_EQ(std::string(footer).find("Zelvo " + about.ItemText(4) + "."), 0u) << footer;
            EXPECT_EQ(about.ItemText(6).rfind("Copyright \u00a9 ", 0), 0u) << about.ItemText(6);
        })
        .Press(1);
    Choose(CmdAbout);
}

TEST_F(AboutAndHelpTest, HelpOpensWhereTheActiveWindowOrDialogIsExplained) {
    HelpRecorder help;
    HelpForThisWindow();
    SectionsWindow* t = NewTournament("Spring Open", {{"Open", "O"}});
    ASSERT_NE(t, nullptr);
    HelpForThisWindow();
    Select(t, {0});
    Choose(10307);
    HelpForThisWindow();
    // F1 in the dialog of a command.
    dialogs.Expect("NewSectionDialog")
        .Then([](EDialog& d) { QTest::keyClick(DialogWidget(d.Window())->focusWidget(), Qt::Key_F1); })
        .Press(2);
    t->Select();
    Choose(10313);
    EXPECT_EQ(help.Anchors(), (std::vector<std::string>{"", "sectionswindows", "playerswindows",
                                                        "dialogboxaddeditasection"}));
    for (const HelpRecorder::Request& request : help.Requests()) {
        EXPECT_NE(request.page.find("/help/index.html"), std::string::npos) << request.page;
        if (!request.anchor.empty()) {
            EXPECT_TRUE(BookExplains(request)) << request.anchor;
        }
    }
}
