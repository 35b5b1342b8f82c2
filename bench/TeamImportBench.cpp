// Import Teams in the running application, offscreen: a comma-delimited file of n teams,
// each with its own code, imported into an empty team window. A team's import must not
// cost more as the teams already imported grow, so 30,000 rows stand beside 3,000 and
// 10,000. The application keeps the kind of file last imported; settings stay in memory
// and the closing messages go unseen.
#include "base/FilePanels.h"
#include "base/Services.h"
#include "shell/EPrefers.h"
#include "support/TempFolder.h"
#include "support/TestFolders.h"
#include "windows/PairingsAppl.h"
#include "windows/TeamList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string chosen; // the file the open panel chooses

LOGICAL ChooseTheFile(const FILEPANELREQUEST&, char* path, size_t size, int* chosenType) {
    std::snprintf(path, size, "%s", chosen.c_str());
    *chosenType = 0;
    return TRUE;
}

std::string TeamRows(long n) {
    std::string text = "Code,Name,City/State\r\n";
    for (long i = 0; i < n; ++i) {
        char row[80];
        std::snprintf(row, sizeof row, "T%05ld,Team number %ld,City %ld\r\n", i, i, i % 500);
        text += row;
    }
    return text;
}

void BM_ImportTeams(benchmark::State& state) {
    TempFolder folder;
    chosen = folder.Write("teams.csv", TeamRows(state.range(0)));
    FilePanels().filePanel = ChooseTheFile;
    for (auto _ : state) {
        TeamList teams;
        teams.ImportData();
        if (teams.Count() != state.range(0)) state.SkipWithError("not every team was imported");
    }
    state.SetComplexityN(state.range(0));
    ResetFilePanels();
}
BENCHMARK(BM_ImportTeams)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    MemoryPreferenceStore store;
    SetPreferenceStore(&store);
    PairingsAppl* application = StartApplication(1, argv);
    // The closing message of each import would wait for a click.
    Services().alert = [](const char*) {};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    application->PrepareToExit();
    ShutDown();
    SetPreferenceStore(nullptr);
    return 0;
}
