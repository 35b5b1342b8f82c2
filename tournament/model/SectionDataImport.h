// Players and their round results from a table file into a tournament's one selected
// section.
#pragma once

#include "model/Tournament.h"

// kind is the file kind the file panel offers first, and becomes the kind chosen.
void ImportSectionData(Tournament& t, long& kind);
