// Unfinished games of earlier rounds before a Swiss round is paired: for each one the
// director says what result to assume, and the assumed points join both players'
// scores for this pairing only, and its Redo. The games themselves keep no result.
#pragma once

#include "model/Tournament.h"
#include "pairing/PairingEngine.h"

#include <vector>

// Asks ask for every game of rounds 1 to roundsDone of the working set that has no
// result, each once; FALSE when the director cancelled (points already added stay).
// Without a question nothing is assumed. settled receives each player given points.
LOGICAL HandleAdjournedGames(Tournament& t, long roundsDone,
                             LOGICAL (*ask)(Tournament& t, const GAME* game, long* results),
                             std::vector<short>& settled);
// The player who had white in the game and the one who had black.
void GameColours(const GAME& g, short& white, short& black);
