// SwisSys files written by the tests from that program's layout: a tournament file of a
// 46-byte header, a skipped stretch, player records of 328 bytes each followed by their
// game records of 14 bytes, and the section title; and club files of "KEY=value" lines.
// Every byte is set by the test, so a fixture can be made damaged in exactly one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One round of a player entry: the opponent's position (1 to the player count, 0 none),
// the colour byte (1 white) and the result letter.
struct SwisSysRound {
    uint16_t opponent = 0;
    uint8_t color = 0;
    char letter = 'U';
};

// One player entry; the texts are written length-prefixed, the length byte as given
// (or the text's length when it is -1).
struct SwisSysPlayer {
    std::string name;
    int64_t rating = 0; // the 64-bit number at byte 40
    std::string id;
    int8_t points = 0; // byte 57
    std::string club;
    std::string team;
    char withdrawn = 0; // byte 112
    char flag = 0;      // byte 116
    std::string state;
    std::string group;
    std::string expiry;
    std::vector<SwisSysRound> rounds;
    int nameLength = -1;
};

struct SwisSysTournament {
    int16_t players = -1; // the count written at byte 6; -1 writes the entries' number
    int16_t skipped = 0;  // B: 6-byte records after the shift
    int16_t rounds = -1;  // at byte 12; -1 writes the first entry's number of rounds
    int16_t shift = 0;    // A: the skipped stretch starts at 614 + 2A
    int16_t flag = 0;     // at byte 32: 1 skips 8 more bytes
    int16_t firstBoard = 0;
    std::string title;
    std::vector<SwisSysPlayer> entries;

    std::string Bytes() const;
};
