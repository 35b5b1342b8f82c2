// The fixed-size records of a tournament. Their byte layouts are the tournament file
// format; stores and files hold little-endian images, converted field by field.
#pragma once

#include "base/BaseTypes.h"

#include <cstddef>
#include <cstdint>

// A stored record is a byte image in file order; records reach C++ only through the
// Cnv... conversions, never by reinterpreting the bytes.
using RECORDIMAGE = unsigned char;

inline constexpr short NoRecord = -1;
inline constexpr short Unrated = -9999;
inline constexpr int MaxRounds = 12;
inline constexpr short DeletedSection = -1;
inline constexpr short RosterOnlyMember = -2; // section of a member held only by its team's roster
inline constexpr short NewSectionPosition = 32000;
inline constexpr short TeammatesNone = -999;
inline constexpr const char* TournamentFileMagic = "qelt1";

// Terminated text fields: set cuts at a character, zero-fills the rest of the field.
void SetTextField(char* field, size_t width, const char* text);
// A player's or a team's name field: as a text field, a tab inside the name a blank.
// A name goes out in tab-delimited text and the clipboard's, where a tab would part its
// row, and in every list that lines names up.
void SetNameField(char* field, size_t width, const char* name);
// Packed fields (no terminator): set writes up to width bytes cut at a character and
// zero-fills the rest; get copies at most limit bytes, stopping at a zero byte, into out
// (limit + 1 bytes), never ending in half a character.
void SetPackedField(char* field, size_t width, const char* text);
void GetPackedField(char* out, const char* field, size_t limit);

// The tournament header: the first 142 bytes of the tournament file.
struct TOURNEYBASEINFO {
    char title[60]; // also the window title
    char dates[40];
    char magic[6];            // "qelt1" put in on every save, never tested on reading
    uint8_t boardWeights[12]; // boards 1 to 12, 1 to 100
    uint8_t flags;            // bit 0: the federation's tie-breaks for teams
    uint8_t reserved119[13];
    int16_t tieBreaks[5]; // tie-break codes in breaking order
};
static_assert(sizeof(TOURNEYBASEINFO) == 142);
static_assert(offsetof(TOURNEYBASEINFO, magic) == 100);
static_assert(offsetof(TOURNEYBASEINFO, boardWeights) == 106);
static_assert(offsetof(TOURNEYBASEINFO, flags) == 118);
static_assert(offsetof(TOURNEYBASEINFO, tieBreaks) == 132);

// Section styles and types as stored in SECTION.
enum PairingStyle : int16_t {
    StyleSwiss = 0,
    StyleAccelerated = 1,
    StyleAcceleratedThirds = 2,
    StyleAcceleratedAll = 3,
    StyleRoundRobin = 4,
    StyleRoundRobinHybrid = 5,
    StyleScheveningen = 6,
    StyleDecelerated = 7,
    StyleOneTwo = 8,
    StyleLadder = 9,
};
enum SectionType : int16_t {
    SectionIndividual = 0,
    SectionIndividualTeam = 1,
    SectionTeamVTeam = 2,
    SectionWeightedTeam = 3,
    SectionPairs = 4,
};

// One section of the tournament: 128 bytes in the section store.
struct SECTION {
    char title[60];
    char abbrev[10]; // packed: up to 10 written, up to 9 read
    int16_t id;      // -1 deleted; handed out in creation order, never reused
    int16_t roundsPaired;
    int8_t finalRound;
    int8_t colorSwitcher; // 1 higher, -1 lower, 99 random, 0 not set
    int16_t listPosition; // row in the sections window; 32000 until laid out
    char importTag;       // selects the section for data import
    uint8_t reserved79[17];
    int16_t firstBoard;
    int16_t pairingStyle;
    int16_t sectionType;
    int16_t teammatePrefs; // -999 none, 999, or a third value
    int16_t minBoards;
    int16_t maxBoards;   // boards of a team match
    int16_t ratingFlags; // bit 0 USCF, 1 FIDE, 4 USCF primary, 5 FIDE primary
    int16_t reserved110;
    int16_t equalizeLimit;  // 10000 = no limit
    int16_t alternateLimit; // 10000 = no limit
    int8_t gamesPerMatch;   // above 1: every pairing is a multi-game match
    uint8_t avoidClubMates;
    uint8_t ratingPriority;
    uint8_t boardSkips;
    uint8_t reserved120;
    uint8_t sectionFlags; // bit 0: standings use tie-breaks; bit 1: team members ordered by rating
    int8_t rrTableSize;
    uint8_t pairingPrefs; // bit 0 avoid same state, bit 1 force club pairings
    uint8_t pairingFlags; // bit 0 added-score acceleration, bit 1 rating-break acceleration
    uint8_t reserved125[3];

    // The short title, at most 9 characters (out: 10 bytes).
    char* GetAbbrev(char* out) const;
    void SetAbbrev(const char* text) { SetPackedField(abbrev, sizeof abbrev, text); }
    // The title (out: 60 bytes).
    char* GetLongTitle(char* out) const;
    // prefix, ":", short title, into size bytes.
    char* GetWindowTitle(const char* prefix, char* out, size_t size) const;
    LOGICAL IsUSCFRatable() const { return (ratingFlags & 0x01) != 0; }
    LOGICAL IsFIDERatable() const { return (ratingFlags & 0x02) != 0; }
    LOGICAL USCFIsPrimary() const { return (ratingFlags & 0x10) != 0; }
    LOGICAL FIDEIsPrimary() const { return (ratingFlags & 0x20) != 0; }
    LOGICAL IsTeamSection() const {
        return sectionType == SectionTeamVTeam || sectionType == SectionWeightedTeam;
    }
    LOGICAL IsPairsSection() const { return sectionType == SectionPairs; }
    LOGICAL IsMultiGame() const { return gamesPerMatch > 1; }
    short EqualizeLimit() const { return equalizeLimit; }
    short AlternateLimit() const { return alternateLimit; }
    LOGICAL PairingAddedScoreAccelerated() const { return (pairingFlags & 0x01) != 0; }
    LOGICAL PairingInputBreakAccelerated() const { return (pairingFlags & 0x02) != 0; }
    LOGICAL PairingAvoidState() const { return (pairingPrefs & 0x01) != 0; }
    LOGICAL PairingForceClubs() const { return (pairingPrefs & 0x02) != 0; }
    LOGICAL UsesTieBreaks() const { return (sectionFlags & 0x01) != 0; }
    LOGICAL TeamByRatingOrder() const { return (sectionFlags & 0x02) != 0; }
    // Teams are paired on game points: the first TEAMS switch setting, not a field.
    LOGICAL PairOnGamePoints() const;
    double MinorPrefLimit() const { return 0.0; }
    double MajorPrefLimit() const { return 0.0; }
};
static_assert(sizeof(SECTION) == 128);
static_assert(offsetof(SECTION, id) == 70);
static_assert(offsetof(SECTION, finalRound) == 74);
static_assert(offsetof(SECTION, listPosition) == 76);
static_assert(offsetof(SECTION, importTag) == 78);
static_assert(offsetof(SECTION, firstBoard) == 96);
static_assert(offsetof(SECTION, ratingFlags) == 108);
static_assert(offsetof(SECTION, alternateLimit) == 114);
static_assert(offsetof(SECTION, gamesPerMatch) == 116);
static_assert(offsetof(SECTION, sectionFlags) == 121);
static_assert(offsetof(SECTION, pairingFlags) == 124);

// Kinds in the low three bits of PLAYERBASEINFO::type.
enum PlayerKind : uint8_t { KindMale = 0, KindFemale = 1, KindUnstated = 2, KindTeam = 3, KindComputer = 4 };
inline constexpr uint8_t PlayerKindMask = 0x07;
inline constexpr uint8_t PlayerHasTitle = 0x08;

// The identity of a player or team: 76 bytes at the front of every player record and
// master-file record. The three ratings lie at odd offsets and are kept as bytes.
struct PLAYERBASEINFO {
    char name[30]; // "Surname, Given"; a title may follow the terminator (type bit 3)
    char team[7];
    char memberId[9];   // empty or starting with a letter: temporary
    char expiry[5];     // "MMYY"; "9999" never expires
    uint8_t type;       // bits 0-2 kind, bit 3 name carries a title
    char prizeGroup[2]; // packed
    char userCode;
    uint8_t mainRating[2];  // standard rating, little-endian
    uint8_t localRating[2]; // secondary (local) rating
    uint8_t deviation[2];
    char state[3]; // packed
    uint8_t reserved64;
    uint8_t pairingFlags;
    char club[6];
    uint8_t reserved72[4];

    // Identity accessors (defined with the player utilities). Setters cut at a
    // character (SetName makes a tab a blank, SetNameField); the out forms copy trimmed
    // text and answer TRUE when it is not empty.
    void SetName(const char* text);
    void SetID(const char* text);
    void SetTeam(const char* text);
    void SetClub(const char* text);
    void SetState(const char* text); // 3 characters packed
    char* GetName() { return name; }
    char* GetID() { return memberId; }
    char* GetTeam() { return team; }
    char* GetClub() { return club; }
    char* GetState() { return state; }
    LOGICAL GetName(char* out) const;  // out: 30 bytes
    LOGICAL GetID(char* out) const;    // 9
    LOGICAL GetTeam(char* out) const;  // 7
    LOGICAL GetClub(char* out) const;  // 6
    LOGICAL GetState(char* out) const; // 4, unpacked
    LOGICAL IDIsEmpty() const;
    LOGICAL IDIsTemporary() const; // empty, or beginning with a letter
};
static_assert(sizeof(PLAYERBASEINFO) == 76);
static_assert(alignof(PLAYERBASEINFO) == 1);
static_assert(offsetof(PLAYERBASEINFO, team) == 30);
static_assert(offsetof(PLAYERBASEINFO, memberId) == 37);
static_assert(offsetof(PLAYERBASEINFO, expiry) == 46);
static_assert(offsetof(PLAYERBASEINFO, type) == 51);
static_assert(offsetof(PLAYERBASEINFO, prizeGroup) == 52);
static_assert(offsetof(PLAYERBASEINFO, userCode) == 54);
static_assert(offsetof(PLAYERBASEINFO, mainRating) == 55);
static_assert(offsetof(PLAYERBASEINFO, localRating) == 57);
static_assert(offsetof(PLAYERBASEINFO, deviation) == 59);
static_assert(offsetof(PLAYERBASEINFO, state) == 61);
static_assert(offsetof(PLAYERBASEINFO, pairingFlags) == 65);
static_assert(offsetof(PLAYERBASEINFO, club) == 66);

// The unaligned rating codec: low byte first.
void RatingCodeIn(short value, unsigned char* bytes);
short RatingCodeOut(const unsigned char* bytes);

// A player or team (type 3) in the player store: 128 bytes.
struct INDIVIDUAL {
    PLAYERBASEINFO base;
    int16_t recordNumber;  // the record's own index
    int16_t section;       // -1 deleted, -2 a member held only by its roster
    int16_t pairingNumber; // a team member's board number while its section is worked on
    int16_t score;         // half points
    int16_t standing;
    int16_t workPosition; // index in its section's working set
    int16_t status;       // 0 active, 1 withdrawn
    uint8_t feeNotPaid;
    int8_t colorNeed;         // -1 expects black, 1 white; beyond: needs
    int16_t teamLink;         // team: first roster memo record; member: its team's record
    int16_t lineNumber;       // standings line; member: position in its roster (1 = first)
    int16_t board;            // assigned board, 0 none
    int16_t reserved98;       // -1 on a new record
    int16_t reentry;          // previous entry's record, -1 none
    int16_t crossLine;        // second line number of the crosstables
    int16_t games[MaxRounds]; // game record per round, -1 none

    // The game slot of round 1 to 12; -1 for any other round.
    short Game(long round) const { return round >= 1 && round <= MaxRounds ? games[round - 1] : NoRecord; }

    // Player accessors (defined with the player utilities). The out forms answer TRUE
    // when the text is not empty.
    LOGICAL IsTeam() const { return (base.type & PlayerKindMask) == KindTeam; }
    char* Name() { return base.name; }
    const char* Name() const { return base.name; }
    LOGICAL IsActive() const { return status == 0; }
    LOGICAL IsInactive() const { return status == 1; }
    LOGICAL OwesMoney() const { return feeNotPaid != 0; }
    LOGICAL HasTitle() const { return (base.type & PlayerHasTitle) != 0; }
    LOGICAL IsMale() const { return (base.type & PlayerKindMask) == KindMale; }
    LOGICAL IsFemale() const { return (base.type & PlayerKindMask) == KindFemale; }
    LOGICAL IsComputer() const { return (base.type & PlayerKindMask) == KindComputer; }
    LOGICAL IsLiveRecord() const { return section != DeletedSection; }
    LOGICAL IsReentry() const { return reentry != NoRecord; }
    LOGICAL Title(char* out) const;          // out: 30 bytes
    LOGICAL PrizeGroup(char* out) const;     // 3
    LOGICAL Team(char* out) const;           // 7
    LOGICAL Club(char* out) const;           // 6
    LOGICAL StateOrCountry(char* out) const; // 4
    LOGICAL UserCode(char* out) const;       // 2
    void GetIDForOutput(char* out) const;    // 9
    void GetStateForOutput(char* out) const; // 4
    LOGICAL ExpiryDate(long& year, long& month, long& day) const;
    LOGICAL IsExpired() const;
};
static_assert(sizeof(INDIVIDUAL) == 128);
static_assert(offsetof(INDIVIDUAL, recordNumber) == 76);
static_assert(offsetof(INDIVIDUAL, status) == 88);
static_assert(offsetof(INDIVIDUAL, feeNotPaid) == 90);
static_assert(offsetof(INDIVIDUAL, colorNeed) == 91);
static_assert(offsetof(INDIVIDUAL, teamLink) == 92);
static_assert(offsetof(INDIVIDUAL, reserved98) == 98);
static_assert(offsetof(INDIVIDUAL, crossLine) == 102);
static_assert(offsetof(INDIVIDUAL, games) == 104);

// Game results from player 1's side.
enum GameResultValue : int16_t {
    ResultWin = 1,
    ResultLoss = -1,
    ResultDraw = 0,
    ResultForfeitWin = 2,
    ResultForfeitLoss = -2,
    ResultHalfEach = 98,
    ResultDoubleForfeit = -98,
    ResultFullBye = 3,
    ResultNone = 99,
};
// The forfeit codes (2, -2, 98, -98): the game was not played, whatever it credits.
LOGICAL IsForfeitResult(short result);
inline constexpr uint8_t GameStyleTeamMatch = 0x01;
inline constexpr uint8_t GameStyleMultiGame = 0x02;
inline constexpr uint8_t GameStyleMatchGame = 0x04; // an individual game of a multi-game match

// One game in the game store: 16 bytes.
struct GAME {
    int16_t player1; // -1 none
    int16_t round1;
    int16_t player2; // -1 none (a bye)
    int16_t round2;
    int16_t board; // -1 none
    uint8_t white; // 1 player 1 has white, 0 player 2
    uint8_t flags; // bit 0 rated by FIDE
    int16_t result;
    uint8_t split; // nonzero: split into one record per player
    uint8_t style; // bit 0 team match, bit 1 multi-game, bit 2 match game, 4-7 its number

    LOGICAL IsMatch() const { return (style & (GameStyleTeamMatch | GameStyleMultiGame)) != 0; }

    // What the game means (defined with the game credit).
    LOGICAL IsForfeit() const; // result 2, -2, 98 or -98
    LOGICAL IsPlayed() const;  // not a forfeit, both players present
    LOGICAL IsBye() const;     // a player missing, not a forfeit
    LOGICAL HasScore() const;  // played and a result entered
    LOGICAL IsFIDERatable() const { return (flags & 0x01) != 0; }
    void SetFIDERatable(LOGICAL on) { flags = static_cast<uint8_t>(on ? flags | 0x01 : flags & ~0x01); }
    // "%d%c" board and colour of player, or the kind of bye (out: 12 bytes).
    void BoardAssignment(short player, char* out) const;
};
static_assert(sizeof(GAME) == 16);
static_assert(offsetof(GAME, board) == 8);
static_assert(offsetof(GAME, white) == 10);
static_assert(offsetof(GAME, result) == 12);
static_assert(offsetof(GAME, split) == 14);
static_assert(offsetof(GAME, style) == 15);

inline constexpr int MatchEntries = 5;
// Counts and game numbers of a team or multi-game match, kept behind its game record.
struct MATCH {
    int16_t games;   // boards of the match
    int16_t points1; // half points, weighted in weighted team sections
    int16_t points2;
    int16_t game[MatchEntries]; // -1 none
};
static_assert(sizeof(MATCH) == 16);
static_assert(offsetof(MATCH, game) == 6);

// Match records behind a match of n games.
long MatchRecordsFor(long games);
// Where game k (from 0) of the match at matchGame is listed: the match record and entry.
void MatchEntryPosition(long matchGame, long k, long* record, int* entry);

inline constexpr int RosterMembers = 63;
// One memo record of a team's roster chain: 128 bytes.
struct TEAMROSTER {
    int16_t next;                  // next roster record of the team, -1 none
    int16_t member[RosterMembers]; // board order; the first -1 ends the roster
};
static_assert(sizeof(TEAMROSTER) == 128);

// One entry of a section's working set (temporary memory only).
struct EXTRACTINFO {
    long player;
    long report;
};

// One entry of a team's board order while it is edited (temporary memory only).
struct BOARDORDER {
    short member;
    long position;
};

// A player record of the master player file: 256 bytes.
struct PLAYERFILEINFO {
    PLAYERBASEINFO base;
    char address1[32];
    char address2[32];
    char city[24];
    char state[2]; // packed
    char postal[10];
    char phone[16];
    char birth[12];
    uint8_t reserved204[52];
};
static_assert(sizeof(PLAYERFILEINFO) == 256);
static_assert(offsetof(PLAYERFILEINFO, city) == 140);
static_assert(offsetof(PLAYERFILEINFO, state) == 164);
static_assert(offsetof(PLAYERFILEINFO, postal) == 166);
static_assert(offsetof(PLAYERFILEINFO, birth) == 192);
static_assert(offsetof(PLAYERFILEINFO, reserved204) == 204);

// Conversions between stored images and records, field by field in little-endian
// order. Reading a terminated text field that has no terminator cuts it at a character.
void CnvBaseInfoRecord(const RECORDIMAGE* image, TOURNEYBASEINFO* to);
void CnvBaseInfoRecord(const TOURNEYBASEINFO* from, RECORDIMAGE* image);
void CnvSectionRecord(const RECORDIMAGE* image, SECTION* to);
void CnvSectionRecord(const SECTION* from, RECORDIMAGE* image);
void CnvPlayerBaseRecord(const RECORDIMAGE* image, PLAYERBASEINFO* to);
void CnvPlayerBaseRecord(const PLAYERBASEINFO* from, RECORDIMAGE* image);
void CnvIndividualRecord(const RECORDIMAGE* image, INDIVIDUAL* to);
void CnvIndividualRecord(const INDIVIDUAL* from, RECORDIMAGE* image);
void CnvGameRecord(const RECORDIMAGE* image, GAME* to);
void CnvGameRecord(const GAME* from, RECORDIMAGE* image);
void CnvMatchRecord(const RECORDIMAGE* image, MATCH* to);
void CnvMatchRecord(const MATCH* from, RECORDIMAGE* image);
void CnvTeamRosterRecord(const RECORDIMAGE* image, TEAMROSTER* to);
void CnvTeamRosterRecord(const TEAMROSTER* from, RECORDIMAGE* image);
void CnvPlayerFileRecord(const RECORDIMAGE* image, PLAYERFILEINFO* to);
void CnvPlayerFileRecord(const PLAYERFILEINFO* from, RECORDIMAGE* image);

void InitializePlayerBase(PLAYERBASEINFO* base);
// A new section's options: Swiss, individual, no teammate preference, the usual limits.
SECTION DefaultSectionOptions();
void InitializeMasterRecord(PLAYERFILEINFO* record);
void InitializeMasterAddress(PLAYERFILEINFO* record);
// The tournament fields of a new player record (its identity is left alone).
void InitializeExtraFields(INDIVIDUAL* record);
void ClearGames(INDIVIDUAL* record);
