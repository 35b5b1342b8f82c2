// The team standings: players by team then standings, teams summed over their best
// players, ranked by points and tie-break sums, a one-player team after every larger one.
#include "reports/TeamStandings.h"

#include "base/Label.h"
#include "base/Memory.h"
#include "model/PlayerNames.h"
#include "reports/PrizeReport.h"
#include "base/Services.h"
#include "base/Sorting.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Builds team standings for a section whose players carry team codes. The players are sorted by
// code and then by standing, so each team is one unbroken run with its best players first. One
// pass over the runs sums the counted players, the teams are ranked, and the table is written with
// each team's row followed, if asked, by its players. The detail rows go back to the sorted
// players through each team's first index, so that list must keep its order after the teams are
// built.
LOGICAL teamFileHintShown = FALSE;

struct TEAMENTRY {
    std::string code;
    long players = 0;
    // Kept in half points, as the players' scores are; halved only when the cell is written, so 7
    // shows as 3.5.
    long points = 0;
    double breaks[ReportTieBreakColumns] = {};
    size_t first = 0; // the team's first player in the sorted list
};

std::string TeamCode(const INDIVIDUAL& player) {
    char code[8] = {};
    player.base.GetTeam(code);
    return code;
}

int TeamTieBreakSorter(void* a, void* b, void* data) {
    auto* t = static_cast<Tournament*>(data);
    INDIVIDUAL first{}, second{};
    t->GetIndividual(static_cast<EXTRACTINFO*>(a)->player, &first);
    t->GetIndividual(static_cast<EXTRACTINFO*>(b)->player, &second);
    if (int c = LabelCompareFnc(TeamCode(first).c_str(), TeamCode(second).c_str())) return c;
    if (int c = TieBreakCompare(*t, &first, &second)) return c;
    // The pairing number settles what the tie-breaks leave equal, so the order of a team's
    // players, and with it who counts, is definite.
    return first.pairingNumber < second.pairingNumber   ? -1
           : first.pairingNumber > second.pairingNumber ? 1
                                                        : 0;
}

// A team of one after a larger team; then points; then each tie-break sum.
bool TeamBefore(const TEAMENTRY& a, const TEAMENTRY& b, size_t breaks) {
    // Size is compared before points: a team of two with 1 point ranks above a lone player with 4.
    if ((a.players == 1) != (b.players == 1)) return b.players == 1;
    if (a.points != b.points) return a.points > b.points;
    for (size_t k = 0; k < breaks; ++k)
        if (a.breaks[k] != b.breaks[k]) return a.breaks[k] > b.breaks[k];
    return false;
}

} // namespace

void PrintTeamStandings(Tournament& t, short sectionID, const TEAMSTANDINGSOPTIONS& options,
                        ReportMaker& maker) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return;
    if (section.IsTeamSection()) {
        ShowAlert(TeamSectionNotice);
        return;
    }
    if (!CurrentTeamList && !teamFileHintShown) {
        teamFileHintShown = TRUE;
        ShowAlert(TeamFileHint);
    }
    UndoOperation quiet(t, QuietSection);
    long lastRound = options.lastRound;
    // A negative round in the options asks for the standings after the highest round done.
    if (lastRound < 0) lastRound = t.HighestRoundDone(sectionID, section.roundsPaired);
    SetStandings(t, sectionID, lastRound, 1, 0, 0);
    // Taken after SetStandings, and as a copy, so that the sort by team leaves the tournament's
    // own working set in its order.
    std::vector<EXTRACTINFO> list(t.WorkingSet(), t.WorkingSet() + t.WorkingSetCount());
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), TeamTieBreakSorter, &t);
    std::vector<short> codes = ActiveTieBreaks(t);
    const long teamSize = section.maxBoards;

    std::vector<INDIVIDUAL> players(list.size());
    std::vector<TEAMENTRY> teams;
    for (size_t i = 0; i < list.size(); ++i) {
        t.GetIndividual(list[i].player, &players[i]);
        std::string code = TeamCode(players[i]);
        // A player without a team is skipped but keeps a slot in players, so i means the same
        // player in both lists.
        if (code.empty()) continue;
        // Comparing with the last team alone is enough because the list was sorted with this same
        // label comparison.
        if (teams.empty() || LabelCompareFnc(teams.back().code.c_str(), code.c_str()) != 0) {
            teams.push_back(TEAMENTRY{});
            teams.back().code = code;
            teams.back().first = i;
        }
        TEAMENTRY& team = teams.back();
        // Only the first teamSize players of the run add to the sums; they are the best ones
        // because of the sort.
        if (team.players < teamSize) {
            team.points += players[i].score;
            const double* values = t.TieBreaks().Row(&players[i]);
            // Without a tie-break row the player's score still counts and nothing is added to the
            // breaks. The sums are stored by column position k, while the row is indexed by
            // tie-break code.
            for (size_t k = 0; k < codes.size() && values; ++k)
                team.breaks[k] += values[codes[k]];
        }
        // Counts everyone, also those beyond teamSize: with four boards and six players the title
        // cell shows (6), though four were summed.
        ++team.players;
    }
    // Teams equal in everything stay in code order because the sort is stable. They still get
    // different places, since the place is the position in this list.
    std::stable_sort(teams.begin(), teams.end(),
                     [&](const TEAMENTRY& a, const TEAMENTRY& b) { return TeamBefore(a, b, codes.size()); });

    SPREADREPORT& out = BeginSectionReport(maker, t, sectionID, TeamStandingsReportName);
    const long columns = 4 + static_cast<long>(codes.size());
    // Room for the largest case, a row for each team and one for each player; teamless players or
    // undetailed teams leave some of it unused.
    out.UpdateTableBounds(static_cast<long>(list.size() + teams.size()), columns);
    char title[64];
    std::snprintf(title, sizeof title, "Name (Players:Top %ld used)", teamSize);
    out.SetBorder(0, 3, '0', "Plc", SprdCentred);
    out.SetBorder(1, 6, 'M', "Code", SprdCentred);
    out.SetBorder(2, 36, 'o', title, SprdCentred);
    out.SetBorder(3, 5, '0', "Score", SprdCentred);
    for (size_t k = 0; k < codes.size(); ++k)
        out.SetBorder(4 + static_cast<long>(k), 6, '0', TieBreakShortName(codes[k]), SprdCentred);

    long row = 0;
    for (size_t k = 0; k < teams.size(); ++k) {
        const TEAMENTRY& team = teams[k];
        // Teams of one are sorted to the end, so the first one met ends the report.
        if (options.twoOrMoreOnly && team.players == 1) break;
        long first = row;
        char name[LongTeamNameSize], text[FormattedIndividualSize];
        GetLongTeamName(team.code.c_str(), name);
        out.ReplaceCell(row, 0, SprdRight, static_cast<long>(k + 1));
        out.ReplaceCell(row, 1, SprdLeft, team.code.c_str());
        std::snprintf(text, sizeof text, "%.31s (%ld)", name, team.players);
        out.ReplaceCell(row, 2, SprdLeft, text);
        out.ReplaceCell(row, 3, SprdRight, team.points / 2.0);
        for (size_t b = 0; b < codes.size(); ++b)
            out.ReplaceCell(row, 4 + static_cast<long>(b), SprdRight, team.breaks[b]);
        ++row;
        // -1 details every team, 0 none, and 3 the three teams ranked first.
        if (options.detailTeams == -1 || static_cast<long>(k + 1) <= options.detailTeams) {
            // The counted players, then those with the last counted player's score.
            long counted = 0;
            int16_t lastScore = 0;
            for (size_t i = team.first; i < players.size(); ++i) {
                if (TeamCode(players[i]) != team.code) break;
                // Past the counted players, a player is listed only while the score equals the one
                // before. With four boards and scores 6, 5, 4, 4, 4, 3 the fifth is listed and the
                // sixth ends the list; the fifth adds nothing to the team's sums.
                if (counted >= teamSize && players[i].score != lastScore) break;
                t.FormatIndividual(&players[i], name, 76, 36);
                std::snprintf(text, sizeof text, "  %s", name);
                out.ReplaceCell(row++, 2, SprdLeft, text);
                lastScore = players[i].score;
                ++counted;
            }
        }
        long n = row - first;
        // The block starts at the team's own row and takes in its player rows, up to
        // PrizeGroupBlock rows.
        out.ReplaceRowBlocking(first, n < PrizeGroupBlock ? n : PrizeGroupBlock);
    }
    // Set from the rows really written, as the bounds above were only an upper limit.
    out.SetViewableSize(row + 1, columns);
    out.FloatingFormatColsSet(3, columns - 1, ReportScoreFormat);
    maker.Show();
}
