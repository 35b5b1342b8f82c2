// The standings and prize report over one small event whose standings are known: the
// places with full and score-only ties, consolation awards, rating groups with their
// headings, class prizes with their tie rules, the columns of the active tie-breaks, and
// the prize dialog asked per section.
#include "base/Memory.h"
#include "reports/PrizeReport.h"
#include "windows/PrizeDialogs.h"
#include "tournament/reports/ReportFixture.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "platform/PlatformDialog.h"

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Ten players, three rounds. Scores: A 3, B 2.5, C 2.5, D 2, E 2, F 1.5, G 1, H 1, I 0.5,
// J 0. D beat G with black in round 1; every other point is a bye. With "Played Black"
// as the only tie-break, B and C tie fully, D is ahead of E on it, G and H tie fully.
class PrizeReportTest : public testing::Test {
  protected:
    // The letters serve as player numbers in the calls to t.Game, t.Bye and t.Player, so their
    // order must match the list that builds t below: C is 2, the third entry, Charlie.
    enum { A, B, C, D, E, F, G, H, I, J };
    PrizeReportTest() {
        // G has white and the result is White's loss, so the point goes to D with black. That one
        // black game is what separates D from E, who has the same 2 points.
        t.Game(1, G, D, ResultLoss);
        const short full = ResultFullBye, half = ResultHalfEach, zero = ResultDoubleForfeit;
        // One row holds a player's three rounds. A plain 0 in r1 marks a first round that was
        // played as a game, while the constant named zero records a round that brings no points.
        struct Byes {
            long who;
            short r1, r2, r3;
        };
        const Byes byes[] = {{A, full, full, full}, {B, full, full, half}, {C, full, half, full},
                             {D, 0, full, zero},    {E, full, full, zero}, {F, full, half, zero},
                             {G, 0, full, zero},    {H, full, zero, zero}, {I, half, zero, zero},
                             {J, zero, zero, zero}};
        for (const Byes& b : byes) {
            // D and G already have their game in round 1 and must not get a bye on top of it. D
            // then has 1 + 1 + 0 = 2 points, G 0 + 1 + 0 = 1.
            if (b.r1) t.Bye(1, b.who, b.r1);
            t.Bye(2, b.who, b.r2);
            t.Bye(3, b.who, b.r3);
        }
        t.SetRounds(3);
        // Tie-break 13 is the one whose column is titled "Blacks". The expected orders in most
        // tests below rest on it, and a test that needs other columns sets its own list.
        t.SetTieBreaks({13});
    }

    // The report rows reduced to "place name", the name cut at its first blank; other
    // rows as they are.
    std::vector<std::string> Run(const PRIZEOPTIONS& options) {
        ReportCollector reports;
        PrintSectionPrizes(t, t.section, options, reports);
        EXPECT_EQ(reports.reports.size(), 1u);
        // The checks in this function are EXPECTs because an ASSERT cannot return from a function
        // with a value. This return keeps the lines below from reading a first report that is not
        // there.
        if (reports.reports.empty()) return {};
        EXPECT_TRUE(reports.reports[0].shown);
        return Brief(*reports.reports[0].table);
    }

    static std::vector<std::string> Brief(const SPREADREPORT& table) {
        std::vector<std::string> out;
        for (const std::string& row : TableRows(table)) {
            // Cells are separated by bars, so a row without one is a heading or an empty row and
            // is kept whole. The tests compare these rows too.
            size_t bar = row.find('|');
            if (bar == std::string::npos) {
                out.push_back(row);
                continue;
            }
            std::string name = row.substr(bar + 1);
            // The place cell is taken unchanged, with its leading blank or ampersand. A row such
            // as "&2|Charlie|2000" becomes "&2 Charlie", and a starred winner reads " *** Delta".
            out.push_back(row.substr(0, bar) + " " + name.substr(0, name.find_first_of(" |")));
        }
        return out;
    }

    // The second count goes into overallTies, which the report uses for the consolation awards.
    // Class and rating prizes stay as PRIZEOPTIONS sets them, and the expected lists count on
    // those printing nothing until a test asks for them.
    static PRIZEOPTIONS Places(int64_t places, int64_t consolation = CountNone) {
        PRIZEOPTIONS o;
        o.overallPrizes = places;
        o.overallTies = consolation;
        o.useTieBreaks = 1;
        return o;
    }

    // Members are built in the order they are declared and destroyed in reverse, so the arena
    // exists before the event below and outlives it.
    TestArena arena;
    // Each entry is a name, a rating and a prize group. Foxtrot and India have no group, India has
    // no rating either, and the other ratings fall from 2200 to 1300 in the order of the letters.
    ReportEvent t{{{"Alpha", 2200, "A"},
                   {"Bravo", 2100, "A"},
                   {"Charlie", 2000, "A"},
                   {"Delta", 1900, "B"},
                   {"Echo", 1800, "B"},
                   {"Foxtrot", 1700, ""},
                   {"Golf", 1600, "B"},
                   {"Hotel", 1500, "B"},
                   {"India", Unrated, ""},
                   {"Juliet", 1300, "B"}}};
    PRIZEOPTIONS kept; // the options the commands' dialogs open with and keep
};

// A tied player repeats the place of the player he ties with, and the next one goes on by his own
// rank: after " 2 Bravo" and "&2 Charlie" comes " 4 Delta". The limit counts ranks, but a full tie
// runs past it, so 7 places give eight rows with "&7 Hotel" last.
TEST_F(PrizeReportTest, PlacesListFullTiesWithAnAmpersandAndPassOverScoreOnlyTies) {
    struct Case {
        const char* what;
        PRIZEOPTIONS options;
        std::vector<std::string> rows;
    };
    PRIZEOPTIONS noBreaks = Places(4);
    // With the tie-breaks off, D's black game no longer counts, so E with the same 2 points ties
    // him and is listed as "&4" beyond the limit of 4.
    noBreaks.useTieBreaks = 0;
    const Case cases[] = {
        {"places 2: the third ties the second fully", Places(2), {" 1 Alpha", " 2 Bravo", "&2 Charlie"}},
        {"places 4: the fifth has the fourth's score, not his tie-break",
         Places(4),
         {" 1 Alpha", " 2 Bravo", "&2 Charlie", " 4 Delta"}},
        {"without tie-breaks the same score is a tie",
         noBreaks,
         {" 1 Alpha", " 2 Bravo", "&2 Charlie", " 4 Delta", "&4 Echo"}},
        {"places 7: a tie across the limit",
         Places(7),
         {" 1 Alpha", " 2 Bravo", "&2 Charlie", " 4 Delta", " 5 Echo", " 6 Foxtrot", " 7 Golf", "&7 Hotel"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.options), c.rows) << c.what;
}

TEST_F(PrizeReportTest, ConsolationAwardsFollowThePlacesNumberedOn) {
    // Two empty rows come before the title, so the section adds three rows even when no player
    // follows it.
    std::vector<std::string> heading = {"", "", "Consolation Awards"};
    // The rows are taken by value, so the list of four places can be used again for the next
    // expectation.
    auto with = [&](std::vector<std::string> rows, std::vector<std::string> more) {
        rows.insert(rows.end(), heading.begin(), heading.end());
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    };
    std::vector<std::string> four = {" 1 Alpha", " 2 Bravo", "&2 Charlie", " 4 Delta"};
    EXPECT_EQ(Run(Places(4, CountTies)), with(four, {" 5 Echo"}))
        << "Ties: those with the last place's score";
    EXPECT_EQ(Run(Places(4, 2)), with(four, {" 5 Echo", " 6 Foxtrot"})) << "a count of awards";
    // Ten players and the three heading rows make 13. Nobody is left for the 3 consolation awards,
    // yet the title is still printed and ends the table.
    std::vector<std::string> everyone = Run(Places(CountAll, 3));
    // This has to stop the test on failure, since the next lines read rows by index.
    ASSERT_EQ(everyone.size(), 13u) << "places All list everybody; the consolation pass nobody";
    EXPECT_EQ(everyone[7], "&7 Hotel");
    EXPECT_EQ(everyone[9], " 10 Juliet");
    EXPECT_EQ(everyone.back(), "Consolation Awards");
}

// The options object is changed step by step, so each stage inherits what the earlier ones set.
// Group width 200 and one prize per group hold throughout the test.
TEST_F(PrizeReportTest, RatingGroupsHaveTheirHeadingsAndSkipWinnersWithStars) {
    PRIZEOPTIONS o = Places(2);
    o.ratingPrizes = 1;
    o.highestGroup = 2000;
    o.lowestGroup = 1600;
    o.groupWidth = 200;
    // A 1 here gives groups bounded on both sides, such as 1800 to 1999. A 0 gives groups with an
    // upper limit alone, such as Under 1800, so that one player can belong to several.
    o.openEndedGroups = 1;
    // This flag brings the group "For Unrated", printed ahead of the rated ones. The second stage
    // clears it and the heading is gone.
    o.allRatingsGroup = 1;
    std::vector<std::string> places = {" 1 Alpha", " 2 Bravo", "&2 Charlie"};
    // Each group has one prize. In 1800 to 1999 Delta and Echo both have 2 points, but Delta leads
    // on the tie-break; in 1600 to 1799 Foxtrot's 1.5 beats Golf's 1; under 1600 Hotel's 1 beats
    // Juliet's 0.
    std::vector<std::string> bounded = places;
    for (const char* row :
         {"", "", "For Unrated", " 1 India", "", "", "For Ratings 1800 to 1999", " 1 Delta", "", "",
          "For Ratings 1600 to 1799", " 1 Foxtrot", "", "", "For Ratings Under 1600", " 1 Hotel"})
        bounded.push_back(row);
    EXPECT_EQ(Run(o), bounded);

    o.openEndedGroups = 0;
    o.allRatingsGroup = 0;
    // Four places now make Delta an overall winner. He still appears in the group under 2000, but
    // with stars for a place, and the group's one prize goes on to Echo.
    o.overallPrizes = 4;
    std::vector<std::string> rows = Run(o);
    std::vector<std::string> headings;
    for (const std::string& row : rows)
        if (row.rfind("For ", 0) == 0) headings.push_back(row);
    EXPECT_EQ(headings, (std::vector<std::string>{"For Ratings Under 2000", "For Ratings Under 1800",
                                                  "For Ratings Under 1600"}));
    auto under2000 = std::find(rows.begin(), rows.end(), "For Ratings Under 2000");
    ASSERT_NE(under2000, rows.end());
    EXPECT_EQ(*(under2000 + 1), " *** Delta") << "a place winner is shown but wins nothing more";
    EXPECT_EQ(*(under2000 + 2), " 1 Echo");
    EXPECT_EQ(*(under2000 + 3), "") << "the group ends at the first player not tied after its prizes";

    // With no overall places there are no earlier winners to star, so Alpha and Charlie can take
    // group prizes. Highest and lowest are both 2100, which leaves one group from that limit up
    // and one below it.
    o.overallPrizes = 0;
    o.openEndedGroups = 1;
    o.highestGroup = 2100;
    o.lowestGroup = 2100;
    EXPECT_EQ(Run(o), (std::vector<std::string>{"", "", "For Ratings 2100 and Over", " 1 Alpha", "", "",
                                                "For Ratings Under 2100", " 1 Charlie"}))
        << "with places 0 and bounded groups, a group over the highest first";
    // Nobody is rated 2400 or more, so the upper group is dropped together with its heading, and
    // Alpha comes first among those below the limit.
    o.highestGroup = 2400;
    o.lowestGroup = 2400;
    EXPECT_EQ(Run(o), (std::vector<std::string>{"", "", "For Ratings Under 2400", " 1 Alpha"}))
        << "a group without players prints no heading";
}

// A width of 0 would never bring the limit from 2000 down to 1000, so the test also guards against
// a loop without end. The two prizes of the one group go to Delta and Echo.
TEST_F(PrizeReportTest, AGroupWidthBelowOneStopsAfterTheFirstGroup) {
    PRIZEOPTIONS o = Places(CountNone);
    o.ratingPrizes = 2;
    o.highestGroup = 2000;
    o.lowestGroup = 1000;
    o.groupWidth = 0;
    EXPECT_EQ(Run(o), (std::vector<std::string>{"", "", "For Ratings Under 2000", " 1 Delta", " 2 Echo"}));
}

TEST_F(PrizeReportTest, ClassPrizesGoByPrizeGroupWithTheirTieRules) {
    struct Case {
        const char* what;
        int64_t prizes, ties;
        // Group B is the one compared because it holds both kinds of tie: Delta and Echo on score
        // alone, Golf and Hotel fully. In a group's list a full tie counts on, so Hotel is "&4"
        // after Golf's 3.
        std::vector<std::string> groupB;
    };
    const Case cases[] = {
        {"ties None: only full ties go on", 1, CountNone, {" 1 Delta"}},
        {"ties Ties: the same score goes on", 1, CountTies, {" 1 Delta", " 2 Echo"}},
        {"one extra place for ties", 1, 1, {" 1 Delta", " 2 Echo"}},
        {"no extra place", 1, 0, {" 1 Delta"}},
        {"All", CountAll, CountNone, {" 1 Delta", " 2 Echo", " 3 Golf", "&4 Hotel", " 5 Juliet"}},
    };
    for (const Case& c : cases) {
        // No overall places are asked for, so Delta is not starred as a winner and can take the
        // first prize of his group.
        PRIZEOPTIONS o = Places(CountNone);
        o.classPrizes = c.prizes;
        o.classTies = c.ties;
        std::vector<std::string> rows = Run(o);
        auto groupA = std::find(rows.begin(), rows.end(), "For Group A");
        auto groupB = std::find(rows.begin(), rows.end(), "For Group B");
        // These two must stop the test, because the lines below read the rows next to the
        // headings.
        ASSERT_NE(groupA, rows.end()) << c.what;
        ASSERT_NE(groupB, rows.end()) << c.what;
        EXPECT_EQ(*(groupA - 1), "") << c.what;
        // Takes everything after the heading of group B, which relies on B being the last group
        // printed. A further group would show up here and fail the comparison.
        std::vector<std::string> listed(groupB + 1, rows.end());
        // Empty rows at the end are dropped so that the expected lists hold players alone; their
        // number is checked separately.
        while (!listed.empty() && listed.back().empty())
            listed.pop_back();
        EXPECT_EQ(listed, c.groupB) << c.what;
        EXPECT_EQ(std::count(rows.begin(), rows.end(), ""), 3)
            << c.what << ": an empty row before each group and the one the players without a group leave";
        EXPECT_EQ(std::find(rows.begin(), rows.end(), " 1 Foxtrot"), rows.end())
            << "players without a prize group are never listed";
    }
    // Run expects a report, so a rating prize is asked for while the class prizes stay at None.
    // The limit of 1000 lies below the lowest rating in the event, 1300.
    PRIZEOPTIONS none = Places(CountNone);
    none.ratingPrizes = 1;
    none.highestGroup = 1000;
    none.lowestGroup = 1000;
    none.groupWidth = 100;
    for (const std::string& row : Run(none))
        EXPECT_EQ(row.find("For Group"), std::string::npos) << "class prizes None prints no class groups";
}

TEST_F(PrizeReportTest, TheColumnsAreTheActiveTieBreaksAndScoresHaveOneDecimal) {
    // The columns follow this order, not the order of the numbers: 2 is Solk, 3 Cum, 13 Blacks, 1
    // MMed and 5 SBx2. With the four fixed columns that makes 9.
    t.SetTieBreaks({2, 3, 13, 1, 5});
    const PRIZEOPTIONS all = Places(CountAll);
    ReportCollector reports;
    PrintSectionPrizes(t, t.section, all, reports);
    ASSERT_EQ(reports.reports.size(), 1u);
    SPREADREPORT& table = *reports.reports[0].table;
    EXPECT_EQ(TableHeader(table), "Place|Name/Team|Rate|Score|Solk|Cum|Blacks|MMed|SBx2");
    EXPECT_EQ(table.Cols(), 9);
    char format[SprdFormatSize];
    ASSERT_TRUE(table.RetrieveFormat(0, ScoreColumn, format));
    EXPECT_STREQ(format, "%6.1lf");
    EXPECT_EQ(table.Rows(), 11) << "the rows written and one more";
    EXPECT_EQ(reports.reports[0].windowTitle, "Standings:Open");
    EXPECT_EQ(reports.reports[0].printTitle, "Spring -- Open\tStandings, ");

    // The same collector is used again, so the second report is at index 1. The options still ask
    // for tie-breaks, but with none active the four fixed columns remain.
    t.SetTieBreaks({});
    PrintSectionPrizes(t, t.section, all, reports);
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_EQ(TableHeader(*reports.reports[1].table), "Place|Name/Team|Rate|Score");
    EXPECT_EQ(reports.reports[1].table->Cols(), 4);
}

TEST_F(PrizeReportTest, NothingIsReportedWhenEveryCountIsZeroAndNoUndoIsLeft) {
    // A zero count in all three lists means that no report is made at all, not an empty one.
    PRIZEOPTIONS zero;
    zero.overallPrizes = 0;
    zero.classPrizes = 0;
    zero.ratingPrizes = 0;
    ReportCollector reports;
    PrintSectionPrizes(t, t.section, zero, reports);
    EXPECT_TRUE(reports.reports.empty());

    // The count is taken just before printing, since building the event may have added operations
    // of its own.
    long before = t.OperationCount();
    PrintSectionPrizes(t, t.section, Places(3), reports);
    EXPECT_EQ(t.OperationCount(), before) << "the standings' working values are no undo operation";
    // The record holds the rank in the order of the standings. C is third there, although his
    // report row shares second place as "&2".
    EXPECT_EQ(t.Player(C).standing, 3) << "places are written into the records";
}

TEST_F(PrizeReportTest, TheCommandAsksTheDialogPerSectionAndStopsAtCancel) {
    short reserve = t.AddSectionOf({{"Kilo", 1500}, {"Lima", 1400}}, "Reserve");
    t.SetRounds(0, reserve);
    ScriptedDialogs dialogs;
    // Scripted dialogs are met in the order they are queued, one per section. Item 3 shows which
    // section is being asked about, button 1 accepts and button 2 cancels.
    dialogs.Expect("PrizeDialog").Then([](EDialog& d) { EXPECT_EQ(d.ItemText(3), "Section Open"); }).Press(1);
    dialogs.Expect("PrizeDialog")
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(3), "Section Reserve"); })
        .Press(1);
    ReportCollector reports;
    PrintPrizes(t, {t.section, reserve}, kept, reports);
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_EQ(reports.reports[1].windowTitle, "Standings:Reserve");
    EXPECT_EQ(TableRows(*reports.reports[1].table).size(), 2u);

    // The collector still holds the two reports from before, so a size of 2 afterwards means that
    // neither section added one.
    dialogs.Expect("PrizeDialog").Press(2);
    PrintPrizes(t, {t.section, reserve}, kept, reports);
    EXPECT_EQ(reports.reports.size(), 2u) << "Cancel at the first section stops the command";
}

// With the dialog's first options a team section lists nothing: the alert names the
// boxes that choose its lists, and the team standings come once their box is ticked.
TEST_F(PrizeReportTest, ATeamSectionWithNeitherListChosenSaysWhichBoxToTick) {
    // The section is turned into a team section by reading its whole record, changing the type and
    // writing it back, so its players and results stay as the fixture made them.
    long record = t.SectionRecordFromID(t.section);
    SECTION s;
    t.GetSection(record, &s);
    s.sectionType = SectionTeamVTeam;
    t.PutSection(record, &s);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    ScriptedDialogs dialogs;
    std::vector<std::string> boxes;
    // The captions are read from the open dialog, not written out here, so the alert text is
    // compared with what the user really sees. Qt marks a shortcut letter with an ampersand, which
    // is removed first.
    dialogs.Expect("PrizeDialog")
        .Then([&](EDialog& d) {
            for (auto* box : DialogWidget(d.Window())->findChildren<QAbstractButton*>()) {
                long tag = box->property("tag").toLongLong();
                if (tag == TeamPrizesItem || tag == BoardPrizesItem)
                    boxes.push_back(box->text().remove(QLatin1Char('&')).toStdString());
            }
        })
        .Press(1);
    ReportCollector reports;
    long before = t.OperationCount();
    PrintPrizes(t, {t.section}, kept, reports);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(alerts.Last(), TeamListsUnchosenText);
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_EQ(boxes.size(), 2u);
    for (const std::string& box : boxes)
        EXPECT_NE(alerts.Last().find("\"" + box + "\""), std::string::npos) << box;
    EXPECT_EQ(t.OperationCount(), before);

    // Pressing the box ticks it before button 1 accepts. No alert is expected this time, and the
    // team standings arrive as the collector's first report.
    dialogs.Expect("PrizeDialog").Press(TeamPrizesItem).Press(1);
    PrintPrizes(t, {t.section}, kept, reports);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].windowTitle, "Standings:Open");
}

// The section is added after the fixture has set its tie-break, and the title row still has the
// Blacks column, so the columns do not depend on there being players.
TEST_F(PrizeReportTest, ASectionWithoutPlayersGivesTheColumnTitlesOnly) {
    short empty = t.AddSectionOf({}, "Empty");
    ReportCollector reports;
    PrintSectionPrizes(t, empty, Places(CountAll), reports);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(TableRows(*reports.reports[0].table).empty());
    EXPECT_EQ(TableHeader(*reports.reports[0].table), "Place|Name/Team|Rate|Score|Blacks");
}

} // namespace
