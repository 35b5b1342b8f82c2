// The upset report over a small event whose wins are known: the best differences in
// falling order with the earlier of equal ones first, draws and unrated players left
// out, the list filled with negative differences, lists per round, and a count far
// beyond the games played.
#include "tournament/reports/ReportFixture.h"
#include "reports/UpsetReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UpsetReportTest : public testing::Test {
  protected:
    // Two rounds of wins, draws and unrated players; each game's difference beside it.
    UpsetReportTest() {
        t.Game(1, E, A, ResultWin);  // 2000 - 1600 = 400
        t.Game(1, D, B, ResultWin);  // 2050 - 1800 = 250
        t.Game(1, F, C, ResultDraw); // a draw is no upset
        t.Game(1, G, H, ResultWin);  // the winner unrated
        t.Game(2, C, A, ResultWin);  // 2000 - 1950 = 50
        t.Game(2, F, E, ResultWin);  // 1600 - 1700 = -100
        t.Game(2, B, G, ResultWin);  // the loser unrated
        t.Game(2, H, D, ResultLoss); // D (1800) beats H (2050) with black: 250
        t.SetRounds(2);
    }

    // The rows as "place round difference winner", the winner's name cut at its blank.
    std::vector<std::string> Run(int64_t count, int32_t perRound = 0) {
        PRIZEOPTIONS o;
        o.upsetPrizes = count;
        o.upsetOption = perRound;
        ReportCollector reports;
        ShowSectionUpsetPrizes(t, t.section, o, reports);
        EXPECT_EQ(reports.reports.size(), 1u);
        if (reports.reports.empty()) return {};
        EXPECT_EQ(TableHeader(*reports.reports[0].table), "Pl|Rd|Diff|Winner|Rate|Rate|Opponent");
        std::vector<std::string> rows;
        for (const std::string& row : TableRows(*reports.reports[0].table)) {
            std::vector<std::string> cells;
            size_t start = 0;
            for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
                cells.push_back(row.substr(start, bar - start));
            cells.push_back(row.substr(start));
            if (cells.size() < 4) {
                rows.push_back(row);
                continue;
            }
            rows.push_back(cells[0] + " " + cells[1] + " " + cells[2] + " " +
                           cells[3].substr(0, cells[3].find(' ')));
        }
        return rows;
    }

    enum { A, B, C, D, E, F, G, H };
    TestArena arena;
    ReportEvent t{{{"Alpha", 2000},
                   {"Bravo", 2050},
                   {"Charlie", 1950},
                   {"Delta", 1800},
                   {"Echo", 1600},
                   {"Foxtrot", 1700},
                   {"Golf", Unrated},
                   {"Hotel", 2050}}};
};

TEST_F(UpsetReportTest, TheBestWinsComeInFallingOrderOfDifference) {
    struct Case {
        const char* what;
        int64_t count;
        int32_t perRound;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"three best: of the equal 250s the earlier first",
         3,
         0,
         {"1 1 400 Echo", "2 1 250 Delta", "3 2 250 Delta"}},
        {"more than there are: filled with smaller and negative differences",
         6,
         0,
         {"1 1 400 Echo", "2 1 250 Delta", "3 2 250 Delta", "4 2 50 Charlie", "5 2 -100 Foxtrot"}},
        {"a count far beyond the games played gives the same rows",
         1000000000,
         0,
         {"1 1 400 Echo", "2 1 250 Delta", "3 2 250 Delta", "4 2 50 Charlie", "5 2 -100 Foxtrot"}},
        {"per round: a list for each round",
         2,
         1,
         {"1 1 400 Echo", "2 1 250 Delta", "1 2 250 Delta", "2 2 50 Charlie"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.count, c.perRound), c.rows) << c.what;
}

} // namespace
