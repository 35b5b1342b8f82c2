// A player's name as shown everywhere: name styles, titles, re-entry marks, bracketed
// details, case and the small display texts of ratings, points and colour needs.
#pragma once

#include "model/ColorTable.h"
#include "model/NameModifiers.h"
#include "model/TourneyRecords.h"

#include <cstddef>

class EMasterRecords;
class Tournament;

// Room for a rearranged or formatted name (title, name, re-entry marks), terminator included.
inline constexpr size_t PlayerNameSize = 80;

// The name in the style the modifiers ask for (out: PlayerNameSize bytes).
char* RearrangeName(const INDIVIDUAL* player, char* out, NAMEMODIFIERS modifiers);
// RearrangeName with "-", one "R" per earlier entry and "E" for a re-entered player.
char* FormatName(const INDIVIDUAL* player, char* out, NAMEMODIFIERS modifiers, Tournament* tournament);

// Stores a title behind the name's terminator, shortening the name when both would not
// fit the field; answers the title's address. The caller sets the title bit.
char* TitleAddField(INDIVIDUAL* player, const char* title);
LOGICAL TitlePullField(const INDIVIDUAL* player, char* out);

// A blank after every comma without one; upper case, or name case (capital after a
// blank, comma, hyphen or apostrophe). The text stays within size bytes.
void TransformCase(char* text, LOGICAL nameCase, size_t size);
// The name in name case, a title behind it kept.
void SetNameCase(PLAYERBASEINFO* player);
// Drops trailing characters that are not letters.
void TrimTrailers(char* text);
// Makes a the entry of the pair a and b.
void IndivsCombine(INDIVIDUAL* a, const INDIVIDUAL* b);

// The open team file's records while its window is open, else none. A member is found
// by its team code and holds the team's name at byte 7 and its city and state at byte
// 40, each terminated within the abbreviated record.
extern EMasterRecords* CurrentTeamList;
// Room for a long team name, terminator included.
inline constexpr size_t LongTeamNameSize = 64;
// The team's name from the open team file, with ", " and its city and state when it
// has them; TRUE when the code was found, else out is the code itself.
LOGICAL GetLongTeamName(const char* code, char* out);

void FormatRating(long rating, char* out);     // out: 8 bytes
void FormatPoints(long halfPoints, char* out); // out: 16 bytes
const char* ClassifyColorNeeds(COLORNEEDS need);
