// The application from its start to ready and back: the Qt application made once, then
// for each run the application object with its preferences, menus, handlers and frame
// shown and drawn offscreen, and a quit that closes it. Settings stay in memory.
#include "shell/EPrefers.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformApplication.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

char program[] = "zelvo";
char* arguments[] = {program, nullptr};

// Start to ready: the frame is on screen with its menu bar and every pending event,
// its first paint included, is handled.
PairingsAppl* StartToReady() {
    PairingsAppl* application = StartApplication(1, arguments);
    application->Host().ShowFrame();
    QApplication::processEvents();
    return application;
}

void Quit(PairingsAppl* application) {
    application->ControlledQuit();
    delete application;
}

void StartAndQuit(benchmark::State& state) {
    for (auto _ : state) {
        PairingsAppl* application = StartToReady();
        benchmark::DoNotOptimize(application);
        Quit(application);
    }
}
BENCHMARK(StartAndQuit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KeepOutOfTheUsersFolders();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    MemoryPreferenceStore store;
    SetPreferenceStore(&store);
    // The first start of a process also makes the Qt application and loads its plug-ins.
    QElapsedTimer first;
    first.start();
    Quit(StartToReady());
    std::printf("First start to ready and quit, Qt application included: %.1f ms\n",
                first.nsecsElapsed() / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ShutDown();
    SetPreferenceStore(nullptr);
    return 0;
}
