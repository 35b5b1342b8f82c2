// Import Teams without a screen: a comma-delimited file of n teams, each with its own
// code, imported into an empty team window. A team's import must not cost more as the
// teams already imported grow, so 30,000 rows stand beside 3,000 and 10,000.
#include "base/FilePanels.h"
#include "support/TempFolder.h"
#include "support/TestFolders.h"
#include "windows/TeamList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
