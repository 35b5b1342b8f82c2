// The wall chart: the chart of a section and its page header.
#include "reports/WallChart.h"

#include "model/GameResultCodes.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "reports/ReportMaker.h"
#include "model/Settings.h"
#include "base/Sorting.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Lays out and prints a section's wall chart, two rows per player with a rule beneath.
// PrintSectionWallChart fills and sorts the tournament's working set, takes the players from it
// and gives them to WallChartPrinter::Print, which sets the column stops, opens the document and
// prints row by row. The page header is a callback sharing a WALLHEADER with the printer: Print
// fills in rounds and cell width, the callback records the chart's left and right ends, and Rule
// draws between them. Stops, header and rows repeat the same widths, so a changed column must be
// changed in all three.
constexpr long NumberWidth = 5;
constexpr long NameWidth = 30;
constexpr VERTPOSITION FirstLine = 1;
constexpr VERTPOSITION SecondLine = 2;

// Passed to the page header as an untyped pointer, so it has to outlive the document being
// printed; as a member of WallChartPrinter it does.
struct WALLHEADER {
    Tournament* t = nullptr;
    short section = 0;
    long rounds = 0;
    long cellWidth = 0;
    std::string title;
    double chartStart = 0; // the rule's ends, found by the header's titles line
    double chartEnd = 0;
};

// One instance may print two charts in turn, teams and then boards; Print refills the header and
// the stops each time, while the section, rules and last round stay fixed.
class WallChartPrinter {
  public:
    WallChartPrinter(BasePrinter& printer, Tournament& owner, const SECTION& s, long last, LOGICAL federation)
        : p(printer), t(owner), section(s), rules(RatingRulesOf(s)), lastRound(last),
          federationChart(federation) {
        rule = settings[SettingPlainCharts] ? ' ' : '|';
    }
    LOGICAL Print(std::vector<INDIVIDUAL>& players, CHARTSTYLES style);

  private:
    void Separator(VERTPOSITION position) { p.PrintVertLine('o', position, rule); }
    // Closes a player's rows; a plain chart gets an empty line in place of the rule, so the line
    // count stays the same.
    void Rule() {
        if (settings[SettingPlainCharts])
            p.PrintLine("");
        else
            p.PrintHorzLine(header.chartStart, header.chartEnd);
        p.EndLine();
    }
    // The heading of a member's team in the board chart.
    void TeamHeading(const INDIVIDUAL& member);
    void FirstRow(const INDIVIDUAL& player, CHARTSTYLES style);
    void SecondRow(const INDIVIDUAL& player, CHARTSTYLES style);
    // Both ratings as stored, the section's first choice first; empty when unrated.
    void StoredRating(const INDIVIDUAL& player, LOGICAL first, char* text) const;
    // The running score's letter for the player's game: forfeit win, forfeit loss, or the
    // half point each of a forfeit.
    static char ScoreLetter(const GAME& game, short player);
    // The played games among the players, each counted once.
    long PlayedGames(const std::vector<INDIVIDUAL>& players) const;

    BasePrinter& p;
    Tournament& t;
    SECTION section;
    const RATINGRULES rules;
    long lastRound;
    LOGICAL federationChart;
    char rule;
    WALLHEADER header;
};

// Negating the stored result gives player2's view, which relies on win and loss codes being
// opposites. A double forfeit and a half point each mean the same for both sides, so they are
// tested on the stored value.
char WallChartPrinter::ScoreLetter(const GAME& game, short player) {
    short result = game.player1 == player ? game.result : static_cast<short>(-game.result);
    if (game.result == ResultDoubleForfeit || result == ResultForfeitLoss) return 'F';
    if (game.result == ResultHalfEach) return 'Z';
    if (result == ResultForfeitWin) return 'X';
    return ' ';
}

void WallChartPrinter::FirstRow(const INDIVIDUAL& player, CHARTSTYLES style) {
    p.fmtCell(NumberWidth, 'o', JustifyRight, "%d.", player.lineNumber);
    char text[FormattedIndividualSize];
    t.FormatIndividual(&player, text, 192, NameWidth);
    p.PrintCell(NameWidth, 'o', JustifyLeft, 0, text);
    text[0] = 0;
    if (settings[SettingWallGroup]) player.PrizeGroup(text);
    p.PrintCell(3, 'o', JustifyRight, 0, text);
    Separator(FirstLine);
    if (settings[SettingWallBothRatings])
        StoredRating(player, TRUE, text);
    else
        FormatRating(rules.forLists(&player), text);
    p.PrintCell(4, 'n', JustifyRight, 0, text);
    Separator(FirstLine);
    for (long r = 1; r <= header.rounds; ++r) {
        char cell[GameResultTextSize] = {};
        short game = player.Game(r);
        // With 3 rounds paired and 5 planned, a player without a game shows dashes in round 2 and
        // a blank cell in round 4.
        if (game >= 0)
            t.GameWallChartEntry(game, &player, cell, style);
        else if (r <= section.roundsPaired)
            std::snprintf(cell, sizeof cell, "---");
        p.PrintCell(header.cellWidth, 'o', JustifyCentre, 0, cell);
        Separator(FirstLine);
    }
    p.EndLine();
}

void WallChartPrinter::StoredRating(const INDIVIDUAL& player, LOGICAL first, char* text) const {
    LOGICAL localFirst = section.ratingPriority == PriorityLocalElseStandard;
    // The two flags act as a switch: in a section that puts local ratings first, first = TRUE
    // picks the local rating and FALSE the main one; in other sections the picks are swapped.
    short value = RatingCodeOut(first != localFirst ? player.base.mainRating : player.base.localRating);
    if (value > 0)
        FormatRating(value, text);
    else
        *text = 0;
}

void WallChartPrinter::SecondRow(const INDIVIDUAL& player, CHARTSTYLES style) {
    // The same cells as the first line, so that the separators stand under each other:
    // state and ID at the left of the name's cell, the team or board at its right.
    p.PrintCell(NumberWidth, 'o', JustifyLeft, 0, "");
    std::string lead = "   ";
    char text[FormattedIndividualSize] = {};
    if (settings[SettingWallState]) {
        player.base.GetState(text);
        // A two-letter state and one blank take the same three characters as a missing state, so
        // the IDs line up.
        lead += std::string(text) + std::string(text[0] ? 1 : 3, ' ');
    }
    if (settings[SettingWallID]) {
        player.base.GetID(text);
        lead += text;
    }
    text[0] = 0;
    if (style == ChartTeamBoards && player.pairingNumber > 0) {
        // With 4 boards, pairing number 6 prints as "Alt 2".
        if (player.pairingNumber > section.maxBoards)
            std::snprintf(text, sizeof text, "Alt %d", player.pairingNumber - section.maxBoards);
        else
            std::snprintf(text, sizeof text, "Board %d", player.pairingNumber);
    } else if (settings[SettingWallTeam]) {
        player.base.GetTeam(text);
    }
    p.InsertText(lead.c_str());
    p.PrintCell(NameWidth, 'o', JustifyRight, 0, text);
    p.PrintCell(3, 'o', JustifyRight, 0, "");
    Separator(SecondLine);
    text[0] = 0;
    if (settings[SettingWallBothRatings]) StoredRating(player, FALSE, text);
    p.PrintCell(4, 'n', JustifyRight, 0, text);
    Separator(SecondLine);
    // Counted in half points: credits of 2, 1 and 2 print as 1.0, 1.5 and 2.5.
    long points = 0;
    for (long r = 1; r <= header.rounds; ++r) {
        std::string cell;
        short game = player.Game(r);
        GAME record;
        const GAME* g = game >= 0 ? t.GetGame(game, &record) : nullptr;
        // The federation's chart shows the running score in every round.
        if (federationChart || (r <= lastRound && !(g && g->result == ResultNone))) {
            char letter = ' ';
            if (g && g->result != ResultNone) {
                GAMECREDIT credit;
                t.GameCredit(game, g->player1 == player.recordNumber, credit);
                points += credit.points;
                letter = ScoreLetter(*g, player.recordNumber);
            }
            char score[24];
            std::snprintf(score, sizeof score, "%c%.1lf", letter, points / 2.0);
            cell = score;
        }
        p.PrintCell(header.cellWidth, 'o', JustifyCentre, 0, cell.c_str());
        Separator(SecondLine);
    }
    p.EndLine();
}

// A game turns up in the list of both its players, so the numbers already counted are kept in
// seen. Games lacking a player, unfinished games and forfeits are left out.
long WallChartPrinter::PlayedGames(const std::vector<INDIVIDUAL>& players) const {
    std::vector<short> seen;
    for (const INDIVIDUAL& player : players)
        for (short game : player.games) {
            GAME record;
            const GAME* g = game >= 0 ? t.GetGame(game, &record) : nullptr;
            if (!g || g->player1 < 0 || g->player2 < 0 || g->result == ResultNone ||
                IsForfeitResult(g->result))
                continue;
            if (std::find(seen.begin(), seen.end(), game) == seen.end()) seen.push_back(game);
        }
    return static_cast<long>(seen.size());
}

// Prints nothing when the team's record cannot be read. The number shown is the one NumberPlayers
// gave the team, so teams must be numbered before the members' chart.
void WallChartPrinter::TeamHeading(const INDIVIDUAL& member) {
    INDIVIDUAL team;
    if (!t.GetIndividual(member.teamLink, &team)) return;
    char rating[16] = {};
    FormatRating(rules.forLists(&team), rating);
    // Six lines: the blank one, the heading and its rule, then the first member's two rows and
    // rule.
    p.KeepTogetherNext(6);
    p.PrintLine("");
    p.EndLine();
    p.fmtCell(50, 'o', JustifyLeft, "%d. %s(%s)", team.lineNumber, team.Name(), rating);
    p.EndLine();
    Rule();
}

LOGICAL WallChartPrinter::Print(std::vector<INDIVIDUAL>& players, CHARTSTYLES style) {
    long cell = 6;
    // Match scores need more room: a maximum of 9 points keeps width 8, 10 gives 9 and 100 gives
    // 10.
    if (style != ChartTeamBoards && (section.IsTeamSection() || section.IsMultiGame())) {
        cell = 8;
        long most = t.MaximumGamePoints();
        if (most > 9) ++cell;
        if (most > 99) ++cell;
    }
    header.t = &t;
    header.section = section.id;
    header.rounds = section.finalRound > section.roundsPaired ? section.finalRound : section.roundsPaired;
    header.cellWidth = cell;
    header.title = federationChart            ? FederationWallChartTitle
                   : style == ChartTeamBoards ? IndividualWallChartTitle
                                              : WallChartTitle;
    // The stops describe a full row and must be set before FindFontSize, which fits the font to
    // them. Five rounds with cells of 6 come to 75 'o' widths and 4 'n' widths.
    p.ClearStops();
    p.AddStop('o', NumberWidth, JustifyRight);
    p.AddStop('o', NameWidth, JustifyLeft);
    p.AddStop('o', 3, JustifyRight);
    p.AddStop('o', 1, JustifyRight); // the separators, counted so that the chart fits the page
    p.AddStop('n', 4, JustifyRight);
    p.AddStop('o', 1, JustifyRight);
    for (long r = 0; r < header.rounds; ++r)
        p.AddStop('o', cell + 1, JustifyCentre); // the cell and its separator
    PRTMODES mode = settings[SettingWallKeepsMode] ? 1 : 3;
    long size = p.FindFontSize(PrinterFont, mode, PrinterSize);
    if (size < 1) size = 1;
    if (!p.StartDocument(header.title.c_str(), 2, mode)) return FALSE;
    p.SetFont(PrinterFont, size);
    p.SetMargins(0, 3);
    // Set before the first page starts, since Rule needs the ends that the header measures.
    p.SetHeaderProc(WallChartHeader, &header);
    p.SetFooterProc(ChartFooter, nullptr);
    if (!p.StartPrintPage()) return FALSE;
    NumberPlayers(t, players);
    // The pairing cells name opponents by their working position: make it the chart number.
    for (INDIVIDUAL& player : players) {
        player.workPosition = player.lineNumber;
        // Stored in the tournament, because GameWallChartEntry gets only the game and the player
        // and has to look the opponent up there.
        t.PutIndividual(player.recordNumber, &player, PutsQuiet);
    }
    short team = NoRecord;
    for (const INDIVIDUAL& player : players) {
        // Relies on members of a team standing together; a team split up in the list would be
        // headed again.
        if (style == ChartTeamBoards && player.teamLink != team) {
            team = player.teamLink;
            TeamHeading(player);
        }
        p.KeepTogetherNext(3);
        FirstRow(player, style);
        SecondRow(player, style);
        Rule();
    }
    if (federationChart) {
        p.PrintLine("");
        p.EndLine();
        p.fmtCell(0, 'M', JustifyLeft, "Games played: %ld", PlayedGames(players));
        p.EndLine();
    }
    p.EndPrintPage();
    return p.EndDocument();
}

} // namespace

LOGICAL WallChartHeader(long page, char*, void* data, PRINTDATE*, long line) {
    auto* h = static_cast<WALLHEADER*>(data);
    BasePrinter* p = thePrinter;
    if (!p || !h || line > 1) return FALSE;
    if (line == 0) {
        PrintChartTitleLine(*p, *h->t, h->section, h->title, page);
        return TRUE;
    }
    p->StartLine();
    h->chartStart = p->HorzPosition(0);
    p->PrintCell(NumberWidth, 'o', JustifyLeft, 0, "");
    LOGICAL state = settings[SettingWallState], id = settings[SettingWallID];
    std::string name = std::string("Name") + (state || id ? '/' : ' ');
    if (state) name += "State ";
    if (id) name += "ID";
    // Here 20 plus 13 for the group title equals the rows' 30 for the name and 3 for the prize
    // group.
    p->PrintCell(20, 'o', JustifyLeft, 0, name.c_str());
    LOGICAL group = settings[SettingWallGroup], team = settings[SettingWallTeam];
    const char* groupTitle = group && team ? "Group/Team " : group ? "Group " : team ? "Team " : "";
    p->PrintCell(13, 'o', JustifyRight, 0, groupTitle);
    // Blank separators advance as the rows' bars do, so the titles stand over their cells.
    p->PrintVertLine('o', 1, ' ');
    p->PrintCell(4, 'n', JustifyCentre, 0, "Rate");
    p->PrintVertLine('o', 1, ' ');
    for (long r = 1; r <= h->rounds; ++r) {
        p->fmtCell(h->cellWidth, 'o', JustifyCentre, "Rnd %ld", r);
        p->PrintVertLine('o', 1, ' ');
    }
    h->chartEnd = p->HorzPosition(0);
    p->EndLine();
    if (settings[SettingPlainCharts])
        p->PrintLine("");
    else
        p->PrintHorzLine(h->chartStart, h->chartEnd);
    p->EndLine();
    return TRUE;
}

// FALSE means a chart could not be printed, and WallChartDocument then stops; an unknown section
// answers TRUE so that the remaining requests go on.
LOGICAL PrintSectionWallChart(BasePrinter& printer, Tournament& t, short sectionID,
                              const WALLCHARTOPTIONS& options, LOGICAL federationChart) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return TRUE;
    const WALLCHARTSORTS sort = options.sort;
    long lastRound = options.lastRound;
    if (lastRound < 0) lastRound = section.roundsPaired;
    UndoOperation quiet(t, QuietSection);
    const RATINGRULES rules = RatingRulesOf(section);
    // These two orders need scores as of lastRound, so SetStandings runs in place of the plain
    // extraction. Standings order always asks for tie-breaks, score order only if the section uses
    // them.
    if (sort == SortScore || sort == SortStandings) {
        LOGICAL withTieBreaks = sort == SortStandings || section.UsesTieBreaks();
        SetStandings(t, sectionID, lastRound, withTieBreaks, 0, 0);
    } else {
        t.ExtractSection(sectionID, FALSE, TRUE);
    }
    // An order for which SorterOf gives no sorter keeps the working set as it was filled.
    if (Sorter sorter = SorterOf(sort)) {
        EXTRACTSORT context{t, rules};
        SortArray(t.WorkingSet(), t.WorkingSetCount(), sizeof(EXTRACTINFO), sorter, &context);
    }
    std::vector<INDIVIDUAL> players = ListedPlayers(t);
    WallChartPrinter chart(printer, t, section, lastRound, federationChart);
    if (!section.IsTeamSection()) return chart.Print(players, ChartIndividual);
    if (options.teamChart) {
        if (!chart.Print(players, ChartTeam)) return FALSE;
    } else {
        // The board chart heads each team with its chart number: number the teams in list
        // order as their own chart would have.
        NumberPlayers(t, players);
    }
    if (!options.boardChart) return TRUE;
    t.ExtractIndividualResults(lastRound);
    std::vector<INDIVIDUAL> members = ListedMembers(t, ExtractTeamBoardSorter, rules);
    return chart.Print(members, ChartTeamBoards);
}

LOGICAL WallChartDocument::Print() {
    for (const WALLCHARTREQUEST& r : requests)
        if (!PrintSectionWallChart(*Printer(), t, r.section, r.options, FALSE)) break;
    return TRUE;
}
