// Every entry from the platform into the program's code (menu and toolbar actions,
// shortcuts, close boxes, input to views, paint, activation, timers, dialog callbacks)
// runs inside one command scope. The scope makes alerts the error output in error mode
// 1 and restores both when it ends; it catches the numbered errors and the standard
// exceptions, so that neither unwinds through the platform; and the outermost scope does
// the whole recovery after one: the busy state and progress end and the undo operations
// its work opened and left open are closed (one open before it began stays open). While
// a command runs, no other command starts (a quit asked for meanwhile is kept and made
// when the outermost command ends). When a command scope ends, the step after every
// command runs there, whatever the entry was: the idle notice (not after a command that
// failed), then the menus, brought up to date.
#pragma once

#include "base/BaseTypes.h"
#include "base/Errors.h"

#include <exception>
#include <utility>

enum class EntryKind {
    Command,  // something the user starts: menus, toolbar, shortcuts, close box, input
    Callback, // what the platform calls while it runs: paint, activation, timers, dialog items
};

class CommandScope {
  public:
    explicit CommandScope(EntryKind kind);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    // TRUE for a command asked for while another runs or while the application is busy
    // (a pairing whose Cancel button polls events): it must not start.
    LOGICAL Refused() const { return refused; }

    // Runs action unless the scope was refused. An error that it raises ends it here: a
    // numbered error has shown its message already, a standard exception shows one now.
    // Answers 0 when it ran through, the error code when it failed (1 for a standard
    // exception), -1 when refused.
    template <class Action> int Run(Action&& action) {
        if (refused) return -1;
        try {
            std::forward<Action>(action)();
            return 0;
        } catch (int code) {
            Failed();
            return code;
        } catch (const std::exception& e) {
            ShowException(e);
            Failed();
            return 1;
        }
    }

    // TRUE while a command runs.
    static LOGICAL CommandRunning();
    // Shows what a standard exception means to the user ("Out of Memory" for a failed
    // allocation).
    static void ShowException(const std::exception& e);

  private:
    void Failed();
    void AfterCommand();

    EntryKind kind;
    LOGICAL refused = FALSE;
    LOGICAL failed = FALSE;
    ErrorFunction oldFunction = nullptr;
    ERRORHANDLING oldMode = 0;
};

// Runs action as one entry of the kind; TRUE when it ran through.
template <class Action> LOGICAL RunEntry(EntryKind kind, Action&& action) {
    CommandScope scope(kind);
    return scope.Run(std::forward<Action>(action)) == 0 ? TRUE : FALSE;
}
