// The running application driven by command codes through its real menu items: two
// documents opened, tiled, cascaded, switched through the window menu, copied from
// and the application quit, with no alert that was not expected. Renders the frame
// with its menu bar and a document window with its toolbar to PNG files.
#include "shell/CommandCodes.h"
#include "shell/EDocument.h"
#include "shell/EMenu.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "support/ScriptedAlerts.h"
#include "tournament/windows/TournamentDrive.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts the whole application in the test process and works it through the actions of its menu
// bar, looked up by command code. DriveDocument is a small document with a title, a toolbar and a
// copy that identifies it. The first test does its steps in a zero timer, which fires once the
// event loop runs, and ends by choosing Quit. The second chooses its items without a loop and so
// refreshes the menus itself. Both call StartApplication first, because Frame and Item reach into
// the frame.
const TOOLBARITEM DriveTools[] = {
    {"Print", nullptr, 1, ToolbarActive},
    {"SelectAll", nullptr, 2, ToolbarActive},
    {"ShowSections", nullptr, 3, ToolbarActive},
    {nullptr, nullptr, 0, 0},
    {"Copy", nullptr, 4, ToolbarActive},
    {"Export", nullptr, 5, ToolbarActive},
    {"ChangeLayout", nullptr, 6, ToolbarActive},
    {"Refresh", nullptr, 7, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

// A document whose copy puts its title on the clipboard.
class DriveDocument : public EDocument {
  public:
    explicit DriveDocument(const char* name) : text(name) { SetTitle(name, FALSE); }
    LOGICAL CanCopy() override { return TRUE; }
    // Puts the document's own name on the clipboard, so the test can tell which document a Copy
    // reached.
    void DoCopy() override {
        theAppl->ClipboardOpen(1);
        theAppl->ClipboardPutText(text.c_str(), static_cast<long>(text.size()));
        theAppl->ClipboardClose();
    }
    // DriveTools has static storage, so the pointer handed out stays valid however long the
    // toolbar uses it.
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override {
        *items = DriveTools;
        *name = "ZLVDriveDoc";
        return TRUE;
    }
    std::string text;
};

QMainWindow* Frame() {
    // window() climbs from the document area to its top-level window. The cast is unchecked and
    // relies on that being the QMainWindow.
    return static_cast<QMainWindow*>(FrameDocumentArea()->window());
}

QAction* Item(long code) {
    // The search is recursive, so it also finds items inside menus. An action without a tag reads
    // as 0, which makes 0 useless as a code to look up.
    for (QAction* action : Frame()->menuBar()->findChildren<QAction*>())
        if (!action->isSeparator() && action->property("tag").toLongLong() == code) return action;
    return nullptr;
}

// Chooses the item of a code as the user would: only an enabled item runs.
void Choose(long code) {
    QAction* item = Item(code);
    // A failed ASSERT leaves only this function; the calling test goes on with its next step.
    ASSERT_NE(item, nullptr) << code;
    ASSERT_TRUE(item->isEnabled()) << code << " is disabled";
    item->trigger();
}

QRect GeometryOf(EDocument* document) {
    // The geometry is relative to the document area, so those of two documents compare directly.
    return static_cast<QMdiSubWindow*>(document->PlatformWindow())->geometry();
}

} // namespace

TEST(ApplicationDriveTest, TwoDocumentsAreTiledCascadedSwitchedCopiedAndTheApplicationQuits) {
    char program[] = "zelvo";
    char* argv[] = {program, nullptr};
    PairingsAppl* application = StartApplication(1, argv);
    ASSERT_NE(application, nullptr);
    ScriptedAlerts alerts;
    EXPECT_FALSE(Item(CmdClose)->isEnabled()) << "no document is open";
    EXPECT_FALSE(Item(10301)->isEnabled()) << "pairing comes with the tournament windows";

    auto* club = new DriveDocument("Club Open");
    club->Select();
    auto* junior = new DriveDocument("Junior Cup");
    junior->Select();
    bool ran = false;
    // The lambda may capture locals by reference because RunApplication below returns before they
    // go out of scope.
    QTimer::singleShot(0, [&] {
        ran = true;
        Choose(CmdTileColumns);
        QRect a = GeometryOf(club), b = GeometryOf(junior);
        EXPECT_FALSE(a.intersects(b)) << "tiled windows overlap";
        EXPECT_EQ(a.width(), b.width());

        Choose(CmdCascade);
        // Club was selected first and junior second, so junior lies one cascade step, 22 pixels
        // right and down, from club.
        EXPECT_EQ(GeometryOf(junior).topLeft() - GeometryOf(club).topLeft(), QPoint(22, 22));
        EXPECT_EQ(GeometryOf(junior).size(), GeometryOf(club).size());

        // The window menu lists both; its first item brings the first document back.
        QMenu* windows = Frame()->menuBar()->actions()[static_cast<int>(EMenu::MenuPosition(5003))]->menu();
        // The menu is not really opened here, so the signal that lets it bring its list up to date
        // is sent by hand.
        emit windows->aboutToShow();
        // Skips the fixed items at the top; what remains is one item per open document.
        QList<QAction*> listed = windows->actions().mid(static_cast<int>(WindowListOffset));
        ASSERT_EQ(listed.size(), 2);
        EXPECT_EQ(listed[0]->text(), QStringLiteral("Club Open"));
        EXPECT_TRUE(listed[1]->isChecked());
        listed[0]->trigger();
        EXPECT_EQ(application->GetActiveDoc(), club);

        Choose(CmdCopy);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Club Open"));

        // The frame with its menu bar and the active document with its toolbar.
        Frame()->resize(1000, 640);
        // Tiled again because the frame has just changed size.
        Choose(CmdTileColumns);
        QToolBar* bar = static_cast<QMdiSubWindow*>(club->PlatformWindow())->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        // Seven tools and one separator make 8; the closing row with -1 adds no action.
        EXPECT_EQ(bar->actions().size(), 8);
        EXPECT_TRUE(Frame()->grab().save(QString::fromStdString(BuildPath("application_frame.png"))));
        QWidget* window = static_cast<QMdiSubWindow*>(club->PlatformWindow());
        EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("document_toolbar.png"))));
        for (const char* name : {"menuFile", "menuEdit", "menuReports", "menuWindow"}) {
            auto* menu = Frame()->menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
            emit menu->aboutToShow();
            // popup() returns at once, where exec() would wait for a choice that never comes.
            menu->popup(QPoint(0, 0));
            EXPECT_TRUE(
                menu->grab().save(QString::fromStdString(BuildPath((std::string(name) + ".png").c_str()))));
            menu->close();
        }

        Choose(CmdQuit);
    });
    // Blocks until the Quit chosen in the lambda ends the loop. That quit also closes both
    // documents, so club and junior are not used after this.
    EXPECT_EQ(RunApplication(application), 0);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(application->AnyDocuments());
    EXPECT_EQ(alerts.Texts().size(), 0u);
    delete application;
}

TEST(ApplicationDriveTest, ZoomFillsTheDocumentAreaAndAgainGivesTheWindowItsSizeBack) {
    char program[] = "zelvo";
    char* argv[] = {program, nullptr};
    PairingsAppl* application = StartApplication(1, argv);
    ASSERT_NE(application, nullptr);
    auto* club = new DriveDocument("Club Open");
    club->Select();
    auto* window = static_cast<QMdiSubWindow*>(club->PlatformWindow());
    QRect own = window->geometry();
    // No event loop runs in this test, so the items' enabled states are brought up to date by hand
    // before Choose checks them.
    application->RefreshMenus();
    Choose(CmdZoom);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->size(), FrameDocumentArea()->viewport()->size());
    application->RefreshMenus();
    Choose(CmdZoom);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), own);
    // With no Quit in this test, the document is closed explicitly before the application is
    // deleted.
    club->DoGoAway();
    delete application;
}
