// Temporary memory against the system allocator for the many small objects a command
// makes and drops: the arena bumps a pointer and releases a level in one pass.
#include "base/EThread.h"
#include "base/Memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kObjects = 1000;

void TemporaryLevel(benchmark::State& state) {
    MemInitialize(32768);
    EThread thread(nullptr);
    ETempManager& arena = thread.Arena();
    const auto size = static_cast<unsigned long>(state.range(0));
    for (auto _ : state) {
        arena.PushTemp();
        for (int i = 0; i < kObjects; ++i) benchmark::DoNotOptimize(arena.Alloc(1, size));
        arena.PopTemp();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void MallocAndFree(benchmark::State& state) {
    const auto size = static_cast<size_t>(state.range(0));
    std::vector<void*> blocks(kObjects);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            blocks[i] = std::calloc(1, size);
            benchmark::DoNotOptimize(blocks[i]);
        }
        for (void* block : blocks) std::free(block);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

} // namespace

BENCHMARK(TemporaryLevel)->Arg(16)->Arg(48)->Arg(128);
BENCHMARK(MallocAndFree)->Arg(16)->Arg(48)->Arg(128);

BENCHMARK_MAIN();
