// A player list of 2,000 players through the running application offscreen: opening
// it (filled and drawn), sorting it again on another column, filtering it, and its
// refresh after one player's change, both the redraw of a row and the rebuild that a
// filter needs. Settings stay in memory.
#include "platform/ENSScrollView.h"
#include "shell/EPrefers.h"
#include "base/Files.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "windows/PlayerList.h"
#include "windows/SectionsWindow.h"
#include "support/TestFolders.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr long Players = 2000;

PairingsAppl* application = nullptr;
SectionsWindow* tournament = nullptr;

const char* const Surnames[] = {"Müller", "Łukasiewicz", "Çelik",  "Nakamura", "Ødegaard",
                                "Zhou",   "Ivanchuk",    "García", "Dubois",   "Kowalski",
                                "Öztürk", "Fernández",   "Smith",  "Nowak"};
const char* const Teams[] = {"BER", "WAW", "IST", "USA", "OSL", "KYI", "MAD", "PAR", ""};

void Build() {
    tournament = new SectionsWindow;
    tournament->NewTournament();
    SECTION s{};
    SetTextField(s.title, sizeof s.title, "Open");
    s.SetAbbrev("Open");
    s.equalizeLimit = s.alternateLimit = 10000;
    s.maxBoards = 4;
    s.gamesPerMatch = 1;
    s.listPosition = NewSectionPosition;
    tournament->AppendSection(&s);
    tournament->ResetSectionList();
    SECTION open{};
    tournament->GetSection(tournament->SectionLines().GetItemInfo(0), &open);
    for (long i = 0; i < Players; ++i) {
        INDIVIDUAL p{};
        InitializePlayerBase(&p.base);
        std::string name = std::string(Surnames[i % 14]) + " " + std::to_string(i * 7919 % 2000) + ", Given";
        p.base.SetName(name.c_str());
        p.base.SetTeam(Teams[i % 9]);
        RatingCodeIn(static_cast<short>(1000 + (i * 37) % 1700), p.base.mainRating);
        p.base.type = KindMale;
        p.section = open.id;
        // One player in ten has withdrawn.
        p.status = i % 10 == 0 ? 1 : 0;
        tournament->AddAPlayer(&p, TRUE);
    }
    tournament->DeleteUndo();
    SetCurrentTourney(tournament);
    tournament->SectionLines().SelectAll(FALSE);
    tournament->SectionLines().SelectItem(0, TRUE);
}

void Draw(PlayerList* list) {
    static_cast<ENSScrollView*>(list->ScrollView()->Handle())->RedrawNow();
}

PlayerList* Open() {
    ListPlayers(*tournament, TRUE, nullptr);
    application->ApplLoopTask();
    PlayerList* list = CurrentPlayerList;
    if (!list || list->Count() != Players) std::abort();
    Draw(list);
    return list;
}

long Layout(long sort, long show, long* out) {
    long n = 0;
    for (long field : {8L, 0L, 1L, 2L, 3L, 4L, 6L, 11L})
        out[n++] = field;
    out[n] = -1;
    out[n + 1] = sort;
    out[n + 2] = show;
    out[n + 3] = SortByName;
    return n;
}

// The list made, filled from the tournament at the first idle notice and drawn.
void BM_OpenPlayerList(benchmark::State& state) {
    for (auto _ : state) {
        PlayerList* list = Open();
        state.PauseTiming();
        list->DoGoAway();
        state.ResumeTiming();
    }
    state.counters["rows"] = Players;
}
BENCHMARK(BM_OpenPlayerList)->Unit(benchmark::kMillisecond);

// By name, then by rating, then by team: each a new sort of every row, redrawn.
void BM_ResortOnAnotherColumn(benchmark::State& state) {
    PlayerList* list = Open();
    long sorts[] = {SortByRating, SortByTeam, SortByName};
    long layout[LayoutWords] = {};
    size_t i = 0;
    for (auto _ : state) {
        Layout(sorts[i++ % 3], 0, layout);
        list->ResetLayout(layout, TRUE);
        Draw(list);
    }
    list->DoGoAway();
}
BENCHMARK(BM_ResortOnAnotherColumn)->Unit(benchmark::kMillisecond);

// The active players only, then all again.
void BM_Filter(benchmark::State& state) {
    PlayerList* list = Open();
    long layout[LayoutWords] = {};
    long shows[] = {1, 0};
    size_t i = 0;
    for (auto _ : state) {
        Layout(SortByRating, shows[i++ % 2], layout);
        list->ResetLayout(layout, TRUE);
        Draw(list);
    }
    list->DoGoAway();
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

// One player's rating changed: the notice redraws its row, the idle pass has nothing
// to rebuild.
void BM_RefreshAfterOneChange(benchmark::State& state) {
    PlayerList* list = Open();
    long n = list->RowPlayer(Players / 2);
    short rating = 1500;
    for (auto _ : state) {
        INDIVIDUAL p;
        tournament->GetIndividual(n, &p);
        RatingCodeIn(rating++ % 2 ? 1500 : 1501, p.base.mainRating);
        tournament->PutIndividual(n, &p, PutsInformation);
        application->ApplLoopTask();
        Draw(list);
    }
    if (list->IsStale()) std::abort();
    tournament->DeleteUndo();
    list->DoGoAway();
}
BENCHMARK(BM_RefreshAfterOneChange)->Unit(benchmark::kMicrosecond);

// One player checked out and in under the Active filter: the row leaves and comes
// back, which rebuilds the list.
void BM_RefreshAfterCheckOutUnderAFilter(benchmark::State& state) {
    PlayerList* list = Open();
    long layout[LayoutWords] = {};
    Layout(SortByName, 1, layout);
    list->ResetLayout(layout, TRUE);
    long n = list->RowPlayer(Players / 3);
    short status = 1;
    for (auto _ : state) {
        INDIVIDUAL p;
        tournament->GetIndividual(n, &p);
        p.status = status;
        status = static_cast<short>(1 - status);
        tournament->PutIndividual(n, &p, PutsStatus);
        application->ApplLoopTask();
        Draw(list);
    }
    tournament->DeleteUndo();
    list->DoGoAway();
}
BENCHMARK(BM_RefreshAfterCheckOutUnderAFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelvo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    MemoryPreferenceStore store;
    store.values["PATH"] = folder.string();
    SetPreferenceStore(&store);
    application = StartApplication(1, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    QApplication::setFont(font);
    Build();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tournament->SetModifiedFlag(FALSE);
    tournament->DoGoAway();
    application->PrepareToExit();
    ShutDown();
    SetPreferenceStore(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
