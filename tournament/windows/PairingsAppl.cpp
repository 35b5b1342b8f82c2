// Start-up, the run protocol and the dispatcher of the application.
#include "PairingsAppl.h"

#include "CommandCodes.h"
#include "EMenu.h"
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

LOGICAL PairingsAppl::CommandBuilt(long code) {
    if (code == CmdAbout || code == 10002 || code == 10004 || code == CmdPageSetup || code == 10014 ||
        code == 10085)
        return FALSE;
    return code < 10100 || code > 11999 ? TRUE : FALSE;
}

void PairingsAppl::Offer(long code, LOGICAL on) {
    MenuItemActivate(code, on && CommandBuilt(code) ? TRUE : FALSE);
}

// Called when the first document opens and when the last one closes.
void PairingsAppl::AdjustDocMenus(LOGICAL have) {
    MenuActivateAll(CmdCut, have);
    for (long code : {10004L, 10002L, 10902L, 10901L, 10802L, 10801L})
        Offer(code, TRUE);
    Offer(CmdClose, have);
    if (!have) {
        for (long code : {CmdPrint, CmdSave, CmdSaveAs, CmdExport, CmdProperties})
            Offer(code, FALSE);
        AdjustSpecialMenus();
    }
    for (long code : {CmdNextWindow, CmdGrow, CmdZoom, CmdTileColumns, CmdTileRows, CmdCascade})
        Offer(code, have);
}

// The base state of every application command before the active window switches on
// what applies to it; then the other windows hear that the menus are being adjusted.
void PairingsAppl::AdjustSpecialMenus() {
    for (long i = 0; i < MenuMapSize; ++i)
        if (MenuMaps[i].code > 10100) Offer(MenuMaps[i].code, FALSE);
    for (long code : {CmdAbout, CmdPageSetup, 10085L})
        Offer(code, TRUE);
    for (long code : {CmdCommonEdit, CmdChangeCase, CmdKeepOpen, CmdChangeLayout})
        Offer(code, FALSE);
    SendSpecialMessage(533, nullptr);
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
