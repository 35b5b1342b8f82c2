// The menu bar: every row of the menu maps is an item of the interface file with its
// code, in the menus' order; enabling by code; the window list and the recent files;
// the standard edit actions to the focused field or the active document; menus brought
// up to date before a shortcut.
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "shell/EMenu.h"
#include "shell/MenuItems.h"
#include "platform/PlatformApplication.h"
#include "support/ApplicationArguments.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class MenuApplication : public EApplication {
  public:
    MenuApplication() : EApplication("Test", applicationArgc, applicationArgv) {}
    void DoMenuCommand(long code) override {
        commands.push_back(code);
        EApplication::DoMenuCommand(code);
    }
    LOGICAL MRUOpen(const char* path, long kind) override {
        reopened.push_back(path);
        return MRURegister(path, kind);
    }
    std::vector<long> commands;
    std::vector<std::string> reopened;
};

class ActionDocument : public EDocument {
  public:
    explicit ActionDocument(const char* name) { SetTitle(name, FALSE); }
    void DoCopy() override { actions.push_back("copy"); }
    void DoSelectAll() override { actions.push_back("select all"); }
    LOGICAL CanCopy() override { return canCopy; }
    LOGICAL CanSelectAll() override { return TRUE; }
    std::vector<std::string> actions;
    LOGICAL canCopy = FALSE;
};

QMenuBar* Bar() {
    return static_cast<QMainWindow*>(FrameDocumentArea()->window())->menuBar();
}

long TagOf(const QObject* object) {
    QVariant tag = object->property("tag");
    return tag.isValid() ? static_cast<long>(tag.toLongLong()) : 0;
}

QAction* Item(long code) {
    for (QAction* action : Bar()->findChildren<QAction*>())
        if (!action->isSeparator() && TagOf(action) == code) return action;
    return nullptr;
}

QMenu* MenuNumbered(long number) {
    return Bar()->actions()[static_cast<int>(EMenu::MenuPosition(number))]->menu();
}

} // namespace

TEST(MenuBarTest, EveryRowOfTheMenuMapsIsAnItemCarryingItsCodeInTheMenusOrder) {
    MenuApplication app;
    ASSERT_TRUE(app.Host().MenuBarLoaded());
    // Common edit and name case, which the windows enable by their chosen rows, are
    // items of the Edit menu too, and Generate IDs has an item in the Master File menu.
    EXPECT_EQ(MenuMapSize, 134);
    QList<QAction*> menus = Bar()->actions();
    ASSERT_EQ(menus.size(), MenuOrderSize);
    for (long i = 0; i < MenuOrderSize; ++i) {
        ASSERT_NE(menus[static_cast<int>(i)]->menu(), nullptr);
        EXPECT_EQ(menus[static_cast<int>(i)]->menu()->property("menu").toLongLong(), MenuOrder[i])
            << "menu " << i;
    }
    std::set<std::pair<long, long>> listed;
    for (long i = 0; i < MenuMapSize; ++i) {
        const MENUMAP& row = MenuMaps[i];
        listed.insert({row.menu, row.position});
        QMenu* menu = MenuNumbered(row.menu);
        ASSERT_LE(row.position, menu->actions().size()) << row.code;
        QAction* item = menu->actions()[static_cast<int>(row.position - 1)];
        EXPECT_FALSE(item->isSeparator()) << row.code;
        EXPECT_EQ(TagOf(item), row.code) << "menu " << row.menu << " position " << row.position;
        EXPECT_FALSE(item->text().isEmpty()) << row.code;
        EMENUITEM place;
        ASSERT_TRUE(EMenu::MenuCodeToItem(row.code, place));
        EXPECT_EQ(place.menu, row.menu);
        EXPECT_EQ(place.position, row.position);
        EXPECT_TRUE(app.MenuItemExists(row.code));
    }
    // Every other position is a separator or keeps the file's own action: the quit
    // item and the help book's contents.
    for (long i = 0; i < MenuOrderSize; ++i) {
        QList<QAction*> items = MenuNumbered(MenuOrder[i])->actions();
        for (int p = 0; p < items.size(); ++p) {
            if (listed.count({MenuOrder[i], p + 1})) continue;
            QAction* item = items[p];
            bool own = TagOf(item) == CmdQuit || item->objectName() == QLatin1String("actionHelpContents");
            EXPECT_TRUE(item->isSeparator() || own) << "menu " << MenuOrder[i] << " position " << p + 1;
        }
    }
    // Shortcuts use Ctrl in the role of Command.
    EXPECT_EQ(Item(CmdCopy)->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(Item(CmdSaveAs)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(Item(10003)->menu()->objectName(), QStringLiteral("menuRecent"));
}

TEST(MenuBarTest, ItemsAreEnabledRetitledAndCheckedByCode) {
    MenuApplication app;
    const long standard[] = {CmdUndo, CmdRedo, CmdCut, CmdCopy, CmdPaste, CmdClear, CmdSelectAll};
    for (long code : standard)
        Item(code)->setEnabled(true);
    app.MenuActivateAll(CmdCut, FALSE);
    for (long code : {CmdFind, CmdFindNext, CmdReplace, CmdChangeLayout})
        EXPECT_FALSE(Item(code)->isEnabled()) << code;
    for (long code : standard)
        EXPECT_TRUE(Item(code)->isEnabled()) << "standard item " << code << " was disabled";
    app.MenuItemChange(CmdSave, "Save Tournament");
    EXPECT_EQ(Item(CmdSave)->text(), QStringLiteral("Save Tournament"));
    app.MenuItemTag(CmdKeepOpen, TRUE);
    EXPECT_TRUE(Item(CmdKeepOpen)->isChecked());
    EXPECT_FALSE(app.MenuItemExists(10202)) << "no row carries the page-range switch";

    char text[32];
    EMenu::MenuUndoString(text, sizeof text, "Pairings", FALSE);
    EXPECT_STREQ(text, "Undo ");
    EMenu::MenuRedoString(text, sizeof text, "Pairings", TRUE);
    EXPECT_STREQ(text, "Redo Pairings");
    EXPECT_EQ(EMenu::MenuPosition(5003), 12);
    EXPECT_EQ(EMenu::MenuPosition(4999), -1);

    // Codes that need a document do nothing without one; close-all-but does nothing.
    app.MenuRespond(CmdClose);
    app.MenuRespond(CmdCloseOthers);
    EXPECT_EQ(app.commands, (std::vector<long>{CmdClose, CmdCloseOthers}));
}

TEST(MenuBarTest, TheWindowMenuListsTheOpenDocumentsAndSelectsOne) {
    MenuApplication app;
    auto* first = new ActionDocument("Club Open");
    auto* second = new ActionDocument("Junior Cup");
    first->Select();
    second->Select();
    app.RefreshMenus();
    QList<QAction*> items = MenuNumbered(WindowMenuNumber)->actions();
    ASSERT_EQ(items.size(), WindowListOffset + 2);
    EXPECT_EQ(items[WindowListOffset]->text(), QStringLiteral("Club Open"));
    EXPECT_EQ(TagOf(items[WindowListOffset]), CmdFirstWindow);
    EXPECT_FALSE(items[WindowListOffset]->isChecked());
    EXPECT_TRUE(items[WindowListOffset + 1]->isChecked()) << "the active window is checked";

    items[WindowListOffset]->trigger();
    EXPECT_EQ(app.GetActiveDoc(), first);
    items = MenuNumbered(WindowMenuNumber)->actions();
    EXPECT_TRUE(items[WindowListOffset]->isChecked());

    second->DoGoAway();
    app.RefreshMenus();
    EXPECT_EQ(MenuNumbered(WindowMenuNumber)->actions().size(), WindowListOffset + 1);
    first->DoGoAway();
}

// Every key sent to the open menu first brings the menus up to date: the window items
// stay the same items, so that the keyboard can move to one and choose it.
TEST(MenuBarTest, AWindowIsChosenFromTheWindowMenuWithTheKeyboard) {
    MenuApplication app;
    QWidget* frame = FrameDocumentArea()->window();
    frame->show();
    QApplication::setActiveWindow(frame);
    auto* first = new ActionDocument("Club Open");
    auto* second = new ActionDocument("Junior Cup");
    first->Select();
    second->Select();
    app.RefreshMenus();
    QMenu* menu = MenuNumbered(WindowMenuNumber);
    QTest::keyClick(frame, Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(menu->isVisible()) << "Alt+W opens the Window menu";
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(TagOf(menu->activeAction()), CmdMinimize);
    // From the first item up to the last, the active window's, and up again.
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Up);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Club Open"));
    EXPECT_TRUE(menu->grab().save(QStringLiteral(ZELVO_TEST_RESOURCES "/../window_menu.png")));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(app.commands, std::vector<long>{CmdFirstWindow});
    EXPECT_EQ(app.GetActiveDoc(), first);
    second->DoGoAway();
    first->DoGoAway();
    frame->hide();
}

TEST(MenuBarTest, ARecentFileReopensFromItsSubmenuAndMovesToTheFront) {
    MenuApplication app;
    for (const char* path : {"/t/c.pto", "/t/b.pto", "/t/a.pto"})
        app.MRURegister(path, 301);
    QMenu* recent = Item(10003)->menu();
    ASSERT_EQ(recent->actions().size(), 3);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("/t/a.pto"));
    recent->actions()[2]->trigger();
    EXPECT_EQ(app.commands, (std::vector<long>{CmdFirstRecentFile + 2}));
    EXPECT_EQ(app.reopened, (std::vector<std::string>{"/t/c.pto"}));
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("/t/c.pto"));
    EXPECT_EQ(recent->actions()[2]->text(), QStringLiteral("/t/b.pto"));
}

// A name holding "&" shows as written wherever it becomes a menu item, and marks no key:
// a window in the Window menu, a recent file and an item retitled with a section's name.
TEST(MenuBarTest, NamesWithAnAmpersandShowAsWrittenInTheMenus) {
    MenuApplication app;
    QWidget* frame = FrameDocumentArea()->window();
    frame->show();
    auto* document = new ActionDocument("Rooks & Pawns");
    document->Select();
    app.MRURegister("/t/Rooks & Pawns.pto", 301);
    app.RefreshMenus();
    app.MenuItemChange(CmdSave, "Add to R&P");
    QList<QAction*> windows = MenuNumbered(WindowMenuNumber)->actions();
    ASSERT_EQ(windows.size(), WindowListOffset + 1);
    struct Shown {
        QAction* item;
        QString text;
    } shown[] = {{windows[WindowListOffset], QStringLiteral("Rooks & Pawns")},
                 {Item(10003)->menu()->actions().value(0), QStringLiteral("/t/Rooks & Pawns.pto")},
                 {Item(CmdSave), QStringLiteral("Add to R&P")}};
    for (const Shown& s : shown) {
        ASSERT_NE(s.item, nullptr);
        SCOPED_TRACE(s.text.toStdString());
        EXPECT_EQ(s.item->iconText().toStdString(), s.text.toStdString())
            << "the text drawn, its marks taken out";
        EXPECT_TRUE(QKeySequence::mnemonic(s.item->text()).isEmpty()) << s.item->text().toStdString();
    }
    QMenu* menu = MenuNumbered(WindowMenuNumber);
    menu->popup(frame->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    EXPECT_TRUE(menu->grab().save(QStringLiteral(ZELVO_TEST_RESOURCES "/../window_menu_ampersand.png")));
    menu->hide();
    document->DoGoAway();
    frame->hide();
}

TEST(MenuBarTest, StandardEditActionsGoToTheFocusedTextFieldElseToTheActiveDocument) {
    MenuApplication app;
    auto* document = new ActionDocument("Club Open");
    document->Select();
    app.RefreshMenus();
    EXPECT_FALSE(Item(CmdCopy)->isEnabled()) << "the document has nothing to copy";
    EXPECT_TRUE(Item(CmdSelectAll)->isEnabled());
    Item(CmdSelectAll)->trigger();
    EXPECT_EQ(document->actions, (std::vector<std::string>{"select all"}));

    QLineEdit field;
    field.setText(QStringLiteral("Smith John"));
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    field.setSelection(0, 5);
    ASSERT_EQ(QApplication::focusWidget(), &field);
    app.RefreshMenus();
    ASSERT_TRUE(Item(CmdCopy)->isEnabled()) << "the field has a selection";
    Item(CmdCopy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Smith"));
    EXPECT_EQ(document->actions, (std::vector<std::string>{"select all"})) << "the document was not asked";

    field.hide();
    document->DoGoAway();
}

// The document window's own menu has a Close item too: the key is the menu bar's alone.
TEST(MenuBarTest, CtrlWClosesTheActiveDocument) {
    MenuApplication app;
    QWidget* frame = FrameDocumentArea()->window();
    frame->show();
    QApplication::setActiveWindow(frame);
    auto* document = new ActionDocument("Club Open");
    document->Select();
    app.RefreshMenus();
    QTest::keyClick(frame, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(app.commands, std::vector<long>{CmdClose});
    EXPECT_FALSE(app.AnyDocuments());
    if (app.IsRegistered(document)) document->DoGoAway();
    frame->hide();
}

TEST(MenuBarTest, AShortcutFindsTheMenusBroughtUpToDate) {
    MenuApplication app;
    QWidget* frame = FrameDocumentArea()->window();
    frame->show();
    QApplication::setActiveWindow(frame);
    auto* document = new ActionDocument("Club Open");
    document->Select();
    app.RefreshMenus();
    ASSERT_FALSE(Item(CmdCopy)->isEnabled());
    // The selection changes without a command; no menu is opened before the key.
    document->canCopy = TRUE;
    QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(document->actions, (std::vector<std::string>{"copy"}));
    document->DoGoAway();
    frame->hide();
}
