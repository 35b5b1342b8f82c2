// Team rosters: the options dialog, the print job, the extraction of the roster list from
// a player list and the printed pages.
#include "windows/TeamRosters.h"

#include "base/Label.h"
#include "windows/LastAnswers.h"
#include "windows/PlayerList.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "base/Sorting.h"
#include "model/Tournament.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Prints one roster per team from the players listed in a window. PlayerList::PrintIndivTeamRoster
// starts a job whose Initialize runs the dialog and has the list extracted and sorted; Print then
// hands it to RosterPrinter, which cuts it into teams wherever the code changes. The dialog's
// answers travel through LastAnswers() rather than as arguments. The page header is a callback
// that reads the team code from this variable, so the code must be in place before the team's page
// starts.
char WorkingTeamName[7] = "";

namespace {

enum : long { LimitField = 4, TeamField = 6, RoundsField = 8 };

constexpr const char* RostersTitle = "Team Rosters";
constexpr long NumberWidth = 5;
constexpr long NameWidth = 30;
constexpr long GroupWidth = 3;       // in the titles, where no bar follows
constexpr long MemberGroupWidth = 2; // on a member's line, before its bar
constexpr long RatingWidth = 4;
constexpr long RoundWidth = 7;
// A round column wide enough for two digits of round number and a result.
constexpr long RoundLimit = 40;
constexpr long LimitLimit = 999;

struct ROSTERHEADER {
    Tournament* t;
    long rounds;
};

LOGICAL TeamRosterHeader(long page, char*, void* data, PRINTDATE*, long line) {
    auto* h = static_cast<ROSTERHEADER*>(data);
    BasePrinter* p = thePrinter;
    if (!p || !h || line > 1) return FALSE;
    if (line == 0) {
        p->fmtCell(0, 'M', JustifyLeft, "%s - Roster for Team %s", h->t->BaseInfo().title, WorkingTeamName);
        p->fmtCell(0, 'M', JustifyRightMargin, "Page %ld", page);
        p->EndLine();
        p->EndLine();
        return TRUE;
    }
    p->PrintCell(NumberWidth, 'o', JustifyRight, 0, "No.");
    p->PrintCell(NameWidth, 'o', JustifyLeft, 0, "   Name");
    // Three characters here match a member's two plus the bar that follows them, so "Rate" stands
    // over the ratings.
    p->PrintCell(GroupWidth, 'o', JustifyRight, 0, "");
    p->PrintCell(RatingWidth, 'n', JustifyRight, 0, "Rate");
    // A blank separator advances as the rows' bars do, so the titles stand over their cells.
    p->PrintVertLine('o', 1, ' ');
    for (long c = 1; c <= h->rounds; ++c)
        p->fmtCell(RoundWidth, 'o', JustifyCentre, "Rd %ld", c);
    p->EndLine();
    return TRUE;
}

class RosterPrinter {
  public:
    RosterPrinter(BasePrinter& printer, Tournament& tourney) : p(printer), t(tourney) {}

    LOGICAL Run(const EXTRACTINFO* list, long count) {
        // At least 1 even when the limit is 0, so the empty team held before the first player is
        // not printed.
        const long minimum = std::max(1L, LastAnswers().rosterLowerLimit);
        p.ClearStops();
        // The stops repeat the widths of the column titles, with one character for the bar after
        // the rating; a width changed in one place must change in the other.
        p.AddStop('o', NumberWidth, JustifyRight);
        p.AddStop('o', NameWidth, JustifyLeft);
        p.AddStop('o', GroupWidth, JustifyRight);
        p.AddStop('n', RatingWidth, JustifyRight);
        p.AddStop('o', 1, JustifyRight);
        for (long c = 0; c < LastAnswers().rosterRounds; ++c)
            p.AddStop('o', RoundWidth, JustifyCentre);
        PRTMODES mode = settings[SettingWallKeepsMode] ? 1 : 3;
        // The size is looked up for the same mode the document is then started in.
        long size = p.FindFontSize(PrinterFont, mode, PrinterSize);
        if (size < 1) size = 1;
        if (!p.StartDocument(RostersTitle, 0, mode)) return FALSE;
        p.SetFont(PrinterFont, size);
        p.SetMargins(0, 3);
        // The printer keeps a pointer to this local, so it has to live until EndDocument below.
        ROSTERHEADER header{&t, LastAnswers().rosterRounds};
        p.SetHeaderProc(TeamRosterHeader, &header);
        p.SetFooterProc(ChartFooter, nullptr);
        std::vector<INDIVIDUAL> team;
        std::string code;
        // One pass more than there are players: the last one adds nobody and only prints the team
        // still held. With players of teams A, A, B, pass 2 prints A and pass 3 prints B.
        for (long i = 0; i <= count; ++i) {
            INDIVIDUAL player{};
            char text[8] = "";
            if (i < count) {
                // Unreadable players and those without a team are passed over and do not break up
                // the team being gathered.
                if (!t.GetIndividual(list[i].player, &player)) continue;
                player.base.GetTeam(text);
                if (!*text) continue;
            }
            if (i == count || text != code) {
                // The finished team is printed while WorkingTeamName still holds its code; the new
                // code is copied only afterwards. A page that fails ends the loop, and the
                // document is still closed below. With a limit of 4, a team of 3 gets no page.
                if (static_cast<long>(team.size()) >= minimum && !TeamPage(team)) break;
                team.clear();
                code = text;
                CopyBounded(WorkingTeamName, sizeof WorkingTeamName, text);
            }
            if (i < count) team.push_back(player);
        }
        return p.EndDocument();
    }

  private:
    void Rule() { p.PrintVertLine('o', position, rule); }
    void RoundCells() {
        for (long c = 0; c < LastAnswers().rosterRounds; ++c) {
            // Six characters and the bar make up the seven of a round's title.
            p.PrintCell(RoundWidth - 1, 'o', JustifyLeft, 0, "");
            Rule();
        }
    }
    // Draws between the edges that SectionHeading measured, so a heading must have been printed
    // first. Plain charts get an empty line instead.
    void Underline() {
        if (settings[SettingPlainCharts]) {
            p.EndLine();
        } else {
            p.PrintHorzLine(chartStart, chartEnd);
            p.EndLine();
        }
    }
    // Prints a heading two lines high with the same cells as a member, and records the chart's
    // left and right edges on its first line. A section that cannot be read leaves the title
    // empty.
    void SectionHeading(short sectionID) {
        SECTION section{};
        char title[sizeof section.title + 32] = "";
        if (t.GetSectionByID(sectionID, &section)) section.GetLongTitle(title);
        // Three lines: the two of the heading and the underline.
        p.KeepTogetherNext(3);
        for (VERTPOSITION line : {VERTPOSITION(1), VERTPOSITION(2)}) {
            position = line;
            p.StartLine();
            if (line == 1) chartStart = p.HorzPosition(0);
            // The title runs over the cells a member's line has before its rating, so that
            // the bars of both stand in one place.
            p.PrintCell(NumberWidth, 'o', JustifyLeft, 0, line == 1 ? title : "");
            p.PrintCell(NameWidth, 'o', JustifyLeft, 0, "");
            p.PrintCell(MemberGroupWidth, 'o', JustifyRight, 0, "");
            p.PrintVertLine('o', position, ' ');
            p.PrintCell(RatingWidth, 'n', JustifyRight, 0, "");
            Rule();
            RoundCells();
            if (line == 1) chartEnd = p.HorzPosition(0);
            p.EndLine();
        }
        Underline();
    }
    // Zero and negative values print as an empty cell.
    static void Rating(short value, char* text) {
        if (value > 0)
            FormatRating(value, text);
        else
            *text = 0;
    }
    // A member takes two lines and an underline: name, group and rating on the first, state and ID
    // on the second, both followed by empty round cells.
    void Member(const INDIVIDUAL& player, long number) {
        char text[FormattedIndividualSize];
        p.KeepTogetherNext(3);
        position = 1;
        p.fmtCell(NumberWidth, 'o', JustifyRight, "%ld.", number);
        p.PrintCell(NameWidth, 'o', JustifyLeft, 0, player.Name());
        *text = 0;
        if (settings[SettingWallGroup]) player.PrizeGroup(text);
        p.PrintCell(MemberGroupWidth, 'o', JustifyRight, 0, text);
        Rule();
        // With both ratings wanted, the main one goes here and the local one on the second line.
        // Otherwise this line shows the single rating that the player's rating rules choose for
        // lists, and the second line's cell stays empty.
        if (settings[SettingWallBothRatings])
            Rating(RatingCodeOut(player.base.mainRating), text);
        else
            FormatRating(t.PlayerRatingRules(player).forLists(&player), text);
        p.PrintCell(RatingWidth, 'n', JustifyRight, 0, text);
        Rule();
        RoundCells();
        p.EndLine();

        position = 2;
        // State and ID in the name's cell: the bars stand where the first line has them.
        std::string lead = "  ";
        if (settings[SettingWallState]) {
            player.base.GetState(text);
            lead += std::string(text) + " ";
        }
        if (settings[SettingWallID]) {
            player.base.GetID(text);
            lead += text;
        }
        p.PrintCell(NumberWidth, 'o', JustifyLeft, 0, "");
        p.PrintCell(NameWidth, 'o', JustifyLeft, 0, lead.c_str());
        p.PrintCell(MemberGroupWidth, 'o', JustifyRight, 0, "");
        Rule();
        *text = 0;
        if (settings[SettingWallBothRatings]) Rating(RatingCodeOut(player.base.localRating), text);
        p.PrintCell(RatingWidth, 'n', JustifyRight, 0, text);
        Rule();
        RoundCells();
        p.EndLine();
        Underline();
    }
    LOGICAL TeamPage(const std::vector<INDIVIDUAL>& members) {
        if (!p.StartPrintPage()) return FALSE;
        short section = NoRecord;
        long number = 0;
        for (const INDIVIDUAL& player : members) {
            // The test for zero gives the first member a heading whatever the section. Numbers
            // start again in each section: members in sections 1, 1, 2 are numbered 1, 2, 1.
            if (number == 0 || player.section != section) {
                section = player.section;
                SectionHeading(section);
                number = 0;
            }
            Member(player, ++number);
        }
        return p.EndPrintPage();
    }

    BasePrinter& p;
    Tournament& t;
    // Read once when the printer object is made, so bars are the same throughout a document.
    const char rule = settings[SettingPlainCharts] ? ' ' : '|';
    VERTPOSITION position = 1;
    double chartStart = 0, chartEnd = 0;
};

} // namespace

// ---------------------------------------------------------------- the options dialog

RosterDialogClass::RosterDialogClass() : EDialog("RosterDialog", 8) {}

void RosterDialogClass::Initialize() {
    SetTextFormatted(LimitField, "%ld", LastAnswers().rosterLowerLimit);
    SetTextFormatted(RoundsField, "%ld", LastAnswers().rosterRounds);
    SetText(TeamField, LastAnswers().rosterTeam);
    SelectItemText(LimitField, 0, -1);
    SetFocus(LimitField);
}

// Checks both numbers and holds them in the members; LastAnswers() changes only in OnAcceptance. A
// negative answer from FieldValue refuses the input, and an answer of 1 is taken as 0.
LOGICAL RosterDialogClass::Verify() {
    double value = 0;
    int answer = FieldValue(LimitField, &value, 0, LimitLimit, FALSE);
    if (answer < 0) return FALSE;
    limit = answer == 1 ? 0 : static_cast<long>(value);
    answer = FieldValue(RoundsField, &value, 0, RoundLimit, FALSE);
    if (answer < 0) return FALSE;
    rounds = answer == 1 ? 0 : static_cast<long>(value);
    return TRUE;
}

void RosterDialogClass::OnAcceptance() {
    LastAnswers().rosterLowerLimit = limit;
    LastAnswers().rosterRounds = rounds;
    GetText(TeamField, LastAnswers().rosterTeam, sizeof LASTANSWERS::rosterTeam - 1, TRUE);
}

long RosterDialogClass::HelpIDs(long& id, const char*& anchor) {
    id = 2340;
    anchor = "dialogboxprinteamrosters";
    return 1;
}

// ---------------------------------------------------------------- the print job

RostersPrintController::RostersPrintController(PlayerList* l, BasePrinter* device) : list(l) {
    SetPrinter(device);
}

LOGICAL RostersPrintController::Initialize() {
    RosterDialogClass dialog;
    if (dialog.Process() != 1) return FALSE;
    LOGICAL oneTeam = LastAnswers().rosterTeam[0] ? TRUE : FALSE;
    // A team asked for by code is printed however small it is. This overwrites the remembered
    // limit, so the next dialog opens with 0.
    if (oneTeam) LastAnswers().rosterLowerLimit = 0;
    // An empty extraction ends the job before anything is set up.
    if (list->ExtractIndivTeamRosters(oneTeam, roster) == 0) return FALSE;
    return Setup(2);
}

LOGICAL RostersPrintController::Print() {
    PrintIndivTeamRosters(*list->TheTournament(), roster.data(), static_cast<long>(roster.size()));
    return TRUE;
}

void PlayerList::PrintIndivTeamRoster() {
    if (!thePrinter) return;
    RostersPrintController job(this, thePrinter);
    if (job.Initialize()) job.Show();
}

// Collects the window's rows in their displayed order, then sorts them. When all teams are wanted,
// players without a team are kept here and passed over later by RosterPrinter::Run.
long PlayerList::ExtractIndivTeamRosters(LOGICAL oneTeam, std::vector<EXTRACTINFO>& list) {
    list.clear();
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    for (long row = 0; row < rows; ++row) {
        long record = RowPlayer(row);
        INDIVIDUAL player{};
        if (record < 0 || !tournament->GetIndividual(record, &player)) continue;
        char team[8] = "";
        player.base.GetTeam(team);
        if (oneTeam && LabelCompareFnc(team, LastAnswers().rosterTeam) != 0) continue;
        // Each kept player's place in the window is stored in the record before the sort changes
        // the order. Skipped rows do not count: if rows 0 and 2 are kept, they get 0 and 1.
        player.workPosition = static_cast<int16_t>(list.size());
        tournament->PutIndividual(record, &player, PutsQuiet);
        list.push_back(EXTRACTINFO{record, 0});
    }
    // The entries carry record numbers, not players, so the sorter is given the tournament as
    // well.
    EXTRACTSORT context{*tournament};
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), ExtractTeamSectionSorter,
              &context);
    return static_cast<long>(list.size());
}

// The list must have each team's players next to one another; in an unsorted list a team would be
// split over several pages.
LOGICAL PrintIndivTeamRosters(Tournament& t, const EXTRACTINFO* list, long count) {
    if (!thePrinter) return FALSE;
    RosterPrinter printer(*thePrinter, t);
    return printer.Run(list, count);
}
