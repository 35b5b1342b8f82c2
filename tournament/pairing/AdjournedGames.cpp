// Unfinished games settled before pairing.
#include "pairing/AdjournedGames.h"

#include <algorithm>

void GameColours(const GAME& g, short& white, short& black) {
    white = g.white ? g.player1 : g.player2;
    black = g.white ? g.player2 : g.player1;
}

namespace {

void AddPoints(Tournament& t, short record, long halfPoints, std::vector<short>& settled) {
    INDIVIDUAL p;
    if (!t.GetIndividual(record, &p)) return;
    p.score = static_cast<int16_t>(p.score + halfPoints);
    t.PutIndividual(record, &p, PutsQuiet);
    if (std::find(settled.begin(), settled.end(), record) == settled.end()) settled.push_back(record);
}

} // namespace

LOGICAL HandleAdjournedGames(Tournament& t, long roundsDone,
                             LOGICAL (*ask)(Tournament& t, const GAME* game, long* results),
                             std::vector<short>& settled) {
    if (!ask) return TRUE;
    for (long i = 0; i < t.WorkingSetCount(); ++i) {
        short record = static_cast<short>(t.WorkingSet()[i].player);
        INDIVIDUAL p;
        if (!t.GetIndividual(record, &p)) continue;
        for (long k = 0; k < roundsDone && k < MaxRounds; ++k) {
            GAME g;
            if (!t.GetGame(p.games[k], &g) || g.result != ResultNone) continue;
            // Each game is asked once: from its first player, or, for a game its first
            // player meets only in a later round, from the player who meets it now.
            LOGICAL fromHere = g.player1 == record && g.player2 >= 0 ? TRUE : g.round1 > roundsDone;
            if (!fromHere) continue;
            long results[2] = {1, 1};
            if (!ask(t, &g, results)) return FALSE;
            short white, black;
            GameColours(g, white, black);
            AddPoints(t, white, results[0], settled);
            AddPoints(t, black, results[1], settled);
        }
    }
    return TRUE;
}
