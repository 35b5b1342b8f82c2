// The section commands that stand on the pairing and scoring code: scores and standings
// brought up to date for the selected sections.
#pragma once

class Tournament;

// Standings of every selected section recomputed; nothing it writes can be undone.
void UpdateScores(Tournament& t);
