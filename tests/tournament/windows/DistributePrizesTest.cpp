// The distribute-prizes command's reports: each selected section's "Prize List" from the
// prize list's table, tied players sharing what they win together, and the alert with no
// prize list set.
#include "pairing/PrizeList.h"
#include "windows/ReportCommands.h"
#include "tournament/reports/ReportFixture.h"
#include "reports/ReportMaker.h"
#include "support/ScriptedAlerts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct PrizeTable {
    struct Deleter {
        void operator()(SPREADREPORT* table) const { delete table; }
    };
    std::unique_ptr<SPREADREPORT, Deleter> table{SPREADREPORT::Create(MEMPERMANENT)};

    explicit PrizeTable(std::vector<double> values) {
        table->SetBorder(0, 10, 'N', "Value", SprdCentred);
        table->SetBorder(1, 10, 'N', "Description", SprdCentred);
        for (size_t r = 0; r < values.size(); ++r) {
            table->ReplaceCell(static_cast<long>(r), 0, 0, values[r]);
            table->ReplaceCell(static_cast<long>(r), 1, 0, ("Prize " + std::to_string(r + 1)).c_str());
        }
    }
};

// Each report row's name (to its first blank) and amount.
std::vector<std::string> Winners(const SPREADREPORT& table) {
    std::vector<std::string> out;
    for (const std::string& row : TableRows(table)) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
            cells.push_back(row.substr(start, bar - start));
        cells.push_back(row.substr(start));
        if (cells.size() < 4 || cells[0].empty()) continue;
        out.push_back(cells[0].substr(0, cells[0].find(' ')) + " " + cells[3]);
    }
    return out;
}

TEST(DistributePrizes, EachSectionGetsItsPrizeListWithTiesSharing) {
    TestArena arena;
    enum { A, B, C, D };
    ReportEvent t({{"Alpha", 2000}, {"Bravo", 1900}, {"Charlie", 1800}, {"Delta", 1700}});
    t.Game(1, A, B, ResultWin);
    t.Game(1, C, D, ResultWin);
    t.Game(2, A, C, ResultDraw);
    t.Game(2, B, D, ResultWin);
    t.SetRounds(2);
    // The scores as result entry keeps them (half points).
    const short scores[] = {3, 2, 3, 0};
    for (long i = A; i <= D; ++i) {
        INDIVIDUAL p = t.Player(i);
        p.score = scores[i];
        t.PutIndividual(t.players[static_cast<size_t>(i)], &p, PutsQuiet);
    }
    short reserve = t.AddSectionOf({{"Echo", 1500}, {"Foxtrot", 1400}}, "Reserve");
    PrizeTable list({100, 50, 30});
    ReportCollector reports;
    DistributePrizes(t, list.table.get(), {t.section, reserve}, reports);
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_TRUE(reports.reports[0].shown);
    EXPECT_NE(reports.reports[0].windowTitle.find("Prize List"), std::string::npos);
    EXPECT_EQ(TableHeader(*reports.reports[0].table), "Name|Rate|Score|Prize|For");
    // Alpha and Charlie tie on 1.5 and share 100 + 50; Bravo alone on 1 wins 30.
    EXPECT_EQ(Winners(*reports.reports[0].table),
              (std::vector<std::string>{"Alpha 75.0", "Charlie 75.0", "Bravo 30.0"}));
    // No games in the reserve: its two players tie and share the two prizes they can win,
    // every prize available again.
    EXPECT_EQ(Winners(*reports.reports[1].table), (std::vector<std::string>{"Echo 75.0", "Foxtrot 75.0"}));
}

TEST(DistributePrizes, WithoutAPrizeListNothingIsShownAfterTheAlert) {
    TestArena arena;
    ReportEvent t({{"Alpha", 2000}, {"Bravo", 1900}});
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    ReportCollector reports;
    DistributePrizes(t, nullptr, {t.section}, reports);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(alerts.Last(), NoPrizeListText);
}

} // namespace
