// A team match entered board by board: the board games built from the two rosters, their
// results typed or entered in the result dialog, the game points of both teams, and the
// board order of the players fixed in a dialog of its own.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "model/GameScoring.h"
#include "windows/TeamMembersDialog.h"
#include "model/Tournament.h"

#include <memory>

inline constexpr const char* SelectOneGameText = "Select One Game to Start Quick Entry";

class TeamScoreDialogClass;

// The board games of a match, one row per board: board, marks, scores and the players
// of the left and the right team.
class TeamGamesSelectList : public DialogSelectList {
  public:
    TeamGamesSelectList(TeamScoreDialogClass* dialog, Tournament& t, long boards);
    ~TeamGamesSelectList() override;

    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    // Quick entry of the chosen board's result: W, D, L, F and N, and 1, = and 0 as a score
    // sheet writes them.
    long NavigatorKeystroke(long key, unsigned long modifiers) override;
    long NavigatorSearch() override { return FocusItem(); }

    EList& Boards() { return boards; }

  private:
    TeamScoreDialogClass* dialog;
    Tournament& tournament;
    EList boards; // the board game of each board, -1 none
};

// The players of each board of one team, moved up and down to fix the board order.
class TeamOrderSelectList : public DialogSelectList {
  public:
    explicit TeamOrderSelectList(Tournament& t);
    ~TeamOrderSelectList() override;

    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    EList& Members() { return members; }

  private:
    Tournament& tournament;
    EList members; // one member record per board, -1 none
};

// "TeamScoreDialog".
class TeamScoreDialogClass : public EDialog {
  public:
    TeamScoreDialogClass(Tournament& t, short matchGame);
    ~TeamScoreDialogClass() override;

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    void SetListsFromRosters();
    void SetRostersFromLists();
    // Shows the game points; answers the match result that the boards give.
    short UpdateScores();
    // The result dialog for the chosen board.
    void EnterResult();
    void FixBoardOrder();
    void DoneWithScores();

    // A typed result for the chosen board (quick entry); 2 for a key not taken.
    long QuickEntry(long key, unsigned long modifiers);

    LOGICAL LeftIsTeam2() const { return leftIsTeam2; }
    const GAME& Match() const { return match; }
    long BoardCount() const { return boards; }
    short MatchResult() const { return result; }
    // The member lists of the teams of player 1 and 2 of the match.
    TeamMembersSelectList& MembersOf(LOGICAL firstTeam) { return firstTeam != leftIsTeam2 ? *left : *right; }

  private:
    void RefreshMembers(LOGICAL leftSide);
    // Stores the result of the board of the row and brings the dialog up to date.
    void StoreBoardResult(long row, short boardResult);
    // The result dialog for a board game; its members' scores follow when accepted.
    LOGICAL EnterBoardResult(short number, GAME* g);

    Tournament& tournament;
    short matchGame;
    GAME match{};
    INDIVIDUAL team1{}, team2{};
    LOGICAL have1 = FALSE, have2 = FALSE;
    LOGICAL leftIsTeam2 = FALSE; // the team with white stands on the left
    long boards = 0;
    int16_t points1 = 0, points2 = 0;
    short result = ResultNone;
    std::unique_ptr<TeamGamesSelectList> games;
    std::unique_ptr<TeamMembersSelectList> left, right;
};

// "TeamBoardFixDialog": the players of each board, left and right, in board order.
class TeamBoardFixDialogClass : public EDialog {
  public:
    TeamBoardFixDialogClass(TeamOrderSelectList* left, TeamOrderSelectList* right);

    void Initialize() override;
    long Command(long tag, long, long) override;
    long HelpIDs(long& id, const char*& anchor) override;

  private:
    TeamOrderSelectList* left;
    TeamOrderSelectList* right;
};

// Runs the team match dialog on a match; when accepted, result receives the match
// result the boards give (99, 1, 0 or -1) and TRUE is answered.
LOGICAL EnterTeamGames(Tournament& t, short matchGame, short& result);
