// The running application with a tournament built through its commands, for the tests
// that drive a tournament day: sections and players made, sections selected, commands
// chosen as the menu would, and the stores read back for comparison.
#pragma once

#include "shell/CommandCodes.h"
#include "windows/PairingsAppl.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFilePanels.h"
#include "windows/SectionsWindow.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class GameList;
class QAction;

// The frame's menu item of a command; null when no item carries it.
QAction* MenuAction(long code);

class TournamentDrive : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A new run of the application in the test's folder, its windows closed first.
    void RestartApplication();

    // Chooses a command as the menu would: only an enabled item runs.
    void Choose(long code);
    bool Enabled(long code);
    // The text of the command's menu item as the menu shows it, without its mnemonic.
    std::string MenuText(long code);

    // File > New with the title and one section per (title, short title).
    SectionsWindow* NewTournament(const char* title,
                                  std::vector<std::pair<const char*, const char*>> sections);
    static void Select(Tournament* t, std::vector<long> lines);
    static SECTION Line(Tournament* t, long line);
    // A player with a rating in the section; answers his record.
    static short AddPlayer(Tournament* t, const char* name, short section, short rating);
    static INDIVIDUAL Player(Tournament* t, short record);
    // The opponent of each of the first count players in the round: -1 a bye, -2 no game.
    static std::vector<short> Opponents(Tournament* t, long round, long count);
    static std::string UndoName(Tournament* t);
    // Round 1 of the sections on the lines paired from the menu (the round dialog
    // answered with its colour choice) and listed in one window; the window.
    GameList* PairAndListRoundOne(Tournament* t, const std::vector<long>& lines);
    // Player one wins every game of the round that has no result yet.
    static void DecideRound(Tournament* t, long round);

    TempFolder folder;
    PairingsAppl* application = nullptr;
    ScriptedDialogs dialogs;
    ScriptedAlerts alerts;
    ScriptedFilePanels panels;
};

// The stores' bytes with the working values that extraction and scoring write quietly
// (working-set position, score, colour need) left out: undo records nothing of them.
std::string Records(const Tournament& t);

// The title and the lines of the active report window as an import report writes them:
// a line across the table as it is, a line of a row as its number, " | " and its text.
// No lines when the active window is no report.
std::vector<std::string> ReportLines(PairingsAppl* application, std::string* title = nullptr);

// A file in the build folder (pictures of windows).
std::string BuildPath(const char* name);
// A picture of the shown dialog of the layout, in the build folder as layout.png.
void ShownDialogPicture(const char* layout);
