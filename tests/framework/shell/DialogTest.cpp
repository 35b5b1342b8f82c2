// Dialogs as the program drives them: the protocol of OK, Cancel, the close box,
// Escape, Return and item commands; errors raised in callbacks; items read and set by
// tag; radio groups, pop-up menus, combo boxes and steppers; the checked reading of
// number and name fields with their messages; tab folders; and the real modal run.
// The dialogs come from the interface files beside this test.
#include "shell/DialogHost.h"
#include "shell/EApplication.h"
#include "shell/EDialog.h"
#include "shell/EFolders.h"
#include "base/Errors.h"
#include "support/HelpRecorder.h"
#include "base/Missing.h"
#include "platform/PlatformApplication.h"
#include "base/Resources.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "platform/PlatformDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The interface files of these tests stand beside them, not among the program's.
class FixtureInterfaces {
  public:
    // The member initializer copies the old folder name before the body changes it, so the
    // destructor still has it to put back.
    FixtureInterfaces() : before(ResourceFolder()) {
        SetResourceFolder(ZELVO_TEST_DATA "/framework/shell/fixtures");
    }
    // Puts back whatever folder was set when this object was made, not a fixed one, so objects may
    // be nested as long as they end in reverse order. The help test relies on that.
    ~FixtureInterfaces() { SetResourceFolder(before.c_str()); }
    // A copy would put the folder back a second time, at a moment of its own, so copying is ruled
    // out.
    FixtureInterfaces(const FixtureInterfaces&) = delete;
    FixtureInterfaces& operator=(const FixtureInterfaces&) = delete;

  private:
    std::string before;
};

// "DialogFixture": 1 OK, 2 Cancel, 3 label, 4 name field (20 characters), 5 value
// field, 6 check box, 7-9 radio buttons of one group inside group box 14, 10 pop-up
// menu, 11 combo box, 12 field stepped by stepper 13, 15 push button, 16 list
// placeholder, 17 multi-line field, 18 label; 19 and 20 have no view. An untagged
// help button.
enum : long {
    // The tags are longs like the tag parameters of the dialog calls. FirstRadio stands for the
    // whole run 7, 8 and 9; the tests write the other two as plain numbers.
    LabelItem = 3,
    NameField = 4,
    ValueField = 5,
    CheckBox = 6,
    FirstRadio = 7,
    PopupItem = 10,
    ComboItem = 11,
    CountField = 12,
    CountStepper = 13,
    GroupItem = 14,
    ApplyButton = 15,
    ListPlaceholder = 16,
    NotesItem = 17,
    StatusLabel = 18,
    NoView = 19,
    // The item count handed to the EDialog constructor. Tests that need a tag outside the dialog
    // use numbers above it, such as 40 and 99.
    FixtureItems = 20,
};

// A dialog that records the protocol's calls.
class FixtureDialog : public EDialog {
  public:
    FixtureDialog() : EDialog("DialogFixture", FixtureItems) {}

    // Each override logs its name before it runs its hook. A hook that throws therefore still
    // leaves its entry, which the tests of raised errors compare.
    void Initialize() override {
        log.push_back("Initialize");
        if (onInitialize) onInitialize(*this);
    }
    long Command(long tag, long, long) override {
        log.push_back("Command " + std::to_string(tag));
        // Without a hook the answer is 1, which keeps the dialog open; an answer of 0 ends the
        // run.
        return onCommand ? onCommand(*this, tag) : 1;
    }
    LOGICAL Verify() override {
        log.push_back("Verify");
        return verify;
    }
    void OnAcceptance() override {
        log.push_back("OnAcceptance");
        if (onAcceptance) onAcceptance();
    }
    // Read from fields so that a test can set both to -1 and leave the dialog without an OK or
    // Cancel role; buttons 1 and 2 then arrive in Command.
    long OKID() override { return okID; }
    long CancelID() override { return cancelID; }
    // The anchor is the one that the help test expects to see recorded, so the two must change
    // together.
    long HelpIDs(long& number, const char*& anchor) override {
        number = 1320;
        anchor = "dialogboxadjournedgames";
        return 1;
    }

    std::vector<std::string> log;
    LOGICAL verify = TRUE;
    long okID = 1;
    long cancelID = 2;
    std::function<void(FixtureDialog&)> onInitialize;
    std::function<long(FixtureDialog&, long)> onCommand;
    std::function<void()> onAcceptance;
};

// The cast to QWidget comes first because qobject_cast works on QObject types. The result is null
// when the item's view is of another class, and callers dereference it unchecked, so they must
// name the class that the interface file gives the tag.
template <class Widget> Widget* ItemWidget(EDialog& dialog, long tag) {
    return qobject_cast<Widget*>(static_cast<QWidget*>(dialog.Reference(tag)));
}

// The code an action raised, 0 when it raised none.
int RaisedCode(const std::function<void()>& action) {
    // Only an int is caught. An exception of another type passes through to the test framework and
    // fails the test, so a code returned here also shows that the error left the action as a
    // number.
    try {
        action();
    } catch (int code) {
        return code;
    }
    return 0;
}

using Log = std::vector<std::string>;

// The member is built before a test body starts and destroyed after it ends, so dialogs made in
// the body find their interface files and are gone before the folder is put back.
class DialogTest : public testing::Test {
  protected:
    FixtureInterfaces interfaces;
};

} // namespace

// Each row plays one script against a new dialog and compares four things: the result of Process,
// the order of callbacks, Accepted, and that the dialog no longer runs.
TEST_F(DialogTest, OkCancelCloseBoxEscapeReturnAndCommandsFollowTheProtocol) {
    using Play = std::function<void(ScriptedDialogs::Script&)>;
    struct Case {
        const char* what;
        Play play;
        LOGICAL verify;
        // What the Command hook answers for every tag in this row: 1 keeps the dialog open, 0 ends
        // the run.
        long commandAnswer;
        long result;
        Log log;
        // Kept apart from the result because they can differ. When a command answers 0, Process
        // returns 1 but Accepted is false, and neither Verify nor OnAcceptance is called.
        LOGICAL accepted;
    } cases[] = {
        {"OK", [](auto& s) { s.Press(1); }, TRUE, 1, 1, {"Initialize", "Verify", "OnAcceptance"}, TRUE},
        {"OK refused by Verify stays open",
         [](auto& s) { s.Press(1).Then([](EDialog& d) { EXPECT_TRUE(d.Running()); }).Press(2); },
         FALSE,
         1,
         0,
         {"Initialize", "Verify"},
         FALSE},
        {"Return presses the default button",
         [](auto& s) { s.Return(); },
         TRUE,
         1,
         1,
         {"Initialize", "Verify", "OnAcceptance"},
         TRUE},
        {"Cancel", [](auto& s) { s.Press(2); }, TRUE, 1, 0, {"Initialize"}, FALSE},
        {"Escape", [](auto& s) { s.Escape(); }, TRUE, 1, 0, {"Initialize"}, FALSE},
        {"close box", [](auto& s) { s.CloseBox(); }, TRUE, 1, 0, {"Initialize"}, FALSE},
        {"a command answering 0 ends the run as accepted",
         [](auto& s) { s.Press(ApplyButton); },
         TRUE,
         0,
         1,
         {"Initialize", "Command 15"},
         FALSE},
        {"a command answering 1 keeps it open",
         [](auto& s) { s.Press(ApplyButton).Press(2); },
         TRUE,
         1,
         0,
         {"Initialize", "Command 15"},
         FALSE},
        {"a check box sends its command",
         [](auto& s) { s.Press(CheckBox).Press(2); },
         TRUE,
         1,
         0,
         {"Initialize", "Command 6"},
         FALSE},
        {"a field left after typing sends its command",
         [](auto& s) { s.Type(ValueField, "7").Press(2); },
         TRUE,
         1,
         0,
         {"Initialize", "Command 5"},
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureDialog dialog;
        dialog.verify = c.verify;
        // Capturing the row by reference is sound because the dialog that holds the hook dies
        // within the same round of the loop.
        dialog.onCommand = [&](FixtureDialog&, long) { return c.commandAnswer; };
        ScriptedDialogs dialogs;
        // The script has to be laid down before Process is called, since Process is what plays it.
        c.play(dialogs.Expect("DialogFixture"));
        EXPECT_EQ(dialog.Process(), c.result);
        EXPECT_EQ(dialog.log, c.log);
        EXPECT_EQ(dialog.Accepted(), c.accepted);
        EXPECT_FALSE(dialog.Running());
    }
}

// A QDialog may let Return press other push buttons than the default one, and the fixture has
// several. The log shows that only OK answered: there is no Command entry for button 15 or for the
// field.
TEST_F(DialogTest, ReturnInAFieldPressesOnlyTheDefaultButton) {
    FixtureDialog dialog;
    ScriptedDialogs dialogs;
    dialogs.Expect("DialogFixture")
        .Then([](EDialog& d) {
            QLineEdit* field = ItemWidget<QLineEdit>(d, ValueField);
            field->setFocus();
            // The key goes straight to the field instead of through the script's Type step, so
            // that the field still has the focus and an unfinished edit when Return arrives.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(field, &key);
            EXPECT_EQ(field->text(), QStringLiteral("7"));
        })
        .Return();
    EXPECT_EQ(dialog.Process(), 1);
    EXPECT_EQ(dialog.log, (Log{"Initialize", "Verify", "OnAcceptance"}));
}

// With both IDs at -1 the buttons 1 and 2 are ordinary items. Button 1 gets the answer 1 and the
// dialog stays open; button 2 gets 0, which ends the run with result 1 and without Verify or
// OnAcceptance.
TEST_F(DialogTest, WithoutOkAndCancelEveryButtonReachesCommand) {
    FixtureDialog dialog;
    dialog.okID = -1;
    dialog.cancelID = -1;
    dialog.onCommand = [](FixtureDialog&, long tag) { return tag == 2 ? 0 : 1; };
    ScriptedDialogs dialogs;
    dialogs.Expect("DialogFixture").Press(1).Press(2);
    EXPECT_EQ(dialog.Process(), 1);
    EXPECT_EQ(dialog.log, (Log{"Initialize", "Command 1", "Command 2"}));
}

// An error must not travel through the event loop. The run ends first, one alert is shown, and
// Process then raises the error to its caller as a number.
TEST_F(DialogTest, AnErrorInACallbackEndsTheRunAndIsRaisedAgainAfterIt) {
    struct Case {
        const char* what;
        // Installs the hook that fails. The dialog is made anew for each row, so a hook never
        // carries over to the next one.
        std::function<void(FixtureDialog&)> arm;
        long press;
        // The number that leaves Process. An error raised by number keeps it, here 1506, while the
        // std::length_error is expected to come out as 1.
        int code;
        Log log;
    } cases[] = {
        {"a numbered error in a command",
         [](FixtureDialog& d) { d.onCommand = [](FixtureDialog&, long) -> long { error(1506); }; },
         ApplyButton,
         1506,
         {"Initialize", "Command 15"}},
        {"a standard exception on acceptance",
         [](FixtureDialog& d) { d.onAcceptance = [] { throw std::length_error("vector too long"); }; },
         1,
         1,
         {"Initialize", "Verify", "OnAcceptance"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureDialog dialog;
        c.arm(dialog);
        ScriptedAlerts alerts;
        alerts.ExpectAlert();
        ScriptedDialogs dialogs;
        dialogs.Expect("DialogFixture").Press(c.press);
        // RaisedCode catches only ints, so the second row also proves that the standard exception
        // was turned into a number before it left Process.
        EXPECT_EQ(RaisedCode([&] { dialog.Process(); }), c.code);
        EXPECT_EQ(dialog.log, c.log);
        EXPECT_FALSE(dialog.Running());
        EXPECT_EQ(alerts.Texts().size(), 1u);
    }
}

// Runs without ScriptedDialogs, so Process opens a true modal window and its event loop has to be
// driven from a timer.
TEST_F(DialogTest, TheRealModalRunEndsByItsButtonsAndRaisesErrorsAfterIt) {
    // Call this before Process. The zero timer can fire only once an event loop turns, which here
    // is the one inside Process, so the dialog is already the active modal widget when the action
    // runs. The timer holds its own copy of the action because this call has returned by then.
    auto whenShown = [](std::function<void(QDialog*)> act) {
        QTimer::singleShot(0, [act] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            act(shown);
        });
    };
    // Looks the button up by its "tag" property, the same number that the dialog calls use. The
    // cast on the last line gives both returns one type, as a lambda with a deduced return type
    // requires.
    auto button = [](QDialog* shown, long tag) {
        for (auto* b : shown->findChildren<QPushButton*>())
            if (b->property("tag").toLongLong() == tag) return b;
        return static_cast<QPushButton*>(nullptr);
    };

    FixtureDialog accepted;
    whenShown([&](QDialog* shown) { button(shown, 1)->click(); });
    EXPECT_EQ(accepted.Process(), 1);
    EXPECT_EQ(accepted.log, (Log{"Initialize", "Verify", "OnAcceptance"}));

    FixtureDialog escaped;
    whenShown([](QDialog* shown) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(shown, &key);
    });
    EXPECT_EQ(escaped.Process(), 0);

    FixtureDialog failing;
    // The return type is spelled out because the body returns nothing; deduced, it would be void
    // and the lambda would not fit the hook.
    failing.onCommand = [](FixtureDialog&, long) -> long { error(1506); };
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    whenShown([&](QDialog* shown) { button(shown, ApplyButton)->click(); });
    EXPECT_EQ(RaisedCode([&] { failing.Process(); }), 1506);
    EXPECT_FALSE(failing.Running());
}

TEST_F(DialogTest, ItemsAreSetAndReadByTag) {
    FixtureDialog dialog;
    // The pop-up menu needs its entries before the table runs: setting its text selects the
    // matching entry. "Round robin" is the second one, so PopupBoxRead later gives index 1.
    dialog.PopupBoxAddStrings(PopupItem, "Swiss\nRound robin");
    struct Case {
        long tag;
        const char* text;
        // The text read back is not always the text set. For a check box SetText changes the
        // caption while ItemText gives the state, hence "0"; an item without a view takes the text
        // silently and reads as empty.
        std::string read;
    } cases[] = {
        {LabelItem, "Round:", "Round:"},
        {NameField, "Smith, John", "Smith, John"},
        {NotesItem, "line one\nline two", "line one\nline two"},
        {GroupItem, "Colours", "Colours"},
        {ComboItem, "Open", "Open"},
        {PopupItem, "Round robin", "Round robin"},
        {StatusLabel, "<b>Smith & Sons</b>", "<b>Smith & Sons</b>"},
        {CheckBox, "Paid", "0"},
        {NoView, "nothing", ""},
    };
    for (const Case& c : cases) {
        dialog.SetText(c.tag, c.text);
        EXPECT_EQ(dialog.ItemText(c.tag), c.read) << c.tag;
    }
    EXPECT_EQ(ItemWidget<QCheckBox>(dialog, CheckBox)->text(), QStringLiteral("Paid"));
    // A QLabel left to detect its format would render the tags in "<b>Smith & Sons</b>". Plain
    // text shows what was set, so names with such characters survive.
    EXPECT_EQ(ItemWidget<QLabel>(dialog, StatusLabel)->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.PopupBoxRead(PopupItem), 1);
    dialog.ButtonSet(CheckBox, TRUE);
    EXPECT_EQ(dialog.ItemText(CheckBox), "1");
    EXPECT_EQ(dialog.ButtonRead(CheckBox), 1);

    dialog.SetTitle("Round 3");
    EXPECT_EQ(DialogWidget(dialog.Window())->windowTitle(), QStringLiteral("Round 3"));
    dialog.GroupBoxRename(GroupItem, "Colour");
    EXPECT_EQ(ItemWidget<QGroupBox>(dialog, GroupItem)->title(), QStringLiteral("Colour"));
    // Reference and ItemFromReference undo each other; a null reference belongs to no item and
    // gives -1.
    EXPECT_EQ(dialog.ItemFromReference(dialog.Reference(ValueField)), ValueField);
    EXPECT_EQ(dialog.ItemFromReference(nullptr), -1);
}

// Limits count bytes of UTF-8, not characters. A cut that would fall inside a character moves back
// to where that character begins.
TEST_F(DialogTest, TextIsCutWhereACharacterBeginsAndNeverOverruns) {
    FixtureDialog dialog;
    // 15 letters and a two-byte character: 16 bytes hold only the letters.
    dialog.SetText(ValueField, "abcdefghijklmno\xC3\x84");
    char buffer[20];
    std::memset(buffer, 'x', sizeof buffer);
    // With TRUE the caller needs 17 bytes for a limit of 16, as the zero may land at index 16. The
    // text has 17 bytes; byte 16 is the first half of the last character, so both halves go and 15
    // letters remain.
    dialog.GetText(ValueField, buffer, 16, TRUE);
    EXPECT_STREQ(buffer, "abcdefghijklmno");
    EXPECT_EQ(buffer[16], 0);

    std::memset(buffer, 'x', sizeof buffer);
    dialog.SetText(ValueField, "abcdefghijklmnopqr");
    // With FALSE exactly 16 bytes are written and no terminator, which is why the result is
    // compared by length. The fill of 'x' shows whether byte 16 was touched.
    dialog.GetText(ValueField, buffer, 16, FALSE);
    EXPECT_EQ(std::string(buffer, 16), "abcdefghijklmnop");
    EXPECT_EQ(buffer[16], 'x') << "an unterminated read wrote past its room";

    // A limit of 1 falls inside the two-byte first character, so nothing is left. A limit of 3
    // takes that character and the "r".
    dialog.SetText(ValueField, "\xC3\x84rger", 1);
    EXPECT_EQ(dialog.ItemText(ValueField), "");
    dialog.SetText(ValueField, "\xC3\x84rger", 3);
    EXPECT_EQ(dialog.ItemText(ValueField), "\xC3\x84r");

    std::string accents;
    // Sixty two-byte characters make 120 bytes. SetTextFormatted keeps the first 98, which is 49
    // whole characters.
    for (int i = 0; i < 60; ++i)
        accents += "\xC3\xA9";
    dialog.SetTextFormatted(ValueField, "%s", accents.c_str());
    EXPECT_EQ(dialog.ItemText(ValueField), accents.substr(0, 98));

    char name[FieldNameSize];
    // Seventeen letters, one more than a name holds: FieldName still succeeds with 0, drops the
    // last one and gives the rest in capitals.
    dialog.SetText(NameField, "abcdefghijklmnopq");
    EXPECT_EQ(dialog.FieldName(NameField, name, TRUE), 0);
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNOP");

    ScriptedDialogs dialogs;
    dialogs.Expect("DialogFixture").Type(NameField, std::string(25, 'w')).Press(2);
    dialog.Process();
    EXPECT_EQ(dialog.ItemText(NameField), std::string(20, 'w')) << "typing went past the field's capacity";
}

TEST_F(DialogTest, RadioGroupsTurnOneOnAndMayBeTurnedAllOff) {
    FixtureDialog dialog;
    // The arguments are the first tag, the number of buttons and the index to turn on, counted
    // from 0. The three states are then read as decimal digits, so 1 means only button 9 is on, 10
    // only button 8 and 100 only button 7.
    dialog.RadioButtonSet(FirstRadio, 3, 2);
    EXPECT_EQ(dialog.ButtonRead(7) * 100 + dialog.ButtonRead(8) * 10 + dialog.ButtonRead(9), 1);
    dialog.ButtonSet(9, FALSE);
    EXPECT_EQ(dialog.ButtonRead(7) + dialog.ButtonRead(8) + dialog.ButtonRead(9), 0);
    // An exclusive Qt group does not let its checked button be cleared, so clearing must lift
    // exclusivity for a moment. Were it not put back, several buttons could be on at once.
    EXPECT_TRUE(ItemWidget<QRadioButton>(dialog, 9)->group()->exclusive());
    dialog.RadioButtonSet(FirstRadio, 3, 0);

    ScriptedDialogs dialogs;
    dialogs.Expect("DialogFixture")
        .Press(8)
        .Then(
            [](EDialog& d) { EXPECT_EQ(d.ButtonRead(7) * 100 + d.ButtonRead(8) * 10 + d.ButtonRead(9), 10); })
        .Press(2);
    dialog.Process();
    // One command, for the button pressed. Button 7, which goes off as a result, sends none, and
    // neither did the settings made by code before the run.
    EXPECT_EQ(dialog.log, (Log{"Initialize", "Command 8"}));
}

TEST_F(DialogTest, VisibilityEnablingAndFocusAreRecordedPerItem) {
    FixtureDialog dialog;
    dialog.StdInits();
    EXPECT_TRUE(dialog.IsVisible(CheckBox));
    EXPECT_TRUE(dialog.IsEnabled(CheckBox));
    EXPECT_FALSE(dialog.IsVisible(NoView)) << "an item without a view has an empty record";
    dialog.MakeVisible(CheckBox, FALSE);
    dialog.MakeEnabled(ValueField, FALSE);
    EXPECT_FALSE(dialog.IsVisible(CheckBox));
    // isHidden tells whether the view was hidden explicitly. isVisible would be of no use here,
    // since it is false for every child of a window that has not been shown.
    EXPECT_TRUE(ItemWidget<QCheckBox>(dialog, CheckBox)->isHidden());
    EXPECT_FALSE(dialog.IsEnabled(ValueField));
    EXPECT_FALSE(ItemWidget<QLineEdit>(dialog, ValueField)->isEnabled());
    dialog.MakeVisible(NoView, FALSE);
    dialog.SetFocus(NameField);
    EXPECT_EQ(dialog.FocusedItem(), NameField);
    EXPECT_EQ(dialog.ItemID(CheckBox), CheckBox);
    EXPECT_EQ(dialog.ItemNumber(CheckBox), CheckBox);
    EXPECT_EQ(dialog.ItemNumber(99), -1);
    dialog.SetText(ValueField, "");
    EXPECT_TRUE(dialog.IsEmpty(ValueField));
    // A single blank counts as content, so IsEmpty does not trim.
    dialog.SetText(ValueField, " ");
    EXPECT_FALSE(dialog.IsEmpty(ValueField));
}

TEST_F(DialogTest, PopupMenusAndComboBoxesHoldTheirEntries) {
    FixtureDialog dialog;
    dialog.StdInits();
    // An entry to be lost: PopupBoxSetup must empty the menu, which the count of 0 then shows.
    dialog.PopupBoxAddStrings(PopupItem, "old");
    dialog.PopupBoxSetup(PopupItem);
    EXPECT_EQ(dialog.PopupBoxCount(PopupItem), 0);
    EXPECT_EQ(dialog.Item(PopupItem)->controlKind, PopupControlKind);
    dialog.PopupBoxAddStrings(PopupItem, "Swiss\nRound robin\n");
    EXPECT_EQ(dialog.PopupBoxCount(PopupItem), 3) << "a list ending in a newline adds an empty entry";
    static const char* const more[] = {"Scheveningen", "Hybrid"};
    // The callback is asked for entries 0, 1 and so on until it answers FALSE. It appends to what
    // is there, so the menu now holds Swiss, Round robin, an empty entry, Scheveningen and Hybrid,
    // and index 3 is Scheveningen.
    dialog.PopupBoxFill(
        PopupItem,
        [](long i, void* context, char* buffer) -> LOGICAL {
            if (i >= 2) return FALSE;
            std::strcpy(buffer, static_cast<const char* const*>(context)[i]);
            return TRUE;
        },
        const_cast<char**>(more));
    EXPECT_EQ(dialog.PopupBoxCount(PopupItem), 5);
    dialog.PopupBoxSet(PopupItem, 3);
    EXPECT_EQ(dialog.PopupBoxRead(PopupItem), 3);
    // Eight bytes hold seven letters and the terminator, so "Scheveningen" comes back as
    // "Scheven".
    char text[8];
    dialog.PopupBoxReadText(PopupItem, text, sizeof text);
    EXPECT_STREQ(text, "Scheven");

    dialog.ComboBoxAddStrings(ComboItem, "first\nsecond");
    // A combo box keeps text that is not among its entries, unlike a pop-up menu, whose value is
    // an index.
    dialog.ComboBoxSet(ComboItem, "typed");
    char combo[16];
    dialog.ComboBoxRead(ComboItem, combo, sizeof combo);
    EXPECT_STREQ(combo, "typed");
    dialog.ComboBoxClear(ComboItem);
    EXPECT_EQ(dialog.PopupBoxCount(ComboItem), 0);

    ScriptedDialogs dialogs;
    dialogs.Expect("DialogFixture").Choose(PopupItem, 1).Press(2);
    dialog.Process();
    // Only the user's choice sends a command; the entries and selections set by code above left
    // nothing in the log.
    EXPECT_EQ(dialog.log, (Log{"Initialize", "Command 10"}));
    EXPECT_EQ(dialog.PopupBoxRead(PopupItem), 1);
}

TEST_F(DialogTest, SteppersStepTheirFieldWithinItsBounds) {
    // Every step uses the low bound 1 and the start value 3, so a row gives only the field's text,
    // the direction and the high bound. "4.7" plus 1 is 5.7 and is shown as 5; "-8" minus 1 is
    // below 1 and becomes 1; an empty field takes 3 itself, not 3 plus the step.
    struct Case {
        const char* field;
        int direction;
        long high;
        const char* stepped;
        // Text that is no number is left as it stands and reported, so this row must expect an
        // alert.
        bool alert;
    } cases[] = {
        {"1", -1, 10, "1", false},
        {"4", 1, 10, "5", false},
        {"10", 1, 10, "10", false},
        {"4.7", 1, 10, "5", false},
        {"-8", -1, NoStepperBound, "1", false},
        {"", 1, 10, "3", false},
        {"abc", 1, 10, "abc", true},
        // Far beyond a whole number: the step stays a large number, never a wrapped one.
        {"99999999999999999999", 1, NoStepperBound, "9007199254740992", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        FixtureDialog dialog;
        dialog.onInitialize = [&](FixtureDialog& d) {
            d.SpinButtonSetup(CountStepper);
            d.SetText(CountField, c.field);
        };
        // The stepper does not change the field by itself. Its command reads the direction, 1 or
        // -1, and passes it on to the field with the bounds.
        dialog.onCommand = [&](FixtureDialog& d, long tag) {
            if (tag == CountStepper)
                d.SpinButtonAdjust(CountStepper, CountField, d.SpinButtonRead(CountStepper), 1, c.high, 3);
            return 1L;
        };
        ScriptedAlerts alerts;
        if (c.alert) alerts.ExpectAlert();
        ScriptedDialogs dialogs;
        dialogs.Expect("DialogFixture")
            .Step(CountStepper, c.direction)
            .Then([&](EDialog& d) { EXPECT_EQ(d.SpinButtonRead(CountStepper), c.direction); })
            .Press(2);
        dialog.Process();
        EXPECT_EQ(dialog.ItemText(CountField), c.stepped);
        if (c.alert) {
            EXPECT_EQ(alerts.Last(), MsgIllFormattedNumber);
        }
    }
}

// FieldValue answers 0 for a number read, 1 for an empty field that may be empty, and -1 after a
// message. Blanks around the number are allowed, blanks inside it are not, and an exponent is
// refused. A lone "+", "." or only blanks read as 0, while a truly empty required field is
// refused.
TEST_F(DialogTest, NumberFieldsAreCheckedWithTheirMessages) {
    struct Case {
        const char* text;
        // NoFieldBound switches off the check on its side, so "-3" with a low bound of 0 and no
        // high bound can only be too small.
        double low, high;
        LOGICAL required;
        int result;
        double value;
        const char* message;
    } cases[] = {
        {"12.5", 0, 10, TRUE, -1, 0, MsgValueTooLarge},
        {"-3", 0, NoFieldBound, TRUE, -1, 0, MsgValueTooSmall},
        {"1.2.3", NoFieldBound, NoFieldBound, TRUE, -1, 0, MsgIllFormattedNumber},
        {"1 2", NoFieldBound, NoFieldBound, TRUE, -1, 0, MsgIllFormattedNumber},
        {"- 1", NoFieldBound, NoFieldBound, TRUE, -1, 0, MsgIllFormattedNumber},
        {"12-", NoFieldBound, NoFieldBound, TRUE, -1, 0, MsgIllFormattedNumber},
        {"1e5", NoFieldBound, NoFieldBound, TRUE, -1, 0, MsgIllFormattedNumber},
        {" 7 ", NoFieldBound, NoFieldBound, TRUE, 0, 7, nullptr},
        {"-.5", -1, 1, TRUE, 0, -0.5, nullptr},
        {"", NoFieldBound, NoFieldBound, FALSE, 1, 0, nullptr},
        {"", NoFieldBound, NoFieldBound, TRUE, -1, 42, MsgValueRequired},
        {"   ", NoFieldBound, NoFieldBound, TRUE, 0, 0, nullptr},
        {"+", NoFieldBound, NoFieldBound, TRUE, 0, 0, nullptr},
        {".", NoFieldBound, NoFieldBound, TRUE, 0, 0, nullptr},
    };
    FixtureDialog dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedAlerts alerts;
        if (c.message) alerts.ExpectAlert();
        dialog.SetText(ValueField, c.text);
        // The focus is put on another field first, so finding it on the value field afterwards
        // proves that the refusal moved it there.
        dialog.SetFocus(NameField);
        // Starts at a number no accepted row expects, so a value left unset is noticed. The empty
        // optional field, for instance, must set it to 0.
        double value = 42;
        EXPECT_EQ(dialog.FieldValue(ValueField, &value, c.low, c.high, c.required), c.result);
        if (!c.message) {
            EXPECT_EQ(value, c.value);
            EXPECT_TRUE(alerts.Texts().empty());
            continue;
        }
        EXPECT_EQ(alerts.Last(), c.message);
        EXPECT_EQ(dialog.FocusedItem(), ValueField);
        EXPECT_EQ(ItemWidget<QLineEdit>(dialog, ValueField)->selectedText(), QString::fromUtf8(c.text));
    }
}

// An accepted name is trimmed and put in capitals. It must begin with a letter, and may go on with
// digits, "$" and "_". Those three at the start give the start message, while a character allowed
// nowhere, as in "-ab", gives the character message even in first place.
TEST_F(DialogTest, NameFieldsAreCheckedWithTheirMessages) {
    struct Case {
        const char* text;
        LOGICAL required;
        int result;
        const char* name;
        const char* message;
    } cases[] = {
        {" ab_1 ", TRUE, 0, "AB_1", nullptr},
        {"x$9", TRUE, 0, "X$9", nullptr},
        {"1ab", TRUE, -1, "", MsgNameStart},
        {"$ab", TRUE, -1, "", MsgNameStart},
        {"_ab", TRUE, -1, "", MsgNameStart},
        {"ab cd", TRUE, -1, "", MsgNameBlank},
        {"a-b", TRUE, -1, "", MsgNameCharacter},
        {"-ab", TRUE, -1, "", MsgNameCharacter},
        {"\xC3\xA9t\xC3\xA9", TRUE, -1, "", MsgNameCharacter},
        {"", FALSE, 1, "", nullptr},
        {"", TRUE, -1, "", MsgNameRequired},
    };
    FixtureDialog dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedAlerts alerts;
        if (c.message) alerts.ExpectAlert();
        dialog.SetText(NameField, c.text);
        // Filled beforehand so that a refused or empty field has to clear the name rather than
        // leave old text in it.
        char name[FieldNameSize] = "junk";
        EXPECT_EQ(dialog.FieldName(NameField, name, c.required), c.result);
        EXPECT_STREQ(name, c.name);
        if (c.message) {
            EXPECT_EQ(alerts.Last(), c.message);
        }
    }
}

// Needs no dialog and no interface files, since the checks are static functions that take plain
// text. A value above the high bound gives -3 here, where FieldValue reports -1 and shows a
// message.
TEST(DialogChecks, TextChecksWorkOnAnyText) {
    double value = 0;
    EXPECT_EQ(EDialog::returnValue("2.25", &value, 0, 3, TRUE), 0);
    EXPECT_EQ(value, 2.25);
    EXPECT_EQ(EDialog::returnValue("3.5", &value, 0, 3, TRUE), -3);
    char name[FieldNameSize];
    // Seventeen letters are accepted and cut to sixteen, as in a name field.
    EXPECT_EQ(EDialog::returnName(std::string(17, 'q').c_str(), name), 0);
    EXPECT_EQ(std::strlen(name), 16u);

    // Texts that mean a missing value: "NA", "n" and a lone period, with or without blanks. An
    // empty text is not one of them, nor is "N1" or "1.5".
    struct Case {
        const char* text;
        int result;
    } missingCases[] = {{"NA", 1}, {"n", 1}, {".", 1},   {" . ", 1},
                        {"N1", 0}, {"", 0},  {"abc", 0}, {"1.5", 0}};
    for (const Case& c : missingCases) {
        // Set to a valid number each round, because a text that is not missing must leave the
        // value valid; a value spoiled by the row before would hide that.
        value = 3;
        EXPECT_EQ(EDialog::returnMissing(c.text, &value), c.result) << c.text;
        EXPECT_EQ(valid(value), c.result ? FALSE : TRUE) << c.text;
    }
}

TEST_F(DialogTest, AnItemUsedAsAControlItIsNotIsReported) {
    // Static, so that the handler can reach it without a capture. It outlives the test and is
    // therefore cleared first, in case the test is repeated in one process.
    static std::vector<std::string> reports;
    reports.clear();
    DialogMisuseHandler before = SetDialogMisuseHandler([](const char* text) { reports.emplace_back(text); });
    FixtureDialog dialog;
    dialog.PopupBoxSet(ValueField, 1);
    dialog.SpinButtonRead(CheckBox);
    dialog.SetText(40, "x");
    // Item 19 exists but has no view. Using it is not reported, so four calls give three reports.
    dialog.PopupBoxSet(NoView, 1);
    // Put back before the assertions, as ASSERT_EQ leaves the function at once on failure and
    // would otherwise leave this handler installed.
    SetDialogMisuseHandler(before);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("item 5 (QLineEdit) is used as a pop-up menu"), std::string::npos)
        << reports[0];
    EXPECT_NE(reports[1].find("item 6 (QCheckBox) is used as a stepper"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("there is no item 40"), std::string::npos) << reports[2];
}

TEST_F(DialogTest, APlaceholderGivesItsPlaceToTheViewThatReplacesIt) {
    FixtureDialog dialog;
    QDialog* window = DialogWidget(dialog.Window());
    window->adjustSize();
    QWidget* placeholder = ItemWidget<QWidget>(dialog, ListPlaceholder);
    QLayout* layout = placeholder->parentWidget()->layout();
    // Noted before the exchange: the new view has to stand at the same index of the layout, or the
    // dialog would be rearranged.
    int index = layout->indexOf(placeholder);
    auto* list = new QListWidget;
    ReplaceItemView(dialog.Window(), ListPlaceholder, list);
    EXPECT_EQ(dialog.Reference(ListPlaceholder), list);
    // The new view must take over the tag, because lookups by the "tag" property go through it.
    // The minimum size checked below is likewise not set by this test but must come with the
    // replacement.
    EXPECT_EQ(list->property("tag").toLongLong(), ListPlaceholder);
    EXPECT_EQ(layout->indexOf(list), index);
    EXPECT_EQ(list->minimumSize(), QSize(120, 60));
}

TEST_F(DialogTest, HelpOpensTheDialogsAnchorAndTheBusyStateIsSuspendedDuringTheRun) {
    int argc = 1;
    // A writable array because argv holds pointers to char. It is declared before the application,
    // so it outlives it.
    char programName[] = "zelvo-test";
    char* argv[] = {programName, nullptr};
    EApplication app("Test", argc, argv);
    // A help button, and F1 wherever the focus is in the dialog.
    struct Case {
        const char* how;
        std::function<void(QDialog*)> ask;
    } cases[] = {
        {"the help button",
         [](QDialog* window) {
             for (auto* button : window->findChildren<QPushButton*>())
                 if (button->property("help").toBool()) button->click();
         }},
        {"F1", [](QDialog* window) { QTest::keyClick(window->focusWidget(), Qt::Key_F1); }},
    };
    for (const Case& c : cases) {
        // One recorder per row, so each way of asking for help has to produce exactly one anchor
        // by itself.
        HelpRecorder help;
        app.StartWaiting();
        // The dialog's file stands beside the tests, the help book among the program's
        // resources.
        FixtureInterfaces dialogFiles;
        // The dialog must be built while the test folder is set and the help asked for while the
        // program's folder is. At the end of the round dialogFiles puts the test folder back for
        // the next one.
        FixtureDialog dialog;
        SetResourceFolder(ZELVO_TEST_RESOURCES);
        ScriptedDialogs dialogs;
        dialogs.Expect("DialogFixture")
            .Then([&](EDialog& d) {
                EXPECT_FALSE(theAppl->ShowWaiting()) << "the busy state shows while a dialog runs";
                c.ask(DialogWidget(d.Window()));
            })
            .Press(2);
        dialog.Process();
        // Process has to restore the busy state it suspended. EndWaiting then balances the
        // StartWaiting of this round.
        EXPECT_TRUE(app.ShowWaiting());
        app.EndWaiting();
        EXPECT_EQ(help.Anchors(), (std::vector<std::string>{"dialogboxadjournedgames"})) << c.how;
    }
}

namespace {

// "FoldersFixture": OK, Cancel, the tab view 3 with five pages, each holding one field
// (tags 4 to 8); item 9 has no view.
class FoldersDialog : public EDialog {
  public:
    // The tag may name an item without a view, as 9 does, to test how the dialog then finds its
    // tab view.
    explicit FoldersDialog(long tabTag = 3) : EDialog("FoldersFixture", 9), tag(tabTag), folders(pages, 5) {}
    void Initialize() override { FoldersSetup(tag, &folders); }
    void FolderActivate(long page) override { activated.push_back(page); }

    long tag;
    // Must stay declared before folders, which the constructor builds from this array: members are
    // initialized in the order of their declaration.
    FOLDERITEM pages[5] = {
        {"One", nullptr}, {"Two", nullptr}, {"Three", nullptr}, {"Four", nullptr}, {"Five", nullptr}};
    EFolders folders;
    std::vector<long> activated;
};

// Gives the tabs present in the view, so titles of disabled folders are absent.
QStringList TabTitles(EDialog& dialog, long tag) {
    auto* tabs = static_cast<QTabWidget*>(dialog.Reference(tag));
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

} // namespace

TEST_F(DialogTest, DisabledFoldersLeaveTheTabViewAndComeBackAtTheirPlace) {
    FoldersDialog dialog;
    ScriptedDialogs dialogs;
    dialogs.Expect("FoldersFixture")
        .Then([](EDialog& d) {
            auto& f = static_cast<FoldersDialog&>(d);
            // ItemEnable takes the folder's own number, counted from 0 over all five, and the tab
            // view follows at FoldersRefresh. Disabling 1 and 3 takes out Two and Four.
            f.folders.ItemEnable(1, FALSE);
            f.folders.ItemEnable(3, FALSE);
            f.FoldersRefresh(3);
            EXPECT_EQ(TabTitles(d, 3), (QStringList{"One", "Three", "Five"}));
            // Items on a removed page stay addressable.
            d.SetText(5, "kept");
            EXPECT_EQ(d.ItemText(5), "kept");
            f.folders.ItemEnable(1, TRUE);
            f.FoldersRefresh(3);
            EXPECT_EQ(TabTitles(d, 3), (QStringList{"One", "Two", "Three", "Five"}));
            // Folder 4 is Five. With Four still disabled it stands at tab index 3, and FolderRead
            // gives that index rather than the folder number.
            f.FolderSwitch(3, 4);
            f.FolderSwitch(3, 4);
            EXPECT_EQ(static_cast<QTabWidget*>(d.Reference(3))->currentIndex(), 3);
            EXPECT_EQ(d.FolderRead(3), 3);
        })
        .Choose(3, 1)
        .Press(2);
    dialog.Process();
    // The two switches to folder 4 and the user's choice of tab 1. Setup and both refreshes
    // activate nothing.
    EXPECT_EQ(dialog.activated, (std::vector<long>{4, 4, 1}))
        << "a switch to the current page activates it too";
    EXPECT_EQ(dialog.folders.Current(), 1);
}

// Tag 9 has no view, so the dialog's tab view is used and answers to both tags afterwards. Folder
// 4 must then hold the fifth page of that view.
TEST_F(DialogTest, FoldersOfATagWithoutAViewTakeTheDialogsTabView) {
    FoldersDialog dialog(9);
    ScriptedDialogs dialogs;
    dialogs.Expect("FoldersFixture").Press(2);
    dialog.Process();
    EXPECT_EQ(dialog.Reference(9), dialog.Reference(3));
    EXPECT_EQ(dialog.folders.Item(4).page, static_cast<QTabWidget*>(dialog.Reference(3))->widget(4));
}

TEST_F(DialogTest, WithoutAnInterfaceFileTheDialogIsReportedAndCancelled) {
    static std::vector<std::string> reports;
    reports.clear();
    DialogMisuseHandler before = SetDialogMisuseHandler([](const char* text) { reports.emplace_back(text); });
    struct NoFile : EDialog {
        NoFile() : EDialog("NoSuchDialog", 3) {}
    } dialog;
    // The handler covers only the construction, which is where the absent file is noticed, so the
    // single report comes from there. The calls that follow must cope without a window: Process
    // gives 0 and texts read as empty.
    SetDialogMisuseHandler(before);
    EXPECT_EQ(dialog.Window(), nullptr);
    EXPECT_EQ(dialog.Process(), 0);
    dialog.SetText(1, "x");
    EXPECT_EQ(dialog.ItemText(1), "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("NoSuchDialog"), std::string::npos);
}
