// A round of a 1,000-player and of a 2,000-player section paired through the pair command
// of the running application (the round dialog answered by a runner, the posting, the
// undo record and the backup) against the same round paired by the section pairing
// alone; the game list of that round opened; then a result typed into the game list for
// every game of the round, one key per result. Three rounds are played first, so that
// the round paired has score groups and colour histories.
#include "shell/EDialog.h"
#include "shell/EPrefers.h"
#include "base/Files.h"
#include "windows/GameList.h"
#include "base/Memory.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "shell/Progress.h"
#include "platform/ProgressDialog.h"
#include "pairing/SectionPairing.h"
#include "windows/SectionsWindow.h"

#include "shell/CommandCodes.h"
#include "windows/ApplCommandCodes.h"
#include "platform/ENSScrollView.h"
#include "shell/DialogHost.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr short SectionSizes[] = {1000, 2000};
constexpr long PlayedRounds = 3;
constexpr long PairedRound = PlayedRounds + 1;
// Round 2 is paired at this size only.
constexpr short WidestSection = 2000;

std::filesystem::path folder;
std::map<std::pair<long, long>, std::string> tournamentPaths; // by section size and rounds played

// Answers every dialog with its OK button, as a director accepting the presets would.
class AcceptingRunner : public DialogRunner {
  public:
    void Run(EDialog& dialog) override {
        if (DialogWindow* window = dialog.Window()) window->ClickItem(1, 0);
    }
};

short Rating(short record) {
    return static_cast<short>(2600 - (record * 37) % 1700);
}

// Player one wins, except that every fifth game is drawn.
void Decide(Tournament& t, long round) {
    for (short p = 0; p < t.PlayerCount(); p++) {
        INDIVIDUAL player;
        GAME g;
        if (!t.GetIndividual(p, &player)) continue;
        short n = player.Game(round);
        if (t.GetGame(n, &g) && g.player2 >= 0 && g.result == ResultNone)
            t.ResetResult(n, p % 5 == 0 ? ResultDraw : ResultWin);
    }
}

void Build(Tournament& t, short players, long played) {
    TOURNEYBASEINFO info{};
    SetTextField(info.title, sizeof info.title, "Benchmark Open");
    t.SetBaseInfo(info);
    SECTION s{};
    SetTextField(s.title, sizeof s.title, "Open");
    s.SetAbbrev("OPEN");
    s.firstBoard = 1;
    s.teammatePrefs = -999;
    s.equalizeLimit = s.alternateLimit = 10000;
    s.colorSwitcher = 1;
    long record = t.AppendSection(&s);
    t.GetSection(record, &s);
    for (short p = 0; p < players; p++) {
        INDIVIDUAL player{};
        InitializePlayerBase(&player.base);
        std::string name = "Player " + std::to_string(p + 1000) + ", Given";
        player.base.SetName(name.c_str());
        RatingCodeIn(Rating(p), player.base.mainRating);
        player.section = s.id;
        t.AddAPlayer(&player, TRUE);
    }
    for (long round = 1; round <= played; round++) {
        TempLevel level;
        if (!PairTournamentRound(t, s.id, round, RoundOptions(round))) std::abort();
        Decide(t, round);
    }
}

SectionsWindow* Open(long players, long played = PlayedRounds) {
    auto* t = new SectionsWindow;
    if (!t->OpenFromPath(tournamentPaths.at({players, played}).c_str())) std::abort();
    SetCurrentTourney(t);
    t->Select();
    t->SectionLines().SelectAll(FALSE);
    t->SectionLines().SelectItem(0, TRUE);
    return t;
}

long GamesOfRound(Tournament& t, long round) {
    long games = 0;
    for (short p = 0; p < t.PlayerCount(); p++) {
        INDIVIDUAL player;
        if (t.GetIndividual(p, &player) && player.Game(round) >= 0) games++;
    }
    return games;
}

// FNV-1a over the games of a round, player by player: opponent, colour and board, so
// that two builds can be shown to pair alike.
uint64_t RoundChecksum(Tournament& t, long round) {
    uint64_t value = 14695981039346656037ULL;
    auto add = [&value](long x) {
        for (int b = 0; b < 8; b++) {
            value ^= static_cast<uint64_t>(x >> (8 * b)) & 0xFF;
            value *= 1099511628211ULL;
        }
    };
    for (short p = 0; p < t.PlayerCount(); p++) {
        INDIVIDUAL player;
        GAME g;
        if (!t.GetIndividual(p, &player) || !t.GetGame(player.Game(round), &g)) continue;
        for (long x : {long{g.player1}, long{g.player2}, long{g.white}, long{g.board}})
            add(x);
    }
    return value;
}

// Progress kept but not shown while it lives, as for a pairing outside the application.
struct HiddenProgress {
    HiddenProgress() { SetProgressView(nullptr); }
    ~HiddenProgress() { SetProgressView(PlatformProgressView()); }
};

// The section pairing on its own, without the progress dialog: entry, search and posting
// of the round given after the rounds before it.
void BM_SectionPairing(benchmark::State& state) {
    const long round = state.range(1);
    SectionsWindow* t = Open(state.range(0), round - 1);
    HiddenProgress hidden;
    uint64_t checksum = 0;
    short id = 0;
    {
        SECTION s;
        t->GetSection(0, &s);
        id = s.id;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<UndoOperation> pairings;
        pairings.emplace(*t, "Pairings");
        state.ResumeTiming();
        TempLevel level;
        if (!PairTournamentRound(*t, id, round, RoundOptions(round))) std::abort();
        state.PauseTiming();
        checksum = RoundChecksum(*t, round);
        pairings.reset();
        t->HandleUndo();
        state.ResumeTiming();
    }
    if (GamesOfRound(*t, round) != 0) std::abort();
    char label[40];
    std::snprintf(label, sizeof label, "pairings %016llx", static_cast<unsigned long long>(checksum));
    state.SetLabel(label);
    t->SetModifiedFlag(FALSE);
    t->DoGoAway();
}
BENCHMARK(BM_SectionPairing)
    ->Args({1000, PairedRound})
    ->Args({2000, PairedRound})
    ->Args({WidestSection, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The pair command from the menu: dialog, undo operation, posting and backup.
void BM_PairCommand(benchmark::State& state) {
    SectionsWindow* t = Open(state.range(0));
    AcceptingRunner runner;
    DialogRunner* before = InstallDialogRunner(&runner);
    for (auto _ : state) {
        theAppl->MenuRespond(CmdPairARound);
        state.PauseTiming();
        if (GamesOfRound(*t, PairedRound) != state.range(0)) std::abort();
        theAppl->StandardAction(CmdUndo);
        state.ResumeTiming();
    }
    InstallDialogRunner(before);
    t->SetModifiedFlag(FALSE);
    t->DoGoAway();
}
BENCHMARK(BM_PairCommand)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game list of the paired round made, filled and drawn.
void BM_OpenGameList(benchmark::State& state) {
    SectionsWindow* t = Open(state.range(0));
    AcceptingRunner runner;
    DialogRunner* before = InstallDialogRunner(&runner);
    theAppl->MenuRespond(CmdPairARound);
    long rows = 0;
    for (auto _ : state) {
        theAppl->MenuRespond(CmdListGamesSeparate);
        theAppl->ApplLoopTask();
        GameList* list = CurrentGameList;
        if (!list) std::abort();
        static_cast<ENSScrollView*>(list->ScrollView()->Handle())->RedrawNow();
        state.PauseTiming();
        long cols = 0;
        list->GetDimensions(rows, cols);
        list->DoGoAway();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    InstallDialogRunner(before);
    t->SetModifiedFlag(FALSE);
    t->DoGoAway();
}
BENCHMARK(BM_OpenGameList)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// One result typed into the game list of the paired round: the key, the stored result,
// both scores and the next row chosen. Every game of the round, one key each.
void BM_ResultKey(benchmark::State& state) {
    SectionsWindow* t = Open(state.range(0));
    AcceptingRunner runner;
    DialogRunner* before = InstallDialogRunner(&runner);
    theAppl->MenuRespond(CmdPairARound);
    theAppl->MenuRespond(CmdListGamesSeparate);
    GameList* list = CurrentGameList;
    if (!list) std::abort();
    theAppl->ApplLoopTask();
    long rows = 0, cols = 0;
    list->GetDimensions(rows, cols);
    list->SelectAll(FALSE);
    list->SelectItem(0, TRUE);
    list->ChangeFocus(0, 0, FALSE);
    auto* view = static_cast<QWidget*>(list->ScrollView()->Handle());
    long row = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
        QApplication::sendEvent(view, &press);
        row++;
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (row != rows || list->Selected() != 0) std::abort();
    InstallDialogRunner(before);
    list->DoGoAway();
    t->SetModifiedFlag(FALSE);
    t->DoGoAway();
}
BENCHMARK(BM_ResultKey)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(1000 / 2);
BENCHMARK(BM_ResultKey)->Arg(2000)->Unit(benchmark::kMicrosecond)->Iterations(2000 / 2);

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    folder = std::filesystem::temp_directory_path() / ("zelvo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    MemoryPreferenceStore store;
    store.values["PATH"] = folder.string();
    SetPreferenceStore(&store);
    PairingsAppl* application = StartApplication(1, argv);
    std::vector<std::pair<short, long>> events; // size and rounds played
    for (short players : SectionSizes)
        events.emplace_back(players, PlayedRounds);
    events.emplace_back(WidestSection, 1);
    for (auto [players, played] : events) {
        std::string path =
            (folder / ("rounds-" + std::to_string(players) + "-" + std::to_string(played) + ".pto")).string();
        Tournament built;
        Build(built, players, played);
        if (!built.SaveToPath(path.c_str(), FALSE)) return 1;
        built.SetModifiedFlag(FALSE);
        tournamentPaths[{players, played}] = path;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pair command wrote a backup; none is left to be offered at the next start.
    std::filesystem::remove(Tournament::BackupPath());
    application->PrepareToExit();
    ShutDown();
    SetPreferenceStore(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
