// Start-up, the run protocol and the dispatcher of the application.
#include "PairingsAppl.h"

#include "Errors.h"
#include "Memory.h"
#include "PlatformApplication.h"
#include "Random.h"
#include "Services.h"
#include "Units.h"

#include <cstdlib>

namespace {

void ShutDown() {
    delete theAppl;
    theAppl = nullptr;
    RemovePlatform();
}

} // namespace

PairingsAppl::PairingsAppl(int argc, char** argv) : EApplication("Zelvo", argc, argv) {}

void PairingsAppl::DoMenuCommand(long code) {
    // What the last command left in temporary memory lives until the next one starts.
    MemFreeTemp();
    EApplication::DoMenuCommand(code);
}

PairingsAppl* StartApplication(int argc, char** argv) {
    InstallPlatform(argc, argv);
    auto* application = new PairingsAppl(argc, argv);
    std::atexit(ShutDown);
    // Random choices made before the first Swiss round differ from run to run; every
    // Swiss round reseeds from its players.
    randomSetSeed(0);
    UnitsInitialize();
    errorOpenFile(ErrorMessageFileName);
    errorSetFunction(ShowAlert);
    application->SetUp();
    application->CommandLineParse(argc, argv);
    if (application->InitialCommands()) return nullptr;
    return application;
}

int RunApplication(PairingsAppl* application) {
    MemDebugSet(FALSE);
    return application->Run();
}
