// The tournament written to another file of the user's choice, as a template or as a
// copy; the tournament keeps its own file name and modified mark.
#pragma once

#include "model/Tournament.h"

LOGICAL SaveTemplate(Tournament& t);
LOGICAL DoCopyTourney(Tournament& t);
