// Field-by-field conversion of the tournament records to and from their little-endian
// images, the rating codec, text fields and the clearing routines.
#include "model/TourneyRecords.h"

#include "base/ByteOrder.h"
#include "base/Errors.h"
#include "model/Settings.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Converts tournament records between C++ structs and fixed little-endian byte images, and sets up
// text fields and new records. Each Cnv pair runs an ImageReader or ImageWriter through the fields
// in file order and ends with Done, which compares the bytes covered with the struct's size. The
// player identity block goes through ReadBase and WriteBase, shared by three record kinds. Reader
// and writer of a record must list the same fields in the same order, as the images carry no field
// tags.
void SetTextField(char* field, size_t width, const char* text) {
    // Null counts as empty text. Clearing the rest matters because the writers copy the whole
    // field width, so leftovers of a longer earlier text would reach the image.
    size_t n = CopyBounded(field, width, text ? text : "");
    std::memset(field + n, 0, width - n);
}

// SetTextField clears everything behind the new name, so a title kept after the old terminator is
// lost and has to be stored again. The replacement can run over the full width, since only zero
// bytes follow the name.
void SetNameField(char* field, size_t width, const char* name) {
    SetTextField(field, width, name);
    std::replace(field, field + width, '\t', ' ');
}

void SetPackedField(char* field, size_t width, const char* text) {
    // The cut falls on a character boundary: when a two-byte character would begin at the last
    // byte of the field, it is dropped whole and that byte becomes zero.
    size_t n = text ? Utf8Boundary(text, width) : 0;
    std::memcpy(field, text, n);
    std::memset(field + n, 0, width - n);
}

void GetPackedField(char* out, const char* field, size_t limit) {
    // strnlen keeps the scan inside a field that has no zero byte. The limit may be shorter than
    // what was stored, as with a section's abbreviation, so a character split by it is dropped
    // here.
    size_t n = Utf8CompleteLength(field, strnlen(field, limit));
    std::memcpy(out, field, n);
    out[n] = 0;
}

// Goes byte by byte because the ratings lie at odd offsets in PLAYERBASEINFO. 300 is stored as 2C
// 01, Unrated (-9999) as F1 D8.
void RatingCodeIn(short value, unsigned char* bytes) {
    PackStruct2(bytes, PackLittle, value);
}

// The result is signed, so F1 D8 comes back as -9999 and still compares equal to Unrated.
short RatingCodeOut(const unsigned char* bytes) {
    return UnpackStruct2(bytes, UnpackLittle);
}

namespace {

// Writes fields one after the other into an image; Done checks the whole record was covered.
class ImageWriter {
  public:
    // The image belongs to the caller and must hold the full record: nothing is checked against
    // its size while writing.
    explicit ImageWriter(RECORDIMAGE* image) : bytes(image) {}
    void I16(int16_t value) {
        PackStruct2(bytes + at, PackLittle, value);
        at += 2;
    }
    void I16s(const int16_t* values, int n) {
        for (int i = 0; i < n; ++i)
            I16(values[i]);
    }
    // The cast keeps the bit pattern, so -1 is stored as FF and the reader's I8 turns it back into
    // -1.
    void I8(int8_t value) { bytes[at++] = static_cast<RECORDIMAGE>(value); }
    void U8(uint8_t value) { bytes[at++] = value; }
    void Chars(const void* from, size_t n) {
        std::memcpy(bytes + at, from, n);
        at += n;
    }
    // Reserved bytes are written as zero whatever the record holds.
    void Zero(size_t n) {
        std::memset(bytes + at, 0, n);
        at += n;
    }
    // Catches a field left out or written with the wrong width, but only after the writing is
    // over. Two swapped fields of equal width pass unnoticed.
    void Done(size_t size) const {
        if (at != size) OurBad(__FILE__, __LINE__);
    }

  private:
    RECORDIMAGE* bytes;
    // Offset of the next field; each write moves it on by the bytes it covered.
    size_t at = 0;
};

// The mirror of ImageWriter, with the same running offset. The image is only read; repairs such as
// cutting text or clearing reserved bytes are made in the record.
class ImageReader {
  public:
    explicit ImageReader(const RECORDIMAGE* image) : bytes(image) {}
    int16_t I16() {
        int16_t value = UnpackStruct2(bytes + at, UnpackLittle);
        at += 2;
        return value;
    }
    void I16s(int16_t* values, int n) {
        for (int i = 0; i < n; ++i)
            values[i] = I16();
    }
    int8_t I8() { return static_cast<int8_t>(bytes[at++]); }
    uint8_t U8() { return bytes[at++]; }
    void Chars(void* to, size_t n) {
        std::memcpy(to, bytes + at, n);
        at += n;
    }
    // A terminated field from a file may lack its terminator: cut it at a character.
    void Text(char* to, size_t width) {
        Chars(to, width);
        // With a terminator present the bytes behind it are left as read, not cleared.
        if (std::memchr(to, 0, width)) return;
        // At most width - 1 bytes are kept, which leaves room for the terminator. A six-byte field
        // filled to the end keeps five, or fewer if the fifth would end inside a character.
        size_t n = Utf8CompleteLength(to, width - 1);
        std::memset(to + n, 0, width - n);
    }
    // The image bytes are passed over unread and the record's bytes set to zero, so old content of
    // reserved areas does not come in from a file.
    void Skip(void* to, size_t n) {
        std::memset(to, 0, n);
        at += n;
    }
    void Done(size_t size) const {
        if (at != size) OurBad(__FILE__, __LINE__);
    }

  private:
    const RECORDIMAGE* bytes;
    size_t at = 0;
};

// Covers the 76 bytes of PLAYERBASEINFO. It has no Done of its own because two of its three
// callers go on with further fields, so a change here alters three record formats at once.
void WriteBase(ImageWriter& w, const PLAYERBASEINFO& b) {
    w.Chars(b.name, sizeof b.name); // the title may follow the name's terminator
    w.Chars(b.team, sizeof b.team);
    w.Chars(b.memberId, sizeof b.memberId);
    w.Chars(b.expiry, sizeof b.expiry);
    w.U8(b.type);
    w.Chars(b.prizeGroup, sizeof b.prizeGroup);
    w.U8(static_cast<uint8_t>(b.userCode));
    // The ratings are already held as little-endian byte pairs in the record, so they are copied
    // without conversion.
    w.Chars(b.mainRating, 2);
    w.Chars(b.localRating, 2);
    w.Chars(b.deviation, 2);
    w.Chars(b.state, sizeof b.state);
    w.Zero(1);
    w.U8(b.pairingFlags);
    w.Chars(b.club, sizeof b.club);
    w.Zero(sizeof b.reserved72);
}

void ReadBase(ImageReader& r, PLAYERBASEINFO& b) {
    r.Chars(b.name, sizeof b.name);
    // Only a name without any terminator is cut. Otherwise the bytes behind the terminator must
    // survive, as the title may be there.
    if (!std::memchr(b.name, 0, sizeof b.name)) {
        size_t n = Utf8CompleteLength(b.name, sizeof b.name - 1);
        std::memset(b.name + n, 0, sizeof b.name - n);
    }
    r.Text(b.team, sizeof b.team);
    r.Text(b.memberId, sizeof b.memberId);
    r.Text(b.expiry, sizeof b.expiry);
    b.type = r.U8();
    // Packed fields are read raw: Text would take a full field for one lacking its terminator and
    // cut its last character.
    r.Chars(b.prizeGroup, sizeof b.prizeGroup);
    b.userCode = static_cast<char>(r.U8());
    r.Chars(b.mainRating, 2);
    r.Chars(b.localRating, 2);
    r.Chars(b.deviation, 2);
    r.Chars(b.state, sizeof b.state);
    r.Skip(&b.reserved64, 1);
    b.pairingFlags = r.U8();
    r.Text(b.club, sizeof b.club);
    r.Skip(b.reserved72, sizeof b.reserved72);
}

} // namespace

// The argument types choose the direction: an image first means reading, a record first means
// writing. The header fills 60 + 40 + 6 + 12 + 1 + 13 + 10 = 142 bytes.
void CnvBaseInfoRecord(const RECORDIMAGE* image, TOURNEYBASEINFO* to) {
    ImageReader r(image);
    r.Text(to->title, sizeof to->title);
    r.Text(to->dates, sizeof to->dates);
    r.Text(to->magic, sizeof to->magic);
    r.Chars(to->boardWeights, sizeof to->boardWeights);
    to->flags = r.U8();
    r.Skip(to->reserved119, sizeof to->reserved119);
    r.I16s(to->tieBreaks, 5);
    r.Done(sizeof(TOURNEYBASEINFO));
}

void CnvBaseInfoRecord(const TOURNEYBASEINFO* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    w.Chars(from->title, sizeof from->title);
    w.Chars(from->dates, sizeof from->dates);
    // Written as the record holds it, so putting the magic text in is up to the caller.
    w.Chars(from->magic, sizeof from->magic);
    w.Chars(from->boardWeights, sizeof from->boardWeights);
    w.U8(from->flags);
    w.Zero(sizeof from->reserved119);
    w.I16s(from->tieBreaks, 5);
    w.Done(sizeof(TOURNEYBASEINFO));
}

void CnvSectionRecord(const RECORDIMAGE* image, SECTION* to) {
    ImageReader r(image);
    r.Text(to->title, sizeof to->title);
    // The abbreviation may use all 10 bytes without a terminator, hence Chars. GetAbbrev does the
    // bounded reading.
    r.Chars(to->abbrev, sizeof to->abbrev);
    to->id = r.I16();
    to->roundsPaired = r.I16();
    to->finalRound = r.I8();
    to->colorSwitcher = r.I8();
    to->listPosition = r.I16();
    to->importTag = static_cast<char>(r.U8());
    r.Skip(to->reserved79, sizeof to->reserved79);
    to->firstBoard = r.I16();
    to->pairingStyle = r.I16();
    to->sectionType = r.I16();
    to->teammatePrefs = r.I16();
    to->minBoards = r.I16();
    to->maxBoards = r.I16();
    to->ratingFlags = r.I16();
    // Unlike the other reserved fields of a section, this one is carried through in both
    // directions.
    to->reserved110 = r.I16();
    to->equalizeLimit = r.I16();
    to->alternateLimit = r.I16();
    to->gamesPerMatch = r.I8();
    to->avoidClubMates = r.U8();
    to->ratingPriority = r.U8();
    to->boardSkips = r.U8();
    r.Skip(&to->reserved120, 1);
    to->sectionFlags = r.U8();
    to->rrTableSize = r.I8();
    to->pairingPrefs = r.U8();
    to->pairingFlags = r.U8();
    r.Skip(to->reserved125, sizeof to->reserved125);
    r.Done(sizeof(SECTION));
}

// Must stay in step with the reader above, field for field. Done checks only the total of 128
// bytes, so a matching order has to be ensured by hand.
void CnvSectionRecord(const SECTION* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    w.Chars(from->title, sizeof from->title);
    w.Chars(from->abbrev, sizeof from->abbrev);
    w.I16(from->id);
    w.I16(from->roundsPaired);
    w.I8(from->finalRound);
    w.I8(from->colorSwitcher);
    w.I16(from->listPosition);
    w.U8(static_cast<uint8_t>(from->importTag));
    w.Zero(sizeof from->reserved79);
    w.I16(from->firstBoard);
    w.I16(from->pairingStyle);
    w.I16(from->sectionType);
    w.I16(from->teammatePrefs);
    w.I16(from->minBoards);
    w.I16(from->maxBoards);
    w.I16(from->ratingFlags);
    w.I16(from->reserved110);
    w.I16(from->equalizeLimit);
    w.I16(from->alternateLimit);
    w.I8(from->gamesPerMatch);
    w.U8(from->avoidClubMates);
    w.U8(from->ratingPriority);
    w.U8(from->boardSkips);
    w.Zero(1);
    w.U8(from->sectionFlags);
    w.I8(from->rrTableSize);
    w.U8(from->pairingPrefs);
    w.U8(from->pairingFlags);
    w.Zero(sizeof from->reserved125);
    w.Done(sizeof(SECTION));
}

void CnvPlayerBaseRecord(const RECORDIMAGE* image, PLAYERBASEINFO* to) {
    ImageReader r(image);
    ReadBase(r, *to);
    r.Done(sizeof(PLAYERBASEINFO));
}

void CnvPlayerBaseRecord(const PLAYERBASEINFO* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    WriteBase(w, *from);
    w.Done(sizeof(PLAYERBASEINFO));
}

// The base takes 76 bytes, the fields up to crossLine 28, and the 12 game slots 24, which makes
// 128. Raising MaxRounds would change the record size and with it the file format.
void CnvIndividualRecord(const RECORDIMAGE* image, INDIVIDUAL* to) {
    ImageReader r(image);
    ReadBase(r, to->base);
    to->recordNumber = r.I16();
    to->section = r.I16();
    to->pairingNumber = r.I16();
    to->score = r.I16();
    to->standing = r.I16();
    to->workPosition = r.I16();
    to->status = r.I16();
    to->feeNotPaid = r.U8();
    to->colorNeed = r.I8();
    to->teamLink = r.I16();
    to->lineNumber = r.I16();
    to->board = r.I16();
    to->reserved98 = r.I16();
    to->reentry = r.I16();
    to->crossLine = r.I16();
    r.I16s(to->games, MaxRounds);
    r.Done(sizeof(INDIVIDUAL));
}

void CnvIndividualRecord(const INDIVIDUAL* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    WriteBase(w, from->base);
    w.I16(from->recordNumber);
    w.I16(from->section);
    w.I16(from->pairingNumber);
    w.I16(from->score);
    w.I16(from->standing);
    w.I16(from->workPosition);
    w.I16(from->status);
    w.U8(from->feeNotPaid);
    w.I8(from->colorNeed);
    w.I16(from->teamLink);
    w.I16(from->lineNumber);
    w.I16(from->board);
    w.I16(from->reserved98); // -1 on new records: kept, not cleared as reserved
    w.I16(from->reentry);
    w.I16(from->crossLine);
    w.I16s(from->games, MaxRounds);
    w.Done(sizeof(INDIVIDUAL));
}

// No value is checked here: result and style codes come in as stored, and users of the record have
// to cope with odd ones.
void CnvGameRecord(const RECORDIMAGE* image, GAME* to) {
    ImageReader r(image);
    to->player1 = r.I16();
    to->round1 = r.I16();
    to->player2 = r.I16();
    to->round2 = r.I16();
    to->board = r.I16();
    to->white = r.U8();
    to->flags = r.U8();
    to->result = r.I16();
    to->split = r.U8();
    to->style = r.U8();
    r.Done(sizeof(GAME));
}

void CnvGameRecord(const GAME* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    w.I16(from->player1);
    w.I16(from->round1);
    w.I16(from->player2);
    w.I16(from->round2);
    w.I16(from->board);
    w.U8(from->white);
    w.U8(from->flags);
    w.I16(from->result);
    w.U8(from->split);
    w.U8(from->style);
    w.Done(sizeof(GAME));
}

// A match image is 6 + 5 * 2 = 16 bytes, the same size as a game image. Nothing in it tells the
// two apart; the game record in front does.
void CnvMatchRecord(const RECORDIMAGE* image, MATCH* to) {
    ImageReader r(image);
    to->games = r.I16();
    to->points1 = r.I16();
    to->points2 = r.I16();
    r.I16s(to->game, MatchEntries);
    r.Done(sizeof(MATCH));
}

void CnvMatchRecord(const MATCH* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    w.I16(from->games);
    w.I16(from->points1);
    w.I16(from->points2);
    w.I16s(from->game, MatchEntries);
    w.Done(sizeof(MATCH));
}

// The link comes first, then 63 members: 2 + 126 = 128 bytes. Entries behind the first -1 are read
// too, but have no meaning.
void CnvTeamRosterRecord(const RECORDIMAGE* image, TEAMROSTER* to) {
    ImageReader r(image);
    to->next = r.I16();
    r.I16s(to->member, RosterMembers);
    r.Done(sizeof(TEAMROSTER));
}

void CnvTeamRosterRecord(const TEAMROSTER* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    w.I16(from->next);
    w.I16s(from->member, RosterMembers);
    w.Done(sizeof(TEAMROSTER));
}

// The same identity block as in a tournament player, followed by the address fields, for 256 bytes
// in all.
void CnvPlayerFileRecord(const RECORDIMAGE* image, PLAYERFILEINFO* to) {
    ImageReader r(image);
    ReadBase(r, to->base);
    r.Text(to->address1, sizeof to->address1);
    r.Text(to->address2, sizeof to->address2);
    r.Text(to->city, sizeof to->city);
    // Two packed bytes, so no terminator is expected, unlike the text fields around it.
    r.Chars(to->state, sizeof to->state);
    r.Text(to->postal, sizeof to->postal);
    r.Text(to->phone, sizeof to->phone);
    r.Text(to->birth, sizeof to->birth);
    r.Skip(to->reserved204, sizeof to->reserved204);
    r.Done(sizeof(PLAYERFILEINFO));
}

void CnvPlayerFileRecord(const PLAYERFILEINFO* from, RECORDIMAGE* image) {
    ImageWriter w(image);
    WriteBase(w, from->base);
    w.Chars(from->address1, sizeof from->address1);
    w.Chars(from->address2, sizeof from->address2);
    w.Chars(from->city, sizeof from->city);
    w.Chars(from->state, sizeof from->state);
    w.Chars(from->postal, sizeof from->postal);
    w.Chars(from->phone, sizeof from->phone);
    w.Chars(from->birth, sizeof from->birth);
    w.Zero(sizeof from->reserved204);
    w.Done(sizeof(PLAYERFILEINFO));
}

char* SECTION::GetAbbrev(char* out) const {
    // One less than the field, so that text and terminator fit a 10-byte buffer. A stored tenth
    // byte is never shown.
    GetPackedField(out, abbrev, sizeof abbrev - 1);
    return out;
}

char* SECTION::GetLongTitle(char* out) const {
    // The bound is the size of title, not of out, so the caller's buffer must hold 60 bytes.
    CopyBounded(out, sizeof title, title);
    return out;
}

char* SECTION::GetWindowTitle(const char* prefix, char* out, size_t size) const {
    char shortTitle[sizeof abbrev];
    std::snprintf(out, size, "%s:%s", prefix, GetAbbrev(shortTitle));
    // snprintf cuts at a byte count and may split a character at the end; this removes the broken
    // piece. A prefix "Pairings" and the short title "Open" give "Pairings:Open".
    CutAtCharacter(out, size);
    return out;
}

LOGICAL SECTION::PairOnGamePoints() const {
    // Read from the settings at each call, so the answer is the same for all sections and changes
    // as soon as the setting does.
    return settings[SettingPairOnGamePoints];
}

long MatchRecordsFor(long games) {
    // Rounds up: 5 games need 9 / 5 = 1 record, 6 need 10 / 5 = 2. Zero or a negative count needs
    // none.
    return games > 0 ? (games + MatchEntries - 1) / MatchEntries : 0;
}

// Match records begin right behind the game record. For a match at 20, game 7 is in record 20 + 1
// + 1 = 22, entry 2. Neither the match's size nor the store's end is checked here.
void MatchEntryPosition(long matchGame, long k, long* record, int* entry) {
    *record = matchGame + 1 + k / MatchEntries;
    *entry = static_cast<int>(k % MatchEntries);
}

// The ratings need their own step, since zero bytes would read as a rating of 0 and not as
// unrated. The cleared type byte means KindMale, so a team or other kind must be set afterwards.
void InitializePlayerBase(PLAYERBASEINFO* base) {
    std::memset(base, 0, sizeof *base);
    RatingCodeIn(Unrated, base->mainRating);
    RatingCodeIn(Unrated, base->localRating);
    RatingCodeIn(Unrated, base->deviation);
}

SECTION DefaultSectionOptions() {
    // Fields not named below start at zero. That includes id and listPosition, which the caller
    // has to fill in for a real section.
    SECTION s{};
    s.pairingStyle = StyleSwiss;
    s.sectionType = SectionIndividual;
    s.teammatePrefs = TeammatesNone;
    s.minBoards = 2;
    s.maxBoards = 4;
    // Bit 4 alone: USCFIsPrimary answers TRUE, while IsUSCFRatable and IsFIDERatable both answer
    // FALSE.
    s.ratingFlags = 0x10;
    s.equalizeLimit = 200;
    s.alternateLimit = 80;
    // IsMultiGame needs a value above 1, so 0 means ordinary single games.
    s.gamesPerMatch = 0;
    s.boardSkips = 1;
    return s;
}

void InitializeMasterAddress(PLAYERFILEINFO* record) {
    record->address1[0] = 0;
    record->address2[0] = 0;
    record->city[0] = 0;
    // A packed field has no terminator to rely on, so both bytes are cleared; a zero in the first
    // byte is enough to empty the text fields.
    std::memset(record->state, 0, sizeof record->state);
    record->postal[0] = 0;
    record->phone[0] = 0;
    record->birth[0] = 0;
    record->reserved204[0] = 0;
}

// Resets both halves of a master record: the identity with its unrated marks, then the address
// part.
void InitializeMasterRecord(PLAYERFILEINFO* record) {
    InitializePlayerBase(&record->base);
    InitializeMasterAddress(record);
}

// Links are set to NoRecord and not 0, because 0 is the index of the first record in a store. The
// section is not set here and keeps the value the record held.
void InitializeExtraFields(INDIVIDUAL* record) {
    record->recordNumber = NoRecord;
    record->reentry = NoRecord;
    record->teamLink = NoRecord;
    record->reserved98 = NoRecord;
    record->pairingNumber = 0;
    record->score = 0;
    record->status = 0;
    record->colorNeed = 0;
    record->board = 0;
    for (auto& slot : record->games)
        slot = NoRecord;
}

// Drops only this player's references and score. Game records in the store, and the opponents'
// slots pointing to them, are left as they are.
void ClearGames(INDIVIDUAL* record) {
    record->score = 0;
    for (auto& slot : record->games)
        slot = NoRecord;
}
