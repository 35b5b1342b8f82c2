// The player columns of the player, master-file and game lists: headers, widths and
// format letters, look-up by header, and storing one imported cell into a record.
#pragma once

#include "views/CellFormat.h"
#include "base/DataTokens.h"
#include "model/TourneyRecords.h"

class Tournament;

struct PLAYERHEADER {
    const char* header;
    long width;
    char letter; // handed to the list windows
};

inline constexpr long PlayerFieldCount = 39;
extern const PLAYERHEADER PlayerHeaders[PlayerFieldCount];

inline constexpr long PlayerFieldTeamName = 98; // a member's team
inline constexpr long PlayerFieldRound = 99;    // a round column
inline constexpr long PlayerFieldRoundShort = 13;

// The field whose header (or alias) equals the text without regard to case; -1 when none.
long PlayerFieldLookup(const char* header);
// Header (out: 32 bytes), width and letter of a field; round columns show round + 1.
void PlayerFieldInfo(long field, long round, char* header, long& width, char& letter);
// What storing an imported cell did to its value: kept, cut to fit its field, read as
// unrated (a rating or deviation that is no number a rating field holds), or not read
// (an expiry in none of the forms a date is read in).
enum IMPORTCHANGE { ImportKept, ImportCut, ImportUnrated, ImportUnread };
// TRUE for a field that an imported cell is stored into; the cells of other fields (a
// tournament's points, sections, rounds) have no place in a master record.
LOGICAL PlayerFieldImported(long field);
// Stores one imported cell; fields without a place in the record are ignored.
IMPORTCHANGE PlayerFieldFromImport(long field, PLAYERFILEINFO* record, TOKENTYPES kind, double number,
                                   const char* text);
// Room for the text of any player cell, terminator included.
inline constexpr size_t PlayerCellSize = 256;

// The cell of one field of a tournament player (row: the list row, for field 8): its
// text (PlayerCellSize bytes), the number of a numeric cell, the justification and the
// kind of value an export writes. Round columns (13, 99) and unknown fields leave the
// text as it was.
void PlayerFieldSpecifics(long field, long row, char* text, double& number, JSTATE& justify,
                          TEXPORTFIELD& kind, const INDIVIDUAL* player, Tournament* tournament);
// The same for a master-file record, which has an address and no tournament fields.
void PlayerFieldSpecifics(long field, long row, char* text, double& number, JSTATE& justify,
                          TEXPORTFIELD& kind, const PLAYERFILEINFO* record);
// "City, ST 12345" into the address part, and back (out: 48 bytes).
void ParseCityState(const char* text, PLAYERFILEINFO* record);
void BuildCityState(char* out, const PLAYERFILEINFO* record);
