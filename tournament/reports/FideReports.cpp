// The FIDE rating and norm reports.
#include "reports/FideReports.h"
#include "reports/SectionTexts.h"

#include "base/Distributions.h"
#include "base/Missing.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "base/Services.h"
#include "base/Sorting.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr long RatingLimit = 350;    // an opponent counts at most this far from the player
constexpr double UnratedNorm = 1600; // an unrated opponent's rating for norms
constexpr long NameWidth = 27;

// One column as SetBorder takes it: a width counted in widthChar, and the title. Rows are filled
// by column number, so the order of a report's list must agree with its ReplaceCell calls.
struct REPORTCOLUMN {
    long width;
    char widthChar;
    const char* title;
};

// The report's columns, in order, with their titles centred.
void SetColumns(SPREADREPORT& out, std::initializer_list<REPORTCOLUMN> columns) {
    // The table starts with no rows and as many columns as the list has entries, so adding a
    // column needs no separate count.
    out.UpdateTableBounds(0, static_cast<long>(columns.size()));
    long col = 0;
    for (const REPORTCOLUMN& c : columns)
        out.SetBorder(col++, c.width, c.widthChar, c.title, SprdCentred);
}

// The FIDE-rated sections in list order.
std::vector<SECTION> FideSections(Tournament& t) {
    // The sections are returned as copies. ShowFIDEReport calls this after ConfirmFideSections, so
    // the flags changed there decide which sections appear.
    std::vector<SECTION> out;
    for (long record : t.SectionList()) {
        SECTION s;
        if (t.GetSection(record, &s) && s.IsFIDERatable()) out.push_back(s);
    }
    return out;
}

// The section's players (a team section's members) with scores up to date through its
// last round with a played game, in the order of sorter (a working-set comparator) with
// the section's rating rules; that round.
std::vector<INDIVIDUAL> SectionPlayers(Tournament& t, const SECTION& s, long& last, SortCompare sorter) {
    // Held until the function returns, so the extraction and the score update both run inside the
    // quiet operation.
    UndoOperation quiet(t, QuietSection);
    // The extraction comes first: it yields the round that the score update and the member results
    // are worked out through, and that the caller later hands to RatedGames.
    last = t.ExtractSection(s.id, FALSE, FALSE);
    t.UpdateScoresAndColors(WorkingSectionID, last);
    EXTRACTINFO* list = t.WorkingSet();
    long n = t.WorkingSetCount();
    // For a team section the working set holds the teams, so list and count are switched together
    // to the member set, which is built after the scores are updated.
    if (s.IsTeamSection()) {
        t.ExtractIndividualResults(last);
        list = t.MemberSet();
        n = t.MemberSetCount();
    }
    // Sorting happens before the records are fetched, so the returned players take over its order.
    // With no sorter they stay in the order of the extraction.
    if (sorter) {
        EXTRACTSORT context{t, RatingRulesOf(s)};
        SortArray(list, n, sizeof(EXTRACTINFO), sorter, &context);
    }
    // Whole records are copied out, so the result no longer depends on the set when the next
    // section is extracted. An entry whose record cannot be read is dropped.
    std::vector<INDIVIDUAL> players;
    for (long i = 0; i < n; ++i) {
        INDIVIDUAL p{};
        if (t.GetIndividual(list[i].player, &p)) players.push_back(p);
    }
    return players;
}

// A player's FIDE-ratable games with a score through the round: each game's credit
// for him and his opponent's record.
struct RATEDGAME {
    GAMECREDIT credit;
    INDIVIDUAL opponent;
};

// Walks the player's rounds from 1 to last and keeps the games that pass every test, in round
// order. Both reports average over this list, so they agree on which games can count and differ in
// how they rate the opponent.
std::vector<RATEDGAME> RatedGames(Tournament& t, const INDIVIDUAL& player, long last) {
    std::vector<RATEDGAME> out;
    for (long r = 1; r <= last; ++r) {
        short number = player.Game(r);
        GAME g;
        // The order matters: g is filled by GetGame, so its score and flag may be looked at once
        // that call has succeeded.
        if (!t.GetGame(number, &g) || !g.HasScore() || !g.IsFIDERatable()) continue;
        RATEDGAME game{};
        if (!t.GetIndividual(g.player1 == player.recordNumber ? g.player2 : g.player1, &game.opponent))
            continue;
        // The same comparison that picked the opponent tells GameCredit which side's credit to
        // give.
        t.GameCredit(number, g.player1 == player.recordNumber, game.credit);
        out.push_back(game);
    }
    return out;
}

// Asks about every section that is not FIDE-rated and every one that cannot be
// reported; the sections it marks are one operation. FALSE when the report must not be
// made.
LOGICAL ConfirmFideSections(Tournament& t) {
    UndoOperation operation(t, "Section Rated Tag");
    // A cancel is remembered and the loop goes on, so one pass brings up the questions and alerts
    // of the remaining sections too.
    LOGICAL cancelled = FALSE;
    for (long record : t.SectionList()) {
        SECTION s;
        if (!t.GetSection(record, &s)) continue;
        std::string title = LongTitle(s);
        if (!s.IsFIDERatable()) {
            // On a No the section stays unmarked and is passed over; it does not stop the report.
            if (!YesNoBox(Formatted(FideRatedQuestion, title).c_str(), FALSE)) continue;
            s.ratingFlags |= 0x02;
            t.PutSection(record, &s);
        }
        long last = 0;
        {
            // The inner block ends the quiet operation before the section is stored again below.
            UndoOperation quiet(t, QuietSection);
            last = t.ExtractSection(s.id, FALSE, FALSE);
        }
        if (last == 0) {
            if (!YesNoBox(Formatted(NoRatableGamesQuestion, title).c_str(), TRUE)) cancelled = TRUE;
            // Only the FIDE flag goes: the section keeps its other ratings.
            s.ratingFlags &= static_cast<uint8_t>(~0x02);
            t.PutSection(record, &s);
        } else if (t.HighestRoundDone(s.id, last) < last) {
            // If games reach round 5 but results are complete only through round 3, then 3 < 5 and
            // the report is refused.
            ShowAlert(Formatted(GamesWithoutResultsText, title).c_str());
            cancelled = TRUE;
        }
    }
    return cancelled ? FALSE : TRUE;
}

} // namespace

// Asks first and begins the report afterwards, so a refusal leaves no report started. Each player
// with at least one counted game gets a row with his score, game count and average opponent
// rating.
LOGICAL ShowFIDEReport(Tournament& t, ReportMaker& maker) {
    if (!ConfirmFideSections(t)) return FALSE;

    SPREADREPORT& out = maker.Begin(FideReportTitle, FideReportTitle);
    SetColumns(out, {{32, 'o', "Name"},
                     {4, 'N', "Country"},
                     {8, '0', "Code"},
                     {4, '0', "W"},
                     {2, '0', "N"},
                     {4, '0', "RC"},
                     {8, '0', "Birthday"},
                     {1, 'M', "Sex"}});
    // Runs on across sections, so they form one continuous table; it moves on only when a player
    // gets a row.
    long row = 0;
    for (const SECTION& s : FideSections(t)) {
        long last = 0;
        std::vector<INDIVIDUAL> players = SectionPlayers(t, s, last, nullptr);
        // Player and opponents are read by the same rating, chosen per section, so the limit below
        // compares like with like.
        auto rating = [&s](const INDIVIDUAL& p) {
            return s.FIDEIsPrimary() ? StandardRating(&p) : LocalRating(&p);
        };
        for (const INDIVIDUAL& player : players) {
            // Points are counted in halves: 5 points are shown as 2.5.
            long own = rating(player), games = 0, points = 0;
            double sum = 0;
            for (const RATEDGAME& g : RatedGames(t, player, last)) {
                long theirs = rating(g.opponent);
                if (theirs <= 0) continue; // an unrated opponent's game does not count
                // For a player rated 2000, an opponent of 2500 counts as 2350 and one of 1500 as
                // 1650. A player without a rating has no centre to measure from, so his opponents
                // count in full.
                if (own > 0) theirs = std::clamp(theirs, own - RatingLimit, own + RatingLimit);
                // Weighted by the credited games: 2350 over two games and 2000 over one give 6700
                // / 3, about 2233.
                sum += static_cast<double>(theirs) * static_cast<double>(g.credit.games);
                games += g.credit.games;
                points += g.credit.points;
            }
            // Besides leaving out an empty row, this keeps the average below from dividing by
            // zero.
            if (games == 0) continue;
            char text[FormattedIndividualSize];
            t.FormatIndividual(&player, text, 0, NameWidth);
            out.ReplaceCell(row, 0, 0, text);
            player.base.GetState(text);
            out.ReplaceCell(row, 1, 0, text);
            player.base.GetID(text);
            out.ReplaceCell(row, 2, 0, text);
            out.ReplaceCell(row, 3, 0, points / 2.0);
            out.ReplaceCell(row, 4, 0, games);
            out.ReplaceCell(row, 5, 0, sum / static_cast<double>(games));
            out.ReplaceCell(row, 7, 0, (player.base.type & PlayerKindMask) != 0 ? "W" : "M");
            ++row;
        }
    }
    out.FloatingFormatColsSet(3, 7, "%.1lf");
    out.FloatingFormatColsSet(5, 7, "%.0lf");
    maker.Show();
    return TRUE;
}

// Works like the rating report but asks nothing about the sections, counts unrated opponents at a
// fixed rating and applies no distance limit. Rows follow the score order within each section.
void ShowFIDENorms(Tournament& t, ReportMaker& maker) {
    SPREADREPORT& out = maker.Begin(FideNormsTitle, std::string(t.BaseInfo().title));
    SetColumns(out, {{32, 'o', "Name"},
                     {8, '0', "ID"},
                     {3, 'M', "Ttl"},
                     {4, '0', "N"},
                     {4, '0', "Pts"},
                     {5, '0', "RC"},
                     {5, '0', "PR"},
                     {5, 'M', "Norm"}});
    long row = 0;
    for (const SECTION& s : FideSections(t)) {
        const RatingFunction listRating = RatingRulesOf(s).forLists;
        long last = 0;
        std::vector<INDIVIDUAL> players = SectionPlayers(t, s, last, ExtractScoreSorter);
        for (const INDIVIDUAL& player : players) {
            long games = 0, points = 0;
            double sum = 0;
            for (const RATEDGAME& g : RatedGames(t, player, last)) {
                long theirs = listRating(&g.opponent);
                games += g.credit.games;
                points += g.credit.points;
                sum += static_cast<double>(g.credit.games) *
                       (theirs > 0 ? static_cast<double>(theirs) : UnratedNorm);
            }
            if (games == 0) continue;
            // Rounds to the nearest whole number, halves upward: 2250.5 becomes 2251. The tiny
            // excess over 0.5 catches a half that the division left a hair too low.
            double rc = std::floor(sum / static_cast<double>(games) + 0.50000000001);
            double pts = points / 2.0;
            double p = pts / static_cast<double>(games);
            // The inverse normal has no finite value at 1, so a perfect score is rated as 99
            // percent.
            if (p == 1) p = 0.99;
            // An even score gives p = 0.5, where the inverse normal is 0, so the performance
            // equals rc. A score of nothing has no finite performance and is marked missing.
            double pr = p < 1e-16 ? missing : rc + 285.6 * invnormal(p);
            const char* norm = "";
            // A norm needs at least 30 percent of the points. The first match wins, so a woman
            // performing at 2460 is given IM, not WGM.
            if (p >= 0.3 && valid(pr)) {
                if (pr >= 2600)
                    norm = "GM";
                else if (pr >= 2450)
                    norm = "IM";
                else if (player.IsFemale() && pr >= 2400)
                    norm = "WGM";
                else if (player.IsFemale() && pr >= 2250)
                    norm = "WIM";
            }
            char text[FormattedIndividualSize];
            t.FormatIndividual(&player, text, 0, NameWidth);
            out.ReplaceCell(row, 0, 0, text);
            player.base.GetID(text);
            out.ReplaceCell(row, 1, 0, text);
            // The buffer still holds the ID; emptying it keeps that from showing as a title if
            // none is written.
            text[0] = 0;
            TitlePullField(&player, text);
            out.ReplaceCell(row, 2, 0, text);
            out.ReplaceCell(row, 3, 0, games);
            out.ReplaceCell(row, 4, 0, pts);
            out.ReplaceCell(row, 5, 0, rc);
            // A missing performance leaves its cell unfilled.
            if (valid(pr)) out.ReplaceCell(row, 6, 0, pr);
            out.ReplaceCell(row, 7, 0, norm);
            ++row;
        }
    }
    out.FloatingFormatColsSet(4, 7, "%.1lf");
    out.FloatingFormatColsSet(5, 7, "%.0lf");
    maker.Show();
}
