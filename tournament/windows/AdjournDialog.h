// The dialog that asks what result to assume for an unfinished game of an earlier round
// ("AdjournedDialog"), the question the pair command gives the pairing of a Swiss round.
#pragma once

#include "shell/EDialog.h"
#include "model/Tournament.h"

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
