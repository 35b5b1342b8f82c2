// Byes asked for in advance: the twelve rounds of one player with their state, set to
// full-, half- or zero-point byes or none, and stored as bye records in the player's
// round slots, which the pair command then leaves out.
#pragma once

#include "documents/DialogSelectList.h"
#include "shell/EDialog.h"
#include "documents/EList.h"
#include "model/Tournament.h"

// The state of a round: nothing, a game with an opponent (not changed here), or a bye
// of zero, half or a full point.
enum BYESTATUS : long { ByeNone = 0, ByePaired = 1, ByeZero = 2, ByeHalf = 3, ByeFull = 4 };

inline constexpr const char* RequestedByeQuestion = "Is this a requested bye?\nRequested byes are listed "
                                                    "differently\non the pairing sheet from odd player byes";

// The state a round slot's game gives; none for no game.
BYESTATUS ByeStatusOf(const GAME* game);
// The result that stores a state (a requested full point unless oddPlayer); 99 for none.
short ByeResultOf(BYESTATUS status, LOGICAL oddPlayer);

// The player's twelve rounds: "Round %d" with the state's suffix.
class ByeRoundsSelectList : public DialogSelectList {
  public:
    ByeRoundsSelectList(INDIVIDUAL* player, Tournament* t);
    ~ByeRoundsSelectList() override;

    LOGICAL GetTextLine(long row, char* text) override;
    // Ignored for a paired round.
    void SetByeValue(long round, BYESTATUS status);
    BYESTATUS Status(long round) const { return current[round - 1]; }
    // Half points of the byes asked for: a half counts 1, a full 2.
    long TotalByes() const;
    // Writes the changed rounds into the player's slots; answers how many changed.
    long CopyInfo();
    EList& Rounds() { return rounds; }

  private:
    INDIVIDUAL* player;
    Tournament* tournament;
    EList rounds; // the rows: round index 0 to 11
    BYESTATUS current[MaxRounds];
    BYESTATUS initial[MaxRounds];
};

// "ByesDialog": 3 the title, 4 the rounds, 5 to 8 the chosen rounds to a full, half or
// zero-point bye or none.
class ByesDialogClass : public EDialog {
  public:
    ByesDialogClass(Tournament& t, INDIVIDUAL* player);

    void Initialize() override;
    long Command(long tag, long, long) override;
    void OnAcceptance() override;
    long HelpIDs(long& id, const char*& anchor) override;

    void ChangeSelectedTo(BYESTATUS status);
    LOGICAL Changed() const { return changed; }

  private:
    Tournament& tournament;
    INDIVIDUAL* player;
    ByeRoundsSelectList list;
    LOGICAL changed = FALSE;
};

// The byes dialog for a player; TRUE when accepted with a round changed. The caller
// stores the player record (its slots may have changed).
LOGICAL EnterByes(Tournament& t, INDIVIDUAL* player);
