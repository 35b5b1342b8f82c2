// The event builder of the report tests.
#include "tournament/reports/ReportFixture.h"

#include "base/EThread.h"
#include "base/Memory.h"

#include <cstdio>

namespace {

// Builds a tournament through the model's own calls and reads report tables back as text. Adding a
// player yields a record number, which Describe fills in and the caller, except for team members,
// appends to players. The game builders take zero-based indices into that list, so players must be
// added before their games. A game is written first, because its number then goes into slot round
// - 1 of those who play it. Records are copied out, changed and put back.
void Describe(ReportEvent& t, long record, const EventPlayer& p, short number) {
    INDIVIDUAL player;
    t.GetIndividual(record, &player);
    RatingCodeIn(p.rating, player.base.mainRating);
    SetPackedField(player.base.prizeGroup, sizeof player.base.prizeGroup, p.group);
    player.base.SetTeam(p.team);
    player.base.SetClub(p.club);
    player.pairingNumber = number;
    t.PutIndividual(record, &player, PutsInformation | PutsPairingNumber);
}

} // namespace

ReportEvent::ReportEvent(std::initializer_list<EventPlayer> list, const char* sectionTitle, short type) {
    TOURNEYBASEINFO header = BaseInfo();
    SetTextField(header.title, sizeof header.title, "Spring");
    SetBaseInfo(header);
    SECTION s;
    GetSection(AddSection(sectionTitle, type), &s);
    section = s.id;
    short number = 0;
    for (const EventPlayer& p : list) {
        long record = AddPlayer(p.name, section);
        Describe(*this, record, p, ++number);
        players.push_back(record);
    }
    SetTieBreaks({});
}

// Pairing numbers restart at 1, but the records join the same players list: after a first section
// of four, the first player here is index 4 with number 1. The member section keeps the first
// section's id.
short ReportEvent::AddSectionOf(std::initializer_list<EventPlayer> list, const char* sectionTitle) {
    SECTION s;
    GetSection(AddSection(sectionTitle), &s);
    short number = 0;
    for (const EventPlayer& p : list) {
        long record = AddPlayer(p.name, s.id);
        Describe(*this, record, p, ++number);
        players.push_back(record);
    }
    return s.id;
}

long ReportEvent::AddPlayerTo(const char* name, short rating) {
    long record = AddPlayer(name, section);
    // The number counts everyone in players, other sections included: with seven listed, the next
    // gets number 8 and index 7.
    Describe(*this, record, EventPlayer{name, rating}, static_cast<short>(players.size() + 1));
    players.push_back(record);
    return static_cast<long>(players.size()) - 1;
}

long ReportEvent::AddTeam(const EventPlayer& team, std::initializer_list<EventPlayer> members) {
    std::vector<BOARDORDER> order;
    for (const EventPlayer& m : members) {
        // Members are added before the team because its roster needs their record numbers. They go
        // under RosterOnlyMember instead of the section, with pairing number 0.
        long record = AddPlayer(m.name, RosterOnlyMember);
        Describe(*this, record, m, 0);
        order.push_back(BOARDORDER{static_cast<short>(record), static_cast<short>(order.size())});
    }
    long record = AddPlayer(team.name, section, KindTeam);
    Describe(*this, record, team, static_cast<short>(players.size() + 1));
    INDIVIDUAL t;
    // Describe has just written this record, so it is read afresh; the roster is then added to the
    // described team.
    GetIndividual(record, &t);
    RosterPut(&t, order.data(), static_cast<long>(order.size()));
    PutIndividual(record, &t, PutsInformation);
    players.push_back(record);
    return static_cast<long>(players.size()) - 1;
}

long ReportEvent::Match(short round, long team1, long team2, const std::vector<short>& boards) {
    SECTION s;
    GetSectionByID(section, &s);
    GAME head{};
    head.player1 = static_cast<int16_t>(players[team1]);
    head.player2 = static_cast<int16_t>(players[team2]);
    head.round1 = head.round2 = round;
    head.board = 1;
    head.white = 1;
    head.result = ResultWin; // until the boards decide it
    // The match must exist before its boards, since MatchEntryPosition finds their places from its
    // number.
    long match = AddGameRecord(&head, &s, TRUE);
    for (long who : {team1, team2}) {
        INDIVIDUAL p;
        GetIndividual(players[who], &p);
        p.games[round - 1] = static_cast<int16_t>(match);
        PutIndividual(players[who], &p, PutsGames);
    }
    INDIVIDUAL first, second;
    GetIndividual(players[team1], &first);
    GetIndividual(players[team2], &second);
    for (size_t k = 0; k < boards.size(); ++k) {
        GAME g{};
        g.player1 = TeamMemberRecord(&first, static_cast<long>(k));
        g.player2 = TeamMemberRecord(&second, static_cast<long>(k));
        g.round1 = g.round2 = round;
        g.board = static_cast<int16_t>(k + 1);
        g.white = 1;
        g.result = boards[k];
        short n = static_cast<short>(NewGameRecord());
        PutGame(n, &g, GamePutNew);
        long record;
        int entry;
        // The zero-based board k becomes a match record and an entry within it. The record is read
        // before that one entry changes, so the boards entered earlier stay in it.
        MatchEntryPosition(match, static_cast<long>(k), &record, &entry);
        MATCH m;
        GetMatchRecord(static_cast<short>(record), &m);
        m.game[entry] = n;
        PutMatchRecord(static_cast<short>(record), &m);
    }
    // The boards decide the match, as entering their results does.
    FixIndividualGames(static_cast<short>(match), ResultWin);
    return match;
}

long ReportEvent::Game(short round, long white, long black, short result, short board) {
    GAME g{};
    g.player1 = static_cast<int16_t>(players[white]);
    g.player2 = static_cast<int16_t>(players[black]);
    g.round1 = g.round2 = round;
    g.board = board;
    g.white = 1;
    g.result = result;
    long n = AddGameRecord(&g, nullptr, FALSE);
    for (long who : {white, black}) {
        INDIVIDUAL p;
        GetIndividual(players[who], &p);
        // Rounds count from 1, so round 3 goes in games[2]. A second game for the same player in
        // that round would replace this number.
        p.games[round - 1] = static_cast<int16_t>(n);
        PutIndividual(players[who], &p, PutsGames);
    }
    return n;
}

long ReportEvent::Bye(short round, long who, short result) {
    GAME g{};
    g.player1 = static_cast<int16_t>(players[who]);
    // There is no opponent, so only one player's slot is filled below.
    g.player2 = -1;
    g.round1 = g.round2 = round;
    g.board = -1;
    g.white = 1;
    g.result = result;
    long n = AddGameRecord(&g, nullptr, FALSE);
    INDIVIDUAL p;
    GetIndividual(players[who], &p);
    p.games[round - 1] = static_cast<int16_t>(n);
    PutIndividual(players[who], &p, PutsGames);
    return n;
}

void ReportEvent::SetRounds(short rounds, short sectionID) {
    // A negative id, the default, means the constructor's section. GetSection wants a record, so
    // the id is converted first.
    long record = SectionRecordFromID(sectionID < 0 ? section : sectionID);
    SECTION s;
    GetSection(record, &s);
    s.roundsPaired = rounds;
    PutSection(record, &s);
}

// The codes {3, 7} are stored as 3, 7, 0, 0, 0. The zeros clear what a longer list left behind,
// and an empty list clears all five places.
void ReportEvent::SetTieBreaks(std::initializer_list<short> codes) {
    TOURNEYBASEINFO header = BaseInfo();
    int k = 0;
    for (short code : codes)
        header.tieBreaks[k++] = code;
    while (k < 5)
        header.tieBreaks[k++] = 0;
    SetBaseInfo(header);
}

INDIVIDUAL ReportEvent::Player(long i) const {
    INDIVIDUAL p{};
    GetIndividual(players[i], &p);
    return p;
}

std::vector<std::string> TableRows(const SPREADREPORT& table) {
    long rows = 0, cols = 0;
    table.GetContentBounds(rows, cols);
    std::vector<std::string> out;
    for (long r = 0; r < rows; ++r) {
        std::vector<std::string> cells;
        for (long c = 0; c < cols; ++c) {
            SPRDCELL cell;
            std::string text;
            // A cell whose column is not c began elsewhere and spans over this one. It is skipped
            // without a placeholder: "A" over columns 0 and 1 followed by the integer 5 gives
            // "A|5", while an absent cell between them gives "A||5".
            if (table.RetrieveCell(r, c, &cell) && cell.column == c) {
                char number[64];
                if (cell.type == SprdText) {
                    text = cell.value.text;
                } else if (cell.type == SprdReal) {
                    std::snprintf(number, sizeof number, "%.1f", cell.value.real);
                    text = number;
                } else if (cell.type == SprdInteger) {
                    text = std::to_string(cell.value.integer);
                }
            } else if (table.RetrieveCell(r, c, &cell)) {
                continue;
            }
            cells.push_back(text);
        }
        // A wholly empty row still yields an empty string, so out[r] remains row r.
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        std::string line;
        for (size_t k = 0; k < cells.size(); ++k)
            line += (k ? "|" : "") + cells[k];
        out.push_back(line);
    }
    return out;
}

std::string TableHeader(const SPREADREPORT& table) {
    std::string line;
    for (long c = 0; c < table.Cols(); ++c) {
        char label[SprdTextSize];
        if (!table.GetColumnLabel(c, label)) break;
        line += (c ? "|" : "") + std::string(label);
    }
    return line;
}

namespace {
// TestArenaManager takes no argument and reaches the thread through this one pointer, so only one
// TestArena may live at a time.
EThread* arenaThread = nullptr;
ETempManager* TestArenaManager() {
    return &arenaThread->Arena();
}
} // namespace

TestArena::TestArena() {
    if (MemPageSize() == 0) MemInitialize(32768);
    arenaThread = new EThread(nullptr);
    SetTempMemProvider(TestArenaManager);
}

TestArena::~TestArena() {
    // The provider is withdrawn before the thread is deleted, so no request can reach a deleted
    // arena; the constructor sets the thread up first for the same reason.
    SetTempMemProvider(nullptr);
    delete arenaThread;
    arenaThread = nullptr;
}
