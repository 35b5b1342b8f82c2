// The short texts that show one game of a player in round columns (crosstables, wall
// charts, lists, rating reports), and the reading of such a text back on import.
#pragma once

#include "model/TourneyRecords.h"

#include <cstddef>

// Form of a result text: the letter alone, or the letter with an opponent line number.
enum GAMERESULTCODES { ResultWithLine = 1, ResultLetterOnly = 2, ResultWithCrossLine = 3 };
// Wall-chart styles: individual, board results of a team section, team.
enum CHARTSTYLES { ChartIndividual = 0, ChartTeamBoards = 1, ChartTeam = 2 };

// Room for any result text or wall-chart cell, terminator included.
inline constexpr size_t GameResultTextSize = 40;

// The letter of a game from the player's side (player is a record number); 'U' for none.
char GameResultLetter(const GAME* game, short player);

// The result text of a game. opponent is none for a bye (or an unreadable opponent
// record); match holds the game points of a team or multi-game match, none otherwise.
// TRUE when an opponent number was written.
LOGICAL FormatGameResult(const GAME* game, short player, const INDIVIDUAL* opponent, const MATCH* match,
                         GAMERESULTCODES form, char* out, size_t size);
// The wall-chart cell of a game (game none: no game).
void FormatWallChartEntry(const GAME* game, short player, const INDIVIDUAL* opponent, const MATCH* match,
                          CHARTSTYLES style, char* out, size_t size);

// Reads a result text: result from the player's side (-99 unknown), opponent -1 when
// none. Blanks and '-' are skipped; the last letter before the first digit counts.
void GameFieldDecompose(const char* text, short& result, long& opponent);
