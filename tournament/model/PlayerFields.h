// The player columns of the player, master-file and game lists: headers, widths and
// format letters, look-up by header, and storing one imported cell into a record.
#pragma once

#include "DataTokens.h"
#include "TourneyRecords.h"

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
// Stores one imported cell; fields without a place in the record are ignored.
void PlayerFieldFromImport(long field, PLAYERFILEINFO* record, TOKENTYPES kind, double number,
                           const char* text);
// "City, ST 12345" into the address part, and back (out: 48 bytes).
void ParseCityState(const char* text, PLAYERFILEINFO* record);
void BuildCityState(char* out, const PLAYERFILEINFO* record);
