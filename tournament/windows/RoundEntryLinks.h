// What the player windows and the preference dialogs use of round entry and the game
// list, which come with the pairing commands: the bye-request dialog, the result dialog
// of one game, a game list of chosen players and the game list's standard-layout
// dialog. Round entry installs them; until it does, the commands that need them stay
// disabled and the player dialog's byes button is off.
#pragma once

#include "BaseTypes.h"
#include "TourneyRecords.h"

#include <vector>

class Tournament;

struct ROUNDENTRYLINKS {
    // The bye requests of one player, on a record that may not be stored yet; TRUE when
    // its game slots changed (the caller stores it).
    LOGICAL (*enterByes)(Tournament& t, INDIVIDUAL* player) = nullptr;
    // The result dialog of game index; it stores what it changes. Nonzero when accepted.
    long (*enterGameResult)(Tournament& t, GAME* game, long index) = nullptr;
    // A game list window of the players' games; FALSE when none could be made.
    LOGICAL (*listPlayerGames)(Tournament& t, const std::vector<long>& players) = nullptr;
    // The game list's standard layout and styles; TRUE when accepted.
    LOGICAL (*gameStyleSheets)() = nullptr;
};

extern ROUNDENTRYLINKS RoundEntryLinks;
