// The rating supplement's menu commands through their menu items: choosing the supplement
// folder, downloading the month's member file from a server on 127.0.0.1 inside the test,
// and updating a player list from the supplement with the update dialog, as one
// undoable operation that names the players it did not update.
#include "tournament/windows/PlayerWindowsFixture.h"
#include "tournament/reports/SupplementFiles.h"
#include "framework/interchange/BinaryBytes.h"
#include "base/Clock.h"
#include "base/Utf8.h"
#include "reports/SupplementDownload.h"
#include "reports/DBFSupplement.h"
#include "windows/ApplCommandCodes.h"
#include "windows/ApplPreferences.h"
#include "windows/LastAnswers.h"
#include "windows/SupplementCommands.h"
#include "platform/PlatformApplication.h"
#include "support/LoopbackServer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include <algorithm>
#include <cstring>

namespace {

// Click compares these codes with the "tag" property of the menu's actions, so each must equal the
// tag its item carries; a code that no action carries ends in the "no menu item" failure.
constexpr long CmdSupplementFolderItem = 10601;
constexpr long CmdUpdateFromSupplementItem = 10604;
constexpr long CmdDownloadSupplementItem = 10602;

// Gives each test a supplement folder of its own holding two members, and puts the program's
// folder setting back afterwards. The tests queue the answers to alerts, dialogs and panels first
// and then call Click, because the command runs to its end inside that call.
class SupplementCommandsTest : public PlayerWindowsTest {
  protected:
    // The folder in use is copied to saved before UseFolder overwrites it; in the other order
    // TearDown would put back the temporary folder instead of the earlier one.
    void SetUp() override {
        PlayerWindowsTest::SetUp();
        std::strcpy(saved, RateSuppPrefix);
        UseFolder(members.Path());
        MEMBERROW nakamura{"45678901", "NAKAMURA,HIKARU", "20991231", "FL", "2800"};
        // The two members take different paths in a quick rating update: this one's quick 2850 is
        // used as it stands, while the other's provisional 1500 lies below the regular rating less
        // 200 (2700 - 200 = 2500).
        nakamura.quick = "2850";
        nakamura.quickType = 'R';
        MEMBERROW ivanchuk{"67890123", "IVANCHUK,VASYL", "20280630", "NY", "2700"};
        ivanchuk.quick = "1500";
        ivanchuk.quickType = 'P';
        ivanchuk.quickCount = " 4";
        members.Write(SupplementFileName, SupplementBytes(std::vector<MEMBERROW>{nakamura, ivanchuk}));
    }
    // Gives the folder back before the inherited TearDown, the reverse of the order in SetUp.
    void TearDown() override {
        UseFolder(saved);
        PlayerWindowsTest::TearDown();
    }
    // Changing the path alone is not enough: the supplement may already hold lists read from the
    // earlier folder, so they are dropped and the next look-up reads the new one.
    static void UseFolder(const std::string& path) {
        std::strcpy(RateSuppPrefix, path.c_str());
        theSupplement->ClearIndexes();
    }

    // The menu item of a code, clicked as a person would; only an enabled item runs.
    void Click(long code) {
        // The enabled state is checked below, so the menus are first brought up to date with the
        // present window and selection.
        application->RefreshMenus();
        auto* frame = static_cast<QMainWindow*>(FrameDocumentArea()->window());
        // The search is recursive, so items inside menus and submenus are found too. An action
        // without a tag reads as 0, which matches none of the codes used here.
        for (QAction* action : frame->menuBar()->findChildren<QAction*>()) {
            if (action->isSeparator() || action->property("tag").toLongLong() != code) continue;
            // A fatal assertion leaves only this helper; the calling test goes on with its next
            // statement.
            ASSERT_TRUE(action->isEnabled()) << code << " is disabled";
            action->trigger();
            return;
        }
        FAIL() << "no menu item " << code;
    }

    // A name that is not in the list gives the number of names, one past the last row, and not -1.
    long RowOf(PlayerList* list, const char* name) {
        std::vector<std::string> names = Names(list);
        return static_cast<long>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    // Saves a picture of each visible dialog under the one file name, so with two open the later
    // one would replace the earlier. It is static so that the dialog steps, lambdas that capture
    // nothing, can call it. With no dialog visible it saves nothing and reports no failure.
    static void Render(const char* file) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible()) continue;
            EXPECT_TRUE(d->grab().save(QString::fromStdString(PlayerTestPath(file))));
        }
    }

    TempFolder members;
    char saved[PreferencePathSize];
};

TEST_F(SupplementCommandsTest, UpdateFromSupplementIsOneUndoableOperationNamingTheMissed) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // The first two are in the supplement written by SetUp and the third is not, so a single
    // command shows both the update and the list of missed players.
    long nakamura = RowOf(list, "Nakamura, Hikaru"), ivanchuk = RowOf(list, "Ivanchuk, Vasyl");
    long zhou = RowOf(list, "Zhou, Wěi");
    ChooseRows(list, {nakamura, ivanchuk, zhou});
    // Record numbers are taken before the command, so the checks after it find the same players
    // whatever rows they then stand in.
    long nakamuraRecord = list->RowPlayer(nakamura), ivanchukRecord = list->RowPlayer(ivanchuk);
    alerts.Answer(TRUE); // selected players only
    // The steps run in order while the dialog is open. Item 4 chooses the quick ratings, which
    // brings up the fall-back items 5 and 7; item 7 sets regularIfBigger, and item 1 accepts.
    dialogs.Expect("PlayerUpdateDialog")
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsVisible(5)) << "fall-backs only for quick ratings";
            Render("PlayerUpdateDialog-regular.png");
        })
        .Press(4)
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(5));
            EXPECT_TRUE(d.IsVisible(7));
        })
        .Press(7)
        .Then([](EDialog&) { Render("PlayerUpdateDialog-quick.png"); })
        .Press(1);
    alerts.ExpectAlert();
    ExpectUndoRedoExact(tournament, "Update", [&] { Click(CmdUpdateFromSupplementItem); });
    // Two alerts came up: the question about the selected players first, the summary of the update
    // last.
    EXPECT_EQ(alerts.Texts().front(), SelectedPlayersQuestion);
    EXPECT_EQ(alerts.Last(),
              "2 players updated from the rating supplement.\n" + std::string(NotUpdatedText) + "Zhou, Wěi");
    EXPECT_TRUE(LastAnswers().ratingChoice.quick);
    EXPECT_TRUE(LastAnswers().ratingChoice.regularIfBigger);
    INDIVIDUAL n = Player(nakamuraRecord), i = Player(ivanchukRecord);
    EXPECT_EQ(RatingCodeOut(n.base.mainRating), 2850);
    // An expiry date is shortened to month and year, so 20280630 becomes "0628" below, but the
    // member's 20991231 is expected as "9999" and not as "1299".
    EXPECT_STREQ(n.base.expiry, "9999");
    EXPECT_EQ(n.pairingNumber, 0);
    // Provisional quick 1500 against regular 2700, the regular less 200 being higher.
    EXPECT_EQ(RatingCodeOut(i.base.mainRating), 2500);
    EXPECT_EQ(RatingCodeOut(i.base.deviation), 173);
    EXPECT_STREQ(i.base.expiry, "0628");
    char state[4];
    i.base.GetState(state);
    EXPECT_STREQ(state, "NY");
}

// The rating choice is the run's answer: the next update offers it, a new run of the
// application offers the regular ratings again.
TEST_F(SupplementCommandsTest, ANewApplicationOffersTheRegularRatingsAgain) {
    // Both passes run the same steps. The first leaves the quick ratings as the remembered choice,
    // so the check for regular ratings in the second pass holds only if the restart forgot them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the first run" : "the next run");
        // The new run has a supplement of its own, read afresh.
        if (run == 1) RestartApplication();
        Fixture();
        PlayerList* list = OpenList({0});
        ASSERT_NE(list, nullptr);
        ChooseRows(list, {RowOf(list, "Nakamura, Hikaru")});
        alerts.Answer(TRUE);
        dialogs.Expect("PlayerUpdateDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ButtonRead(3), 1) << "regular ratings";
                EXPECT_FALSE(d.IsVisible(7));
            })
            .Press(4)
            .Press(7)
            .Press(1);
        alerts.ExpectAlert();
        Click(CmdUpdateFromSupplementItem);
        EXPECT_EQ(alerts.Last(), "1 player updated from the rating supplement.");
        // The row is still chosen, so the question about selected players comes again and needs a
        // new answer. This dialog is cancelled, so no closing alert is queued.
        alerts.Answer(TRUE);
        dialogs.Expect("PlayerUpdateDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ButtonRead(4), 1) << "quick ratings, as last chosen";
                EXPECT_EQ(d.ButtonRead(7), 1);
            })
            .Press(2);
        Click(CmdUpdateFromSupplementItem);
        // The checks inside a dialog's steps run only if that dialog opened; nothing pending shows
        // that both did.
        EXPECT_EQ(dialogs.Pending(), 0u);
    }
}

// Without a selection, or with "Selected Players Only?" answered No, every row is looked
// up: each player the supplement knows is updated, each other one is named.
TEST_F(SupplementCommandsTest, UpdateOfAllRowsUpdatesEveryPlayerAndNamesTheMissed) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long nakamura = list->RowPlayer(RowOf(list, "Nakamura, Hikaru"));
    long ivanchuk = list->RowPlayer(RowOf(list, "Ivanchuk, Vasyl"));
    // Builds the expected list of missed players in row order: one to a line, each with the member
    // ID in brackets when the record has one. The comparison with the bare heading keeps a line
    // break from coming before the first name.
    std::string missed = NotUpdatedText;
    for (long row = 0; row < list->Count(); ++row) {
        INDIVIDUAL p = Player(list->RowPlayer(row));
        if (p.recordNumber == nakamura || p.recordNumber == ivanchuk) continue;
        missed += std::string(missed == NotUpdatedText ? "" : "\n") + p.base.name;
        if (p.base.memberId[0]) missed += std::string(" (") + p.base.memberId + ")";
    }
    struct CASE {
        const char* what;
        std::vector<long> rows; // chosen before the command
    } cases[] = {{"no row chosen", {}}, {"selected only? No", {0, 1}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseRows(list, c.rows);
        // The question is asked only when rows are chosen, so the case without a selection queues
        // no answer.
        if (!c.rows.empty()) alerts.Answer(FALSE);
        // Accepted as it opens, on the regular ratings: the second player gets 2700 here, not the
        // 2500 that the quick choice with its fall-back gives.
        dialogs.Expect("PlayerUpdateDialog").Press(1);
        alerts.ExpectAlert();
        ExpectUndoRedoExact(tournament, "Update", [&] { Click(CmdUpdateFromSupplementItem); });
        EXPECT_EQ(alerts.Last(), "2 players updated from the rating supplement.\n" + missed);
        EXPECT_EQ(RatingCodeOut(Player(nakamura).base.mainRating), 2800);
        EXPECT_EQ(RatingCodeOut(Player(ivanchuk).base.mainRating), 2700);
        EXPECT_STREQ(Player(ivanchuk).base.expiry, "0628");
        // Takes the update back, so the next case starts from the same records.
        application->StandardAction(CmdUndo);
    }
}

// Covers the two ways the command ends without changing a record: the dialog is cancelled, or the
// folder holds no supplement. In the second no dialog is queued, only the alert.
TEST_F(SupplementCommandsTest, UpdateStopsAtCancelOrWithoutSupplement) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    std::string before = Records(*tournament);
    dialogs.Expect("PlayerUpdateDialog").Press(2);
    Click(CmdUpdateFromSupplementItem);
    EXPECT_EQ(Records(*tournament), before);
    TempFolder empty;
    UseFolder(empty.Path());
    alerts.ExpectAlert();
    Click(CmdUpdateFromSupplementItem);
    EXPECT_EQ(alerts.Last(), SupplementMissingText);
    EXPECT_EQ(Records(*tournament), before);
}

// A new folder is read at the next look-up, not the lists of the old one.
TEST_F(SupplementCommandsTest, ChosenFolderIsTheOneLookedUpNext) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Reads the old folder's lists first; without this the test could not tell a fresh reading
    // from a first one.
    ASSERT_TRUE(theSupplement->Setup(FALSE));
    TempFolder other;
    // The same member as in the old folder but rated 2001 instead of 2800, so the rating after the
    // update shows which file was read.
    MEMBERROW nakamura{"45678901", "NAKAMURA,HIKARU", "20991231", "FL", "2001"};
    other.Write(SupplementFileName, SupplementBytes(std::vector<MEMBERROW>{nakamura}));
    panels.Choose(other.Path());
    Click(CmdSupplementFolderItem);
    ASSERT_EQ(panels.Requests().size(), 1u);
    EXPECT_EQ(panels.Requests()[0].kind, "folder");
    EXPECT_STREQ(RateSuppPrefix, other.Path().c_str());
    long row = RowOf(list, "Nakamura, Hikaru");
    ChooseRows(list, {row});
    alerts.Answer(TRUE);
    dialogs.Expect("PlayerUpdateDialog").Press(3).Press(1);
    alerts.ExpectAlert();
    Click(CmdUpdateFromSupplementItem);
    EXPECT_EQ(RatingCodeOut(Player(list->RowPlayer(row)).base.mainRating), 2001);
    // A cancelled folder panel must leave the path chosen before it in place.
    panels.Cancel();
    Click(CmdSupplementFolderItem);
    EXPECT_STREQ(RateSuppPrefix, other.Path().c_str());
}

// The player dialog fills a new entry from the supplement: the quick pick at the typed
// name, and its own page with the members whose names resemble the name.
TEST_F(SupplementCommandsTest, PlayerDialogLooksNewEntriesUpInTheSupplement) {
    Fixture();
    SelectLines({1});
    // Item 28 opens the pick dialog queued next, while this one is still open; the checks after
    // that press therefore see the fields the pick has filled in.
    dialogs.Expect("NewPlayerDialog")
        .Type(4, "nakamura, hi")
        .Press(28)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "nakamura, hikaru");
            EXPECT_EQ(d.ItemText(6), "45678901");
            EXPECT_EQ(d.ItemText(8), "9999");
            EXPECT_EQ(d.ItemText(10), "FL");
            EXPECT_EQ(d.ItemText(12), "2800");
        })
        .Press(1);
    dialogs.Expect("USCFPickDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ListBoxRead(4), 0); })
        .DoubleClickRow(4, 1);
    // The name is typed with a spelling that differs from the member's, Vasil for Vasyl, so the
    // member can only be found by resemblance. The double click on the first row then replaces the
    // typed name and fills in the ID, expiry and state.
    dialogs.Expect("NewPlayerDialog")
        .Choose(37, 1) // the tabs shown: tournament details and the supplement
        .Type(4, "Ivanchuk, Vasil")
        .Type(10, "")
        .Press(64)
        .Then([](EDialog&) { Render("NewPlayerDialog-supplement.png"); })
        .DoubleClickRow(61, 0)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "Ivanchuk, Vasyl");
            EXPECT_EQ(d.ItemText(6), "67890123");
            EXPECT_EQ(d.ItemText(8), "0628");
        })
        .Press(1);
    // The command offers another new entry after each accepted one, so a cancelled dialog is
    // needed to end it.
    dialogs.Expect("NewPlayerDialog").Press(2);
    alerts.ExpectAlert(); // the typed name differs from the member's
    Click(CmdAddPlayers);
    EXPECT_EQ(alerts.Last(), "Double-check entry. Names don't match");
    EXPECT_EQ(dialogs.Pending(), 0u);
}

} // namespace

// Months are coded as year times 100 plus month, newest first. Seen from December 2025 the list
// runs from 2601 down to 2502, twelve entries across the turn of the year; seen from June 2013 it
// stops at 1305 after three.
TEST(SupplementMonths, TheMonthAfterThisOneComesFirstAndNoneBeforeMay2013) {
    struct Case {
        int year, month;
        std::vector<long> first, last;
        long count;
    } cases[] = {
        {25, 12, {2601, 2512}, {2503, 2502}, 12},
        {26, 5, {2606, 2605}, {2508, 2507}, 12},
        {13, 4, {1305}, {1305}, 1},
        {13, 6, {1307, 1306}, {1306, 1305}, 3},
    };
    for (const Case& c : cases) {
        GDList months(c.year, c.month);
        // Fatal, because the indexes below are reckoned from the expected count and would miss the
        // end of a list of another length.
        ASSERT_EQ(months.Count(), c.count) << c.year << "-" << c.month;
        for (size_t n = 0; n < c.first.size(); ++n) {
            EXPECT_EQ(months.GetItemInfo(static_cast<long>(n)), c.first[n]) << c.year << "-" << c.month;
            // Counts back from the end: with 12 months and two expected values the indexes are 10
            // and 11.
            EXPECT_EQ(months.GetItemInfo(c.count - static_cast<long>(c.last.size() - n)), c.last[n])
                << c.year << "-" << c.month;
        }
    }
    GDList december(25, 12);
    // The row list is given a pointer to the month list, which is declared first and so outlives
    // it.
    GDSelectList rows(&december);
    char text[ListLineSize];
    ASSERT_TRUE(rows.GetTextLine(december.GetItemInfo(0), text));
    EXPECT_STREQ(text, "2026-01");
}

// The chosen month and kind name the archive; its member file becomes the supplement
// looked up next, which the end of the command tells with its count of members, and the
// kind is the default of the next download.
TEST_F(SupplementCommandsTest, DownloadInstallsTheChosenMonthsArchive) {
    // With the clock in June 2026 the months offered start 2607, 2606, 2605, so the click on row 2
    // below, counted from 0, picks the archive GDB2605.
    SetClock(June2026);
    LoopbackServer server;
    // Points the download at the test's own server. The location and the clock are shared by the
    // whole process, so both are reset at the end of the test.
    CopyBounded(SupplementsLocation, sizeof SupplementsLocation, server.Address("/supplements/").c_str());
    MEMBERROW nakamura{"45678901", "NAKAMURA,HIKARU", "20991231", "FL", "2789"};
    // Row 0 is the member looked up later, rated 2789 instead of SetUp's 2800; the others get IDs
    // of their own, from 20000001 to 20000199. The 200 rows are the count that the closing alert
    // names.
    std::vector<MEMBERROW> rows(200, MEMBERROW{"99999999", "FILLER,MEMBER"});
    rows[0] = nakamura;
    for (size_t n = 1; n < rows.size(); ++n)
        rows[n].id = std::to_string(20000000 + n);
    std::string memberFile = SupplementBytes(rows);
    server.Serve("/supplements/GDB2605.zip", ZipBytes({{"GDB2605/TARATSUP.DBF", memberFile}}, true));
    // Reads the file from SetUp before the download, so the look-up of 2789 further down succeeds
    // only if the installed file replaced those lists.
    ASSERT_TRUE(theSupplement->Setup(FALSE));

    dialogs.Expect("RateDataDownloadDialog")
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.ButtonRead(4)) << "the quick archives until another kind is chosen";
            Render("RateDataDownloadDialog.png");
        })
        .ClickRow(6, 2)
        .Press(5)
        .Press(1);
    alerts.ExpectAlert();
    Click(CmdDownloadSupplementItem);
    EXPECT_EQ(alerts.Last(), "Golden Database GDB2605 installed: 200 members in the rating supplement.")
        << "the download ends saying what it did";
    // One request for exactly this path shows that the month and the kind chosen made up the
    // archive's name and that nothing else was fetched.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/supplements/GDB2605.zip"});
    EXPECT_EQ(TempFolder::Read(members.File(SupplementFileName)), memberFile);
    EXPECT_EQ(LastAnswers().downloadKind, 1);
    PLAYERBASEINFO player{};
    player.SetID("45678901");
    player.SetName("NAKAMURA,HIKARU");
    EXPECT_TRUE(theSupplement->PullInfo(&player, RegularRatings));
    EXPECT_EQ(RatingCodeOut(player.mainRating), 2789);

    // Another kind is pressed before the dialog is left with Escape, so the checks below show that
    // only an accepted dialog changes the remembered kind and that no second request is sent.
    dialogs.Expect("RateDataDownloadDialog")
        .Then([](EDialog& d) { EXPECT_TRUE(d.ButtonRead(5)) << "the kind of the last download"; })
        .Press(4)
        .Escape();
    Click(CmdDownloadSupplementItem);
    EXPECT_EQ(LastAnswers().downloadKind, 1) << "a cancelled dialog keeps the kind";
    EXPECT_EQ(server.Requests().size(), 1u);

    // The kind is the run's remembered answer: a new run of the application offers the
    // quick archives again.
    RestartApplication();
    dialogs.Expect("RateDataDownloadDialog")
        .Then([](EDialog& d) { EXPECT_TRUE(d.ButtonRead(4)) << "a new run offers the quick archives"; })
        .Escape();
    Click(CmdDownloadSupplementItem);
    EXPECT_EQ(server.Requests().size(), 1u);

    SupplementsLocation[0] = 0;
    SetClock(nullptr);
}
