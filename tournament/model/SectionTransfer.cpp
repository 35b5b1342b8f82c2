// Sections moving between tournament files: the selected sections extracted with their
// players, teams, games and rosters into a new file numbered from 0, the sections of
// other files appended to this tournament, and results merged from another copy of it.
// Every record number passes through a map from old to new; a number outside a map, or
// whose record is not carried over, becomes -1.
#include "model/SectionTransfer.h"

#include "base/Errors.h"
#include "base/FileKinds.h"
#include "base/Files.h"
#include "base/Services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Carries records between stores by renumbering them. FILESTORES holds the records of a file read
// from disk or, through Borrow, those of the open tournament, so the same readers serve both.
// Extracting and importing fill the section, player and game maps first and only then translate
// records, since a record can refer to one that comes later. GameNumbering and TranslatedMatch
// must share one game map, because a match's records have to stand directly behind its game.
// Merging results uses no maps and compares games at equal record numbers.
constexpr const char* IncludeUnpairedText = "Include sections with no rounds paired?";
constexpr const char* NoMatchText = "Tournaments Don't Match";
constexpr const char* UnopenedListedText = "These files of the list could not be opened:";

RECORDIMAGE* Image(const EMemoryHandle* store, long n) {
    return static_cast<RECORDIMAGE*>(store->Address(n));
}

// Why the listed file could not be opened, naming it: the file layer's texts that name
// their file quote it, and the others are put after its name.
std::string NotOpenedLine(const std::string& path) {
    // FileErrorMsg is shared by the file calls, so the line has to be made right after the failed
    // open.
    std::string why = FileErrorMsg;
    return why.find('"') != std::string::npos ? why : "\"" + path + "\": " + why;
}

// A number through a map: negative numbers stay, anything else not carried over is -1.
short Mapped(const std::vector<long>& map, long old) {
    // With a map of -1, 0, 1, old number 2 gives 1, 0 gives -1, 5 lies outside and gives NoRecord,
    // and -3 stays -3.
    if (old < 0) return static_cast<short>(old);
    if (static_cast<size_t>(old) >= map.size()) return NoRecord;
    return static_cast<short>(map[static_cast<size_t>(old)]);
}

short MappedSection(const std::map<long, long>& map, long old) {
    if (old < 0) return static_cast<short>(old);
    auto found = map.find(old);
    return found == map.end() ? NoRecord : static_cast<short>(found->second);
}

// The records of one tournament file, read and checked, in stores of their own.
struct FILESTORES {
    TOURNEYBASEINFO header{};
    // In block order: sections, players, games, memos. Match records share the game store with the
    // games, and team rosters lie in the memo store.
    std::unique_ptr<EMemoryHandle> stores[4];

    EMemoryHandle* Sections() const { return stores[0].get(); }
    EMemoryHandle* Players() const { return stores[1].get(); }
    EMemoryHandle* Games() const { return stores[2].get(); }
    EMemoryHandle* Memos() const { return stores[3].get(); }

    // Reads the header and the first blocks of the file at path; closes the file in
    // every case.
    LOGICAL Read(FILE* file, const std::string& path, int blocks) {
        long left = Tournament::BytesLeft(file);
        LOGICAL ok = Tournament::GetBasicInfo(file, path.c_str(), left, &header);
        for (int b = 0; b < 4 && ok; ++b) {
            if (b < blocks) {
                stores[b].reset(Tournament::GetBlock(file, path.c_str(), left, b));
                ok = stores[b] != nullptr;
            } else {
                // A block not asked for becomes an empty store, so that Count answers 0 and no
                // reader meets a null pointer. MergeResults reads three blocks and has an empty
                // memo store this way.
                stores[b].reset(new EPermHandle(FileBlocks[b].recordSize));
            }
        }
        std::fclose(file);
        // After a failure some stores may still be null; ok keeps SectionsSound from touching
        // them, and callers must not use the object when the answer is FALSE.
        return ok && Tournament::SectionsSound(Sections(), path.c_str());
    }
    // Section and Player take n unchecked, so it must lie within the store. Game and Match check
    // it and answer FALSE, since they are also asked for numbers past the end, such as n + 1
    // behind the last game.
    SECTION Section(long n) const {
        SECTION s;
        CnvSectionRecord(Image(Sections(), n), &s);
        return s;
    }
    INDIVIDUAL Player(long n) const {
        INDIVIDUAL p;
        CnvIndividualRecord(Image(Players(), n), &p);
        return p;
    }
    LOGICAL Game(long n, GAME* out) const {
        if (n < 0 || n >= Games()->Count()) return FALSE;
        CnvGameRecord(Image(Games(), n), out);
        return TRUE;
    }
    LOGICAL Match(long n, MATCH* out) const {
        if (n < 0 || n >= Games()->Count()) return FALSE;
        CnvMatchRecord(Image(Games(), n), out);
        return TRUE;
    }
    // The members of a team in roster order: a walk bounded by the memo store, taking
    // only numbers of records the player store holds.
    std::vector<long> Roster(const INDIVIDUAL& team) const {
        std::vector<long> members;
        long link = team.teamLink;
        // The step limit ends a chain whose next links lead back into itself, which would
        // otherwise never stop.
        for (long steps = 0; link >= 0 && link < Memos()->Count() && steps < Memos()->Count(); ++steps) {
            TEAMROSTER roster;
            CnvTeamRosterRecord(Image(Memos(), link), &roster);
            for (short member : roster.member) {
                // A negative member ends the whole roster, not just this record, so next is not
                // followed.
                if (member < 0) return members;
                if (member < Players()->Count()) members.push_back(member);
            }
            link = roster.next;
        }
        return members;
    }
};

// How many match records follow the match game n of a store (none for a plain game),
// within the store.
long MatchRecordsBehind(const FILESTORES& from, long n) {
    GAME game;
    MATCH match;
    if (!from.Game(n, &game) || !game.IsMatch() || !from.Match(n + 1, &match)) return 0;
    // A match near the end gets no more records than are left: in a store of 10, a match game at 8
    // has at most 10 - 8 - 1 = 1.
    return std::min(MatchRecordsFor(std::max<long>(match.games, 0)), from.Games()->Count() - n - 1);
}

// The game numbers listed by a match, in board order, as far as the store holds them.
std::vector<long> MatchGames(const FILESTORES& from, long n) {
    std::vector<long> list;
    MATCH first;
    if (!from.Match(n + 1, &first)) return list;
    long records = MatchRecordsBehind(from, n);
    // The first record gives the count for the whole match, capped by what its records can hold so
    // that the walk stays within them. Entry k lies in record k / MatchEntries, counted from n +
    // 1, at place k % MatchEntries.
    long games = std::min<long>(std::max<long>(first.games, 0), records * MatchEntries);
    for (long k = 0; k < games; ++k) {
        MATCH m;
        if (from.Match(n + 1 + k / MatchEntries, &m)) list.push_back(m.game[k % MatchEntries]);
    }
    return list;
}

// Numbers given to the games of one carried player: a plain game takes the next
// number; a match also its match records (flagged) and then those of its games not yet
// numbered.
class GameNumbering {
  public:
    GameNumbering(const FILESTORES& stores, std::vector<long>& map, std::vector<char>& matchRecord)
        : from(stores), gameMap(map), isMatchRecord(matchRecord) {}

    template <class Next> void Number(long n, Next next) {
        // A game already numbered is left alone, so that one reached from both of its players, or
        // through a match, gets a single number.
        if (n < 0 || n >= from.Games()->Count() || gameMap[static_cast<size_t>(n)] >= 0) return;
        gameMap[static_cast<size_t>(n)] = next();
        long records = MatchRecordsBehind(from, n);
        if (records == 0) return;
        // Numbered right after the match game and before the games it lists, because readers look
        // for the first match record at n + 1.
        for (long r = 1; r <= records; ++r) {
            gameMap[static_cast<size_t>(n + r)] = next();
            isMatchRecord[static_cast<size_t>(n + r)] = 1;
        }
        for (long g : MatchGames(from, n))
            if (g >= 0 && g < from.Games()->Count() && gameMap[static_cast<size_t>(g)] < 0)
                gameMap[static_cast<size_t>(g)] = next();
    }

  private:
    const FILESTORES& from;
    std::vector<long>& gameMap;
    std::vector<char>& isMatchRecord;
};

// The match records behind match game n with every game entry translated; further
// records carry the first one's counts and points.
std::vector<MATCH> TranslatedMatch(const FILESTORES& from, long n, const std::vector<long>& gameMap) {
    std::vector<MATCH> records;
    MATCH first;
    long count = MatchRecordsBehind(from, n);
    if (count == 0 || !from.Match(n + 1, &first)) return records;
    std::vector<long> games = MatchGames(from, n);
    for (long r = 0; r < count; ++r) {
        MATCH m = first;
        for (int e = 0; e < MatchEntries; ++e) {
            // Place of this entry in the whole match. Entries past the end of the list are set to
            // NoRecord, which replaces the old numbers copied along from the first record.
            size_t k = static_cast<size_t>(r * MatchEntries + e);
            m.game[e] = k < games.size() ? Mapped(gameMap, games[k]) : NoRecord;
        }
        records.push_back(m);
    }
    return records;
}

// The tournament's own stores seen as file stores, for extraction.
FILESTORES Borrow(const Tournament& t) {
    FILESTORES view;
    view.header = t.BaseInfo();
    const EMemoryHandle* own[4] = {t.SectionStore(), t.PlayerStore(), t.GameStore(), t.MemoStore()};
    for (int b = 0; b < 4; ++b) {
        view.stores[b].reset(new EPermHandle(own[b]->ElementSize()));
        if (own[b]->Count() > 0)
            view.stores[b]->SetData(own[b]->Data(), own[b]->Count() * own[b]->ElementSize());
    }
    return view;
}

void AppendImage(EMemoryHandle* store, const RECORDIMAGE* image) {
    store->AddOneStruct(image);
}

} // namespace

// ---------------------------------------------------------------- extract

void ExtractSections(Tournament& t) {
    // The tournament's own records stay unchanged: everything is read through from and gathered in
    // new stores, which go to disk at the end.
    FILESTORES from = Borrow(t);
    std::map<long, long> sectionMap;
    for (long n : t.SelectedSectionRecords()) {
        SECTION s;
        // New ids count up from 0 in list order and the sections are appended in that order below,
        // so each id equals its record number in the new file.
        if (t.GetSection(n, &s)) sectionMap.emplace(s.id, static_cast<long>(sectionMap.size()));
    }
    std::vector<long> playerMap(static_cast<size_t>(t.PlayerCount()), -1);
    std::vector<long> gameMap(static_cast<size_t>(t.GameCount()), -1);
    std::vector<char> isMatchRecord(static_cast<size_t>(t.GameCount()), 0);
    std::map<long, std::vector<long>> rosters; // old team record: new member numbers
    long carried = 0, gamesGiven = 0;
    GameNumbering numbering(from, gameMap, isMatchRecord);
    auto nextGame = [&] { return gamesGiven++; };
    for (long n = 0; n < t.PlayerCount(); ++n) {
        INDIVIDUAL p = from.Player(n);
        if (p.section < 0 || !sectionMap.count(p.section) || playerMap[static_cast<size_t>(n)] >= 0) continue;
        playerMap[static_cast<size_t>(n)] = carried++;
        if (p.IsTeam()) {
            std::vector<long>& roster = rosters[n];
            // Members take numbers right after their team, even when their own section is not
            // selected; MappedSection later turns such a section id into NoRecord. If the first
            // player carried is a team in record 2 with members 9 and 10, the three become 0, 1
            // and 2.
            for (long member : from.Roster(p)) {
                if (playerMap[static_cast<size_t>(member)] < 0)
                    playerMap[static_cast<size_t>(member)] = carried++;
                roster.push_back(playerMap[static_cast<size_t>(member)]);
            }
        }
        for (short slot : p.games)
            numbering.Number(slot, nextGame);
    }

    std::unique_ptr<EMemoryHandle> sectionStore(new EPermHandle(sizeof(SECTION)));
    std::unique_ptr<EMemoryHandle> playerStore(new EPermHandle(sizeof(INDIVIDUAL)));
    std::unique_ptr<EMemoryHandle> gameStore(new EPermHandle(sizeof(GAME)));
    std::unique_ptr<EMemoryHandle> memoStore(new EPermHandle(sizeof(TEAMROSTER)));
    memoStore->SetIncrement(20);
    // One buffer serves every record kind, so none of them may be larger than INDIVIDUAL.
    RECORDIMAGE image[sizeof(INDIVIDUAL)];
    for (long n : t.SelectedSectionRecords()) {
        SECTION s;
        t.GetSection(n, &s);
        s.id = MappedSection(sectionMap, s.id);
        s.listPosition = s.id;
        CnvSectionRecord(&s, image);
        AppendImage(sectionStore.get(), image);
    }
    // Turns the map round, from new number to old. Team members can be numbered ahead of lower
    // records, so writing in old order would put records at places other than their numbers;
    // walking this list makes each append position equal the new number.
    std::vector<long> oldRecords(static_cast<size_t>(carried), -1); // by new number
    for (long n = 0; n < t.PlayerCount(); ++n)
        if (playerMap[static_cast<size_t>(n)] >= 0)
            oldRecords[static_cast<size_t>(playerMap[static_cast<size_t>(n)])] = n;
    for (long old : oldRecords) {
        INDIVIDUAL p = from.Player(old);
        p.recordNumber = Mapped(playerMap, old);
        p.section = MappedSection(sectionMap, p.section);
        p.reentry = Mapped(playerMap, p.reentry);
        for (short& slot : p.games)
            slot = Mapped(gameMap, slot);
        if (p.IsTeam()) {
            const std::vector<long>& members = rosters[old];
            p.teamLink = static_cast<short>(memoStore->Count());
            // The <= gives a team without members one record, and a team that fills its records
            // exactly an empty one behind them. With RosterMembers members, k = 0 writes a full
            // record linked to the next, and k = RosterMembers writes one of NoRecord entries that
            // ends the chain.
            for (size_t k = 0; k <= members.size(); k += RosterMembers) {
                TEAMROSTER roster;
                std::fill(std::begin(roster.member), std::end(roster.member), NoRecord);
                for (size_t j = 0; j < RosterMembers && k + j < members.size(); ++j)
                    roster.member[j] = static_cast<short>(members[k + j]);
                // This record will land at Count(), so its successor comes at Count() + 1; after
                // the append the sum would be one too high.
                roster.next = k + RosterMembers <= members.size() ? static_cast<short>(memoStore->Count() + 1)
                                                                  : NoRecord;
                CnvTeamRosterRecord(&roster, image);
                AppendImage(memoStore.get(), image);
            }
        } else {
            // An individual's teamLink is a player record number, while a team's is a memo record
            // number, so playerMap applies only here.
            p.teamLink = Mapped(playerMap, p.teamLink);
        }
        CnvIndividualRecord(&p, image);
        AppendImage(playerStore.get(), image);
    }
    std::vector<long> gamesInOrder(static_cast<size_t>(gamesGiven), -1);
    for (long n = 0; n < t.GameCount(); ++n)
        if (gameMap[static_cast<size_t>(n)] >= 0)
            gamesInOrder[static_cast<size_t>(gameMap[static_cast<size_t>(n)])] = n;
    for (long old : gamesInOrder) {
        // Match records have numbers of their own but are written together with their game just
        // below, so meeting them here must not write them twice.
        if (isMatchRecord[static_cast<size_t>(old)]) continue;
        GAME game;
        from.Game(old, &game);
        game.player1 = Mapped(playerMap, game.player1);
        game.player2 = Mapped(playerMap, game.player2);
        CnvGameRecord(&game, image);
        AppendImage(gameStore.get(), image);
        for (const MATCH& m : TranslatedMatch(from, old, gameMap)) {
            CnvMatchRecord(&m, image);
            AppendImage(gameStore.get(), image);
        }
    }

    std::string path;
    if (!t.AskPath("Extract To File", FileModeCreate | FileModeBinary, path)) return;
    std::string fileImage = Tournament::FileImageOf(t.BaseInfo(), sectionStore.get(), playerStore.get(),
                                                    gameStore.get(), memoStore.get(), FALSE);
    std::string failure;
    if (!Tournament::WriteImage(path.c_str(), fileImage, failure)) {
        Tournament::ShowSaveFailure(path, failure);
        return;
    }
    Tournament::RememberFile(path);
}

// ---------------------------------------------------------------- import

void ImportSections(Tournament& t) {
    std::string path;
    if (!t.AskPath("Add Sections From", FileModeBinary, path)) return;
    FILE* file = Tournament::OpenForReading(path.c_str());
    if (!file) {
        ShowAlert(FileErrorMsg);
        return;
    }
    UndoOperation operation(t, "Import Sections");
    // The file is handed over open. FILESTORES::Read closes it whether or not it can be read, so
    // it must not be closed here.
    ImportSectionsFromFile(t, file, path, FALSE);
}

void ImportSectionsFromList(Tournament& t) {
    std::string listPath;
    if (!t.AskPath("Tournament File List", 0, listPath, FileKindText)) return;
    std::unique_ptr<FILE, int (*)(FILE*)> list(FileOpen(listPath.c_str(), 0), std::fclose);
    if (!list) {
        ShowAlert(FileErrorMsg);
        return;
    }
    std::string unopened;
    {
        // The whole list is one action to undo.
        UndoOperation operation(t, "Import Sections");
        // A line longer than any path names no file: its pieces are passed over.
        char read[FilePathSize + 2];
        while (std::fgets(read, sizeof read, list.get())) {
            std::string line = read;
            while (!line.empty() &&
                   (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
                line.pop_back();
            if (line.empty()) continue;
            FILE* file = Tournament::OpenForReading(line.c_str());
            if (!file) {
                unopened += "\n" + NotOpenedLine(line);
                continue;
            }
            // TRUE leaves out unpaired sections without a question, so the list is not held up at
            // each file.
            ImportSectionsFromFile(t, file, line, TRUE);
        }
    }
    if (!unopened.empty()) ShowAlert((UnopenedListedText + unopened).c_str());
}

void ImportSectionsFromFile(Tournament& t, FILE* file, const std::string& path, LOGICAL skipUnpaired) {
    FILESTORES from;
    if (!from.Read(file, path, 4)) return;
    long sectionCount = from.Sections()->Count();
    std::vector<long> chosen;
    LOGICAL askUnpaired = !skipUnpaired;
    for (long n = 0; n < sectionCount; ++n) {
        SECTION s = from.Section(n);
        if (s.id == DeletedSection || s.id < 0) continue;
        if (s.roundsPaired <= 0) {
            if (!askUnpaired) continue;
            if (!YesNoBox(IncludeUnpairedText, TRUE)) {
                // A no leaves out this section and each later unpaired one without asking again.
                askUnpaired = FALSE;
                continue;
            }
        }
        chosen.push_back(n);
    }
    UndoOperation operation(t, "Insertion");
    std::map<long, long> sectionMap;
    for (long n : chosen) {
        SECTION s = from.Section(n);
        if (sectionMap.count(s.id)) continue;
        // Kept because s.id holds the id given in this tournament after AppendSection, while the
        // file's players still refer to the old one.
        long oldId = s.id;
        s.listPosition = NewSectionPosition;
        t.AppendSection(&s);
        sectionMap.emplace(oldId, s.id);
    }
    long playerCount = from.Players()->Count();
    long gameCount = from.Games()->Count();
    std::vector<long> playerMap(static_cast<size_t>(playerCount), -1);
    std::vector<long> gameMap(static_cast<size_t>(gameCount), -1);
    std::vector<char> isMatchRecord(static_cast<size_t>(gameCount), 0);
    std::map<long, std::vector<long>> rosters;
    for (long n = 0; n < playerCount; ++n) {
        INDIVIDUAL p = from.Player(n);
        if (p.section < 0 || !sectionMap.count(p.section) || playerMap[static_cast<size_t>(n)] >= 0) continue;
        // Only the number is needed now; the record is filled further down, once every player and
        // game has its number.
        playerMap[static_cast<size_t>(n)] = t.NewIndivRecord();
        if (!p.IsTeam()) continue;
        for (long member : from.Roster(p))
            if (playerMap[static_cast<size_t>(member)] < 0)
                playerMap[static_cast<size_t>(member)] = t.NewIndivRecord();
        // Holds old member numbers, unlike the rosters of ExtractSections, which are translated as
        // they are gathered; here Mapped is applied when the board order is built.
        rosters[n] = from.Roster(p);
    }
    GameNumbering numbering(from, gameMap, isMatchRecord);
    auto nextGame = [&t] { return t.NewGameRecord(); };
    for (long n = 0; n < playerCount; ++n) {
        if (playerMap[static_cast<size_t>(n)] < 0) continue;
        for (short slot : from.Player(n).games)
            numbering.Number(slot, nextGame);
    }
    for (long n = 0; n < playerCount; ++n) {
        if (playerMap[static_cast<size_t>(n)] < 0) continue;
        INDIVIDUAL p = from.Player(n);
        long record = playerMap[static_cast<size_t>(n)];
        p.recordNumber = static_cast<short>(record);
        p.section = MappedSection(sectionMap, p.section);
        p.reentry = Mapped(playerMap, p.reentry);
        for (short& slot : p.games)
            slot = Mapped(gameMap, slot);
        if (p.IsTeam()) {
            std::vector<BOARDORDER> order;
            for (long member : rosters[n])
                order.push_back(BOARDORDER{Mapped(playerMap, member), static_cast<long>(order.size())});
            // The old link points into the other file's memo store and means nothing here, so it
            // is cleared before RosterPut. p is stored only after that call.
            p.teamLink = NoRecord;
            t.RosterPut(&p, order.data(), static_cast<long>(order.size()));
        } else {
            p.teamLink = Mapped(playerMap, p.teamLink);
        }
        t.PutIndividual(record, &p, PutsSection);
    }
    for (long n = 0; n < gameCount; ++n) {
        if (gameMap[static_cast<size_t>(n)] < 0 || isMatchRecord[static_cast<size_t>(n)]) continue;
        GAME game;
        from.Game(n, &game);
        game.player1 = Mapped(playerMap, game.player1);
        game.player2 = Mapped(playerMap, game.player2);
        short to = static_cast<short>(gameMap[static_cast<size_t>(n)]);
        t.PutGame(to, &game, GamePutNew);
        // TranslatedMatch answers the records in order, the first for old record n + 1, so r
        // starts at 1 to find the number each was given.
        long r = 1;
        for (const MATCH& m : TranslatedMatch(from, n, gameMap))
            t.PutMatchRecord(static_cast<short>(gameMap[static_cast<size_t>(n + r++)]), &m);
    }
    t.SectionLines().SelectAll(FALSE);
    t.ResetSectionList();
}

// ---------------------------------------------------------------- merge results

void MergeResults(Tournament& t) {
    std::string path;
    if (!t.AskPath("Merge Results From", FileModeBinary, path)) return;
    FILE* file = Tournament::OpenForReading(path.c_str());
    if (!file) {
        ShowAlert(FileErrorMsg);
        return;
    }
    FILESTORES other;
    if (!other.Read(file, path, 3)) return;
    // The other copy may have fewer games but not more: the loop below runs over its games and
    // indexes ours by the same numbers, so a larger count would run off the end.
    if (std::strcmp(other.header.title, t.BaseInfo().title) != 0 || other.Games()->Count() > t.GameCount()) {
        ShowAlert(NoMatchText);
        return;
    }
    FILESTORES own = Borrow(t);
    // Only games are compared: match records are passed over in both stores.
    auto gamePositions = [](const FILESTORES& stores) {
        std::vector<char> isGame(static_cast<size_t>(stores.Games()->Count()), 0);
        // Steps over a game together with its match records: a match game at 4 with 2 records
        // behind it leads from 4 to 7, leaving 5 and 6 at 0.
        for (long n = 0; n < stores.Games()->Count(); n += 1 + MatchRecordsBehind(stores, n))
            isGame[static_cast<size_t>(n)] = 1;
        return isGame;
    };
    std::vector<char> ours = gamePositions(own), theirs = gamePositions(other);
    UndoOperation operation(t, "Results merge");
    for (long n = 0; n < other.Games()->Count(); ++n) {
        GAME mine, their;
        if (!ours[static_cast<size_t>(n)] || !theirs[static_cast<size_t>(n)] || !own.Game(n, &mine) ||
            !other.Game(n, &their))
            continue;
        // A result is taken only into a game that has none, and only from the same players on the
        // same sides, so results already entered here win over the other copy's.
        if (mine.result != ResultNone || their.result == ResultNone || mine.player1 != their.player1 ||
            mine.player2 != their.player2)
            continue;
        mine.result = their.result;
        t.PutGame(static_cast<short>(n), &mine, GamePutGeneral);
    }
}
