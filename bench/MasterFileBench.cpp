// The master player file window over a file of 20,000 members, without a screen:
// opening it (read, listed and sorted by name; at 200,000 too, whose time must grow only
// in proportion), sorting it again by rating, finding a member by the start of the name,
// and adding a member, which looks for a match among the members with the same name
// only: its cost is the same at 2,000 and 20,000.
#include "base/Services.h"
#include "support/TempFolder.h"
#include "windows/MasterPlayerList.h"
#include "windows/PlayerList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const Surnames[] = {"Müller", "Łukasiewicz", "Çelik",  "Nakamura", "Ødegaard",
                                "Zhou",   "Ivanchuk",    "García", "Dubois",   "Kowalski",
                                "Öztürk", "Fernández",   "Smith",  "Nowak"};

PLAYERFILEINFO Member(long i) {
    PLAYERFILEINFO m{};
    InitializeMasterRecord(&m);
    std::string name = std::string(Surnames[i % 14]) + " " + std::to_string(i * 7919 % 100003) + ", Given";
    m.base.SetName(name.c_str());
    char id[16];
    std::snprintf(id, sizeof id, "%08ld", 10000000 + i);
    m.base.SetID(id);
    RatingCodeIn(static_cast<short>(1000 + (i * 37) % 1700), m.base.mainRating);
    std::snprintf(m.city, sizeof m.city, "City %ld", i % 500);
    return m;
}

// A master file of n members in the folder; its path.
std::string MakeFile(const TempFolder& folder, long n) {
    std::string bytes(MasterRecordSize, '\0');
    std::memcpy(bytes.data(), MasterSignature, sizeof MasterSignature);
    for (long i = 0; i < n; ++i) {
        PLAYERFILEINFO m = Member(i);
        bytes.append(reinterpret_cast<const char*>(&m), sizeof m);
    }
    bytes.append(MasterRecordSize, '\0');
    return folder.Write("members-" + std::to_string(n) + ".ppl", bytes);
}

void BM_OpenMasterFile(benchmark::State& state) {
    TempFolder folder;
    std::string path = MakeFile(folder, state.range(0));
    for (auto _ : state) {
        auto window = std::make_unique<MasterPlayerList>();
        if (!window->OpenFromFile(path.c_str())) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(window->Count());
    }
}
BENCHMARK(BM_OpenMasterFile)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SortByRating(benchmark::State& state) {
    TempFolder folder;
    std::string path = MakeFile(folder, state.range(0));
    MasterPlayerList window;
    window.OpenFromFile(path.c_str());
    long layout[LayoutWords];
    std::copy(window.Layout(), window.Layout() + LayoutWords, layout);
    long sort = SortByRating;
    for (auto _ : state) {
        AlterSortType(layout, sort);
        window.ResetLayout(layout, TRUE);
        sort = sort == SortByRating ? SortByName : SortByRating;
    }
}
BENCHMARK(BM_SortByRating)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FindMember(benchmark::State& state) {
    TempFolder folder;
    std::string path = MakeFile(folder, state.range(0));
    MasterPlayerList window;
    window.OpenFromFile(path.c_str());
    long i = 0;
    for (auto _ : state) {
        PLAYERFILEINFO m = Member(i++ * 7 % state.range(0));
        benchmark::DoNotOptimize(window.SearchRows(m.base.name));
    }
}
BENCHMARK(BM_FindMember)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_AddMember(benchmark::State& state) {
    TempFolder folder;
    std::string path = MakeFile(folder, state.range(0));
    MasterPlayerList window;
    window.OpenFromFile(path.c_str());
    long next = state.range(0);
    for (auto _ : state) {
        PLAYERFILEINFO m = Member(next++);
        benchmark::DoNotOptimize(window.InsertRecord(&m, -1));
    }
}
BENCHMARK(BM_AddMember)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
