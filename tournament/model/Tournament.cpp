// The record accessors of a tournament with their undo records and change notices,
// the undo replay, and the section look-ups.
#include "model/Tournament.h"

#include "model/PlayerSorters.h"

#include "shell/EApplication.h"
#include "base/Errors.h"
#include "model/GameResultCodes.h"
#include "model/GameScoring.h"
#include "model/RatingOrder.h"
#include "base/Sorting.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Undo record codes.
enum : long {
    // Each code stands for one data layout, written where RegisterUndo is called and read back by
    // the matching case in Replay. The two sides must change together, in field order as well as
    // in size.
    UndoNewGame = 1,
    UndoGamePut = 2,
    UndoGameNew = 3,
    UndoGameBoard = 4,
    UndoNewPlayer = 5,
    UndoPlayerSection = 6,
    UndoPlayerGames = 7,
    UndoPlayerPut = 8,
    UndoPlayerStatus = 9,
    UndoNewSection = 10,
    UndoSectionPut = 11,
    UndoPairingChange = 12,
    UndoMatchPut = 14,
    UndoNewMemo = 15,
    UndoRosterPut = 16,
    UndoAssumedScore = 17, // a score with the points assumed for unfinished games
};

constexpr long StoreFullError = 2001;
constexpr long SectionIDsUsedError = 2002;
constexpr long MaxSectionID = 32767;

// The undo store keeps records at unaligned places: values go in and out by copying.
class UndoData {
  public:
    template <class T> void Put(const T& value) { Bytes(&value, sizeof value); }
    void Bytes(const void* p, size_t n) {
        std::memcpy(buffer + length, p, n);
        length += n;
    }
    const unsigned char* Data() const { return buffer; }
    long Length() const { return static_cast<long>(length); }

  private:
    // Sized for the layout of a whole player put: two longs and two player images. Bytes does not
    // check the room, so callers must keep their total within it.
    unsigned char buffer[2 * sizeof(long) + 2 * sizeof(INDIVIDUAL)];
    size_t length = 0;
};

class UndoReader {
  public:
    UndoReader(const unsigned char* data, long length) : bytes(data), size(static_cast<size_t>(length)) {}
    template <class T> T Get() {
        T value{};
        // A read past the end yields a zero value, yet the position still advances, so later reads
        // do not slip back onto earlier bytes.
        if (at + sizeof value <= size) std::memcpy(&value, bytes + at, sizeof value);
        at += sizeof value;
        return value;
    }
    const unsigned char* Bytes(size_t n) {
        // Hands out a pointer into the undo data without a length check; the caller must have
        // accepted the length with Fits beforehand.
        const unsigned char* p = bytes + at;
        at += n;
        return p;
    }
    // The record holds exactly what its code needs (anything else is not replayed).
    static bool Fits(long length, size_t expected) {
        return length >= 0 && static_cast<size_t>(length) == expected;
    }

  private:
    const unsigned char* bytes;
    size_t size;
    size_t at = 0;
};

bool InStore(const EMemoryHandle* store, long n) {
    return n >= 0 && n < store->Count();
}

RECORDIMAGE* Image(const EMemoryHandle* store, long n) {
    return static_cast<RECORDIMAGE*>(store->Address(n));
}

// A new game and a board change keep codes of their own so that Replay can choose the notice to
// send; a pairing put is recorded as a general one.
long UndoCodeOfGamePut(GAMEPUTS kind) {
    if (kind == GamePutNew) return UndoGameNew;
    if (kind == GamePutBoard) return UndoGameBoard;
    return UndoGamePut;
}

long NoticeOfGamePut(GAMEPUTS kind) {
    if (kind == GamePutPairing) return NoticeGamePairing;
    if (kind == GamePutBoard) return NoticeBoard;
    return NoticeGame;
}

} // namespace

// ---------------------------------------------------------------- stores

std::vector<Tournament*>& Tournament::OpenTournaments() {
    // A static inside the function is built on first use, so the list exists even for a tournament
    // constructed during program start-up.
    static std::vector<Tournament*> open;
    return open;
}

unsigned long& Tournament::ChangeClock() {
    // One counter serves all tournaments, which makes their change stamps comparable: the larger
    // stamp belongs to the later change.
    static unsigned long clock = 0;
    return clock;
}

Tournament::Tournament() : EUndoDocument(2000) {
    CreateStores();
    OpenTournaments().push_back(this);
}

Tournament::~Tournament() {
    // Changes thrown away: the backup goes, unless another tournament still needs one.
    if (modified) ReleaseBackup();
    auto& open = OpenTournaments();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    DestroyStores();
}

void Tournament::OnClose() {
    if (theAppl) theAppl->RemoveDescendants(this);
}

void Tournament::DoGoAway() {
    OnClose();
    EDocument::DoGoAway();
}

void Tournament::CreateStores() {
    // Starting from DestroyStores lets the same call also empty a tournament that already holds
    // records.
    DestroyStores();
    sections = MakeStore(sizeof(SECTION), 16);
    players = MakeStore(sizeof(INDIVIDUAL), 200);
    games = MakeStore(sizeof(GAME), 500);
    memos = MakeStore(sizeof(TEAMROSTER), 5);
    sectionListStale = TRUE;
}

void Tournament::DestroyStores() {
    // The report block, the working sets and the tie-break rows describe these records
    // only: they go with them.
    for (EMemoryHandle** store : {&sections, &players, &games, &memos, &reportBlock}) {
        // Deleting a null pointer does nothing, and each pointer is nulled afterwards, so a
        // repeated call is harmless.
        delete *store;
        *store = nullptr;
    }
    workingStore.clear();
    extractInfo = nullptr;
    extractCount = 0;
    colorTable.clear();
    memberStore.clear();
    memberSet = nullptr;
    memberCount = 0;
    tieBreakRows = TieBreakRows();
}

EMemoryHandle* Tournament::MakeStore(long size, long step) {
    EMemoryHandle* store = new EPermHandle(size);
    store->SetIncrement(step);
    return store;
}

// Appends one slot and records its count code. A slot that no record ever used is
// cleared; a slot given back by undo keeps its bytes, so that redo finds them again.
// An append that is not recorded would be cut off by undoing an earlier operation
// (undo restores counts), so it ends the history instead.
long Tournament::Append(EMemoryHandle* store, long undoCode, const char* what) {
    long n = store->Count();
    // The limit is tested before the history or the store is touched.
    if (n >= MaxStoreRecords) error(StoreFullError, what);
    if (IsIdle() && HaveUndo() + HaveRedo()) {
        DeleteUndo();
        SetMenusChanged(TRUE);
    }
    // A changed capacity is the sign that Adjust added slots nobody has used. If it went from 200
    // to 400, slots 200 to 399 would be cleared; an append within the old capacity clears nothing.
    long previousCapacity = store->Capacity();
    store->Adjust(n + 1);
    if (store->Capacity() != previousCapacity)
        std::memset(Image(store, previousCapacity), 0,
                    static_cast<size_t>((store->Capacity() - previousCapacity) * store->ElementSize()));
    // The count before the append is what gets recorded; Replay derives both directions from it.
    RegisterUndo(undoCode, &n, sizeof n);
    return n;
}

// ---------------------------------------------------------------- notices

void Tournament::Notice(long code, short value) {
    TOURNEYNOTICE notice{this, value, 0};
    SendNotice(code, &notice);
}

// TRUE also moves the change stamp on, while FALSE clears the two flags and leaves the stamp at
// the last real change.
void Tournament::SetModifiedFlag(LOGICAL flag) {
    EUndoDocument::SetModifiedFlag(flag);
    modified = flag;
    changedSinceBackup = flag;
    if (flag) changeStamp = ++ChangeClock();
}

// ---------------------------------------------------------------- sections

LOGICAL Tournament::GetSection(long n, SECTION* out) const {
    // On FALSE the output is left untouched, so callers must test the result or preset their
    // record. On success they get a converted copy, and edits reach the store only through
    // PutSection.
    if (!InStore(sections, n)) return FALSE;
    CnvSectionRecord(Image(sections, n), out);
    return TRUE;
}

LOGICAL Tournament::PutSection(long n, const SECTION* in, SECTIONPUTS) {
    if (!InStore(sections, n)) return FALSE;
    UndoData undo;
    undo.Put(n);
    // The old image has to be taken before the copy below overwrites it. Old comes before new in
    // the undo data, the order in which Replay picks them.
    undo.Bytes(Image(sections, n), sizeof(SECTION));
    RECORDIMAGE image[sizeof(SECTION)];
    CnvSectionRecord(in, image);
    undo.Bytes(image, sizeof image);
    RegisterUndo(UndoSectionPut, undo.Data(), undo.Length());
    // This second reading of the old record is kept for the comparisons that follow, one of which
    // runs after the store has changed.
    SECTION old;
    CnvSectionRecord(Image(sections, n), &old);
    // A new place in the list (an undone move) sorts the list again, as a new id does.
    if (old.id != in->id || (old.listPosition != in->listPosition && !layingOut)) sectionListStale = TRUE;
    std::memcpy(Image(sections, n), image, sizeof image);
    SectionsChanged();
    SetModifiedFlag(TRUE);
    // A bye counts only in a paired round: its player's score follows the count.
    if (old.roundsPaired != in->roundsPaired) RescoreByes(in->id, old.roundsPaired, in->roundsPaired);
    return TRUE;
}

long Tournament::NewSectionRecord(SECTION* in) {
    // An identifier is never handed out twice: when they are used up, no section is added.
    if (nextSectionId > MaxSectionID) error(SectionIDsUsedError);
    long n = Append(sections, UndoNewSection, "section");
    // The number is assigned in the caller's record only, which must still be stored with
    // PutSection at the returned index. Undoing the append restores the count of sections but not
    // nextSectionId, so the number stays used.
    in->id = static_cast<int16_t>(nextSectionId++);
    return n;
}

// ---------------------------------------------------------------- players

INDIVIDUAL* Tournament::GetIndividual(long n, INDIVIDUAL* out) const {
    if (!InStore(players, n)) return nullptr;
    CnvIndividualRecord(Image(players, n), out);
    return out;
}

// Stores a player; puts decides both the form of the undo record and the notices sent. Returns
// null for a number outside the store, with nothing recorded or changed.
const INDIVIDUAL* Tournament::PutIndividual(long n, const INDIVIDUAL* in, long puts) {
    if (!InStore(players, n)) return nullptr;
    INDIVIDUAL old;
    CnvIndividualRecord(Image(players, n), &old);
    // A new record's slot may hold anything: its old section plays no part.
    short oldSection = puts == PutsNewRecord ? DeletedSection : old.section;
    RECORDIMAGE image[sizeof(INDIVIDUAL)];
    CnvIndividualRecord(in, image);
    UndoData undo;
    short player = static_cast<short>(n);
    // The cases match exact values, whereas the notices below test bits. A combination that equals
    // none of the cases goes to the default, which records both whole images.
    switch (puts) {
    // A quiet put leaves no undo record, notice or modified flag; RescoreReplayed uses it to store
    // derived scores.
    case PutsQuiet:
        break;
    case PutsGames:
        undo.Put(player);
        undo.Bytes(old.games, sizeof old.games);
        undo.Bytes(in->games, sizeof in->games);
        RegisterUndo(UndoPlayerGames, undo.Data(), undo.Length());
        break;
    case PutsSection:
    case PutsNewRecord: {
        // The pairing numbers travel with the section: undo then redo must keep them.
        short oldPairing = puts == PutsNewRecord ? 0 : old.pairingNumber;
        // For a new record just the section and pairing number are recorded, from DeletedSection
        // and 0. The other fields need no copy because a slot given back by undo keeps its bytes
        // for redo.
        undo.Put(player);
        undo.Put(oldSection);
        undo.Put(in->section);
        undo.Put(oldPairing);
        undo.Put(in->pairingNumber);
        RegisterUndo(UndoPlayerSection, undo.Data(), undo.Length());
        break;
    }
    case PutsStatus:
        undo.Put(player);
        undo.Put(old.status);
        undo.Put(in->status);
        RegisterUndo(UndoPlayerStatus, undo.Data(), undo.Length());
        break;
    default:
        undo.Put(n);
        // puts is stored along with the images so that the replay sends the same notices as the
        // original change.
        undo.Put(puts);
        undo.Bytes(Image(players, n), sizeof(INDIVIDUAL));
        undo.Bytes(image, sizeof image);
        RegisterUndo(UndoPlayerPut, undo.Data(), undo.Length());
        break;
    }
    std::memcpy(Image(players, n), image, sizeof image);
    if (puts == PutsQuiet) return in;
    SetModifiedFlag(TRUE);
    // Notices go out after the record is stored, so a receiver that reads the player back gets the
    // new values.
    if (puts & PutsGames) Notice(NoticePlayerGames, player);
    if (puts & (PutsSection | PutsInformation | PutsStatus | PutsStandings)) Notice(NoticePlayer, player);
    if (puts & PutsStandings) Notice(NoticeScores, oldSection);
    if (puts & PutsSection) {
        // A move from section 3 to section 5 notifies both, as each list of players has changed;
        // DeletedSection has no list to refresh.
        if (oldSection != DeletedSection) Notice(NoticeSectionPlayers, oldSection);
        if (in->section != DeletedSection) Notice(NoticeSectionPlayers, in->section);
    }
    return in;
}

// Records the stored score for redo alone. Replay collects it in assumedScores, and
// RescoreReplayed writes it back after scoring from the games, which would otherwise replace it.
void Tournament::RecordAssumedScore(short player) {
    INDIVIDUAL p;
    if (!GetIndividual(player, &p)) return;
    UndoData undo;
    undo.Put(player);
    undo.Put(p.score);
    RegisterUndo(UndoAssumedScore, undo.Data(), undo.Length());
}

long Tournament::NewIndivRecord() {
    return Append(players, UndoNewPlayer, "player");
}

// Appends a player and takes over the placeholder games in its round slots, becoming player 1 in
// each. Returns the record number, which is also set in the caller's record.
long Tournament::AddAPlayer(INDIVIDUAL* in, LOGICAL reset) {
    if (reset) InitializeExtraFields(in);
    long n = NewIndivRecord();
    in->recordNumber = static_cast<short>(n);
    SECTION section;
    LOGICAL haveSection = GetSectionByID(in->section, &section);
    LOGICAL asMatch = haveSection && (section.IsTeamSection() || section.IsMultiGame());
    for (int round = 1; round <= MaxRounds; ++round) {
        GAME game;
        short slot = in->games[round - 1];
        // Just games with neither side filled are claimed; an empty slot or a game that already
        // has a player is left as it is.
        if (!GetGame(slot, &game) || game.player1 >= 0 || game.player2 >= 0) continue;
        game.player1 = static_cast<short>(n);
        if (asMatch) {
            // A match needs match records directly behind its game record, which the placeholder
            // may lack, so a new game is added and the round slot is pointed at it.
            slot = static_cast<short>(AddGameRecord(&game, &section, TRUE));
            in->games[round - 1] = slot;
            GetGame(slot, &game);
        }
        PutGame(slot, &game, GamePutGeneral);
        PairingChange(in->section, round, round);
    }
    // The player is stored after the loop because the loop may have replaced entries in its games.
    PutIndividual(n, in, PutsNewRecord);
    return n;
}

LOGICAL Tournament::GetSectionForPlayer(short player, SECTION* out) {
    INDIVIDUAL record;
    // A negative section number is refused here, before GetSectionByID looks for it.
    if (!GetIndividual(player, &record) || record.section < 0) return FALSE;
    return GetSectionByID(record.section, out);
}

// ---------------------------------------------------------------- games

GAME* Tournament::GetGame(short n, GAME* out) const {
    // An empty round slot holds a negative number and so gives null, which lets callers pass slots
    // without testing them first.
    if (!InStore(games, n)) return nullptr;
    CnvGameRecord(Image(games, n), out);
    return out;
}

const GAME* Tournament::PutGame(short n, const GAME* in, GAMEPUTS kind) {
    if (!InStore(games, n)) return nullptr;
    RECORDIMAGE image[sizeof(GAME)];
    CnvGameRecord(in, image);
    ReplaceImage(games, n, image, sizeof image, UndoCodeOfGamePut(kind));
    Notice(NoticeOfGamePut(kind), n);
    SetModifiedFlag(TRUE);
    return in;
}

long Tournament::NewGameRecord() {
    return Append(games, UndoNewGame, "game");
}

// Stores a record image in place of record n, with an undo record of both images.
void Tournament::ReplaceImage(EMemoryHandle* store, long n, const RECORDIMAGE* image, size_t size,
                              long undoCode) {
    UndoData undo;
    undo.Put(n);
    // Both images are captured before the copy at the end; the layout of number, old and new is
    // what the replay cases for games, matches and rosters expect.
    undo.Bytes(Image(store, n), size);
    undo.Bytes(image, size);
    RegisterUndo(undoCode, undo.Data(), undo.Length());
    std::memcpy(Image(store, n), image, size);
}

// Match records share the store with games, and nothing here tells them apart. The caller must
// know that n is a match record, as the ones following a match's game are.
MATCH* Tournament::GetMatchRecord(short n, MATCH* out) const {
    if (!InStore(games, n)) return nullptr;
    CnvMatchRecord(Image(games, n), out);
    return out;
}

// Unlike PutGame, this sends no notice and does not set the modified flag.
LOGICAL Tournament::PutMatchRecord(short n, const MATCH* in) {
    if (!InStore(games, n)) return FALSE;
    RECORDIMAGE image[sizeof(MATCH)];
    CnvMatchRecord(in, image);
    ReplaceImage(games, n, image, sizeof image, UndoMatchPut);
    return TRUE;
}

void Tournament::ResetResult(short n, short result) {
    GAME game;
    if (!GetGame(n, &game)) return;
    game.result = result;
    PutGame(n, &game, GamePutGeneral);
    // For a team match the new result is passed on to its individual games, after the match itself
    // has been stored.
    if (game.style & GameStyleTeamMatch) FixIndividualGames(n, result);
}

LOGICAL Tournament::GetSectionForGame(short game, SECTION* out) {
    GAME record;
    if (!GetGame(game, &record)) return FALSE;
    // The second player is tried when the first has no section to offer, as when that side of the
    // game is empty.
    return GetSectionForPlayer(record.player1, out) || GetSectionForPlayer(record.player2, out);
}

void InitializeGameFields(GAME* game, const SECTION* section, LOGICAL asMatch) {
    game->split = 0;
    if (section && section->IsFIDERatable()) game->flags |= 0x01;
    if (section && section->IsMultiGame()) {
        // Without asMatch the style stays as the caller set it; AddGameRecord depends on this for
        // the single games of a match.
        if (asMatch) game->style = GameStyleMultiGame;
    } else if (section && section->IsTeamSection()) {
        // A match starts with a clean style, while any other team game keeps its bits and gains
        // the team one.
        game->style = asMatch ? GameStyleTeamMatch : static_cast<uint8_t>(game->style | GameStyleTeamMatch);
    } else if (asMatch) {
        game->style = 0;
    }
}

// Adds a game and, for a match, its dependent records: the game at n, its match records from n +
// 1, and then, for a multi-game match, the single games. Returns n.
long Tournament::AddGameRecord(GAME* game, const SECTION* section, LOGICAL asMatch) {
    InitializeGameFields(game, section, asMatch);
    long n = NewGameRecord();
    PutGame(static_cast<short>(n), game, GamePutNew);
    long boards = 0;
    if (section && asMatch && section->IsMultiGame())
        boards = section->gamesPerMatch;
    else if (section && section->IsTeamSection())
        boards = section->maxBoards;
    // A plain game ends here. So does each single game of a multi-game match outside a team
    // section, since the nested call passes FALSE and boards stays 0; that ends the recursion
    // after one level.
    if (boards <= 0) return n;
    MATCH match{static_cast<int16_t>(boards), 0, 0, {NoRecord, NoRecord, NoRecord, NoRecord, NoRecord}};
    long matchRecords = MatchRecordsFor(boards);
    // The match records are reserved before any single game is appended. They must lie
    // consecutively behind n, because readers find them by adding to the match's number.
    for (long r = 0; r < matchRecords; ++r)
        PutMatchRecord(static_cast<short>(NewGameRecord()), &match);
    if (!(asMatch && section->IsMultiGame())) return n;
    for (long i = 0; i < boards; ++i) {
        // A full match record is stored before its entries are cleared for the next. With 5
        // entries a record and 7 games, the first is written to n + 1 at i = 5 and the last, after
        // the loop, to n + 1 + 6 / 5 = n + 2.
        if (i > 0 && i % MatchEntries == 0) {
            PutMatchRecord(static_cast<short>(n + i / MatchEntries), &match);
            std::fill(std::begin(match.game), std::end(match.game), NoRecord);
        }
        GAME copy = *game;
        // The game's index within the match goes into the style from bit 4 upward: index 3 adds
        // 48.
        copy.style = static_cast<uint8_t>(GameStyleMatchGame + 16 * i);
        match.game[i % MatchEntries] = static_cast<int16_t>(AddGameRecord(&copy, section, FALSE));
    }
    PutMatchRecord(static_cast<short>(n + 1 + (boards - 1) / MatchEntries), &match);
    return n;
}

// ---------------------------------------------------------------- memo records

long Tournament::NewMemoRecord() {
    return Append(memos, UndoNewMemo, "memo");
}

LOGICAL Tournament::GetTeamRoster(short n, TEAMROSTER* out) const {
    if (!InStore(memos, n)) return FALSE;
    CnvTeamRosterRecord(Image(memos, n), out);
    return TRUE;
}

// Records both images for undo but sends no notice and leaves the modified flag to the caller.
LOGICAL Tournament::PutTeamRoster(short n, const TEAMROSTER* in) {
    if (!InStore(memos, n)) return FALSE;
    RECORDIMAGE image[sizeof(TEAMROSTER)];
    CnvTeamRosterRecord(in, image);
    ReplaceImage(memos, n, image, sizeof image, UndoRosterPut);
    return TRUE;
}

// ---------------------------------------------------------------- result texts

LOGICAL Tournament::GameResultCode(short game, const INDIVIDUAL* player, char* out, int form) const {
    GAME record;
    const GAME* g = GetGame(game, &record);
    INDIVIDUAL opponent;
    const INDIVIDUAL* other = nullptr;
    MATCH match;
    const MATCH* m = nullptr;
    if (g) {
        // The opponent is whichever side is not the player. An empty side gives null, and the
        // formatter receives that null, as it receives a null game for an empty slot.
        other = GetIndividual(g->player1 == player->recordNumber ? g->player2 : g->player1, &opponent);
        // The first match record lies directly behind the match's game, as AddGameRecord lays it
        // out.
        if (g->IsMatch()) m = GetMatchRecord(static_cast<short>(game + 1), &match);
    }
    return FormatGameResult(g, player->recordNumber, other, m, static_cast<GAMERESULTCODES>(form), out,
                            GameResultTextSize);
}

void Tournament::GameWallChartEntry(short game, const INDIVIDUAL* player, char* out, int style) const {
    GAME record;
    const GAME* g = GetGame(game, &record);
    INDIVIDUAL opponent;
    const INDIVIDUAL* other = nullptr;
    MATCH match;
    const MATCH* m = nullptr;
    if (g) {
        // Gathers the same facts as GameResultCode; only the formatter called at the end differs.
        other = GetIndividual(g->player1 == player->recordNumber ? g->player2 : g->player1, &opponent);
        if (g->IsMatch()) m = GetMatchRecord(static_cast<short>(game + 1), &match);
    }
    FormatWallChartEntry(g, player->recordNumber, other, m, static_cast<CHARTSTYLES>(style), out,
                         GameResultTextSize);
}

// ---------------------------------------------------------------- section look-ups

int Tournament::SectionCompareFnc(void* a, void* b, void* data) {
    auto* tournament = static_cast<Tournament*>(data);
    SECTION first{}, second{};
    // The items are record numbers, not sections. Zeroed records give an unreadable section a
    // definite place in the order.
    tournament->GetSection(*static_cast<long*>(a), &first);
    tournament->GetSection(*static_cast<long*>(b), &second);
    if (first.listPosition != second.listPosition) return first.listPosition < second.listPosition ? -1 : 1;
    // Sections can share a list position until ResetPositions has numbered them; the id then keeps
    // the order definite.
    if (first.id != second.id) return first.id < second.id ? -1 : 1;
    return 0;
}

// A selected section stays selected wherever its line goes; a deleted one leaves the
// list with its line.
void Tournament::RebuildSectionList() {
    // The selection is remembered by record number, since line indexes change when the list is
    // emptied and sorted.
    std::vector<long> selected;
    for (long i = 0; i < sectionLines.Count(); ++i)
        if (sectionLines.IsSelected(i)) selected.push_back(sectionLines.GetItemInfo(i));
    sectionLines.ResizeList(0, FALSE);
    SECTION s;
    for (long n = 0; n < SectionCount(); ++n)
        if (GetSection(n, &s) && s.id != DeletedSection) sectionLines.Push(n);
    // When the positions are to be renumbered, the stored ones are ignored and the lines stay in
    // record order, which ResetPositions then writes back.
    if (!renumberPositions) sectionLines.Sort(SectionCompareFnc, this);
    for (long i = 0; i < sectionLines.Count(); ++i)
        if (std::find(selected.begin(), selected.end(), sectionLines.GetItemInfo(i)) != selected.end())
            sectionLines.SelectItem(i, TRUE);
    sectionListStale = FALSE;
    positionsDue = TRUE;
}

// The list is rebuilt on demand: changes merely set the stale flag, and the look-ups below go
// through here to get a current one.
EList& Tournament::SectionLines() {
    if (sectionListStale) RebuildSectionList();
    return sectionLines;
}

// Returns a copy of the record numbers in list order, so a caller can change sections while
// looping without the list shifting under it.
std::vector<long> Tournament::SectionList() {
    EList& lines = SectionLines();
    std::vector<long> records;
    for (long i = 0; i < lines.Count(); ++i)
        records.push_back(lines.GetItemInfo(i));
    return records;
}

std::vector<long> Tournament::SelectedSectionRecords() {
    EList& lines = SectionLines();
    std::vector<long> records;
    for (long i = 0; i < lines.Count(); ++i)
        if (lines.IsSelected(i)) records.push_back(lines.GetItemInfo(i));
    return records;
}

LOGICAL Tournament::SelectedSection(SECTION* out) {
    EList& lines = SectionLines();
    // With several lines selected, the first in list order is the one returned.
    for (long i = 0; i < lines.Count(); ++i)
        if (lines.IsSelected(i)) return GetSection(lines.GetItemInfo(i), out);
    return FALSE;
}

void Tournament::ResetSectionList() {
    RebuildSectionList();
    ResetPositions();
    SectionsChanged();
    // Both flags are cleared last because RebuildSectionList marks the positions as due, and they
    // have just been written.
    sectionListStale = FALSE;
    positionsDue = FALSE;
}

void Tournament::ResetPositions() {
    renumberPositions = FALSE;
    for (long i = 0; i < sectionLines.Count(); ++i) {
        SECTION s;
        long n = sectionLines.GetItemInfo(i);
        // Sections already in place are skipped, so undo records arise just for those that moved.
        if (!GetSection(n, &s) || s.listPosition == i) continue;
        s.listPosition = static_cast<int16_t>(i);
        // The new position is the line's own: the list stays as it is.
        layingOut = TRUE;
        PutSection(n, &s);
        layingOut = FALSE;
    }
}

// Turns an id into a record number by searching the list. Deleted sections have no line there, so
// they are not found. Returns -1 when there is no match.
long Tournament::SectionRecordFromID(short id) {
    EList& lines = SectionLines();
    SECTION s;
    for (long i = 0; i < lines.Count(); ++i)
        if (GetSection(lines.GetItemInfo(i), &s) && s.id == id) return lines.GetItemInfo(i);
    return -1;
}

LOGICAL Tournament::GetSectionByID(short id, SECTION* out) {
    // The placeholder id is replaced by the current working section before the range test, so with
    // no valid working section the look-up fails like any unknown id.
    if (id == WorkingSectionID) id = workingSection;
    if (id < 0) return FALSE;
    long n = SectionRecordFromID(id);
    if (n < 0 || !GetSection(n, out)) return FALSE;
    // Remembered on success only, and after the placeholder was replaced, so it is a real section
    // id.
    lastSectionFound = id;
    return TRUE;
}

RATINGRULES Tournament::SectionRatingRules(short id) {
    SECTION s;
    return GetSectionByID(id, &s) ? RatingRulesOf(s) : RATINGRULES{};
}

RATINGRULES Tournament::PlayerRatingRules(const INDIVIDUAL& player) {
    INDIVIDUAL team;
    // A roster-only member has no section of its own to take rules from, so they come from the
    // section of the team its link names. If that team cannot be read, the member's own section
    // value is looked up instead.
    if (player.section == RosterOnlyMember && GetIndividual(player.teamLink, &team))
        return SectionRatingRules(team.section);
    return SectionRatingRules(player.section);
}

short Tournament::FindSectionTag(char tag) {
    EList& lines = SectionLines();
    SECTION s;
    for (long i = 0; i < lines.Count(); ++i)
        if (GetSection(lines.GetItemInfo(i), &s) && s.importTag == tag) return s.id;
    return -1;
}

void Tournament::PairingChange(short section, long first, long second) {
    // The notice names a round when both values agree, as in AddAPlayer; otherwise it carries -1.
    TOURNEYNOTICE notice{this, section, first == second ? first : -1};
    SendNotice(NoticePairings, &notice);
    UndoData undo;
    // All three values are stored as longs, with second before first. Replay checks for exactly
    // three longs and reads them in this order.
    undo.Put(static_cast<long>(section));
    undo.Put(second);
    undo.Put(first);
    RegisterUndo(UndoPairingChange, undo.Data(), undo.Length());
}

char* Tournament::GetSectionReportHeader(char* out, size_t size, short id) {
    SECTION s;
    if (id != TitleOnlyHeader && GetSectionByID(id, &s))
        std::snprintf(out, size, "%s -- %s", info.title, s.title);
    else
        std::snprintf(out, size, "%s", info.title);
    // snprintf cuts a long title by bytes, which can fall inside a multibyte character, so the end
    // is adjusted afterwards.
    CutAtCharacter(out, size);
    return out;
}

// ---------------------------------------------------------------- undo replay

int Tournament::ProcessUndo(long code, void* data, long length) {
    Replay(code, static_cast<const unsigned char*>(data), length, TRUE);
    return TRUE;
}

int Tournament::ProcessRedo(long code, void* data, long length) {
    Replay(code, static_cast<const unsigned char*>(data), length, FALSE);
    return TRUE;
}

// Applies one undo record in either direction. Changes go through the ordinary put methods, so
// notices and the stale flag follow as for a direct edit; games and players touched are noted for
// RescoreReplayed.
void Tournament::Replay(long code, const unsigned char* data, long length, LOGICAL undo) {
    UndoReader r(data, length);
    auto restoreCount = [&](EMemoryHandle* store) {
        if (!UndoReader::Fits(length, sizeof(long))) return false;
        // With a recorded count of 12, undo sets the store back to 12 and redo to 13.
        long restored = r.Get<long>() + (undo ? 0 : 1);
        if (restored < 0 || restored > MaxStoreRecords) return false;
        store->Adjust(restored);
        return true;
    };
    // Old and new copies of a record: undo takes the first, redo the second.
    auto pick = [&](size_t size) {
        const unsigned char* old = r.Bytes(size);
        const unsigned char* fresh = r.Bytes(size);
        return undo ? old : fresh;
    };
    switch (code) {
    case UndoNewGame:
        restoreCount(games);
        break;
    case UndoNewPlayer:
        restoreCount(players);
        break;
    case UndoNewMemo:
        restoreCount(memos);
        break;
    case UndoNewSection:
        // Redo as well: a redone slot may hold an old copy with the same id.
        if (restoreCount(sections)) sectionListStale = TRUE;
        break;
    case UndoGamePut:
    case UndoGameNew:
    case UndoGameBoard: {
        if (!UndoReader::Fits(length, sizeof(long) + 2 * sizeof(GAME))) break;
        long n = r.Get<long>();
        GAME game;
        CnvGameRecord(pick(sizeof(GAME)), &game);
        // Undoing the first put of a new game is announced as a pairing change; redoing it is
        // announced as a general one.
        GAMEPUTS kind = code == UndoGameBoard         ? GamePutBoard
                        : undo && code == UndoGameNew ? GamePutPairing
                                                      : GamePutGeneral;
        PutGame(static_cast<short>(n), &game, kind);
        replayedGames.push_back(static_cast<short>(n));
        break;
    }
    case UndoPlayerSection: {
        if (!UndoReader::Fits(length, 5 * sizeof(short))) break;
        short n = r.Get<short>();
        short oldSection = r.Get<short>();
        short newSection = r.Get<short>();
        short oldPairing = r.Get<short>();
        short newPairing = r.Get<short>();
        INDIVIDUAL p;
        if (!GetIndividual(n, &p)) break;
        p.section = undo ? oldSection : newSection;
        p.pairingNumber = undo ? oldPairing : newPairing;
        PutIndividual(n, &p, PutsSection);
        replayedPlayers.push_back(n);
        break;
    }
    case UndoPlayerGames: {
        if (!UndoReader::Fits(length, sizeof(short) + 2 * sizeof(INDIVIDUAL::games))) break;
        short n = r.Get<short>();
        INDIVIDUAL p;
        if (!GetIndividual(n, &p)) break;
        // Just the round slots are replaced; the player's other fields keep their present values.
        std::memcpy(p.games, pick(sizeof p.games), sizeof p.games);
        PutIndividual(n, &p, PutsGames);
        replayedPlayers.push_back(n);
        break;
    }
    case UndoPlayerPut: {
        if (!UndoReader::Fits(length, 2 * sizeof(long) + 2 * sizeof(INDIVIDUAL))) break;
        long n = r.Get<long>();
        long puts = r.Get<long>();
        INDIVIDUAL p;
        CnvIndividualRecord(pick(sizeof(INDIVIDUAL)), &p);
        PutIndividual(n, &p, puts);
        replayedPlayers.push_back(static_cast<short>(n));
        break;
    }
    case UndoPlayerStatus: {
        if (!UndoReader::Fits(length, 3 * sizeof(short))) break;
        short n = r.Get<short>();
        short oldStatus = r.Get<short>();
        short newStatus = r.Get<short>();
        INDIVIDUAL p;
        if (!GetIndividual(n, &p)) break;
        p.status = undo ? oldStatus : newStatus;
        // A status change is not noted for rescoring, unlike the section, games and whole-record
        // cases.
        PutIndividual(n, &p, PutsStatus);
        break;
    }
    case UndoSectionPut: {
        if (!UndoReader::Fits(length, sizeof(long) + 2 * sizeof(SECTION))) break;
        long n = r.Get<long>();
        SECTION s;
        CnvSectionRecord(pick(sizeof(SECTION)), &s);
        PutSection(n, &s);
        break;
    }
    case UndoPairingChange: {
        if (!UndoReader::Fits(length, 3 * sizeof(long))) break;
        long section = r.Get<long>();
        long second = r.Get<long>();
        long first = r.Get<long>();
        // The swap does not alter the notice, which names a round just when both values are equal;
        // it reverses the pair in the record that PairingChange registers.
        if (undo)
            PairingChange(static_cast<short>(section), second, first);
        else
            PairingChange(static_cast<short>(section), first, second);
        break;
    }
    case UndoMatchPut: {
        if (!UndoReader::Fits(length, sizeof(long) + 2 * sizeof(MATCH))) break;
        long n = r.Get<long>();
        MATCH m;
        CnvMatchRecord(pick(sizeof(MATCH)), &m);
        PutMatchRecord(static_cast<short>(n), &m);
        // Match records are listed among the games because they share the store; PlaysReplayedGame
        // looks for them by number.
        replayedGames.push_back(static_cast<short>(n));
        break;
    }
    case UndoRosterPut: {
        if (!UndoReader::Fits(length, sizeof(long) + 2 * sizeof(TEAMROSTER))) break;
        long n = r.Get<long>();
        TEAMROSTER t;
        CnvTeamRosterRecord(pick(sizeof(TEAMROSTER)), &t);
        PutTeamRoster(static_cast<short>(n), &t);
        break;
    }
    case UndoAssumedScore: {
        // Undo scores from the games alone; Redo gives the score back once it has scored.
        if (undo || !UndoReader::Fits(length, sizeof(short) + sizeof(int16_t))) break;
        short n = r.Get<short>();
        assumedScores.emplace_back(n, r.Get<int16_t>());
        break;
    }
    default:
        break;
    }
}

void Tournament::NoticeFromUndo() {
    EUndoDocument::NoticeFromUndo();
    SendNotice(NoticeUndoRedo, this);
}

void Tournament::DoUndo() {
    ReplayRescored(FALSE);
}

void Tournament::DoRedo() {
    ReplayRescored(TRUE);
}

// Runs one undo or redo and then rescores once. The lists are emptied first because Replay fills
// them while the operation is handled, and a player touched by several records is still scored a
// single time.
void Tournament::ReplayRescored(LOGICAL forwards) {
    replayedGames.clear();
    replayedPlayers.clear();
    assumedScores.clear();
    if (forwards)
        HandleRedo();
    else
        HandleUndo();
    RescoreReplayed();
}

void Tournament::RescoreReplayed() {
    // Sorting is required by the binary searches here and in PlaysReplayedGame; repeated numbers
    // do no harm.
    std::sort(replayedGames.begin(), replayedGames.end());
    std::sort(replayedPlayers.begin(), replayedPlayers.end());
    std::vector<short> scored; // the sections of the players scored
    auto store = [&](long n, INDIVIDUAL& player) {
        // The put is quiet because these scores follow from the replayed records: they must add
        // neither undo records nor a notice per player.
        PutIndividual(n, &player, PutsQuiet);
        if (std::find(scored.begin(), scored.end(), player.section) == scored.end())
            scored.push_back(player.section);
    };
    for (long n = 0; n < PlayerCount(); ++n) {
        INDIVIDUAL player;
        if (!GetIndividual(n, &player)) continue;
        // A player is scored if its own record was replayed or if one of its games was; the
        // cheaper test comes first.
        if (!std::binary_search(replayedPlayers.begin(), replayedPlayers.end(), static_cast<short>(n)) &&
            !PlaysReplayedGame(player))
            continue;
        SECTION section{};
        GetSectionByID(player.section, &section);
        ScorePlayer(&player, MaxRounds, section);
        store(n, player);
    }
    // This has to follow the scoring loop, since ScorePlayer works from the games and would
    // overwrite the assumed points.
    for (auto [n, score] : assumedScores) {
        INDIVIDUAL player;
        if (!GetIndividual(n, &player)) continue;
        player.score = score;
        store(n, player);
    }
    replayedGames.clear();
    replayedPlayers.clear();
    assumedScores.clear();
    // Sent once per section, and after the last score is stored, so receivers do not see a
    // half-updated section.
    for (short id : scored)
        Notice(NoticeScores, id);
}

// A game of the player's is one the replay wrote, or a match whose own records or
// games it wrote: a match's points and its games' results make its credit.
LOGICAL Tournament::PlaysReplayedGame(const INDIVIDUAL& player) {
    auto replayed = [&](long n) {
        return std::binary_search(replayedGames.begin(), replayedGames.end(), static_cast<short>(n));
    };
    for (short slot : player.games) {
        GAME game;
        if (!GetGame(slot, &game)) continue;
        if (replayed(slot)) return TRUE;
        // Only a match has dependent records to examine. A single game inside a match is settled
        // by the direct test above.
        if (!(game.style & (GameStyleTeamMatch | GameStyleMultiGame)) || (game.style & GameStyleMatchGame))
            continue;
        WMATCH walker;
        walker.Setup(this, slot);
        // Match records follow the match directly: 7 games at 5 entries a record occupy slot + 1
        // and slot + 2.
        for (long k = 1; k <= MatchRecordsFor(walker.MaxGames()); ++k)
            if (replayed(slot + k)) return TRUE;
        // The single games can lie anywhere in the store, so their numbers come from the walker.
        for (long k = 0; k < walker.MaxGames(); ++k)
            if (replayed(walker.Game(k))) return TRUE;
    }
    return FALSE;
}
