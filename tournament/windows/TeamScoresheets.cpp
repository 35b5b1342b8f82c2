// Team scoresheets: the options dialog, the print job and the sheet of one match.
#include "windows/TeamScoresheets.h"

#include "windows/GameList.h"
#include "windows/LastAnswers.h"
#include "model/GameScoring.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Prints a page for each team match chosen in a game list, with the boards, the possible points
// and lines for totals and signatures. GameList::PrintTeamScoresheets runs the dialog, whose
// answers go into LastAnswers(), and the job then calls back into GameList::TeamSheetPrinter. That
// opens the document, settles one font size for all sheets and calls PrintTeamScoresheet row by
// row. The helpers write to the global thePrinter without testing it, so it must be set before the
// job starts.
enum : long { AllMatchesBox = 3, NamesBox = 4 };

// The sheet's columns, in characters of the reference character.
constexpr char SheetChar = 'n';
constexpr long BoardWidth = 5;
constexpr long TeamWidth = 27;
constexpr long PointsWidth = 17;
constexpr long SheetFontSize = 14;
constexpr long SmallestFontSize = 6;
// The parentheses matter: braces would make a text of two characters instead of 27 underscores.
const std::string WriteInLine(TeamWidth, '_');

BasePrinter& Printer() {
    return *thePrinter;
}

void Cell(long width, JSTATE j, const char* text) {
    Printer().PrintCell(width, SheetChar, j, 0, text);
}

void BlankLine() {
    Printer().StartLine();
    Printer().EndLine();
}

// The sheet's size: 14 points unless a line of the sheet would run off the page.
void ChooseFontSize() {
    BasePrinter& p = Printer();
    // Tries 14 points downwards until the five cells, 5 + 27 + 17 + 17 + 27 = 93 characters, and a
    // gap after each fit the page. If none fits, the smallest size, tried last, stays set.
    for (long size = SheetFontSize; size >= SmallestFontSize; --size) {
        p.SetFont(nullptr, size);
        double gap = p.StringWidth("n");
        double line = 0;
        for (long width : {BoardWidth, TeamWidth, PointsWidth, PointsWidth, TeamWidth})
            line += p.FieldWidth(width, SheetChar) + gap;
        if (line <= p.GetPageWidth()) return;
    }
}

LOGICAL TeamSheetHeader(long, char*, void* data, PRINTDATE*, long line) {
    if (line != 0) return FALSE;
    auto* t = static_cast<Tournament*>(data);
    BasePrinter& p = Printer();
    // The page width counted in characters, so that one cell can centre the title over the page.
    // The lower bound of 1 prevents a division by zero. A page 600 wide with an "n" of 6 has room
    // for 100, and the cell takes 99.
    double room = p.GetPageWidth() / std::max(1.0, p.StringWidth("n"));
    Cell(static_cast<long>(room) - 1, JustifyCentre, t ? t->BaseInfo().title : "");
    p.EndLine();
    BlankLine();
    return TRUE;
}

// The name of a team or player as the sheet shows it; empty when it cannot be read.
std::string TeamHeading(Tournament& t, const INDIVIDUAL* team) {
    if (!team) return "";
    char text[FormattedIndividualSize];
    return t.FormatIndividual(team, text, 4, TeamWidth);
}

// The member record numbers of a team in the order RosterPull gives them; a null team has none.
std::vector<short> Roster(Tournament& t, const INDIVIDUAL* team) {
    std::vector<short> members;
    if (!team) return members;
    // One entry more than the count, so the buffer is not empty even for a team without members.
    std::vector<BOARDORDER> order(static_cast<size_t>(t.RosterCount(team)) + 1);
    long n = t.RosterPull(team, order.data());
    for (long i = 0; i < n; ++i)
        members.push_back(order[static_cast<size_t>(i)].member);
    return members;
}

std::string PlayerLine(Tournament& t, short player) {
    INDIVIDUAL p;
    // An underscored line to write on takes the name's place when names are not wanted, the board
    // has no player or the record cannot be read. The record number is tested before it is used to
    // read.
    if (!LastAnswers().fillMemberNames || player < 0 || !t.GetIndividual(player, &p)) return WriteInLine;
    return p.Name();
}

} // namespace

// ---------------------------------------------------------------- the options dialog

TeamSheetDialogClass::TeamSheetDialogClass(LOGICAL selection)
    : EDialog("TeamSheetDialog", 4), hasSelection(selection) {}

void TeamSheetDialogClass::Initialize() {
    // With no rows selected, all matches are preset, since printing only the selection would give
    // no sheets.
    ButtonSet(AllMatchesBox, hasSelection ? FALSE : TRUE);
    ButtonSet(NamesBox, LastAnswers().fillMemberNames);
}

void TeamSheetDialogClass::OnAcceptance() {
    LastAnswers().fillMemberNames = ButtonRead(NamesBox) ? TRUE : FALSE;
    LastAnswers().showAllMatches = ButtonRead(AllMatchesBox) ? TRUE : FALSE;
}

long TeamSheetDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2320;
    anchor = "dialogboxteamscoresheets";
    return 1;
}

// ---------------------------------------------------------------- the print job

TeamSheetPrintController::TeamSheetPrintController(GameList* l, BasePrinter* device) : list(l) {
    SetPrinter(device);
}

LOGICAL TeamSheetPrintController::Print() {
    return list->TeamSheetPrinter();
}

void GameList::PrintTeamScoresheets() {
    TeamSheetDialogClass options(Selected() > 0 ? TRUE : FALSE);
    if (!options.Process() || !thePrinter) return;
    TeamSheetPrintController job(this, thePrinter);
    job.Setup(0);
    job.Show();
}

LOGICAL GameList::TeamSheetPrinter() {
    BasePrinter& p = Printer();
    p.SetHeaderProc(TeamSheetHeader, tournament);
    p.SetFooterProc(ChartFooter, nullptr);
    p.StartDocument("Team Scoresheets", 0, 2);
    // Chosen after StartDocument, so the page and the text are measured with the document open.
    ChooseFontSize();
    p.SetMargins(0.0, 3.0);
    // Rows that are not team matches may be among them; PrintTeamScoresheet turns those away
    // before it starts a page.
    for (long row = 0; row < Count(); ++row)
        if (LastAnswers().showAllMatches || IsSelected(row)) PrintTeamScoresheet(*tournament, RowGame(row));
    p.EndDocument();
    return TRUE;
}

// ---------------------------------------------------------------- one sheet

LOGICAL PrintTeamScoresheet(Tournament& t, short matchGame) {
    GAME match;
    if (!t.GetGame(matchGame, &match) || !(match.style & GameStyleTeamMatch)) return FALSE;
    WMATCH walker;
    walker.Setup(&t, matchGame);
    INDIVIDUAL team1, team2;
    // A team that cannot be read becomes a null pointer, which gives an empty heading and an empty
    // roster instead of stopping the sheet.
    const INDIVIDUAL* one = t.GetIndividual(match.player1, &team1) ? &team1 : nullptr;
    const INDIVIDUAL* two = t.GetIndividual(match.player2, &team2) ? &team2 : nullptr;
    // The team with White goes on the left.
    LOGICAL leftIsOne = match.white ? TRUE : FALSE;
    const INDIVIDUAL* left = leftIsOne ? one : two;
    const INDIVIDUAL* right = leftIsOne ? two : one;
    // The section comes from whichever team could be read, the first one preferred.
    short sectionID = one ? one->section : two ? two->section : NoRecord;
    // Set before the loop below asks for the weight of each board.
    t.SetWeightTag(sectionID);
    SECTION s{};
    char sectionTitle[sizeof s.title] = "";
    if (t.GetSectionByID(sectionID, &s)) s.GetLongTitle(sectionTitle);

    BasePrinter& p = Printer();
    p.StartPrintPage();
    char text[PrintCellTextSize];
    std::snprintf(text, sizeof text, "Round %d, Board %d, Section %s", static_cast<int>(match.round1),
                  static_cast<int>(match.board), sectionTitle);
    Cell(0, JustifyLeft, text);
    p.EndLine();
    BlankLine();

    Cell(BoardWidth, JustifyLeft, "");
    Cell(TeamWidth, JustifyLeft, TeamHeading(t, left).c_str());
    Cell(PointsWidth, JustifyCentre, "White");
    Cell(PointsWidth, JustifyCentre, "Black");
    Cell(TeamWidth, JustifyLeft, TeamHeading(t, right).c_str());
    p.EndLine();
    BlankLine();

    // Used only for boards that have no game record yet.
    std::vector<short> leftRoster = Roster(t, left), rightRoster = Roster(t, right);
    for (long k = 0; k < walker.MaxGames(); ++k) {
        short leftPlayer = NoRecord, rightPlayer = NoRecord;
        GAME board;
        if (t.GetGame(walker.Game(k), &board)) {
            // The game's own players come before the roster, and the sides are swapped in step
            // with the team headings.
            leftPlayer = leftIsOne ? board.player1 : board.player2;
            rightPlayer = leftIsOne ? board.player2 : board.player1;
        } else {
            auto at = static_cast<size_t>(k);
            // Board k takes the roster's member k. Beyond the end the player stays NoRecord, so a
            // team of 3 in a match of 4 boards gets a line to write on at the fourth.
            if (at < leftRoster.size()) leftPlayer = leftRoster[at];
            if (at < rightRoster.size()) rightPlayer = rightRoster[at];
        }
        double weight = static_cast<double>(t.BoardWeight(k));
        char points[PrintCellTextSize];
        // The full, half and zero points of the board, for marking the result: a weight of 2
        // prints 2.0, 1.0 and 0.0. The text is 14 characters wide and fits the cell's 17.
        std::snprintf(points, sizeof points, "%4.1f %4.1f %4.1f", weight, weight / 2, 0.0);
        std::snprintf(text, sizeof text, "%ld.", k + 1);
        Cell(BoardWidth, JustifyRight, text);
        Cell(TeamWidth, JustifyLeft, PlayerLine(t, leftPlayer).c_str());
        Cell(PointsWidth, JustifyCentre, points);
        Cell(PointsWidth, JustifyCentre, points);
        Cell(TeamWidth, JustifyLeft, PlayerLine(t, rightPlayer).c_str());
        p.EndLine();
        BlankLine();
    }

    BlankLine();
    Cell(BoardWidth, JustifyLeft, "");
    Cell(TeamWidth, JustifyLeft, WriteInLine.c_str());
    Cell(PointsWidth, JustifyCentre, "_________");
    Cell(PointsWidth, JustifyCentre, "_________");
    Cell(TeamWidth, JustifyLeft, WriteInLine.c_str());
    p.EndLine();
    Cell(BoardWidth, JustifyLeft, "");
    Cell(TeamWidth, JustifyCentre, "Captain's Signature");
    Cell(PointsWidth, JustifyCentre, "Total");
    Cell(PointsWidth, JustifyCentre, "Total");
    Cell(TeamWidth, JustifyCentre, "Captain's Signature");
    p.EndLine();
    p.EndPrintPage();
    return TRUE;
}
