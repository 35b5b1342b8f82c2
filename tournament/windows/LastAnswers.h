// What the director last answered in the program's dialogs that offer it again: kept for
// the application's run in one object the application owns. The framework's own dialogs
// keep theirs beside it, in DIALOGANSWERS (shell/DialogAnswers.h).
#pragma once

#include "base/BaseTypes.h"
#include "pairing/PrizeOptions.h"
#include "pairing/SectionRatings.h"
#include "reports/RatingSupplement.h"
#include "reports/TeamStandings.h"
#include "reports/USCFReport.h"
#include "reports/WallChart.h"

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

// The print options of game lists.
struct SHEETOPTIONS {
    short sheets = 1;     // copies of the board-order pairing sheet
    short byName = 0;     // copies of the pairing list by name
    short byTeam = 0;     // copies of the pairing list by team
    short teamPages = -1; // fewest lines of a team or club page; -1 no pages
    short grouping = 0;   // 0 by team, 1 by club (else team), 2 by club only
};

// The kinds of output, named in print order by the sheet order.
enum SHEETKIND : short { SheetAlphaLists = 0, SheetTeamPages = 1, SheetBoardOrder = 2 };
inline constexpr long SheetKindCount = 3;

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
    // The pairing-sheet dialog's: the answers last accepted, those offered again to windows
    // of one section and of several, and the kinds in print order.
    SHEETOPTIONS sheets;
    SHEETOPTIONS sheetPresets[2];
    short sheetOrder[SheetKindCount] = {SheetAlphaLists, SheetTeamPages, SheetBoardOrder};
    // The download dialog's archive kind: 0 the quick archives ("GDQ"), 1 the others ("GDB").
    short downloadKind = 0;
    // The file kinds last chosen to import players, master records and teams (comma-
    // delimited at first).
    long playerImportKind = 122;
    long masterImportKind = 122;
    long teamImportKind = 122;
    long sectionImportKind = 122; // a section's players and results
    // The supplement pick list's order last accepted, which its "last order" opens in.
    RATESUPPSORT supplementOrder = RateSuppByName;
    // The player dialog's rapid entry, as its last accepted run left it.
    LOGICAL rapidEntry = FALSE;
    // The update code that a look-up table's rows are chosen by (at most 9 characters).
    char updateCode[10] = "";
    // The round dialog's: after the first round of a schedule, pair the rest; the limits
    // on drops and on teammates' meetings (half points, 9999 none). The top-group
    // dialog's size (-1: the one the section suggests).
    LOGICAL pairAllRounds = FALSE;
    long dropLimit = 9999;
    long teamLimit = 9999;
    long topGroup = -1;
    // The prize and upset dialogs' report options.
    PRIZEOPTIONS prizes;
    // The rate-section dialog's system and rating floor (-9999 none).
    long ratingSystem = RatingSystemUSCF;
    long ratingFloor = 100;
    // The player update dialog's: which supplement rating a player takes.
    RATINGCHOICE ratingChoice;
    // The rating report's event and section dialogs'.
    THExportInfo uscfEvent{};
    TSExportInfo uscfSection{};
    // The report dialogs': the wall chart's, the team crosstables' and the team standings'.
    WALLCHARTOPTIONS wallChart;
    XTABLEOPTIONS crossTables;
    TEAMSTANDINGSOPTIONS teamStandings;
};

// The running application's answers.
LASTANSWERS& LastAnswers();
