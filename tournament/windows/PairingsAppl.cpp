// Start-up, opening files by kind, the backup offer, preference sets, the dispatcher and
// the exit step of the application.
#include "windows/PairingsAppl.h"

#include "windows/AboutDialog.h"
#include "base/Clock.h"
#include "windows/ColumnLayouts.h"
#include "windows/CommandTable.h"
#include "base/EMemoryHandle.h"
#include "shell/CommandCodes.h"
#include "documents/ESpreadSheetDocument.h"
#include "base/Errors.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "interchange/EDataTarget.h"
#include "documents/ImportDialog.h"
#include "documents/InterchangeExportWriter.h"
#include "base/Memory.h"
#include "platform/PlatformApplication.h"
#include "base/Random.h"
#include "windows/MasterPlayerList.h"
#include "windows/SectionsWindow.h"
#include "windows/TeamList.h"
#include "base/Services.h"
#include "base/Units.h"
#include "base/Utf8.h"
#include "windows/SupplementCommands.h"
#include "reports/DBFSupplement.h"
#include "shell/EInternet.h"
#include "windows/ApplPreferences.h"
#include "windows/ZelvoData.h"
#include "windows/ZelvoOutput.h"

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>

TODAY thisDay;
Tournament* CurrentTourney = nullptr;

namespace {

// The news page under the publisher's news location.
constexpr const char* NewsPath = "/news/zelvo.xml";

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

LASTANSWERS& LastAnswers() {
    return static_cast<PairingsAppl*>(theAppl)->Answers();
}

PairingsAppl::~PairingsAppl() {
    // The printers and the output units live in the application's memory: they go first.
    EndPrinters();
    delete searchPaths;
    if (theSupplement == supplement.get()) theSupplement = nullptr;
}

void PairingsAppl::DoMenuCommand(long code) {
    // What the last command left in temporary memory lives until the next one starts.
    MemFreeTemp();
    if (!RouteCommand(code)) EApplication::DoMenuCommand(code);
}

const char* PairingsAppl::NewsURL() {
    static std::string address;
    address = WebAddress(NewsLocation, NewsPath);
    return address.empty() ? nullptr : address.c_str();
}

void PairingsAppl::CopyrightNotice() {
    AboutDialogClass about;
    about.Process();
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
    // Only the name is asked here: an old set stays as it is until the checked save
    // replaces it whole.
    const long kinds[] = {PreferenceSetKind, 0};
    FileTypeHandler types;
    types.SetupHandlerFor(kinds, PreferenceSetKind);
    EFileDialog dialog(FileModeCreate, "", "Save Preferences", &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted()) return FALSE;
    std::string path = dialog.Path();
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

LOGICAL PairingsAppl::OpenTeamFile(const char* path) {
    return MakeTeamList([path](TeamList& window) { return window.OpenFromFile(path); });
}

LOGICAL PairingsAppl::InitialOpen(const char* path, long kind, LOGICAL) {
    CopyBounded(LastFileName, sizeof LastFileName, path);
    // Read as Open reads: a read-only tournament opens from the recent files and the
    // command line too.
    FILE* file = FileOpen(path, FileModeBinary);
    if (!file) {
        // What is no file to read says what it is; any other file is one that cannot
        // open, and the line after it says why.
        std::string text = CantOpenText;
        text.replace(text.find("%s"), 2, path);
        text += std::string("\n") + FileErrorMsg;
        ShowAlert(FileErrorFault == FILEFAULT::Refused ? FileErrorMsg : text.c_str());
        return FALSE;
    }
    if (kind == TournamentFileKind) return OpenTournament(file);
    std::fclose(file);
    if (kind == TeamFileKind) return OpenTeamFile(path);
    if (kind == MasterFileKind)
        return MakeMasterList([path](MasterPlayerList& window) { return window.OpenFromFile(path); });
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
    Tournament* previous = CurrentTourney;
    auto* tournament = new SectionsWindow;
    if (!tournament->OpenFromBackup(file)) {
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
    // Every file named is opened, or refused with what it is.
    while ((kind = CommandArgumentNext(argument)) != 0)
        if (kind == 1) InitialOpen(argument, FileQueryType(argument), TRUE);
    CommandArgumentRewind();
}

// ---------------------------------------------------------------- menus

LOGICAL PairingsAppl::CommandBuilt(long code) {
    if (const COMMANDROW* row = FindCommand(code)) return row->built ? TRUE : FALSE;
    return code < FirstApplicationCode || code > LastApplicationCode ? TRUE : FALSE;
}

void PairingsAppl::Offer(long code, LOGICAL on) {
    if (theAppl) theAppl->MenuItemActivate(code, on && CommandBuilt(code) ? TRUE : FALSE);
}

// Called when the first document opens and when the last one closes.
void PairingsAppl::AdjustDocMenus(LOGICAL have) {
    MenuActivateAll(CmdCut, have);
    for (long code : {CmdNewTournament, CmdOpenTournament, CmdOpenTeamFile, CmdNewTeamFile, CmdOpenMasterFile,
                      CmdNewMasterFile})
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
    SetBaseMenuState();
    SendSpecialMessage(NoticeAdjustMenus, nullptr);
}

// ---------------------------------------------------------------- start and run

PairingsAppl* StartApplication(int argc, char** argv) {
    InstallPlatform(argc, argv);
    SetPreferenceDefaults();
    auto* application = new PairingsAppl(argc, argv);
    SetToday();
    MakeSupplement();
    // Random choices made before the first Swiss round differ from run to run; every
    // Swiss round reseeds from its players.
    randomSetSeed(0);
    application->LoadPreferences();
    InstallExportWriters(InterchangeExportWriter);
    InstallSeriesArrangement(ArrangeSeriesInDialog);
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
