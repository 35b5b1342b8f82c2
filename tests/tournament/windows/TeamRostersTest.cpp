// Team rosters printed from a player list to PDF and read back as text: the teams that
// reach the smallest size, one searched team, section blocks numbered from 1, the round
// columns, and the dialog's kept answers and Cancel.
#include "support/CommandOutput.h"
#include "platform/PlatformPrinter.h"
#include "tournament/windows/PlayerWindowsFixture.h"
#include "model/Settings.h"
#include "windows/LastAnswers.h"
#include "windows/TeamRosters.h"
#include "tournament/windows/TournamentDrive.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// Teams takes the word after this mark as the team's code and Page uses the mark to find where a
// page begins, so the trailing blank belongs to it.
constexpr const char* TitleMark = "Roster for Team ";

class TeamRostersTest : public PlayerWindowsTest {
  protected:
    // The settings are copied after the base SetUp, so whatever it changes in them is part of the
    // copy. Then the switches 16 to 22 are cleared (the end, 23, is not included), which gives
    // each test the same start.
    void SetUp() override {
        pdf = folder.File("rosters.pdf");
        PrintToPdf(pdf.c_str());
        PlayerWindowsTest::SetUp();
        std::copy(std::begin(settings), std::end(settings), saved);
        std::fill(settings + 16, settings + 23, FALSE);
    }
    // Undoes SetUp from its end: the settings go back while the application of the base fixture
    // still stands, and the PDF target is dropped last.
    void TearDown() override {
        std::copy(std::begin(saved), std::end(saved), settings);
        PlayerWindowsTest::TearDown();
        PrintToPdf(nullptr);
    }

    // Sections Open and Reserve: team AAA has two players in Open and one in Reserve,
    // BBB two in Open, CCC one; one player has no team.
    PlayerList* Event() {
        NewTournament({"Open", "Reserve"});
        short open = SectionID(0), reserve = SectionID(1);
        // Zeta is added before Alpha, so a roster in order of entry would fail the test of the
        // order by name.
        AddPlayer("Zeta", open, 1900, "AAA");
        AddPlayer("Alpha", open, 2100, "AAA");
        AddPlayer("Mike", reserve, 1500, "AAA");
        AddPlayer("Bravo", open, 1800, "BBB");
        AddPlayer("Echo", open, 1700, "BBB");
        AddPlayer("Kilo", reserve, 1400, "CCC");
        AddPlayer("Nobody", open, 1600, "");
        return OpenList({0, 1});
    }
    std::vector<std::string> Print(const std::string& limit, const std::string& team,
                                   const std::string& rounds) {
        // With the old file gone, the lines read back can come from this run alone, and an empty
        // result means that nothing was printed.
        std::remove(pdf.c_str());
        // Items 4, 6 and 8 are the smallest size, the searched team and the number of rounds;
        // button 1 accepts. The answers must be scripted before the command opens the dialog.
        dialogs.Expect("RosterDialog").Type(4, limit).Type(6, team).Type(8, rounds).Press(1);
        Choose(10214);
        return Lines();
    }
    std::vector<std::string> Lines() { return PdfLines(pdf); }
    // One entry for each title line, in print order. Reading with >> stops at the next blank, so a
    // title that ends in "Roster for Team AAA" and then "Page 1" gives "AAA".
    static std::vector<std::string> Teams(const std::vector<std::string>& lines) {
        std::vector<std::string> teams;
        for (const std::string& line : lines)
            if (size_t at = line.find(TitleMark); at != std::string::npos) {
                std::stringstream in(line.substr(at + std::strlen(TitleMark)));
                std::string team;
                in >> team;
                teams.push_back(team);
            }
        return teams;
    }
    // The numbered member lines and section headings of the page of a team, as
    // "1. Alpha" or "[Open]".
    static std::vector<std::string> Page(const std::vector<std::string>& lines, const std::string& team) {
        // Each title line switches the collecting on or off, so lines count for the team until
        // another team's title comes. The code is matched by its beginning: a team "AA" would also
        // collect the page of "AAA", so the codes of an event must not begin with one another.
        std::vector<std::string> page;
        bool in = false;
        for (const std::string& line : lines) {
            if (Has(line, TitleMark)) {
                in = Has(line, TitleMark + team);
                continue;
            }
            if (!in) continue;
            std::stringstream words(line);
            std::string first, second;
            words >> first >> second;
            // The first word decides. "1." is a member's number, while the column title "No." also
            // ends in a full stop but fails the digit test. The size test comes first because
            // back() must not be called on the empty word that a blank line leaves.
            if (first == "Open" || first == "Reserve")
                page.push_back("[" + first + "]");
            else if (first.size() >= 2 && first.back() == '.' &&
                     std::isdigit(static_cast<unsigned char>(first[0])))
                page.push_back(first + " " + second);
        }
        return page;
    }
    long Pages() { return PdfPages(pdf); }

    std::string pdf;
    // Takes a copy of the whole settings array, so it must have room for at least as many
    // elements: std::copy checks no bound.
    LOGICAL saved[SwitchSettingCount] = {};
};

} // namespace

TEST_F(TeamRostersTest, TeamsReachingTheSmallestSizeOrTheSearchedTeamGetAPageEach) {
    ASSERT_NE(Event(), nullptr);
    // Members are counted over both sections: AAA has 3, BBB 2 and CCC 1. A limit of 2 therefore
    // leaves CCC out, while a search for CCC prints it even with the limit at 5.
    struct Case {
        const char* limit;
        const char* team;
        std::vector<std::string> teams;
    } cases[] = {
        {"3", "", {"AAA"}},
        {"2", "", {"AAA", "BBB"}},
        {"0", "", {"AAA", "BBB", "CCC"}},
        {"1", "", {"AAA", "BBB", "CCC"}},
        {"5", "CCC", {"CCC"}},
        {"0", "BBB", {"BBB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + "/" + c.team);
        std::vector<std::string> lines = Print(c.limit, c.team, "0");
        EXPECT_EQ(Teams(lines), c.teams);
        // A roster this small fits on one page, so the page count equals the number of teams.
        EXPECT_EQ(Pages(), static_cast<long>(c.teams.size()));
        for (const std::string& line : lines)
            EXPECT_FALSE(Has(line, "Nobody")) << "a player without a team is on no roster";
    }
    // A searched team that nobody plays for prints nothing.
    EXPECT_TRUE(Print("0", "ZZZ", "0").empty());
}

TEST_F(TeamRostersTest, MembersStandInSectionBlocksNumberedFromOneByName) {
    ASSERT_NE(Event(), nullptr);
    // A limit of 1 lets all three teams in, so one printout serves all the checks below.
    std::vector<std::string> lines = Print("1", "", "0");
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Page(lines, "AAA"), (Lines{"[Open]", "1. Alpha", "2. Zeta", "[Reserve]", "1. Mike"}));
    EXPECT_EQ(Page(lines, "BBB"), (Lines{"[Open]", "1. Bravo", "2. Echo"}));
    EXPECT_EQ(Page(lines, "CCC"), (Lines{"[Reserve]", "1. Kilo"}));
    // Each member line carries the player's rating.
    for (const char* who : {"Alpha 2100", "Zeta 1900", "Mike 1500"}) {
        // Splits at the blank: "Alpha 2100" gives the name "Alpha" of size 5, and the text from
        // position 6 is the rating "2100".
        std::string name = std::string(who).substr(0, std::string(who).find(' '));
        auto line =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Has(l, name); });
        // Has to stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(line, lines.end()) << who;
        EXPECT_TRUE(Has(*line, std::string(who).substr(name.size() + 1))) << *line;
    }
    EXPECT_TRUE(Has(lines.front(), "Spring Open 2025 - Roster for Team AAA")) << lines.front();
    EXPECT_TRUE(Has(lines.front(), "Page 1")) << lines.front();
}

TEST_F(TeamRostersTest, TheRoundColumnsAreTitledAsManyAsAsked) {
    ASSERT_NE(Event(), nullptr);
    for (long rounds : {0L, 3L, 5L}) {
        SCOPED_TRACE(rounds);
        std::vector<std::string> lines = Print("0", "AAA", std::to_string(rounds));
        ASSERT_FALSE(lines.empty());
        auto titles =
            std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Has(l, "No."); });
        ASSERT_NE(titles, lines.end());
        // Runs one past the largest count asked for, so missing columns are checked as well: with
        // 3 rounds, "Rd 1" to "Rd 3" must be there and "Rd 4" to "Rd 6" must not.
        for (long r = 1; r <= 6; ++r)
            EXPECT_EQ(Has(*titles, "Rd " + std::to_string(r)), r <= rounds) << *titles;
    }
    // Draws the first page of the last printout, the one with five rounds, as a picture to look
    // at; nothing is checked on it.
    CommandOutput("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' '" + BuildPath("rosters") + "'");
}

TEST_F(TeamRostersTest, TheAnswersAreKeptAndCancelPrintsNothing) {
    ASSERT_NE(Event(), nullptr);
    Print("2", "", "4");
    ASSERT_EQ(Teams(Lines()), (std::vector<std::string>{"AAA", "BBB"}));
    // A searched team sets the smallest size to 0.
    Print("3", "BBB", "4");
    EXPECT_EQ(LastAnswers().rosterLowerLimit, 0);
    // The roster of BBB is still on disk and would be read as the output of the cancelled run.
    std::remove(pdf.c_str());
    // The limit shows "0" although "3" was typed last, because the search replaced it. The team is
    // then blanked before Cancel, so finding "BBB" afterwards proves that the typed text was
    // dropped.
    dialogs.Expect("RosterDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "0");
            EXPECT_EQ(d.ItemText(6), "BBB");
            EXPECT_EQ(d.ItemText(8), "4");
        })
        .Type(6, "")
        .Press(2);
    Choose(10214);
    EXPECT_TRUE(Lines().empty()) << "Cancel prints nothing";
    EXPECT_STREQ(LastAnswers().rosterTeam, "BBB") << "Cancel keeps the answers";
    // A round count that is no number keeps the dialog open with the field's message.
    alerts.ExpectAlert();
    // Button 1 is refused because of the "x" and the dialog stays up, so the script needs button 2
    // to close it. The rounds keep the 4 of the last accepted run.
    dialogs.Expect("RosterDialog").Type(8, "x").Press(1).Press(2);
    Choose(10214);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(alerts.Pending(), 0u);
    EXPECT_EQ(LastAnswers().rosterRounds, 4);
}

// The answers are the application's: a new run of it offers the dialog's first answers.
TEST_F(TeamRostersTest, ANewApplicationOffersTheFirstAnswersAgain) {
    ASSERT_NE(Event(), nullptr);
    // The search sets the limit to 0, which is also its first answer, so the team and the rounds
    // are what show the reset.
    Print("2", "BBB", "4");
    RestartApplication();
    // The restart closes the tournament, so the event is built again for the command to work on.
    ASSERT_NE(Event(), nullptr);
    dialogs.Expect("RosterDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "0");
            EXPECT_EQ(d.ItemText(6), "");
            EXPECT_EQ(d.ItemText(8), "0");
        })
        .Press(2);
    Choose(10214);
}

TEST_F(TeamRostersTest, TheDialogIsDrawnForLooking) {
    ASSERT_NE(Event(), nullptr);
    dialogs.Expect("RosterDialog")
        .Then([](EDialog&) {
            // Runs while the dialog is open, the one time it can be found among the visible
            // top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->grab().save(QString::fromStdString(BuildPath("RosterDialog.png")));
        })
        .Press(2);
    Choose(10214);
    EXPECT_EQ(dialogs.Runs().back(), "RosterDialog");
}
