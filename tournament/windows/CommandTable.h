// The application's command table: one row per command code with what the command acts
// on, its handler, the state its menu item takes in the base state of the menus, and
// whether it is built yet. The dispatcher, the gate of commands still to come and the
// base state are loops over it.
#pragma once

#include "base/BaseTypes.h"

#include <variant>
#include <vector>

class GameList;
class GenericPlayerList;
class MasterPlayerList;
class PlayerList;
class TeamList;
class Tournament;
class ZelvoData;

// What a command acts on, with its handler. A command whose target is missing (no
// current tournament, no game list open) does nothing.
struct OnApplication {
    void (*run)();
};
struct OnTournament { // the current tournament
    void (*run)(Tournament&);
};
struct OnSections { // the current tournament with the sections selected in its window
    void (*run)(Tournament&, const std::vector<short>&);
};
struct OnGameList { // the current game list
    void (*run)(GameList&);
};
struct OnPlayerList { // the current player list
    void (*run)(PlayerList&);
};
struct OnPlayerWindow { // the active window when it is a player window of either kind
    void (*run)(GenericPlayerList&);
};
struct OnMasterList { // the current master player file window
    void (*run)(MasterPlayerList&);
};
struct OnDataWindow { // the current data window
    void (*run)(ZelvoData&);
};
struct OnTeamList { // the current team window
    void (*run)(TeamList&);
};
// The framework's dispatcher: the active window's own operation, the window list, the
// recent files; also every command whose handler is still to come.
struct ToFramework {};

using COMMANDROUTE = std::variant<ToFramework, OnApplication, OnTournament, OnSections, OnGameList,
                                  OnPlayerList, OnPlayerWindow, OnMasterList, OnDataWindow, OnTeamList>;

// The state of an item in the base state of the menus: off, on, or following whether
// there is a current tournament (T), whether its sections window lists a section (N)
// and whether one is selected there (S). Kept: the base state leaves the item alone.
enum class BaseState { Kept, Off, On, T, N, S };

struct COMMANDROW {
    long code;
    BaseState base;
    COMMANDROUTE route;
    // FALSE while the command's handler or the services it stands on are still to come:
    // its item stays in the menus, disabled.
    bool built = true;
};

// The row of a code; none for a code the table does not name.
const COMMANDROW* FindCommand(long code);
// Runs the command of a routed row on its target; FALSE for a code that goes on to the
// framework's dispatcher.
LOGICAL RouteCommand(long code);
// Sets every item that the table gives a base state, for the current tournament.
void SetBaseMenuState();
