// Players and their round results from a table file into a tournament's one selected
// section.
#pragma once

#include "model/Tournament.h"

// fileKind is the kind of file the file panel offers first, and becomes the kind chosen.
void ImportSectionData(Tournament& t, long& fileKind);
