// Reading SwisSys club and tournament files. A club file is read line by line into
// bounded buffers; a tournament file is read whole into memory and checked (its counts
// against its size, its rounds against the twelve game slots, its string lengths against
// their fields, its opponents against its players) before one record is written, so that
// a damaged file is told and changes nothing.
#include "model/SwisSysImport.h"

#include "base/ByteOrder.h"
#include "base/CountText.h"
#include "base/Files.h"
#include "base/Services.h"
#include "base/TextEncoding.h"
#include "model/ImportTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr const char* TournamentPrompt = "SwisSys File to Convert";
constexpr const char* ConversionName = "Conversion";
constexpr const char* DamagedText = "This SwisSys file cannot be converted: ";
constexpr const char* TooLargeText = "The tournament cannot hold the players and games of this SwisSys file";

// ---------------------------------------------------------------- club files

// Keys are a few characters; values longer than the widest field (32) are cut.
constexpr size_t KeySize = 16;
constexpr size_t ValueSize = 128;

// The next character with "\r\n" and a lone "\r" read as "\n".
int NextChar(FILE* file) {
    int c = std::fgetc(file);
    if (c != '\r') return c;
    int next = std::fgetc(file);
    if (next != '\n' && next != EOF) std::ungetc(next, file);
    return '\n';
}

// Reads past the line's end; EOF when the file ended first.
int SkipLine(FILE* file) {
    int c = NextChar(file);
    while (c != '\n' && c != EOF)
        c = NextChar(file);
    return c;
}

// The key up to "=", the line's end or the file's end, blanks left out; answers the
// character that ended it, or ';' for a comment line (not yet read past). A key too
// long for any of ours is read whole and comes back empty.
int ReadKey(FILE* file, char* key) {
    size_t n = 0;
    bool overlong = false;
    int c = NextChar(file);
    for (; c != '=' && c != '\n' && c != EOF; c = NextChar(file)) {
        if (c == ' ' || c == '\t') continue;
        if (c == ';' && n == 0 && !overlong) return ';';
        if (n + 1 < KeySize)
            key[n++] = static_cast<char>(c);
        else
            overlong = true;
    }
    key[overlong ? 0 : n] = 0;
    return c;
}

// The value after "=": from its first character that is no blank or tab to the line's
// end, in UTF-8 (out: size bytes), without control characters; what does not fit is read
// and dropped. TRUE when control characters were taken out.
LOGICAL ReadValue(FILE* file, char* out, size_t size) {
    char raw[ValueSize];
    size_t n = 0;
    int c = NextChar(file);
    while (c == ' ' || c == '\t')
        c = NextChar(file);
    for (; c != '\n' && c != EOF; c = NextChar(file))
        if (n + 1 < sizeof raw) raw[n++] = static_cast<char>(c);
    TextToUtf8(out, size, raw, n);
    return TakeOutControls(out);
}

LOGICAL IsMonth(const char* text) {
    if (!std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1])))
        return FALSE;
    int month = (text[0] - '0') * 10 + (text[1] - '0');
    return month >= 1 && month <= 12 ? TRUE : FALSE;
}

void StoreName(PLAYERFILEINFO& r, const char* value) {
    r.base.SetName(value);
}
void StoreTeam(PLAYERFILEINFO& r, const char* value) {
    r.base.SetTeam(value);
}
void StoreID(PLAYERFILEINFO& r, const char* value) {
    r.base.SetID(value);
}
void StoreClub(PLAYERFILEINFO& r, const char* value) {
    r.base.SetClub(value);
}
void StoreAddress(PLAYERFILEINFO& r, const char* value) {
    SetTextField(r.address1, sizeof r.address1, value);
}
void StoreCity(PLAYERFILEINFO& r, const char* value) {
    SetTextField(r.city, sizeof r.city, value);
}
void StoreZip(PLAYERFILEINFO& r, const char* value) {
    SetTextField(r.postal, sizeof r.postal, value);
}
void StoreState(PLAYERFILEINFO& r, const char* value) {
    SetPackedField(r.state, sizeof r.state, value);
    r.base.SetState(value);
}
void StoreClass(PLAYERFILEINFO& r, const char* value) {
    SetPackedField(r.base.prizeGroup, sizeof r.base.prizeGroup, value);
}

// 0 or more is the main rating, a negative number the secondary one; anything else,
// or a number no rating field holds, leaves both unrated.
void StoreRating(PLAYERFILEINFO& r, const char* value) {
    RatingCodeIn(Unrated, r.base.mainRating);
    RatingCodeIn(Unrated, r.base.localRating);
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(value, &end, 10);
    constexpr long limit = std::numeric_limits<short>::max();
    if (end == value || errno == ERANGE || n < -limit || n > limit) return;
    if (n >= 0)
        RatingCodeIn(static_cast<short>(n), r.base.mainRating);
    else
        RatingCodeIn(static_cast<short>(-n), r.base.localRating);
}

void StoreFlag(PLAYERFILEINFO& r, const char* value) {
    if (value[0] == 'C') r.base.type = KindComputer;
    if (value[0] == 'N') r.base.pairingFlags = 1;
    if (value[0] == 'Y') r.base.pairingFlags = 0;
}

// "MMYY" as it is, or "MMDDYYYY" as month and the year's last two digits ("9999" for
// 2099); then a month outside 1 to 12, read from the value, clears the expiry. "9999"
// marks a life member and is kept.
void StoreExpiry(PLAYERFILEINFO& r, const char* value) {
    size_t n = std::strlen(value);
    if (n != 4 && n != 8) return;
    char expiry[5] = {value[0], value[1], value[n - 2], value[n - 1], 0};
    if (n == 8 && std::strncmp(value + 4, "2099", 4) == 0) std::strcpy(expiry, "9999");
    bool life = std::strcmp(expiry, "9999") == 0;
    SetTextField(r.base.expiry, sizeof r.base.expiry, life || IsMonth(value) ? expiry : "");
}

// The keys of a club record and where their values go.
struct CLUBKEY {
    const char* key;
    void (*store)(PLAYERFILEINFO&, const char*);
};

constexpr CLUBKEY ClubKeys[] = {
    {"NAME", StoreName}, {"TEAM", StoreTeam},   {"ID#", StoreID},       {"RATING", StoreRating},
    {"CLUB", StoreClub}, {"FLAG", StoreFlag},   {"ADDR", StoreAddress}, {"CITY", StoreCity},
    {"ZIP", StoreZip},   {"STATE", StoreState}, {"CLASS", StoreClass},  {"EXP1", StoreExpiry},
};

void StoreClubValue(const char* key, const char* value, PLAYERFILEINFO& record) {
    for (const CLUBKEY& row : ClubKeys)
        if (std::strcmp(row.key, key) == 0) row.store(record, value);
}

// ---------------------------------------------------------------- tournament files

// The layout: a header, a skipped stretch from byte 614 + 2A (B records of 6 bytes and
// 8 more bytes when the flag is 1), P player entries of a record and R game records,
// then the section title.
constexpr size_t HeaderSize = 46;
constexpr size_t PlayersOffset = 6;
constexpr size_t SkippedOffset = 8;
constexpr size_t RoundsOffset = 12;
constexpr size_t ShiftOffset = 16;
constexpr size_t FlagOffset = 32;
constexpr size_t FirstBoardOffset = 44;
constexpr size_t SkipBase = 614;
constexpr size_t SkippedRecordSize = 6;
constexpr size_t FlaggedSkip = 8;
constexpr size_t PlayerRecordSize = 328;
constexpr size_t GameRecordSize = 14;
constexpr size_t TitleSize = 41;

// The parts of a player record that are read.
constexpr size_t RatingOffset = 40;
constexpr size_t PointsOffset = 57;
constexpr size_t WithdrawnOffset = 112;
constexpr size_t FlagCharOffset = 116;
constexpr size_t OpponentOffset = 0;
constexpr size_t ColorOffset = 6;
constexpr size_t LetterOffset = 8;

// A length-prefixed text of a player record: its offset and the bytes up to the next field.
struct TEXTFIELD {
    size_t offset;
    size_t width;
    const char* what;
};
constexpr TEXTFIELD NameField{0, 40, "name"};
constexpr TEXTFIELD IDField{48, 9, "member ID"};
constexpr TEXTFIELD ClubField{76, 7, "club"};
constexpr TEXTFIELD TeamField{83, 6, "team code"};
constexpr TEXTFIELD StateField{169, 5, "state"};
constexpr TEXTFIELD GroupField{181, 7, "group"};
constexpr TEXTFIELD ExpiryField{188, 11, "expiry date"};

// The largest image a header can describe: nothing past it is ever read.
constexpr size_t LargestImage = SkipBase + 2 * 32767 + SkippedRecordSize * 32767 + FlaggedSkip +
                                32767 * (PlayerRecordSize + GameRecordSize * MaxRounds) + TitleSize;

short Short(const unsigned char* at) {
    return UnpackStruct2(at, UnpackLittle);
}

long long LongLong(const unsigned char* at) {
    auto low = static_cast<uint32_t>(UnpackStruct4(at, UnpackLittle));
    auto high = static_cast<uint32_t>(UnpackStruct4(at + 4, UnpackLittle));
    return static_cast<long long>(static_cast<uint64_t>(high) << 32 | low);
}

// What is wrong with a tournament file, after the common opening.
std::string Damaged(const std::string& reason) {
    return DamagedText + reason;
}

} // namespace

LOGICAL ImportSwisSysPlayer(FILE* file, PLAYERFILEINFO* record, long* cleaned) {
    std::memset(record, 0, sizeof *record);
    InitializeMasterRecord(record);
    LOGICAL begun = FALSE;
    for (;;) {
        char key[KeySize];
        int ended = ReadKey(file, key);
        if (ended == ';') {
            if (SkipLine(file) == EOF) return begun;
            continue;
        }
        if (ended == EOF) return begun;
        if (ended == '\n') {
            if (begun) return TRUE;
            continue;
        }
        begun = TRUE;
        char value[ValueSize];
        if (ReadValue(file, value, sizeof value) && cleaned) ++*cleaned;
        StoreClubValue(key, value, *record);
    }
}

LOGICAL PtoCString(char* text, size_t field) {
    size_t length = static_cast<unsigned char>(text[0]);
    if (field == 0 || length >= field) return FALSE;
    std::memmove(text, text + 1, length);
    text[length] = 0;
    return TRUE;
}

void SwisSysExpiry(const char* text, char* out) {
    size_t n = std::strlen(text);
    out[0] = 0;
    if (n == 4) {
        std::memcpy(out, text, 5);
        return;
    }
    if (n < 2) return;
    bool oneDigitMonth = text[1] == '/';
    char month[2] = {oneDigitMonth ? '0' : text[0], oneDigitMonth ? text[0] : text[1]};
    const char* year = nullptr;
    size_t yearLength = 0;
    if (!oneDigitMonth && (n == 10 || n == 8)) {
        // "MM/DD/YYYY" and "MM/DD/YY": the year from position 6.
        year = text + 6;
        yearLength = n - 6;
    } else {
        // Other forms ("1/5/2026", "1/05/26"): the digits after the last separator.
        size_t start = n;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
            --start;
        if (start < 2 || (n - start != 2 && n - start != 4)) return;
        year = text + start;
        yearLength = n - start;
    }
    if (yearLength == 4 && std::strncmp(year, "2099", 4) == 0) {
        std::strcpy(out, "9999");
        return;
    }
    const char* digits = year + yearLength - 2;
    char expiry[5] = {month[0], month[1], digits[0], digits[1], 0};
    std::memcpy(out, expiry, sizeof expiry);
}

namespace {

// Room for a field's text in UTF-8: a Windows-1252 byte becomes at most three.
constexpr size_t TextBytes = 3 * 41 + 1;

// A text field of a record in UTF-8 without control characters (out: TextBytes), a text
// that lost some counted into cleaned; FALSE when its length byte counts past the field.
LOGICAL ReadText(const unsigned char* record, const TEXTFIELD& field, char* out, long& cleaned) {
    char text[TitleSize];
    std::memcpy(text, record + field.offset, field.width);
    if (!PtoCString(text, field.width)) return FALSE;
    TextToUtf8(out, TextBytes, text, std::strlen(text));
    if (TakeOutControls(out)) ++cleaned;
    return TRUE;
}

// One player entry (the record and its game records), the number-th of players.
std::string ReadPlayer(const unsigned char* entry, long rounds, long players, long number, SWISSYSPLAYER& out,
                       long& cleaned) {
    const TEXTFIELD* fields[] = {&NameField,  &IDField,    &ClubField,  &TeamField,
                                 &StateField, &GroupField, &ExpiryField};
    char texts[std::size(fields)][TextBytes];
    for (size_t k = 0; k < std::size(fields); ++k)
        if (!ReadText(entry, *fields[k], texts[k], cleaned))
            return Damaged("the " + std::string(fields[k]->what) + " of player " + std::to_string(number) +
                           " is longer than its field");
    InitializePlayerBase(&out.base);
    out.base.SetName(texts[0]);
    out.base.SetID(texts[1]);
    out.base.SetClub(texts[2]);
    out.base.SetTeam(texts[3]);
    out.base.SetState(texts[4]);
    SetPackedField(out.base.prizeGroup, sizeof out.base.prizeGroup, texts[5]);
    char expiry[5];
    SwisSysExpiry(texts[6], expiry);
    SetTextField(out.base.expiry, sizeof out.base.expiry, expiry);
    if (entry[FlagCharOffset] == 'C') out.base.type = KindComputer;
    if (entry[FlagCharOffset] == 'N') out.base.pairingFlags = 1;
    // A number below 65536 is the main rating (0 none); above, the low 16 bits hold the
    // secondary rating.
    long long rating = LongLong(entry + RatingOffset);
    if (rating >= 65536)
        RatingCodeIn(Short(entry + RatingOffset), out.base.localRating);
    else if (rating != 0)
        RatingCodeIn(static_cast<short>(rating), out.base.mainRating);
    out.points = static_cast<int8_t>(entry[PointsOffset]);
    out.withdrawn = entry[WithdrawnOffset] == 'W' ? TRUE : FALSE;
    out.rounds.clear();
    for (long r = 1; r <= rounds; ++r) {
        const unsigned char* game = entry + PlayerRecordSize + GameRecordSize * static_cast<size_t>(r - 1);
        SWISSYSROUND round{static_cast<uint16_t>(Short(game + OpponentOffset)), game[ColorOffset],
                           static_cast<char>(game[LetterOffset])};
        out.rounds.push_back(round);
        if (round.letter == 'U') continue;
        std::string where = "player " + std::to_string(number) + ", round " + std::to_string(r) + ": ";
        if (round.opponent > players)
            return Damaged(where + "the opponent " + std::to_string(round.opponent) + " is not among the " +
                           std::to_string(players) + " players of the file");
        if (round.opponent == number) return Damaged(where + "the player is paired with itself");
    }
    return {};
}

short ResultOfLetter(char letter) {
    switch (letter) {
    case 'W':
    case 'B':
        return ResultWin;
    case 'L':
        return ResultLoss;
    case 'D':
    case 'H':
        return ResultDraw;
    case 'X':
        return ResultForfeitWin;
    case 'F':
        return ResultForfeitLoss;
    case 'Z':
        return ResultHalfEach;
    default:
        return ResultNone;
    }
}

// The bytes of a file, as many as any header can describe; FALSE after the alert when
// it cannot be read.
LOGICAL ReadImage(const std::string& path, std::vector<unsigned char>& bytes) {
    FILE* file = Tournament::OpenForReading(path.c_str());
    if (!file) {
        ShowAlert(FileErrorMsg);
        return FALSE;
    }
    long left = Tournament::BytesLeft(file);
    bytes.resize(left < 0 ? 0 : std::min(static_cast<size_t>(left), LargestImage));
    bool read = left >= 0 && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read) ShowAlert(ReadErrorText);
    return read ? TRUE : FALSE;
}

// The new section of a converted file: its title and rounds, the file's first board and
// the options SwisSys sections are given.
SECTION ConvertedSection(const SWISSYSTOURNAMENT& file) {
    SECTION s = DefaultSectionOptions();
    SetTextField(s.title, sizeof s.title, file.title.c_str());
    s.roundsPaired = static_cast<int16_t>(file.rounds);
    s.firstBoard = file.firstBoard;
    s.listPosition = NewSectionPosition;
    return s;
}

} // namespace

std::string ReadSwisSysTournament(const unsigned char* bytes, size_t size, SWISSYSTOURNAMENT& out) {
    out = SWISSYSTOURNAMENT{};
    if (size < HeaderSize) return Damaged("it ends inside its header");
    long players = Short(bytes + PlayersOffset);
    long skipped = Short(bytes + SkippedOffset);
    long rounds = Short(bytes + RoundsOffset);
    long shift = Short(bytes + ShiftOffset);
    if (players < 0 || skipped < 0 || shift < 0) return Damaged("its header holds a negative count");
    if (rounds < 0 || rounds > MaxRounds)
        return Damaged("it has " + std::to_string(rounds) + " rounds; a player plays at most " +
                       std::to_string(MaxRounds));
    size_t entrySize = PlayerRecordSize + GameRecordSize * static_cast<size_t>(rounds);
    size_t first = SkipBase + 2 * static_cast<size_t>(shift) +
                   SkippedRecordSize * static_cast<size_t>(skipped) +
                   (Short(bytes + FlagOffset) == 1 ? FlaggedSkip : 0);
    size_t needed = first + entrySize * static_cast<size_t>(players) + TitleSize;
    if (needed > size)
        return Damaged("it has " + std::to_string(size) + " bytes, and its " + std::to_string(players) +
                       " players of " + std::to_string(rounds) + " rounds need " + std::to_string(needed));
    out.rounds = rounds;
    out.firstBoard = Short(bytes + FirstBoardOffset);
    out.players.resize(static_cast<size_t>(players));
    for (long i = 0; i < players; ++i) {
        std::string fault = ReadPlayer(bytes + first + entrySize * static_cast<size_t>(i), rounds, players,
                                       i + 1, out.players[static_cast<size_t>(i)], out.cleaned);
        if (!fault.empty()) return fault;
    }
    char title[TextBytes];
    TEXTFIELD titleField{first + entrySize * static_cast<size_t>(players), TitleSize, "section title"};
    if (!ReadText(bytes, titleField, title, out.cleaned))
        return Damaged("its section title is longer than its field");
    out.title = title;
    return {};
}

LOGICAL SwisSysFits(const Tournament& t, const SWISSYSTOURNAMENT& file) {
    long games = 0;
    for (const SWISSYSPLAYER& player : file.players)
        games += static_cast<long>(std::count_if(player.rounds.begin(), player.rounds.end(),
                                                 [](const SWISSYSROUND& r) { return r.letter != 'U'; }));
    return t.PlayerCount() + static_cast<long>(file.players.size()) <= MaxStoreRecords &&
                   t.GameCount() + games <= MaxStoreRecords
               ? TRUE
               : FALSE;
}

short AddSwisSysSection(Tournament& t, const SWISSYSTOURNAMENT& file) {
    SECTION section = ConvertedSection(file);
    long record = t.NewSectionRecord(&section);
    // The short title names the id, cut to the nine characters it shows.
    char abbreviation[24];
    std::snprintf(abbreviation, sizeof abbreviation, "Section %d", section.id);
    abbreviation[9] = 0;
    section.SetAbbrev(abbreviation);
    t.PutSection(record, &section);
    t.MarkSectionListStale();
    long base = t.PlayerCount();
    for (size_t i = 0; i < file.players.size(); ++i) {
        const SWISSYSPLAYER& entry = file.players[i];
        long n = t.NewIndivRecord();
        INDIVIDUAL player{};
        player.base = entry.base;
        InitializeExtraFields(&player);
        player.recordNumber = static_cast<int16_t>(n);
        player.section = section.id;
        player.pairingNumber = static_cast<int16_t>(i + 1);
        player.score = entry.points;
        player.status = entry.withdrawn ? 1 : 0;
        for (size_t r = 0; r < entry.rounds.size(); ++r) {
            const SWISSYSROUND& round = entry.rounds[r];
            if (round.letter == 'U') continue;
            bool opponent = round.opponent > 0;
            GAME game{};
            game.player1 = static_cast<int16_t>(n);
            game.player2 = opponent ? static_cast<int16_t>(base + round.opponent - 1) : NoRecord;
            game.round1 = game.round2 = static_cast<int16_t>(r + 1);
            game.board = 1;
            game.white = round.color == 1 || !opponent ? 1 : 0;
            game.split = !opponent ? 0 : game.white ? 0xFF : 1;
            game.result = ResultOfLetter(round.letter);
            long g = t.NewGameRecord();
            t.PutGame(static_cast<short>(g), &game, GamePutNew);
            player.games[r] = static_cast<int16_t>(g);
        }
        t.PutIndividual(n, &player, PutsNewRecord);
    }
    return section.id;
}

void ImportSwisSys(Tournament& t) {
    std::string path;
    if (!t.AskPath(TournamentPrompt, FileModeBinary, path, SwisSysTournamentKind)) return;
    std::vector<unsigned char> bytes;
    if (!ReadImage(path, bytes)) return;
    SWISSYSTOURNAMENT file;
    std::string fault = ReadSwisSysTournament(bytes.data(), bytes.size(), file);
    if (!fault.empty()) {
        ShowAlert(fault.c_str());
        return;
    }
    if (!SwisSysFits(t, file)) {
        ShowAlert(TooLargeText);
        return;
    }
    short added = 0;
    {
        UndoOperation operation(t, ConversionName);
        try {
            added = AddSwisSysSection(t, file);
        } catch (int) {
            // Section identifiers used up: the tournament is left as it was.
            operation.TakeBack();
            throw;
        }
    }
    std::string done = "SwisSys section \"" + file.title + "\" added as Section " + std::to_string(added) +
                       ": " + CountText(static_cast<long>(file.players.size()), "player") + ", " +
                       CountText(file.rounds, "round") + ".";
    if (file.cleaned > 0) done += "\n" + CleanedText(file.cleaned);
    ShowAlert(done.c_str());
}
