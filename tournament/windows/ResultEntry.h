// The result of one game (or of a bye or unplayed game) entered in a dialog that speaks
// of the white and the black player whatever their order in the game record; the same
// dialog records withdrawals and opens the board-by-board entry of a team match.
#pragma once

#include "shell/EDialog.h"
#include "model/Tournament.h"

// The results behind the dialog's radio buttons, in order: side one won, side two won,
// draw, no result, unplayed with half a point each, forfeit wins of side one and two,
// double forfeit.
inline constexpr short ResultCodes[8] = {1, -1, 0, 99, 98, 2, -2, -98};
inline constexpr long NoChoice = 8;

// "ResultsDialog".
class ResultsDialogClass : public EDialog {
  public:
    ResultsDialogClass(Tournament& t, const GAME* game, short index);

    void Initialize() override;
    void InitializeWithdrawals();
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // The choice (0 to 7, 8 none) of a result, and back, as seen from White.
    long ResultToChoice(short code) const;
    short ChoiceToResult(long choice) const;
    // The result accepted.
    short Result() const { return game.result; }
    // Whether the boards of the team match were entered and accepted, whatever becomes
    // of this dialog, and the match result they give.
    LOGICAL BoardsEntered() const { return boardsEntered; }
    short BoardsResult() const { return boardsResult; }

  private:
    void Choose(long choice);
    LOGICAL SinglePlayer() const { return second < 0 ? TRUE : FALSE; }
    // The withdraw box of a player shown.
    long BoxOf(short player) const;

    Tournament& tournament;
    GAME game;
    short index;
    short first = NoRecord;  // the players shown: the game's, or its only one
    short second = NoRecord; // none for a bye or unplayed game
    LOGICAL flip = FALSE;    // the second player had white, or the only one is player two
    long choice = NoChoice;
    LOGICAL boardsEntered = FALSE;
    short boardsResult = ResultNone;
};

// The result of a key typed for a game (quick entry), from the first side's point of
// view: W, D and L, or as a score sheet writes them 1, = and 0; F a double forfeit and N
// none; FALSE for a key that names none.
LOGICAL TypedResult(long key, short& code);

// Runs the dialog on game index; when accepted, the game's new result is stored (a team
// match's boards follow it) and the players' scores with it. Boards of a team match
// entered in it stay entered when the dialog is left: the match then takes the result
// they give. The dialog's answer.
long EnterGameResult(Tournament& t, GAME* game, short index);
