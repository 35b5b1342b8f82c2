// The tournament's XML export: the command, and the writers of the document and of its
// section, player and game elements.
#pragma once

#include "model/Tournament.h"

class XMLExport;

// Asks for the file and writes the export through the checked save; FALSE when
// cancelled or failed (after the alert).
LOGICAL ExportTournamentXML(Tournament& t);
void WriteXML(Tournament& t, XMLExport& x);
void SectionToXML(XMLExport& x, const SECTION* s);
void IndivToXML(XMLExport& x, const INDIVIDUAL* p);
// Answers how many game-store records the game occupies.
long GameToXML(Tournament& t, XMLExport& x, const GAME* game, short n);
