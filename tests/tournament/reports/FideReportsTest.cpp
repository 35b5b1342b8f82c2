// The FIDE reports: opponents held within 350 points of a rated player and unrated ones
// left out, games not flagged for FIDE not counted, the questions about each section
// (and what No leaves), and the norm report's performance and titles.
#include "base/Distributions.h"
#include "reports/FideReports.h"
#include "tournament/reports/ReportFixture.h"
#include "support/ScriptedAlerts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class FideReportsTest : public testing::Test {
  protected:
    // Alpha 2000, Bravo 2500, Charlie unrated, Delta 1800, two rounds:
    // round 1 Alpha beats Bravo, Charlie draws Delta; round 2 Alpha draws Delta, Bravo beats
    // Charlie. Every game FIDE-rated unless told otherwise.
    FideReportsTest() {
        t.Game(1, 0, 1, ResultWin);
        t.Game(1, 2, 3, ResultDraw);
        t.Game(2, 0, 3, ResultDraw);
        t.Game(2, 1, 2, ResultWin);
        t.SetRounds(2);
        SetFlags(0x02 | 0x20 | 0x01); // FIDE, rated by FIDE first, and USCF
        for (short n = 0; n < t.GameCount(); ++n)
            Flag(n, TRUE);
    }
    void SetFlags(int16_t flags) {
        long record = t.SectionRecordFromID(t.section);
        SECTION s;
        t.GetSection(record, &s);
        s.ratingFlags = flags;
        t.PutSection(record, &s);
    }
    SECTION Section() {
        SECTION s;
        t.GetSectionByID(t.section, &s);
        return s;
    }
    void Flag(short game, LOGICAL on) {
        GAME g;
        t.GetGame(game, &g);
        g.SetFIDERatable(on);
        t.PutGame(game, &g, GamePutGeneral);
    }
    // The rows of the one report made, its name column cut at the first blank.
    std::vector<std::string> Rows(const ReportCollector& reports) {
        EXPECT_EQ(reports.reports.size(), 1u);
        if (reports.reports.empty()) return {};
        std::vector<std::string> rows;
        for (std::string row : TableRows(*reports.reports[0].table)) {
            size_t blank = row.find(' '), bar = row.find('|');
            if (blank < bar) row.erase(blank, bar - blank);
            rows.push_back(row);
        }
        return rows;
    }

    TestArena arena;
    ReportEvent t{{{"Alpha", 2000}, {"Bravo", 2500}, {"Charlie", Unrated}, {"Delta", 1800}}};
    ScriptedAlerts alerts;
};

TEST_F(FideReportsTest, OpponentsCountWithin350PointsAndUnratedOnesNotAtAll) {
    ReportCollector reports;
    EXPECT_TRUE(ShowFIDEReport(t, reports));
    EXPECT_EQ(reports.reports[0].windowTitle, "FIDE Rating Report");
    // Alpha: Bravo at 2000 + 350, Delta at 1800. Bravo: Alpha at 2500 - 350, Charlie is
    // unrated. Charlie, unrated
    // himself, takes his opponents as they are. Delta: only Alpha counts.
    EXPECT_EQ(Rows(reports),
              (std::vector<std::string>{"Alpha|||1.5|2|2075.0||M", "Bravo|||0.0|1|2150.0||M",
                                        "Charlie|||0.5|2|2150.0||M", "Delta|||0.5|1|2000.0||M"}));
    EXPECT_EQ(TableHeader(*reports.reports[0].table), "Name|Country|Code|W|N|RC|Birthday|Sex");

    // A game not flagged for FIDE does not count; a player left without one is not listed.
    Flag(t.Player(3).Game(2), FALSE);
    Flag(t.Player(3).Game(1), FALSE);
    ReportCollector again;
    EXPECT_TRUE(ShowFIDEReport(t, again));
    EXPECT_EQ(Rows(again), (std::vector<std::string>{"Alpha|||1.0|1|2350.0||M", "Bravo|||0.0|1|2150.0||M",
                                                     "Charlie|||0.0|1|2500.0||M"}));
}

TEST_F(FideReportsTest, EachSectionIsAskedAboutAndAnUnfinishedOneStopsTheReport) {
    // Not FIDE rated (FIDE ratings first once it is): No leaves it out, Yes rates it.
    SetFlags(0x01 | 0x20);
    alerts.Answer(0);
    ReportCollector left;
    EXPECT_TRUE(ShowFIDEReport(t, left));
    EXPECT_EQ(alerts.Last(), "Should section Open be FIDE rated?");
    EXPECT_TRUE(Rows(left).empty());
    alerts.Answer(1);
    ReportCollector rated;
    EXPECT_TRUE(ShowFIDEReport(t, rated));
    EXPECT_TRUE(Section().IsFIDERatable());
    EXPECT_EQ(Rows(rated).size(), 4u);

    // A game without its result: the alert, and no report.
    GAME g;
    short last = t.Player(0).Game(2);
    t.GetGame(last, &g);
    g.result = ResultNone;
    t.PutGame(last, &g, GamePutResult);
    alerts.ExpectAlert();
    ReportCollector none;
    EXPECT_FALSE(ShowFIDEReport(t, none));
    EXPECT_EQ(alerts.Last(), "Section Open has games without results.\nCorrect this before doing report");
    EXPECT_TRUE(none.reports.empty());
}

TEST_F(FideReportsTest, ASectionWithoutPlayedGamesLosesOnlyItsFideFlag) {
    ReportEvent empty{{{"Echo", 2000}, {"Foxtrot", 1900}}};
    long record = empty.SectionRecordFromID(empty.section);
    SECTION s;
    empty.GetSection(record, &s);
    s.ratingFlags = 0x02 | 0x01;
    empty.PutSection(record, &s);
    alerts.Answer(1);
    ReportCollector reports;
    EXPECT_TRUE(ShowFIDEReport(empty, reports));
    EXPECT_EQ(alerts.Last(), "Section Open has no ratable games.\nShould I do report without it?");
    empty.GetSection(record, &s);
    EXPECT_FALSE(s.IsFIDERatable());
    EXPECT_TRUE(s.IsUSCFRatable()) << "the section's other rating stays";
    alerts.Answer(0);
    s.ratingFlags = 0x02;
    empty.PutSection(record, &s);
    ReportCollector refused;
    EXPECT_FALSE(ShowFIDEReport(empty, refused));
}

TEST_F(FideReportsTest, SectionsMarkedFideRatedByTheReportUndoAsOneOperation) {
    SetFlags(0x01);
    short second = t.AddSectionOf({{"Echo", 1900}, {"Foxtrot", 1700}}, "Reserve");
    short game = static_cast<short>(t.Game(1, 4, 5, ResultWin));
    t.SetRounds(1, second);
    Flag(game, TRUE);

    alerts.Answer(1);
    alerts.Answer(1);
    ReportCollector reports;
    EXPECT_TRUE(ShowFIDEReport(t, reports));
    SECTION reserve;
    t.GetSectionByID(second, &reserve);
    ASSERT_TRUE(Section().IsFIDERatable());
    ASSERT_TRUE(reserve.IsFIDERatable());

    char name[UndoNameSize];
    t.GetUndoOperation(name);
    EXPECT_STREQ(name, "Section Rated Tag");
    t.DoUndo();
    t.GetSectionByID(second, &reserve);
    EXPECT_FALSE(Section().IsFIDERatable());
    EXPECT_FALSE(reserve.IsFIDERatable()) << "one Undo takes back both sections";
}

TEST_F(FideReportsTest, NormsFollowThePerformanceAndTheTitleThresholds) {
    // Alpha's 1.5 of 2 against 2500 and 1800: RC 2150, p 0.75. Charlie 0.5 of 2 against
    // 1800 and 2500: p 0.25, below 30 per cent: no norm whatever the performance.
    ReportCollector reports;
    ShowFIDENorms(t, reports);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].windowTitle, "FIDE Norm Information");
    std::vector<std::string> rows = Rows(reports);
    ASSERT_EQ(rows.size(), 4u);
    auto pr = [](double rc, double p) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", rc + 285.6 * invnormal(p));
        return std::string(text);
    };
    EXPECT_EQ(rows[0], "Alpha|||2|1.5|2150.0|" + pr(2150, 0.75)) << "score order, first Alpha";
    EXPECT_EQ(rows[3].substr(0, 7), "Charlie");
    EXPECT_EQ(rows[3].find("GM"), std::string::npos);

    // A perfect score counts as 0.99: PR = RC + 285.6 x 2.326, about RC + 664. Women
    // reach their own titles at 2400 and 2250.
    struct Case {
        uint8_t kind;
        short opponent;
        const char* norm;
    } cases[] = {
        {KindMale, 2000, "GM"},    {KindMale, 1850, "IM"}, {KindFemale, 1850, "IM"},
        {KindFemale, 1760, "WGM"}, {KindMale, 1760, ""},   {KindFemale, 1650, "WIM"},
        {KindMale, 1650, ""},      {KindFemale, 1500, ""},
    };
    for (const Case& c : cases) {
        ReportEvent e{{{"Hero", 2000}, {"Rival", c.opponent}}};
        INDIVIDUAL hero = e.Player(0);
        hero.base.type = c.kind;
        e.PutIndividual(e.players[0], &hero, PutsInformation);
        e.Game(1, 0, 1, ResultWin);
        e.SetRounds(1);
        long record = e.SectionRecordFromID(e.section);
        SECTION s;
        e.GetSection(record, &s);
        s.ratingFlags = 0x02;
        e.PutSection(record, &s);
        GAME g;
        short game = e.Player(0).Game(1);
        e.GetGame(game, &g);
        g.SetFIDERatable(TRUE);
        e.PutGame(game, &g, GamePutGeneral);
        ReportCollector norms;
        ShowFIDENorms(e, norms);
        ASSERT_EQ(norms.reports.size(), 1u);
        std::vector<std::string> table = TableRows(*norms.reports[0].table);
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table[0].substr(0, 4), "Hero") << "the winner first";
        EXPECT_NE(table[0].find("|" + pr(c.opponent, 0.99)), std::string::npos) << table[0];
        std::string last = table[0].substr(table[0].rfind('|') + 1);
        bool isNorm = last == "GM" || last == "IM" || last == "WGM" || last == "WIM";
        EXPECT_EQ(isNorm ? last : "", c.norm) << c.opponent << " kind " << int(c.kind) << ": " << table[0];
    }
}

} // namespace
