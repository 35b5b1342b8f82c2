// The rows of the application's command table, the dispatcher that routes a code by its
// row and the base state of the menus that the rows give.
#include "windows/CommandTable.h"

#include "windows/BoardDialogs.h"
#include "shell/CommandCodes.h"
#include "reports/CrossTable.h"
#include "windows/DivideDialog.h"
#include "shell/EApplication.h"
#include "windows/EMailPairings.h"
#include "documents/EPrinterJob.h"
#include "reports/FideReports.h"
#include "windows/GameList.h"
#include "windows/LastAnswers.h"
#include "windows/ManualPairing.h"
#include "windows/MergeDialog.h"
#include "windows/PairingsAppl.h"
#include "windows/PlayerDialog.h"
#include "windows/PlayerImport.h"
#include "windows/PlayerList.h"
#include "windows/PrizeDialogs.h"
#include "reports/PrizeReport.h"
#include "windows/ReportCommands.h"
#include "windows/RateSectionDialog.h"
#include "windows/RoundPairing.h"
#include "windows/SectionCommands.h"
#include "model/SectionDataImport.h"
#include "windows/SectionDialog.h"
#include "model/SectionOperations.h"
#include "pairing/SectionRatings.h"
#include "windows/SectionsWindow.h"
#include "model/SectionTransfer.h"
#include "windows/SupplementCommands.h"
#include "model/SwisSysImport.h"
#include "windows/TeamList.h"
#include "windows/TeamDetailDialog.h"
#include "model/TournamentCopies.h"
#include "windows/TourneyInfoDialogs.h"
#include "reports/UpsetReport.h"
#include "windows/WallChartDialog.h"
#include "reports/FideIdPage.h"
#include "windows/WebPosting.h"
#include "windows/XTablesDialog.h"
#include "windows/MasterPlayerList.h"
#include "windows/MasterRatingUpdate.h"
#include "documents/ENewsDocument.h"
#include "windows/ZelvoData.h"
#include "windows/USCFReportDialogs.h"
#include "windows/ZelvoOutput.h"
#include "windows/ZelvoReport.h"

namespace {

using enum BaseState;

// Stands in the built column of a row; rows that leave the column out count as built. The rows
// marked with it here all go to the framework, so RouteCommand answers FALSE for them.
constexpr bool Later = false;

// New and Open make a tournament; when it does not come about, it goes and the current
// tournament stays what it was.
void MakeTournament(LOGICAL open) {
    // Remembered before the new window exists, so a failed or cancelled command can put it back.
    Tournament* previous = CurrentTourney;
    auto* tournament = new SectionsWindow;
    if (!(open ? tournament->DoOpen() : tournament->DoNew())) {
        // The window goes first and the earlier tournament is set afterwards, so the restored
        // value holds whatever closing does to the current tournament. The pointer is not used
        // again after this call.
        tournament->DoGoAway();
        SetCurrentTourney(previous);
        return;
    }
    // Made current before it is selected, so anything that selecting the window sets off already
    // finds the new tournament.
    SetCurrentTourney(tournament);
    tournament->Select();
}

// New and Open of a team file: when the window does not come about, it goes and the
// current team window stays what it was.
void MakeTeamWindow(LOGICAL open) {
    // The choice between opening and creating travels in the lambda's capture; MakeTeamList calls
    // it on the window it makes and learns from the answer whether to keep it.
    MakeTeamList([open](TeamList& window) { return open ? window.DoOpen() : window.DoNew(); });
}

// Does nothing while there is no application object. The three close commands at the end of the
// table differ only in the notice they pass here.
void Broadcast(long notice) {
    if (theAppl) theAppl->SendSpecialMessage(notice, nullptr);
}

// Reports on the selected sections shown each in a new report window.
template <void (*Report)(Tournament&, const std::vector<short>&, ReportMaker&)>
void InReportWindows(Tournament& t, const std::vector<short>& sections) {
    // The maker lives only for this call. The report is a template argument because OnSections
    // holds a plain two-argument function pointer, which leaves no room to carry a third argument
    // or a captured function.
    WindowReportMaker windows;
    Report(t, sections, windows);
}

// Each row gives the code, the base state of its menu item, the route and, where needed, the built
// flag. The type of the route chooses the target, and RUNROUTE passes that target to the handler.
// Handlers are stored as plain function pointers, so a lambda in a row cannot capture anything and
// has to take what else it needs from globals or LastAnswers. Codes should be unique, since
// FindCommand stops at the first match while SetBaseMenuState visits every row.
const COMMANDROW Commands[] = {
    // The framework's commands that the application routes, or whose items its base
    // state sets.
    {CmdAbout, On, ToFramework{}},
    {CmdDefaultFolder, Kept, ToFramework{}, Later},
    {CmdPageSetup, On, OnApplication{PageSetup}},
    {CmdCommonEdit, Off, ToFramework{}},
    {CmdChangeCase, Off, ToFramework{}},
    {CmdChangeLayout, Off, ToFramework{}},
    {CmdKeepOpen, Off, ToFramework{}},
    {CmdNews, On, OnApplication{[] {
         const char* address = theAppl->NewsURL();
         // A missing address is passed on as an empty text, so CheckNews never receives a null
         // pointer from here.
         CheckNews(address ? address : "");
     }}},
    {CmdAskPageRange, On, OnApplication{TogglePageDialog}},

    // Tournaments.
    {CmdOpenTournament, Kept, OnApplication{[] { MakeTournament(TRUE); }}},
    {CmdNewTournament, Kept, OnApplication{[] { MakeTournament(FALSE); }}},
    {CmdEditTourneyInfo, T, OnTournament{[](Tournament& t) { EditInfo(t); }}},
    {CmdSaveTemplate, T, OnTournament{[](Tournament& t) { SaveTemplate(t); }}},
    {CmdCopyTourney, T, OnTournament{[](Tournament& t) { DoCopyTourney(t); }}},
    {CmdExtractSections, Off, OnTournament{ExtractSections}},
    {CmdImportSections, Off, OnTournament{ImportSections}},
    {CmdImportSectionsFromList, Off, OnTournament{ImportSectionsFromList}},
    {CmdManagePreferences, On, OnApplication{[] {
         // The cast is not checked at run time: it relies on the application object being a
         // PairingsAppl. A null pointer stays null through the cast, which is what the condition
         // tests.
         if (auto* application = static_cast<PairingsAppl*>(theAppl)) application->ManagePreferences();
     }}},

    // Printing and reports.
    {CmdPrinterFont, On, OnApplication{ChoosePrinterFont}},
    {CmdPrintToWindow, On, OnApplication{ToggleWindowPrint}},
    {CmdPrintAllReports, Off, OnApplication{ZelvoReport::PrintAll}},
    {CmdPrintAllGameLists, Off, OnApplication{GameList::PrintAll}},
    {CmdWallCharts, S, OnSections{PrintWallCharts}},
    {CmdCrossTables, S, OnSections{PrintXTables}},
    {CmdStandingsAndPrizes, S, OnSections{[](Tournament& t, const std::vector<short>& sections) {
         WindowReportMaker windows;
         // Takes the remembered prizes answers, the same ones that the upsets command below passes
         // on.
         PrintPrizes(t, sections, LastAnswers().prizes, windows);
     }}},
    {CmdTeamStandings, S, OnSections{InReportWindows<PrintTeamStandings>}},
    {CmdUpsets, S, OnSections{[](Tournament& t, const std::vector<short>& sections) {
         WindowReportMaker windows;
         ShowUpsets(t, sections, LastAnswers().prizes, windows);
     }}},
    {CmdDistributePrizes, S, OnSections{[](Tournament& t, const std::vector<short>& sections) {
         WindowReportMaker windows;
         // Works on CurrentPrize and not on the remembered prizes answers that the standings and
         // upsets commands use.
         DistributePrizes(t, CurrentPrize, sections, windows);
     }}},
    {CmdTeamRosters, Off, OnPlayerList{[](PlayerList& list) { list.PrintIndivTeamRoster(); }}},
    {CmdTeamScoresheets, Off, OnGameList{[](GameList& list) { list.PrintTeamScoresheets(); }}},
    {CmdWebPosting, S, OnTournament{[](Tournament& t) { WebReport(t); }}},
    {CmdEMailPairings, Off, OnGameList{[](GameList& list) { EMailPairings(list); }}},

    // Pairings and sections.
    {CmdPairARound, S, OnTournament{PairARound}},
    {CmdAssignPairingNumbers, S, OnTournament{AssignPairingNumbers}},
    {CmdUpdateScores, S, OnTournament{UpdateScores}},
    {CmdApproximateRatings, S, OnSections{[](Tournament& t, const std::vector<short>& sections) {
         // The dialog setup is handed over as an argument, so the calculation receives its dialog
         // from this row.
         ApproximateRatings(t, sections, RateSectionDialogSetup);
     }}},
    {CmdSetPairingNumbers, S, OnTournament{[](Tournament& t) { SetPairingNumbers(t); }}},
    {CmdForcePairing, S, OnTournament{ForcePairing}},
    {CmdListPlayersSeparate, S, OnTournament{[](Tournament& t) { ListPlayers(t, TRUE, nullptr); }}},
    {CmdListPlayersCombined, S, OnTournament{[](Tournament& t) { ListPlayers(t, FALSE, nullptr); }}},
    {CmdListGamesSeparate, S, OnTournament{[](Tournament& t) { ListGames(t, TRUE, TRUE); }}},
    {CmdListGamesCombined, S, OnTournament{[](Tournament& t) { ListGames(t, FALSE, TRUE); }}},
    {CmdListGamesOfRound, S, OnTournament{[](Tournament& t) { ListGames(t, TRUE, FALSE); }}},
    {CmdListAllRounds, S, OnTournament{ListGamesRR}},
    {CmdAddSection, T, OnTournament{[](Tournament& t) { AddASection(t); }}},
    {CmdDeleteSections, S, OnTournament{DeleteSections}},
    {CmdMergeSections, T, OnTournament{MergeSections}},
    {CmdDivideSection, S, OnTournament{DivideSection}},
    {CmdAssignBoardNumbers, S, OnTournament{AssignBoardNumbers}},
    {CmdImportSectionData, T,
     OnTournament{[](Tournament& t) { ImportSectionData(t, LastAnswers().sectionImportKind); }}},
    {CmdImportPlayers, T, OnTournament{[](Tournament& t) {
         WindowReportMaker windows;
         // The maker is a local of the handler, so ImportPlayers must be finished with it when it
         // returns.
         ImportPlayers(t, windows);
     }}},
    {CmdImportSwisSys, T, OnTournament{ImportSwisSys}},

    // Players.
    {CmdAddPlayers, N, OnTournament{AddPlayers}},
    {CmdPlayersUnassigned, Off, ToFramework{}, Later},
    {CmdListPlayerGames, Off, OnPlayerList{[](PlayerList& list) { list.ListGames(); }}},
    {CmdEnterByes, Off, OnPlayerList{[](PlayerList& list) { list.EnterByes(); }}},
    {CmdCleanUpForfeits, Off, OnPlayerList{[](PlayerList& list) { list.CleanUpForfeits(); }}},
    {CmdChangeStandings, Off, OnPlayerList{[](PlayerList& list) { list.ChangeStandings(); }}},
    {CmdShowMembers, Off, OnPlayerList{[](PlayerList& list) { list.ShowMembers(); }}},
    {CmdCheckIn, Off, OnPlayerList{[](PlayerList& list) { list.UpdateStatus(0); }}},
    {CmdCheckOut, Off, OnPlayerList{[](PlayerList& list) { list.UpdateStatus(1); }}},
    {CmdReenter, Off, OnPlayerList{[](PlayerList& list) { list.ProcessReentries(); }}},
    {CmdChooseReentry, Off, OnPlayerList{[](PlayerList& list) { list.ChooseReentry(); }}},
    {CmdExportPlayers, Off, OnPlayerList{[](PlayerList& list) { list.DoExport(); }}},
    {CmdCoordinateWithMaster, Off, OnPlayerList{[](PlayerList& list) { list.CoordinateWithMaster(); }}},
    {CmdUpdateFromMaster, Off, OnPlayerList{[](PlayerList& list) { list.UpdateFromMaster(); }}},
    {CmdCrossIntoSection, Off, OnPlayerList{[](PlayerList& list) { list.ProcessHousePlayers(); }}},

    // Games.
    {CmdEnterResults, Off, OnGameList{[](GameList& list) { list.EnterScores(); }}},
    {CmdCorrectColors, Off, OnGameList{[](GameList& list) { list.CorrectColors(); }}},
    {CmdCorrectPairings, Off, OnGameList{[](GameList& list) { list.CorrectPairings(); }}},
    {CmdChangeBoardNumber, Off, OnGameList{[](GameList& list) { list.ChangeBoardNumber(); }}},
    {CmdClearResults, Off, OnGameList{[](GameList& list) { list.ClearScores(); }}},
    {CmdShowAllGames, Off, OnGameList{[](GameList& list) { list.SetFilter(FilterAll); }}},
    {CmdShowOpenGames, Off, OnGameList{[](GameList& list) { list.SetFilter(FilterOpen); }}},
    {CmdSplitPairings, Off, OnGameList{[](GameList& list) { list.SplitPairings(); }}},
    {CmdShowExpandedMatches, Off, OnGameList{[](GameList& list) { list.ToggleMultiGames(); }}},
    {CmdShowFIDEGames, Off, OnGameList{[](GameList& list) { list.SetFilter(FilterFIDE); }}},
    {CmdMarkFIDERatable, Off, OnGameList{[](GameList& list) { list.MarkFIDERatable(TRUE); }}},
    {CmdClearFIDERatable, Off, OnGameList{[](GameList& list) { list.MarkFIDERatable(FALSE); }}},

    // The national federation's supplement and rating report.
    {CmdSupplementFolder, On, OnApplication{ChooseSupplementFolder}},
    {CmdDownloadSupplement, On, OnApplication{DownloadUSCFDatabase}},
    {CmdUpdateSupplement, On, ToFramework{}, Later},
    {CmdUpdateFromSupplement, Off,
     OnPlayerWindow{[](GenericPlayerList& window) { window.UpdateFromUSCFDatabase(); }}},
    {CmdUpdateFromWebSite, Off,
     OnPlayerWindow{[](GenericPlayerList& window) { window.UpdateFromUSCFWebSite(); }}},
    {CmdScanForIDs, Off, OnPlayerWindow{[](GenericPlayerList& window) { window.ScanForUSCFID(); }}},
    {CmdUpdateExpiry, Off, OnPlayerWindow{[](GenericPlayerList& window) { window.UpdateUSCFExpiration(); }}},
    {CmdUSCFReport, Off, OnTournament{RunUSCFReport}},

    // FIDE.
    {CmdReadFIDEConversion, Off, OnApplication{ReadUSCFFIDEConversion}},
    {CmdFIDEReport, Off, OnTournament{[](Tournament& t) {
         WindowReportMaker windows;
         ShowFIDEReport(t, windows);
     }}},
    {CmdFIDENorms, Off, OnTournament{[](Tournament& t) {
         WindowReportMaker windows;
         ShowFIDENorms(t, windows);
     }}},

    // Master player files.
    {CmdNewMasterFile, On,
     OnApplication{[] { MakeMasterList([](MasterPlayerList& m) { return m.DoNew(); }); }}},
    {CmdOpenMasterFile, On,
     OnApplication{[] { MakeMasterList([](MasterPlayerList& m) { return m.DoOpen(); }); }}},
    {CmdAddMasterPlayer, Off, OnMasterList{[](MasterPlayerList& window) { window.AddAPlayer(); }}},
    {CmdMasterUnassigned, Off, ToFramework{}, Later},
    {CmdUpdateMasterRatings, Off, OnApplication{[] {
         // This command needs two targets, but a route carries only one. It is therefore routed on
         // the application and checks both itself, doing nothing unless a tournament and a master
         // file are both current.
         if (CurrentTourney && CurrentMasterList) UpdateMasterRatings(*CurrentTourney, *CurrentMasterList);
     }}},
    {CmdAddToSection, Off, OnMasterList{[](MasterPlayerList& window) { window.AddPlayersToSection(); }}},
    {CmdUpdateGrades, Off, OnMasterList{[](MasterPlayerList& window) { window.UpdateGrades(); }}},
    {CmdGenerateIDs, Off, OnMasterList{[](MasterPlayerList& window) { window.GenerateIDs(); }}},
    {CmdImportSwisSysClub, Off, OnMasterList{[](MasterPlayerList& window) {
         WindowReportMaker windows;
         window.ImportSwisSys(windows);
     }}},
    {CmdImportMasterRecords, Off, OnMasterList{[](MasterPlayerList& window) {
         WindowReportMaker windows;
         window.ImportData(windows);
     }}},

    // Team files.
    {CmdNewTeamFile, On, OnApplication{[] { MakeTeamWindow(FALSE); }}},
    {CmdOpenTeamFile, On, OnApplication{[] { MakeTeamWindow(TRUE); }}},
    {CmdAddTeam, Off, OnTeamList{[](TeamList& teams) { teams.AddATeam(); }}},
    {CmdImportTeams, Off, OnTeamList{[](TeamList& teams) { teams.ImportData(); }}},

    // Data windows.
    {CmdOpenDataFile, On, OnApplication{OpenDataWindow}},
    {CmdImportData, Kept, OnDataWindow{[](ZelvoData& data) {
         // The table is announced as changed only when the import reports success; a failed one
         // leaves out the announcement. The item is Kept, so the base state neither enables nor
         // disables it.
         if (data.DoImport()) data.TableChanged();
     }}},
    {CmdUseAsLookup, Off, OnDataWindow{[](ZelvoData& data) { data.SetAsLookup(); }}},
    {CmdAddPoints, Off, OnDataWindow{[](ZelvoData& data) { data.UpdateFields(); }}},
    {CmdUseAsPrizes, Off, OnDataWindow{[](ZelvoData& data) { data.SetAsPrizes(); }}},
    {CmdUseAsEMail, Off, OnDataWindow{[](ZelvoData& data) { data.SetAsEMail(); }}},

    // Closing every window of a kind that is not kept open.
    {CmdClosePlayerLists, Off, OnApplication{[] { Broadcast(NoticeClosePlayerLists); }}},
    {CmdCloseGameLists, Off, OnApplication{[] { Broadcast(NoticeCloseGameLists); }}},
    {CmdCloseReports, Off, OnApplication{[] { Broadcast(NoticeCloseReports); }}},
};

// Runs a route on its target, which is looked up when the command runs.
struct RUNROUTE {
    // The only overload that answers false, which sends the code on to the framework's dispatcher.
    // The others answer true even when their target is missing: with no game list open,
    // CmdEnterResults does nothing and still counts as handled, so the framework does not get it
    // as well. std::visit needs an overload for every type in COMMANDROUTE, so a new route type
    // without one does not compile.
    bool operator()(ToFramework) const { return false; }
    bool operator()(OnApplication route) const {
        route.run();
        return true;
    }
    bool operator()(OnTournament route) const {
        if (CurrentTourney) route.run(*CurrentTourney);
        return true;
    }
    bool operator()(OnSections route) const {
        // The selection is read when the command runs, not when the menu was set. It is not
        // checked here: a handler can receive an empty list if the command arrives with no section
        // selected.
        if (CurrentTourney) route.run(*CurrentTourney, SelectedSectionIDs(*CurrentTourney));
        return true;
    }
    bool operator()(OnGameList route) const {
        if (CurrentGameList) route.run(*CurrentGameList);
        return true;
    }
    bool operator()(OnPlayerList route) const {
        if (CurrentPlayerList) route.run(*CurrentPlayerList);
        return true;
    }
    bool operator()(OnPlayerWindow route) const {
        // Looks at the active window and not at a remembered current list, so one row serves
        // player lists and master lists alike. The dynamic cast gives null both for no active
        // document and for a window of another type, and the command then does nothing.
        auto* window = theAppl ? dynamic_cast<GenericPlayerList*>(theAppl->GetActiveDoc()) : nullptr;
        if (window) route.run(*window);
        return true;
    }
    bool operator()(OnMasterList route) const {
        if (CurrentMasterList) route.run(*CurrentMasterList);
        return true;
    }
    bool operator()(OnDataWindow route) const {
        if (CurrentData) route.run(*CurrentData);
        return true;
    }
    bool operator()(OnTeamList route) const {
        // The team window comes from a function, not a global pointer, so it is asked for once and
        // the answer is both tested and used.
        if (TeamList* teams = CurrentTeamWindow()) route.run(*teams);
        return true;
    }
};

// The tournament may be null; T, N and S test it before they look at its sections. With three
// sections listed and none selected, T and N are on and S is off. The default covers Off, and also
// Kept, which SetBaseMenuState filters out before calling.
LOGICAL BaseOn(BaseState base, Tournament* t) {
    switch (base) {
    case On:
        return TRUE;
    case T:
        return t ? TRUE : FALSE;
    case N:
        return t && t->SectionLines().Count() > 0 ? TRUE : FALSE;
    case S:
        return t && t->SectionLines().Selected() > 0 ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

} // namespace

// Searches the table from the top. The row returned belongs to the constant table, so the pointer
// stays valid and must not be freed.
const COMMANDROW* FindCommand(long code) {
    for (const COMMANDROW& row : Commands)
        if (row.code == code) return &row;
    return nullptr;
}

LOGICAL RouteCommand(long code) {
    const COMMANDROW* row = FindCommand(code);
    // An unknown code and a ToFramework row give the same FALSE, so the caller cannot tell them
    // apart from this answer. The built flag is not looked at here; a caller that wants to hold
    // back unbuilt commands has to check the row first.
    return row && std::visit(RUNROUTE{}, row->route) ? TRUE : FALSE;
}

// Items for game lists, player lists, master files and team files are mostly Off in the table,
// whether or not such a window is open. A call here therefore overrides an earlier enabling of
// them, and whatever enables them for a window has to run afterwards.
void SetBaseMenuState() {
    // Read once, so every item is judged against the same tournament.
    Tournament* t = CurrentTourney;
    for (const COMMANDROW& row : Commands)
        if (row.base != Kept) PairingsAppl::Offer(row.code, BaseOn(row.base, t));
}
