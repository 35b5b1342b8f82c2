// Players and their round results from a table file into a tournament's one selected
// section.
#pragma once

#include "model/Tournament.h"

void ImportSectionData(Tournament& t);
