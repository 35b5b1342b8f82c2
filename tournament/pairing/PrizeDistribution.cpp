// Prize distribution over a section's players taken in score groups. Within a group the
// prizes go by the assignment of largest total value; what the group wins is pooled and
// shared, unless a subgroup does better on its own (the eligibility patterns below).
// Prizes of no value take no part: they would otherwise list players as winners of
// nothing and keep the distribution going after every real prize was given.
#include "pairing/PrizeDistribution.h"

#include "base/CharString.h"
#include "base/Missing.h"
#include "model/PlayerNames.h"
#include "model/PlayerSorters.h"
#include "pairing/PrizeSearch.h"
#include "model/RatingOrder.h"
#include "base/Sorting.h"
#include "tables/SpreadReport.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr long PrizeNameWidth = 27;
constexpr double PatternWeight = 100; // how much more a pattern's rows count in its search

LOGICAL IsBound(double bound) {
    return valid(bound) && bound != Unrated;
}

// Rows of a tie, as flags over the tie's rows.
using Pattern = std::vector<char>;

// One score group's distribution in progress.
class GroupDistribution {
  public:
    GroupDistribution(Tournament& owner, const RATINGRULES& sectionRules, std::vector<PRIZEDATA>& allPrizes,
                      const std::vector<INDIVIDUAL>& sortedPlayers, std::vector<char>& wonFlags,
                      PRIZEREPORT& out)
        : t(owner), rules(sectionRules), prizes(allPrizes), players(sortedPlayers), won(wonFlags),
          report(out) {}

    // Awards what the players first to last - 1 (of equal score) win; FALSE when no prize
    // is left for anyone after them.
    LOGICAL Run(long first, long last);

  private:
    double Value(long row, long column) const {
        return matrix[static_cast<size_t>(row * Columns() + column)];
    }
    long Rows() const { return static_cast<long>(rows.size()); }
    long Columns() const { return static_cast<long>(available.size()); }
    std::vector<Pattern> EligibilityPatterns() const;
    std::vector<double> Weighted(const Pattern& pattern) const;
    // The search with the pattern's rows weighted; answers the average value of what it
    // gives the rows outside the pattern.
    double OutsideAverage(const Pattern& pattern, std::vector<PRIZETEST>& tests) const;
    // Every row with winner set gets the amount; the prizes that tests gives to such rows
    // are awarded and listed beside them.
    void Award(const std::vector<char>& winner, double amount, const std::vector<PRIZETEST>& tests);
    PRIZELINE Line(const INDIVIDUAL& player, double amount);

    Tournament& t;
    const RATINGRULES rules;
    std::vector<PRIZEDATA>& prizes;
    const std::vector<INDIVIDUAL>& players;
    std::vector<char>& won;
    PRIZEREPORT& report;
    std::vector<long> available; // prize indices, in prize-list order
    std::vector<long> rows;      // player positions, in standings order
    std::vector<double> matrix;  // rows x available: the value, or 0 where not qualified
};

LOGICAL GroupDistribution::Run(long first, long last) {
    for (;;) {
        available.clear();
        for (long p = 0; p < static_cast<long>(prizes.size()); ++p)
            if (!prizes[p].awarded && prizes[p].value > 0) available.push_back(p);
        if (available.empty()) return FALSE;

        rows.clear();
        matrix.clear();
        for (long i = first; i < last; ++i) {
            if (won[i]) continue;
            std::vector<double> line;
            LOGICAL qualifies = FALSE;
            for (long p : available) {
                LOGICAL eligible = PrizePlayerEligible(rules, players[i], prizes[p]);
                line.push_back(eligible ? prizes[p].value : 0);
                if (eligible) qualifies = TRUE;
            }
            if (!qualifies) continue;
            rows.push_back(i);
            matrix.insert(matrix.end(), line.begin(), line.end());
        }
        if (rows.empty()) return TRUE;

        std::vector<PRIZETEST> plain(static_cast<size_t>(Columns()));
        double total = PrizesMaximize(Rows(), Columns(), matrix.data(), plain.data());
        double pooled = total / static_cast<double>(Rows());

        const Pattern* best = nullptr;
        double bestAverage = 0;
        std::vector<PRIZETEST> bestTests;
        std::vector<Pattern> patterns = EligibilityPatterns();
        for (const Pattern& pattern : patterns) {
            std::vector<PRIZETEST> tests(static_cast<size_t>(Columns()));
            double average = OutsideAverage(pattern, tests);
            if (average > bestAverage) {
                best = &pattern;
                bestAverage = average;
                bestTests = tests;
            }
        }
        if (!best || pooled >= bestAverage) {
            Award(std::vector<char>(rows.size(), 1), pooled, plain);
            return TRUE;
        }
        // The rows outside the best pattern split off with what its search gave them.
        std::vector<char> outside(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            outside[r] = !(*best)[r];
        Award(outside, bestAverage, bestTests);
    }
}

// The sets of rows that the available prizes exclude, each recorded once; a set met
// again gives way to its first new intersection with a recorded one.
std::vector<Pattern> GroupDistribution::EligibilityPatterns() const {
    std::vector<Pattern> patterns;
    auto recorded = [&](const Pattern& p) {
        return std::find(patterns.begin(), patterns.end(), p) != patterns.end();
    };
    for (long c = 0; c < Columns(); ++c) {
        Pattern excluded(rows.size());
        long zeros = 0;
        for (long r = 0; r < Rows(); ++r) {
            excluded[static_cast<size_t>(r)] = Value(r, c) == 0;
            zeros += excluded[static_cast<size_t>(r)];
        }
        if (zeros == 0 || zeros == Rows()) continue;
        if (!recorded(excluded)) {
            patterns.push_back(excluded);
            continue;
        }
        for (size_t q = 0, count = patterns.size(); q < count; ++q) {
            Pattern both(rows.size());
            for (size_t r = 0; r < rows.size(); ++r)
                both[r] = excluded[r] && patterns[q][r];
            if (recorded(both)) continue;
            patterns.push_back(both);
            break;
        }
    }
    return patterns;
}

std::vector<double> GroupDistribution::Weighted(const Pattern& pattern) const {
    std::vector<double> weighted = matrix;
    for (long r = 0; r < Rows(); ++r) {
        if (!pattern[static_cast<size_t>(r)]) continue;
        for (long c = 0; c < Columns(); ++c)
            weighted[static_cast<size_t>(r * Columns() + c)] *= PatternWeight;
    }
    return weighted;
}

double GroupDistribution::OutsideAverage(const Pattern& pattern, std::vector<PRIZETEST>& tests) const {
    std::vector<double> weighted = Weighted(pattern);
    PrizesMaximize(Rows(), Columns(), weighted.data(), tests.data());
    double sum = 0;
    long outside = 0;
    for (long r = 0; r < Rows(); ++r)
        outside += !pattern[static_cast<size_t>(r)];
    for (long c = 0; c < Columns(); ++c) {
        const PRIZETEST& test = tests[static_cast<size_t>(c)];
        if (test.assigned && !pattern[static_cast<size_t>(test.row)]) sum += Value(test.row, c);
    }
    return sum / static_cast<double>(outside);
}

PRIZELINE GroupDistribution::Line(const INDIVIDUAL& player, double amount) {
    PRIZELINE line;
    line.player = player.recordNumber;
    char name[FormattedIndividualSize];
    t.FormatIndividual(&player, name, 0, PrizeNameWidth);
    line.name = name;
    char rating[8];
    FormatRating(rules.forLists(&player), rating);
    line.rating = rating;
    line.score = player.score / 2.0;
    line.amount = amount;
    return line;
}

void GroupDistribution::Award(const std::vector<char>& winner, double amount,
                              const std::vector<PRIZETEST>& tests) {
    report.lines.push_back(PRIZELINE());
    size_t firstLine = report.lines.size();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!winner[r]) continue;
        won[static_cast<size_t>(rows[r])] = 1;
        report.lines.push_back(Line(players[static_cast<size_t>(rows[r])], amount));
    }
    size_t at = firstLine;
    for (long c = 0; c < Columns(); ++c) {
        const PRIZETEST& test = tests[static_cast<size_t>(c)];
        if (!test.assigned || !winner[static_cast<size_t>(test.row)]) continue;
        PRIZEDATA& prize = prizes[static_cast<size_t>(available[static_cast<size_t>(c)])];
        prize.awarded = 1;
        char description[PrizeDescriptionWidth + 1];
        GetPackedField(description, prize.description, PrizeDescriptionWidth);
        report.lines[at++].prizeFor = description;
    }
}

} // namespace

PRIZEDATA::PRIZEDATA() : lower(missing), upper(missing) {}

LOGICAL PrizePlayerEligible(const RATINGRULES& rules, const INDIVIDUAL& player, const PRIZEDATA& prize) {
    long rating = rules.forLists(&player);
    if (rating != Unrated) {
        if (IsBound(prize.lower) && prize.lower > static_cast<double>(rating)) return FALSE;
        if (IsBound(prize.upper) && !(prize.upper > static_cast<double>(rating))) return FALSE;
    } else if (!prize.unratedAllowed && !prize.open) {
        return FALSE;
    }
    char packed[PrizeGroupWidth + 1], group[PrizeGroupWidth + 1];
    GetPackedField(packed, prize.group, PrizeGroupWidth);
    CharStringTrim(group, sizeof group, packed, 0);
    if (group[0]) {
        char own[PrizeGroupWidth + 1];
        player.PrizeGroup(own);
        if (std::strcmp(group, own) != 0) return FALSE;
    }
    if (prize.special) return player.base.userCode == prize.special;
    return TRUE;
}

PRIZEREPORT PrizesDistribute(Tournament& t, std::vector<PRIZEDATA>& prizes, short sectionID) {
    PRIZEREPORT report;
    SECTION section;
    if (!t.GetSectionByID(sectionID, &section)) return report;
    char title[80];
    report.windowTitle = section.GetWindowTitle(PrizeListTitle, title, sizeof title);
    for (PRIZEDATA& prize : prizes)
        prize.awarded = 0;

    t.ExtractSection(sectionID, FALSE, FALSE);
    std::vector<EXTRACTINFO> list(t.WorkingSet(), t.WorkingSet() + t.WorkingSetCount());
    EXTRACTSORT context{t, RatingRulesOf(section)};
    SortArray(list.data(), static_cast<long>(list.size()), sizeof(EXTRACTINFO), ExtractScoreSorter, &context);
    std::vector<INDIVIDUAL> players;
    for (const EXTRACTINFO& entry : list) {
        INDIVIDUAL player;
        if (t.GetIndividual(entry.player, &player)) players.push_back(player);
    }

    std::vector<char> won(players.size(), 0);
    GroupDistribution group(t, context.rules, prizes, players, won, report);
    for (size_t first = 0; first < players.size();) {
        size_t last = first + 1;
        while (last < players.size() && players[last].score == players[first].score)
            ++last;
        if (!group.Run(static_cast<long>(first), static_cast<long>(last))) break;
        first = last;
    }
    return report;
}

void WritePrizeTable(const PRIZEREPORT& report, long prizeCount, SPREADREPORT& table) {
    enum { NameColumn, RateColumn, ScoreColumn, PrizeColumn, ForColumn };
    table.UpdateTableBounds(prizeCount, PrizeColumnCount);
    for (long c = 0; c < PrizeColumnCount; ++c) {
        const PRIZECOLUMN& column = PrizeReportColumns[c];
        table.SetBorder(c, column.width, column.widthCharacter, column.header, SprdCentred);
    }
    long lines = static_cast<long>(report.lines.size());
    for (long row = 0; row < lines; ++row) {
        const PRIZELINE& line = report.lines[static_cast<size_t>(row)];
        if (line.player >= 0) {
            table.ReplaceCell(row, NameColumn, SprdLeft, line.name.c_str());
            table.ReplaceCell(row, RateColumn, SprdRight, line.rating.c_str());
            table.ReplaceCell(row, ScoreColumn, SprdRight, line.score);
            table.ReplaceCell(row, PrizeColumn, SprdRight, line.amount);
        }
        if (!line.prizeFor.empty()) table.ReplaceCell(row, ForColumn, SprdLeft, line.prizeFor.c_str());
    }
    table.SetViewableSize(lines + 1, PrizeColumnCount);
    table.FloatingFormatColsSet(ScoreColumn, ScoreColumn, PrizeScoreFormat);
    table.FloatingFormatColsSet(PrizeColumn, PrizeColumn, PrizeAmountFormat);
}
