// The credit of one game for one side: what scores, tie-breaks, wall charts and rating
// reports count of it.
#pragma once

struct GAMECREDIT {
    long points = 0;      // half points counted in the score
    long games = 0;       // games counted: 1, or the games of a multi-game match
    long otherPoints = 0; // the second score of the game (half points)
    long played = 0;      // games played over the board
};
