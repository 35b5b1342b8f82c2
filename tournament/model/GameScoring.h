// What a game is worth: result codes in half points for each side, byes, and the
// walker over the individual games of a multi-game match.
#pragma once

#include "model/GameCredit.h"
#include "model/TourneyRecords.h"

class Tournament;

// The half points of one side of a game; played is TRUE exactly when the game was
// played over the board. An absent side gets 0; a bye is read from player 1.
long GameResult(const GAME* game, LOGICAL side1, LOGICAL& played);

// Makes game a bye of player with the given result (the caller sets player 1's round).
void GenerateBye(const INDIVIDUAL* player, GAME* game, short result);

// Walks the individual games of the match at matchGame: the count comes from its first
// match record, bounded by the records the game store holds.
struct WMATCH {
    Tournament* tournament = nullptr;
    short matchGame = NoRecord;
    long games = 0;

    void Setup(Tournament* owner, short match);
    long MaxGames() const { return games; }
    // Record number of game i (entry i mod 5 of match record matchGame + 1 + i div 5);
    // -1 when the entry is empty or names no game record.
    short Game(long i) const;
    // The first match record is there whatever its count says.
    long RecordsUsed() const { return (games - 1) / MatchEntries + 1; }
};
