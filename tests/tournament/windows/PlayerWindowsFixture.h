// The running application with a tournament of players whose names are not all ASCII,
// and helpers that open player lists, read the rows they show, choose commands as the
// menus would and check that an operation undoes and redoes exactly.
#pragma once

#include "shell/CommandCodes.h"
#include "windows/PairingsAppl.h"
#include "windows/PlayerList.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFilePanels.h"
#include "windows/SectionsWindow.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One player of the fixture.
struct FIXTUREPLAYER {
    const char* name;
    short rating;
    const char* team;
    const char* id;
    const char* expiry;
};

class PlayerWindowsTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The application ends with its windows and a new one starts, as a new run would.
    void RestartApplication();

    // A new tournament with the sections named, each made as the section dialog makes
    // one; answers its window.
    SectionsWindow* NewTournament(std::vector<const char*> sections);
    // The fixture: sections "Open" (ten players) and "Reserve" (four), names in UTF-8.
    SectionsWindow* Fixture();
    short SectionID(long line);
    long AddPlayer(const char* name, short section, short rating = Unrated, const char* team = "",
                   uint8_t kind = KindMale, const char* id = "", const char* expiry = "");
    void SetSectionType(long line, short type);
    // A game of two players (p2 -1: a bye) in a round, stored in their slots.
    long AddGame(long p1, long p2, long round, short result);
    void SelectLines(std::vector<long> lines);

    // Opens a player list of the sections at these lines, filled as the first idle
    // notice fills it.
    PlayerList* OpenList(std::vector<long> lines);
    // The idle notice, as after every command.
    void Idle();
    // The texts of a row's cells, joined by '|'; of every row.
    static std::string RowText(PlayerList* list, long row);
    static std::vector<std::string> Rows(PlayerList* list);
    // The names of the rows, in order.
    std::vector<std::string> Names(PlayerList* list);
    void ChooseRows(PlayerList* list, std::vector<long> rows);
    INDIVIDUAL Player(long n);

    // A command chosen as the menu would: only an enabled item runs.
    void Choose(long code);
    static bool Enabled(long code);
    static std::string UndoName(Tournament* t);
    // The stores' bytes without the working values that scoring and drawing write
    // quietly (working position, score, colour need, sequence number).
    static std::string Records(const Tournament& t);
    // Runs a command and checks that Undo gives the records before it and Redo those
    // after it, under the operation's name.
    template <class Command> void ExpectUndoRedoExact(Tournament* t, const char* name, Command command) {
        Idle();
        std::string before = Records(*t);
        command();
        Idle();
        std::string after = Records(*t);
        EXPECT_NE(before, after) << name << " changed nothing";
        EXPECT_EQ(UndoName(t), name);
        application->StandardAction(CmdUndo);
        EXPECT_EQ(Records(*t), before) << "undo of " << name;
        application->StandardAction(CmdRedo);
        EXPECT_EQ(Records(*t), after) << "redo of " << name;
    }

    TempFolder folder;
    PairingsAppl* application = nullptr;
    SectionsWindow* tournament = nullptr;
    ScriptedDialogs dialogs;
    ScriptedAlerts alerts;
    ScriptedFilePanels panels;

  private:
    void StartApplicationInFolder();
    void EndApplication();
};

// The players of the fixture's open section, in entry order.
extern const FIXTUREPLAYER OpenPlayers[10];
extern const FIXTUREPLAYER ReservePlayers[4];
// The path of a file in the build folder, for renderings.
std::string PlayerTestPath(const char* name);
