// What the director last answered in the dialogs that offer it again: kept for the
// application's run in one object the application owns.
#pragma once

#include "base/BaseTypes.h"

#include <string>

// The last find of one kind of window: its text and field, offered by the next find.
struct FINDANSWER {
    std::string text;
    long choice = 0;
};

// The remembered answers, as they stand at the start of a run.
struct LASTANSWERS {
    FINDANSWER playerFind; // player lists
    FINDANSWER masterFind; // master-file windows
    FINDANSWER teamFind;   // team-file windows
    // The player dialog's memory for the next entry.
    char prevTeam[7] = "";
    char prevState[4] = "";
    char prevClub[6] = "";
    LOGICAL lastIsTeam = FALSE;
    long liveFolder = -1; // the page last shown; -1 at first
};

// The running application's answers.
LASTANSWERS& LastAnswers();
