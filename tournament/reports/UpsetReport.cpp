// The upset report: the best wins of each group, kept in falling order of difference.
#include "reports/UpsetReport.h"

#include "base/Memory.h"
#include "model/PlayerNames.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstdio>

namespace {

// Prints a section's best wins by rating gap into a spreadsheet report. ShowSectionUpsetPrizes
// extracts the section into the tournament's working set, copies the entries and hands them to
// ShowUpsetPrizes, which walks boards, then rounds, then players, and passes each qualifying win
// to Insert. A win is found from the winner's own entry, so the loser's entry adds nothing for the
// same game. The section must be extracted first, because the report takes its section and rating
// rules from the tournament's working section.
struct UPSET {
    short game;
    short round;
    long difference;
    INDIVIDUAL winner;
    INDIVIDUAL loser;
};

// Inserts before the first smaller difference (an equal one stays ahead) and keeps at
// most n entries.
void Insert(std::vector<UPSET>& best, const UPSET& upset, int64_t n) {
    auto at = std::find_if(best.begin(), best.end(),
                           [&](const UPSET& entry) { return entry.difference < upset.difference; });
    // With n = 3 and differences 400, 250, 250 held, a new 250 finds no smaller entry, lands at
    // index 3 and is dropped. An n of zero or less keeps the list empty the same way.
    if (static_cast<int64_t>(at - best.begin()) >= n) return;
    best.insert(at, upset);
    if (static_cast<int64_t>(best.size()) > n) best.pop_back();
}

} // namespace

void ShowUpsetPrizes(Tournament& t, const std::vector<EXTRACTINFO>& list, long rounds, long boards,
                     LOGICAL team, const PRIZEOPTIONS& options, ReportMaker& maker) {
    const int64_t n = options.upsetPrizes;
    const LOGICAL perRound = options.upsetOption ? TRUE : FALSE;
    long groups = 1;
    // Four boards make five groups, the fifth for alternates, or four when the setting leaves them
    // no group of their own.
    if (boards > 0) groups = settings[SettingBoardsBySelection] ? boards : boards + 1;
    // No list can hold more wins than the games played: a huge count sizes by those.
    const long possible = static_cast<long>(list.size()) * std::max(rounds, 1L);
    const long shown = static_cast<long>(std::min<int64_t>(n, possible));
    SPREADREPORT& out = BeginSectionReport(maker, t, t.WorkingSection(), UpsetsReportName);
    const RatingFunction listRating = t.SectionRatingRules(t.WorkingSection()).forLists;
    // An upper bound: 5 rounds, 3 places and 5 board groups reserve 5 * 3 * 5 rows plus 5
    // headings, 80 in all.
    long rows = (perRound ? rounds : 1) * shown * groups + (boards > 0 ? groups : 0);
    out.UpdateTableBounds(rows, 7);
    out.SetBorder(0, 3, '0', "Pl", SprdCentred);
    out.SetBorder(1, 3, '0', "Rd", SprdCentred);
    out.SetBorder(2, 4, '0', "Diff", SprdCentred);
    out.SetBorder(3, team ? 40 : 32, 'o', "Winner", SprdCentred);
    out.SetBorder(4, 4, '0', "Rate", SprdCentred);
    out.SetBorder(5, 4, '0', "Rate", SprdCentred);
    out.SetBorder(6, 20, 'o', "Opponent", SprdCentred);

    long row = 0;
    std::vector<UPSET> best;
    // Writes the places held and empties the list for the next round or group. Places restart at 1
    // on each call, while row runs on through the whole table.
    auto print = [&]() {
        long place = 0;
        for (const UPSET& u : best) {
            char text[FormattedIndividualSize];
            out.ReplaceCell(row, 0, SprdRight, ++place);
            out.ReplaceCell(row, 1, SprdRight, static_cast<long>(u.round));
            out.ReplaceCell(row, 2, SprdRight, u.difference);
            NAMEMODIFIERS bits = team ? 224 : (settings[SettingSheetTeam] ? 202 : 200);
            t.FormatIndividual(&u.winner, text, bits, team ? 40 : 32);
            out.ReplaceCell(row, 3, SprdLeft, text);
            out.ReplaceCell(row, 4, SprdRight, static_cast<long>(listRating(&u.winner)));
            out.ReplaceCell(row, 5, SprdRight, static_cast<long>(listRating(&u.loser)));
            t.FormatIndividual(&u.loser, text, 192, 20);
            out.ReplaceCell(row, 6, SprdLeft, text);
            ++row;
        }
        best.clear();
    };
    for (long g = 1; g <= groups; ++g) {
        if (boards > 0) {
            char heading[32];
            if (g > boards)
                std::snprintf(heading, sizeof heading, "Alternates");
            else
                std::snprintf(heading, sizeof heading, "On Board %ld", g);
            out.ReplaceCell(row, 0, SprdLeft | SprdSpans, heading);
            ++row;
        }
        best.clear();
        for (long r = 1; r <= rounds; ++r) {
            for (const EXTRACTINFO& entry : list) {
                INDIVIDUAL player;
                if (!t.GetIndividual(entry.player, &player)) continue;
                if (listRating(&player) == Unrated) continue;
                if (boards > 0) {
                    // With 4 boards, pairing number 7 becomes board 5, the alternates; where there
                    // are only 4 groups the next line moves it to board 4.
                    long board = player.pairingNumber > boards ? boards + 1 : player.pairingNumber;
                    if (board > groups) board = groups;
                    if (board != g) continue;
                }
                short game = player.Game(r);
                GAME record;
                const GAME* played = game >= 0 ? t.GetGame(game, &record) : nullptr;
                // A game without a second player has no loser to compare.
                if (!played || played->player2 < 0) continue;
                LOGICAL first = played->player1 == player.recordNumber;
                // The result is stored from player1's side, so a win by player2 reads as
                // ResultLoss.
                if (played->result != (first ? ResultWin : ResultLoss)) continue;
                UPSET upset{};
                if (!t.GetIndividual(first ? played->player2 : played->player1, &upset.loser)) continue;
                if (listRating(&upset.loser) == Unrated) continue;
                upset.game = game;
                upset.round = static_cast<short>(r);
                upset.winner = player;
                // A 1500 beating an 1820 scores 320; a favourite's win comes out negative and
                // ranks below any win over a higher rating.
                upset.difference = listRating(&upset.loser) - listRating(&player);
                Insert(best, upset, n);
            }
            if (perRound) print();
        }
        if (!perRound) print();
    }
    out.SetViewableSize(row + 1, 7);
    maker.Show();
}

void ShowSectionUpsetPrizes(Tournament& t, short sectionID, const PRIZEOPTIONS& options, ReportMaker& maker) {
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return;
    UndoOperation quiet(t, QuietSection);
    t.ExtractSection(sectionID, FALSE, FALSE);
    if (section.IsTeamSection()) {
        t.ExtractIndividualResults(section.roundsPaired);
        std::vector<EXTRACTINFO> members(t.MemberSet(), t.MemberSet() + t.MemberSetCount());
        // Zero boards puts the whole team section in one group.
        ShowUpsetPrizes(t, members, section.roundsPaired, options.upsetBoards ? section.maxBoards : 0, TRUE,
                        options, maker);
        return;
    }
    std::vector<EXTRACTINFO> list(t.WorkingSet(), t.WorkingSet() + t.WorkingSetCount());
    ShowUpsetPrizes(t, list, section.roundsPaired, 0, FALSE, options, maker);
}
