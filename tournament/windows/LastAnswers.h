// What the director last answered in the dialogs that offer it again: kept for the
// application's run in one object the application owns.
#pragma once

#include "base/BaseTypes.h"

#include <string>

// The division settings: group size, method (0 extra players last, 1 extra players
// first, 2 balanced by rating) and letters (else digits) for the new names.
struct DIVIDESETTINGS {
    long size = 4;
    long method = 0;
    LOGICAL letters = TRUE;
};

// The board settings: the first board and the step.
struct BOARDSETTINGS {
    long start = 101;
    long step = 1;
};

// The chosen columns of the e-mail list (-1: none).
struct EMAILCOLUMNS {
    long address = -1, id = -1, name = -1, team = -1, max = -1;
};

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
    // The roster dialog's answers.
    long rosterLowerLimit = 0; // fewest players a team needs to be printed
    long rosterRounds = 0;     // empty round columns
    char rosterTeam[7] = "";   // one team to print; empty for every team
    // The team scoresheet dialog's: the players' names (else blank lines to write them
    // in), every match of the game list (else the chosen rows only).
    LOGICAL fillMemberNames = TRUE;
    LOGICAL showAllMatches = FALSE;
    DIVIDESETTINGS divide;
    BOARDSETTINGS boards;
    // Drops: the question about dragging between tournaments was answered OK; players
    // dropped from a master file count as paid (1) or not (0); don't ask again.
    LOGICAL warnedOnCross = FALSE;
    long dragPaid = 0;
    LOGICAL dragDontAsk = FALSE;
    // The e-mail dialog's: the subject, the sender (empty: the mail login) and the columns.
    char mailSubject[256] = "Pairings";
    char mailSender[256] = "";
    EMAILCOLUMNS mailColumns;
};

// The running application's answers.
LASTANSWERS& LastAnswers();
