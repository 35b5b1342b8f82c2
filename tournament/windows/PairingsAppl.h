// The tournament director's application: the framework's application object with
// this program's start-up, dispatcher and exit step.
#pragma once

#include "EApplication.h"

class PairingsAppl : public EApplication {
  public:
    PairingsAppl(int argc, char** argv);

    LOGICAL InitialCommands() override { return FALSE; }
    void DoMenuCommand(long code) override;
    void EndSpecialMessages() {}
};

// Start-up of the application object: everything main does before the loop runs.
// Answers the application, or none when InitialCommands asks to stop.
PairingsAppl* StartApplication(int argc, char** argv);
// Runs the event loop until a quit; an int that escapes it ends the busy state and
// the loop starts again. Answers the exit status.
int RunApplication(PairingsAppl* application);
