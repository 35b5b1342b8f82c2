// The records of a team file: the 234-byte team record as the file keeps it, the
// 70-byte entry kept in memory for sorting and type-ahead, and the rules every team
// window, dialog and import applies to them (fields, columns, sort keys, the show
// filter, which codes name the same team).
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <string>

// One team of a team file. Texts are terminated within their field; a tag is set when
// it is neither zero nor a blank; the reserved bytes stay zero.
struct TEAMINFO {
    char code[7];
    char name[33];
    char place[21]; // city/state
    char contact[31];
    char address1[31];
    char address2[31];
    char phone[16];
    char email[31];
    char tag1;
    char tag2;
    char tag3;
    char teamClass[6];
    char reserved[24];
};
static_assert(sizeof(TEAMINFO) == 234);

// A team as sorting, type-ahead and matching read it: the record's first 61 bytes
// (code, name, city/state), then its three tags and its class.
struct TEAMABBREV {
    char code[7];
    char name[33];
    char place[21];
    char tag1;
    char tag2;
    char tag3;
    char teamClass[6];
};
static_assert(sizeof(TEAMABBREV) == 70);

inline constexpr size_t TeamRecordSize = sizeof(TEAMINFO);
inline constexpr size_t TeamEntrySize = sizeof(TEAMABBREV);
inline constexpr long TeamStartingCapacity = 7;
// Record 0 of a team file: this text with its terminator, the rest zero.
inline constexpr char TeamSignature[] = "TEAMXX";

// The fields of a team record, which are also the columns a team window can show.
enum TEAMFIELD : long {
    TeamCode = 0,
    TeamName = 1,
    TeamPlace = 2,
    TeamContact = 3,
    TeamAddress1 = 4,
    TeamAddress2 = 5,
    TeamPhone = 6,
    TeamEMail = 7,
    TeamTag1 = 8,
    TeamTag2 = 9,
    TeamTag3 = 10,
    TeamClass = 11,
    TeamFieldCount = 12,
};

// A column of a team window: its heading and its width in characters of its width
// letter. (The layout dialog keeps the fields' names and the order it offers them in.)
struct TEAMCOLUMN {
    const char* heading;
    long width;
    char letter;
};
const TEAMCOLUMN& TeamColumn(long field);
// The field whose heading equals the label without regard to case; -1 if none.
long TeamFieldLookup(const char* label);

// Sort keys of a team window.
enum TEAMSORT : long {
    TeamByCode = 0,
    TeamByTag1 = 1,
    TeamByTag2 = 2,
    TeamByTag3 = 3,
    TeamByClass = 4,
    TeamByName = 5,
    TeamByPlace = 6,
};
// Below zero when a sorts before b by the key; another key finds them equal.
int CompareTeams(const TEAMABBREV& a, const TEAMABBREV& b, long key);
// The window's order: primary key, secondary key, then code.
bool TeamSortsBefore(const TEAMABBREV& a, const TEAMABBREV& b, long primary, long secondary);

// The show filter: 0 every team; 1, 2, 3 only the teams whose tag 1, 2 or 3 is set.
LOGICAL TeamTagSet(char tag);
LOGICAL TeamShown(const TEAMINFO& team, long show);

// The kept entry of a record.
void AbbreviateTeam(const TEAMINFO& team, TEAMABBREV& entry);
// The same team: codes equal without regard to case, trailing blanks and the field's
// zero bytes counting alike. Reads each code only up to its terminator or seven bytes.
LOGICAL TeamCodesMatch(const char* a, const char* b);
// What two codes that match have alike: the code's blank-padded label in capitals.
std::string TeamCodeKey(const char* code);

// A field's text as a window shows it (a tag as a one-character text).
std::string TeamFieldText(const TEAMINFO& team, long field);
// Stores a text in a field, cut at a character to the field's size (a tag takes the
// text's first byte, zero when empty; the name's tabs are blanks); the rest of the field
// is zeroed.
void SetTeamField(TEAMINFO& team, long field, const char* text);

// The signature record and the closing record of a team file (TeamRecordSize bytes).
void SetTeamHeader(char* record);
LOGICAL IsTeamHeader(const char* record);
void SetTeamTrailer(char* record);
