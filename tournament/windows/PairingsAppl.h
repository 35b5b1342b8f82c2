// The tournament director's application: the framework's application object with
// this program's start-up, dispatcher and exit step.
#pragma once

#include "EApplication.h"

class PairingsAppl : public EApplication {
  public:
    PairingsAppl(int argc, char** argv);

    LOGICAL InitialCommands() override { return FALSE; }
    void DoMenuCommand(long code) override;
    void EndSpecialMessages() override {}
    void AdjustDocMenus(LOGICAL haveDocuments) override;
    void AdjustSpecialMenus() override;

    // Whether the command of a code can run yet: the application's own commands (the
    // tournament's new and open among them) and the framework commands that stand on
    // services still to come (About, page setup, the news) are
    // offered once the windows and services they reach are built; until then their
    // items stay in the menus, disabled.
    static LOGICAL CommandBuilt(long code);

  private:
    // Enables the item when asked and its command is built; disables it otherwise.
    void Offer(long code, LOGICAL on);
};

// Start-up of the application object: everything main does before the loop runs.
// Answers the application, or none when InitialCommands asks to stop.
PairingsAppl* StartApplication(int argc, char** argv);
// Runs the event loop until a quit; an int that escapes it ends the busy state and
// the loop starts again. Answers the exit status.
int RunApplication(PairingsAppl* application);
