// Standings: the tie-break values of a section's working set, the standings order
// with its comparisons by score and the active tie-breaks of the last computation, the
// places written into the player records and the report block's tie-break columns.
#pragma once

#include "model/TourneyRecords.h"

class Tournament;

// Fills the tournament's tie-break rows for the n players of list, who play in the
// section (in rounds 1 to rounds), with the order chosen from its codes.
void ComputeTieBreaks(Tournament& t, const SECTION& section, EXTRACTINFO* list, long n, long rounds,
                      LOGICAL restricted, LOGICAL teamMode);
// Sorts the section's working set into standings order and writes each player's line,
// report-block values and, with storePlace 1, the place (as an undoable change).
void SetStandings(Tournament& t, short sectionID, long rounds, long withTieBreaks, long restricted,
                  long storePlace);
// The same for the members of the team section just set in standings order, by board.
void SetBoardStandings(Tournament& t, short sectionID, LOGICAL withTieBreaks, long rounds);
// Places of a section (and its boards) by its own settings.
void UpdateStandings(Tournament& t, short sectionID);
// The record of the player's opponent in the game; none without a game or opponent.
INDIVIDUAL* GameOpponent(const Tournament& t, const GAME* game, const INDIVIDUAL* player,
                         INDIVIDUAL* opponent);

// b's score minus a's when they differ; else by each active tie-break code in turn.
int TieBreakCompare(const Tournament& t, const INDIVIDUAL* a, const INDIVIDUAL* b);
// Over EXTRACTINFO entries of the tournament given as data, by its tie-break rows.
int TieBreakSorter(void* a, void* b, void* data);
int ClassTieBreakSorter(void* a, void* b, void* data);
int BoardTieBreakSorter(void* a, void* b, void* data);
