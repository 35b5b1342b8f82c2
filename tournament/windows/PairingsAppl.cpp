// Start-up, opening files by kind, the backup offer, preference sets, the dispatcher and
// the exit step of the application.
#include "PairingsAppl.h"

#include "Clock.h"
#include "ColumnLayouts.h"
#include "EMemoryHandle.h"
#include "CommandCodes.h"
#include "EMenu.h"
#include "ESpreadSheetDocument.h"
#include "EMailPairings.h"
#include "Errors.h"
#include "FileKinds.h"
#include "GameList.h"
#include "FilePanels.h"
#include "Files.h"
#include "InterchangeExportWriter.h"
#include "Memory.h"
#include "PlatformApplication.h"
#include "PlayerImport.h"
#include "PlayerList.h"
#include "BoardDialogs.h"
#include "DivideDialog.h"
#include "ManualPairing.h"
#include "MergeDialog.h"
#include "Random.h"
#include "ReportCommands.h"
#include "RoundPairing.h"
#include "SectionCommands.h"
#include "SectionDialog.h"
#include "SectionsWindow.h"
#include "Services.h"
#include "TourneyInfoDialogs.h"
#include "ZelvoReport.h"
#include "Units.h"
#include "Utf8.h"
#include "ZelvoData.h"
#include "ZelvoOutput.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>

TODAY thisDay;
Tournament* CurrentTourney = nullptr;

namespace {

// The current tournament as a document, taken while it is whole: a document that is
// being destroyed can only be compared with what it was.
EDocument* currentTourneyDocument = nullptr;

constexpr long PreferenceSetKind = 306;
constexpr ERECT StandardBox{0, 0, 600, 1000};

char searchPath[PreferencePathSize];
APPLCONFIGINFO SearchRow = {"SEARCH", searchPath, PreferenceStringIn, PreferenceStringOut, sizeof searchPath};

void SetToday() {
    std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    thisDay = TODAY{local.tm_year + 1900L, local.tm_mon + 1L, static_cast<long>(local.tm_mday)};
}

} // namespace

PairingsAppl::PairingsAppl(int argc, char** argv) : EApplication("Zelvo", argc, argv) {}

PairingsAppl::~PairingsAppl() {
    // The printers and the output units live in the application's memory: they go first.
    EndPrinters();
    delete searchPaths;
}

void PairingsAppl::DoMenuCommand(long code) {
    // What the last command left in temporary memory lives until the next one starts.
    MemFreeTemp();
    if (DoPrintCommand(code) || NewTournamentDocument(code) || DoTournamentCommand(code) ||
        DoPlayerCommand(code) || DoGameListCommand(code) || DoReportCommand(code) || DoDataCommand(code))
        return;
    EApplication::DoMenuCommand(code);
}

// New and Open make a tournament; when it does not come about, it goes and the current
// tournament stays what it was.
LOGICAL PairingsAppl::NewTournamentDocument(long code) {
    if (code != CmdNewTournament && code != CmdOpenTournament) return FALSE;
    Tournament* previous = CurrentTourney;
    auto* tournament = new SectionsWindow;
    LOGICAL made = code == CmdNewTournament ? tournament->DoNew() : tournament->DoOpen();
    if (!made) {
        tournament->DoGoAway();
        SetCurrentTourney(previous);
        return TRUE;
    }
    SetCurrentTourney(tournament);
    tournament->Select();
    return TRUE;
}

LOGICAL PairingsAppl::DoTournamentCommand(long code) {
    Tournament* t = CurrentTourney;
    switch (code) {
    case 10101:
    case 10102:
    case 10103:
    case 10104:
    case 10105:
    case 10106:
    case 10301:
    case 10302:
    case 10303:
    case 10305:
    case 10306:
    case 10309:
    case 10310:
    case 10311:
    case 10312:
    case 10313:
    case 10314:
    case 10315:
    case 10316:
    case 10317:
    case 10318:
    case CmdImportPlayers:
        break;
    default:
        return FALSE;
    }
    if (!t) return TRUE;
    switch (code) {
    case 10101:
        EditInfo(*t);
        break;
    case 10102:
        t->SaveTemplate();
        break;
    case 10103:
        t->DoCopyTourney();
        break;
    case 10104:
        t->ExtractSections();
        break;
    case 10105:
        t->ImportSections();
        break;
    case 10106:
        t->ImportSectionsFromList();
        break;
    case 10301:
        PairARound(*t);
        break;
    case 10302:
        t->AssignPairingNumbers();
        break;
    case 10303:
        UpdateScores(*t);
        break;
    case 10305:
        SetPairingNumbers(*t);
        break;
    case 10306:
        ForcePairing(*t);
        break;
    case 10309:
    case 10310:
        ListGames(*t, code == 10309 ? TRUE : FALSE, TRUE);
        break;
    case 10311:
        ListGames(*t, TRUE, FALSE);
        break;
    case 10312:
        ListGamesRR(*t);
        break;
    case 10313:
        AddASection(*t);
        break;
    case 10314:
        t->DeleteSections();
        break;
    case 10315:
        MergeSections(*t);
        break;
    case 10316:
        DivideSection(*t);
        break;
    case 10317:
        AssignBoardNumbers(*t);
        break;
    case 10318:
        t->ImportSectionData();
        break;
    case CmdImportPlayers: {
        WindowReportMaker windows;
        ImportPlayers(*t, windows);
        break;
    }
    default:
        break;
    }
    return TRUE;
}

LOGICAL PairingsAppl::DoGameListCommand(long code) {
    if (code == CmdCloseGameLists) {
        SendSpecialMessage(NoticeCloseGameLists, nullptr);
        return TRUE;
    }
    if (code != 10215 && code != CmdEMailPairings && (code < 10501 || code > 10512)) return FALSE;
    GameList* list = CurrentGameList;
    if (!list) return TRUE;
    switch (code) {
    case 10215:
        list->PrintTeamScoresheets();
        break;
    case CmdEMailPairings:
        EMailPairings(*list);
        break;
    case 10501:
        list->EnterScores();
        break;
    case 10502:
        list->CorrectColors();
        break;
    case 10503:
        list->CorrectPairings();
        break;
    case 10504:
        list->ChangeBoardNumber();
        break;
    case 10505:
        list->ClearScores();
        break;
    case 10506:
        list->SetFilter(FilterAll);
        break;
    case 10507:
        list->SetFilter(FilterOpen);
        break;
    case 10508:
        list->SplitPairings();
        break;
    case 10509:
        list->ToggleMultiGames();
        break;
    case 10510:
        list->SetFilter(FilterFIDE);
        break;
    case 10511:
    case 10512:
        list->MarkFIDERatable(code == 10511 ? TRUE : FALSE);
        break;
    default:
        break;
    }
    return TRUE;
}

void PairingsAppl::PrepareToExit() {
    PutEnvironment();
}

LOGICAL PairingsAppl::NaturalDocSize(ERECT& frame) {
    frame = StandardBox;
    return TRUE;
}

void SetCurrentTourney(Tournament* tournament) {
    CurrentTourney = tournament;
    currentTourneyDocument = tournament;
}

void PairingsAppl::DocumentRemoved(EDocument* document) {
    if (document == currentTourneyDocument) SetCurrentTourney(nullptr);
}

void PairingsAppl::TerminationRequested() {
    // Ended from outside (a logout, a shutdown): unsaved work survives in the backup.
    Tournament::BackUpBeforeExit();
    EApplication::TerminationRequested();
}

void PairingsAppl::PreferencesInit() {
    if (!searchPaths) searchPaths = new ELockedHandle(sizeof searchPath);
    searchPaths->Reallocate(0);
}

void PairingsAppl::OtherPreferencesIn() {
    PreferenceEnumRead(&SearchRow, searchPaths);
}

void PairingsAppl::OtherPreferencesOut() {
    PreferenceEnumPut(&SearchRow, searchPaths);
}

void PairingsAppl::SetPreferenceFile(const char* name) {
    CopyBounded(preferenceFile, sizeof preferenceFile, name ? name : "");
    preferencesChanged = FALSE;
}

LOGICAL PairingsAppl::ReadPreferenceFile(const char* path) {
    FILE* file = FileOpen(path, 0);
    if (!file) return FALSE;
    WindowStylesProcessInit();
    PreferencesGetFromFile(file, ApplConfig);
    SetPreferenceFile(path);
    return TRUE;
}

void PairingsAppl::LoadPreferences() {
    WindowStylesProcessInit();
    GetDefaults();
    if (UseRegistry || !DefaultPrefFile[0] || !ReadPreferenceFile(DefaultPrefFile)) SetPreferenceFile("");
}

LOGICAL PairingsAppl::GetPreferenceSet() {
    const long kinds[] = {PreferenceSetKind, 0};
    FILE* file = nullptr;
    char name[FilePathSize] = "";
    if (FDialogFileName(&file, name, "Get Preferences", kinds, PreferenceSetKind, 0) < 1) return FALSE;
    if (file) std::fclose(file);
    std::string path = LastFileName;
    return ReadPreferenceFile(path.c_str());
}

LOGICAL PairingsAppl::SavePreferenceSet() {
    const long kinds[] = {PreferenceSetKind, 0};
    FILE* file = nullptr;
    char name[FilePathSize] = "";
    if (FDialogFileName(&file, name, "Save Preferences", kinds, PreferenceSetKind, FileModeCreate) < 1)
        return FALSE;
    if (file) std::fclose(file);
    std::string path = LastFileName;
    if (!PreferencesSaveToFile(path.c_str(), ApplConfig)) {
        ShowAlert(("Unable to write " + path).c_str());
        return FALSE;
    }
    SetPreferenceFile(path.c_str());
    return TRUE;
}

// ---------------------------------------------------------------- opening by kind

LOGICAL PairingsAppl::OpenTournament(FILE* file) {
    Tournament* previous = CurrentTourney;
    auto* tournament = new SectionsWindow;
    if (!tournament->OpenFromPTOFile(file)) {
        tournament->DoGoAway();
        SetCurrentTourney(previous);
        return FALSE;
    }
    SetCurrentTourney(tournament);
    tournament->Select();
    return TRUE;
}

LOGICAL PairingsAppl::InitialOpen(const char* path, long kind, LOGICAL) {
    CopyBounded(LastFileName, sizeof LastFileName, path);
    if (!FileIsReadable(path)) {
        ShowAlert(FileErrorMsg);
        return FALSE;
    }
    // Read as Open reads: a read-only tournament opens from the recent files and the
    // command line too.
    FILE* file = FileOpen(path, FileModeBinary);
    if (!file) {
        std::string text = CantOpenText;
        text.replace(text.find("%s"), 2, path);
        ShowAlert(text.c_str());
        return FALSE;
    }
    if (kind == TournamentFileKind) return OpenTournament(file);
    std::fclose(file);
    // Master player and team files need windows of their own, which are not built: say
    // so rather than answer as if one had opened.
    if (kind == MasterFileKind || kind == TeamFileKind) {
        ShowAlert(UnopenedKindText);
        return FALSE;
    }
    return TRUE;
}

LOGICAL PairingsAppl::MRUOpen(const char* path, long kind) {
    switch (kind) {
    case TournamentFileKind:
    case MasterFileKind:
    case TeamFileKind: {
        std::string kept = path;
        if (InitialOpen(kept.c_str(), kind, TRUE)) MRURegister(kept.c_str(), kind);
        return TRUE;
    }
    case PreferenceSetKind: {
        std::string kept = path;
        if (ReadPreferenceFile(kept.c_str())) MRURegister(kept.c_str(), kind);
        return TRUE;
    }
    default:
        return OpenDataFile(path, kind);
    }
}

// ---------------------------------------------------------------- the backup file

FILE* PairingsAppl::OpenBackupFile() {
    CopyBounded(backupPath, sizeof backupPath, Tournament::BackupPath().c_str());
    return FileOpen(backupPath, FileModeBinary);
}

void PairingsAppl::RemoveBackupFile() {
    CopyBounded(backupPath, sizeof backupPath, Tournament::BackupPath().c_str());
    std::remove(backupPath);
}

void PairingsAppl::OfferBackup() {
    FILE* file = OpenBackupFile();
    if (!file) return;
    if (!YesNoBox(BackupFoundText, TRUE)) {
        std::fclose(file);
        RemoveBackupFile();
        return;
    }
    // The reopened backup has no file name: saving it asks for one.
    LastFileName[0] = 0;
    Tournament* previous = CurrentTourney;
    auto* tournament = new SectionsWindow;
    if (!tournament->OpenFromPTOFile(file)) {
        tournament->DoGoAway();
        SetCurrentTourney(previous);
        return;
    }
    SetCurrentTourney(tournament);
    tournament->MarkSectionListStale();
    tournament->Select();
    tournament->SetModifiedFlag(TRUE);
}

void PairingsAppl::OpenArguments() {
    CommandArgumentRewind();
    char argument[CommandArgumentSize];
    int kind;
    while ((kind = CommandArgumentNext(argument)) != 0) {
        std::error_code failed;
        if (kind != 1 || !std::filesystem::is_regular_file(argument, failed)) continue;
        InitialOpen(argument, FileQueryType(argument), TRUE);
    }
    CommandArgumentRewind();
}

// ---------------------------------------------------------------- menus

// The application's commands whose handlers are built so far.
constexpr long BuiltCommands[] = {CmdOpenTournament,
                                  CmdNewTournament,
                                  10101,
                                  10102,
                                  10103,
                                  10104,
                                  10105,
                                  10106,
                                  10301,
                                  10302,
                                  10303,
                                  10305,
                                  10306,
                                  10309,
                                  10310,
                                  10311,
                                  10312,
                                  10313,
                                  10314,
                                  10315,
                                  10316,
                                  10317,
                                  10318,
                                  10215,
                                  10501,
                                  10502,
                                  10503,
                                  10504,
                                  10505,
                                  10506,
                                  10507,
                                  10508,
                                  10509,
                                  10510,
                                  10511,
                                  10512,
                                  CmdEMailPairings,
                                  CmdCloseGameLists,
                                  CmdImportPlayers,
                                  CmdOpenDataFile,
                                  CmdImportData,
                                  CmdUseAsLookup,
                                  CmdAddPoints,
                                  CmdUseAsPrizes,
                                  CmdUseAsEMail};

LOGICAL PairingsAppl::CommandBuilt(long code) {
    if (PlayerCommandBuilt(code)) return TRUE;
    for (long built : BuiltCommands)
        if (code == built) return TRUE;
    if (ReportCommandBuilt(code)) return TRUE;
    if (code == CmdAbout || code == 10014 || code == 10085) return FALSE;
    if (code == CmdAskPageRange || code == CmdPrintToWindow) return TRUE;
    return code < 10100 || code > 11999 ? TRUE : FALSE;
}

void PairingsAppl::Offer(long code, LOGICAL on) {
    if (theAppl) theAppl->MenuItemActivate(code, on && CommandBuilt(code) ? TRUE : FALSE);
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
// T: a current tournament; S: a section selected in its window; N: a section listed.
void PairingsAppl::AdjustSpecialMenus() {
    Tournament* t = CurrentTourney;
    LOGICAL T = t ? TRUE : FALSE;
    LOGICAL S = t && t->SectionLines().Selected() > 0 ? TRUE : FALSE;
    LOGICAL N = t && t->SectionLines().Count() > 0 ? TRUE : FALSE;
    struct STATE {
        std::initializer_list<long> codes;
        LOGICAL on;
    };
    const STATE states[] = {
        {{10809}, FALSE},
        {{10101, 10102, 10103}, T},
        {{10104, 10105, 10106}, FALSE},
        {{10601, 10603, 10602}, TRUE},
        {{10035, 10040}, FALSE},
        {{10608, 10702, 10703}, FALSE},
        {{10203, 10111}, TRUE},
        {{10301, 10302, 10303, 10304, 10305, 10306, 10307, 10308, 10309, 10310, 10311, 10312}, S},
        {{10313}, T},
        {{10314}, S},
        {{10315}, T},
        {{10316, 10317}, S},
        {{10318, 10319, 10320}, T},
        {{10401}, N},
        {{10202}, TRUE},
        {{10208, 10209, 10211, 10210, 10212, 10213, 10219}, S},
        {{10207, 10206, 10215, 10214, 10220}, FALSE},
        {{CmdPageSetup}, TRUE},
        {{10501, 10502, 10503, 10504, 10505, 10506, 10507, 10508, 10509, 10510, 10511, 10512}, FALSE},
        {{10403, 10404, 10406, 10407, 10408, 10409, 10402, 10410, 10411, 10420, 10405, 10412, 10417, 10418},
         FALSE},
        {{10604, 10605, 10607, 10606, 10701}, FALSE},
        {{10802, 10801}, TRUE},
        {{10803, 10804, 10809, 10807, 10811, 10812, 10813, 10814}, FALSE},
        {{10902, 10901}, TRUE},
        {{10903, 10905}, FALSE},
        {{11001}, TRUE},
        {{11006, 11005, 11011, 11012}, FALSE},
        {{CmdKeepOpen, CmdChangeLayout}, FALSE},
    };
    for (long i = 0; i < MenuMapSize; ++i)
        if (MenuMaps[i].code > 10100) Offer(MenuMaps[i].code, FALSE);
    for (const STATE& state : states)
        for (long code : state.codes)
            Offer(code, state.on);
    for (long code : {CmdAbout, 10085L, CmdPrintToWindow})
        Offer(code, TRUE);
    SendSpecialMessage(533, nullptr);
}

// ---------------------------------------------------------------- start and run

PairingsAppl* StartApplication(int argc, char** argv) {
    InstallPlatform(argc, argv);
    SetPreferenceDefaults();
    auto* application = new PairingsAppl(argc, argv);
    SetToday();
    // Random choices made before the first Swiss round differ from run to run; every
    // Swiss round reseeds from its players.
    randomSetSeed(0);
    application->LoadPreferences();
    InstallExportWriters(InterchangeExportWriter);
    ESpreadSheetDocument::UseImportKindSetting(&DataImportInitType);
    UnitsInitialize();
    StartPrinters();
    errorOpenFile(ErrorMessageFileName);
    errorSetFunction(ShowAlert);
    application->SetUp();
    application->CommandLineParse(argc, argv);
    if (application->InitialCommands()) return nullptr;
    application->OfferBackup();
    application->OpenArguments();
    return application;
}

int RunApplication(PairingsAppl* application) {
    MemDebugSet(FALSE);
    return application->Run();
}

void ShutDown() {
    delete theAppl;
    theAppl = nullptr;
    RemovePlatform();
}
