// Team standings over an individual section with team codes: a team's best players
// counted up to the team size, the detail rows with the followers on the last counted
// score, one-player teams last, the list cut at them on request, and the notices.
#include "tournament/reports/ReportFixture.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "reports/TeamStandings.h"
#include "windows/LastAnswers.h"
#include "windows/PairingsAppl.h"
#include "windows/TeamDetailDialog.h"
#include "shell/EPrefers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The application the command's dialog keeps its answers in, serving the test's memory:
// made before the event and ended after it.
class StandingsApplicationScope {
  public:
    StandingsApplicationScope() : previous(CurrentPreferenceStore()) {
        SetPreferenceStore(&store);
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
    }
    ~StandingsApplicationScope() {
        delete application;
        SetPreferenceStore(previous);
    }

  private:
    MemoryPreferenceStore store;
    PreferenceStore* previous;
    PairingsAppl* application = nullptr;
};

class TeamStandingsTest : public testing::Test {
  protected:
    // Each player's score (in half points) made of byes over six rounds.
    TeamStandingsTest() {
        const short scores[] = {6, 5, 4, 3, 3, 1, 6, 6, 4, 1, 6, 0};
        for (size_t i = 0; i < std::size(scores); ++i) {
            short left = scores[i];
            for (short r = 1; r <= 6; ++r) {
                short result = left >= 2 ? ResultFullBye : left == 1 ? ResultHalfEach : ResultDoubleForfeit;
                left = static_cast<short>(left - (left >= 2 ? 2 : left));
                t.Bye(r, static_cast<long>(i), result);
            }
        }
        t.SetRounds(6);
        long record = t.SectionRecordFromID(t.section);
        SECTION s;
        t.GetSection(record, &s);
        s.maxBoards = 4;
        t.PutSection(record, &s);
    }

    // The rows with the name column cut at its first blank after leading blanks.
    std::vector<std::string> Run(long detail, LOGICAL twoOrMore) {
        ReportCollector reports;
        PrintTeamStandings(t, t.section, TEAMSTANDINGSOPTIONS{detail, -1, twoOrMore}, reports);
        EXPECT_EQ(reports.reports.size(), 1u);
        if (reports.reports.empty()) return {};
        EXPECT_EQ(TableHeader(*reports.reports[0].table), "Plc|Code|Name (Players:Top 4 used)|Score");
        return TableRows(*reports.reports[0].table);
    }

    StandingsApplicationScope applicationScope;
    ReportEvent t{{{"A1", 2000, "", "AAA"},
                   {"A2", 1990, "", "AAA"},
                   {"A3", 1980, "", "AAA"},
                   {"A4", 1970, "", "AAA"},
                   {"A5", 1960, "", "AAA"},
                   {"A6", 1950, "", "AAA"},
                   {"B1", 1900, "", "BBB"},
                   {"B2", 1890, "", "BBB"},
                   {"B3", 1880, "", "BBB"},
                   {"B4", 1870, "", "BBB"},
                   {"C1", 2400, "", "CCC"},
                   {"D1", 1000, "", "DDD"}}};
};

TEST_F(TeamStandingsTest, TeamsSumTheirBestPlayersAndOnePlayerTeamsComeLast) {
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    std::vector<std::string> rows = Run(1, FALSE);
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>{TeamFileHint}) << "the team file hint";
    // AAA: 3 + 2.5 + 2 + 1.5 of six players; the fifth has the fourth's score and is
    // listed too. BBB: 3 + 3 + 2 + 0.5. CCC has three points alone and still ranks after.
    const std::vector<std::string> expected = {
        "1|AAA|AAA (6)|9.0", "||  A1 (3.0,2000)", "||  A2 (2.5,1990)",
        "||  A3 (2.0,1980)", "||  A4 (1.5,1970)", "||  A5 (1.5,1960)",
        "2|BBB|BBB (4)|8.5", "3|CCC|CCC (1)|3.0", "4|DDD|DDD (1)|0.0",
    };
    EXPECT_EQ(rows, expected);

    EXPECT_EQ(Run(0, TRUE), (std::vector<std::string>{"1|AAA|AAA (6)|9.0", "2|BBB|BBB (4)|8.5"}))
        << "two or more only: the list ends at the first one-player team; no detail";
    EXPECT_EQ(alerts.Texts().size(), 1u) << "the hint is shown once";

    // The command asks the dialog once, keeps its answers, and stops at Cancel.
    ScriptedDialogs dialogs;
    dialogs.Expect("TeamDetailDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "");
            EXPECT_EQ(d.ItemText(7), "");
        })
        .Type(7, "x")
        .Then([&alerts](EDialog&) { alerts.ExpectAlert(); })
        .Press(1)
        .Type(7, "1")
        .Type(4, "6")
        .Press(8)
        .Press(1);
    ReportCollector command;
    PrintTeamStandings(t, std::vector<short>{t.section}, command);
    ASSERT_EQ(command.reports.size(), 1u);
    EXPECT_EQ(LastAnswers().teamStandings.detailTeams, 1);
    EXPECT_EQ(LastAnswers().teamStandings.lastRound, 6);
    EXPECT_TRUE(LastAnswers().teamStandings.twoOrMoreOnly);
    EXPECT_EQ(TableRows(*command.reports[0].table).size(), 7u) << "AAA with its five players, BBB";
    dialogs.Expect("TeamDetailDialog").Then([](EDialog& d) { EXPECT_EQ(d.ItemText(7), "1"); }).Press(2);
    PrintTeamStandings(t, std::vector<short>{t.section}, command);
    EXPECT_EQ(command.reports.size(), 1u) << "Cancel makes no window";

    long record = t.SectionRecordFromID(t.section);
    SECTION s;
    t.GetSection(record, &s);
    s.sectionType = SectionTeamVTeam;
    t.PutSection(record, &s);
    alerts.ExpectAlert();
    ReportCollector reports;
    PrintTeamStandings(t, t.section, TEAMSTANDINGSOPTIONS{}, reports);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(alerts.Last(), TeamSectionNotice);
    alerts.ExpectAlert();
    PrintTeamStandings(t, std::vector<short>{t.section}, reports);
    EXPECT_TRUE(reports.reports.empty()) << "the command stops at a team section before its dialog";
    EXPECT_EQ(alerts.Last(), TeamSectionCommandNotice);
}

} // namespace
