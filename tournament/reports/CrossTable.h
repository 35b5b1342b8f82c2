// The printed crosstable of a section: one line per player with number, name, rating,
// one cell per round holding the result letter and the opponent's line number, and the
// score; a round-robin section gets a player-against-player grid instead. Every section
// asked for prints as a document of its own through one print job.
#pragma once

#include "documents/BasePrinter.h"
#include "documents/EPrinterJob.h"
#include "model/RatingOrder.h"

#include <string>
#include <vector>

class Tournament;

// The orders a chart can list its players in.
enum WALLCHARTSORTS : long {
    SortPairingOrder = 0,
    SortPairingNumber = 1,
    SortName = 2,
    SortTeam = 3,
    SortScore = 4,
    SortStandings = 5
};

// The kinds of Swiss crosstable: the section's players, the members of a team section by
// board, its members grouped by team, and its teams.
enum XTEAMMEMBERS : long { XTableOrdinary = 0, XTableBoards = 1, XTableIndividuals = 2, XTableTeams = 3 };

inline constexpr const char* CrossTableTitle = "Cross Table";
inline constexpr const char* BoardCrossTableTitle = "Board Cross Table";
inline constexpr const char* IndividualCrossTableTitle = "Individual Cross Table";

// The sorter of the working set for an order (its data an EXTRACTSORT); none for
// standings, which the standings computation leaves in order.
using Sorter = int (*)(void*, void*, void*);
Sorter SorterOf(WALLCHARTSORTS sort);
// The players of the working set in list order.
std::vector<INDIVIDUAL> ListedPlayers(Tournament& t);
// The members of a team section's teams, as the last extraction of individual results
// left them, in the order of sorter with the section's rating rules.
std::vector<INDIVIDUAL> ListedMembers(Tournament& t, Sorter sorter, const RATINGRULES& rules);
// Each player's chart number is his position in the list; the records keep it quietly.
void NumberPlayers(Tournament& t, std::vector<INDIVIDUAL>& players);

// What the page header of a chart needs.
struct CHARTHEADER {
    Tournament* t = nullptr;
    short section = 0;
    long columns = 0;   // round (or player) columns
    long nameWidth = 0; // the name block: number, name and rating
    long cellWidth = 0;
    LOGICAL roundRobin = FALSE;
    LOGICAL groupShown = FALSE;
    LOGICAL stateShown = FALSE;
    LOGICAL teamShown = FALSE;
    std::string title;
};

// The first line of a chart's page header: the section's report header at the left, the
// chart's title and the page at the right margin; then an empty line.
void PrintChartTitleLine(BasePrinter& p, Tournament& t, short section, const std::string& title, long page);
LOGICAL XTableHeader(long page, char* buffer, void* data, PRINTDATE* date, long line);

// Which tables a team section's crosstable prints.
struct XTABLEOPTIONS {
    LOGICAL teamTable = FALSE;
    LOGICAL boardTable = FALSE;
    LOGICAL individualTable = FALSE;
};

// One section's chart as it was asked for: the order of its players, its last round
// (-1: the default of the chart) and, for a team section, its tables.
struct CHARTREQUEST {
    short section = 0;
    WALLCHARTSORTS sort = SortScore;
    long lastRound = -1;
    XTABLEOPTIONS tables;
};

// The crosstables of sections, in the order asked, each as a document of its own.
class XTableDocument : public EPrinterJob {
  public:
    XTableDocument(Tournament& owner, std::vector<CHARTREQUEST> asked)
        : t(owner), requests(std::move(asked)) {}
    // The sections (ids, in order) all in one order through lastRound (-1: the last round
    // in which every game has a result), team sections with the tables given.
    XTableDocument(Tournament& owner, const std::vector<short>& sectionIDs, WALLCHARTSORTS sort,
                   long lastRound, const XTABLEOPTIONS& tables = {});
    LOGICAL Print() override;

  private:
    Tournament& t;
    std::vector<CHARTREQUEST> requests;
};

// One section's crosstable as a document of its own on the printer.
LOGICAL PrintSectionXTable(BasePrinter& printer, Tournament& t, short sectionID, WALLCHARTSORTS sort,
                           long lastRound, const XTABLEOPTIONS& tables);

// The crosstables of the sections in the order given, through lastRound (-1: the last
// complete round), as one job.
void DoXTables(Tournament& t, const std::vector<short>& sections, WALLCHARTSORTS sort, long lastRound,
               const XTABLEOPTIONS& tables);
