// The section operations of the sections window, as free functions on the tournament
// they change. A command works on the selected lines in list order and is one named
// undo operation, which it closes; it lays the list out again before closing, so that
// the list positions it changed belong to it.
#pragma once

#include "model/Tournament.h"

// Deletes the selected sections that have no players; the others stay, with a word.
void DeleteSections(Tournament& t);
// Moves every player of the source section into the target (record numbers).
void MergeSectionInto(Tournament& t, long target, long source);
// Divides the section of the record into groups of size players by the grouping method
// (0 extra players last, 1 extra players first, 2 balanced by rating, teammates
// apart), naming the new sections with letters or digits. FALSE when the section was
// left alone (already paired, or its player list refused).
LOGICAL DivideSectionInto(Tournament& t, long record, long size, int method, LOGICAL letters);
// A new section copied from s for group k + 1 of a division; s takes its id.
long CloneASection(Tournament& t, SECTION* s, long k, LOGICAL letters);
// TRUE when no player of the group (by working-set position) shares the player's team.
LOGICAL DivideTeammateCheck(Tournament& t, const long* groups, long player, long group);
// Consecutive blocks of board numbers for the selected sections; answers the last
// board used, and says it.
long AssignBoardNumbers(Tournament& t, long start, long step);
// Pairing numbers in rating order for every selected section.
void AssignPairingNumbers(Tournament& t);
// Whether the player may join the section: not with games, not a team into an
// individual section or the reverse. The refusal is said only while warned is FALSE,
// which it then sets.
LOGICAL PlayerCanReassign(Tournament& t, const INDIVIDUAL* player, short section, LOGICAL& warned);
