// Pasting the cut list of a tournament's player lists.
#pragma once

#include "model/Tournament.h"

// Moves the listed players into the target section, or out of every section with
// target -1 (a cut or a clear). A player still in a section that is pasted into
// another is copied, after one question. With swap each moved player goes back to the
// section its entry names instead. TRUE when a player changed; FALSE also when the
// question was answered Cancel.
LOGICAL PlayersCutReassign(Tournament& t, short target, LOGICAL swap);
