// The player list's commands on chosen rows, each one undoable operation: check in and
// out, standings, forfeits made byes, results and byes through round entry, editing by
// double click, name case and common information.
#include "windows/CommonInfoDialog.h"
#include "model/PlayerNames.h"
#include "tournament/windows/PlayerWindowsFixture.h"
#include "support/ScriptedProgress.h"
#include "windows/GameList.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shared shape of the tests below: Fixture fills a tournament, OpenList shows one or more of its
// sections, ChooseRows marks rows, and Choose runs the command by its number. A command runs its
// dialogs and alerts before it returns, so the scripts for them are queued first. Record numbers,
// not rows, identify a player across a change.
class PlayerCommandsTest : public PlayerWindowsTest {
  protected:
    // Reads the record again at each call, so a test sees the value after the latest command
    // rather than a copy taken before it.
    long Standing(long n) { return Player(n).standing; }
};

// Items of the result and bye dialogs.
constexpr long FirstSideWonItem = 4;
// Item numbers belong to one dialog only: 4 is the win button of the results dialog but the list
// of rounds in the byes dialog. This item followed by 1 stores a game with ResultDraw and no
// second player.
constexpr long HalfByeItem = 6;

} // namespace

// Status 0 is in and 1 is out. The first command finds rows 0 and 1 in already and must write
// nothing; the second takes both out, with row 2 as the witness that an unchosen player keeps its
// status.
TEST_F(PlayerCommandsTest, CheckingInAndOutChangesOnlyWhoIsNotSoAlready) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    ChooseRows(list, {0, 1});
    std::string before = Records(*tournament);
    Choose(10408);
    EXPECT_EQ(Records(*tournament), before) << "everyone was in already";
    // Holds only while Fixture leaves no undo step of its own behind.
    EXPECT_FALSE(tournament->CanUndo()) << "an operation with nothing in it is dropped";
    ExpectUndoRedoExact(tournament, "Check In/Out", [&] { Choose(10409); });
    EXPECT_EQ(Player(list->RowPlayer(0)).status, 1);
    EXPECT_EQ(Player(list->RowPlayer(2)).status, 0);
    EXPECT_EQ(list->Count(), 10) << "no show filter: the rows stay";
}

TEST_F(PlayerCommandsTest, StandingsMoveWithinTheSectionOfThePlayer) {
    Fixture();
    PlayerList* list = OpenList({0, 1});
    ASSERT_NE(list, nullptr);
    long standings[LayoutWords] = {8, 0, 19, -1, SortByName, 0, 0};
    list->ResetLayout(standings, TRUE);
    // Places 1 to 10 in the open section, 1 to 4 in the reserve section.
    long open = 0, reserve = 0;
    for (long row = 0; row < list->Count(); ++row) {
        INDIVIDUAL p = Player(list->RowPlayer(row));
        // The counters are raised before use, so places start at 1, and each section has its own.
        // Place 3 therefore exists twice, once in each section.
        p.standing = static_cast<int16_t>(p.section == SectionID(0) ? ++open : ++reserve);
        tournament->PutIndividual(p.recordNumber, &p, PutsQuiet);
    }
    // Gives the record number of the player at a place, or -1 when the section has no such place.
    // The section is part of the search because both sections use the low numbers.
    auto placeOf = [&](long place, short section) {
        for (long row = 0; row < list->Count(); ++row) {
            INDIVIDUAL p = Player(list->RowPlayer(row));
            if (p.standing == place && p.section == section) return static_cast<long>(p.recordNumber);
        }
        return -1L;
    };
    // Taken before the command, while the places still tell the players apart; the record numbers
    // stay the same when the places move.
    long second = placeOf(2, SectionID(0)), third = placeOf(3, SectionID(0)),
         fifth = placeOf(5, SectionID(0));
    long reserveThird = placeOf(3, SectionID(1));
    ChooseRows(list, {list->PlayerRow(second)});
    // Moving place 2 to 5 closes the gap behind it: 3 becomes 2, 4 becomes 3 and 5 becomes 4. The
    // refused 0 must leave the dialog open, so the same script goes on to type the 5.
    ExpectUndoRedoExact(tournament, "Change Standings", [&] {
        dialogs.Expect("FixStandingDialog")
            .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(4), "2"); })
            .Type(4, "0")
            .Press(1)
            .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "a place is at least 1"; })
            .Type(4, "5")
            .Press(1);
        alerts.ExpectAlert();
        Choose(10406);
    });
    EXPECT_EQ(alerts.Last(), "Value is too Small");
    EXPECT_EQ(Standing(second), 5);
    EXPECT_EQ(Standing(third), 2);
    EXPECT_EQ(Standing(fifth), 4);
    EXPECT_EQ(Standing(reserveThird), 3) << "another section's places stay";
    // The way back shifts the others in the other direction: the player at 5 takes 2, and those at
    // 2, 3 and 4 go to 3, 4 and 5. The first order is restored.
    dialogs.Expect("FixStandingDialog").Type(4, "2").Press(1);
    Choose(10406);
    EXPECT_EQ(Standing(second), 2);
    EXPECT_EQ(Standing(third), 3);
    EXPECT_EQ(Standing(fifth), 5);

    // Two chosen rows are refused before a dialog opens, so only an alert is expected here.
    ChooseRows(list, {0, 1});
    alerts.ExpectAlert();
    Choose(10406);
    EXPECT_EQ(alerts.Last(), "Do One Player at a Time");
}

// One game record serves both of its players. The command must give the chosen player new bye
// records and leave the old ones to the opponents, since rewriting them in place would change the
// opponents' results too.
TEST_F(PlayerCommandsTest, ForfeitsBecomeByesAndTheOpponentsKeepTheirs) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long dubois = list->RowPlayer(0), garcia = list->RowPlayer(1), ivanchuk = list->RowPlayer(2);
    long won = AddGame(dubois, garcia, 1, ResultForfeitWin);
    // The chosen player is the second side here, so the opponent's forfeit win is this player's
    // forfeit loss.
    long lost = AddGame(ivanchuk, dubois, 2, ResultForfeitWin);
    // A played game in round 3 puts something other than a forfeit among the chosen player's
    // games.
    AddGame(dubois, ivanchuk, 3, ResultWin);
    ChooseRows(list, {0});
    ExpectUndoRedoExact(tournament, "Clean Forfeits", [&] { Choose(10405); });
    INDIVIDUAL p = Player(dubois);
    GAME g{};
    // The slot must point to another record now. The games array counts from 0, so round 1 is at
    // index 0 and round 2 at index 1.
    ASSERT_NE(p.games[0], won);
    tournament->GetGame(p.games[0], &g);
    EXPECT_EQ(g.player1, dubois);
    // NoRecord as the second player is what makes the game a bye.
    EXPECT_EQ(g.player2, NoRecord);
    EXPECT_EQ(g.result, ResultForfeitWin) << "a forfeit win is a full point without play";
    EXPECT_EQ(g.round1, 1);
    tournament->GetGame(p.games[1], &g);
    // The stored result was a win for the other side; in the new bye it is told from the chosen
    // player's side and so turns into a loss.
    EXPECT_EQ(g.result, ResultForfeitLoss);
    EXPECT_EQ(g.round1, 2);
    EXPECT_EQ(Player(garcia).games[0], won) << "the opponent keeps the forfeit";
    EXPECT_EQ(Player(ivanchuk).games[1], lost);
}

// A double click on an empty round makes a game and opens the results dialog on it. Making the
// game and setting its result must share one undo step, or an undo would leave a game without an
// entered result behind.
TEST_F(PlayerCommandsTest, AResultEnteredInAnEmptyRoundLandsInThatRoundAndUndoesInOneStep) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long rounds[LayoutWords] = {8, 0, 13, -1, SortByName, 0, 0};
    list->ResetLayout(rounds, TRUE);
    application->RefreshMenus();
    long dubois = list->RowPlayer(0);
    ExpectUndoRedoExact(tournament, "Result change", [&] {
        // Column 1 holds the name and round 1 is in column 2, so a round's column is its number
        // plus one: column 4 is round 3.
        dialogs.Expect("ResultsDialog").Press(FirstSideWonItem).Press(1);
        list->DoDoubleClick(0, 4);
    });
    INDIVIDUAL p = Player(dubois);
    GAME g{};
    // Game takes the round number itself, counted from 1, unlike the games array, which is indexed
    // from 0.
    ASSERT_TRUE(tournament->GetGame(p.Game(3), &g)) << "the round's slot holds the new game";
    EXPECT_EQ(g.player1, dubois);
    EXPECT_EQ(g.round1, 3);
    EXPECT_EQ(g.result, ResultWin);
    char text[TableTextSize];
    CELLFORMAT f;
    list->Content(0, 4, text, f);
    EXPECT_STREQ(text, "-B-") << "the window shows it in round 3";
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Player(dubois).Game(3), NoRecord) << "one undo empties the slot again";

    // Cancelling the result leaves the new game in its slot.
    dialogs.Expect("ResultsDialog").Press(2);
    // Column 5 is round 4. Item 2 cancels the results dialog, but the game was made before the
    // dialog opened and stays.
    list->DoDoubleClick(0, 5);
    GAME open{};
    ASSERT_TRUE(tournament->GetGame(Player(dubois).Game(4), &open));
    // A game made for the entry starts out as ResultLoss, so that value alone does not tell that
    // somebody entered a loss.
    EXPECT_EQ(open.result, ResultLoss) << "the game made for the entry, untouched";

    // Team members and multi-game matches take no result here.
    PlayerList* members = OpenList({0});
    members->SetTeamMembersMode(TRUE);
    members->ResetLayout(rounds, TRUE);
    alerts.ExpectAlert();
    // No dialog is queued, because the double click on round 1 has to end at the alert.
    members->DoDoubleClick(0, 2);
    EXPECT_EQ(alerts.Last(), "Can't edit individual game.\nEdit match instead");
}

// The command opens one byes dialog for each chosen player, in row order, and gathers the byes
// into one undo step.
TEST_F(PlayerCommandsTest, ByesGoThroughRoundEntryForEachChosenPlayer) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    ChooseRows(list, {0, 1});
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(10404));
    ExpectUndoRedoExact(tournament, "Byes", [&] {
        // One script per chosen player. The rows of list 4 count from 0, so row 2 is round 3.
        for (int player = 0; player < 2; ++player)
            dialogs.Expect("ByesDialog").ClickRow(4, 2).Press(HalfByeItem).Press(1);
        Choose(10404);
    });
    for (long row : {0L, 1L}) {
        GAME bye{};
        ASSERT_TRUE(tournament->GetGame(Player(list->RowPlayer(row)).Game(3), &bye)) << row;
        EXPECT_EQ(bye.result, ResultDraw) << "a half-point bye in round 3";
        EXPECT_EQ(bye.player2, NoRecord);
    }

    // Cancelled for the first player, the second still gets the dialog.
    ChooseRows(list, {2, 3});
    long third = list->RowPlayer(2), fourth = list->RowPlayer(3);
    // The first script belongs to row 2 and cancels; the second belongs to row 3 and takes round
    // 1. Cancel skips one player and does not end the command.
    dialogs.Expect("ByesDialog").Press(2);
    dialogs.Expect("ByesDialog").ClickRow(4, 0).Press(HalfByeItem).Press(1);
    Choose(10404);
    EXPECT_EQ(Player(third).Game(1), NoRecord);
    // Only the presence of a game is checked: a record number of 0 or more means that the slot is
    // filled.
    EXPECT_GE(Player(fourth).Game(1), 0);
}

TEST_F(PlayerCommandsTest, TheGamesOfChosenPlayersOpenInOneGameList) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long a = list->RowPlayer(0), b = list->RowPlayer(1), c = list->RowPlayer(2), d = list->RowPlayer(3);
    long ab = AddGame(a, b, 1, ResultWin);
    long ac = AddGame(a, c, 2, ResultDraw);
    long cd = AddGame(c, d, 1, ResultLoss);
    // A second player of -1 makes this a bye, which must be listed like a game against an
    // opponent.
    long bye = AddGame(b, -1, 2, ResultWin);
    char name[PlayerNameSize];
    std::snprintf(name, sizeof name, "Games for %s", Player(a).base.name);
    Idle();

    // Chosen rows, the games they should bring up and the window's title. Rows 2 and 3 show the
    // joining: one player has ac and cd, the other only cd, and cd is wanted once. A single player
    // is named in the title, several are not.
    struct CASE {
        std::vector<long> rows;
        std::vector<long> games;
        std::string title;
    } cases[] = {
        {{0}, {ab, ac}, name},
        {{0, 1}, {ab, ac, bye}, "Players' Games"},
        {{2, 3}, {ac, cd}, "Players' Games"},
    };
    for (const CASE& each : cases) {
        // The pass before ended with a game list open, so the player list is selected again before
        // its rows are chosen.
        list->Select();
        ChooseRows(list, each.rows);
        application->RefreshMenus();
        ASSERT_TRUE(Enabled(10403));
        Choose(10403);
        GameList* games = CurrentGameList;
        ASSERT_NE(games, nullptr);
        EXPECT_FALSE(games->SectionMode());
        std::vector<long> shown;
        for (long row = 0; row < games->Count(); ++row)
            shown.push_back(games->RowGame(row));
        // The order of the rows is not under test, so both sides are sorted. They stay vectors, so
        // a game listed twice would still fail the comparison.
        std::sort(shown.begin(), shown.end());
        std::vector<long> wanted = each.games;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(shown, wanted) << "each game once, even when both players are chosen";
        char title[WindowTitleSize];
        games->GetTitle(title);
        EXPECT_EQ(std::string(title), each.title);
    }
}

TEST_F(PlayerCommandsTest, ADoubleClickEditsThePlayerAndANewRatingClearsItsPairingNumber) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    // The record number is kept because a new name can move the row in a list sorted by name;
    // PlayerRow finds the row anew before each double click.
    long n = list->RowPlayer(6);
    INDIVIDUAL p = Player(n);
    // A number set by hand makes both outcomes visible: it must outlast the change of name and go
    // to 0 with the change of rating.
    p.pairingNumber = 7;
    tournament->PutIndividual(n, &p, PutsQuiet);
    ExpectUndoRedoExact(tournament, "Player edit", [&] {
        dialogs.Expect("NewPlayerDialog")
            .Then([](EDialog& d) {
                EXPECT_EQ(d.ItemText(4), "Müller, Jürgen");
                EXPECT_EQ(d.ItemText(12), "2105");
                EXPECT_EQ(d.ItemText(18), "") << "no local rating";
            })
            .Type(4, "Müller-Thurgau, Jürgen")
            .Press(1);
        list->DoDoubleClick(list->PlayerRow(n), 1);
    });
    EXPECT_STREQ(Player(n).base.name, "Müller-Thurgau, Jürgen");
    EXPECT_EQ(Player(n).pairingNumber, 7) << "a new name keeps the number";
    // Only the local rating is typed, from unrated to 1900, and that alone is enough to clear the
    // pairing number.
    dialogs.Expect("NewPlayerDialog").Type(18, "1900").Press(1);
    list->DoDoubleClick(list->PlayerRow(n), 1);
    EXPECT_EQ(RatingCodeOut(Player(n).base.localRating), 1900);
    EXPECT_EQ(Player(n).pairingNumber, 0) << "a new rating needs a new number";
}

// Item 40 opens the byes dialog on top of the player dialog. The byes and the edit are written
// together, so one undo named for the edit takes both back.
TEST_F(PlayerCommandsTest, ThePlayerDialogsByesButtonStoresTheByesWithThePlayer) {
    Fixture();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    long n = list->RowPlayer(0);
    ExpectUndoRedoExact(tournament, "Player edit", [&] {
        dialogs.Expect("NewPlayerDialog")
            .Then([](EDialog& d) { EXPECT_TRUE(d.IsEnabled(40)); })
            .Press(40)
            .Press(1);
        // Row 1 of the list is round 2. Round 1 must stay empty, which shows that the bye went to
        // the clicked round only.
        dialogs.Expect("ByesDialog").ClickRow(4, 1).Press(HalfByeItem).Press(1);
        list->DoDoubleClick(0, 1);
    });
    GAME bye{};
    ASSERT_TRUE(tournament->GetGame(Player(n).Game(2), &bye));
    EXPECT_EQ(bye.result, ResultDraw);
    EXPECT_EQ(bye.player1, n);
    EXPECT_EQ(Player(n).Game(1), NoRecord);
}

// The command also puts a blank after the comma, as well as the capitals: "van der berg,piet"
// becomes "Van Der Berg, Piet".
TEST_F(PlayerCommandsTest, ChangeCaseCapitalisesNamesAndKeepsTheirTitles) {
    Fixture();
    long n = AddPlayer("van der berg,piet", SectionID(0));
    INDIVIDUAL p = Player(n);
    // A title takes room from the name's own field, so rewriting the name could lose it. The title
    // is read back after the command for that reason.
    TitleAddField(&p, "FM");
    p.base.type |= PlayerHasTitle;
    tournament->PutIndividual(n, &p, PutsInformation);
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    ChooseRows(list, {list->PlayerRow(n)});
    ExpectUndoRedoExact(tournament, "Case Change", [&] { Choose(CmdChangeCase); });
    p = Player(n);
    EXPECT_STREQ(p.base.name, "Van Der Berg, Piet");
    char title[30];
    EXPECT_TRUE(p.Title(title));
    EXPECT_STREQ(title, "FM");
}

// Checks FixPlayer on a bare record, without windows. Typed values are applied first and the
// clears after them, so a team both typed and cleared ends up empty.
TEST(CommonInfo, ValuesThenClearsThenTheFee) {
    using FIXES = PlayerFixDialogClass::FIXES;
    // Each case starts from team OLD, local rating 1500, deviation 80 and a fee still owed. An
    // expected value equal to one of these means that the field must be left alone.
    struct Case {
        const char* what;
        std::function<void(FIXES&)> set;
        const char* team;
        short local;
        short deviation;
        uint8_t notPaid;
    } cases[] = {
        {"a team typed and cleared", [](FIXES& f) { f.team = "NEW", f.clearTeam = TRUE; }, "", 1500, 80, 1},
        {"a team typed", [](FIXES& f) { f.team = "NEW"; }, "NEW", 1500, 80, 1},
        {"the local rating cleared takes the deviation", [](FIXES& f) { f.clearLocal = TRUE; }, "OLD",
         Unrated, Unrated, 1},
        {"the deviation alone", [](FIXES& f) { f.clearDeviation = TRUE; }, "OLD", 1500, Unrated, 1},
        {"a new local rating", [](FIXES& f) { f.local = 1600; }, "OLD", 1600, 80, 1},
        {"paid", [](FIXES& f) { f.setPaid = TRUE; }, "OLD", 1500, 80, 0},
        {"nothing", [](FIXES&) {}, "OLD", 1500, 80, 1},
    };
    for (const Case& c : cases) {
        INDIVIDUAL p{};
        InitializePlayerBase(&p.base);
        p.base.SetTeam("OLD");
        RatingCodeIn(1500, p.base.localRating);
        RatingCodeIn(80, p.base.deviation);
        p.feeNotPaid = 1;
        Tournament t;
        PlayerFixDialogClass dialog(&t);
        // The case that sets nothing relies on a new FIXES asking for no change.
        FIXES fixes;
        c.set(fixes);
        dialog.SetFixes(fixes);
        dialog.FixPlayer(&p);
        EXPECT_STREQ(p.base.team, c.team) << c.what;
        EXPECT_EQ(RatingCodeOut(p.base.localRating), c.local) << c.what;
        EXPECT_EQ(RatingCodeOut(p.base.deviation), c.deviation) << c.what;
        EXPECT_EQ(p.feeNotPaid, c.notPaid) << c.what;
    }
    // Without a tournament (the master file) the fee is not touched.
    INDIVIDUAL p{};
    p.feeNotPaid = 1;
    PlayerFixDialogClass master(nullptr);
    FIXES paid;
    // Paid is asked for, yet the fee must stay owed, because the dialog was made with a null
    // tournament.
    paid.setPaid = TRUE;
    master.SetFixes(paid);
    master.FixPlayer(&p);
    EXPECT_EQ(p.feeNotPaid, 1);
}

TEST_F(PlayerCommandsTest, CommonInfoChangesEveryChosenPlayerAsOneOperation) {
    NewTournament({"Open"});
    // There are 51 players, one more than the 50 that are updated without a progress window.
    // Numbers from 100 to 150 have three digits each, so the order by name is also the order of
    // entry.
    for (int i = 0; i < 51; ++i)
        AddPlayer(("Player " + std::to_string(100 + i) + ", Ann").c_str(), SectionID(0), 1500);
    // Adding the players may leave undo steps, and the test wants the edit to be the first one.
    tournament->DeleteUndo();
    PlayerList* list = OpenList({0});
    ASSERT_NE(list, nullptr);
    ScriptedProgress progress;
    std::vector<long> fifty;
    for (long row = 0; row < 50; ++row)
        fifty.push_back(row);
    ChooseRows(list, fifty);
    ExpectUndoRedoExact(tournament, "Change Common Info", [&] {
        // The one alert is for 1325, whose month would be 13.
        alerts.ExpectAlert();
        // Item 7 is the expiry and 9 the team; 38 is not paid and 37 paid. Pressing 38, 37 and 38
        // again shows that each turns the other off and leaves not paid as the final choice.
        dialogs.Expect("FixInfoDialog")
            .Then([](EDialog& d) { EXPECT_TRUE(d.IsVisible(37)) << "a tournament shows the paid boxes"; })
            .Type(7, "1325")
            .Press(1)
            .Then([](EDialog& d) {
                EXPECT_TRUE(d.Running());
                EXPECT_EQ(d.FocusedItem(), 7) << "the expiry is focused, not the ID";
            })
            .Type(7, "0627")
            .Type(9, "CLUB")
            .Press(38)
            .Press(37)
            .Then(
                [](EDialog& d) { EXPECT_FALSE(d.ButtonRead(38)) << "paid and not paid exclude each other"; })
            .Press(38)
            .Press(1);
        Choose(CmdCommonEdit);
    });
    EXPECT_EQ(alerts.Last(), "Expiration Date must be MMYY. Use 9999 for Life");
    EXPECT_TRUE(progress.opened.empty()) << "50 rows need no progress";
    INDIVIDUAL p = Player(list->RowPlayer(0));
    EXPECT_STREQ(p.base.expiry, "0627");
    EXPECT_STREQ(p.base.team, "CLUB");
    EXPECT_EQ(p.feeNotPaid, 1);
    // Row 50 is the 51st player and the only one outside the selection.
    EXPECT_STREQ(Player(list->RowPlayer(50)).base.team, "") << "not chosen";

    list->DoSelectAll();
    // 70000 is past the largest 16-bit value, 32767. It is refused with the dialog still open, and
    // 1700 then goes through.
    dialogs.Expect("FixInfoDialog").Type(28, "70000").Press(1).Type(28, "1700").Press(1);
    alerts.ExpectAlert();
    Choose(CmdCommonEdit);
    EXPECT_EQ(alerts.Last(), "Value is too Large") << "ratings are 16-bit";
    // The whole list of opened progress windows is compared, so the run over 50 rows must have
    // added none to it.
    EXPECT_EQ(progress.opened, std::vector<std::string>{"Updating"}) << "51 rows show progress";
    EXPECT_EQ(RatingCodeOut(Player(list->RowPlayer(50)).base.localRating), 1700);
}
