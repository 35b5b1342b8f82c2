// The routes of the player windows' commands from the application's dispatcher: to the
// current tournament, the current player list or the active player window.
#include "EApplication.h"
#include "PairingsAppl.h"
#include "PlayerDialog.h"
#include "PlayerList.h"

namespace {

// The commands that act on the current player list.
constexpr long ListCommands[] = {10403, 10404, 10405, 10406, 10407, 10408,
                                 10409, 10410, 10411, 10412, 10420, 10214};

// Each code in ListCommands needs a case here: DoPlayerCommand answers TRUE for any listed code,
// so one without a case would fall to the default and be swallowed without effect.
void RunOnList(PlayerList& list, long code) {
    switch (code) {
    case 10403:
        list.ListGames();
        break;
    case 10404:
        list.EnterByes();
        break;
    case 10405:
        list.CleanUpForfeits();
        break;
    case 10406:
        list.ChangeStandings();
        break;
    case 10407:
        list.ShowMembers();
        break;
    case 10408:
    case 10409:
        // The two menu codes share one handler and differ in the status passed: 10408 passes 0 and
        // 10409 passes 1.
        list.UpdateStatus(code == 10408 ? 0 : 1);
        break;
    case 10410:
        list.ProcessReentries();
        break;
    case 10411:
        list.ChooseReentry();
        break;
    case 10412:
        list.DoExport();
        break;
    case 10214:
        list.PrintIndivTeamRoster();
        break;
    case 10420:
        list.ProcessHousePlayers();
        break;
    default:
        break;
    }
}

} // namespace

// The codes 10604 to 10606 have a route in DoPlayerCommand but are not listed here, so they answer
// FALSE, while 10607 answers TRUE.
LOGICAL PlayerCommandBuilt(long code) {
    switch (code) {
    case 10111:
    case 10307:
    case 10308:
    case 10401:
    case 10607:
    case CmdClosePlayerLists:
        return TRUE;
    default:
        for (long built : ListCommands)
            if (code == built) return TRUE;
        return FALSE;
    }
}

// TRUE means that the code belongs to this route, even when there was no tournament, list or
// window to act on; FALSE is kept for codes not routed here.
LOGICAL DoPlayerCommand(long code) {
    auto* appl = static_cast<PairingsAppl*>(theAppl);
    switch (code) {
    case 10111:
        if (appl) appl->ManagePreferences();
        return TRUE;
    case 10307:
    case 10308:
        // One call serves both codes; the flag is TRUE for 10307 and FALSE for 10308.
        if (CurrentTourney) ListPlayers(*CurrentTourney, code == 10307 ? TRUE : FALSE, nullptr);
        return TRUE;
    case 10401:
        if (CurrentTourney) AddPlayers(*CurrentTourney);
        return TRUE;
    case 10604:
    case 10605:
    case 10606:
    case 10607: {
        // These four act on the active document, not on CurrentPlayerList. The cast gives null
        // when another kind of window is active, and the command then ends as handled.
        auto* window = theAppl ? dynamic_cast<GenericPlayerList*>(theAppl->GetActiveDoc()) : nullptr;
        if (!window) return TRUE;
        if (code == 10604) window->UpdateFromUSCFDatabase();
        if (code == 10605) window->UpdateFromUSCFWebSite();
        if (code == 10606) window->ScanForUSCFID();
        if (code == 10607) window->UpdateUSCFExpiration();
        return TRUE;
    }
    case CmdClosePlayerLists:
        if (theAppl) theAppl->SendSpecialMessage(NoticeClosePlayerLists, nullptr);
        return TRUE;
    default:
        break;
    }
    for (long routed : ListCommands)
        if (code == routed) {
            // With no current player list the command is still reported as handled.
            if (CurrentPlayerList) RunOnList(*CurrentPlayerList, code);
            return TRUE;
        }
    return FALSE;
}
