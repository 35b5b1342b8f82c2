// Tie-breaks: fifteen systems computed for every listed player in one two-pass sweep
// over the games, the choice of up to five active codes, and the standings order.
#pragma once

#include "base/BaseTypes.h"
#include "model/GameCredit.h"
#include "model/TieBreakNames.h"

inline constexpr int TieBreakRounds = 12;

extern const short USCFTeamBreakers[4];

// Fills order (the active codes, at most five, ended by 0) from a tournament's five
// codes (codes outside 1-15 unused).
void ChooseTieBreakOrder(const short list[TieBreakListSize], LOGICAL uscfTeamBreakers, LOGICAL restricted,
                         LOGICAL teamMode, short order[TieBreakListSize + 1]);

// One round of one listed player as the sweep reads it.
struct TIEBREAKROUND {
    LOGICAL gameLink = FALSE;    // the round's link names a game (a bye included)
    LOGICAL hasGame = FALSE;     // its game record could be read
    GAMECREDIT credit;           // the game's credit for the player's side
    LOGICAL played = FALSE;      // played over the board
    LOGICAL black = FALSE;       // the white flag does not name the player's side
    long opponentRating = -9999; // the opponent's list rating; -9999 none or unrated
    long opponentRow = -1;       // the opponent's row among the listed players; -1 not listed
    long gamePoints = 0;         // team mode: the side's game points of the match
};

// One listed player: the score in half points and the rounds.
struct TIEBREAKPLAYER {
    long score = 0;
    TIEBREAKROUND round[TieBreakRounds];
};

// The constants of one sweep.
struct TIEBREAKSETUP {
    long rounds = 0;
    LOGICAL teamMode = FALSE;
    long maxGamePoints = 2;  // the game points of a drawn match in team mode, else 2
    long unplayedCredit = 1; // what an unplayed round adds to the adjusted score
};

// Fills the sixteen slots of every listed player (table holds n rows), in points.
void SweepTieBreaks(const TIEBREAKPLAYER* players, long n, const TIEBREAKSETUP& setup,
                    double (*table)[TieBreakSlots]);

// A tie-break value as the report block keeps it: twice the value, truncated toward zero.
// The field is 16 bits; a value beyond it is held at the field's nearest end rather
// than wrapped into some other plausible number.
int16_t ReportBreakValue(double value);

// b's score minus a's when they differ (half points); else, code by code of the active
// order, 1 when b's value is larger and -1 when a's is; 0 when all are equal.
int CompareTieBreakRows(const short* order, long scoreA, const double* a, long scoreB, const double* b);
