// The result dialog.
#include "windows/ResultEntry.h"

#include "model/PlayerNames.h"
#include "windows/TeamMatchDialog.h"
#include "base/Utf8.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// Enters the result of a game, bye or team match and stores it with its side effects. The dialog
// works on its own copy of the game and speaks of White and Black, while the record counts results
// from player one's side; flip links the two views in both directions. Withdrawals and a single
// player's link to the game are written on acceptance, and EnterGameResult then stores the result
// and rescores. Boards of a team match are stored as soon as their own dialog is accepted, so they
// outlive a cancel here.
enum : long {
    HeadingItem = 3,
    FirstChoiceItem = 4, // items 4 to 11: choices 0 to 7
    WhiteWonItem = 4,
    BlackWonItem = 5,
    DrawItem = 6,
    NoResultItem = 7,
    HalfEachItem = 8,
    WhiteForfeitItem = 9,
    BlackForfeitItem = 10,
    DoubleForfeitItem = 11,
    WhiteWithdrawsItem = 12,
    BlackWithdrawsItem = 13,
    BoardsItem = 14,
};

constexpr long Choices = 8;
constexpr long NoResultChoice = 3;
constexpr size_t ShownNameBytes = 25;

// The name as the dialog's labels show it, cut to 25 characters.
std::string ShownName(Tournament& t, short record) {
    INDIVIDUAL p;
    if (!t.GetIndividual(record, &p)) return "";
    char name[PlayerNameSize];
    FormatName(&p, name, 0, &t);
    CutAtCharacter(name, ShownNameBytes + 1);
    return name;
}

LOGICAL IsTeamRecord(Tournament& t, short record) {
    INDIVIDUAL p;
    return t.GetIndividual(record, &p) && p.IsTeam() ? TRUE : FALSE;
}

} // namespace

ResultsDialogClass::ResultsDialogClass(Tournament& t, const GAME* g, short n)
    : EDialog("ResultsDialog", 14), tournament(t), game(*g), index(n) {
    // With two players flip means that player two had White. With one it means that the player
    // sits in the player two slot, so round2 is the round that counts.
    if (game.player1 >= 0 && game.player2 >= 0) {
        first = game.player1;
        second = game.player2;
        flip = game.white ? FALSE : TRUE;
    } else if (game.player1 >= 0) {
        first = game.player1;
    } else {
        first = game.player2;
        flip = TRUE;
    }
}

long ResultsDialogClass::ResultToChoice(short code) const {
    long r = code;
    // Wins, losses and forfeit wins change sign with the side. If player one won with Black, 1
    // becomes -1, which is choice 1, Black won.
    if (r >= -2 && r <= 2 && flip) r = -r;
    // A full bye has no button of its own and shows as choice 0, the full point.
    if (r == ResultFullBye) r = 1;
    for (long c = 0; c < Choices; ++c)
        if (ResultCodes[c] == r) return c;
    return NoChoice;
}

// The choice must be 0 to 7, as it indexes the table. No result, half each and double forfeit read
// the same from both sides and keep their codes; with flip, choice 5 gives -2.
short ResultsDialogClass::ChoiceToResult(long c) const {
    short r = ResultCodes[c];
    if (flip && c != 3 && c != 4 && c != 7) r = static_cast<short>(-r);
    return r;
}

long ResultsDialogClass::BoxOf(short player) const {
    // A single player uses the first withdraw box even when flip is set, because the other one is
    // hidden.
    if (player == first) return flip && !SinglePlayer() ? BlackWithdrawsItem : WhiteWithdrawsItem;
    return flip ? WhiteWithdrawsItem : BlackWithdrawsItem;
}

void ResultsDialogClass::Initialize() {
    char heading[160];
    if (SinglePlayer()) {
        std::string name = ShownName(tournament, first);
        std::snprintf(heading, sizeof heading, "Round %d, Byes/Unplayed Games for %s",
                      flip ? game.round2 : game.round1, name.c_str());
        const char* labels[] = {"Full Point",   "No Points",   "Half Point",  "Delete",
                                "Forfeit Draw", "Forfeit Win", "Forfeit Loss"};
        // The same buttons get new labels for a single player, so their order must match
        // ResultCodes: label 3, Delete, stands on the no-result button.
        for (long c = 0; c < 7; ++c)
            SetText(FirstChoiceItem + c, labels[c]);
        MakeVisible(DoubleForfeitItem, FALSE);
        SetText(WhiteWithdrawsItem, (name + " Withdraws").c_str());
        MakeVisible(BlackWithdrawsItem, FALSE);
    } else {
        if (game.round1 != game.round2)
            std::snprintf(heading, sizeof heading, "Board %d, Cross-Round", game.board);
        else
            std::snprintf(heading, sizeof heading, "Board %d, Round %d", game.board, game.round1);
        std::string white = ShownName(tournament, flip ? second : first);
        std::string black = ShownName(tournament, flip ? first : second);
        SetText(WhiteWonItem, (white + " Won").c_str());
        SetText(BlackWonItem, (black + " Won").c_str());
        SetText(WhiteForfeitItem, (white + " Won By Forfeit").c_str());
        SetText(BlackForfeitItem, (black + " Won By Forfeit").c_str());
        SetText(WhiteWithdrawsItem, (white + " Withdraws").c_str());
        SetText(BlackWithdrawsItem, (black + " Withdraws").c_str());
    }
    SetText(HeadingItem, heading);
    InitializeWithdrawals();
    Choose(ResultToChoice(game.result));
    LOGICAL team = IsTeamRecord(tournament, first);
    MakeVisible(BoardsItem, team);
    // A team without a result yet goes straight to the board entry, as if its item had been
    // clicked. This comes last because Command may replace the choice set above.
    if (team && game.result == ResultNone) Command(BoardsItem, 0, 0);
}

void ResultsDialogClass::InitializeWithdrawals() {
    for (short player : {first, second}) {
        INDIVIDUAL p;
        if (player < 0 || !tournament.GetIndividual(player, &p)) continue;
        ButtonSet(BoxOf(player), p.status != 0 ? TRUE : FALSE);
    }
}

void ResultsDialogClass::Choose(long c) {
    choice = c;
    RadioButtonSet(FirstChoiceItem, Choices, c);
}

long ResultsDialogClass::Command(long tag, long, long) {
    if (tag >= FirstChoiceItem && tag < FirstChoiceItem + Choices) {
        long c = tag - FirstChoiceItem;
        Choose(c);
        // Goes back to the stored statuses before the forfeit ticks are set, so changing from
        // double forfeit to a White forfeit win clears White's tick again. Ticks made by hand are
        // reset too.
        if (c != NoResultChoice) InitializeWithdrawals();
        if (c == 5 || c == 7) ButtonSet(BlackWithdrawsItem, TRUE);
        if (c == 6 || c == 7) ButtonSet(WhiteWithdrawsItem, TRUE);
    } else if (tag == BoardsItem) {
        // The withdraw boxes flip themselves.
        short boards = ResultNone;
        if (EnterTeamGames(tournament, index, boards)) {
            boardsEntered = TRUE;
            boardsResult = boards;
            long c = ResultToChoice(boards);
            // The boards set the choice only for a win, loss or draw, and don't override a forfeit
            // or half-point choice already made.
            if (c >= 0 && c <= 2 && choice >= 0 && choice <= 3) Choose(c);
        }
    }
    return 1;
}

void ResultsDialogClass::OnAcceptance() {
    if (choice >= 0 && choice < Choices) {
        short chosen = ChoiceToResult(choice);
        // A full bye is shown as a win, so accepting it unchanged must not turn it into an
        // ordinary win.
        if (!(game.result == ResultFullBye && chosen == ResultWin)) game.result = chosen;
    }
    LOGICAL deleted = SinglePlayer() && game.result == ResultNone ? TRUE : FALSE;
    for (short player : {first, second}) {
        INDIVIDUAL p;
        if (player < 0 || !tournament.GetIndividual(player, &p)) continue;
        LOGICAL box = ButtonRead(BoxOf(player)) ? TRUE : FALSE;
        // Only a change between zero and nonzero is stored: a player with status 2 whose box stays
        // ticked keeps the 2.
        if (p.status == 0 && box)
            p.status = 1;
        else if (p.status != 0 && !box)
            p.status = 0;
        else
            continue;
        tournament.PutIndividual(player, &p, PutsStatus);
    }
    if (!SinglePlayer()) return;
    // Read again after the statuses were stored, so this copy carries the new one.
    INDIVIDUAL p;
    long round = flip ? game.round2 : game.round1;
    if (!tournament.GetIndividual(first, &p) || round < 1 || round > MaxRounds) return;
    // Deleting a bye clears the player's link for the round; otherwise it points to this game.
    // Rounds count from 1, the array from 0.
    short wanted = deleted ? NoRecord : index;
    if (p.Game(round) == wanted) return;
    p.games[round - 1] = wanted;
    tournament.PutIndividual(first, &p, PutsGames);
}

long ResultsDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 1390;
    anchor = "dialogboxgameresult";
    return 1;
}

LOGICAL TypedResult(long key, short& code) {
    switch (std::toupper(static_cast<int>(key))) {
    case 'W':
    case '1':
        code = ResultWin;
        return TRUE;
    case 'D':
    case '=':
        code = ResultDraw;
        return TRUE;
    case 'L':
    case '0':
        code = ResultLoss;
        return TRUE;
    case 'F':
        code = ResultDoubleForfeit;
        return TRUE;
    case 'N':
        code = ResultNone;
        return TRUE;
    default:
        // code is left as it was.
        return FALSE;
    }
}

long EnterGameResult(Tournament& t, GAME* game, short index) {
    ResultsDialogClass dialog(t, game, index);
    long accepted = dialog.Process();
    // The boards are stored already: a match left unscored beside them would disagree.
    if (!accepted && !dialog.BoardsEntered()) return 0;
    game->result = accepted ? dialog.Result() : dialog.BoardsResult();
    // Stored before rescoring, which is given only the game's index and not the result.
    t.ResetResult(index, game->result);
    t.RescoreGame(index);
    return accepted;
}
