// The crosstable documents: the Swiss table, the round-robin grid and their page header.
#include "reports/CrossTable.h"

#include "model/GameResultCodes.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "reports/ReportMaker.h"
#include "model/Settings.h"
#include "base/Sorting.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

#include <cstdio>
#include <cstring>

namespace {

// Prints a section's crosstable as Swiss rows of rounds or as a grid of players against players,
// one document per table. PrintSectionXTable sets the standings, sorts the tournament's working
// set if the order asks for it, copies the players into a vector and hands that to ChartPrinter.
// The vector's order then fixes everything: NumberPlayers writes each position into the records,
// rows print in that order, and the grid's columns follow it. Page headings come from
// XTableHeader, which reads the CHARTHEADER that ChartPrinter fills before it starts a document.
// Team sections can add tables of their members, extracted after the team standings are in place.
constexpr long NumberWidth = 5;
constexpr long RatingWidth = 4;
constexpr long ScoreWidth = 5;
constexpr long NameWidth = 30;
constexpr long MaxGameSlots = MaxRounds;

} // namespace

// Any value outside the five cases, SortStandings included, gives nullptr, which
// PrintSectionXTable takes as leaving the working set as it is.
Sorter SorterOf(WALLCHARTSORTS sort) {
    switch (sort) {
    case SortPairingOrder:
        return ExtractPairingSorter;
    case SortPairingNumber:
        return ExtractNumberSorter;
    case SortName:
        return ExtractNameSorter;
    case SortTeam:
        return ExtractTeamSorter;
    case SortScore:
        return ExtractScoreSorter;
    default:
        return nullptr;
    }
}

// Copies the records, so later sorting of the working set does not disturb the list. A record that
// cannot be read is left out and the rest close up, which is why chart numbers come from this
// vector and not from working set positions.
std::vector<INDIVIDUAL> ListedPlayers(Tournament& t) {
    std::vector<INDIVIDUAL> players;
    for (long i = 0; i < t.WorkingSetCount(); ++i) {
        INDIVIDUAL player{};
        if (t.GetIndividual(t.WorkingSet()[i].player, &player)) players.push_back(player);
    }
    return players;
}

// Sorts the tournament's member set in place, so a second call with another sorter reorders the
// same extraction without a new one.
std::vector<INDIVIDUAL> ListedMembers(Tournament& t, Sorter sorter, const RATINGRULES& rules) {
    EXTRACTSORT context{t, rules};
    SortArray(t.MemberSet(), t.MemberSetCount(), sizeof(EXTRACTINFO), sorter, &context);
    std::vector<INDIVIDUAL> members;
    for (long i = 0; i < t.MemberSetCount(); ++i) {
        INDIVIDUAL member{};
        if (t.GetIndividual(t.MemberSet()[i].player, &member)) members.push_back(member);
    }
    return members;
}

// Numbers start at 1 and go both into the vector, where Leading reads them, and into the stored
// records. It has to run before the first row prints, since a cell may name an opponent who stands
// further down the list.
void NumberPlayers(Tournament& t, std::vector<INDIVIDUAL>& players) {
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].lineNumber = static_cast<int16_t>(i + 1);
        t.PutIndividual(players[i].recordNumber, &players[i], PutsQuiet);
    }
}

namespace {

// Prints one section's tables, one after another, each call of Swiss or RoundRobin being a whole
// document. Both set the title and the grid flag, call Start, number the players, print the rows
// and finish with End.
class ChartPrinter {
  public:
    ChartPrinter(BasePrinter& printer, Tournament& owner, const SECTION& s)
        : p(printer), t(owner), section(s), rules(RatingRulesOf(s)) {
        // These settings are read once here, so the tab stops, the column headings and the rows
        // agree on which optional columns exist in every table this object prints.
        header.t = &t;
        header.section = s.id;
        header.groupShown = settings[SettingCrossGroup];
        header.stateShown = settings[SettingCrossState];
        header.teamShown = settings[SettingCrossTeam];
    }
    LOGICAL Swiss(std::vector<INDIVIDUAL>& players, long rounds, long lastRound, XTEAMMEMBERS kind,
                  LOGICAL scoreGroups);
    LOGICAL RoundRobin(std::vector<INDIVIDUAL>& players, long rounds, long lastRound);

  private:
    // A team's heading over its members, or a board's over its players (an alternate's
    // board is any beyond the section's); FALSE at a member without a board, which ends
    // a board table.
    LOGICAL Group(XTEAMMEMBERS kind, const INDIVIDUAL& player, long& group);
    // Tab stops, font and document; FALSE when the document does not start.
    LOGICAL Start(long nameWidth, long cellWidth, long columns);
    void Leading(const INDIVIDUAL& player, long nameWidth, NAMEMODIFIERS bits);
    // Scores are held in half points: 7 prints as 3.5, right-justified to the five places of
    // ScoreWidth.
    void Score(const INDIVIDUAL& player) {
        p.fmtCell(ScoreWidth, '0', JustifyRight, "%5.1lf", player.score / 2.0);
    }
    LOGICAL End() {
        p.EndPrintPage();
        return p.EndDocument();
    }

    BasePrinter& p;
    Tournament& t;
    SECTION section;
    const RATINGRULES rules;
    // Start gives the printer this member's address, so the object must stay alive and in place
    // while a document prints.
    CHARTHEADER header;
};

// The stops are added in the order the cells of a row are printed: number, group, name, state,
// rating, the columns, score. A column added here needs its counterpart in Leading and in
// XTableHeader.
LOGICAL ChartPrinter::Start(long nameWidth, long cellWidth, long columns) {
    // Holds the name column plus what precedes it: 30 + 5 + 1 = 36, or 39 with the group column.
    // XTableHeader takes the same amounts off again, so the two sums must change together.
    header.nameWidth = nameWidth + NumberWidth + 1 + (header.groupShown ? 3 : 0);
    header.cellWidth = cellWidth;
    header.columns = columns;
    p.ClearStops();
    p.AddStop('o', NumberWidth, JustifyRight);
    if (header.groupShown) p.AddStop('o', 2, JustifyRight);
    p.AddStop('o', nameWidth, JustifyDotLeaders);
    if (header.stateShown) p.AddStop('M', 3, JustifyRight);
    p.AddStop('n', RatingWidth, JustifyRight);
    for (long c = 0; c < columns; ++c)
        p.AddStop('0', cellWidth, JustifyLeft);
    p.AddStop('0', ScoreWidth, JustifyRight);
    PRTMODES mode = settings[SettingCrossKeepsMode] ? 1 : 3;
    long size = p.FindFontSize(PrinterFont, mode, PrinterSize);
    // Font size never goes below 1, even when the search finds none that fits.
    if (size < 1) size = 1;
    // The title is used here, so callers set header.title before calling Start.
    if (!p.StartDocument(header.title.c_str(), 2, mode)) return FALSE;
    p.SetFont(PrinterFont, size);
    p.SetMargins(0, 3);
    p.SetHeaderProc(XTableHeader, &header);
    p.SetFooterProc(ChartFooter, nullptr);
    return p.StartPrintPage();
}

// Prints the cells that Swiss and grid rows share. The one text buffer is refilled for each cell,
// so every value must be printed before the next is formatted.
void ChartPrinter::Leading(const INDIVIDUAL& player, long nameWidth, NAMEMODIFIERS bits) {
    p.fmtCell(NumberWidth, 'o', JustifyRight, "%d.", player.lineNumber);
    char text[FormattedIndividualSize];
    if (header.groupShown) {
        player.PrizeGroup(text);
        p.PrintCell(2, 'o', JustifyRight, 0, text);
    }
    t.FormatIndividual(&player, text, bits, nameWidth);
    p.PrintCell(nameWidth, 'o', JustifyDotLeaders, 0, text);
    if (header.stateShown) {
        player.base.GetState(text);
        p.PrintCell(3, 'M', JustifyRight, 0, text);
    }
    FormatRating(rules.forLists(&player), text);
    p.PrintCell(RatingWidth, 'n', JustifyRight, 0, text);
}

// The caller's group variable remembers the last heading printed, and a new heading appears only
// when a row's team or board differs from it. Rows of one group must therefore be adjacent in the
// list. Ordinary and team tables pass through without headings.
LOGICAL ChartPrinter::Group(XTEAMMEMBERS kind, const INDIVIDUAL& player, long& group) {
    if (kind == XTableIndividuals) {
        if (player.teamLink == group) return TRUE;
        group = player.teamLink;
        p.KeepTogetherNext(section.maxBoards + 2);
        p.PrintCell(2, 'o', JustifyLeft, 0, "");
        char name[FormattedIndividualSize] = {};
        t.PlayersTeamName(&player, name);
        p.PrintCell(0, 'M', JustifyLeft, 0, name);
        p.EndLine();
    } else if (kind == XTableBoards) {
        if (player.pairingNumber < 1) return FALSE;
        // Boards beyond the section's share one number and so one heading: with four boards, 5 and
        // 6 both become 5 and stand together under ALTERNATES.
        long board = player.pairingNumber > section.maxBoards ? section.maxBoards + 1 : player.pairingNumber;
        if (board == group) return TRUE;
        group = board;
        p.KeepTogetherNext(8);
        if (board > section.maxBoards)
            p.PrintCell(0, 'M', JustifyLeft, 0, "ALTERNATES");
        else
            p.fmtCell(0, 'M', JustifyLeft, "BOARD %ld", board);
        p.EndLine();
    }
    return TRUE;
}

// Prints one row per player and one cell per round. Failure to start returns before the numbering,
// so the records then keep their earlier chart numbers.
LOGICAL ChartPrinter::Swiss(std::vector<INDIVIDUAL>& players, long rounds, long lastRound, XTEAMMEMBERS kind,
                            LOGICAL scoreGroups) {
    const long nameWidth = kind == XTableBoards ? 45 : NameWidth;
    NAMEMODIFIERS bits = NameTeamRecord;
    if (kind != XTableBoards) {
        bits = 192;
        if (header.teamShown) bits |= NameTeamCode;
        if (kind == XTableOrdinary || kind == XTableTeams) bits |= NamePairingNumber;
    }
    long cell = 5;
    if (kind == XTableTeams || section.IsMultiGame()) {
        // A match cell holds the game points too.
        long most = t.MaximumGamePoints();
        // The cell widens with the digits of the largest game point total: 9 for a total up to 9,
        // 10 for 99, 11 for 120.
        cell = 9 + (most > 9 ? 1 : 0) + (most > 99 ? 1 : 0);
    }
    header.title = kind == XTableBoards        ? BoardCrossTableTitle
                   : kind == XTableIndividuals ? IndividualCrossTableTitle
                                               : CrossTableTitle;
    header.roundRobin = FALSE;
    if (!Start(nameWidth, cell, rounds)) return FALSE;
    NumberPlayers(t, players);
    // Starts at -1, which no board number equals, so a board table's first row always gets its
    // heading.
    long group = -1;
    for (size_t i = 0; i < players.size(); ++i) {
        const INDIVIDUAL& player = players[i];
        // Ends the rows, not the document: the page is still closed properly, and any members
        // after this one are left out as well.
        if (!Group(kind, player, group)) break;
        // Only neighbouring rows are compared, so the gaps mark score groups only in a list
        // ordered by score. PrintSectionXTable asks for them only with the score and standings
        // orders.
        if (scoreGroups && i > 0 && players[i - 1].score != player.score) {
            p.PrintLine("");
            p.EndLine();
        }
        Leading(player, nameWidth, bits);
        for (long r = 1; r <= rounds; ++r) {
            char text[GameResultTextSize] = {};
            short game = player.Game(r);
            // Rounds after lastRound still print a cell, left empty by the zeroed buffer, so that
            // the score stays in its own column.
            if (r <= lastRound) t.GameResultCode(game, &player, text, ResultWithLine);
            p.PrintCell(cell, '0', JustifyLeft, 0, text);
        }
        Score(player);
        p.EndLine();
    }
    return End();
}

// Prints a grid with a row and a column for each listed player. Each cell is found by searching
// the row player's games for those against the column's player, and keeps its dashes where there
// are none.
LOGICAL ChartPrinter::RoundRobin(std::vector<INDIVIDUAL>& players, long rounds, long lastRound) {
    const long n = static_cast<long>(players.size());
    long cycles = 1;
    std::string own = "x", empty = "-";
    if (section.IsMultiGame()) {
        cycles = section.gamesPerMatch;
        own = "xxxxx";
        empty = "-----";
    } else if (n > 1 && rounds > n - 1) {
        // Rounds up to whole cycles of n - 1 rounds: six players over ten rounds give 1 + 9 / 5 =
        // 2, hence "xx", "--" and a cell of 4. The test n > 1 above also keeps this division from
        // dividing by zero.
        cycles = 1 + (rounds - 1) / (n - 1);
        own = std::string(static_cast<size_t>(cycles), 'x');
        empty = std::string(static_cast<size_t>(cycles), '-');
    }
    const long cell = static_cast<long>(own.size()) + 2;
    header.title = CrossTableTitle;
    header.roundRobin = TRUE;
    NAMEMODIFIERS bits = 192 | 1;
    if (header.teamShown) bits |= 2;
    if (!Start(NameWidth, cell, n)) return FALSE;
    NumberPlayers(t, players);
    for (const INDIVIDUAL& player : players) {
        Leading(player, NameWidth, bits);
        for (long j = 0; j < n; ++j) {
            if (players[static_cast<size_t>(j)].recordNumber == player.recordNumber) {
                p.PrintCell(cell, '0', JustifyLeft, 0, own.c_str());
                continue;
            }
            std::string text = empty;
            // Slots count from 0 here, while the Swiss table asks for rounds from 1. The search
            // stops at lastRound, so later games do not show.
            for (long s = 0; s < MaxGameSlots && s < lastRound; ++s) {
                short game = player.games[s];
                GAME record;
                // A negative link names no game and must not reach GetGame; such a slot is
                // skipped, as is one whose record cannot be read.
                const GAME* g = game >= 0 ? t.GetGame(game, &record) : nullptr;
                if (!g) continue;
                short other = g->player1 == player.recordNumber ? g->player2 : g->player1;
                if (other != players[static_cast<size_t>(j)].recordNumber) continue;
                char result[GameResultTextSize] = {};
                t.GameResultCode(game, &player, result, ResultLetterOnly);
                // With a single cycle, or a result longer than one letter, the text fills the cell
                // by itself and the first game found settles it. Otherwise the search goes on,
                // since later cycles add their own letters.
                if (cycles == 1 || std::strlen(result) > 1) {
                    text = result;
                    break;
                }
                // The slot's cycle picks the letter's place; a game past the cycles counted
                // has no place in the cell and is left out.
                size_t at = n > 1 ? static_cast<size_t>(s / (n - 1)) : 0;
                // With six players the division puts slots 0 to 4 in the first place and slots 5
                // to 9 in the second, so a game in slot 7 replaces the second dash of "--".
                if (at < text.size()) text[at] = result[0];
            }
            p.PrintCell(cell, '0', JustifyLeft, 0, text.c_str());
        }
        Score(player);
        p.EndLine();
    }
    return End();
}

} // namespace

void PrintChartTitleLine(BasePrinter& p, Tournament& t, short section, const std::string& title, long page) {
    char text[200];
    t.GetSectionReportHeader(text, sizeof text, section);
    p.PrintCell(0, 'M', JustifyLeft, 0, text);
    p.fmtCell(0, 'M', JustifyRightMargin, "%s, Page %ld", title.c_str(), page);
    p.EndLine();
    p.EndLine();
}

LOGICAL XTableHeader(long page, char*, void* data, PRINTDATE*, long line) {
    auto* h = static_cast<CHARTHEADER*>(data);
    BasePrinter* p = thePrinter;
    if (!p || !h || line > 1) return FALSE;
    if (line == 0) {
        PrintChartTitleLine(*p, *h->t, h->section, h->title, page);
        return TRUE;
    }
    p->PrintCell(NumberWidth, 'o', JustifyRight, 0, "No.");
    if (h->groupShown) p->PrintCell(2, 'o', JustifyRight, 0, "Gr");
    long name = h->nameWidth - NumberWidth - 1 - (h->groupShown ? 3 : 0);
    p->PrintCell(name, 'o', JustifyLeft, 0, h->teamShown ? "   Name(Team)" : "   Name");
    if (h->stateShown) p->PrintCell(3, 'M', JustifyRight, 0, "St");
    p->PrintCell(RatingWidth, 'n', JustifyRight, 0, "Rate");
    // In the grid the bare number is the opponent's chart number, as the columns follow the
    // numbered list; in a Swiss table it is the round, as in "Rd 3".
    for (long c = 1; c <= h->columns; ++c)
        p->fmtCell(h->cellWidth, '0', JustifyLeft, "%s%ld", h->roundRobin ? "" : "Rd ", c);
    p->PrintCell(ScoreWidth, '0', JustifyRight, 0, "Score");
    p->EndLine();
    p->EndLine();
    return TRUE;
}

// Prints up to three documents for a team section and one for any other. The order matters:
// standings first, then the sort, then the copied list, and the members only after the teams have
// their numbers.
LOGICAL PrintSectionXTable(BasePrinter& printer, Tournament& t, short sectionID, WALLCHARTSORTS sort,
                           long lastRound, const XTABLEOPTIONS& tables) {
    SECTION section;
    // An unknown section counts as done, so XTableDocument::Print goes on to the next request.
    if (!t.GetSectionByID(sectionID, &section)) return TRUE;
    if (lastRound < 0) lastRound = t.HighestRoundDone(sectionID, section.roundsPaired);
    // The larger of the two gives the columns, so with a final round of 5 and 3 rounds paired the
    // chart already has five.
    long rounds = section.finalRound > section.roundsPaired ? section.finalRound : section.roundsPaired;
    // Lives until the function returns, so it spans the standings, the sorting and all the
    // numbering below.
    UndoOperation quiet(t, QuietSection);
    const RATINGRULES rules = RatingRulesOf(section);
    SetStandings(t, sectionID, lastRound, 1, 0, 0);
    if (Sorter sorter = SorterOf(sort)) {
        EXTRACTSORT context{t, rules};
        SortArray(t.WorkingSet(), t.WorkingSetCount(), sizeof(EXTRACTINFO), sorter, &context);
    }
    std::vector<INDIVIDUAL> players = ListedPlayers(t);
    ChartPrinter chart(printer, t, section);
    LOGICAL team = section.IsTeamSection();
    if (!team || tables.teamTable) {
        LOGICAL printed = FALSE;
        if (section.pairingStyle == StyleRoundRobin) {
            printed = chart.RoundRobin(players, rounds, lastRound);
        } else {
            LOGICAL scoreGroups =
                settings[SettingScoreGroupLines] && (sort == SortScore || sort == SortStandings);
            printed =
                chart.Swiss(players, rounds, lastRound, team ? XTableTeams : XTableOrdinary, scoreGroups);
        }
        // A section of individuals is finished here, and a team section goes on to its members
        // only if the team table printed.
        if (!printed || !team) return printed;
    } else {
        // The members are grouped by their teams' chart numbers: number the teams in list
        // order as their own table would have.
        NumberPlayers(t, players);
    }
    if (!tables.individualTable && !tables.boardTable) return TRUE;
    // Fills the member set that ListedMembers reads; one extraction serves both tables below.
    t.ExtractIndividualResults(lastRound);
    if (tables.individualTable) {
        std::vector<INDIVIDUAL> members = ListedMembers(t, ExtractTeamBoardSorter, rules);
        if (!chart.Swiss(members, rounds, lastRound, XTableIndividuals, FALSE)) return FALSE;
    }
    if (tables.boardTable) {
        // Sorts the same members again, now by board, and Swiss numbers them afresh from 1,
        // replacing the numbers of the individual table.
        std::vector<INDIVIDUAL> members = ListedMembers(t, ExtractBoardScoreSorter, rules);
        if (!chart.Swiss(members, rounds, lastRound, XTableBoards, FALSE)) return FALSE;
    }
    return TRUE;
}

XTableDocument::XTableDocument(Tournament& owner, const std::vector<short>& sectionIDs, WALLCHARTSORTS sort,
                               long lastRound, const XTABLEOPTIONS& tables)
    : t(owner) {
    for (short id : sectionIDs)
        requests.push_back(CHARTREQUEST{id, sort, lastRound, tables});
}

// Takes the requests in order; the first section that returns FALSE ends the run and the remaining
// ones do not print.
LOGICAL XTableDocument::Print() {
    for (const CHARTREQUEST& r : requests)
        if (!PrintSectionXTable(*Printer(), t, r.section, r.sort, r.lastRound, r.tables)) break;
    return TRUE;
}

// The job keeps a reference to the tournament and is a local, destroyed on return. Its printer is
// set before Setup and Show.
void DoXTables(Tournament& t, const std::vector<short>& sections, WALLCHARTSORTS sort, long lastRound,
               const XTABLEOPTIONS& tables) {
    XTableDocument job(t, sections, sort, lastRound, tables);
    job.SetPrinter(thePrinter);
    job.Setup(sections.size() == 1 ? 2 : 6);
    job.Show();
}
