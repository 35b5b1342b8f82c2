// Files of the SwisSys pairing program brought over by directors who switch: its club
// files (text records of "KEY=value" lines) become master-file records, and its
// tournament files (binary, one section) a new section of the tournament with its
// players and games. Every count, length and link of a tournament file is checked
// before anything is stored.
#pragma once

#include "model/Tournament.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr long SwisSysClubKind = 304;
inline constexpr long SwisSysTournamentKind = 305;

// Reads the next record of a club file into record, which is cleared first: TRUE when a
// record was read, FALSE at the end of the file. Keys and values longer than any field
// are read to their line's end and cut; values lose their control characters, and those
// that did are counted into cleaned.
LOGICAL ImportSwisSysPlayer(FILE* file, PLAYERFILEINFO* record, long* cleaned = nullptr);

// Turns the length-prefixed string at the start of a field of field bytes into a
// terminated string in place (the characters move one place forward). FALSE, with the
// field left as it was, when the length byte counts past the field.
LOGICAL PtoCString(char* text, size_t field);

// One round of a player entry: the opponent's position in the file (1 to the player
// count, 0 none), the colour byte (1 white) and the result letter.
struct SWISSYSROUND {
    uint16_t opponent;
    uint8_t color;
    char letter;
};

// One player entry of a tournament file, read and checked: the identity as our player
// record keeps it, the points byte, the withdrawn mark and the rounds.
struct SWISSYSPLAYER {
    PLAYERBASEINFO base;
    int8_t points;
    LOGICAL withdrawn;
    std::vector<SWISSYSROUND> rounds;
};

// A whole tournament file: its rounds, first board, section title and players, and how
// many of its texts lost control characters as they were read.
struct SWISSYSTOURNAMENT {
    long rounds = 0;
    short firstBoard = 0;
    std::string title;
    std::vector<SWISSYSPLAYER> players;
    long cleaned = 0;
};

// Reads and checks the image of a tournament file (size bytes). Empty when it is sound
// and out holds it; otherwise what is wrong with it, and out is to be ignored.
std::string ReadSwisSysTournament(const unsigned char* bytes, size_t size, SWISSYSTOURNAMENT& out);

// The expiry "MMYY" of an expiry text of a tournament file (out: 5 bytes).
void SwisSysExpiry(const char* text, char* out);

// TRUE when the tournament's stores have room for the file's players and games.
LOGICAL SwisSysFits(const Tournament& t, const SWISSYSTOURNAMENT& file);

// Adds the file's section, its players and their games to the tournament: one game
// record for each side of a pairing, each naming the other side as player 2. Answers
// the new section's id.
short AddSwisSysSection(Tournament& t, const SWISSYSTOURNAMENT& file);

// The tournament-file command: asks for the file and adds its section, players and
// games as the operation "Conversion", then says what it added; a damaged file is told
// and changes nothing.
void ImportSwisSys(Tournament& t);
