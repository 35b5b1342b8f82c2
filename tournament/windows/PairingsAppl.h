// The tournament director's application: the framework's application object with this
// program's start-up, preferences, opening of files by kind, the backup offer, the
// dispatcher and the exit step.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "windows/ApplPreferences.h"
#include "windows/LastAnswers.h"
#include "base/ERandomAccess.h"
#include "shell/EApplication.h"

#include <cstdio>
#include <memory>

class DBFSupplement;
class Tournament;

// Today's local date, set at start-up.
struct TODAY {
    long year = 0;
    long month = 0; // 1 to 12
    long day = 0;
};
extern TODAY thisDay;

// The current document of each kind: set when a window of the kind becomes active and
// by the commands that create one (through its setter), cleared when the document goes.
extern Tournament* CurrentTourney;
void SetCurrentTourney(Tournament* tournament);

inline constexpr const char* BackupFoundText = "Backup File Found. Should I Open It?";
inline constexpr const char* CantOpenText = "Can't Open %s";

class PairingsAppl : public EApplication {
  public:
    PairingsAppl(int argc, char** argv);
    ~PairingsAppl() override;

    LOGICAL InitialCommands() override { return FALSE; }
    LOGICAL InitialOpen(const char* path, long kind, LOGICAL atStart) override;
    void PrepareToExit() override;
    void DoMenuCommand(long code) override;
    void CopyrightNotice() override;
    // The news page under the news location; none while no location is set.
    const char* NewsURL() override;
    LOGICAL MRUOpen(const char* path, long kind) override;
    LOGICAL NaturalDocSize(ERECT& frame) override;
    void DocumentRemoved(EDocument* document) override;
    void TerminationRequested() override;
    void PreferencesInit() override;
    void OtherPreferencesIn() override;
    void OtherPreferencesOut() override;
    APPLCONFIGINFO* ApplicationTable() override { return ApplConfig; }
    APPLCONFIGINFO* EnvironmentTable() override { return EnvConfig; }

    // Start-up: the preferences from the store and, unless REGISTRY keeps them there
    // only, from the file named by DEFPREF; then the backup of an interrupted run.
    void LoadPreferences();
    void OfferBackup();
    // Files named on the command line (how the desktop hands files over) open by kind.
    void OpenArguments();

    // The backup file "ZelvoBak.$$$" in the default folder, opened for reading; none
    // when there is none. Backups are written by the tournament through the checked save.
    FILE* OpenBackupFile();
    void RemoveBackupFile();
    const char* BackupFilePath() const { return backupPath; }

    // The preference-set dialog (and from it the preferences and the standard layouts),
    // and the preferences dialog alone, TRUE when accepted.
    void ManagePreferences();
    LOGICAL GetPreferences();

    // Named preference sets.
    LOGICAL GetPreferenceSet();
    LOGICAL SavePreferenceSet();
    void SetPreferenceFile(const char* name);
    const char* GetPreferenceFile() const { return preferenceFile; }
    void SetPreferencesChanged(LOGICAL flag) { preferencesChanged = flag; }
    LOGICAL GetPreferencesChanged() const { return preferencesChanged; }
    EMemoryHandle* SearchPaths() const { return searchPaths; }
    // What the dialogs remember for the run (LastAnswers reaches it from anywhere).
    LASTANSWERS& Answers() { return answers; }
    // The records last copied from the master player windows and from the team windows,
    // each shared by every window of its kind. The team scrap lives in the application's
    // memory, so both go with the application, before its memory does.
    std::unique_ptr<ERandomAccessFile>& MasterScrap() { return masterScrap; }
    std::unique_ptr<ERandomAccessMemory>& TeamScrap() { return teamScrap; }
    // The rating supplement of the run (theSupplement), whose look-up lists live in the
    // application's memory.
    std::unique_ptr<DBFSupplement>& Supplement() { return supplement; }

    void EndSpecialMessages() override {}
    void AdjustDocMenus(LOGICAL haveDocuments) override;
    void AdjustSpecialMenus() override;

    // Whether the command of a code can run yet, as its row in the command table says:
    // until its handler and the services it stands on are built, its item stays in the
    // menus, disabled. The framework's codes without a row are built; application codes
    // without one are not.
    static LOGICAL CommandBuilt(long code);
    // Enables the item when asked and its command is built; disables it otherwise.
    static void Offer(long code, LOGICAL on);

  private:
    LOGICAL OpenTournament(FILE* file);
    // A team file in a new team window, which becomes the current one; FALSE (after the
    // reason was shown) when the file is no team file.
    LOGICAL OpenTeamFile(const char* path);
    LOGICAL ReadPreferenceFile(const char* path);

    char backupPath[PreferencePathSize] = {};
    char preferenceFile[PreferencePathSize] = {};
    LOGICAL preferencesChanged = FALSE;
    EMemoryHandle* searchPaths = nullptr;
    LASTANSWERS answers;
    std::unique_ptr<ERandomAccessFile> masterScrap;
    std::unique_ptr<ERandomAccessMemory> teamScrap;
    std::unique_ptr<DBFSupplement> supplement;
};

// Start-up of the application object: everything main does before the loop runs.
// Answers the application, or none when InitialCommands asks to stop.
PairingsAppl* StartApplication(int argc, char** argv);
// Runs the event loop until a quit; an int that escapes it ends the busy state and
// the loop starts again. Answers the exit status.
int RunApplication(PairingsAppl* application);
// Takes down the application object with its windows and printers, then the platform,
// Qt last. main calls it before it returns: Qt's own globals end with the process, so
// nothing of Qt may be left to an exit routine.
void ShutDown();
