// The game list window over a paired round: opened from the menu, its rows and cells,
// results typed on the keyboard and entered in the result dialog with the scores
// following at once, the show filters, undo of an entry, results cleared, colours
// corrected, games deleted, export, the layout dialog, and the window drawn.
#include "windows/ApplCommandCodes.h"
#include "base/FileKinds.h"
#include "base/Files.h"
#include "windows/ByeRequests.h"
#include "windows/ColumnLayouts.h"
#include "windows/GameList.h"
#include "windows/GameListDialogs.h"
#include "tournament/windows/GameListKeys.h"
#include "windows/PlayerList.h"
#include "windows/ResultEntry.h"
#include "windows/ApplCommandCodes.h"
#include "model/Settings.h"
#include "platform/ENSScrollView.h"
#include "platform/PlatformDialog.h"
#include "tournament/windows/TournamentDrive.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class GameListTest : public TournamentDrive {
  protected:
    // Open with eight players, round 1 paired, its games listed in a window.
    GameList* PairedRound() {
        SectionsWindow* t = NewTournament("Spring Open", {{"Open Section", "OPEN"}});
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        tournament = t;
        short id = Line(t, 0).id;
        for (int i = 0; i < 8; i++)
            AddPlayer(t, ("Player " + std::to_string(i + 1)).c_str(), id, static_cast<short>(2200 - 50 * i));
        return PairAndListRoundOne(t, {0});
    }
    static std::string Cell(GameList* list, long row, long col) {
        char text[256] = "";
        CELLFORMAT f{};
        list->Content(row, col, text, f);
        return text;
    }
    static std::vector<std::string> Row(GameList* list, long row) {
        long rows = 0, cols = 0;
        list->GetDimensions(rows, cols);
        std::vector<std::string> out;
        for (long col = 0; col < cols; col++)
            out.push_back(Cell(list, row, col));
        return out;
    }
    static void Pick(GameList* list, long row) { PickGameRow(list, row); }
    static void Type(GameList* list, char key) { TypeGameKey(list, key); }
    GAME RowGame(GameList* list, long row) {
        GAME g{};
        EXPECT_TRUE(tournament->GetGame(list->RowGame(row), &g));
        return g;
    }
    // The half points of the player, as his record holds them after the entry.
    int Score(short record) { return Player(tournament, record).score; }

    Tournament* tournament = nullptr;
};

} // namespace

// The game list's own items follow how many rows are chosen; the tournament's save
// items are named for it and the find items are off.
TEST_F(GameListTest, TheMenusFollowTheChosenRows) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    const std::vector<long> always = {10507, 10506, 10510, CmdChangeLayout, CmdSave, CmdSaveAs, CmdPrint};
    const std::vector<long> any = {10501, 10502, 10503, 10504, 10505, 10511, 10512, CmdCopy, CmdClear};
    const std::vector<long> never = {CmdFind, CmdFindNext, CmdReplace, 10509, 10215, CmdPaste, CmdCut};
    struct CASE {
        std::vector<long> rows;
    } cases[] = {{{}}, {{1}}, {{0, 2}}};
    for (const CASE& c : cases) {
        list->SelectAll(FALSE);
        for (long row : c.rows)
            list->SelectItem(row, TRUE);
        list->SetMenusChanged(TRUE);
        application->RefreshMenus();
        for (long code : always)
            EXPECT_TRUE(Enabled(code)) << c.rows.size() << " rows: " << code;
        for (long code : any)
            EXPECT_EQ(Enabled(code), !c.rows.empty()) << c.rows.size() << " rows: " << code;
        EXPECT_EQ(Enabled(10508), c.rows.size() == 1) << c.rows.size() << " rows";
        for (long code : never)
            EXPECT_FALSE(Enabled(code)) << c.rows.size() << " rows: " << code;
    }
    EXPECT_EQ(CurrentGameList, list);
    EXPECT_EQ(CurrentTourney, tournament);
}

// A game chosen with the mouse switches its commands on at once, for the menu opened or
// the shortcut typed next.
TEST_F(GameListTest, AGameChosenWithTheMouseSwitchesOnItsCommands) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    list->SelectAll(FALSE);
    list->SetMenusChanged(TRUE);
    application->RefreshMenus();
    ASSERT_FALSE(Enabled(CmdEnterResults));
    QWidget* viewport = GameViewport(list);
    ASSERT_NE(viewport, nullptr);
    // Down the first column until a click lands on a game.
    for (int y = 0; y < viewport->height() && list->Selected() == 0; y += 4)
        ClickGameView(list, QPoint(8, y));
    ASSERT_EQ(list->Selected(), 1);
    for (long code : {CmdEnterResults, CmdCorrectColors, CmdCorrectPairings, CmdChangeBoardNumber,
                      CmdClearResults, CmdSplitPairings, CmdMarkFIDERatable, CmdClearFIDERatable})
        EXPECT_TRUE(Enabled(code)) << code;
}

// A result typed into the list is followed by the idle notice: a player list sorted by
// score shows the new order at once.
TEST_F(GameListTest, ATypedResultReordersAPlayerListSortedByScore) {
    GameList* games = PairedRound();
    ASSERT_NE(games, nullptr);
    GAME g = RowGame(games, 0);
    short black = g.white ? g.player2 : g.player1;
    ListPlayers(*tournament, TRUE, nullptr);
    PlayerList* players = CurrentPlayerList;
    ASSERT_NE(players, nullptr);
    long byScore[LayoutWords] = {0, 11, -1, SortByPoints, 0, 0};
    players->ResetLayout(byScore, TRUE);
    ASSERT_NE(players->RowPlayer(0), black) << "the winner-to-be already heads the list";
    games->Select();
    Pick(games, 0);
    Type(games, 'l');
    ASSERT_EQ(Score(black), 2);
    EXPECT_EQ(players->RowPlayer(0), black);
}

TEST_F(GameListTest, TheRoundsPairingsListOneRowPerGameInBoardOrder) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    ASSERT_EQ(rows, 4);
    ASSERT_EQ(cols, 6) << "the standard layout: round, board, score, White, score, Black";
    short firstBoard = Line(tournament, 0).firstBoard;
    for (long row = 0; row < rows; row++) {
        SCOPED_TRACE(row);
        std::vector<std::string> cells = Row(list, row);
        GAME g = RowGame(list, row);
        EXPECT_EQ(cells[0], "01");
        EXPECT_EQ(cells[1], std::to_string(firstBoard + row) + ".");
        EXPECT_EQ(cells[2], "xxx");
        EXPECT_EQ(cells[4], "xxx");
        short white = g.white ? g.player1 : g.player2;
        EXPECT_NE(cells[3].find(Player(tournament, white).base.name), std::string::npos) << cells[3];
    }
    char title[WindowTitleSize];
    list->GetTitle(title);
    EXPECT_STREQ(title, "Spring Open Open Section - Round 1");
}

TEST_F(GameListTest, ResultKeysStoreFromWhitesSideAndMoveDown) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    struct Case {
        long row;
        char key;
        int whiteHalfPoints; // White's half points after the key, -1 no result
    } cases[] = {
        {0, 'w', 2}, {1, 'D', 1}, {2, 'l', 0}, {3, 'x', -1}, // not a result key: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        Pick(list, c.row);
        Type(list, c.key);
        GAME g = RowGame(list, c.row);
        short white = g.white ? g.player1 : g.player2;
        short black = g.white ? g.player2 : g.player1;
        if (c.whiteHalfPoints < 0) {
            EXPECT_EQ(g.result, ResultNone);
            EXPECT_TRUE(list->IsSelected(c.row)) << "the selection stays";
            continue;
        }
        EXPECT_EQ(Score(white), c.whiteHalfPoints) << "the score follows at once";
        EXPECT_EQ(Score(black), 2 - c.whiteHalfPoints);
        EXPECT_EQ(UndoName(tournament), "Enter score");
        EXPECT_FALSE(list->IsSelected(c.row));
        if (c.row + 1 < 4) {
            EXPECT_TRUE(list->IsSelected(c.row + 1)) << "the next game comes up";
            EXPECT_EQ(list->FocusRow(), c.row + 1);
        }
        EXPECT_EQ(Cell(list, c.row, 2), c.whiteHalfPoints == 2   ? "1.0"
                                        : c.whiteHalfPoints == 1 ? "0.5"
                                                                 : "0.0");
    }

    // Undo takes the last entry back, scores with it.
    application->StandardAction(CmdUndo);
    EXPECT_EQ(RowGame(list, 2).result, ResultNone);
    application->ApplLoopTask();
    EXPECT_EQ(Cell(list, 2, 2), "xxx");

    // "n" passes over a game; a different result typed over a stored one beeps and asks
    // the result dialog, whose Cancel leaves the result and no Undo behind.
    Pick(list, 0);
    Type(list, 'n');
    EXPECT_TRUE(list->IsSelected(1));
    std::string undoBefore = UndoName(tournament);
    long beeps = alerts.Beeps();
    Pick(list, 0);
    dialogs.Expect("ResultsDialog").Press(2);
    Type(list, 'd');
    EXPECT_EQ(alerts.Beeps(), beeps + 1);
    EXPECT_EQ(RowGame(list, 0).result, ResultWin * (RowGame(list, 0).white ? 1 : -1));
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_EQ(UndoName(tournament), undoBefore);

    // Quick entry needs the whole list shown and one game chosen.
    Choose(10507);
    Pick(list, 0);
    alerts.ExpectAlert();
    Type(list, 'w');
    EXPECT_EQ(alerts.Last(), "Use Games-Show All Before Quick Entry");
    Choose(10506);
    list->SelectAll(TRUE);
    alerts.ExpectAlert();
    Type(list, 'w');
    EXPECT_EQ(alerts.Last(), "Select One Game to Start Quick Entry");
}

// Whatever undo and redo take back or bring again, each running score is what a fresh
// Update Scores makes of the games, in the window and in the saved file.
TEST_F(GameListTest, UndoAndRedoOfAResultLeaveTheScoresAsUpdateScoresMakesThem) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    // Every player's half points, as the records hold them; then as Update Scores makes them.
    auto scores = [&](Tournament& t) {
        std::vector<int> out;
        for (long n = 0; n < t.PlayerCount(); n++)
            out.push_back(Player(&t, static_cast<short>(n)).score);
        return out;
    };
    auto updated = [&] {
        Choose(CmdUpdateScores);
        return scores(*tournament);
    };
    struct CASE {
        long row;
        char key; // 0: Black's win chosen in the result dialog
    } cases[] = {{0, 'w'}, {1, 'd'}, {2, 'l'}, {3, 0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.row);
        Pick(list, c.row);
        if (c.key) {
            Type(list, c.key);
        } else {
            dialogs.Expect("ResultsDialog").Press(5).Press(1);
            Choose(10501);
        }
        std::vector<int> entered = scores(*tournament);
        ASSERT_EQ(entered, updated());
        application->StandardAction(CmdUndo);
        application->ApplLoopTask();
        EXPECT_EQ(RowGame(list, c.row).result, ResultNone);
        std::vector<int> undone = scores(*tournament);
        EXPECT_NE(undone, entered) << "the result's points went back";
        EXPECT_EQ(undone, updated()) << "undone";
        application->StandardAction(CmdRedo);
        EXPECT_EQ(scores(*tournament), entered) << "redone";
        EXPECT_EQ(scores(*tournament), updated()) << "redone";
    }
    // The last result undone and the tournament saved: the file holds the scores too.
    application->StandardAction(CmdUndo);
    std::string path = folder.File("undone.pto");
    panels.Choose(path);
    Choose(CmdSave);
    auto* reread = new SectionsWindow;
    ASSERT_TRUE(reread->OpenFromPath(path.c_str()));
    std::vector<int> saved = scores(*reread);
    reread->DoGoAway();
    EXPECT_EQ(saved, updated());
}

namespace {

// A click of the mouse on a line of the tournament window.
void ClickSectionLine(SectionsWindow* t, long line) {
    auto* view = qobject_cast<QAbstractScrollArea*>(static_cast<QWidget*>(t->ScrollView()->Handle()));
    ASSERT_NE(view, nullptr);
    ERECT cell = t->VirtualCell(line);
    CGRect visible = t->ScrollView()->DocumentVisibleRect();
    QPointF at((cell.left + cell.right) / 2 - visible.x, (cell.top + cell.bottom) / 2 - visible.y);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

} // namespace

// Choosing the section again and listing its games is no change of the director's: the
// result undone can still be redone.
TEST_F(GameListTest, AnUndoneResultStaysRedoableWhileTheSectionIsChosenAndListed) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    Pick(list, 0);
    Type(list, 'w');
    application->ApplLoopTask();
    short entered = RowGame(list, 0).result;
    ASSERT_NE(entered, ResultNone);
    Choose(CmdUndo);
    application->ApplLoopTask();
    ASSERT_EQ(RowGame(list, 0).result, ResultNone);
    auto* t = static_cast<SectionsWindow*>(tournament);
    t->Select();
    Select(t, {});
    application->ApplLoopTask();
    ClickSectionLine(t, 0);
    application->ApplLoopTask();
    ASSERT_EQ(t->SelectedSectionRecords().size(), 1u);
    Choose(10309);
    application->ApplLoopTask();
    application->RefreshMenus();
    EXPECT_TRUE(Enabled(CmdRedo));
    Choose(CmdRedo);
    EXPECT_EQ(RowGame(CurrentGameList, 0).result, entered);
}

// The arrows move the chosen game, not the focus box alone, so that its result can be
// typed at once; the keys of a score sheet, 1, = and 0, enter White's result as W, D
// and L do; Shift with an arrow chooses more games.
TEST_F(GameListTest, TheArrowsChooseAGameAndScoreSheetKeysEnterItsResult) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    Pick(list, 0);
    struct Case {
        int moves; // arrow presses: down when positive, up when negative
        long row;  // the game chosen after them
        char key;
        int whiteHalfPoints;
    } cases[] = {{2, 2, '1', 2}, {-3, 0, '=', 1}, {0, 1, '0', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        for (int i = 0; i < std::abs(c.moves); ++i)
            PressGameKey(list, c.moves > 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(list->SelectedRows(), std::vector<long>{c.row});
        EXPECT_EQ(list->FocusRow(), c.row);
        Type(list, c.key);
        GAME g = RowGame(list, c.row);
        EXPECT_EQ(Score(g.white ? g.player1 : g.player2), c.whiteHalfPoints);
        EXPECT_EQ(list->SelectedRows(), std::vector<long>{c.row + 1}) << "the next game comes up";
    }
    PressGameKey(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->SelectedRows(), (std::vector<long>{2, 3}));
    alerts.ExpectAlert();
    Type(list, '1');
    EXPECT_EQ(alerts.Last(), "Select One Game to Start Quick Entry");
}

TEST_F(GameListTest, TheResultDialogSpeaksOfWhiteAndBlack) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    // Black's win, chosen in the dialog (its second button is always Black's).
    Pick(list, 1);
    GAME g = RowGame(list, 1);
    short white = g.white ? g.player1 : g.player2;
    short black = g.white ? g.player2 : g.player1;
    dialogs.Expect("ResultsDialog")
        .Then([&](EDialog& d) {
            EXPECT_FALSE(d.IsVisible(14)) << "no boards for individuals";
            EXPECT_TRUE(d.ButtonRead(7)) << "no result yet";
            QDialog* dialog = DialogWidget(d.Window());
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                long tag = button->property("tag").toLongLong();
                if (tag == 4) {
                    EXPECT_EQ(button->text().toStdString(),
                              std::string(Player(tournament, white).base.name) + " Won");
                }
                if (tag == 10) {
                    EXPECT_EQ(button->text().toStdString(),
                              std::string(Player(tournament, black).base.name) + " Won By Forfeit");
                }
            }
            dialog->adjustSize();
            QDir().mkpath(QString::fromStdString(BuildPath("dialog-pngs")));
            EXPECT_TRUE(dialog->grab().save(
                QString::fromStdString(BuildPath("dialog-pngs/ResultsDialog-shown.png"))));
        })
        .Press(5)
        .Press(1);
    Choose(10501);
    EXPECT_EQ(UndoName(tournament), "Game Result");
    EXPECT_EQ(RowGame(list, 1).result, g.white ? ResultLoss : ResultWin);
    EXPECT_EQ(Score(black), 2);
    EXPECT_EQ(Score(white), 0);

    // A forfeit win for White checks Black's withdraw box, which the director may clear.
    Pick(list, 2);
    GAME f = RowGame(list, 2);
    short fBlack = f.white ? f.player2 : f.player1;
    dialogs.Expect("ResultsDialog").Press(9).Then([](EDialog& d) { EXPECT_TRUE(d.ButtonRead(13)); }).Press(1);
    Choose(10501);
    EXPECT_EQ(RowGame(list, 2).result, f.white ? ResultForfeitWin : ResultForfeitLoss);
    EXPECT_NE(Player(tournament, fBlack).status, 0) << "the forfeiting player withdrawn";
    application->ApplLoopTask();
    EXPECT_EQ(Cell(list, 2, 2), "1.0F");
    // The same for Black's forfeit on the next board, the box cleared before OK.
    Pick(list, 3);
    GAME h = RowGame(list, 3);
    short hWhite = h.white ? h.player1 : h.player2;
    dialogs.Expect("ResultsDialog")
        .Press(10)
        .Then([](EDialog& d) { EXPECT_TRUE(d.ButtonRead(12)); })
        .Press(12)
        .Press(1);
    Choose(10501);
    EXPECT_EQ(RowGame(list, 3).result, h.white ? ResultForfeitLoss : ResultForfeitWin);
    EXPECT_EQ(Player(tournament, hWhite).status, 0) << "the box cleared: still playing";

    // The open games only.
    Choose(10507);
    application->ApplLoopTask();
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    EXPECT_EQ(rows, 1);
    Choose(10506);
    list->GetDimensions(rows, cols);
    EXPECT_EQ(rows, 4);
}

TEST(ResultChoices, TheEightResultsBothWaysRound) {
    // White is the second player when flipped: the played and forfeit results turn round,
    // no result, half each and the double forfeit do not.
    Tournament t;
    GAME g{};
    g.player1 = 0;
    g.player2 = 1;
    g.round1 = g.round2 = 1;
    struct Case {
        short result;
        long choice;        // White is player one
        long flippedChoice; // White is player two
    } cases[] = {
        {1, 0, 1}, {-1, 1, 0}, {0, 2, 2},   {99, 3, 3}, {98, 4, 4},
        {2, 5, 6}, {-2, 6, 5}, {-98, 7, 7}, {3, 0, 0},
    };
    for (uint8_t white : {1, 0}) {
        g.white = white;
        ResultsDialogClass dialog(t, &g, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.result) + (white ? " white first" : " flipped"));
            long expected = white ? c.choice : c.flippedChoice;
            EXPECT_EQ(dialog.ResultToChoice(c.result), expected);
            if (c.result != ResultFullBye) {
                EXPECT_EQ(dialog.ChoiceToResult(expected), c.result);
            }
        }
    }
}

TEST_F(GameListTest, TheWindowDrawn) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    Pick(list, 0);
    Type(list, 'w');
    Type(list, 'd');
    auto* window = static_cast<QWidget*>(list->PlatformWindow());
    window->resize(900, 400);
    application->ApplLoopTask();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("game_list.png"))));
}

// Names may show their players' scores; Update Scores/Standings writes the scores
// quietly and redraws the open game lists with them at once.
TEST_F(GameListTest, UpdateScoresRedrawsTheOpenGameLists) {
    LOGICAL shown = settings[SettingSheetScore];
    settings[SettingSheetScore] = TRUE;
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    application->ApplLoopTask();
    auto* view = dynamic_cast<ENSScrollView*>(static_cast<QWidget*>(list->ScrollView()->Handle()));
    ASSERT_NE(view, nullptr);
    QImage counted = view->BackingImage();
    // A score that no game gives, written and drawn as a stale one would stand.
    short first = RowGame(list, 0).player1;
    INDIVIDUAL stale = Player(tournament, first);
    stale.score = 6;
    {
        UndoOperation quiet(*tournament, QuietSection);
        tournament->PutIndividual(first, &stale, PutsQuiet);
    }
    list->InvalidateAll();
    application->ApplLoopTask();
    ASSERT_NE(view->BackingImage(), counted) << "the name shows its score";
    Select(tournament, {0});
    Choose(CmdUpdateScores);
    EXPECT_EQ(Score(first), 0);
    EXPECT_EQ(view->BackingImage(), counted) << "the list shows the scores counted again";
    settings[SettingSheetScore] = shown;
}

TEST_F(GameListTest, BoardChangesMoveTheOtherGamesOfTheRound) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    short b = Line(tournament, 0).firstBoard;
    // The boards of the rows' games, in the order the rows had before the change.
    std::vector<short> games;
    for (long row = 0; row < 4; row++)
        games.push_back(list->RowGame(row));
    auto boards = [&] {
        std::vector<long> out;
        for (short number : games) {
            GAME g;
            tournament->GetGame(number, &g);
            out.push_back(g.board - b);
        }
        return out;
    };
    struct Case {
        std::vector<long> rows; // chosen, by board offset
        long to;                // new board offset of the first
        std::vector<long> after;
    } cases[] = {
        {{3}, 1, {0, 2, 3, 1}},    // the last to the second: the games from there move down
        {{3}, 3, {0, 2, 3, 1}},    // the same board: nothing
        {{0}, 2, {2, 1, 3, 0}},    // the first to the third: the games below it move up
        {{0, 1}, 4, {2, 5, 3, 4}}, // two rows: both shift by the same amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        list->SelectAll(FALSE);
        std::vector<long> before = boards();
        for (long offset : c.rows)
            for (long i = 0; i < 4; i++)
                if (before[i] == offset) list->SelectItem(list->GameRow(games[i]), TRUE);
        list->SetMenusChanged(TRUE);
        dialogs.Expect("NewBoardDialog").Type(4, std::to_string(b + c.to)).Press(1);
        Choose(10504);
        application->ApplLoopTask();
        EXPECT_EQ(boards(), c.after);
    }
    EXPECT_EQ(UndoName(tournament), "Board Changes");
    // A board below 1 is refused and nothing moves.
    std::vector<long> before = boards();
    list->SelectAll(FALSE);
    list->SelectItem(list->GameRow(games[2]), TRUE);
    list->SetMenusChanged(TRUE);
    alerts.ExpectAlert();
    dialogs.Expect("NewBoardDialog").Type(4, "0").Press(1).Press(2);
    Choose(10504);
    EXPECT_EQ(boards(), before);
}

TEST_F(GameListTest, ALayoutKeepsKnownFieldsOnceAndItsSettings) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    // Unknown ids and a field given twice are dropped; the settings words follow.
    const long given[] = {0, 40, 1, 1, 3, 26, -1, 1, 5, 0};
    list->ResetLayout(given, TRUE);
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    EXPECT_EQ(cols, 3);
    const long* layout = list->Layout();
    EXPECT_EQ(std::vector<long>(layout, layout + 7), (std::vector<long>{0, 1, 3, -1, 1, 5, 0}));
    EXPECT_EQ(list->Filter(), FilterOpen) << "the show word";
    EXPECT_EQ(Cell(list, 0, 2).find("Player"), 0u) << "White's name in the third column";
}

TEST_F(GameListTest, ACascadeThatWouldReachBoardZeroIsRefused) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    std::vector<short> games;
    for (long row = 0; row < 4; row++)
        games.push_back(list->RowGame(row));
    // Boards 3, 1, 1 and 2: moving the first board-1 game to board 2 pushes board 2 down
    // to 1 and the other board-1 game down to 0.
    const short set[] = {3, 1, 1, 2};
    for (int i = 0; i < 4; i++) {
        GAME g;
        ASSERT_TRUE(tournament->GetGame(games[i], &g));
        g.board = set[i];
        tournament->ReplaceGameRecord(games[i], &g, GamePutBoard);
    }
    application->ApplLoopTask();
    list->SelectAll(FALSE);
    list->SelectItem(list->GameRow(games[1]), TRUE);
    list->SetMenusChanged(TRUE);
    std::string before = Records(*tournament);
    std::string undoBefore = UndoName(tournament);
    alerts.ExpectAlert();
    dialogs.Expect("NewBoardDialog").Type(4, "2").Press(1);
    Choose(10504);
    EXPECT_EQ(alerts.Last(), "The boards would not all stay at 1 or more.");
    EXPECT_EQ(Records(*tournament), before);
    EXPECT_EQ(UndoName(tournament), undoBefore);
}

namespace {

// Items of the game layout dialog.
enum : long {
    StylesItem = 4,
    DefineItem = 5,
    ShowItem = 7,
    HighBoardsItem = 9,
    ExpandItem = 10,
    AvailableItem = 12,
    ChosenItem = 14,
    AddItem = 15,
    RemoveItem = 16,
    UpItem = 17,
    StandardItem = 19,
};

// Puts back the standard game layout and the game styles a test changed.
class KeptGameLayouts {
  public:
    KeptGameLayouts() : styles(GameStyles) {
        std::copy(GLStandardLayout, GLStandardLayout + LayoutWords, layout);
    }
    ~KeptGameLayouts() {
        GameStyles = styles;
        std::copy(layout, layout + LayoutWords, GLStandardLayout);
    }

  private:
    WindowStyleStruct styles;
    long layout[LayoutWords];
};

std::vector<long> Words(const long* layout) {
    long n = StyleFieldsCount(layout);
    return std::vector<long>(layout, layout + n + 4);
}

std::string DialogTitle(EDialog& d) {
    return DialogWidget(d.Window())->windowTitle().toStdString();
}

} // namespace

TEST_F(GameListTest, TheLayoutDialogSetsColumnsShowCountAndExpandOfOneWindow) {
    KeptGameLayouts kept;
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    application->RefreshMenus();
    ASSERT_TRUE(Enabled(CmdChangeLayout));
    // Rating1 is offered eleventh, Pair# 1 twelfth; Score1 is the third column.
    dialogs.Expect("GameListDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(DialogTitle(d), "Game Window Layout");
            EXPECT_EQ(d.ItemText(HighBoardsItem), "") << "no count in the standard layout";
            EXPECT_FALSE(d.ButtonRead(ExpandItem));
            QDialog* dialog = DialogWidget(d.Window());
            dialog->adjustSize();
            QDir().mkpath(QString::fromStdString(BuildPath("dialog-pngs")));
            EXPECT_TRUE(dialog->grab().save(
                QString::fromStdString(BuildPath("dialog-pngs/GameListDialog-shown.png"))));
        })
        .ClickRow(AvailableItem, 10)
        .Press(AddItem)
        .ClickRow(AvailableItem, 3)
        .Press(AddItem) // White is there already: not twice
        .ClickRow(ChosenItem, 2)
        .Press(RemoveItem)
        .ClickRow(ChosenItem, 5)
        .Press(UpItem)
        .ClickRow(ShowItem, 2)
        .Type(HighBoardsItem, "0")
        .Press(ExpandItem)
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "a count of at least 1"; })
        .Type(HighBoardsItem, "2")
        .Press(1);
    alerts.ExpectAlert();
    Choose(CmdChangeLayout);
    EXPECT_EQ(Words(list->Layout()), (std::vector<long>{0, 1, 3, 4, 10, 5, -1, FilterHighBoards, 2, 1}));
    EXPECT_EQ(list->Filter(), FilterHighBoards);
    EXPECT_TRUE(list->ExpandMatches());
    EXPECT_EQ(Words(GLStandardLayout), (std::vector<long>{0, 1, 2, 3, 4, 5, -1, 0, 0, 0}))
        << "the standard layout stays without the box";
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    EXPECT_EQ(cols, 6);

    // The dialog shows the window's layout again; an empty count is stored as 0.
    dialogs.Expect("GameListDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(HighBoardsItem), "2");
            EXPECT_TRUE(d.ButtonRead(ExpandItem));
        })
        .Type(HighBoardsItem, "")
        .Press(1);
    Choose(CmdChangeLayout);
    EXPECT_EQ(Words(list->Layout()), (std::vector<long>{0, 1, 3, 4, 10, 5, -1, FilterHighBoards, 0, 1}));

    // Cancel changes nothing.
    dialogs.Expect("GameListDialog").ClickRow(ChosenItem, 0).Press(RemoveItem).Press(2);
    Choose(CmdChangeLayout);
    EXPECT_EQ(Words(list->Layout()), (std::vector<long>{0, 1, 3, 4, 10, 5, -1, FilterHighBoards, 0, 1}));
}

TEST_F(GameListTest, AStandardLayoutReachesEveryGameListAndAStyleSetsEverythingAtOnce) {
    KeptGameLayouts kept;
    GameList* first = PairedRound();
    ASSERT_NE(first, nullptr);
    Choose(10309);
    GameList* second = CurrentGameList;
    ASSERT_NE(second, first);
    application->ApplLoopTask();

    // A style named from the dialog: Round, Board, Player1, Player2; open games; 3 boards.
    dialogs.Expect("GameListDialog")
        .ClickRow(ChosenItem, 2)
        .Press(RemoveItem)
        .ClickRow(ChosenItem, 3)
        .Press(RemoveItem)
        .ClickRow(ShowItem, 1)
        .Type(HighBoardsItem, "3")
        .Press(DefineItem)
        .Press(2);
    dialogs.Expect("PlayerStyleDefineDialog").Type(3, "Boards only").Press(1);
    Choose(CmdChangeLayout);
    long style[LayoutWords];
    ASSERT_TRUE(LocateTypeStyle(GameStyleType, "Boards only", style));
    EXPECT_EQ(Words(style), (std::vector<long>{0, 1, 3, 5, -1, FilterOpen, 3, 0}));
    EXPECT_EQ(Words(second->Layout()), (std::vector<long>{0, 1, 2, 3, 4, 5, -1, 0, 0, 0}))
        << "the dialog was cancelled";

    // The style chosen, made standard: both windows take it.
    long index = static_cast<long>(GameStyles.styles.size()) - 1;
    dialogs.Expect("GameListDialog")
        .ClickRow(StylesItem, index)
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(HighBoardsItem), "3");
            EXPECT_FALSE(d.ButtonRead(ExpandItem));
        })
        .Press(StandardItem)
        .Press(1);
    Choose(CmdChangeLayout);
    application->ApplLoopTask();
    EXPECT_EQ(Words(GLStandardLayout), Words(style));
    for (GameList* list : {first, second}) {
        EXPECT_EQ(Words(list->Layout()), Words(style));
        EXPECT_EQ(list->Filter(), FilterOpen);
    }

    // The standard layout from the preferences, titled for the styles.
    application->SetPreferencesChanged(FALSE);
    dialogs.Expect("ManagePrefsDialog").Press(8).Press(1);
    dialogs.Expect("GameListDialog")
        .Then([](EDialog& d) { EXPECT_EQ(DialogTitle(d), "Game Window Styles"); })
        .Press(ExpandItem)
        .Press(1);
    Choose(10111);
    EXPECT_EQ(Words(GLStandardLayout), (std::vector<long>{0, 1, 3, 5, -1, FilterOpen, 3, 1}));
    EXPECT_TRUE(application->GetPreferencesChanged());
}

TEST_F(GameListTest, ClearResultsAsksAndTakesTheChosenResultsAndScoresBack) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    for (long row : {0L, 1L, 2L}) {
        Pick(list, row);
        Type(list, 'w');
    }
    auto chooseRows = [&](std::vector<long> rows) {
        list->SelectAll(FALSE);
        for (long row : rows)
            list->SelectItem(row, TRUE);
        list->SetMenusChanged(TRUE);
    };
    // No: nothing changes.
    chooseRows({0, 1});
    std::string before = Records(*tournament);
    alerts.Answer(0);
    Choose(10505);
    EXPECT_EQ(alerts.Last(), "Are you sure you want to clear the scores?");
    EXPECT_EQ(Records(*tournament), before);

    // Yes: the two chosen games lose their results and their players their points; the
    // third keeps its result.
    alerts.Answer(1);
    Choose(10505);
    EXPECT_EQ(UndoName(tournament), "Clear Results");
    for (long row : {0L, 1L}) {
        GAME g = RowGame(list, row);
        EXPECT_EQ(g.result, ResultNone) << row;
        EXPECT_EQ(Score(g.player1), 0) << row;
        EXPECT_EQ(Score(g.player2), 0) << row;
    }
    EXPECT_NE(RowGame(list, 2).result, ResultNone);
    application->ApplLoopTask();
    EXPECT_EQ(Cell(list, 0, 2), "xxx");
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*tournament), before) << "one undo gives the results back";
}

TEST_F(GameListTest, ColourCorrectionAsksForEachGameAndStopsAtCancel) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    GAME first = RowGame(list, 0), second = RowGame(list, 1);
    short black = first.white ? first.player2 : first.player1;
    short white = first.white ? first.player1 : first.player2;
    list->SelectAll(FALSE);
    list->SelectItem(0, TRUE);
    list->SelectItem(1, TRUE);
    list->SetMenusChanged(TRUE);
    std::string before = Records(*tournament);
    alerts.Answer(1); // OK for the first game
    alerts.Answer(0); // Cancel for the second: the command stops
    Choose(10502);
    ASSERT_EQ(alerts.Texts().size(), 2u);
    std::string question = alerts.Texts()[0];
    size_t blackAt = question.find(Player(tournament, black).base.name);
    size_t whiteAt = question.find(Player(tournament, white).base.name);
    EXPECT_EQ(question.rfind("Pairing is ", 0), 0u) << question;
    ASSERT_NE(blackAt, std::string::npos) << question;
    ASSERT_NE(whiteAt, std::string::npos) << question;
    EXPECT_LT(blackAt, whiteAt) << "the present Black is named as White";
    EXPECT_NE(question.find("(White)"), std::string::npos);
    EXPECT_EQ(RowGame(list, 0).white, first.white ? 0 : 1);
    EXPECT_EQ(RowGame(list, 1).white, second.white) << "cancelled";
    EXPECT_EQ(UndoName(tournament), "Game Color Changes");
    application->ApplLoopTask();
    EXPECT_NE(Cell(list, list->GameRow(list->RowGame(0)), 3).find(Player(tournament, black).base.name),
              std::string::npos)
        << "the former Black now shows as White";
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*tournament), before);
}

TEST_F(GameListTest, DeletingGamesWarnsOfResultsAndRequestedByes) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    // A ninth player with a requested half-point bye in round 1, listed after a refresh.
    short late = AddPlayer(tournament, "Player 9", Line(tournament, 0).id, 1500);
    INDIVIDUAL p = Player(tournament, late);
    dialogs.Expect("ByesDialog").ClickRow(4, 0).Press(6).Press(1);
    ASSERT_TRUE(EnterByes(*tournament, &p));
    tournament->PutIndividual(late, &p, PutsGames);
    short bye = p.Game(1);
    list->DoToolBar(6);
    application->ApplLoopTask();
    ASSERT_GE(list->GameRow(bye), 0);
    Pick(list, list->GameRow(list->RowGame(0)));
    Type(list, 'w');
    short scored = list->RowGame(0), plain = list->RowGame(1);

    struct CASE {
        short game;
        std::vector<int> answers;
        std::string question; // empty: none asked
        bool removed;
    } cases[] = {
        {scored, {0}, "WARNING!!! Deleting game with posted result.\nShould I continue?", false},
        {bye, {0}, "WARNING!!! Deleting requested bye.\nShould I continue?", false},
        {plain, {}, "", true},
        {scored, {1}, "WARNING!!! Deleting game with posted result.\nShould I continue?", true},
        {bye, {1}, "WARNING!!! Deleting requested bye.\nShould I continue?", true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.game);
        GAME g;
        ASSERT_TRUE(tournament->GetGame(c.game, &g));
        long row = list->GameRow(c.game);
        ASSERT_GE(row, 0);
        list->SelectAll(FALSE);
        list->SelectItem(row, TRUE);
        list->SetMenusChanged(TRUE);
        size_t asked = alerts.Texts().size();
        for (int answer : c.answers)
            alerts.Answer(answer);
        std::string before = Records(*tournament);
        Choose(CmdClear);
        application->ApplLoopTask();
        if (c.question.empty())
            EXPECT_EQ(alerts.Texts().size(), asked);
        else
            EXPECT_EQ(alerts.Last(), c.question);
        if (!c.removed) {
            EXPECT_EQ(Records(*tournament), before);
            continue;
        }
        EXPECT_EQ(UndoName(tournament), "Games Clear");
        EXPECT_EQ(list->GameRow(c.game), -1) << "the row went";
        for (short player : {g.player1, g.player2}) {
            if (player >= 0) {
                EXPECT_EQ(Player(tournament, player).Game(1), NoRecord) << player;
            }
        }
    }
}

TEST_F(GameListTest, ExportWritesTheColumnsNamesAndTheShownCells) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    Pick(list, 1);
    Type(list, 'd');
    auto lines = [](const std::string& path) {
        std::string written = TempFolder::Read(path);
        std::vector<std::string> out;
        for (size_t at = 0, end; at < written.size(); at = end + 1) {
            end = written.find('\n', at);
            if (end == std::string::npos) end = written.size();
            std::string line = written.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) out.push_back(line);
        }
        return out;
    };
    auto expected = [&](long row) {
        std::string line;
        for (long col = 0; col < 6; col++)
            line += (col ? "\t" : "") + Cell(list, row, col);
        return line;
    };
    std::string path = folder.File("games.txt");
    list->ExportToSelectedFile(path.c_str(), 123, FALSE);
    std::vector<std::string> all = lines(path);
    ASSERT_EQ(all.size(), 5u) << "the header and four games";
    EXPECT_EQ(all[0], "Round\tBoard\tScore1\tPlayer1\tScore2\tPlayer2");
    for (long row = 0; row < 4; row++)
        EXPECT_EQ(all[static_cast<size_t>(row + 1)], expected(row));
    EXPECT_NE(all[2].find("0.5"), std::string::npos) << "the draw typed: " << all[2];

    list->SelectAll(FALSE);
    list->SelectItem(2, TRUE);
    list->ExportToSelectedFile(path.c_str(), 123, TRUE);
    std::vector<std::string> chosen = lines(path);
    ASSERT_EQ(chosen.size(), 2u) << "the chosen row only";
    EXPECT_EQ(chosen[1], expected(2));
}

// File > Export offers its kinds in the same order every time, showing the kind chosen
// last, and names the file by the kind chosen: the extension is added to a bare name, or
// put in place of the one a panel kept from the kind it showed first, and a name changed
// so onto a file that is there asks first.
TEST_F(GameListTest, ExportNamesTheFileByTheKindChosen) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    list->SelectAll(FALSE);
    struct CASE {
        const char* chosen; // the name the panel answers
        long kind;
        const char* written; // "": nothing
        const char* start;   // of what is written
        int replace;         // the answer to "Replace Existing File?", -1 not asked
    } cases[] = {
        {"games", 131, "games.xml", "<?xml", -1},
        {"games.xml", 130, "games.tex", "\\begin{tabular}", -1}, // the suffix shown first, kept
        {"games", 130, "", "", FALSE},                           // games.tex is there
        {"games", 130, "games.tex", "\\begin{tabular}", TRUE},
        {"games.tex", 130, "games.tex", "\\begin{tabular}", -1}, // the panel asked itself
        {"games.v2", 129, "games.v2", "<", -1},                  // an extension of the director's own
        {"games.htm", 122, "games.htm", "\"Round\"", -1},        // comma-delimited has no extension
    };
    // The folder's files but one, each named with a digest of its bytes.
    auto files = [&](const std::string& but) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename() != but)
                out.push_back(
                    entry.path().filename().string() + ":" +
                    std::to_string(std::hash<std::string>{}(TempFolder::Read(entry.path().string()))));
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<std::string> offered;
    long last = 122; // the first export shows the first kind
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " as " + std::to_string(c.kind));
        std::vector<std::string> before = files(c.written);
        for (int answers = c.replace < 0 ? 0 : 1; answers > 0; --answers)
            alerts.Answer(c.replace);
        panels.ChooseKind(folder.File(c.chosen), c.kind);
        Choose(CmdExport);
        const ScriptedFilePanels::Request& asked = panels.Requests().back();
        if (offered.empty()) offered = asked.types;
        EXPECT_EQ(asked.types, offered) << "the kinds keep their order";
        ASSERT_GE(asked.shown, 0);
        ASSERT_LT(asked.shown, static_cast<int>(asked.types.size()));
        EXPECT_EQ(asked.types[static_cast<size_t>(asked.shown)], FileLookup[FileLookupRow(last)].description)
            << "the kind chosen last is shown";
        if (c.replace >= 0) {
            EXPECT_EQ(alerts.Last(), ReplaceFileQuestion);
        }
        if (c.written[0]) {
            EXPECT_EQ(TempFolder::Read(folder.File(c.written)).rfind(c.start, 0), 0u);
        }
        EXPECT_EQ(files(c.written), before) << "no other file written";
        last = c.kind;
    }
}

// A game list never outlives its tournament, which it reads: not when the tournament is
// taken away first with the list next in line, nor when Close All leaves the list open
// for its keep-open mark.
TEST_F(GameListTest, AGameListGoesWithItsTournament) {
    struct Case {
        const char* what;
        std::function<void(GameList*)> close;
    } cases[] = {
        {"the tournament taken away first",
         [this](GameList*) {
             tournament->Select();
             tournament->DoGoAway();
         }},
        {"Close All with the list kept open",
         [this](GameList* list) {
             list->DoToggleKeepOpen();
             alerts.Answer(0); // the tournament's changes are not saved
             application->MenuRespond(CmdCloseAll);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameList* list = PairedRound();
        ASSERT_NE(list, nullptr);
        c.close(list);
        EXPECT_FALSE(application->AnyDocuments());
        EXPECT_EQ(CurrentGameList, nullptr);
        EXPECT_EQ(CurrentTourney, nullptr);
    }
}
