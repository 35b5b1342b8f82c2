// The pairing log: the header with the options used, one line per pair or bye with its
// colour and limit codes, the second line naming a pair's faults, and the totals.
#include "base/Clock.h"
#include "tournament/pairing/PairingSimulation.h"
#include "tournament/pairing/PairingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <sstream>

namespace {

// 1700000000 seconds after the epoch is 22:13:20 UTC on Tuesday 14 November 2023, the very date
// the header test expects in its text.
std::time_t FixedClock() {
    return 1700000000;
}

class PairingLog : public testing::Test {
  protected:
    // The expected header holds a clock time written in UTC, so the zone is fixed along with the
    // clock; tzset makes the C library take up the new TZ value.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        SetClock(FixedClock);
    }
    void TearDown() override { SetClock(nullptr); }
};

} // namespace

TEST_F(PairingLog, HeaderListsTheOptionsAndEveryPairIsLogged) {
    SIMULATIONSETUP setup;
    setup.players = 7;
    setup.teams = 2;
    setup.teammatePrefs = 0;
    setup.clubs = 2;
    setup.avoidClubs = TRUE;
    setup.seed = 3;
    SimulatedSection s = MakeSection(setup);
    // Round 1 is played without a log so that round 2 has results and colours behind it. Play
    // stores the games and the second Refresh turns them into points and colour needs, so this
    // order matters.
    s.Refresh(1);
    s.Play(PairSectionRound(s.section, s.players.data(), 7, s.Options(1, 1), nullptr), 1);
    s.Refresh(2);
    PAIRINGOPTIONS o = s.Options(2, 2);
    // The limit is in half points, so 3 is printed as 1.500000 in the header.
    o.teamLimit = 3;
    StringLogSink log;
    PAIRINGRESULT r = PairSectionRound(s.section, s.players.data(), 7, o, &log);
    ASSERT_TRUE(r.ok);
    const std::string stars(50, '*');
    const std::string header = stars + "\n" + stars +
                               "\n\nPairing Section Open, Round 2, on Tue Nov 14 22:13:20 2023\n" +
                               "\nOptions Used:\nHigh (Equalize) Limit=200\nLow (Alternate) Limit=100\n" +
                               "Teammates Not Paired Below 1.500000 Points, Avoided At or Above\n" +
                               "Clubmate Pairings Avoided\n\n\n";
    // This has to stop the test on failure: the substr below starts at the header's length and
    // would throw on a shorter log.
    ASSERT_EQ(log.Text().substr(0, header.size()), header);

    std::istringstream lines(log.Text().substr(header.size()));
    std::string line;
    const std::regex pair(
        R"(^ {0,3}-?\d+[I ] (OK|EQ|AL|33) (OK|HI|LO) Player \d{3}\(\d+:(\d+|nnnn),(WW|W|w|x|b|B|BB),T\d,C\d\) vs Player \d{3}\(\d+:(\d+|nnnn),(WW|W|w|x|b|B|BB),T\d,C\d\)$)");
    const std::regex bye(
        R"(^ {0,3}-?\d+[I ]       Player \d{3}\(\d+:(\d+|nnnn),(WW|W|w|x|b|B|BB),T\d,C\d\) Bye$)");
    // The drop, if there is one, comes before the faults, and each part brings its own four
    // leading spaces. The pattern also matches an empty line, but it is tried only on lines that
    // start with four spaces.
    const std::regex faults(
        R"(^(    Drop \d+\.\d Points)?(    (Duplicate|Teammate|Clubmate|Same State|Drop/Raise Unrated|Other Pairing Forced))*$)");
    long pairs = 0, byes = 0, lists = 0, totals = 0;
    std::string previous;
    while (std::getline(lines, line)) {
        if (line == "**********Natural Pairings**********" || line == "**********Final Pairings**********")
            lists++;
        if (std::regex_match(line, pair)) pairs++;
        if (std::regex_match(line, bye)) byes++;
        if (line.rfind("Total value ", 0) == 0) totals++;
        // Pair and bye lines have at most three leading spaces, so four mark a second line, which
        // must come directly after the pair or bye it describes.
        if (line.rfind("    ", 0) == 0) {
            EXPECT_TRUE(std::regex_match(line, faults)) << line;
            EXPECT_TRUE(std::regex_match(previous, pair) || std::regex_match(previous, bye)) << previous;
        }
        previous = line;
    }
    // Seven players make three pairs and one bye. The natural and the final list each print them,
    // which gives six pairs, two byes and two totals.
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(pairs, 6);
    EXPECT_EQ(byes, 2);
    EXPECT_EQ(totals, 2);
    EXPECT_NE(log.Text().find("\nBest Results Achieved on Pass "), std::string::npos);
    EXPECT_NE(log.Text().find(" Drops for "), std::string::npos);
}

// A pair with two faults and a two-point gap gets a second line naming them after the
// drop; the totals count each fault and the drop.
TEST_F(PairingLog, FaultsOfAPairOnTheSecondLineAndInTheTotals) {
    EngineBench b(4, 3);
    b.section.teammatePrefs = 0;
    for (PAIRINGPLAYER& p : b.players)
        std::snprintf(p.name, sizeof p.name, "P%d", p.record);
    std::snprintf(b.players[0].team, 7, "RED");
    std::snprintf(b.players[3].team, 7, "RED");
    // This earlier game between indices 0 and 3 is what makes their forced pairing below a
    // duplicate; the shared team RED adds the second fault.
    b.Game(0, 0, 3, ResultWin);
    // Points are in half points: 6 against 2 is 3.0 against 1.0, the drop of 2.0 expected for the
    // pair 0-3. Indices 1 and 2 are level, so only one drop is counted.
    b.players[0].points = 6;
    b.players[1].points = b.players[2].points = b.players[3].points = 2;
    StringLogSink log;
    b.Build();
    b.engine->log = &log;
    PairingEngine& e = *b.engine;
    // The engine's steps are called directly here, so the test sets the score range itself,
    // matching the lowest and highest points above.
    e.lowestScore = 2;
    e.highestScore = 6;
    e.NaturalPairings(b.List(), 4);
    // Force the pairing 0-3, 1-2.
    b.At(0)->opponent = 3;
    b.At(3)->opponent = 0;
    b.At(1)->opponent = 2;
    b.At(2)->opponent = 1;
    double total = e.RecomputeValues(b.List(), 4);
    e.ReportProgress(b.List(), 4, "Final");
    EXPECT_NE(log.Text().find("\n    Drop 2.0 Points    Duplicate    Teammate\n"), std::string::npos)
        << log.Text();
    char expected[64];
    std::snprintf(expected, sizeof expected, "\n\nTotal value %lf\n", total);
    EXPECT_NE(log.Text().find(expected), std::string::npos);
    // A pair's fault counts once, although two records share it.
    EXPECT_NE(log.Text().find("0001 Duplicate\n0001 Teammate\n"), std::string::npos);
    EXPECT_NE(log.Text().find("0001 Drops for 2.000000\n"), std::string::npos);
    EXPECT_NE(log.Text().find("****Score Group 3.0****\n"), std::string::npos);
    EXPECT_NE(log.Text().find("****Score Group 1.0****\n"), std::string::npos);

    // A second report counts its own pairs afresh; without a sink nothing is written.
    const size_t first = log.Text().size();
    // Searching from the old end of the text keeps the first report's lines from satisfying the
    // check; counts carried over would show as 0002.
    e.ReportProgress(b.List(), 4, "Final");
    EXPECT_NE(log.Text().find("0001 Duplicate\n0001 Teammate\n", first), std::string::npos)
        << log.Text().substr(first);
    const std::string written = log.Text();
    e.log = nullptr;
    // A fault is set on another record so that the report has something new to tell, yet the text
    // must stay as it was.
    b.At(1)->failures = FailDuplicate;
    e.ReportProgress(b.List(), 4, "Final");
    EXPECT_EQ(log.Text(), written);
}
