// The standings and prize report: four passes over the standings list (places, rating
// groups, prize groups, consolation awards) writing one report table. Each list entry's
// report word is its awarded flag, so that a player wins one prize only.
#include "reports/PrizeReport.h"

#include "base/Memory.h"
#include "base/Services.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "model/RatingOrder.h"
#include "model/Settings.h"
#include "base/Sorting.h"
#include "pairing/Standings.h"
#include "model/Tournament.h"

#include <cstdio>
#include <string>

namespace {

// Turns a section's computed standings into report rows. PrintSectionPrizes computes the
// standings, copies the resulting set and hands it to PrintPrizes, up to twice for a team section.
// PrintPrizes lays out the columns, clears the report words and runs PrizePasses, which decides
// who gets a row, while PrizeTable writes the rows and keeps the row counter the passes share. The
// order of the passes matters, since a prize given in one bars the player from a numbered place in
// the next. Standings must be computed first, because PrintPrizes reads the working section and
// its tie-breaks from the tournament.
constexpr long NoLimit = -1;

// The report table being written, one row at a time.
class PrizeTable {
  public:
    PrizeTable(Tournament& owner, const RATINGRULES& sectionRules, SPREADREPORT& out, LOGICAL boardList,
               std::vector<short> codes)
        : t(owner), rules(sectionRules), table(out), board(boardList), breaks(std::move(codes)) {}

    long Row() const { return row; }
    void EmptyRow() { ++row; }
    void Heading(const char* text) {
        table.ReplaceCell(row, 0, SprdLeft | SprdSpans, text);
        ++row;
    }
    // Keeps the rows from first to the last written together on a page, up to a block.
    void KeepTogether(long first) {
        long n = row - first;
        // The count includes the heading, since first is the heading's row. A group of 15 rows
        // keeps only its first 12 together and the rest may run over to the next page.
        if (n > 0) table.ReplaceRowBlocking(first, n < PrizeGroupBlock ? n : PrizeGroupBlock);
    }
    void Entry(const INDIVIDUAL& player, long place, LOGICAL tie);
    // The player's rating as the section's lists show it.
    long ListRating(const INDIVIDUAL& player) const { return rules.forLists(&player); }

  private:
    Tournament& t;
    // Held by value, unlike the tournament and the report, which must outlive this object; a
    // temporary passed to the constructor is therefore no problem.
    const RATINGRULES rules;
    SPREADREPORT& table;
    LOGICAL board;
    // The tie-break codes in column order; they must match the codes whose column headings
    // PrintPrizes sets.
    std::vector<short> breaks;
    long row = 0;
};

// Writes one row and moves on to the next. A place below 1 prints as "***", which the group passes
// use for a player who already has a prize; a tie puts "&" in front, so a tied third place reads
// "&3".
void PrizeTable::Entry(const INDIVIDUAL& player, long place, LOGICAL tie) {
    char text[FormattedIndividualSize];
    if (place < 1)
        std::snprintf(text, sizeof text, "%c***", tie ? '&' : ' ');
    else
        std::snprintf(text, sizeof text, "%c%ld", tie ? '&' : ' ', place);
    table.ReplaceCell(row, PlaceColumn, SprdRight, text);
    NAMEMODIFIERS bits = 193;
    long width = 32;
    // The board case is tested first, so a board list gets its own name format whatever the team
    // list and wall chart settings say.
    if (board) {
        bits = 32;
        width = 44;
    } else if (CurrentTeamList) {
        bits = 1217;
        width = 60;
    } else if (settings[SettingWallTeam]) {
        bits = 195;
    }
    t.FormatIndividual(&player, text, bits, width);
    table.ReplaceCell(row, NameColumn, SprdLeft, text);
    FormatRating(ListRating(player), text);
    table.ReplaceCell(row, RateColumn, SprdRight, text);
    // The score is stored in half points: 7 prints as 3.5.
    table.ReplaceCell(row, ScoreColumn, SprdRight, player.score / 2.0);
    // The row of values is indexed by tie-break code, not by column: with breaks {3, 1} the first
    // tie-break column takes values[3] and the second values[1]. A player without a row gets 0.0
    // in each column.
    const double* values = t.TieBreaks().Row(&player);
    for (size_t k = 0; k < breaks.size(); ++k)
        table.ReplaceCell(row, ScoreColumn + 1 + static_cast<long>(k), SprdRight,
                          values ? values[breaks[k]] : 0.0);
    ++row;
}

// Tells a real number from the three special choices, which must not enter arithmetic such as
// prizes + ties.
LOGICAL IsCount(int64_t value) {
    return value != CountAll && value != CountNone && value != CountTies;
}

// The passes over one standings list.
class PrizePasses {
  public:
    // Keeps references to the caller's list and options. The passes set the report words in that
    // list and ClassPrizes reorders it, so the caller sees both changes.
    PrizePasses(Tournament& owner, std::vector<EXTRACTINFO>& entries, LOGICAL boardList,
                const PRIZEOPTIONS& chosen, PrizeTable& out)
        : t(owner), list(entries), board(boardList), options(chosen), table(out) {
        SECTION section{};
        t.GetSectionByID(t.WorkingSection(), &section);
        boards = section.maxBoards;
    }
    void Places(LOGICAL consolation);
    void RatingGroups();
    void ClassPrizes();

  private:
    // Returns a copy, so that a pass can keep the previous player while it reads the next one.
    INDIVIDUAL Player(size_t i) {
        INDIVIDUAL player{};
        t.GetIndividual(list[i].player, &player);
        return player;
    }
    // Tied means equal in the full tie-break comparison, which is narrower than the equal score
    // the passes test separately.
    LOGICAL Tied(const INDIVIDUAL& a, const INDIVIDUAL& b) const { return TieBreakCompare(t, &a, &b) == 0; }
    void BoardHeading(long boardNumber);
    // One rating group: rated players in [lower, upper) (NoLimit: no such bound), or the
    // unrated players.
    void RatingGroup(long lower, long upper, LOGICAL unrated);

    Tournament& t;
    std::vector<EXTRACTINFO>& list;
    LOGICAL board;
    const PRIZEOPTIONS& options;
    PrizeTable& table;
    long boards = 0;
};

void PrizePasses::BoardHeading(long boardNumber) {
    // Board numbers beyond the section's board count belong to alternates, so their heading
    // carries no number.
    if (boardNumber > boards) {
        table.Heading(AlternatesHeading);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Board %ld", boardNumber);
    table.Heading(text);
}

// The place winners, or (consolation) the awards after them. The running place counts
// the entries of the list (of the board in board standings); a tie keeps the standing of
// the entry before it.
void PrizePasses::Places(LOGICAL consolation) {
    const int64_t places = options.overallPrizes;
    const int64_t awards = options.overallTies;
    if (consolation) {
        table.EmptyRow();
        table.EmptyRow();
        table.Heading(ConsolationHeading);
    }
    // Consolation awards are numbered on from the place prizes: with 3 places the first award is
    // 4.
    long counter = static_cast<long>(places);
    long current = 0, previousStanding = 0, currentBoard = -1;
    INDIVIDUAL previous{};
    LOGICAL havePrevious = FALSE;
    for (size_t i = 0; i < list.size(); ++i) {
        INDIVIDUAL player = Player(i);
        if (board) {
            // In board standings the pairing number serves as the board number; entries without a
            // positive one get no row.
            if (player.pairingNumber <= 0) continue;
            if (player.pairingNumber != currentBoard) {
                currentBoard = player.pairingNumber;
                BoardHeading(currentBoard);
                // Each board starts afresh, so its first player can't tie with the last one of the
                // board before and places count from 1 again.
                havePrevious = FALSE;
                current = 0;
            }
        }
        ++current;
        LOGICAL tie = havePrevious && Tied(previous, player);
        LOGICAL sameScore = havePrevious && previous.score == player.score;
        // With 3 places and the third and fourth entries tied, the fourth has current 4 but
        // standing 3, so it is listed as "&3". An untied fifth entry then has standing 5.
        long standing = tie ? previousStanding : current;
        if (!consolation) {
            // An entry past the last place but level on score with the one before gets no row
            // here, yet it still becomes the previous entry, so the comparison carries on through
            // the whole score group.
            if (standing > places && !sameScore) continue;
            LOGICAL listed = standing <= places || (tie && current <= places);
            if (listed) {
                table.Entry(player, standing, tie);
                list[i].report = 1;
            }
        } else {
            // With CountTies the awards go to those who share the score of the last place but lost
            // out on tie-breaks. The first lower score is skipped without becoming previous, so
            // the run ends there.
            if (awards == CountTies && standing > places && !sameScore) continue;
            // A fixed number of awards ends by the counter: 3 places and 2 awards give the numbers
            // 4 and 5. Players already holding any prize are passed over without using one up.
            if (awards != CountTies && counter >= places + awards) continue;
            if (!list[i].report) {
                table.Entry(player, ++counter, tie);
                list[i].report = 1;
            }
        }
        previous = player;
        previousStanding = standing;
        havePrevious = TRUE;
    }
}

// Walks the whole list in standings order and picks out the eligible players, so previous and the
// tie test refer to members of this group only.
void PrizePasses::RatingGroup(long lower, long upper, LOGICAL unrated) {
    const int64_t prizes = options.ratingPrizes;
    long winners = 0, first = -1;
    INDIVIDUAL previous{};
    LOGICAL havePrevious = FALSE;
    for (size_t i = 0; i < list.size(); ++i) {
        INDIVIDUAL player = Player(i);
        long rating = table.ListRating(player);
        LOGICAL eligible = unrated ? rating == Unrated
                                   : rating != Unrated && (upper == NoLimit || rating < upper) &&
                                         (lower == NoLimit || rating >= lower);
        if (!eligible) continue;
        LOGICAL tie = havePrevious && Tied(previous, player);
        // Ties with the last winner still get a row: with 2 prizes and the second and third tied,
        // the third is listed as "&3". Breaking off is right because later entries stand lower.
        if (prizes != CountAll && winners >= prizes && !tie) break;
        // The heading waits for the first player to be listed, so a group without one leaves no
        // trace in the report.
        if (first < 0) {
            char heading[64];
            if (unrated)
                std::snprintf(heading, sizeof heading, "For Unrated");
            else if (lower == NoLimit)
                std::snprintf(heading, sizeof heading, "For Ratings Under %ld", upper);
            else if (upper == NoLimit)
                std::snprintf(heading, sizeof heading, "For Ratings %ld and Over", lower);
            else
                std::snprintf(heading, sizeof heading, "For Ratings %ld to %ld", lower, upper - 1);
            table.EmptyRow();
            table.EmptyRow();
            first = table.Row();
            table.Heading(heading);
        }
        // A player who already has a prize is shown with "***" and doesn't count as a winner, so
        // the prize passes to the next one.
        if (list[i].report) {
            table.Entry(player, 0, tie);
        } else {
            table.Entry(player, ++winners, tie);
            list[i].report = 1;
        }
        previous = player;
        havePrevious = TRUE;
    }
    if (first >= 0) table.KeepTogether(first);
}

void PrizePasses::RatingGroups() {
    if (options.ratingPrizes == CountNone) return;
    if (options.allRatingsGroup) RatingGroup(NoLimit, NoLimit, TRUE);
    const long highest = static_cast<long>(options.highestGroup);
    const long lowest = static_cast<long>(options.lowestGroup);
    const long width = static_cast<long>(options.groupWidth);
    if (highest == 0 || (width < 1 && lowest == 0)) return;
    if (options.overallPrizes == 0 && options.openEndedGroups) RatingGroup(highest, NoLimit, FALSE);
    // With highest 2000, lowest 1600 and width 200, openEndedGroups gives 1800 to 1999, 1600 to
    // 1799 and Under 1600. Without it the groups are Under 2000, Under 1800 and Under 1600, which
    // overlap; the report word then keeps a player from winning in more than one.
    for (long g = highest; g >= lowest; g -= width) {
        LOGICAL bounded = options.openEndedGroups && g != lowest;
        RatingGroup(bounded ? g - width : NoLimit, g, FALSE);
        // Without a width the groups would never step down.
        if (width < 1) break;
    }
}

void PrizePasses::ClassPrizes() {
    const int64_t prizes = options.classPrizes;
    const int64_t ties = options.classTies;
    if (prizes == CountNone) return;
    // Brings the members of each prize group together, as the loop below recognises a group by the
    // change from one entry to the next.
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), ClassTieBreakSorter, &t);
    std::string group = "\x01"; // no prize group reads so
    long winners = 0, first = -1;
    LOGICAL closed = FALSE, havePrevious = FALSE;
    INDIVIDUAL previous{};
    for (size_t i = 0; i < list.size(); ++i) {
        INDIVIDUAL player = Player(i);
        char own[4] = {};
        // Players without a prize group yield an empty text; they form a group that gets neither
        // heading nor rows.
        player.PrizeGroup(own);
        if (group != own) {
            if (first >= 0) table.KeepTogether(first);
            group = own;
            winners = 0;
            first = -1;
            closed = FALSE;
            havePrevious = FALSE;
            table.EmptyRow();
            if (!group.empty()) {
                first = table.Row();
                table.Heading(("For Group " + group).c_str());
            }
        }
        if (group.empty() || closed) continue;
        LOGICAL tie = havePrevious && Tied(previous, player);
        LOGICAL sameScore = havePrevious && previous.score == player.score;
        // Past the last prize, a full tie always goes on, while an equal score alone goes on only
        // if ties are awarded. Anything else closes the group, and its remaining entries are
        // skipped until the group changes.
        if (prizes != CountAll && winners >= prizes && !tie && !(sameScore && ties != CountNone)) {
            closed = TRUE;
            continue;
        }
        if (list[i].report) {
            table.Entry(player, 0, tie);
        } else {
            // A numbered tie limit caps the extra winners: with 2 prizes and 1 tie a third winner
            // is allowed, but a fourth would make 4 > 3 and closes the group.
            if (IsCount(ties) && winners + 1 > prizes + ties) {
                closed = TRUE;
                continue;
            }
            table.Entry(player, ++winners, tie);
            list[i].report = 1;
        }
        previous = player;
        havePrevious = TRUE;
    }
    if (first >= 0) table.KeepTogether(first);
    // The consolation pass walks this same list next and derives places from positions, so the
    // class order must not remain.
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), TieBreakSorter, &t);
}

} // namespace

std::vector<short> ActiveTieBreaks(const Tournament& t) {
    std::vector<short> codes;
    const short* order = t.TieBreaks().Order();
    // The order list ends at a zero code, or at the number of tie-break columns the report has
    // room for.
    for (int k = 0; k < ReportTieBreakColumns && order[k]; ++k)
        codes.push_back(order[k]);
    return codes;
}

void PrintPrizes(Tournament& t, std::vector<EXTRACTINFO>& list, LOGICAL board, const PRIZEOPTIONS& options,
                 ReportMaker& maker) {
    std::vector<short> codes = ActiveTieBreaks(t);
    SPREADREPORT& out = BeginSectionReport(maker, t, t.WorkingSection(),
                                           board ? BoardStandingsReportName : StandingsReportName);
    long columns = ScoreColumn + 1 + static_cast<long>(codes.size());
    out.UpdateTableBounds(static_cast<long>(list.size()), columns);
    out.SetBorder(PlaceColumn, 5, '0', "Place", SprdCentred);
    out.SetBorder(NameColumn, board ? 44 : 50, 'o', "Name/Team", SprdCentred);
    out.SetBorder(RateColumn, 4, 'N', "Rate", SprdCentred);
    out.SetBorder(ScoreColumn, 5, 'O', "Score", SprdCentred);
    for (size_t k = 0; k < codes.size(); ++k)
        out.SetBorder(ScoreColumn + 1 + static_cast<long>(k), 6, '0', TieBreakShortName(codes[k]),
                      SprdCentred);
    // The passes test this word before giving a prize, so a value left in it would deny the player
    // one.
    for (EXTRACTINFO& entry : list)
        entry.report = 0;

    PrizeTable table(t, t.SectionRatingRules(t.WorkingSection()), out, board, codes);
    PrizePasses passes(t, list, board, options, table);
    if (options.overallPrizes != CountNone) passes.Places(FALSE);
    passes.RatingGroups();
    passes.ClassPrizes();
    // Runs last, because it gives awards only to players whom no earlier pass has marked.
    if (options.overallPrizes != CountNone && options.overallTies != CountNone) passes.Places(TRUE);

    // Headings and blank lines make the row count differ from the list's size, so it is known only
    // after the passes.
    out.SetViewableSize(table.Row() + 1, columns);
    out.FloatingFormatColsSet(ScoreColumn, columns - 1, ReportScoreFormat);
    maker.Show();
}

void PrintSectionPrizes(Tournament& t, short sectionID, const PRIZEOPTIONS& options, ReportMaker& maker) {
    if (options.overallPrizes == 0 && options.classPrizes == 0 && options.ratingPrizes == 0) return;
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return;
    // Checked before any standings are computed, so the alert leaves the working values as they
    // were.
    if (section.IsTeamSection() && !options.teamPrizes && !options.boardPrizes) {
        ShowAlert(TeamListsUnchosenText);
        return;
    }
    // Must stay in scope to the end of the function, so that it spans both standings computations
    // below.
    UndoOperation quiet(t, QuietSection);
    long rounds = t.HighestRoundDone(sectionID, section.roundsPaired);
    SetStandings(t, sectionID, rounds, options.useTieBreaks ? 1 : 0, 0, 1);
    if (!section.IsTeamSection() || options.teamPrizes) {
        // A copy, so that the sorting and marking in PrintPrizes don't touch the tournament's own
        // working set.
        std::vector<EXTRACTINFO> list(t.WorkingSet(), t.WorkingSet() + t.WorkingSetCount());
        PrintPrizes(t, list, FALSE, options, maker);
    }
    if (section.IsTeamSection() && options.boardPrizes) {
        // Runs after the team report is finished, since it computes the standings anew and
        // PrintPrizes reads its tie-breaks from the last computation.
        SetBoardStandings(t, sectionID, options.useTieBreaks ? TRUE : FALSE, rounds);
        std::vector<EXTRACTINFO> members(t.MemberSet(), t.MemberSet() + t.MemberSetCount());
        PrintPrizes(t, members, TRUE, options, maker);
    }
}
