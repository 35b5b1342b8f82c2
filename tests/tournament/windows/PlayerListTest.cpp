// The player list window over the fixture tournament: opening from the sections window,
// the columns of a layout, the sorts and show filters, the notices that keep it up to
// date with its selection and scroll, the toolbar, context menu and menus, find, export,
// and the window drawn.
#include "shell/CommandCodes.h"
#include "platform/ENSScrollView.h"
#include "shell/MenuItems.h"
#include "tournament/windows/PlayerWindowsFixture.h"
#include "tournament/windows/ShownRows.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QToolBar>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Opens player list windows in the running application, acts on them through menu commands,
// dialogs, toolbar items and typed keys, and compares the rows, titles and records that result.
// Each test starts from Fixture() or from sixty generated names, and OpenList() takes the lines of
// the sections to list. A change to a player goes through PutIndividual(), which can mark a list
// stale; the rows are rebuilt later, so Idle() comes before rows are read again. Dialog answers
// and expected alerts are queued before the command that needs them.
class PlayerListTest : public PlayerWindowsTest {};

} // namespace

TEST_F(PlayerListTest, ListingSectionsOpensOneWindowEachOrOneForAll) {
    Fixture();
    PlayerList* open = OpenList({0});
    ASSERT_NE(open, nullptr);
    char title[WindowTitleSize];
    open->GetTitle(title);
    EXPECT_STREQ(title, "Players:Open");
    EXPECT_EQ(open->Count(), 10);
    std::vector<std::string> names = Names(open);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Çelik, Ayşe", "Dubois, Renée", "García, José", "Ivanchuk, Vasyl",
                                        "Kowalski, Jan", "Łukasiewicz, Zofia", "Müller, Jürgen",
                                        "Nakamura, Hikaru", "Ødegaard, Åse", "Zhou, Wěi"}))
        << "sorted by name as a director reads it: a letter with its base letter, case ignored";

    // Open has ten players and Reserve four, so the joint list has 14 rows. It is a window of its
    // own, and its title names neither section.
    PlayerList* both = OpenList({0, 1});
    ASSERT_NE(both, open);
    both->GetTitle(title);
    EXPECT_STREQ(title, "List of Players");
    EXPECT_EQ(both->Count(), 14);

    // The count is taken as a difference because the tournament and the two lists above are open
    // already. It still grows by two, though one of those lists shows Open alone.
    long before = application->ActiveDocCount();
    SelectLines({0, 1});
    Choose(10307);
    EXPECT_EQ(application->ActiveDocCount(), before + 2) << "one window per section";

    // With no section line selected and no list of sections passed in, there is nothing to list:
    // the call ends in an alert, which has to be expected beforehand.
    SelectLines({});
    alerts.ExpectAlert();
    ListPlayers(*tournament, TRUE, nullptr);
    EXPECT_EQ(alerts.Last(), SelectSectionsText);
}

TEST_F(PlayerListTest, RendersThePlayerList) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Two neighbouring rows are chosen so that the picture shows selected rows beside plain ones.
    // The picture is saved for a person to look at; the test itself checks only that it could be
    // written.
    ChooseRows(list, {2, 3});
    list->ResetFrame(EFRAME{0, 0, 640, 300});
    list->InvalidateAll();
    QApplication::processEvents();
    auto* window = static_cast<QMdiSubWindow*>(list->PlatformWindow());
    EXPECT_TRUE(window->grab().save(QString::fromStdString(PlayerTestPath("player_list.png"))));
}

TEST_F(PlayerListTest, ColumnsFollowTheLayoutWithTwelveRoundColumnsForRounds) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    EXPECT_EQ(cols, 8) << "the standard layout: number, name, ID, expiry, state, group, rating, points";
    EXPECT_EQ(RowText(list, 0), "1|Çelik, Ayşe|34567890|9999|||2240|0.0");
    EXPECT_EQ(RowText(list, 9), "10|Zhou, Wěi||||||0.0");

    struct Case {
        std::vector<long> layout;
        long columns;
        long firstRound;
        std::vector<long> installed;
    } cases[] = {
        {{8, 0, -1, 0, 0, 0}, 2, NoRoundColumn, {8, 0, -1, 0, 0, 0}},
        {{8, 0, 13, -1, 8, 0, 0}, 14, 2, {8, 0, 13, -1, 8, 0, 0}},
        // From a style line: rounds mid-layout, twice, a duplicate, unknown ids and a
        // show filter out of range; made sound before it is shown.
        {{13, 0, 13, 0, 200, -5, 6, -1, 3, 44, 99}, 14, 2, {0, 6, 13, -1, 3, 0, 0}},
        {{99, -1, 0, 0, 0}, 12, 0, {13, -1, 0, 0, 0}},
    };
    // A layout is a run of field ids ended by -1, then the first sort, the show filter and the
    // second sort. Field 13 stands for twelve round columns, so {8, 0, 13} gives 1 + 1 + 12 = 14
    // columns, with round 1 in column 2.
    for (const Case& c : cases) {
        std::vector<long> words = c.layout;
        // A case spells out only its leading words. The rest are filled with zeros because
        // ResetLayout() takes a bare pointer and cannot tell how long the array is.
        words.resize(LayoutWords, 0);
        list->ResetLayout(words.data(), TRUE);
        list->GetDimensions(rows, cols);
        EXPECT_EQ(cols, c.columns) << c.columns;
        EXPECT_EQ(list->FirstRoundColumn(), c.firstRound);
        // Compares the words the window holds, not those passed in. In the third case 0 and 6 are
        // kept, 13 stays once and moves behind them, sort 3 is kept, and 44 and 99 become 0. In
        // the fourth no known field is left, so the rounds alone are shown, from column 0.
        std::vector<long> installed(list->Layout(), list->Layout() + c.installed.size());
        EXPECT_EQ(installed, c.installed);
        // Every cell of every column can be asked for, and round cells show "---".
        for (long col = 0; col < cols; ++col) {
            char text[TableTextSize];
            CELLFORMAT f;
            list->Content(0, col, text, f);
            // In a layout without rounds FirstRoundColumn() gives NoRoundColumn, which has to lie
            // above every real column index, or the number and name cells would be held to the
            // round checks here.
            if (col >= list->FirstRoundColumn()) {
                EXPECT_STREQ(text, "---");
                EXPECT_EQ(f.justification, JustifyCentre);
                JSTATE j;
                list->HBorder(col, text, j);
                // Headings count rounds from 1 whatever stands before them: with the first round
                // in column 2, column 2 reads Rnd1 and column 13 reads Rnd12.
                EXPECT_EQ(std::string(text), "Rnd" + std::to_string(col - list->FirstRoundColumn() + 1));
                // All the round columns share the width of the first one.
                EXPECT_EQ(list->HColumnWidth(col), list->HColumnWidth(list->FirstRoundColumn()));
            }
        }
    }
}

TEST_F(PlayerListTest, SortsBreakTiesOnTheSecondSortAndThenTheName) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Local ratings: two players share one; the rest have none.
    // Dubois, García and Ivanchuk.
    for (auto [row, local] : {std::pair{1L, 1500}, {2L, 1800}, {3L, 1500}}) {
        // The list is in name order and a local rating does not change that order, so rows 1 to 3
        // stay the same three players throughout the loop.
        long n = list->RowPlayer(row);
        INDIVIDUAL p = Player(n);
        // The record holds a rating in coded form, so the plain number is converted on its way in.
        RatingCodeIn(static_cast<short>(local), p.base.localRating);
        tournament->PutIndividual(n, &p, PutsInformation);
    }
    Idle();
    struct Case {
        long first, second;
        std::vector<std::string> top;
    } cases[] = {
        // Local only: 1800, then the two of 1500 by the second sort (rating, highest
        // first), then the unrated by rating too.
        {SortByLocalOnly,
         SortByRating,
         {"García, José", "Ivanchuk, Vasyl", "Dubois, Renée", "Nakamura, Hikaru"}},
        {SortByLocalOnly, SortByName, {"García, José", "Dubois, Renée", "Ivanchuk, Vasyl", "Çelik, Ayşe"}},
        // By rating: two players of 2105 fall to the name.
        {SortByRating, SortByPoints, {"Nakamura, Hikaru", "Ivanchuk, Vasyl", "Çelik, Ayşe", "Kowalski, Jan"}},
        {SortByTeam, SortByName, {"Zhou, Wěi", "Müller, Jürgen", "Çelik, Ayşe", "Ivanchuk, Vasyl"}},
    };
    for (const Case& c : cases) {
        // The 0 between the two sorts is the show filter, left off so that all ten players are
        // ranked. The two players sharing 1500 show the second sort at work: by rating Ivanchuk
        // comes before Dubois, by name Dubois comes first.
        long layout[LayoutWords] = {8, 0, 6, 7, -1, c.first, 0, c.second};
        list->ResetLayout(layout, TRUE);
        std::vector<std::string> names = Names(list);
        // Only the leading rows are compared, as many as the case names.
        names.resize(c.top.size());
        EXPECT_EQ(names, c.top) << c.first << "/" << c.second;
    }
}

TEST_F(PlayerListTest, ShowFiltersChooseRowsAndNameTheWindow) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Rows are in name order: row 4 is Kowalski, who gets the user code S that filter 6 looks for,
    // and row 6 is Müller, whose unpaid fee is what filter 4 looks for.
    INDIVIDUAL p = Player(list->RowPlayer(4));
    p.base.userCode = 'S';
    tournament->PutIndividual(p.recordNumber, &p, PutsInformation);
    p = Player(list->RowPlayer(6));
    p.base.userCode = ' ';
    p.feeNotPaid = 1;
    tournament->PutIndividual(p.recordNumber, &p, PutsInformation);
    Idle();
    struct Case {
        long show;
        const char* title;
        std::vector<std::string> names;
    } cases[] = {
        {6, "Players:Open-Special", {"Kowalski, Jan"}},
        {4, "Players:Open-Need Fees", {"Müller, Jürgen"}},
        // Zhou has no member ID, so no membership; Ødegaard's ended in January 2024.
        {3, "Players:Open-Expired/Non-Member", {"Ødegaard, Åse", "Zhou, Wěi"}},
        {5, "Players:Open-Problems", {"Müller, Jürgen", "Ødegaard, Åse", "Zhou, Wěi"}},
        {0, "Players:Open", {}},
    };
    // Filter 5 gathers what filters 4 and 3 find separately: Müller for the fee, then Ødegaard and
    // Zhou for their memberships. Kowalski's code S is no problem, so he is left out.
    for (const Case& c : cases) {
        long layout[LayoutWords] = {8, 0, -1, 0, c.show, 0};
        list->ResetLayout(layout, TRUE);
        char title[WindowTitleSize];
        list->GetTitle(title);
        EXPECT_STREQ(title, c.title);
        // The last case names no rows because it takes the filter off. Its layout is still in
        // force after the loop, where the full count of ten is checked.
        if (c.show != 0) {
            EXPECT_EQ(Names(list), c.names) << c.show;
        }
    }
    EXPECT_EQ(list->Count(), 10);
}

TEST_F(PlayerListTest, NoticesRedrawRowsAndRebuildOnlyWhenTheListChanges) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Checking in with no filter: the row is drawn again, the list is not rebuilt.
    ChooseRows(list, {1});
    long garcia = list->RowPlayer(1);
    INDIVIDUAL p = Player(garcia);
    p.status = 1;
    tournament->PutIndividual(garcia, &p, PutsStatus);
    EXPECT_FALSE(list->IsStale());
    // The 1 in the second word after -1 is the show filter that keeps only players whose status is
    // 0.
    long active[LayoutWords] = {0, 9, -1, 0, 1, 0};
    list->ResetLayout(active, TRUE);
    // The player given status 1 above drops out, 10 - 1 = 9. ResetLayout() rebuilds the rows at
    // once, so no Idle() is needed before counting.
    EXPECT_EQ(list->Count(), 9);
    // With the show filter a change of inclusion makes the list stale; another change
    // of the same player does not.
    p = Player(list->RowPlayer(0));
    // A club has no bearing on the filter, so this notice concerns a shown player without changing
    // who is shown.
    p.base.SetClub("SCB");
    tournament->PutIndividual(p.recordNumber, &p, PutsInformation);
    EXPECT_FALSE(list->IsStale()) << "still included";
    p.status = 1;
    tournament->PutIndividual(p.recordNumber, &p, PutsStatus);
    // The notice only marks the list; the rows are still the old ones here. The count falls from 9
    // to 8 once Idle() has let the rebuild run.
    EXPECT_TRUE(list->IsStale());
    Idle();
    EXPECT_EQ(list->Count(), 8);
    p = Player(garcia);
    // This player has no row at the moment, so the list cannot judge the notice by its own rows
    // alone: it has to see that the player now passes the filter.
    p.status = 0;
    tournament->PutIndividual(garcia, &p, PutsStatus);
    EXPECT_TRUE(list->IsStale()) << "a player who was not shown comes back";
    Idle();
    EXPECT_EQ(list->Count(), 9);

    // Players of the other section, and of no listed section, change nothing here.
    long reserve = AddPlayer("Neu, Nina", SectionID(1));
    // The new player belongs to section 1 and this list shows section 0, so the notice is passed
    // over. Moving the same player to section 0 below is what counts.
    EXPECT_FALSE(list->IsStale());
    INDIVIDUAL moved = Player(reserve);
    moved.section = SectionID(0);
    tournament->PutIndividual(reserve, &moved, PutsSection);
    EXPECT_TRUE(list->IsStale()) << "a player joined a listed section";
    Idle();
    EXPECT_EQ(list->Count(), 10);
}

TEST_F(PlayerListTest, ARebuildKeepsTheChosenPlayersTheFocusAndTheScroll) {
    NewTournament({"Open"});
    // The names run from Player 100 to Player 159, so name order is number order and row i holds
    // Player 100 + i.
    for (int i = 0; i < 60; ++i)
        AddPlayer(("Player " + std::to_string(100 + i) + ", Ann").c_str(), SectionID(0));
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // The frame is far too low for sixty rows, so that the list can be scrolled at all.
    list->ResetFrame(EFRAME{0, 0, 500, 260});
    Idle();
    ChooseRows(list, {30, 31, 40});
    // The focus is set without scrolling and the scroll position afterwards, so that the two are
    // independent: focus on row 31, first visible row 25.
    list->VAxis().SetFocusItem(31, NoScrolling);
    list->VAxis().ScrollTo(25);
    ASSERT_EQ(list->TopRow(), 25);
    // The choice and the focus are remembered as players, not rows, because the rebuild shifts
    // them: Player 131 goes from row 31 to row 32. The scroll is checked by row instead and stays
    // at 25.
    std::vector<long> chosen = list->SelectedPlayers();
    long focused = list->RowPlayer(list->FocusRow());
    // A player joins the section at the top of the name order: every row moves down.
    AddPlayer("Aaron, Abe", SectionID(0));
    EXPECT_TRUE(list->IsStale());
    Idle();
    EXPECT_EQ(list->Count(), 61);
    EXPECT_EQ(list->SelectedPlayers(), chosen);
    EXPECT_EQ(list->RowPlayer(list->FocusRow()), focused);
    EXPECT_EQ(list->TopRow(), 25) << "the rows stay scrolled where they were";
}

TEST_F(PlayerListTest, RoundColumnsNumberOpponentsByTheRowsOfTheWindowDrawnLast) {
    Fixture();
    PlayerList* byName = OpenList({0});
    ASSERT_NE(byName, nullptr);
    long nakamura = byName->RowPlayer(7), ivanchuk = byName->RowPlayer(3);
    // The result is that of the first player named: Nakamura wins, so the same game reads as a
    // loss in Ivanchuk's row.
    AddGame(nakamura, ivanchuk, 1, ResultWin);
    long zhou = byName->RowPlayer(9);
    // A game with -1 for the opponent and a draw for the result is how a half-point bye is kept.
    AddGame(zhou, -1, 1, ResultDraw);
    // Adding the games changed the tournament. The flag is cleared here so that, if it is up at
    // the end, drawing the numbers raised it.
    tournament->SetModifiedFlag(FALSE);
    long withRounds[LayoutWords] = {8, 0, 13, -1, SortByName, 0, 0};
    byName->ResetLayout(withRounds, TRUE);
    PlayerList* byRating = OpenList({0});
    long rated[LayoutWords] = {8, 0, 13, -1, SortByRating, 0, 0};
    byRating->ResetLayout(rated, TRUE);
    Idle();
    // Nakamura is row 8 by name and row 1 by rating; Ivanchuk 4 and 2.
    auto cell = [](PlayerList* list, long row, long col) {
        char text[TableTextSize];
        CELLFORMAT f;
        list->Content(row, col, text, f);
        return std::string(text);
    };
    // A round cell is the result letter followed by the opponent's row number counted from 1. Both
    // windows write these numbers into the same tournament, so the reads alternate between them: a
    // number left by the other window would give W2 here instead of W4.
    EXPECT_EQ(cell(byName, 7, 2), "W4");
    EXPECT_EQ(cell(byName, 3, 2), "L8");
    EXPECT_EQ(cell(byRating, 0, 2), "W2") << "drawing the other window writes its numbers first";
    EXPECT_EQ(cell(byName, 7, 2), "W4") << "and back";
    EXPECT_EQ(cell(byName, 9, 2), "-H-") << "a half-point bye";
    EXPECT_EQ(cell(byName, 9, 3), "---");
    EXPECT_FALSE(tournament->HasBeenModified()) << "the numbers are written without a change";
    EXPECT_FALSE(tournament->CanUndo());
}

TEST_F(PlayerListTest, AStandardLayoutMadeInOneWindowReachesEveryPlayerList) {
    Fixture();
    long kept[LayoutWords];
    // The standard layout is one array for the whole program. It is copied here and put back at
    // the end, or tests run later in the same process would open their lists with this test's
    // columns.
    std::copy(PLStandardLayout, PLStandardLayout + LayoutWords, kept);
    PlayerList* first = OpenList({0});
    PlayerList* second = OpenList({1});
    long own[LayoutWords] = {0, 11, -1, SortByPoints, 0, 0};
    // The second list gets a layout of its own first, so that the check below shows the new
    // standard replacing it.
    second->ResetLayout(own, TRUE);
    long standard[LayoutWords] = {0, 6, 12, -1, SortByRating, 0, SortByName};
    first->HandleNewFormat(standard, TRUE);
    for (PlayerList* list : {first, second}) {
        EXPECT_EQ(list->FieldCount(), 3);
        EXPECT_EQ(list->Layout()[2], 12);
        EXPECT_EQ(list->PrimarySort(), SortByRating);
    }
    EXPECT_EQ(Names(first).front(), "Nakamura, Hikaru");
    // The checks above are EXPECTs, which carry on after a failure, so this line is reached even
    // when one of them fails.
    std::copy(kept, kept + LayoutWords, PLStandardLayout);
}

TEST_F(PlayerListTest, TheToolbarAndTheContextMenuCarryTheCommonCommands) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    QToolBar* bar = static_cast<QMdiSubWindow*>(list->PlatformWindow())->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList tips;
    // Separators are written as "-", so one comparison covers the order and the grouping of the
    // buttons.
    for (QAction* action : bar->actions())
        tips << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    EXPECT_EQ(tips, (QStringList{"Print", "Select All", "-", "Check In", "Check Out", "-", "Show Sections",
                                 "Sort by Name", "Sort by Team", "Change Layout", "Refresh"}));
    // Toolbar items are numbered from 1 with the separators left out: 2 is Select All, 4 Check
    // Out, 5 Show Sections, 6 and 7 the two sorts.
    list->DoToolBar(2);
    EXPECT_EQ(list->SelectionCount(), 10);
    ChooseRows(list, {0});
    // Runs the command and then its undo and redo, so checking out has to be a single operation
    // under this name. The redo leaves the player checked out, as the next line reads.
    ExpectUndoRedoExact(tournament, "Check In/Out", [&] { list->DoToolBar(4); });
    EXPECT_EQ(Player(list->RowPlayer(0)).status, 1);
    list->DoToolBar(7);
    EXPECT_EQ(list->PrimarySort(), SortByTeam);
    EXPECT_EQ(Names(list).front(), "Zhou, Wěi");
    list->DoToolBar(6);
    EXPECT_EQ(list->PrimarySort(), SortByName);
    list->DoToolBar(5);
    EXPECT_EQ(application->GetActiveDoc(), static_cast<EDocument*>(tournament));

    // The caller owns the menu that DoContextualMenu() returns, so it is held in a unique_ptr and
    // the reset() below frees the first menu.
    std::unique_ptr<EPopupMenu> menu(list->DoContextualMenu(EPOINT{10, 10}));
    std::vector<std::string> items;
    // An enabled item gets a "+" after its text, so the expected list states the wording and the
    // state together.
    for (const auto& item : menu->Items())
        items.push_back(item.separator ? "-" : item.text + (item.enabled ? "+" : ""));
    EXPECT_EQ(items, (std::vector<std::string>{"Check In+", "Check Out+", "Assign Byes...+",
                                               "Re-enter New Section...+", "Cross in New Section...+", "-",
                                               "Export+", "List Games+", "-", "Select All+"}));
    // With no row chosen the commands on players are off, while Select All stays on because it
    // needs no choice.
    ChooseRows(list, {});
    menu.reset(list->DoContextualMenu(EPOINT{10, 10}));
    EXPECT_FALSE(menu->Items()[0].enabled);
    EXPECT_TRUE(menu->Items().back().enabled);
}

TEST_F(PlayerListTest, MenusFollowTheWindowAndItsChosenRows) {
    Fixture();
    // Reserve becomes a team section before any list is opened. Command 10407 is offered only for
    // such a section, so it stays off for the list of Open even with rows chosen.
    SetSectionType(1, SectionTeamVTeam);
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    ChooseRows(list, {});
    // The states of the commands are worked out here from the active window and its chosen rows,
    // so each change of window or choice below is followed by another refresh before Enabled() is
    // asked.
    application->RefreshMenus();
    EXPECT_EQ(CurrentPlayerList, list);
    auto offered = [this](long code) { return Enabled(code); };
    for (long code : {10408L, 10409L, 10410L, 10406L, 10607L, 10407L, CmdFindNext})
        EXPECT_FALSE(Enabled(code)) << code;
    EXPECT_FALSE(offered(CmdCommonEdit));
    EXPECT_FALSE(offered(CmdChangeCase));
    for (long code : {CmdFind, CmdChangeLayout, CmdSave, CmdExport, CmdPrint})
        EXPECT_TRUE(Enabled(code)) << code;
    ChooseRows(list, {0, 1});
    application->RefreshMenus();
    for (long code : {10408L, 10409L, 10410L, 10411L, 10420L, 10405L, 10406L, 10607L})
        EXPECT_TRUE(Enabled(code)) << code;
    EXPECT_TRUE(offered(CmdCommonEdit));
    EXPECT_TRUE(offered(CmdChangeCase));
    EXPECT_FALSE(Enabled(10407)) << "not a team section";
    EXPECT_TRUE(Enabled(10604)) << "the update from the rating supplement";

    PlayerList* teams = OpenList({1});
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(10407));
    // The command opens no further window: the same list switches to showing team members, and its
    // title changes from Players to Members.
    Choose(10407);
    Idle();
    ASSERT_NE(CurrentPlayerList, teams);
    char title[WindowTitleSize];
    CurrentPlayerList->GetTitle(title);
    EXPECT_STREQ(title, "Members:Reserve");
    EXPECT_TRUE(CurrentPlayerList->TeamMembersMode());
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(10407)) << "a list of members shows no members";

    // Closing the player lists: every one goes but a kept one.
    teams->DoToggleKeepOpen();
    Choose(11101);
    std::vector<PlayerList*> open;
    // Walks the open documents in the order they were created and keeps the player lists among
    // them, which leaves the tournament's own window out of the comparison.
    for (EDocument* d = application->FirstDoc(); d; d = d->NextCreated())
        if (auto* l = dynamic_cast<PlayerList*>(d)) open.push_back(l);
    EXPECT_EQ(open, std::vector<PlayerList*>{teams}) << "the kept window stays";
}

TEST_F(PlayerListTest, FindLocatesPlayersByNameAndRemembersTheText) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    alerts.ExpectAlert();
    dialogs.Expect("FindPlayerDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.PopupBoxCount(6), 1);
            EXPECT_EQ(d.FocusedItem(), 4);
        })
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "an empty text keeps the dialog open"; })
        .Type(4, "KOWAL")
        .Press(1);
    // Runs the whole script queued above: the first press with an empty text brings the alert, and
    // the dialog stays up for the typing and the second press.
    Choose(CmdFind);
    EXPECT_EQ(alerts.Last(), "Need search string");
    EXPECT_EQ(list->FoundRow(), 4);
    EXPECT_EQ(list->FocusRow(), 4);
    EXPECT_EQ(list->FocusColumn(), 1) << "the name column";
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(CmdFindNext));

    dialogs.Expect("FindPlayerDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "KOWAL") << "the last text again"; })
        .Type(4, "en")
        .Press(1);
    // A new find begins at the top of the list, not after the last row found. "en" stands inside
    // Renée on row 1; a search going on from row 4 would have stopped at Jürgen on row 6.
    Choose(CmdFind);
    EXPECT_EQ(list->FoundRow(), 1) << "Dubois, Renée";
    Choose(CmdFindNext);
    EXPECT_EQ(list->FoundRow(), 6) << "Müller, Jürgen";
    Choose(CmdFindNext);
    EXPECT_EQ(list->FoundRow(), -1) << "no more, and no word";
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdFindNext));
}

// Rows are each list's own: a find in one list leaves Find Next of another off, and each
// list's Find Next goes on from the row of its own last find.
TEST_F(PlayerListTest, EachListFindsOnFromItsOwnLastRow) {
    Fixture();
    PlayerList* open = OpenList({0});
    PlayerList* reserve = OpenList({1});
    ASSERT_NE(open, nullptr);
    ASSERT_NE(reserve, nullptr);
    // Opening the second list brought it to the front, and the commands go to the active window,
    // so the first is selected again.
    open->Select();
    dialogs.Expect("FindPlayerDialog").Type(4, "en").Press(1);
    Choose(CmdFind);
    EXPECT_EQ(open->FoundRow(), 1) << "Dubois, Renée";

    reserve->Select();
    application->RefreshMenus();
    EXPECT_FALSE(Enabled(CmdFindNext)) << "nothing found in this list yet";
    // Nothing is typed: the text "en" of the find in the other list is offered again, so the text
    // is shared between lists while the found row is not.
    dialogs.Expect("FindPlayerDialog").Press(1);
    Choose(CmdFind);
    ASSERT_GE(reserve->FoundRow(), 0);
    EXPECT_EQ(Names(reserve)[static_cast<size_t>(reserve->FoundRow())], "Søren, Kierkegaard");

    open->Select();
    Choose(CmdFindNext);
    EXPECT_EQ(open->FoundRow(), 6) << "Müller, Jürgen, after the list's own row";
}

// The focus box moves to the found player at once, also when no scrolling is needed (a
// scroll redraws the box on its own).
TEST_F(PlayerListTest, FindShowsTheFoundPlayerAtOnce) {
    NewTournament({"Open"});
    for (int i = 0; i < 60; ++i)
        AddPlayer(("Player " + std::to_string(100 + i) + ", Ann").c_str(), SectionID(0));
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    list->ResetFrame(EFRAME{0, 0, 500, 260});
    Idle();
    // Player 105 is on row 5, near the top, and is found without scrolling; Player 150 on row 50
    // lies below the frame and needs it.
    for (const char* name : {"Player 105", "Player 150"}) {
        SCOPED_TRACE(name);
        dialogs.Expect("FindPlayerDialog").Type(4, name).Press(1);
        Choose(CmdFind);
        // Seven characters skip the word and its blank, so "Player 150" gives 150 - 100 = 50, the
        // row expected.
        ASSERT_EQ(list->FoundRow(), std::stol(name + 7) - 100);
        EXPECT_TRUE(list->IsFullyVisible(list->VirtualCell(list->FoundRow(), list->FocusColumn())));
        // GetFocusBox() tells where the box belongs now, and FocusRectangle() further down where
        // it is drawn. They agree only if the box has already moved to the found cell.
        CGRect found;
        ASSERT_TRUE(list->GetFocusBox(found));
        EXPECT_EQ(list->FocusChange(), EFocusBoxHandler::FocusUnchanged) << "the box waits for a key";
        CGRect drawn = list->FocusRectangle();
        EXPECT_EQ(std::vector<double>({drawn.x, drawn.y, drawn.width, drawn.height}),
                  std::vector<double>({found.x, found.y, found.width, found.height}));
    }
}

// The player found is the only one chosen, drawn so at once, and Find Next moves the
// choice on.
TEST_F(PlayerListTest, FindChoosesTheFoundPlayerAloneAndShowsItAtOnce) {
    NewTournament({"Open"});
    for (int i = 0; i < 60; ++i)
        AddPlayer(("Player " + std::to_string(100 + i) + ", Ann").c_str(), SectionID(0));
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    list->ResetFrame(EFRAME{0, 0, 500, 260});
    // A row is clicked first so that there is an earlier choice for the find to replace.
    ClickRow(*list, 0);
    Idle();
    ASSERT_EQ(RowsDrawnSelected(*list), std::vector<long>{0});
    // "Player 15" fits the names 150 to 159 and no others, so the first hit is row 50 and Find
    // Next moves to row 51.
    dialogs.Expect("FindPlayerDialog").Type(4, "Player 15").Press(1);
    Choose(CmdFind);
    EXPECT_EQ(RowsDrawnSelected(*list), std::vector<long>{50});
    Choose(CmdFindNext);
    EXPECT_EQ(RowsDrawnSelected(*list), std::vector<long>{51});
    EXPECT_EQ(list->Selected(), 1);
}

// Letters typed one after another make one word; after a pause the next letter begins
// a new one. Each word's last letter begins another name, so a search that started
// afresh at every letter would end on that other row.
TEST_F(PlayerListTest, TypeAheadTakesEveryLetterTypedWithinTheInterval) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names = Names(list);
    auto row = [&](const char* start) {
        for (size_t i = 0; i < names.size(); ++i)
            if (strncasecmp(names[i].c_str(), start, std::strlen(start)) == 0) return static_cast<long>(i);
        return -1L;
    };
    // The limit between letters comes from Qt's own setting, and the times below are multiples of
    // it, so the test holds whatever the platform's value is.
    auto interval = static_cast<ulong>(QApplication::keyboardInputInterval());
    struct Step {
        const char* typed;
        ulong at;
        const char* found;
    } steps[] = {{"nak", 10 * interval, "nakamura"},
                 {"ivan", 20 * interval, "ivanchuk"},
                 {"kowalski", 30 * interval, "kowalski"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_GE(row(step.found), 0);
        // The last letters lead elsewhere: k to Kowalski instead of Nakamura, n to Nakamura
        // instead of Ivanchuk, i to Ivanchuk instead of Kowalski.
        const char* last = step.typed + std::strlen(step.typed) - 1;
        ASSERT_GE(row(last), 0);
        ASSERT_NE(row(last), row(step.found)) << "the last letter alone finds another row";
        // The letters come a quarter of the interval apart. The eight of "kowalski" span 7/4 of an
        // interval, so the limit has to count from the previous letter, not from the start of the
        // word. Ten intervals between steps make each step a new word.
        TypeIntoView(*list, step.typed, step.at, interval / 4);
        Idle();
        EXPECT_EQ(list->FocusRow(), row(step.found));
    }
}

TEST_F(PlayerListTest, ExportWritesTheRowsWithAsManyRoundsAsThePlayersHave) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long layout[LayoutWords] = {8, 0, 6, 13, -1, SortByName, 0, 0};
    list->ResetLayout(layout, TRUE);
    // Row 0 plays in rounds 1 and 2, against rows 1 and 2, so the players of the list differ in
    // how many rounds they have.
    AddGame(list->RowPlayer(0), list->RowPlayer(1), 1, ResultWin);
    AddGame(list->RowPlayer(0), list->RowPlayer(2), 2, ResultDraw);
    Idle();
    EXPECT_EQ(list->ExportCountFields(FALSE), 3 + 2) << "rounds up to the last game played";
    ChooseRows(list, {1});
    // Row 1 has played in round 1 only, so with just that row chosen a single round column is
    // left.
    EXPECT_EQ(list->ExportCountFields(TRUE), 3 + 1) << "of the chosen rows only";
    std::string path = folder.File("players.csv");
    // The last argument asks for the whole list, so all ten rows are written although row 1 is
    // still chosen. Kind 122 is the comma-delimited one.
    list->ExportToSelectedFile(path.c_str(), 122, FALSE);
    std::string written = TempFolder::Read(path);
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < written.size(); at = end + 1) {
        end = written.find('\n', at);
        if (end == std::string::npos) end = written.size();
        lines.push_back(written.substr(at, end - at));
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\"No.\",\"Name\",\"Rate\",\"Rnd1\",\"Rnd2\"") << "no more rounds than were played";
    EXPECT_NE(lines[1].find("Çelik, Ayşe"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("W2"), std::string::npos) << "round texts with the rows' numbers: " << lines[1];
    EXPECT_NE(lines[1].find("D3"), std::string::npos) << lines[1];
    EXPECT_EQ(lines.size() - (lines.back().empty() ? 1 : 0), 11u) << "the header and ten rows";
}

TEST_F(PlayerListTest, TypeAheadFindsANameOnlyInNameOrTeamOrder) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    list->ResetFrame(EFRAME{0, 0, 500, 300});
    Idle();
    // Both keys carry the same time, so they count as one word, "ko".
    for (long key : {'k', 'o'})
        list->HandleKeystroke2D(0, key, 0);
    EXPECT_EQ(list->FocusRow(), 4) << "Kowalski";
    // Drops the letters collected so far; otherwise the k typed below could be taken as a
    // continuation of "ko".
    list->NavigatorClear();
    long byRating[LayoutWords] = {8, 0, -1, SortByRating, 0, 0};
    list->ResetLayout(byRating, TRUE);
    // The focus goes back to the first row before the key is tried in rating order.
    list->ChangeFocus(0, 0, FALSE);
    EXPECT_EQ(list->NavigatorKeystroke('k', 0), 2) << "rows by rating take no type-ahead";
}

// The row that type-ahead frames is the row the commands act on: the row clicked before
// is no longer chosen.
TEST_F(PlayerListTest, TypeAheadChoosesTheRowFoundAloneForTheCommands) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    list->ResetFrame(EFRAME{0, 0, 500, 300});
    Idle();
    ClickRow(*list, 4);
    Idle();
    ASSERT_EQ(Names(list)[4], "Kowalski, Jan");
    ASSERT_EQ(RowsDrawnSelected(*list), std::vector<long>{4});
    auto interval = static_cast<ulong>(QApplication::keyboardInputInterval());
    ulong at = 10 * interval;
    // The letters are sent one by one with Idle() after each, so the word has to outlast the
    // redrawing and the change of choice in between. A word broken at its third letter would jump
    // to Kowalski on k.
    for (char c : std::string("naka")) {
        TypeIntoView(*list, std::string(1, c), at, 0);
        Idle();
        at += interval / 4;
    }
    ASSERT_EQ(Names(list)[7], "Nakamura, Hikaru");
    EXPECT_EQ(list->FocusRow(), 7);
    EXPECT_EQ(RowsDrawnSelected(*list), std::vector<long>{7});
    EXPECT_EQ(list->Selected(), 1);
    Choose(10409); // Check Out
    EXPECT_EQ(Player(list->RowPlayer(7)).status, 1) << "the row found is checked out";
    EXPECT_EQ(Player(list->RowPlayer(4)).status, 0) << "the row clicked before is not";
}

// Names hold blanks and commas: typed within the interval, each name finds its player,
// chosen alone, so that the commands on players stay offered. A blank after a pause
// begins no word: it toggles the framed row, as Space does.
TEST_F(PlayerListTest, TypeAheadTakesTheBlanksAndCommasOfAName) {
    Fixture();
    // These names force the search past the blanks and commas: the two Zhangs differ only after
    // the comma, and "van d" parts from "Vand" at the blank.
    for (const char* name : {"Zhang, Li", "Zhang, Ning", "van der Berg, Sam", "Vandenberg, Sara"})
        AddPlayer(name, SectionID(0));
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    list->ResetFrame(EFRAME{0, 0, 500, 300});
    Idle();
    std::vector<std::string> names = Names(list);
    auto interval = static_cast<ulong>(QApplication::keyboardInputInterval());
    ulong at = 10 * interval;
    struct Case {
        const char* typed;
        const char* found;
    } cases[] = {
        {"zhang, n", "Zhang, Ning"}, {"van der berg, s", "van der Berg, Sam"}, {"zhou, w", "Zhou, Wěi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto found = std::find(names.begin(), names.end(), c.found);
        ASSERT_NE(found, names.end());
        long row = found - names.begin();
        TypeIntoView(*list, c.typed, at, interval / 4);
        Idle();
        application->RefreshMenus();
        EXPECT_EQ(list->FocusRow(), row);
        EXPECT_EQ(RowsDrawnSelected(*list), std::vector<long>{row});
        EXPECT_EQ(list->Selected(), 1);
        // A blank taken as the toggle key in the middle of a name would clear the choice and
        // switch this command off.
        EXPECT_TRUE(Enabled(10409)) << "Check Out";
        // The longest text has fifteen characters and spans 14/4 = 3.5 intervals, so a step of ten
        // leaves a clear pause and the next text begins a new word.
        at += 10 * interval;
    }
    auto* window = static_cast<QMdiSubWindow*>(list->PlatformWindow());
    EXPECT_TRUE(window->grab().save(QString::fromStdString(PlayerTestPath("player_list_typeahead.png"))));
    // The time is again ten intervals after the last name began, so this blank stands alone. The
    // framed row was the only one chosen, and toggling it leaves none.
    TypeIntoView(*list, " ", at, 0);
    Idle();
    EXPECT_EQ(list->Selected(), 0);
}

TEST_F(PlayerListTest, RatingUpdatesReachOnlyTheActivePlayerWindow) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // Zhou on row 9 has no member ID, so any ID found on that player afterwards was given by the
    // command.
    ChooseRows(list, {9});
    long zhou = list->RowPlayer(9);
    std::string before = Records(*tournament);
    application->MenuRespond(10606);
    EXPECT_EQ(Records(*tournament), before) << "no member IDs are scanned in a player list";
    lastAffiliate[0] = 0;
    ExpectUndoRedoExact(tournament, "Memberships", [&] { Choose(10607); });
    INDIVIDUAL p = Player(zhou);
    EXPECT_STREQ(p.base.memberId, "H0000000");
    EXPECT_STREQ(p.base.expiry, "0526") << "a year from the fixture's day";
    tournament->Select();
    // The records are read afresh because the memberships given above are still in place after the
    // redo. The command that worked a moment ago must now leave them as they are, since the
    // sections window has been brought to the front.
    before = Records(*tournament);
    application->MenuRespond(10607);
    EXPECT_EQ(Records(*tournament), before) << "another window is active";
}
