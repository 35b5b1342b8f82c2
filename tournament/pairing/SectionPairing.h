// Pairing a round of a tournament's section: the players of the working set entered by
// the round's rules, the engine run on them, and its pairing posted as game records.
#pragma once

#include "pairing/PairingEngine.h"
#include "model/Tournament.h"

inline constexpr const char* KeepForcedBoardsText = "Keep board numbers on forced pairs?";

// The options of a round from the effort and the switch settings; no limits, no top group.
PAIRINGOPTIONS RoundOptions(long round);

// Pairs round `round` of the section with that id and posts it. FALSE, after telling
// the director why, when nothing was posted.
LOGICAL PairTournamentRound(Tournament& tournament, short sectionID, long round,
                            const PAIRINGOPTIONS& options);

// Pairs the rounds of a round robin (up to its table size - 1) or Scheveningen section
// (up to its team size) from `from` on, one after another, stopping at the first round
// not paired. Answers the last round paired, from - 1 when none was.
long PairRemainingRounds(Tournament& tournament, short sectionID, long from, const PAIRINGOPTIONS& options);

// Unlinks game g from the round slots of its two players that hold it.
void ClearGameRecords(Tournament& tournament, short g);
