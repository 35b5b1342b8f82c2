// Two tournaments of 2,000 players, through the running application offscreen: one of 20
// sections of 100 with five rounds played, one of a single section of 2,000 with nine;
// reading the file, showing the sections window drawn, and saving it. The benchmarks
// take the section size. The files are made once by the model; settings stay in memory.
#include "platform/ENSScrollView.h"
#include "shell/EPrefers.h"
#include "base/Files.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "windows/SectionsWindow.h"
#include "support/TestFolders.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The shape of a tournament of 2,000 players.
struct SHAPE {
    // The section size doubles as the benchmark argument and as the key of tournamentPaths, so no
    // two shapes may share it.
    long sections, playersPerSection;
    int rounds;
};
// Both shapes come to 2,000 players: 20 x 100 and 1 x 2,000. The games differ: 20 x 50 x 5 = 5,000
// in the first file, 1,000 x 9 = 9,000 in the second.
constexpr SHAPE Shapes[] = {{20, 100, 5}, {1, 2000, 9}};

// Set in main before anything is built or run; main removes it with its contents at the end.
std::filesystem::path folder;
std::map<long, std::string> tournamentPaths; // by section size

// Players 2k and 2k + 1 of each section meet in every round, colours alternating.
void Build(Tournament& t, const SHAPE& shape) {
    TOURNEYBASEINFO info{};
    SetTextField(info.title, sizeof info.title, "Benchmark Open");
    t.SetBaseInfo(info);
    for (long s = 0; s < shape.sections; ++s) {
        SECTION section{};
        std::string name = "Section " + std::to_string(s + 1);
        SetTextField(section.title, sizeof section.title, name.c_str());
        section.SetAbbrev(("S" + std::to_string(s + 1)).c_str());
        // A section of 100 uses 50 boards, so section 0 has boards 101 to 150, section 1 starts at
        // 201, and the ranges never meet.
        section.firstBoard = static_cast<int16_t>(101 + 100 * s);
        section.roundsPaired = shape.rounds;
        section.teammatePrefs = -999;
        section.equalizeLimit = section.alternateLimit = 10000;
        section.listPosition = static_cast<int16_t>(s);
        // The players below take section.id, which nothing here sets, so the section has to be
        // appended before they are made.
        long record = t.AppendSection(&section);
        std::vector<long> players;
        for (long p = 0; p < shape.playersPerSection; ++p) {
            INDIVIDUAL player{};
            InitializePlayerBase(&player.base);
            std::string playerName = "Player " + std::to_string(s * shape.playersPerSection + p) + ", Given";
            player.base.SetName(playerName.c_str());
            // Ratings run from 1000 to 2399 in steps of 37 that wrap: player 37 gets 2369, player
            // 38 gets 1006. The first 1,400 players of a section all differ; player 1400 starts
            // again at 1000.
            RatingCodeIn(static_cast<short>(1000 + (p * 37) % 1400), player.base.mainRating);
            player.section = section.id;
            // Kept in order of p, so that players[p] is the number by which games and later reads
            // refer to that player.
            players.push_back(t.AddAPlayer(&player, TRUE));
        }
        // The test on p + 1 leaves the last player of an odd-sized section without a game instead
        // of reading past the end of players.
        for (int round = 1; round <= shape.rounds; ++round)
            for (long p = 0; p + 1 < shape.playersPerSection; p += 2) {
                GAME game{};
                game.player1 = static_cast<int16_t>(players[static_cast<size_t>(p)]);
                game.player2 = static_cast<int16_t>(players[static_cast<size_t>(p + 1)]);
                game.round1 = game.round2 = static_cast<int16_t>(round);
                game.board = static_cast<int16_t>(section.firstBoard + p / 2);
                game.white = static_cast<uint8_t>(round % 2);
                // p is even here, so the results cycle by pair: p = 0 gives -1, p = 2 gives 1, p =
                // 4 gives 0. A pair has the same result in every round.
                game.result = static_cast<int16_t>(p % 3 - 1);
                long n = t.NewGameRecord();
                // Game numbers are narrowed to 16 bits here and in the player's games, which
                // bounds how far the shapes can grow.
                t.PutGame(static_cast<short>(n), &game, GamePutNew);
                for (long q : {p, p + 1}) {
                    INDIVIDUAL player;
                    // Each player is read back, changed and stored again, so the games entered for
                    // earlier rounds are kept. Round 1 goes into games[0].
                    t.GetIndividual(players[static_cast<size_t>(q)], &player);
                    player.games[round - 1] = static_cast<int16_t>(n);
                    t.PutIndividual(players[static_cast<size_t>(q)], &player, PutsQuiet);
                }
            }
        (void)record;
    }
}

// Takes only a section size that main has built a file for. A failed open ends the run, so no
// benchmark times an empty document. The caller closes the window with DoGoAway and does not use
// the pointer afterwards.
SectionsWindow* Open(long sectionSize) {
    auto* t = new SectionsWindow;
    if (!t->OpenFromPath(tournamentPaths.at(sectionSize).c_str())) std::abort();
    return t;
}

// Gives 20 for 100 and 1 for 2000, and 0 for a size that no shape has.
long SectionsOfSize(long sectionSize) {
    for (const SHAPE& shape : Shapes)
        if (shape.playersPerSection == sectionSize) return shape.sections;
    return 0;
}

// Reading the file into a new tournament document.
void BM_OpenTournament(benchmark::State& state) {
    for (auto _ : state) {
        SectionsWindow* t = Open(state.range(0));
        // Closing is kept out of the time, which covers making the document and reading the file.
        state.PauseTiming();
        t->DoGoAway();
        state.ResumeTiming();
    }
    state.counters["players"] = static_cast<double>(SectionsOfSize(state.range(0)) * state.range(0));
}
BENCHMARK(BM_OpenTournament)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// The opened tournament's sections window made, laid out and drawn.
void BM_ShowSectionsWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SectionsWindow* t = Open(state.range(0));
        state.ResumeTiming();
        t->Select();
        // Draws at once, inside the timed part, instead of leaving the paint to an event loop that
        // does not run here.
        static_cast<ENSScrollView*>(t->ScrollView()->Handle())->RedrawNow();
        state.PauseTiming();
        // Checks, off the clock, that the window lists one row for each section.
        if (t->Rows() != SectionsOfSize(state.range(0))) std::abort();
        t->DoGoAway();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSectionsWindow)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// Saving the whole tournament through the checked save.
void BM_SaveTournament(benchmark::State& state) {
    // Opened once outside the loop, so only the saves are timed; each one goes to the same path.
    SectionsWindow* t = Open(state.range(0));
    std::string saved = (folder / "saved.pto").string();
    for (auto _ : state)
        if (!t->SaveToPath(saved.c_str(), FALSE)) std::abort();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saved));
    t->DoGoAway();
}
BENCHMARK(BM_SaveTournament)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    // The last argument, 0, leaves a platform already chosen in the environment in force.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The process number keeps the folders of simultaneous runs apart.
    folder = std::filesystem::temp_directory_path() / ("zelvo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Settings in memory, the default folder (where a backup would go) a fresh one.
    MemoryPreferenceStore store;
    store.values["PATH"] = folder.string();
    // The store has to be in place before the application starts, and is taken out again below
    // before it goes out of scope.
    SetPreferenceStore(&store);
    // The count of 1 passes on the program name alone; the benchmark options stay in argv for
    // benchmark::Initialize.
    PairingsAppl* application = StartApplication(1, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    QApplication::setFont(font);
    for (const SHAPE& shape : Shapes) {
        std::string path =
            (folder / ("benchmark-" + std::to_string(shape.playersPerSection) + ".pto")).string();
        Tournament built;
        Build(built, shape);
        if (!built.SaveToPath(path.c_str(), FALSE)) return 1;
        built.SetModifiedFlag(FALSE);
        // Entered before the benchmarks run, since Open looks its path up here.
        tournamentPaths[shape.playersPerSection] = path;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    application->PrepareToExit();
    ShutDown();
    SetPreferenceStore(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
