// Dragging a player from one cell of a game list onto another, as the mouse does it:
// colours swapped within a game, players switched between games, a player paired with
// the round's bye, a player moved into the other section in round 1, and the drops that
// are refused. Each drop is one undo operation.
#include "windows/GameList.h"
#include "tournament/windows/GameListKeys.h"
#include "tournament/windows/TournamentDrive.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <random>
#include <string>
#include <vector>

// The window's own view of its cells.
class GameListTestAccess {
  public:
    // A point of the window over the row's White (0) or Black (1) cell, found by walking
    // the window.
    static bool WindowPoint(GameList* list, long row, long side, EPOINT& out) {
        for (double y = 0; y < 1200; y += 2)
            for (double x = 0; x < 1600; x += 6) {
                long r = -1, s = -1;
                list->CellSide(list->EventPoint(EPOINT{x, y}), r, s);
                if (r == row && s == side) {
                    out = EPOINT{x, y};
                    return true;
                }
            }
        return false;
    }
    static EPOINT EventPoint(GameList* list, EPOINT p) { return list->EventPoint(p); }
};

namespace {

constexpr long White = 0, Black = 1;

class GameListDragTest : public TournamentDrive {
  protected:
    // Open and Reserve with the given numbers of players, round 1 of both paired and
    // listed in one window.
    GameList* PairedRound(int openPlayers, int reservePlayers = 4) {
        t = NewTournament("Spring Open", {{"Open Section", "OPEN"}, {"Reserve", "RES"}});
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        for (int i = 0; i < openPlayers; i++)
            AddPlayer(t, ("Player " + std::to_string(i + 1)).c_str(), Line(t, 0).id,
                      static_cast<short>(2200 - 50 * i));
        for (int i = 0; i < reservePlayers; i++)
            AddPlayer(t, ("Reserve " + std::to_string(i + 1)).c_str(), Line(t, 1).id,
                      static_cast<short>(1500 - 50 * i));
        return PairAndListRoundOne(t, {0, 1});
    }

    // The drag of the player in one cell onto another, through the application's
    // internal drag; FALSE when the window did not take it.
    bool Drag(GameList* list, long fromRow, long fromSide, long toRow, long toSide) {
        EPOINT from{}, to{};
        EXPECT_TRUE(GameListTestAccess::WindowPoint(list, fromRow, fromSide, from));
        EXPECT_TRUE(GameListTestAccess::WindowPoint(list, toRow, toSide, to));
        void* view = list->ScrollView();
        list->SendDragMessageInit(GameListTestAccess::EventPoint(list, from));
        long kind = 0;
        void* data = nullptr;
        if (!list->GetDropMessageInit(kind, data)) return false;
        if (!application->CheckInternalDragOver(kind, view, list, to)) {
            application->CheckInternalDragOver(kind, view, nullptr, EPOINT{});
            return false;
        }
        if (!application->SendInternalDropInit(kind, view)) return false;
        void* item = nullptr;
        while (list->GetDropMessage(kind, data, item))
            application->SendInternalDropMessage(kind, view, item);
        application->SendInternalDropDone(kind, view, data);
        application->ApplLoopTask();
        return true;
    }

    GAME Game(short number) {
        GAME g{};
        EXPECT_TRUE(t->GetGame(number, &g));
        return g;
    }
    short WhiteOf(const GAME& g) { return g.white ? g.player1 : g.player2; }
    short BlackOf(const GAME& g) { return g.white ? g.player2 : g.player1; }
    // The row of the first game of a section.
    long RowIn(GameList* list, long line) {
        for (long row = 0; row < list->Count(); ++row)
            if (Player(t, Game(list->RowGame(row)).player1).section == Line(t, line).id) return row;
        return -1;
    }
    std::string Name(short record) { return Player(t, record).base.name; }

    SectionsWindow* t = nullptr;
};

} // namespace

TEST_F(GameListDragTest, WhiteOntoBlackOfTheSameGameSwapsTheColours) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    short number = list->RowGame(0);
    GAME before = Game(number);
    std::string records = Records(*t);
    alerts.Answer(1);
    ASSERT_TRUE(Drag(list, 0, White, 0, Black));
    EXPECT_EQ(alerts.Last(), "Switch " + Name(WhiteOf(before)) + " and " + Name(BlackOf(before)) + "?");
    GAME after = Game(number);
    EXPECT_EQ(WhiteOf(after), BlackOf(before));
    EXPECT_EQ(BlackOf(after), WhiteOf(before));
    EXPECT_EQ(UndoName(t), "Game Switch");
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), records);
}

TEST_F(GameListDragTest, APlayerDroppedOnAnotherGameChangesPlacesWithThePlayerThere) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    short first = list->RowGame(0), second = list->RowGame(1);
    GAME s = Game(first), g = Game(second);
    short mover = WhiteOf(s), partner = BlackOf(s), displaced = BlackOf(g), opponent = WhiteOf(g);
    std::string records = Records(*t);

    // Cancelled: nothing changes and no operation is left behind.
    std::string undoBefore = UndoName(t);
    alerts.Answer(0);
    ASSERT_TRUE(Drag(list, 0, White, 1, Black));
    EXPECT_EQ(alerts.Last(), "Switch " + Name(mover) + " and " + Name(displaced) + "?");
    EXPECT_EQ(Records(*t), records);
    EXPECT_EQ(UndoName(t), undoBefore);

    alerts.Answer(1);
    ASSERT_TRUE(Drag(list, 0, White, 1, Black));
    EXPECT_EQ(WhiteOf(Game(second)), opponent);
    EXPECT_EQ(BlackOf(Game(second)), mover);
    EXPECT_EQ(WhiteOf(Game(first)), displaced);
    EXPECT_EQ(BlackOf(Game(first)), partner);
    EXPECT_EQ(Player(t, mover).Game(1), second);
    EXPECT_EQ(Player(t, displaced).Game(1), first);
    EXPECT_EQ(UndoName(t), "Game Switch");
    application->StandardAction(CmdUndo);
    EXPECT_EQ(Records(*t), records) << "one undo puts both games back";
}

TEST_F(GameListDragTest, APlayerDroppedOnTheByePairsWithItsPlayerAndHisOpponentTakesTheBye) {
    GameList* list = PairedRound(7);
    ASSERT_NE(list, nullptr);
    long byeRow = -1;
    for (long row = 0; row < list->Count(); ++row)
        if (Game(list->RowGame(row)).player2 < 0) byeRow = row;
    ASSERT_GE(byeRow, 0);
    short source = list->RowGame(0), bye = list->RowGame(byeRow);
    GAME s = Game(source), b = Game(bye);
    short mover = WhiteOf(s), partner = BlackOf(s), byePlayer = b.player1;
    alerts.Answer(1);
    ASSERT_TRUE(Drag(list, 0, White, byeRow, Black));
    EXPECT_EQ(alerts.Last(), "Pair " + Name(mover) + " and " + Name(byePlayer) + "?");
    GAME paired = Game(bye), left = Game(source);
    EXPECT_EQ(paired.player1, byePlayer);
    EXPECT_EQ(paired.player2, mover);
    EXPECT_EQ(paired.result, ResultNone);
    EXPECT_EQ(paired.board, s.board) << "the new game takes the old one's board";
    EXPECT_EQ(left.player1, partner);
    EXPECT_LT(left.player2, 0);
    EXPECT_EQ(left.result, b.result) << "the partner has the bye as it was";
    EXPECT_EQ(Player(t, mover).Game(1), bye);
}

TEST_F(GameListDragTest, DropsThatCannotBeMadeAreRefusedAndChangeNothing) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    // A result on the second game of the list.
    PickGameRow(list, 1);
    TypeGameKey(list, 'w');
    std::string records = Records(*t);
    alerts.ExpectAlert();
    ASSERT_TRUE(Drag(list, 0, White, 1, Black));
    EXPECT_EQ(alerts.Last(), "Can't do switch if game has recorded result");
    EXPECT_EQ(Records(*t), records);
    // The cell dragged from is no place to drop.
    EPOINT p{};
    ASSERT_TRUE(GameListTestAccess::WindowPoint(list, 0, White, p));
    list->SendDragMessageInit(GameListTestAccess::EventPoint(list, p));
    EXPECT_FALSE(list->IsValidDrop(GameListDragKind, list->ScrollView(), p));
    EXPECT_FALSE(list->CanAcceptDropFrom(GameListDragKind, nullptr)) << "only from this window";
}

TEST_F(GameListDragTest, InRoundOneAPlayerCanBeMovedIntoTheOtherSection) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    long reserveRow = RowIn(list, 1);
    ASSERT_GE(reserveRow, 0);
    long openRow = reserveRow == 0 ? 2 : 0;
    short source = list->RowGame(openRow), target = list->RowGame(reserveRow);
    GAME s = Game(source), g = Game(target);
    short mover = WhiteOf(s), partner = BlackOf(s), displaced = BlackOf(g);
    // Moved, paired in the displaced player's place, and the displaced player gets a bye
    // rather than being withdrawn; the partner left alone wins by default.
    alerts.Answer(1); // Switch to Section RES
    alerts.Answer(1); // Switch the two
    alerts.Answer(0); // Withdraw? No
    ASSERT_TRUE(Drag(list, openRow, White, reserveRow, Black));
    ASSERT_EQ(alerts.Texts().size(), 3u);
    EXPECT_EQ(alerts.Texts()[0], "Switch " + Name(mover) + " to Section RES");
    EXPECT_EQ(alerts.Texts()[2], "Withdraw " + Name(displaced) + "?");
    EXPECT_EQ(Player(t, mover).section, Line(t, 1).id);
    EXPECT_EQ(BlackOf(Game(target)), mover);
    GAME left = Game(source);
    EXPECT_EQ(left.player1, partner);
    EXPECT_LT(left.player2, 0);
    EXPECT_EQ(left.result, ResultWin);
    GAME bye = Game(Player(t, displaced).Game(1));
    EXPECT_EQ(bye.player1, displaced);
    EXPECT_LT(bye.player2, 0);
    EXPECT_EQ(bye.result, ResultFullBye);
    EXPECT_EQ(Player(t, displaced).status, 0);
    EXPECT_EQ(UndoName(t), "Section/Game Switch");
}

TEST_F(GameListDragTest, TwoByesAreOfferedToThePairingDialog) {
    GameList* list = PairedRound(7, 3);
    ASSERT_NE(list, nullptr);
    std::vector<long> byes;
    for (long row = 0; row < list->Count(); ++row)
        if (Game(list->RowGame(row)).player2 < 0) byes.push_back(row);
    ASSERT_EQ(byes.size(), 2u) << "one bye in each section";
    short mover = Game(list->RowGame(byes[0])).player1;
    short stays = Game(list->RowGame(byes[1])).player1;
    ASSERT_NE(Player(t, mover).section, Player(t, stays).section);
    alerts.Answer(1); // Switch to the other section
    bool shown = false;
    dialogs.Expect("PairingDialog").Then([&](EDialog&) { shown = true; }).Press(2);
    ASSERT_TRUE(Drag(list, byes[0], White, byes[1], Black));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Player(t, mover).section, Player(t, stays).section)
        << "the section change stays when the pairing is cancelled";
    EXPECT_EQ(UndoName(t), "Section/Game Switch");
}

TEST_F(GameListDragTest, TheCellUnderTheDragIsFramed) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    auto* window = static_cast<QWidget*>(list->PlatformWindow());
    window->resize(900, 300);
    application->ApplLoopTask();
    EPOINT from{}, to{};
    ASSERT_TRUE(GameListTestAccess::WindowPoint(list, 0, White, from));
    ASSERT_TRUE(GameListTestAccess::WindowPoint(list, 2, Black, to));
    list->SendDragMessageInit(GameListTestAccess::EventPoint(list, from));
    EXPECT_TRUE(application->CheckInternalDragOver(GameListDragKind, list->ScrollView(), list, to));
    EXPECT_EQ(list->DropTargetState(), 1);
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("game_list_drag.png"))));
    application->CheckInternalDragOver(GameListDragKind, list->ScrollView(), nullptr, EPOINT{});
    EXPECT_EQ(list->DropTargetState(), 0) << "the frame goes when the drag leaves";
}

// Random drops over a round with a bye in each section, every question answered at
// random (a move to the other section always accepted, so that two byes reach the
// pairing dialog, which is cancelled): afterwards every player's game of the round names
// him, every game listed is its players' game, and one undo per drop gives the
// tournament back to the byte.
TEST_F(GameListDragTest, RandomDropsKeepPlayersAndGamesInStep) {
    GameList* list = PairedRound(9, 5);
    ASSERT_NE(list, nullptr);
    std::mt19937 random(20261216);
    alerts.AnswerEach([&random](const std::string& text) {
        return text.find("to Section") != std::string::npos ? 1 : static_cast<int>(random() % 2);
    });
    std::vector<std::string> history{Records(*t)};
    for (int drop = 0; drop < 40; ++drop) {
        long rows = list->Count();
        long fromRow = static_cast<long>(random() % rows), toRow = static_cast<long>(random() % rows);
        long fromSide = static_cast<long>(random() % 2), toSide = static_cast<long>(random() % 2);
        GAME source = Game(list->RowGame(fromRow)), target = Game(list->RowGame(toRow));
        if (source.player2 < 0 && fromSide == Black) continue; // nobody to drag
        if (fromRow == toRow && fromSide == toSide) continue;
        ScriptedDialogs pairing;
        bool twoByes = source.player2 < 0 && target.player2 < 0 && toSide == Black && fromRow != toRow;
        if (twoByes) pairing.Expect("PairingDialog").Press(2);
        std::string before = Records(*t);
        ASSERT_TRUE(Drag(list, fromRow, fromSide, toRow, toSide));
        if (Records(*t) != before) history.push_back(Records(*t));
        for (short n = 0; n < t->PlayerCount(); ++n) {
            INDIVIDUAL p = Player(t, n);
            if (p.Game(1) < 0) continue;
            GAME g = Game(p.Game(1));
            EXPECT_TRUE(g.player1 == n || g.player2 == n) << p.base.name << " after drop " << drop;
        }
        for (long row = 0; row < list->Count(); ++row) {
            GAME g = Game(list->RowGame(row));
            for (short side : {g.player1, g.player2}) {
                if (side >= 0) {
                    EXPECT_EQ(Player(t, side).Game(1), list->RowGame(row)) << "drop " << drop;
                }
            }
        }
    }
    EXPECT_GT(history.size(), 5u) << "most drops changed something";
    // Back, drop by drop.
    while (history.size() > 1) {
        history.pop_back();
        application->StandardAction(CmdUndo);
        application->ApplLoopTask();
        EXPECT_EQ(Records(*t), history.back()) << history.size();
    }
}

TEST_F(GameListDragTest, InLaterRoundsAPastMeetingIsNamedAndSectionsStayApart) {
    GameList* list = PairedRound(8);
    ASSERT_NE(list, nullptr);
    list->DoGoAway();
    DecideRound(t, 1);
    Select(t, {0, 1});
    dialogs.Expect("RoundToPairDialog").Press(1);
    dialogs.Expect("RoundToPairDialog").Press(1);
    Choose(10301);
    Choose(10310);
    list = CurrentGameList;
    ASSERT_NE(list, nullptr);
    application->ApplLoopTask();
    // Row 0's White player dragged onto the cell of his opponent's round-1 opponent.
    long openRow = RowIn(list, 0);
    ASSERT_GE(openRow, 0);
    GAME s = Game(list->RowGame(openRow));
    short mover = WhiteOf(s), partner = BlackOf(s);
    GAME first = Game(Player(t, partner).Game(1));
    short met = first.player1 == partner ? first.player2 : first.player1;
    long row = list->GameRow(Player(t, met).Game(2));
    ASSERT_GE(row, 0);
    ASSERT_NE(row, openRow) << "the pairing does not repeat round 1";
    GAME g = Game(list->RowGame(row));
    long side = WhiteOf(g) == met ? White : Black;
    std::string records = Records(*t);
    alerts.Answer(0);
    ASSERT_TRUE(Drag(list, openRow, White, row, side));
    EXPECT_EQ(alerts.Last(), Name(met) + " and " + Name(partner) + " have played\nSwitch " + Name(mover) +
                                 " and " + Name(met) + "?");
    EXPECT_EQ(Records(*t), records);

    // A player of the other section is out of reach after round 1.
    long reserveRow = RowIn(list, 1);
    ASSERT_GE(reserveRow, 0);
    alerts.ExpectAlert();
    ASSERT_TRUE(Drag(list, openRow, White, reserveRow, Black));
    EXPECT_EQ(alerts.Last(), "Can't switch players in different sections");
    EXPECT_EQ(Records(*t), records);
}
