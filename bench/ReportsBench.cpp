// The reports at the sizes a large event reaches, through the running application
// offscreen, over sections of 9 rounds: the standings with five tie-breaks and a prize
// list of a 1,000-player and a 2,000-player section computed into a report window, and
// the crosstable of a 100-player and a 2,000-player section and the wall chart of the
// 2,000-player section printed to PDF.
#include "documents/ApplPrinter.h"
#include "reports/CrossTable.h"
#include "shell/EPrefers.h"
#include "base/Files.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformPrinter.h"
#include "pairing/PrizeOptions.h"
#include "reports/PrizeReport.h"
#include "reports/WallChart.h"
#include "support/TestFolders.h"
#include "model/Tournament.h"
#include "windows/ZelvoReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rounds = 9;
Tournament* event = nullptr;
std::map<long, short> sections; // by size

// A section of n players; in round r player p meets the one n/2 places on after the list
// is turned by r, the higher listed one winning, every seventh game drawn.
short AddSection(Tournament& t, const char* title, long n, int16_t position) {
    SECTION section{};
    SetTextField(section.title, sizeof section.title, title);
    section.SetAbbrev(title);
    section.roundsPaired = Rounds;
    section.finalRound = Rounds;
    section.teammatePrefs = -999;
    section.equalizeLimit = section.alternateLimit = 10000;
    section.listPosition = position;
    t.GetSection(t.AppendSection(&section), &section);
    std::vector<long> players;
    for (long p = 0; p < n; ++p) {
        INDIVIDUAL player{};
        InitializePlayerBase(&player.base);
        std::string name = std::string(title) + " Player " + std::to_string(p) + ", Given";
        player.base.SetName(name.c_str());
        RatingCodeIn(static_cast<short>(1000 + (p * 37) % 1400), player.base.mainRating);
        player.section = section.id;
        player.pairingNumber = static_cast<int16_t>(p + 1);
        players.push_back(t.AddAPlayer(&player, TRUE));
    }
    for (int round = 1; round <= Rounds; ++round)
        for (long k = 0; k < n / 2; ++k) {
            long a = (k + round) % n, b = (k + n / 2 + round) % n;
            GAME game{};
            game.player1 = static_cast<int16_t>(players[static_cast<size_t>(a)]);
            game.player2 = static_cast<int16_t>(players[static_cast<size_t>(b)]);
            game.round1 = game.round2 = static_cast<int16_t>(round);
            game.board = static_cast<int16_t>(k + 1);
            game.white = static_cast<uint8_t>(round % 2);
            game.result = static_cast<int16_t>(k % 7 == 0 ? ResultDraw : a < b ? ResultWin : ResultLoss);
            long g = t.NewGameRecord();
            t.PutGame(static_cast<short>(g), &game, GamePutNew);
            for (long q : {a, b}) {
                INDIVIDUAL player;
                t.GetIndividual(players[static_cast<size_t>(q)], &player);
                player.games[round - 1] = static_cast<int16_t>(g);
                t.PutIndividual(players[static_cast<size_t>(q)], &player, PutsQuiet);
            }
        }
    return section.id;
}

void BM_StandingsAndPrizesIntoReportWindow(benchmark::State& state) {
    PRIZEOPTIONS options;
    options.overallPrizes = 10;
    options.overallTies = 5;
    options.classPrizes = CountNone;
    options.ratingPrizes = 3;
    options.highestGroup = 2200;
    options.lowestGroup = 1200;
    options.groupWidth = 200;
    options.openEndedGroups = 1;
    options.useTieBreaks = 1;
    long rows = 0;
    for (auto _ : state) {
        WindowReportMaker maker;
        PrintSectionPrizes(*event, sections.at(state.range(0)), options, maker);
        state.PauseTiming();
        if (!maker.Last()) std::abort();
        rows = maker.Last()->Rows();
        maker.Last()->DoGoAway();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_StandingsAndPrizesIntoReportWindow)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Prints the job that makeJob makes, once per iteration, to a PDF file on a printer of
// its own (without the page-range question); counts its pages and bytes.
template <class MakeJob> void PrintJobsToPdf(benchmark::State& state, const char* name, MakeJob makeJob) {
    std::string pdf = (std::filesystem::temp_directory_path() /
                       ("zelvo-" + std::string(name) + "-" + std::to_string(getpid()) + ".pdf"))
                          .string();
    PrintToPdf(pdf.c_str());
    ApplPrinter printer;
    BasePrinter* current = thePrinter;
    thePrinter = &printer; // the charts write to the current printer
    for (auto _ : state) {
        auto job = makeJob();
        job.SetPrinter(&printer);
        job.Setup(0);
        if (!job.Show()) std::abort();
    }
    state.counters["pages"] = static_cast<double>(printer.View().PageCount());
    thePrinter = current;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    PrintToPdf(nullptr);
    std::filesystem::remove(pdf);
}

void BM_CrossTableToPdf(benchmark::State& state) {
    PrintJobsToPdf(state, "cross",
                   [&] { return XTableDocument(*event, {sections.at(state.range(0))}, SortScore, -1); });
}
BENCHMARK(BM_CrossTableToPdf)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The command's job for one section in pairing order, as the wall chart dialog presets
// it. Its processor time is what the director waits for.
void BM_WallChartToPdf(benchmark::State& state) {
    PrintJobsToPdf(state, "wall", [&] {
        return WallChartDocument(*event, {WALLCHARTREQUEST{sections.at(state.range(0)), WALLCHARTOPTIONS{}}});
    });
}
BENCHMARK(BM_WallChartToPdf)->Arg(2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto folder = std::filesystem::temp_directory_path() / ("zelvo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    MemoryPreferenceStore store;
    store.values["PATH"] = folder.string();
    SetPreferenceStore(&store);
    // A fresh default folder: no backup of an earlier run is offered.
    std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.string().c_str());
    PairingsAppl* application = StartApplication(1, argv);
    event = new Tournament;
    TOURNEYBASEINFO info{};
    SetTextField(info.title, sizeof info.title, "Benchmark Open");
    const short breaks[] = {2, 3, 13, 1, 5};
    for (int k = 0; k < 5; ++k)
        info.tieBreaks[k] = breaks[k];
    event->SetBaseInfo(info);
    sections[1000] = AddSection(*event, "Open", 1000, 0);
    sections[100] = AddSection(*event, "Premier", 100, 1);
    sections[2000] = AddSection(*event, "Masters", 2000, 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    event->SetModifiedFlag(FALSE);
    application->PrepareToExit();
    ShutDown();
    SetPreferenceStore(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
