// List boxes in dialogs, run through the scripted dialog hook and once through the real
// modal run: a list takes its placeholder's place, is chosen from by clicks, keys and
// type-ahead, selects several rows with Shift and Ctrl, tells the dialog's Command of
// every click and used key, ends the dialog on a double click when the dialog says so,
// and is read back by the dialog. A rendering is written for a person to look at.
#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "platform/ENSScrollView.h"
#include "base/Errors.h"
#include "shell/InputKeys.h"
#include "base/Resources.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "platform/PlatformDialog.h"
#include "platform/UiLoader.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The interface file of these tests stands beside them, not among the program's.
class FixtureInterfaces {
  public:
    // The old folder is remembered in the initializer, before the body changes it, and the
    // destructor puts it back even when a test stops early on a failed ASSERT.
    FixtureInterfaces() : before(ResourceFolder()) {
        SetResourceFolder(ZELVO_TEST_DATA "/framework/platform/fixtures");
    }
    ~FixtureInterfaces() { SetResourceFolder(before.c_str()); }
    // A copy would put the old folder back when it was destroyed, while the original still counted
    // on the fixtures, so copying is ruled out.
    FixtureInterfaces(const FixtureInterfaces&) = delete;
    FixtureInterfaces& operator=(const FixtureInterfaces&) = delete;

  private:
    std::string before;
};

// "ListDialogFixture": 1 OK, 2 Cancel, 3 and 5 labels, 4 the players list, 6 the
// sections list, 7 a label showing the chosen player.
enum : long { PlayersItem = 4, SectionsItem = 6, ChosenItem = 7, FixtureItems = 7 };

// The names are in alphabetical order and a name's index is its record number. The tests rely on
// fixed places, such as Carlsen at 3, Karpov at 10, Kasparov at 11 and Polgar at 15.
const char* const Names[] = {"Adams",   "Aronian", "Baker",    "Carlsen", "Caruana", "Ding",
                             "Euwe",    "Fischer", "Gelfand",  "Giri",    "Karpov",  "Kasparov",
                             "Kramnik", "Lasker",  "Nakamura", "Polgar",  "Smyslov", "Tal"};
constexpr long PlayerCount = static_cast<long>(std::size(Names));
// Player record numbers start at 0, so that a chosen first player reads as 0, like
// no choice.
long RecordOf(long row) {
    // Row and record are the same number because the list's constructor pushes the records in
    // order. A list in another order would need this function and the expected rows changed
    // together.
    return row;
}

const char* const SectionNames[] = {"Open", "Reserve", "Under 1600", "Scholastic"};

// The players by record number, with a type-ahead on their names.
class PlayerSelectList : public DialogSelectList, public EKeyBufferNavigator {
  public:
    // The base class gets the address of rows before that member is constructed, and the records
    // are pushed afterwards, in this body.
    explicit PlayerSelectList(unsigned short flags) : DialogSelectList(flags, &rows) {
        for (long i = 0; i < PlayerCount; ++i)
            rows.Push(RecordOf(i));
        // There is one stop for each of the two parts that GetTextLine separates with a tab: the
        // name to the left and the number to the right.
        AddStop('M', 9, JustifyLeft);
        AddStop('0', 4, JustifyRight);
    }
    // The view is detached in this body because rows is destroyed right after it, before the base
    // class's destructor runs. Leaving it to the base would let a view still attached reach a list
    // whose rows are gone.
    ~PlayerSelectList() override { DetachView(); }

    // Record 3 gives "Carlsen", a tab and 2800. The caller's buffer must hold ListLineSize
    // characters, the limit to which the text is cut.
    LOGICAL GetTextLine(long record, char* text) override {
        std::snprintf(text, ListLineSize, "%s\t%ld", Names[record], 2830 - 10 * record);
        return TRUE;
    }
    // A typing key answers 0 when it was added to the typed text and 2 when it was not. Escape
    // with text already typed answers 1 and leaves the text alone. Any other key clears the text
    // and answers 2, so an arrow key starts a fresh search.
    long NavigatorKeystroke(long key, unsigned long modifiers) override {
        if (!IsTypingKey(key, modifiers)) {
            if (key == KeyEscape && length > 0) return 1;
            NavigatorClear();
            return 2;
        }
        return NavigatorAddKey(key) ? 0 : 2;
    }
    // The search runs from the top each time and compares without regard to case, over just the
    // length typed: "ka" stops at Karpov in row 10, and "kas" passes it for Kasparov in row 11.
    // With no match it answers the focus row, so the choice does not move.
    long NavigatorSearch() override {
        for (long row = 0; row < rows.Count(); ++row)
            if (strncasecmp(Names[rows.GetItemInfo(row)], NavigatorText(), std::strlen(NavigatorText())) == 0)
                return row;
        return FocusItem();
    }

    EList rows;
};

// The sections: their values are the addresses of their names, which the select list
// shows by default. No type-ahead.
class SectionSelectList : public DialogSelectList {
  public:
    // The names are static, so the addresses stored as record values stay valid for as long as any
    // list or dialog uses them.
    SectionSelectList() : DialogSelectList(DragSelects, &rows) {
        for (const char* name : SectionNames)
            rows.Push(reinterpret_cast<long>(name));
    }
    // As in the players list, the view has to go before the rows it shows.
    ~SectionSelectList() override { DetachView(); }
    EList rows;
};

// A dialog that records what happens to it. Initialize ties the two lists to their items, Command
// notes every call it gets from a list, and OnAcceptance reads the choices back. The tests look at
// these records after Process has returned, when the window no longer matters.
class ChoosePlayersDialog : public EDialog {
  public:
    // The sections list is the dialog's own unless the caller lends one.
    explicit ChoosePlayersDialog(unsigned short playerFlags = DragReportsDoubleClick,
                                 SectionSelectList* lent = nullptr)
        : EDialog("ListDialogFixture", FixtureItems), players(playerFlags), sections(lent ? *lent : own) {}

    // Each list is tied to its item before the item is initialised, and the focus is set last,
    // when the list stands in its place and can take the keyboard.
    void Initialize() override {
        ListBoxSetup(PlayersItem, &players);
        ListBoxInit(PlayersItem);
        ListBoxSetup(SectionsItem, &sections);
        ListBoxInit(SectionsItem);
        SetFocus(PlayersItem);
    }
    // The tag is noted before onCommand runs, because a test may have onCommand raise an error,
    // and then nothing below it is reached.
    long Command(long tag, long, long) override {
        commands.push_back(tag);
        if (onCommand) onCommand(tag);
        if (tag == PlayersItem) {
            // The index decides whether there is a choice at all. ListBoxRead cannot, since it
            // gives 0 both for no choice and for the first player, whose record is 0.
            long index = ListBoxReadIndex(PlayersItem);
            SetText(ChosenItem, index >= 0 ? Names[ListBoxRead(PlayersItem)] : "No player chosen");
            // A double click (or Return) on a player chooses him and ends the dialog.
            if (players.DoubleClicked()) Action().Command(OKID());
        }
        // The answer of a list's command is not used: the dialog stays open.
        return 0;
    }
    // This runs when the dialog is accepted and not when it is cancelled, so chosen tells three
    // outcomes apart: -2 for never accepted, -1 for accepted without a player, and otherwise the
    // record.
    void OnAcceptance() override {
        chosen = ListBoxReadIndex(PlayersItem) >= 0 ? ListBoxRead(PlayersItem) : -1;
        // ListBoxReadInit starts a walk over the chosen rows and answers how many there are;
        // ListBoxReadNext is then called that many times. Each value is the address
        // SectionSelectList pushed, so it is turned back into a name.
        long n = ListBoxReadInit(SectionsItem);
        for (long i = 0; i < n; ++i)
            chosenSections.push_back(reinterpret_cast<const char*>(ListBoxReadNext(SectionsItem)));
    }

    PlayerSelectList players;
    SectionSelectList own;
    // This refers either to the lent list or to own, which is constructed in both cases. A lent
    // list has to outlive the dialog.
    SectionSelectList& sections;
    std::vector<long> commands;
    std::function<void(long)> onCommand;
    long chosen = -2;
    std::vector<std::string> chosenSections;
};

// The selection is read from the list's rows and not through the dialog's ListBoxRead calls, so
// the two can be checked against each other.
std::vector<long> SelectedRows(const EList& list) {
    std::vector<long> rows;
    for (long i = 0; i < list.Count(); ++i)
        if (list.IsSelected(i)) rows.push_back(i);
    return rows;
}

// Errors raised by error() arrive as a thrown int. The answer 0 means that nothing was thrown, so
// the helper suits codes other than 0.
int RaisedCode(const std::function<void()>& action) {
    try {
        action();
    } catch (int code) {
        return code;
    }
    return 0;
}

// The fixture folder is set before a test body starts, which it must be, as the dialogs load their
// interface by name.
class DialogListTest : public testing::Test {
  protected:
    FixtureInterfaces interfaces;
};

} // namespace

TEST_F(DialogListTest, TheListTakesThePlaceAndSizeOfItsPlaceholder) {
    // The file alone, laid out as a dialog shows it.
    std::unique_ptr<QWidget> plain(LoadInterface("ListDialogFixture"));
    auto* shownPlain = qobject_cast<QDialog*>(plain.get());
    ASSERT_NE(shownPlain, nullptr);
    // The untouched interface is laid out and shown once, because the placeholder has its final
    // size only after that. The size is then the measure for the list that replaces it.
    shownPlain->adjustSize();
    shownPlain->show();
    QApplication::processEvents();
    QRect placeholder;
    for (QWidget* w : shownPlain->findChildren<QWidget*>())
        if (w->property("tag").toLongLong() == PlayersItem) placeholder = w->geometry();

    ChoosePlayersDialog dialog;
    ScriptedDialogs dialogs;
    dialogs.Expect("ListDialogFixture")
        .Then([&](EDialog& d) {
            auto* view = static_cast<QWidget*>(d.Reference(PlayersItem));
            // The reference is a plain widget pointer, so the dynamic cast is what proves that the
            // placeholder has really been replaced by a scroll view.
            ASSERT_NE(dynamic_cast<ENSScrollView*>(view), nullptr) << "the list's scroll view is the item";
            EXPECT_EQ(view->size(), placeholder.size());
            EXPECT_EQ(d.Item(PlayersItem)->list, &dialog.players);
            EXPECT_EQ(QApplication::focusWidget(), view) << "the list has the keyboard";
            auto* label = static_cast<QLabel*>(d.Reference(3));
            EXPECT_EQ(label->buddy(), view) << "the label's mnemonic reaches the list";
            EXPECT_GT(dialog.players.PageSize(), 5);
            // With 18 players, a page of more than 5 and fewer than 18 rows is usable and still
            // leaves something to scroll, which the key tests need.
            EXPECT_LT(dialog.players.PageSize(), PlayerCount) << "the list scrolls";
        })
        .Press(2);
    EXPECT_EQ(dialog.Process(), 0);
}

TEST_F(DialogListTest, AClickChoosesARowAndTellsTheDialogWhichStaysOpen) {
    ChoosePlayersDialog dialog;
    ScriptedDialogs dialogs;
    dialogs.Expect("ListDialogFixture")
        .Then([&](EDialog& d) {
            EXPECT_EQ(SelectedRows(dialog.players.rows), std::vector<long>{0})
                << "a single-selection list starts on its first row";
            EXPECT_TRUE(SelectedRows(dialog.sections.rows).empty()) << "a multiple-selection list on none";
            EXPECT_EQ(d.ListBoxRead(PlayersItem), 0);
            EXPECT_EQ(d.ListBoxReadIndex(PlayersItem), 0) << "the first player, record 0";
            EXPECT_EQ(d.ListBoxReadIndex(SectionsItem), -1);
            EXPECT_EQ(d.ListBoxRead(SectionsItem), 0) << "nothing chosen reads as 0 as well";
        })
        .ClickRow(PlayersItem, 3)
        .Then([&](EDialog& d) {
            EXPECT_TRUE(d.Running()) << "a command answering 0 from a list does not end the dialog";
            EXPECT_EQ(dialog.commands, std::vector<long>{PlayersItem});
            EXPECT_EQ(SelectedRows(dialog.players.rows), std::vector<long>{3});
            EXPECT_EQ(d.ItemText(ChosenItem), "Carlsen");
        })
        .ClickRow(SectionsItem, 1)
        .Then([&](EDialog& d) {
            EXPECT_EQ(d.FocusedItem(), SectionsItem) << "a click gives the list the keyboard";
            EXPECT_EQ(QApplication::focusWidget(), d.Reference(SectionsItem));
            EXPECT_TRUE(dialog.sections.FocusEnabled()) << "the focus box goes with the keyboard";
            EXPECT_FALSE(dialog.players.FocusEnabled());
            // The record is emptied here so that the checks after it count just the later clicks
            // on the sections.
            dialog.commands.clear();
        })
        // Below the last section: no row there, but the dialog still hears of the click.
        .ClickRow(SectionsItem, 7)
        .Then([&](EDialog&) { EXPECT_EQ(dialog.commands, std::vector<long>{SectionsItem}); })
        .ClickRow(SectionsItem, 1)
        .Press(1);
    EXPECT_EQ(dialog.Process(), 1);
    EXPECT_EQ(dialog.chosen, RecordOf(3));
    EXPECT_EQ(dialog.chosenSections, std::vector<std::string>{"Reserve"});
    // One entry is for the click at row 7, where the list of four has no row, and one for the
    // click on Reserve. Pressing OK added none.
    EXPECT_EQ(dialog.commands, (std::vector<long>{SectionsItem, SectionsItem}));
}

TEST_F(DialogListTest, KeysMoveTheChoiceAndScrollTheList) {
    ChoosePlayersDialog dialog;
    ScriptedDialogs dialogs;
    dialogs.Expect("ListDialogFixture")
        .Key(PlayersItem, KeyDownArrow)
        .Key(PlayersItem, KeyDownArrow)
        .Then([&](EDialog&) {
            // The list starts on row 0, so two presses of the down arrow lead to row 2.
            EXPECT_EQ(SelectedRows(dialog.players.rows), std::vector<long>{2});
            EXPECT_EQ(dialog.commands, (std::vector<long>{PlayersItem, PlayersItem})) << "one per used key";
        })
        .Key(PlayersItem, KeyEnd)
        .Then([&](EDialog& d) {
            EXPECT_EQ(SelectedRows(dialog.players.rows), std::vector<long>{PlayerCount - 1});
            EXPECT_GT(dialog.players.Top(), 0) << "the last row was scrolled into view";
            EXPECT_EQ(d.ItemText(ChosenItem), "Tal");
        })
        .Key(PlayersItem, KeyHome)
        .Then([&](EDialog&) {
            EXPECT_EQ(dialog.players.Top(), 0);
            EXPECT_EQ(SelectedRows(dialog.players.rows), std::vector<long>{0});
            // Emptied so that any command caused by the letter typed next would show up.
            dialog.commands.clear();
        })
        // A letter in a list without type-ahead is not the list's and reaches no command.
        .Key(SectionsItem, 'r')
        .Then([&](EDialog&) { EXPECT_TRUE(dialog.commands.empty()); })
        .Press(2);
    EXPECT_EQ(dialog.Process(), 0);
}

TEST_F(DialogListTest, TypingJumpsToTheFirstMatchingName) {
    ChoosePlayersDialog dialog;
    ScriptedDialogs dialogs;
    dialogs.Expect("ListDialogFixture")
        .TypeAhead(PlayersItem, "ka")
        .Then([&](EDialog& d) {
            // Rows count from 0, so Karpov is at 10. The "s" typed next is added to the "ka" and
            // finds Kasparov one row on.
            EXPECT_EQ(SelectedRows(dialog.players.rows), std::vector<long>{10});
            EXPECT_EQ(d.ItemText(ChosenItem), "Karpov");
            EXPECT_GE(dialog.players.FocusItem(), dialog.players.Top());
            EXPECT_LT(dialog.players.FocusItem(), dialog.players.Top() + dialog.players.PageSize())
                << "the found row is in view";
        })
        .TypeAhead(PlayersItem, "s")
        .Then([&](EDialog& d) { EXPECT_EQ(d.ItemText(ChosenItem), "Kasparov"); })
        // Moving on clears what was typed: "p" alone finds Polgar.
        .Key(PlayersItem, KeyUpArrow)
        .TypeAhead(PlayersItem, "p")
        .Then([&](EDialog& d) { EXPECT_EQ(d.ItemText(ChosenItem), "Polgar"); })
        .Press(1);
    EXPECT_EQ(dialog.Process(), 1);
    // Had the arrow key not cleared the typed text, the "p" would have made "kasp" and found
    // Kasparov, record 11, instead of Polgar.
    EXPECT_EQ(dialog.chosen, RecordOf(15));
}

TEST_F(DialogListTest, ShiftAndCtrlChooseSeveralRows) {
    ChoosePlayersDialog dialog;
    ScriptedDialogs dialogs;
    // Makes a check for a Then step. The rows are captured by value because the check runs during
    // Process, long after this function's arguments are gone; the dialog is still there, so a
    // reference to it is enough.
    auto expectSections = [&](std::vector<long> rows, const char* what) {
        return
            [&dialog, rows, what](EDialog&) { EXPECT_EQ(SelectedRows(dialog.sections.rows), rows) << what; };
    };
    // The Ctrl click on row 3 leaves the focus there, so the up arrow moves it to row 2 without
    // touching the selection, and Space then takes row 2 out of {0, 2, 3}.
    dialogs.Expect("ListDialogFixture")
        .ClickRow(SectionsItem, 0)
        .ClickRow(SectionsItem, 2, ShiftKeyFlag)
        .Then(expectSections({0, 1, 2}, "Shift extends from the anchor"))
        .ClickRow(SectionsItem, 1, CommandKeyFlag)
        .Then(expectSections({0, 2}, "Ctrl takes one row out"))
        .ClickRow(SectionsItem, 3, CommandKeyFlag)
        .Then(expectSections({0, 2, 3}, "and adds one"))
        .Key(SectionsItem, KeyUpArrow)
        .Key(SectionsItem, KeySpace)
        .Then(expectSections({0, 3}, "Space toggles the focus row"))
        .ClickRow(SectionsItem, 3)
        .ClickRow(SectionsItem, 1, ShiftKeyFlag)
        .Press(1);
    EXPECT_EQ(dialog.Process(), 1);
    // The plain click on row 3 dropped the other rows and set a new anchor, and the Shift click on
    // row 1 extended upwards from it, which gives rows 1 to 3.
    EXPECT_EQ(dialog.chosenSections, (std::vector<std::string>{"Reserve", "Under 1600", "Scholastic"}));
}

TEST_F(DialogListTest, ADoubleClickOrReturnEndsTheDialogWhenItSaysSo) {
    // Each case adds its own steps to the script and names the answer of Process and the player
    // recorded. The value -2 stands where OnAcceptance must not have run.
    struct Case {
        const char* what;
        unsigned short flags;
        std::function<void(ScriptedDialogs::Script&)> act;
        long result;
        long chosen;
    } cases[] = {
        {"a double click", DragReportsDoubleClick,
         [](ScriptedDialogs::Script& s) { s.DoubleClickRow(PlayersItem, 5); }, 1, RecordOf(5)},
        {"Return in a list that reports double clicks", DragReportsDoubleClick,
         [](ScriptedDialogs::Script& s) { s.Key(PlayersItem, KeyDownArrow).Key(PlayersItem, KeyReturn); }, 1,
         RecordOf(1)},
        // Without the option Return is not the list's: it reaches the default button.
        {"Return in a list without double clicks", 0,
         [](ScriptedDialogs::Script& s) { s.Key(PlayersItem, KeyDownArrow).Key(PlayersItem, KeyReturn); }, 1,
         RecordOf(1)},
        // A list does not use Escape, also with several rows chosen: it cancels the dialog.
        {"Escape", DragReportsDoubleClick, [](ScriptedDialogs::Script& s) { s.Key(PlayersItem, KeyEscape); },
         0, -2},
        {"Escape with rows chosen", DragSelects,
         [](ScriptedDialogs::Script& s) {
             // Rows 2 to 4 are selected when Escape arrives, and it must still end the dialog and
             // not merely clear the selection.
             s.ClickRow(PlayersItem, 2).ClickRow(PlayersItem, 4, ShiftKeyFlag).Key(PlayersItem, KeyEscape);
         },
         0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChoosePlayersDialog dialog(c.flags);
        ScriptedDialogs dialogs;
        // The steps are added before Process is called, since Process is what plays them.
        c.act(dialogs.Expect("ListDialogFixture"));
        EXPECT_EQ(dialog.Process(), c.result);
        EXPECT_EQ(dialog.chosen, c.chosen);
        // The single command is the down arrow's. Return went past the list to the default button,
        // which accepted the dialog with row 1 chosen.
        if (c.flags == 0) {
            EXPECT_EQ(dialog.commands, std::vector<long>{PlayersItem}) << "Return told nothing";
        }
    }
}

TEST_F(DialogListTest, OneListServesOneDialogAfterAnother) {
    // The lent list is declared before both dialogs, so it is destroyed after them, as their
    // references to it require.
    SectionSelectList shared;
    {
        // The inner block ends the first dialog and its script before the second dialog takes over
        // the list.
        ChoosePlayersDialog first(DragReportsDoubleClick, &shared);
        ScriptedDialogs dialogs;
        dialogs.Expect("ListDialogFixture").ClickRow(SectionsItem, 2).Press(1);
        EXPECT_EQ(first.Process(), 1);
        EXPECT_EQ(first.chosenSections, std::vector<std::string>{"Under 1600"});
    }
    ChoosePlayersDialog second(DragReportsDoubleClick, &shared);
    ScriptedDialogs dialogs;
    dialogs.Expect("ListDialogFixture")
        .Then([&](EDialog& d) {
            EXPECT_EQ(d.Item(SectionsItem)->list, &shared);
            // The selection belongs to the list's rows and not to a dialog, so row 2 is still
            // chosen when the second dialog opens.
            EXPECT_EQ(d.ListBoxReadIndex(SectionsItem), 2) << "the choice of the first dialog stays";
        })
        .ClickRow(SectionsItem, 3, CommandKeyFlag)
        .Press(1);
    EXPECT_EQ(second.Process(), 1);
    // The Ctrl click added row 3 to the row 2 kept from the first dialog. A plain click would have
    // left Scholastic alone.
    EXPECT_EQ(second.chosenSections, (std::vector<std::string>{"Under 1600", "Scholastic"}));
}

TEST_F(DialogListTest, AnErrorInTheListsCommandEndsTheRunAndIsRaisedAfterIt) {
    // Clicks and keys are tried separately, since each must carry an error from the list's command
    // out of the dialog.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "a key" : "a click");
        ChoosePlayersDialog dialog;
        // The error is thrown while the dialog is still running its script, yet the caller of
        // Process must be the one to receive it. An alert is expected as well, and so is queued
        // below.
        dialog.onCommand = [](long) { error(1506); };
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        ScriptedDialogs dialogs;
        auto& script = dialogs.Expect("ListDialogFixture");
        if (byKey)
            script.Key(PlayersItem, KeyDownArrow);
        else
            script.ClickRow(PlayersItem, 4);
        EXPECT_EQ(RaisedCode([&] { dialog.Process(); }), 1506);
        // The error must not leave the dialog marked as running after the exception has passed
        // through.
        EXPECT_FALSE(dialog.Running());
    }
}

TEST_F(DialogListTest, TheRealModalRunTakesADoubleClickInTheList) {
    ChoosePlayersDialog dialog;
    // No script is set up here, so Process runs the real modal loop. The timer is started before
    // it and fires inside that loop, where the mouse events are then sent.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        auto* view = static_cast<ENSScrollView*>(dialog.Reference(PlayersItem));
        // VirtualCell gives the row's band in the coordinates of the whole list, while the mouse
        // event needs those of the visible part. The scrolled distance is therefore subtracted: a
        // band from 120 to 140 in a list scrolled by 30 is clicked at 130 - 30 = 100.
        ERECT band = dialog.players.VirtualCell(6);
        QPointF at(20, (band.top + band.bottom) / 2 - view->VisibleRect().y);
        QWidget* viewport = view->viewport();
        // This is the order in which Qt reports a real double click: the second press comes as a
        // double-click event, with a release after each press.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // The buttons argument tells what is still held after the event, so it is empty for a
            // release, though the button that caused it is still named.
            Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            // The events go to the viewport, because that is the widget in a scroll area which
            // receives the mouse.
            QApplication::sendEvent(viewport, &event);
        }
    });
    EXPECT_EQ(dialog.Process(), 1);
    EXPECT_EQ(dialog.chosen, RecordOf(6));
}

TEST_F(DialogListTest, RendersADialogWithTwoLists) {
    ChoosePlayersDialog dialog;
    ScriptedDialogs dialogs;
    // The picture shows both kinds of selection: a single player, moved by the arrow from row 3 to
    // row 4, and two separate sections, rows 0 and 2.
    dialogs.Expect("ListDialogFixture")
        .ClickRow(PlayersItem, 3)
        .ClickRow(SectionsItem, 0)
        .ClickRow(SectionsItem, 2, CommandKeyFlag)
        .Key(PlayersItem, KeyDownArrow)
        .Then([](EDialog& d) {
            QApplication::processEvents();
            QDialog* shown = DialogWidget(d.Window());
            ASSERT_NE(shown, nullptr);
            // The picture is written to the folder the tests are run from.
            QString path = QDir::current().absoluteFilePath(QStringLiteral("dialog_lists.png"));
            EXPECT_TRUE(shown->grab().save(path));
        })
        .Press(2);
    EXPECT_EQ(dialog.Process(), 0);
}
