// Unfinished games of earlier rounds before a Swiss round is paired: for each one the
// director says what result to assume, and the assumed points join both players'
// scores for this pairing only. The games themselves keep no result.
#pragma once

#include "shell/EDialog.h"
#include "model/Tournament.h"

// Asks for every game of rounds 1 to roundsDone of the working set that has no result,
// each once; FALSE when the director cancelled (points already added stay).
LOGICAL HandleAdjournedGames(Tournament& t, long roundsDone);
// The dialog for one game: results receives the white and the black choice in half
// points (0 to 2). TRUE on OK.
LOGICAL TestAdjournedGame(Tournament& t, const GAME* game, long* results);

// "AdjournedDialog".
class AdjournDialogClass : public EDialog {
  public:
    AdjournDialogClass(Tournament& t, const GAME* game);

    void Initialize() override;
    long Command(long tag, long, long) override;
    long HelpIDs(long& id, const char*& anchor) override;

    // The white and the black choice.
    long White() const { return white; }
    long Black() const { return black; }

  private:
    Tournament& tournament;
    GAME game;
    long white = 1;
    long black = 1;
};
