// Toolbars and context menus: a document kind's table becomes a toolbar on its window
// with an icon and a tool tip per item; clicks and context-menu items run their codes
// as commands.
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "shell/EPopupMenu.h"
#include "shell/EToolBar.h"
#include "base/Errors.h"
#include "platform/PlatformApplication.h"
#include "platform/ContextMenus.h"
#include "support/ScriptedAlerts.h"
#include "platform/Toolbars.h"
#include "support/ApplicationArguments.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds one tool table and one context menu through the real window code and records which codes
// come back. A document hands its table over in ToolbarSpecs; a triggered toolbar item returns to
// its DoToolBar, while a chosen menu item goes to the application's DoMenuCommand. Switch changes
// are made on the strip and reach the window's toolbar at the next ApplLoopTask. In the table a
// null name with code 0 makes a separator, and the null name with code -1 ends it.
const TOOLBARITEM TextTools[] = {
    {"Save", nullptr, 2, ToolbarActive},
    {"Print", nullptr, 3, ToolbarActive},
    {"SelectAll", nullptr, 8, ToolbarActive},
    {nullptr, nullptr, 0, 0},
    {"Cut", nullptr, 4, ToolbarActive},
    {"Copy", "Paste", 5, ToolbarActive},
    {"Paste", nullptr, 6, ToolbarActive},
    {"Search", nullptr, 7, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

class RecordingApplication : public EApplication {
  public:
    RecordingApplication() : EApplication("Test", applicationArgc, applicationArgv) {}
    void DoMenuCommand(long code) override {
        commands.push_back(code);
        // The code is logged before the error is raised, so the command list shows 10409 although
        // that command fails.
        if (code == 10409) error(1506);
        EApplication::DoMenuCommand(code);
    }
    std::vector<long> commands;
};

class ToolDocument : public EDocument {
  public:
    explicit ToolDocument(const char* name) { SetTitle(name, FALSE); }
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override {
        *items = TextTools;
        *name = "SimpleText";
        return TRUE;
    }
    LOGICAL DoToolBar(long code) override {
        codes.push_back(code);
        return TRUE;
    }
    // The caller owns the menu returned; the test below holds it in a unique_ptr.
    EPopupMenu* DoContextualMenu(EPOINT) override {
        auto* menu = new EPopupMenu;
        menu->AddItem("Check In", 10408, TRUE);
        // A null text makes a separator, which still takes up an index: Check Out is item 2, not
        // 1.
        menu->AddItem(nullptr, 0, TRUE);
        menu->AddItem("Check Out", 10409, TRUE);
        menu->AddItem("Select All", 10028, FALSE);
        return menu;
    }
    std::vector<long> codes;
};

// Answers null when the window has no toolbar. The cast is unchecked and relies on the platform
// window being an MDI subwindow.
QToolBar* ToolbarOf(EDocument* document) {
    auto* window = static_cast<QMdiSubWindow*>(document->PlatformWindow());
    return window->findChild<QToolBar*>();
}

} // namespace

TEST(ToolbarTest, ADocumentsTableBecomesAToolbarOnItsWindow) {
    RecordingApplication app;
    app.SetUp();
    auto* document = new ToolDocument("Notes");
    document->Select();
    QToolBar* bar = ToolbarOf(document);
    ASSERT_NE(bar, nullptr);
    QList<QAction*> items = bar->actions();
    // Seven tools and one separator; the table's end entry makes no item.
    ASSERT_EQ(items.size(), 8);
    EXPECT_TRUE(items[3]->isSeparator());
    const char* names[] = {"Save", "Print", "SelectAll", nullptr, "Cut", "Copy", "Paste", "Search"};
    for (int i = 0; i < 8; ++i) {
        // Index 3 is the separator, which has neither name nor icon to check.
        if (!names[i]) continue;
        EXPECT_EQ(items[i]->objectName(), QString::fromUtf8(names[i]));
        EXPECT_FALSE(items[i]->icon().isNull()) << names[i] << " has no icon";
        EXPECT_NE(items[i]->toolTip(), QStringLiteral("No translation")) << names[i];
    }
    // The tip is looked up by the item's name and need not repeat it: Search shows Find. A name
    // without an entry gives "No translation", which is why the loop above rejects that text.
    EXPECT_EQ(items[7]->toolTip(), QStringLiteral("Find"));
    EXPECT_EQ(ToolbarTip("NoSuchItem"), QStringLiteral("No translation"));

    items[7]->trigger();
    EXPECT_EQ(document->codes, (std::vector<long>{7}));
    document->DoGoAway();
}

TEST(ToolbarTest, SwitchedItemsAreRedrawnInPlaceAndUnknownCodesAreRefused) {
    RecordingApplication app;
    app.SetUp();
    auto* first = new ToolDocument("Notes");
    auto* second = new ToolDocument("Log");
    second->Select();
    first->Select();
    EToolBarStrip* strip = first->ToolbarStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->TBCount(), 8);
    // Positions count from one and include the separator: code 5 is Copy, at index 5 of the table,
    // so its position is 6.
    EXPECT_EQ(strip->TBPosition(5), 6);
    EXPECT_FALSE(strip->TBSetActive(99, FALSE));
    // Code 0 belongs to the separator, which can't be addressed as an item, so it is refused like
    // the unknown 99.
    EXPECT_FALSE(strip->TBSetActive(0, FALSE));
    EXPECT_FALSE(strip->TBSetSwitch(99, 1));
    EXPECT_FALSE(strip->TBSetSwitch(5, 0)) << "unchanged";

    // The item after the separator switches to its alternate icon at the next idle
    // notice, in its own place.
    ASSERT_TRUE(strip->TBSetSwitch(5, 1));
    first->SetToolbarChanged(TRUE);
    app.ApplLoopTask();
    QList<QAction*> items = ToolbarOf(first)->actions();
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[4]->objectName(), QStringLiteral("Cut"));
    // Copy has taken the name of its alternate, Paste, so two neighbours now carry that name; the
    // next one is the real Paste item.
    EXPECT_EQ(items[5]->objectName(), QStringLiteral("Paste"));
    EXPECT_EQ(items[6]->objectName(), QStringLiteral("Paste"));
    // The other window of the same kind keeps its own items.
    EXPECT_FALSE(second->ToolbarStrip()->TBGetSwitch(6));
    EXPECT_EQ(ToolbarOf(second)->actions()[5]->objectName(), QStringLiteral("Copy"));

    // The argument is the item's code, not its index; 4 is Cut for both. Unlike the switch above,
    // this is expected on the toolbar without another idle notice.
    ASSERT_TRUE(strip->TBSetActive(4, FALSE));
    EXPECT_FALSE(ToolbarOf(first)->actions()[4]->isEnabled());
    first->DoGoAway();
    second->DoGoAway();
}

TEST(ContextMenuTest, AChosenItemRunsThroughTheDispatcherAndAnErrorLeavesTheModeAsItWas) {
    RecordingApplication app;
    ASSERT_TRUE(errorOpenFile(ErrorMessageFileName));
    ToolDocument document("Sections");
    std::unique_ptr<EPopupMenu> menu(document.DoContextualMenu(EPOINT{}));
    ASSERT_EQ(menu->Items().size(), 4u);
    EXPECT_TRUE(menu->Items()[1].separator);

    // RunContextMenu doesn't return until the menu is finished, so the choice has to be queued
    // before it is called. The timer then fires while the menu is up and finds it as the active
    // popup.
    auto choose = [](int index) {
        QTimer::singleShot(0, [index] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->actions().size(), 4);
            EXPECT_TRUE(shown->actions()[1]->isSeparator());
            EXPECT_FALSE(shown->actions()[3]->isEnabled());
            shown->actions()[index]->trigger();
            // Triggering an action from code doesn't close its menu, so it is closed here to let
            // RunContextMenu return.
            shown->close();
        });
    };
    choose(0);
    EXPECT_EQ(RunContextMenu(*menu, QPoint(10, 10)), 10408);
    EXPECT_EQ(app.commands, (std::vector<long>{10408}));

    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    // Sets mode 0 and keeps the former one. The last check puts that back and, by the value
    // returned, sees that mode 0 was still in force after the failed command.
    ERRORHANDLING before = ErrorHandling(0);
    choose(2);
    EXPECT_EQ(RunContextMenu(*menu, QPoint(10, 10)), 10409);
    EXPECT_EQ(app.commands, (std::vector<long>{10408, 10409}));
    EXPECT_EQ(alerts.Last(), "Operation Cancelled");
    EXPECT_EQ(ErrorHandling(before), 0) << "the error mode was not restored";
}

TEST(ToolbarTest, EveryNamedItemHasAnIconAndATip) {
    const char* names[] = {
        "Save",    "Print",        "SelectAll", "Cut",          "Copy",        "Paste",      "Search",
        "Export",  "ChangeLayout", "Refresh",   "ShowSections", "ShowPlayers", "ShowGames",  "StyleCheckin",
        "StyleXT", "MoveUp",       "MoveDown",  "CheckIn",      "CheckOut",    "SortByName", "SortByTeam"};
    QToolBar bar;
    bar.setIconSize(QSize(16, 16));
    for (const char* name : names) {
        QIcon icon = ToolbarIcon(name);
        EXPECT_FALSE(icon.isNull()) << name;
        // An icon object can be non-null and still yield no picture at the size wanted, so the
        // pixmap is checked as well.
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << name;
        EXPECT_NE(ToolbarTip(name), QStringLiteral("No translation")) << name;
        bar.addAction(icon, ToolbarTip(name));
    }
    bar.adjustSize();
    // Leaves a picture of all the icons beside the test resources; the test fails if it can't be
    // written.
    EXPECT_TRUE(bar.grab().save(QStringLiteral(ZELVO_TEST_RESOURCES "/../toolbar_icons.png")));
}
