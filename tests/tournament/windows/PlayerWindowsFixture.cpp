// The player windows' test fixture.
#include "tournament/windows/PlayerWindowsFixture.h"

#include "windows/ApplPreferences.h"
#include "base/Clock.h"
#include "shell/CommandCodes.h"
#include "base/Files.h"
#include "platform/PlatformApplication.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include <cstddef>
#include <cstdio>

// Gives a window test a running application in its own temporary folder, a clock stopped on one
// day and a tournament to work on. SetUp starts the application; NewTournament or Fixture then
// sets the shared tournament pointer, and the helpers that add players, add games or select lines
// work through it, so one of those two has to come first. The tables below supply fourteen
// players, and two of the first ten share the rating 2105, so an order by rating meets a tie.
// Records turns the stores into one string to compare before and after a command.
const FIXTUREPLAYER OpenPlayers[10] = {
    {"Müller, Jürgen", 2105, "BER", "12345678", "1226"},
    {"Łukasiewicz, Zofia", 1988, "WAW", "23456789", "0625"},
    {"Çelik, Ayşe", 2240, "IST", "34567890", "9999"},
    {"Nakamura, Hikaru", 2790, "USA", "45678901", "1230"},
    {"Ødegaard, Åse", 1750, "OSL", "56789012", "0124"},
    {"Zhou, Wěi", Unrated, "", "", ""},
    {"Ivanchuk, Vasyl", 2650, "KYI", "67890123", "1227"},
    {"García, José", 1875, "MAD", "78901234", "0326"},
    {"Dubois, Renée", 1620, "PAR", "89012345", "1126"},
    {"Kowalski, Jan", 2105, "WAW", "90123456", "1226"},
};

const FIXTUREPLAYER ReservePlayers[4] = {
    {"Öztürk, Emre", 1450, "IST", "11112222", "1226"},
    {"Søren, Kierkegaard", 1390, "CPH", "22223333", "1226"},
    {"Ng, Mei", 1510, "SIN", "", ""},
    {"Fernández, Lucía", Unrated, "MAD", "33334444", "0121"},
};

std::string PlayerTestPath(const char* name) {
    return std::string(ZELVO_TEST_RESOURCES) + "/../" + name;
}

namespace {

// 15 May 2025, noon UTC: the fixture's memberships are judged on that day.
std::time_t FixtureDay() {
    // Noon keeps the local date at 15 May in zones from twelve hours behind UTC to just under
    // twelve ahead.
    return 1747310400;
}

} // namespace

// The clock is fixed before the start, so whatever the application reads from it while starting
// already sees the fixture's day.
void PlayerWindowsTest::SetUp() {
    SetClock(FixtureDay);
    StartApplicationInFolder();
}

void PlayerWindowsTest::TearDown() {
    EndApplication();
    SetClock(nullptr);
}

// The folder and the clock stay, so files from the first run are there for the second. The
// tournament pointer is null afterwards, and window pointers a test kept from before must not be
// used.
void PlayerWindowsTest::RestartApplication() {
    EndApplication();
    StartApplicationInFolder();
}

void PlayerWindowsTest::StartApplicationInFolder() {
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
    // A writable array, because argv holds char pointers that a string literal does not convert
    // to.
    char program[] = "zelvo";
    char* argv[] = {program, nullptr};
    application = StartApplication(1, argv);
    ASSERT_NE(application, nullptr);
    // The preferences set the default folder back to theirs: backups go to this test's.
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
}

void PlayerWindowsTest::EndApplication() {
    // FirstDoc is asked again after every close, so the loop ends when no document is left; a
    // document that stayed open would keep it running.
    while (EDocument* document = application->FirstDoc())
        document->DoGoAway();
    // The test's folder goes with it: the preferences written at exit never keep it.
    DefaultPath[0] = 0;
    application->PrepareToExit();
    delete application;
    application = nullptr;
    tournament = nullptr;
}

SectionsWindow* PlayerWindowsTest::NewTournament(std::vector<const char*> sections) {
    auto* t = new SectionsWindow;
    t->NewTournament();
    // The base info is a copy: it is changed and written back, which keeps the other values that
    // NewTournament set.
    TOURNEYBASEINFO info = t->BaseInfo();
    SetTextField(info.title, sizeof info.title, "Spring Open 2025");
    t->SetBaseInfo(info);
    t->SetTitle("Spring Open 2025", FALSE);
    for (const char* name : sections) {
        // A fresh zeroed record on each pass, so nothing carries over from the section before.
        SECTION s{};
        SetTextField(s.title, sizeof s.title, name);
        s.SetAbbrev(name);
        s.equalizeLimit = 10000;
        s.alternateLimit = 10000;
        s.maxBoards = 4;
        s.gamesPerMatch = 1;
        s.listPosition = NewSectionPosition;
        t->AppendSection(&s);
    }
    // SectionID and SelectLines address sections by list line, so the list is rebuilt once the
    // sections are in.
    t->ResetSectionList();
    SetCurrentTourney(t);
    t->Select();
    tournament = t;
    return t;
}

SectionsWindow* PlayerWindowsTest::Fixture() {
    SectionsWindow* t = NewTournament({"Open", "Reserve"});
    for (const FIXTUREPLAYER& p : OpenPlayers)
        AddPlayer(p.name, SectionID(0), p.rating, p.team, KindMale, p.id, p.expiry);
    for (const FIXTUREPLAYER& p : ReservePlayers)
        AddPlayer(p.name, SectionID(1), p.rating, p.team, KindMale, p.id, p.expiry);
    // The fixture is where the tests start: none of it is to be undone.
    t->DeleteUndo();
    return t;
}

// Goes from list line to record number to section id. The three are different numbers, and players
// store the id.
short PlayerWindowsTest::SectionID(long line) {
    SECTION s{};
    tournament->GetSection(tournament->SectionLines().GetItemInfo(line), &s);
    return s.id;
}

long PlayerWindowsTest::AddPlayer(const char* name, short section, short rating, const char* team,
                                  uint8_t kind, const char* id, const char* expiry) {
    INDIVIDUAL p{};
    // The defaults go in first; run after the setters, this could overwrite the name, team and
    // other values given here.
    InitializePlayerBase(&p.base);
    p.base.SetName(name);
    p.base.SetTeam(team);
    p.base.SetID(id);
    SetTextField(p.base.expiry, sizeof p.base.expiry, expiry);
    RatingCodeIn(rating, p.base.mainRating);
    p.base.type = kind;
    p.section = section;
    return tournament->AddAPlayer(&p, TRUE);
}

// Reads the whole record, changes one field and writes it back, so the section's other settings
// survive.
void PlayerWindowsTest::SetSectionType(long line, short type) {
    SECTION s{};
    long record = tournament->SectionLines().GetItemInfo(line);
    tournament->GetSection(record, &s);
    s.sectionType = type;
    tournament->PutSection(record, &s);
}

long PlayerWindowsTest::AddGame(long p1, long p2, long round, short result) {
    GAME g{};
    g.player1 = static_cast<short>(p1);
    g.player2 = static_cast<short>(p2);
    g.round1 = g.round2 = static_cast<int16_t>(round);
    g.board = NoRecord;
    g.white = 1;
    g.result = result;
    // The game is stored before the players are touched, because its number is what goes into
    // their slots.
    long n = tournament->NewGameRecord();
    tournament->PutGame(static_cast<short>(n), &g, GamePutNew);
    for (long p : {p1, p2}) {
        if (p < 0) continue;
        INDIVIDUAL player = Player(p);
        // Rounds count from 1 and slots from 0: a game of round 3 goes into games[2]. A round
        // below 1 would index before the array.
        player.games[round - 1] = static_cast<int16_t>(n);
        tournament->PutIndividual(p, &player, PutsGames);
    }
    return n;
}

void PlayerWindowsTest::SelectLines(std::vector<long> lines) {
    tournament->SectionLines().SelectAll(FALSE);
    for (long line : lines)
        tournament->SectionLines().SelectItem(line, TRUE);
    tournament->SetMenusChanged(TRUE);
}

PlayerList* PlayerWindowsTest::OpenList(std::vector<long> lines) {
    SelectLines(lines);
    // One line passes TRUE, two or more pass FALSE; an empty list passes TRUE as well.
    ListPlayers(*tournament, lines.size() > 1 ? FALSE : TRUE, nullptr);
    Idle();
    return CurrentPlayerList;
}

void PlayerWindowsTest::Idle() {
    application->ApplLoopTask();
}

std::string PlayerWindowsTest::RowText(PlayerList* list, long row) {
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    std::string text;
    for (long col = 0; col < cols; ++col) {
        char cell[TableTextSize];
        CELLFORMAT f;
        list->Content(row, col, cell, f);
        // The bar goes before each cell but the first, so an empty cell keeps its place: "a", ""
        // and "c" give "a||c".
        text += (col ? "|" : "") + std::string(cell);
    }
    return text;
}

std::vector<std::string> PlayerWindowsTest::Rows(PlayerList* list) {
    std::vector<std::string> rows;
    for (long row = 0; row < list->Count(); ++row)
        rows.push_back(RowText(list, row));
    return rows;
}

// Takes the names from the player records and not from the drawn cells, so the list has to belong
// to the current tournament.
std::vector<std::string> PlayerWindowsTest::Names(PlayerList* list) {
    std::vector<std::string> names;
    for (long row = 0; row < list->Count(); ++row)
        names.emplace_back(Player(list->RowPlayer(row)).base.name);
    return names;
}

void PlayerWindowsTest::ChooseRows(PlayerList* list, std::vector<long> rows) {
    list->SelectAll(FALSE);
    for (long row : rows)
        list->SelectItem(row, TRUE);
    list->SetMenusChanged(TRUE);
}

INDIVIDUAL PlayerWindowsTest::Player(long n) {
    INDIVIDUAL p{};
    tournament->GetIndividual(n, &p);
    return p;
}

// The menus are refreshed first so that Enabled sees the present state. A failed assertion leaves
// this method before the command runs, but the calling test goes on.
void PlayerWindowsTest::Choose(long code) {
    application->RefreshMenus();
    ASSERT_TRUE(Enabled(code)) << code << " is disabled";
    application->MenuRespond(code);
}

bool PlayerWindowsTest::Enabled(long code) {
    auto* frame = static_cast<QMainWindow*>(FrameDocumentArea()->window());
    // The search reaches into submenus, and the first action whose tag matches decides. A code
    // that no item carries gives false, just like a disabled item.
    for (QAction* action : frame->menuBar()->findChildren<QAction*>())
        if (!action->isSeparator() && action->property("tag").toLongLong() == code)
            return action->isEnabled();
    return false;
}

std::string PlayerWindowsTest::UndoName(Tournament* t) {
    char name[UndoNameSize];
    return t->GetUndoOperation(name) ? name : "";
}

std::string PlayerWindowsTest::Records(const Tournament& t) {
    std::string out;
    // Each store is written as its count, a colon and its raw bytes, so a change in the number of
    // records shows as well as a change inside one.
    for (const EMemoryHandle* store : {t.SectionStore(), t.PlayerStore(), t.GameStore(), t.MemoStore()}) {
        std::string bytes(static_cast<const char*>(store->Data() ? store->Data() : ""),
                          static_cast<size_t>(store->Count() * store->ElementSize()));
        if (store == t.PlayerStore())
            for (size_t at = 0; at < bytes.size(); at += sizeof(INDIVIDUAL)) {
                // Clears two bytes for each of these fields and one for colorNeed, in the copied
                // bytes; the store itself is not altered. Record k starts at k times the size of
                // INDIVIDUAL.
                for (size_t field : {offsetof(INDIVIDUAL, workPosition), offsetof(INDIVIDUAL, score),
                                     offsetof(INDIVIDUAL, crossLine)})
                    bytes[at + field] = bytes[at + field + 1] = 0;
                bytes[at + offsetof(INDIVIDUAL, colorNeed)] = 0;
            }
        out += std::to_string(store->Count()) + ":" + bytes;
    }
    return out;
}
