// Pairing two players by hand: a forced pairing for a round not yet paired or in place
// of existing pairings, the correction of the players of a game, and the board number
// of games.
#pragma once

#include "shell/EDialog.h"
#include "windows/PlayerSelectList.h"
#include "model/Tournament.h"

#include <memory>

inline constexpr const char* SelfPairingText = "Pairing Player with Him/Herself";
inline constexpr const char* OtherPairingsText = "Player(s) have other pairings. Replace with this pairing?";
inline constexpr const char* SkippingRoundsText = "Skipping over rounds. Are you sure?";
inline constexpr const char* WithdrawnQuestion = "Should %s be withdrawn?";
inline constexpr const char* ReactivateQuestion = "Should %s be made active again";

// "PairingDialog".
class PairingDialogClass : public EDialog {
  public:
    PairingDialogClass(Tournament& t, short section);

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    // The round boxes checked: rounds 1 to 12, and a question when one skips rounds.
    LOGICAL CheckRoundBoxes(long& round1, long& round2);
    LOGICAL ReportInfo(long& board, long& round1, long& round2, long& player1, long& player2);
    // A correction of a game: its players, board and rounds as they were.
    void SetModification(long player1, long player2, long board, long round1, long round2);
    // The new game's record number after acceptance; -1 before.
    short NewGame() const { return newGame; }

  private:
    // Whether a player should leave the tournament or come back.
    void CheckForWithdrawal(short player, const SECTION& section, long round);
    void CheckForReinstatement(short player);

    Tournament& tournament;
    short section;
    std::unique_ptr<PlayerSelectList> whiteList, blackList;
    long nextRound = 1;
    LOGICAL correction = FALSE;
    long oldPlayers[2] = {-1, -1};
    long oldBoard = 0, oldRounds[2] = {1, 1};
    // What Verify read, used by OnAcceptance.
    long board = 0, rounds[2] = {1, 1}, players[2] = {-1, -1};
    LOGICAL replace = FALSE;
    short newGame = NoRecord;
};

// "NewBoardDialog": the board number of a game.
class NewBoardDialogClass : public EDialog {
  public:
    explicit NewBoardDialogClass(long board);

    void Initialize() override;
    LOGICAL Verify() override;
    long HelpIDs(long& id, const char*& anchor) override;

    long Board() const { return board; }

  private:
    long board;
};

// The force-pairing command (CmdForcePairing) in the section selected in the sections window.
void ForcePairing(Tournament& t);
// The pairing dialog preset with a game's players, rounds and board; the caller holds
// the undo operation. The dialog's answer.
long CorrectPairings(Tournament& t, const GAME& game);
