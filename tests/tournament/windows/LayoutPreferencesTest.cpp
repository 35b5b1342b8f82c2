// The layout dialog of a player list and the preference dialogs, driven by command
// codes: a window's own layout, a layout made the standard one that every open list
// takes, the preferences edited and checked, and the standard layout edited from the
// preference-set dialog for the windows opened later.
#include "windows/ApplPreferences.h"
#include "windows/ColumnLayouts.h"
#include "shell/InputKeys.h"
#include "pairing/PairingEngine.h"
#include "tournament/windows/PlayerWindowsFixture.h"
#include "platform/PlatformDialog.h"
#include "support/FailingSaveStep.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Rows of the layout dialog's lists: fields and sorts in the order they are offered.
constexpr long LocalRow = 10;     // field 7
constexpr long StandingRow = 9;   // field 19
constexpr long RatingSortRow = 7; // sort 5

// A row of a one-choice dialog list chosen with the keyboard from its first row, as a
// director reaches rows scrolled out of sight.
ScriptedDialogs::Script& PickRow(ScriptedDialogs::Script& script, long tag, long row) {
    script.ClickRow(tag, 0);
    for (long i = 0; i < row; ++i)
        script.Key(tag, KeyDownArrow);
    return script;
}

class LayoutPreferencesTest : public PlayerWindowsTest {
  protected:
    void SetUp() override {
        PlayerWindowsTest::SetUp();
        std::copy(PLStandardLayout, PLStandardLayout + LayoutWords, keptLayout);
        keptEffort = PairingEffort;
        std::memcpy(keptBye, ByeMessage, sizeof keptBye);
    }
    void TearDown() override {
        std::copy(keptLayout, keptLayout + LayoutWords, PLStandardLayout);
        PairingEffort = keptEffort;
        std::memcpy(ByeMessage, keptBye, sizeof keptBye);
        PlayerWindowsTest::TearDown();
    }
    static long LastField(PlayerList* list) { return list->Layout()[list->FieldCount() - 1]; }

    long keptLayout[LayoutWords] = {};
    long keptEffort = 0;
    char keptBye[ByeMessageSize] = {};
};

} // namespace

TEST_F(LayoutPreferencesTest, TheLayoutDialogChangesItsWindowOrEveryListWhenMadeStandard) {
    Fixture();
    PlayerList* open = OpenList({0});
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(open, nullptr);
    ASSERT_NE(reserve, nullptr);
    long fields = open->FieldCount();

    // The window's own layout: one field added, sorted by rating.
    open->Select();
    auto& own = dialogs.Expect("PlayerListDialog").Then([](EDialog& d) {
        EXPECT_EQ(d.ButtonRead(20), 0) << "make standard starts off";
    });
    own.ClickRow(13, LocalRow).Press(16).Press(16);
    PickRow(own, 7, RatingSortRow).Press(1);
    Choose(CmdChangeLayout);
    EXPECT_EQ(open->FieldCount(), fields + 1) << "a field already there is not added twice";
    EXPECT_EQ(LastField(open), 7);
    EXPECT_EQ(open->PrimarySort(), SortByRating);
    EXPECT_EQ(Names(open).front(), "Nakamura, Hikaru");
    EXPECT_EQ(reserve->FieldCount(), fields) << "another window keeps its layout";
    EXPECT_TRUE(std::equal(keptLayout, keptLayout + LayoutWords, PLStandardLayout));

    // Cancel changes nothing.
    dialogs.Expect("PlayerListDialog").ClickRow(13, StandingRow).Press(16).Press(2);
    Choose(CmdChangeLayout);
    EXPECT_EQ(open->FieldCount(), fields + 1);

    // Made standard in the reserve window: every open list takes it at once.
    reserve->Select();
    auto& standard = dialogs.Expect("PlayerListDialog");
    standard.ClickRow(13, StandingRow).Press(16);
    PickRow(standard, 7, RatingSortRow).Press(20).Press(1);
    Choose(CmdChangeLayout);
    for (PlayerList* list : {open, reserve}) {
        EXPECT_EQ(list->FieldCount(), fields + 1);
        EXPECT_EQ(LastField(list), 19);
        EXPECT_EQ(list->PrimarySort(), SortByRating);
    }
    EXPECT_EQ(Names(reserve).front(), "Ng, Mei");
    EXPECT_EQ(Rows(open).size(), 10u);
}

TEST_F(LayoutPreferencesTest, FieldsAreAddedInOfferOrderAndRoundsGoLastInAStyleAndTheLayout) {
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    WindowStyleStruct keptStyles = PlayerStyles;
    std::vector<long> before(open->Layout(), open->Layout() + LayoutWords);
    // Rounds, Standing and Pair Number chosen together arrive in the order offered;
    // then Local Rating behind the rounds. A style defined from it has the rounds
    // last; Cancel leaves the window's layout as it was.
    alerts.ExpectAlert();
    dialogs.Expect("PlayerListDialog")
        .ClickRow(13, 13)
        .ClickRow(13, StandingRow, CommandKeyFlag)
        .ClickRow(13, 7, CommandKeyFlag)
        .Press(16)
        .ClickRow(13, LocalRow)
        .Press(16)
        .Press(5)
        .Press(2);
    dialogs.Expect("PlayerStyleDefineDialog").Type(3, "Rounds Last").Press(1);
    Choose(CmdChangeLayout);
    EXPECT_EQ(alerts.Last(), "Moving Rounds field to end");
    EXPECT_TRUE(std::equal(before.begin(), before.end(), open->Layout())) << "Cancel keeps the layout";
    ASSERT_EQ(PlayerStyles.styles.size(), keptStyles.styles.size() + 1) << "the style stays";
    const std::vector<long>& style = PlayerStyles.styles.back().layout;
    EXPECT_EQ(PlayerStyles.styles.back().name, "Rounds Last");
    std::vector<long> fields(before.begin(), before.begin() + open->FieldCount());
    for (long field : {33L, 19L, 7L, 13L})
        fields.push_back(field);
    fields.push_back(-1);
    EXPECT_EQ(std::vector<long>(style.begin(), style.begin() + static_cast<long>(fields.size())), fields);

    // Accepted with the rounds in the middle: moved last, said once.
    alerts.ExpectAlert();
    dialogs.Expect("PlayerListDialog").ClickRow(13, 13).Press(16).ClickRow(13, LocalRow).Press(16).Press(1);
    Choose(CmdChangeLayout);
    EXPECT_EQ(alerts.Texts().size(), 2u);
    EXPECT_EQ(LastField(open), 13);
    EXPECT_EQ(open->FirstRoundColumn(), open->FieldCount() - 1);
    PlayerStyles = keptStyles;
}

TEST_F(LayoutPreferencesTest, ThePreferencesAreCheckedAndTheStandardLayoutReachesWindowsOpenedLater) {
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    long fields = open->FieldCount();
    application->SetPreferencesChanged(FALSE);
    std::string source;
    dialogs.Expect("ManagePrefsDialog")
        .Then([&](EDialog& d) {
            source = d.ItemText(4);
            EXPECT_EQ(source.find(" (with Changes)"), std::string::npos);
        })
        .Press(6)
        .Then([&](EDialog& d) { EXPECT_EQ(d.ItemText(4), source + " (with Changes)"); })
        .Press(7)
        .Press(1);
    alerts.ExpectAlert();
    alerts.ExpectAlert();
    dialogs.Expect("PreferencesDialog")
        .Choose(3, 2)
        .Type(65, "0")
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "an effort of at least 1"; })
        .Type(65, "3")
        .Choose(3, 0)
        .Type(24, "x")
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "a count of sheets is a number"; })
        .Type(24, "2")
        .Type(37, "")
        .Press(1);
    auto& styles = dialogs.Expect("PlayerListDialog").Then([](EDialog& d) {
        EXPECT_EQ(d.IsVisible(11), TRUE) << "player lists have show filters";
    });
    styles.ClickRow(13, StandingRow).Press(16).Press(1);
    Choose(10111);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(alerts.Texts(), (std::vector<std::string>{"Value is too Small", "Ill-Formatted Number"}));
    EXPECT_EQ(PairingEffort, 3);
    EXPECT_STREQ(ByeMessage, keptBye) << "an empty bye message keeps the one there was";
    EXPECT_TRUE(application->GetPreferencesChanged());
    EXPECT_EQ(PLStandardLayout[fields], 19) << "the standard layout took the field";
    EXPECT_EQ(open->FieldCount(), fields) << "an open window keeps its layout";
    PlayerList* later = OpenList({1});
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->FieldCount(), fields + 1);
    EXPECT_EQ(LastField(later), 19);
}

TEST_F(LayoutPreferencesTest, RendersThePlayerDialogsAsTheyAreShown) {
    QDir().mkpath(QString::fromStdString(PlayerTestPath("dialog-pngs")));
    auto picture = [](const char* name) {
        return [name](EDialog& d) {
            QDialog* dialog = DialogWidget(d.Window());
            dialog->adjustSize();
            QApplication::processEvents();
            std::string path = PlayerTestPath("dialog-pngs/") + name + ".png";
            EXPECT_TRUE(dialog->grab().save(QString::fromStdString(path)));
        };
    };
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    dialogs.Expect("NewPlayerDialog").Then(picture("NewPlayerDialog-shown")).Press(2);
    open->DoDoubleClick(0, 1);
    dialogs.Expect("PlayerListDialog").Then(picture("PlayerListDialog-shown")).Press(2);
    Choose(CmdChangeLayout);
    ChooseRows(open, {0, 1});
    dialogs.Expect("FixInfoDialog").Then(picture("FixInfoDialog-shown")).Press(2);
    Choose(CmdCommonEdit);
    dialogs.Expect("ReenterPlayerDialog").Then(picture("ReenterPlayerDialog-shown")).Press(2);
    Choose(10410);
    dialogs.Expect("ManagePrefsDialog").Then(picture("ManagePrefsDialog-shown")).Press(6).Press(1);
    dialogs.Expect("PreferencesDialog")
        .Then(picture("PreferencesDialog-shown"))
        .Choose(3, 2)
        .Then(picture("PreferencesDialog-rules"))
        .Choose(3, 5)
        .Then(picture("PreferencesDialog-other"))
        .Press(2);
    Choose(10111);
}

// Save Preference Set over an old set only names the file: a save the folder refuses
// leaves the old set whole and says so; the next save replaces it with the settings and
// makes it the source of the preferences.
TEST_F(LayoutPreferencesTest, APreferenceSetThatCannotBeSavedLeavesTheOldSetWhole) {
    const std::string path = folder.Write("club.prf", "PSHEETS=an old set\n");
    auto refused = std::make_unique<FailingSaveStep>(SaveStep::Rename, "/club.prf", EACCES);
    std::string source;
    dialogs.Expect("ManagePrefsDialog")
        .Press(12)
        .Then([&](EDialog& d) {
            EXPECT_EQ(TempFolder::Read(path), "PSHEETS=an old set\n");
            source = d.ItemText(4);
            refused.reset();
        })
        .Press(12)
        .Then([&](EDialog& d) { EXPECT_EQ(d.ItemText(4), path); })
        .Press(1);
    panels.Choose(path);
    panels.Choose(path);
    alerts.ExpectAlert();
    Choose(10111);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>{"Unable to write " + path});
    EXPECT_NE(source, path) << "the set that was not saved became the source";
    std::string saved = TempFolder::Read(path);
    EXPECT_EQ(saved.rfind("PSHEETS=", 0), 0u) << saved;
    EXPECT_NE(saved.find("\nMISC="), std::string::npos) << saved;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}
