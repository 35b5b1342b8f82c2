// The update-master-ratings command over the open master player file window: the
// tournament's sections rated against the file, whose members' new ratings are written
// back as one operation of the file's own undo.
#pragma once

#include "base/BaseTypes.h"

class MasterPlayerList;
class Tournament;

// Ends saying how many members took new ratings; FALSE when a section's dialog was
// cancelled (the sections before it have written their members).
LOGICAL UpdateMasterRatings(Tournament& t, MasterPlayerList& master);
