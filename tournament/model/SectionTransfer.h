// Sections between tournament files: the selected sections into a new file, the
// sections of another file (or of every file a text list names) appended to the
// tournament, and results taken from another copy of it.
#pragma once

#include "model/Tournament.h"

#include <cstdio>
#include <string>

void ExtractSections(Tournament& t);
void ImportSections(Tournament& t);
// Every file the chosen text list names, one a line; the files that cannot be opened are
// named afterwards, each with the reason.
void ImportSectionsFromList(Tournament& t);
// Imports one file (read from path), which it closes, as the operation "Insertion" (or
// as part of the one open); sections with no round paired are left out with
// skipUnpaired, else asked about.
void ImportSectionsFromFile(Tournament& t, FILE* file, const std::string& path, LOGICAL skipUnpaired);
void MergeResults(Tournament& t);
