// Crosstables printed to PDF and read back as text: the round-robin grid, the Swiss table
// with rounds still to come, and a 100-player, 9-round table that keeps every player on
// one line, in order, over its pages.
#include "support/CommandOutput.h"
#include "reports/CrossTable.h"
#include "shell/EPrefers.h"
#include "windows/LastAnswers.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformPrinter.h"
#include "model/RatingOrder.h"
#include "tournament/reports/ReportFixture.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "model/Settings.h"
#include "support/TempFolder.h"
#include "documents/VirtualPrinter.h"
#include "reports/WallChart.h"
#include "windows/WallChartDialog.h"
#include "windows/XTablesDialog.h"
#include "windows/ZelvoOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on white space, so runs of blanks collapse and an empty table cell leaves no word at all.
// Callers therefore count columns from the end of a line or compare whole word lists. An empty
// line gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::stringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Each test gets its own preference store, PDF path and application. A test builds an event, runs
// a print command through Printed and compares the words of the resulting lines. The PDF path is
// reused within a test, so Pages speaks of the latest print.
class CrossTableTest : public testing::Test {
  protected:
    // The memory store and the PDF path are in place before StartApplication, so the application
    // starts up with the test's preferences and not the user's.
    void SetUp() override {
        previous = CurrentPreferenceStore();
        SetPreferenceStore(&store);
        pdf = folder.File("crosstable.pdf");
        PrintToPdf(pdf.c_str());
        // StartApplication takes a main-style argument list: writable strings, closed by a null
        // pointer, with the count of 1 leaving that null out.
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
    }
    // Taking down runs in a fixed order: the fixture gives up its events, the documents close, the
    // application goes, and then the old preference store returns. The store is a member of this
    // fixture, so it must be unhooked before the fixture itself is destroyed.
    void TearDown() override {
        // The events are documents of the application: they go with its windows.
        for (auto& event : events)
            event.release();
        // FirstDoc is asked again after each close, so the loop ends when closing has emptied the
        // application's list. The unique_ptrs were released above because they would otherwise
        // delete the same events a second time.
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        delete application;
        SetPreferenceStore(previous);
        PrintToPdf(nullptr);
    }

    // Makes an event and sets up its section by reading the record into a local SECTION, changing
    // it and putting it back; without PutSection the changes would stay in the copy. The returned
    // reference stays valid when more events are added, since the vector moves pointers and not
    // the events.
    ReportEvent& Event(std::initializer_list<EventPlayer> players, short style, short finalRound,
                       short paired) {
        events.push_back(std::make_unique<ReportEvent>(players));
        ReportEvent& t = *events.back();
        // t.section is an ID, while GetSection and PutSection work on record numbers, so the ID is
        // translated first.
        long record = t.SectionRecordFromID(t.section);
        SECTION s;
        t.GetSection(record, &s);
        s.pairingStyle = style;
        s.finalRound = static_cast<int8_t>(finalRound);
        s.roundsPaired = paired;
        t.PutSection(record, &s);
        return t;
    }

    // Four players, three rounds played of finalRound: Alpha and Bravo 2.5, Charlie 1,
    // Delta 0.
    ReportEvent& ThreeRounds(short finalRound) {
        // The letters are indexes into the player list of the next statement, so the two must keep
        // the same order.
        enum { A, B, C, D };
        ReportEvent& t =
            Event({{"Alpha", 2200}, {"Bravo", 2100}, {"Charlie", 2000}, {"Delta", 1900}}, 0, finalRound, 3);
        // The result is the first-named player's. Delta against Bravo with ResultLoss is thus a
        // win for Bravo, who gets 1 + 0.5 + 1 = 2.5 over the three rounds, as Alpha does.
        t.Game(1, A, C, ResultWin);
        t.Game(1, D, B, ResultLoss);
        t.Game(2, B, A, ResultDraw);
        t.Game(2, C, D, ResultWin);
        t.Game(3, A, D, ResultWin);
        t.Game(3, C, B, ResultLoss);
        return t;
    }

    // Four players, five rounds of which three are paired: Bravo wins round 1 by forfeit,
    // Alpha and Delta's round-3 game has the result given.
    ReportEvent& WithAForfeit(short thirdRound) {
        enum { A, B, C, D };
        ReportEvent& t =
            Event({{"Alpha", 2200}, {"Bravo", 2100}, {"Charlie", 2000}, {"Delta", 1900}}, 0, 5, 3);
        t.Game(1, A, C, ResultWin);
        t.Game(1, B, D, ResultForfeitWin);
        t.Game(2, B, A, ResultDraw);
        t.Game(2, C, D, ResultWin);
        // Bravo and Charlie have no game in round 3 although the section counts it as paired. That
        // gives the charts a paired round without a game, next to the unpaired rounds 4 and 5.
        t.Game(3, A, D, thirdRound);
        return t;
    }

    // The printed lines of the PDF (layout kept), and its page count.
    std::vector<std::string> Printed(ReportEvent& t) { return Printed(t, {t.section}); }
    // Runs a print command and reads its PDF back. The command is a plain function pointer, so a
    // lambda passed here cannot capture anything. An empty result means that nothing was printed,
    // which is how the tests recognise a cancelled dialog.
    std::vector<std::string> Printed(ReportEvent& t, const std::vector<short>& sections,
                                     void (*command)(Tournament&, const std::vector<short>&) = PrintXTables) {
        // The file of an earlier print has to go first, or a cancelled command would seem to have
        // printed the old lines. Removing a file that does not exist is no error.
        std::filesystem::remove(pdf);
        command(t, sections);
        if (!std::filesystem::exists(pdf)) return {};
        return PdfLines(pdf);
    }
    long Pages() { return PdfPages(pdf); }
    // The line of the player numbered n ("n." first), from its words after the rating.
    static std::vector<std::string> Cells(const std::vector<std::string>& lines, const std::string& number,
                                          const std::string& rating) {
        // A line that has the number but not the rating is passed over and the search goes on, so
        // the rating tells apart equal numbers in different tables. From "1. Alpha 2200 W3 D2 W4
        // 2.5" the result is W3, D2, W4, 2.5.
        for (const std::string& line : lines) {
            std::vector<std::string> words = Words(line);
            if (words.empty() || words[0] != number + ".") continue;
            for (size_t i = 1; i < words.size(); ++i)
                if (words[i] == rating) return std::vector<std::string>(words.begin() + i + 1, words.end());
        }
        // Not found and found without cells look alike here: both are empty, and a comparison with
        // expected cells fails either way.
        return {};
    }

    MemoryPreferenceStore store;
    PreferenceStore* previous = nullptr;
    TempFolder folder;
    std::string pdf;
    PairingsAppl* application = nullptr;
    // Held by pointer so that references handed out by Event survive growth of the vector.
    // Ownership ends in TearDown, where the pointers are released and not deleted.
    std::vector<std::unique_ptr<ReportEvent>> events;
    ScriptedAlerts alerts;
};

// All four players finish on 1.5 points, so the score does not settle their order. The test reads
// each chart number from the page and checks the grid through those numbers.
TEST_F(CrossTableTest, ARoundRobinPrintsAGridWithTheOwnCellOnTheDiagonal) {
    enum { A, B, C, D };
    ReportEvent& t =
        Event({{"Alpha", 2200}, {"Bravo", 2100}, {"Charlie", 2000}, {"Delta", 1900}}, StyleRoundRobin, 3, 3);
    t.Game(1, A, D, ResultWin);
    t.Game(1, B, C, ResultDraw);
    t.Game(2, C, A, ResultWin);
    t.Game(2, D, B, ResultDraw);
    t.Game(3, A, B, ResultDraw);
    t.Game(3, C, D, ResultLoss);
    std::vector<std::string> lines = Printed(t);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Spring -- Open"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Cross Table, Page 1"), std::string::npos) << lines[0];
    std::vector<std::string> titles = Words(lines[1]);
    // Counted from the end, because the titles before the grid are not under test: four column
    // numbers and the score make five words.
    EXPECT_EQ(std::vector<std::string>(titles.end() - 5, titles.end()),
              (std::vector<std::string>{"1", "2", "3", "4", "Score"}));
    // Each player's line by name: his chart number and his cells.
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
    const char* ratings[] = {"2200", "2100", "2000", "1900"};
    int number[4] = {};
    std::vector<std::string> cells[4];
    for (const std::string& line : lines) {
        std::vector<std::string> words = Words(line);
        for (int i = 0; i < 4; ++i)
            if (words.size() > 2 && words[1] == names[i]) {
                // std::stoi stops at the point, so "3." reads as 3. The next statement cuts the
                // point off the same word because Cells adds one itself.
                number[i] = std::stoi(words[0]);
                cells[i] = Cells(lines, words[0].substr(0, words[0].size() - 1), ratings[i]);
            }
    }
    // Who beat whom, from the games above: the letter of row i under the column of j.
    const char expected[4][4] = {
        {'x', 'D', 'L', 'W'}, {'D', 'x', 'D', 'D'}, {'W', 'D', 'x', 'L'}, {'L', 'D', 'W', 'x'}};
    // The expected letters are indexed by name, but the printed columns follow chart numbers. Row
    // i is therefore read at column number[j] - 1, and the diagonal x falls wherever the player's
    // own number puts it.
    for (int i = 0; i < 4; ++i) {
        // Four grid cells and the score. This has to hold before index 4 and the columns are read
        // below.
        ASSERT_EQ(cells[i].size(), 5u) << names[i];
        EXPECT_EQ(cells[i][4], "1.5") << names[i];
        for (int j = 0; j < 4; ++j) {
            // A player who was not found still has number 0, and number - 1 would then become a
            // huge index once cast to size_t.
            ASSERT_GE(number[j], 1);
            EXPECT_EQ(cells[i][static_cast<size_t>(number[j] - 1)], std::string(1, expected[i][j]))
                << names[i] << " against " << names[j];
        }
    }
}

TEST_F(CrossTableTest, ASwissTableLeavesTheRoundsToComeEmpty) {
    ReportEvent& t = ThreeRounds(5);
    std::vector<std::string> lines = Printed(t);
    ASSERT_GE(lines.size(), 6u);
    std::vector<std::string> titles = Words(lines[1]);
    // Five pairs of "Rd" and a number, then the score, make eleven words. The titles show all five
    // rounds even though three are paired.
    EXPECT_EQ(std::vector<std::string>(titles.end() - 11, titles.end()),
              (std::vector<std::string>{"Rd", "1", "Rd", "2", "Rd", "3", "Rd", "4", "Rd", "5", "Score"}));
    // Alpha 2.5, Bravo 2.5, Charlie 1, Delta 0: opponents by their line numbers.
    EXPECT_EQ(Cells(lines, "1", "2200"), (std::vector<std::string>{"W3", "D2", "W4", "2.5"}));
    // The empty cells of rounds 4 and 5 leave no words, so the score directly follows the third
    // cell. Had anything been printed in them, the list would be longer and the comparison would
    // fail.
    EXPECT_EQ(Cells(lines, "2", "2100"), (std::vector<std::string>{"W4", "D1", "W3", "2.5"}));
    EXPECT_EQ(Cells(lines, "4", "1900"), (std::vector<std::string>{"L2", "L3", "L1", "0.0"}));
    EXPECT_EQ(Pages(), 1);
}

TEST_F(CrossTableTest, AHundredPlayersOverNineRoundsKeepEachPlayerOnOneLineInOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.push_back("Player" + std::to_string(1000 + i));
    events.push_back(std::make_unique<ReportEvent>(std::initializer_list<EventPlayer>{}));
    ReportEvent& t = *events.back();
    // The ratings fall by 5 from 2400 to 1905, so no two players share one.
    for (int i = 0; i < 100; ++i)
        t.AddPlayerTo(names[static_cast<size_t>(i)].c_str(), static_cast<short>(2400 - i * 5));
    long record = t.SectionRecordFromID(t.section);
    SECTION s;
    t.GetSection(record, &s);
    s.finalRound = 9;
    s.roundsPaired = 9;
    t.PutSection(record, &s);
    // Round r pairs the players 50 apart after turning the list by r; the higher one wins.
    for (short r = 1; r <= 9; ++r)
        for (int k = 0; k < 50; ++k) {
            // As k runs from 0 to 49, a and b together take each of the 100 indexes once, so
            // everybody plays in every round. The wrap can put the higher index first: with r = 1
            // and k = 49, a is 50 and b is 0, so ResultLoss gives player 0 the win. There are no
            // draws, which the check for W or L below relies on.
            long a = (k + r) % 100, b = (k + 50 + r) % 100;
            t.Game(r, a, b, a < b ? ResultWin : ResultLoss);
        }
    std::vector<std::string> lines = Printed(t);
    long pages = Pages();
    // The first page as a picture in the build folder, to be looked at.
    CommandOutput("pdftoppm -png -r 70 -f 1 -l 1 -singlefile '" + pdf + "' '" +
                  std::string(ZELVO_TEST_RESOURCES) + "/../crosstable100'");
    EXPECT_GE(pages, 2);
    // headers counts the pages seen so far and next is the chart number expected next. Both move
    // only on an exact match, so a page or player out of order stops its count and the totals at
    // the end come out wrong.
    long headers = 0, next = 1;
    for (const std::string& line : lines) {
        if (line.find("Cross Table, Page " + std::to_string(headers + 1)) != std::string::npos) {
            ++headers;
            continue;
        }
        std::vector<std::string> words = Words(line);
        // Titles, blank lines and players out of turn are skipped without a complaint here; a
        // missing player shows up as next staying below 101.
        if (words.empty() || words[0] != std::to_string(next) + ".") continue;
        // The loop below steps back ten words from the end. With fewer words than that the
        // unsigned subtraction would wrap around.
        ASSERT_GE(words.size(), 12u) << line;
        EXPECT_NE(words.back().find('.'), std::string::npos) << "the score ends the line: " << line;
        // The nine words before the score are the rounds. On a line of 13 words they are indexes 3
        // to 11, with the score at 12. A cell broken onto another line would shift a name or
        // rating into this range.
        for (size_t k = words.size() - 10; k < words.size() - 1; ++k)
            EXPECT_TRUE(words[k][0] == 'W' || words[k][0] == 'L') << "nine round cells on the line: " << line;
        ++next;
    }
    EXPECT_EQ(next, 101) << "every player's line, in order";
    EXPECT_EQ(headers, pages) << "a header on every page";
}

TEST_F(CrossTableTest, ATeamSectionAsksForItsTablesOnceAndPrintsTheTeamTableOnlyWhenChosen) {
    // This event's own section holds teams as its entries, and an individual section is added next
    // to it. The two show when the command asks its question and when it does not.
    events.push_back(
        std::make_unique<ReportEvent>(std::initializer_list<EventPlayer>{{"Rooks", 2200}, {"Knights", 2100}},
                                      "Teams", SectionWeightedTeam));
    ReportEvent& t = *events.back();
    short open = t.AddSectionOf({{"Alpha", 2000}, {"Bravo", 1900}}, "Open");
    struct Row {
        const char* what;
        std::vector<long> presses; // check boxes clicked, then 1 (OK) or 2 (Cancel)
        bool teamsPrinted, teamKept;
    };
    // The rows depend on each other and must run in this order. The third leaves the box on, the
    // fourth cancels and finds it still on, and the fifth needs just one click to turn it off.
    const Row rows[] = {
        {"cancelled", {2}, false, false},
        {"no team table", {1}, false, false},
        {"the team table", {XTablesDialogClass::TeamItem, 1}, true, true},
        {"kept, then cancelled", {2}, false, true},
        {"turned off again", {XTablesDialogClass::TeamItem, 1}, false, false},
    };
    for (const Row& row : rows) {
        // A fresh script for each run makes the count of one at the end of the loop mean one
        // dialog in this run.
        ScriptedDialogs dialogs;
        bool shownChecked = !row.teamKept;
        // The check is scripted ahead of the clicks, so it reads the box as the dialog opens and
        // not after the row has changed it.
        ScriptedDialogs::Script& script = dialogs.Expect("XTablesDialog").Then([&](EDialog& d) {
            shownChecked = d.ButtonRead(XTablesDialogClass::TeamItem) != 0;
        });
        for (long tag : row.presses)
            script.Press(tag);
        // Before this run the box shows what the run before left.
        bool before = LastAnswers().crossTables.teamTable != 0;
        std::string text;
        for (const std::string& line : Printed(t, {t.section}))
            text += line + "\n";
        // The box is compared with the answer stored before printing, because an OK in this run
        // may already have changed the stored one.
        EXPECT_EQ(shownChecked, before) << row.what;
        EXPECT_EQ(text.find("Spring -- Teams") != std::string::npos, row.teamsPrinted) << row.what << text;
        // A cancelled run must leave the stored answer alone: the fourth row prints nothing but
        // still expects the team table to be kept.
        EXPECT_EQ(LastAnswers().crossTables.teamTable != 0, row.teamKept) << row.what;
        EXPECT_EQ(dialogs.Runs().size(), 1u) << row.what;
    }
    // Individual sections alone print without the dialog (an unscripted dialog fails).
    ScriptedDialogs none;
    std::vector<std::string> lines = Printed(t, {open});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Spring -- Open"), std::string::npos) << lines[0];
}

// The two lines of the player numbered n: the words after his rating on the first, all
// words of the second.
std::pair<std::vector<std::string>, std::vector<std::string>>
ChartRows(const std::vector<std::string>& lines, const std::string& number, const std::string& rating) {
    // The loop ends one line early because a match also returns the line below it. As in Cells, a
    // line with the number but another rating is passed over.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        std::vector<std::string> words = Words(lines[i]);
        if (words.empty() || words[0] != number + ".") continue;
        for (size_t k = 1; k < words.size(); ++k)
            if (words[k] == rating)
                return {std::vector<std::string>(words.begin() + static_cast<long>(k) + 1, words.end()),
                        Words(lines[i + 1])};
    }
    return {};
}

// In the wall chart W and B are colours, not results as in the crosstable. The first-named player
// of a game has White, so Bravo against Alpha in round 2 prints W1 for Bravo and B2 for Alpha.
TEST_F(CrossTableTest, AWallChartShowsPairingsAndRunningScoresWithForfeitLetters) {
    ReportEvent& t = WithAForfeit(ResultWin);
    ScriptedDialogs dialogs;
    dialogs.Expect("WallChartSortDialog")
        .Then([](EDialog& d) {
            EXPECT_FALSE(d.IsVisible(WallChartDialogClass::TeamChartItem)) << "an individual section";
        })
        .Press(WallChartDialogClass::WallChartItem)
        .Press(WallChartDialogClass::FirstSortItem + SortPairingNumber)
        .Press(1);
    std::vector<std::string> lines = Printed(t, {t.section}, PrintWallCharts);
    // The page as a picture in the build folder, to be looked at.
    CommandOutput("pdftoppm -png -r 70 -f 1 -l 1 -singlefile '" + pdf + "' '" +
                  std::string(ZELVO_TEST_RESOURCES) + "/../wallchart'");
    // The header, the titles and two lines for each of the four players make ten.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_NE(lines[0].find("Wall Chart, Page 1"), std::string::npos) << lines[0];
    std::vector<std::string> titles = Words(lines[1]);
    // Five rounds of two words each; unlike the crosstable, no score title follows, since the
    // running scores stand on the players' second lines.
    EXPECT_EQ(std::vector<std::string>(titles.end() - 10, titles.end()),
              (std::vector<std::string>{"Rnd", "1", "Rnd", "2", "Rnd", "3", "Rnd", "4", "Rnd", "5"}));
    struct Row {
        const char* number;
        const char* rating;
        std::vector<std::string> pairings, scores;
    };
    // In pairing-number order; a forfeit shows no pairing, a paired round without a game
    // three hyphens, and the unplayed rounds 4 and 5 nothing.
    const Row rows[] = {
        {"1", "2200", {"W3", "B2", "W4"}, {"1.0", "1.5", "2.5"}},
        {"2", "2100", {"W1", "---"}, {"X1.0", "1.5", "1.5"}},
        {"3", "2000", {"B1", "W4", "---"}, {"0.0", "1.0", "1.0"}},
        {"4", "1900", {"B3", "B1"}, {"F0.0", "0.0", "0.0"}},
    };
    // Bravo's forfeit leaves round 1 blank on the first line, so his first pairing word belongs to
    // round 2. The forfeit still counts in the score: X1.0 for him, F0.0 for Delta, and the later
    // scores carry on from there without a letter.
    for (const Row& row : rows) {
        auto [first, second] = ChartRows(lines, row.number, row.rating);
        EXPECT_EQ(first, row.pairings) << row.number;
        EXPECT_EQ(second, row.scores) << row.number;
    }
}

// One command prints either kind of table, depending on the dialog's answers. The rows share those
// answers: the third chooses neither a kind nor an order and still gets a crosstable, because the
// second row's choice was kept.
TEST_F(CrossTableTest, TheWallChartDialogCanTurnTheCommandIntoACrosstableThroughARound) {
    ReportEvent& t = ThreeRounds(3);
    struct Row {
        const char* what;
        std::function<void(ScriptedDialogs::Script&)> act;
        bool printed;
        const char* title;
        std::vector<std::string> alpha; // Alpha's cells after his rating
    };
    // The second row's score is 1 + 0.5 = 1.5, as round 3 is cut off. In the third row the refused
    // text leaves the dialog open, so the same script can go on, and an empty field then means all
    // three rounds and 2.5 points.
    const Row rows[] = {
        {"cancelled", [](ScriptedDialogs::Script& s) { s.Press(2); }, false, "", {}},
        {"a crosstable through round 2 by name",
         [](ScriptedDialogs::Script& s) {
             s.Press(WallChartDialogClass::WallChartItem + 1)
                 .Press(WallChartDialogClass::FirstSortItem + SortName)
                 .Type(WallChartDialogClass::LastRoundItem, "2")
                 .Press(1);
         },
         true,
         "Cross Table, Page 1",
         {"W3", "D2", "1.5"}},
        {"text that is no round is refused, then emptied",
         [](ScriptedDialogs::Script& s) {
             s.Type(WallChartDialogClass::LastRoundItem, "x")
                 .Press(1)
                 .Type(WallChartDialogClass::LastRoundItem, "")
                 .Press(1);
         },
         true,
         "Cross Table, Page 1",
         {"W3", "D2", "W4", "2.5"}},
    };
    alerts.ExpectAlert(); // the refused text
    for (const Row& row : rows) {
        ScriptedDialogs dialogs;
        row.act(dialogs.Expect("WallChartSortDialog"));
        std::vector<std::string> lines = Printed(t, {t.section}, PrintWallCharts);
        // This has to stop the test on a mismatch, because the first line is read right after it.
        ASSERT_EQ(!lines.empty(), row.printed) << row.what;
        if (!row.printed) continue;
        EXPECT_NE(lines[0].find(row.title), std::string::npos) << row.what << lines[0];
        // Name order: Alpha is first.
        EXPECT_EQ(Cells(lines, "1", "2200"), row.alpha) << row.what;
    }
    // The alert was announced once before the loop, so the refused text must account for it and no
    // other row may raise one.
    EXPECT_EQ(alerts.Texts().size(), 1u);
    EXPECT_EQ(alerts.Pending(), 0u);
}

// The dialog on the screen as a picture in the build folder, to be looked at.
void GrabShownDialog(const char* name) {
    // Has to be called while the dialog is open, which is why the tests call it from inside a
    // script. Hidden dialogs and other top-level windows are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->grab().save(
                QString::fromStdString(std::string(ZELVO_TEST_RESOURCES) + "/../" + name + ".png"));
}

// The lines of the document titled title (from its header to the next document's), each
// as a heading (a line without a chart number) or a player's line: number, name (its first
// word, without a comma) and the words after his rating.
struct ChartLine {
    // A filled heading marks a heading line; number then stays 0 and name stays empty. Order and
    // the loops over documents tell the two kinds apart by this.
    std::string heading;
    int number = 0;
    std::string name;
    std::vector<std::string> cells;
};

// Cuts one table out of a print that may hold several. Page headers switch collecting on and off,
// so a table running over several pages is joined into one list. The ratings mark where a player's
// name ends and his cells begin.
std::vector<ChartLine> Document(const std::vector<std::string>& lines, const std::string& title,
                                const std::vector<std::string>& ratings) {
    std::vector<ChartLine> out;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.find(", Page ") != std::string::npos) {
            // "Cross Table" is also the tail of "Individual Cross Table" and "Board Cross Table",
            // so the plain title must not match those. Asking for "Individual Cross Table" still
            // works, since the word would have to appear twice to be excluded.
            inside = line.find(title + ", Page ") != std::string::npos &&
                     line.find("Individual " + title) == std::string::npos &&
                     line.find("Board " + title) == std::string::npos;
            continue;
        }
        std::vector<std::string> words = Words(line);
        if (!inside || words.empty() || words[0] == "No." || words[0] == "Name" || words[0] == "Zelvo")
            continue;
        ChartLine entry;
        // Two words with a number in front, such as "1. Rooks(2100)", also count as a heading. So
        // does a wall chart's line of running scores, whose first word does not end in a point.
        if (words[0].back() != '.' || words.size() < 3) {
            entry.heading = line.substr(line.find_first_not_of(' '));
            out.push_back(entry);
            continue;
        }
        entry.number = std::stoi(words[0]);
        entry.name = words[1].back() == ',' ? words[1].substr(0, words[1].size() - 1) : words[1];
        // The first word that equals a listed rating ends the name. If none does, the entry keeps
        // its number and name but has no cells.
        for (size_t i = 2; i < words.size(); ++i)
            if (std::find(ratings.begin(), ratings.end(), words[i]) != ratings.end()) {
                entry.cells.assign(words.begin() + static_cast<long>(i) + 1, words.end());
                break;
            }
        out.push_back(entry);
    }
    return out;
}

// Four teams of three (the third an alternate) on two boards, two rounds:
// round 1 Rooks-Knights 1-0, =, Bishops-Pawns 0-1, 0-1;
// round 2 Rooks-Bishops =, 1-0, Knights-Pawns 1-0, 1-0.
class TeamChartsTest : public CrossTableTest {
  protected:
    // The base set-up comes first because it starts the application that the event will belong to.
    void SetUp() override {
        CrossTableTest::SetUp();
        events.push_back(
            std::make_unique<ReportEvent>(std::initializer_list<EventPlayer>{}, "Teams", SectionTeamVTeam));
        // A plain pointer for convenience: the event stays in the list that TearDown releases.
        t = events.back().get();
        long record = t->SectionRecordFromID(t->section);
        SECTION s;
        t->GetSection(record, &s);
        // With two boards the third member added to each team has no board, which makes him the
        // alternate in the charts.
        s.maxBoards = 2;
        s.finalRound = 2;
        s.roundsPaired = 2;
        t->PutSection(record, &s);
        // AddTeam returns the handle that Match takes. The order of these calls also sets the
        // chart numbers seen below: Rooks 1 to 3, Knights 4 to 6, Bishops 7 to 9, Pawns 10 to 12.
        long rooks = t->AddTeam({"Rooks", 2100}, {{"Rook1", 2200}, {"Rook2", 2100}, {"Rook3", 2000}});
        long knights =
            t->AddTeam({"Knights", 2050}, {{"Knight1", 2150}, {"Knight2", 2050}, {"Knight3", 1990}});
        long bishops =
            t->AddTeam({"Bishops", 1900}, {{"Bishop1", 1900}, {"Bishop2", 1850}, {"Bishop3", 1800}});
        long pawns = t->AddTeam({"Pawns", 1950}, {{"Pawn1", 1950}, {"Pawn2", 1940}, {"Pawn3", 1700}});
        // One result for each board, seen from the first-named team. The two losses of the Bishops
        // are thus wins for Pawn1 and Pawn2.
        t->Match(1, rooks, knights, {ResultWin, ResultDraw});
        t->Match(1, bishops, pawns, {ResultLoss, ResultLoss});
        t->Match(2, rooks, bishops, {ResultDraw, ResultWin});
        t->Match(2, knights, pawns, {ResultWin, ResultWin});
    }

    // The number a name carries in a document.
    static int NumberOf(const std::vector<ChartLine>& doc, const std::string& name) {
        // A missing name gives -1, and a cell built from it, such as "W-1", matches nothing
        // printed.
        for (const ChartLine& line : doc)
            if (line.name == name) return line.number;
        return -1;
    }
    // The document's order: headings as they stand, players by name.
    static std::vector<std::string> Order(const std::vector<ChartLine>& doc) {
        // The brackets keep headings apart from players, so one list can check both the grouping
        // and the order.
        std::vector<std::string> out;
        for (const ChartLine& line : doc)
            out.push_back(line.heading.empty() ? line.name : "[" + line.heading + "]");
        return out;
    }

    // The ratings of all twelve members, for Document to find the end of each name. The team wall
    // chart needs the teams' ratings and passes a list of its own.
    const std::vector<std::string> ratings = {"2200", "2100", "2000", "2150", "2050", "1990",
                                              "1900", "1850", "1800", "1950", "1940", "1700"};
    ReportEvent* t = nullptr;
};

TEST_F(TeamChartsTest, BoardAndIndividualCrosstablesGroupTheMembersAndNameOpponentsByTheirLines) {
    ScriptedDialogs dialogs;
    dialogs.Expect("XTablesDialog")
        .Then([](EDialog&) { GrabShownDialog("XTablesDialog"); })
        .Press(XTablesDialogClass::BoardItem)
        .Press(XTablesDialogClass::IndividualItem)
        .Press(1);
    std::vector<std::string> lines = Printed(*t, {t->section});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Document(lines, "Cross Table", ratings).size(), 0u) << "no team table asked for";

    // Members grouped by team, in board order; teams in score order.
    std::vector<ChartLine> individual = Document(lines, "Individual Cross Table", ratings);
    std::vector<std::string> order = Order(individual);
    std::string printed;
    for (const std::string& line : lines)
        printed += line + "\n";
    // Four team headings and twelve members. The slices of four at both ends rely on this count.
    ASSERT_EQ(order.size(), 16u) << printed;
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"[Rooks]", "Rook1", "Rook2", "Rook3"}));
    // The Bishops took half a point out of four games and lost both matches, so they close the
    // table.
    EXPECT_EQ(std::vector<std::string>(order.end() - 4, order.end()),
              (std::vector<std::string>{"[Bishops]", "Bishop1", "Bishop2", "Bishop3"}));
    // Each member's cells name his board opponents by their lines in this table.
    auto n = [&](const char* name) { return std::to_string(NumberOf(individual, name)); };
    struct Row {
        const char* name;
        std::vector<std::string> cells;
    };
    const Row rows[] = {
        {"Rook1", {"W" + n("Knight1"), "D" + n("Bishop1"), "1.5"}},
        {"Knight2", {"D" + n("Rook2"), "W" + n("Pawn2"), "1.5"}},
        {"Bishop2", {"L" + n("Pawn2"), "L" + n("Rook2"), "0.0"}},
        {"Pawn3", {"-U-", "-U-", "0.0"}},
    };
    // Opponents are looked up by name because their numbers depend on the printed order. The
    // alternate Pawn3 has no game in either round and shows -U- twice.
    for (const Row& row : rows)
        for (const ChartLine& line : individual)
            if (line.name == row.name) {
                EXPECT_EQ(line.cells, row.cells) << row.name;
            }
    for (size_t i = 0; i < individual.size(); ++i)
        if (individual[i].heading.empty()) {
            EXPECT_GT(individual[i].number, 0) << individual[i].name;
        }

    // Board by board, by score then rating; the alternates last.
    std::vector<ChartLine> boards = Document(lines, "Board Cross Table", ratings);
    // On board 1 Knight1 and Pawn1 both have 1 point, and 2150 goes before 1950. On board 2 Rook2
    // and Knight2 share 1.5, and 2100 goes before 2050. The alternates all have 0, so their
    // ratings alone decide.
    EXPECT_EQ(Order(boards),
              (std::vector<std::string>{"[BOARD 1]", "Rook1", "Knight1", "Pawn1", "Bishop1", "[BOARD 2]",
                                        "Rook2", "Knight2", "Pawn2", "Bishop2", "[ALTERNATES]", "Rook3",
                                        "Knight3", "Bishop3", "Pawn3"}));
    // The numbering runs on over the headings from 1 to 12 and does not start again with each
    // board.
    for (size_t i = 0, number = 0; i < boards.size(); ++i)
        if (boards[i].heading.empty()) {
            EXPECT_EQ(boards[i].number, static_cast<int>(++number)) << boards[i].name;
        }
    for (const ChartLine& line : boards)
        if (line.name == "Knight1") {
            EXPECT_EQ(line.cells, (std::vector<std::string>{"L1", "W3", "1.0"}))
                << "the board table's own numbers";
        }
}

TEST_F(TeamChartsTest, TheBoardWallChartHeadsEachTeamAndShowsBoardsAndRunningScores) {
    ScriptedDialogs dialogs;
    // The script asks for the team chart and the board chart in one run, so one PDF holds both and
    // the test has to separate them by their page headers.
    dialogs.Expect("WallChartSortDialog")
        .Then([](EDialog& d) {
            EXPECT_TRUE(d.IsVisible(WallChartDialogClass::BoardChartItem));
            GrabShownDialog("WallChartSortDialog");
        })
        .Press(WallChartDialogClass::FirstSortItem + SortPairingNumber)
        .Press(WallChartDialogClass::TeamChartItem)
        .Press(WallChartDialogClass::BoardChartItem)
        .Press(1);
    std::vector<std::string> lines = Printed(*t, {t->section}, PrintWallCharts);
    CommandOutput("pdftoppm -png -r 70 -f 2 -l 2 -singlefile '" + pdf + "' '" +
                  std::string(ZELVO_TEST_RESOURCES) + "/../boardwallchart'");
    CommandOutput("pdftoppm -png -r 70 -f 1 -l 1 -singlefile '" + pdf + "' '" +
                  std::string(ZELVO_TEST_RESOURCES) + "/../teamwallchart'");
    // The team chart first, teams in pairing-number order.
    std::vector<ChartLine> teams = Document(lines, "Wall Chart", {"2100", "2050", "1900", "1950"});
    // The running scores below each team come back from Document as headings without a name, so
    // just the named entries give the order.
    std::vector<std::string> teamOrder;
    for (const ChartLine& line : teams)
        if (!line.name.empty()) teamOrder.push_back(line.name);
    EXPECT_EQ(std::vector<std::string>(teamOrder.begin(), teamOrder.begin() + 4),
              (std::vector<std::string>{"Rooks", "Knights", "Bishops", "Pawns"}));
    // A team's cells: colour, opponent and the game points it took.
    for (const ChartLine& line : teams)
        if (line.name == "Rooks") {
            // The Rooks met the Knights (2) and the Bishops (3) and took 1 + 0.5 and then 0.5 + 1
            // on the two boards.
            EXPECT_EQ(line.cells, (std::vector<std::string>{"W2,1.5", "W3,1.5"}));
        }

    // Then the members, each team under its heading with its chart number and rating.
    std::vector<std::string> text;
    bool inside = false;
    for (const std::string& line : lines) {
        // The header decides for all lines up to the next header, so the team chart's pages are
        // left out. ChartRows below could otherwise take a team's line for a member's.
        if (line.find(", Page ") != std::string::npos)
            inside = line.find("Individual Wall Chart") != std::string::npos;
        if (inside) text.push_back(line);
    }
    ASSERT_FALSE(text.empty());
    std::vector<std::string> headings;
    for (const std::string& line : text) {
        std::vector<std::string> words = Words(line);
        // Number and name with the rating in brackets, two words in all, is the form of a team
        // heading; a member's line has his rating as a word of its own.
        if (words.size() == 2 && words[0].back() == '.' && words[1].find('(') != std::string::npos)
            headings.push_back(words[0] + " " + words[1]);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"1. Rooks(2100)", "2. Knights(2050)", "3. Bishops(1900)",
                                                  "4. Pawns(1950)"}));
    // Rook1 (chart number 1) met Knight1 (4) and Bishop1 (7); his second line says his
    // board and the running score.
    auto [first, second] = ChartRows(text, "1", "2200");
    EXPECT_EQ(first, (std::vector<std::string>{"P4", "P7"}));
    EXPECT_EQ(second, (std::vector<std::string>{"Board", "1", "1.0", "1.5"}));
    auto [alternate, altSecond] = ChartRows(text, "3", "2000");
    EXPECT_EQ(alternate, (std::vector<std::string>{"---", "---"})) << "paired rounds without a game";
    // An alternate shows "Alt" and his place among the alternates instead of a board, and his
    // score stays at 0.0 through both rounds.
    EXPECT_EQ(altSecond, (std::vector<std::string>{"Alt", "1", "0.0", "0.0"}));
}

// Prints one section's federation chart through a job of its own.
class FederationChartJob : public EPrinterJob {
  public:
    // The job keeps a reference to the tournament, which must outlive it, and names the section by
    // its ID.
    FederationChartJob(Tournament& owner, short id) : t(owner), section(id) {}
    // Called when the job is shown. The options are fixed here, by pairing number, so no dialog is
    // run.
    LOGICAL Print() override {
        return PrintSectionWallChart(*Printer(), t, section, WALLCHARTOPTIONS{0, SortPairingNumber}, TRUE);
    }

  private:
    Tournament& t;
    short section;
};

TEST_F(CrossTableTest, TheFederationChartShowsEveryRoundsScoreAndCountsThePlayedGames) {
    ReportEvent& t = WithAForfeit(ResultNone);
    // The lambda captures nothing, as Printed takes a plain function pointer; the event and
    // section reach it as arguments. The job is given its printer before Setup and Show because
    // Print draws on it.
    std::vector<std::string> lines =
        Printed(t, {t.section}, [](Tournament& owner, const std::vector<short>& ids) {
            FederationChartJob job(owner, ids[0]);
            job.SetPrinter(thePrinter);
            job.Setup(2);
            job.Show();
        });
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("USCF Wall Chart, Page 1"), std::string::npos) << lines[0];
    // A game without a result and the rounds to come still show the running score.
    EXPECT_EQ(ChartRows(lines, "1", "2200").second,
              (std::vector<std::string>{"1.0", "1.5", "1.5", "1.5", "1.5"}));
    EXPECT_EQ(ChartRows(lines, "2", "2100").second,
              (std::vector<std::string>{"X1.0", "1.5", "1.5", "1.5", "1.5"}));
    std::vector<std::string> closing;
    for (const std::string& line : lines)
        if (line.find("Games played") != std::string::npos) closing = Words(line);
    // The three are Alpha against Charlie in round 1 and both games of round 2.
    EXPECT_EQ(closing, (std::vector<std::string>{"Games", "played:", "3"}))
        << "the forfeit, and the game without a result, are not counted";
}

TEST_F(CrossTableTest, BothStoredRatingsShowOnTheWallChartTheSectionsChoiceFirst) {
    // Bravo starts without a standard rating and gets a local one of 1500 below, so whether his
    // rating cell is filled depends on which rating the section prefers.
    ReportEvent& t = Event({{"Alpha", 2200}, {"Bravo", Unrated}}, 0, 1, 1);
    INDIVIDUAL alpha = t.Player(0);
    // The rating is written into a copy of the player, and PutIndividual stores it. Player takes
    // the index within the event, while PutIndividual needs the record number from t.players.
    RatingCodeIn(2250, alpha.base.localRating);
    t.PutIndividual(t.players[0], &alpha, PutsInformation);
    INDIVIDUAL bravo = t.Player(1);
    RatingCodeIn(1500, bravo.base.localRating);
    t.PutIndividual(t.players[1], &bravo, PutsInformation);
    t.Game(1, 0, 1, ResultWin);
    struct Row {
        uint8_t priority;
        std::string alphaFirst, alphaSecond, bravoFirst;
    };
    const Row rows[] = {
        {PriorityStandardElseLocal, "2200", "2250", ""},
        {PriorityLocalElseStandard, "2250", "2200", "1500"},
    };
    // The settings are shared by the whole program, so the old value is kept and put back at the
    // end.
    const bool kept = settings[SettingWallBothRatings];
    settings[SettingWallBothRatings] = TRUE;
    for (const Row& row : rows) {
        long record = t.SectionRecordFromID(t.section);
        SECTION s;
        t.GetSection(record, &s);
        s.ratingPriority = row.priority;
        t.PutSection(record, &s);
        // Clears the kept answers so that the second row starts from the same dialog as the first.
        LastAnswers().wallChart = {};
        ScriptedDialogs dialogs;
        dialogs.Expect("WallChartSortDialog")
            .Press(WallChartDialogClass::FirstSortItem + SortPairingNumber)
            .Press(1);
        std::vector<std::string> lines = Printed(t, {t.section}, PrintWallCharts);
        std::vector<std::string> alphaLine, bravoLine, alphaSecond;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            std::vector<std::string> words = Words(lines[i]);
            if (words.size() > 2 && words[1] == "Alpha") {
                alphaLine = words;
                alphaSecond = Words(lines[i + 1]);
            }
            if (words.size() > 2 && words[1] == "Bravo") bravoLine = words;
        }
        ASSERT_GE(alphaLine.size(), 3u);
        // Word 2 follows the chart number and the name, so it is the main rating. The other stored
        // rating opens the player's second line.
        EXPECT_EQ(alphaLine[2], row.alphaFirst) << int(row.priority);
        ASSERT_FALSE(alphaSecond.empty());
        EXPECT_EQ(alphaSecond[0], row.alphaSecond) << int(row.priority);
        ASSERT_GE(bravoLine.size(), 3u);
        // An unrated main rating leaves the cell empty: the pairing follows the name.
        EXPECT_EQ(bravoLine[2], row.bravoFirst.empty() ? "B1" : row.bravoFirst) << int(row.priority);
    }
    settings[SettingWallBothRatings] = kept;
}

// Both sections are printed by one command that asks once for each, and the two answers must not
// mix: one becomes a crosstable cut at round 2, the other a complete wall chart.
TEST_F(CrossTableTest, EachSectionIsChartedWithItsOwnAnswers) {
    ReportEvent& t = ThreeRounds(3);
    short second = t.AddSectionOf({{"Echo", 1800}, {"Foxtrot", 1700}}, "Reserve");
    t.SetRounds(1, second);
    // Player indexes run on through the event: 0 to 3 are the Open players, so Echo is 4 and
    // Foxtrot 5.
    t.Game(1, 4, 5, ResultWin);
    ScriptedDialogs dialogs;
    // The first a crosstable through round 2; the second a wall chart.
    dialogs.Expect("WallChartSortDialog")
        .Press(WallChartDialogClass::WallChartItem + 1)
        .Press(WallChartDialogClass::FirstSortItem + SortName)
        .Type(WallChartDialogClass::LastRoundItem, "2")
        .Press(1);
    // The second dialog opens with the first one's answers. The script has to empty the round and
    // choose the wall chart again, or the Reserve would be printed like the Open section.
    dialogs.Expect("WallChartSortDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(WallChartDialogClass::LastRoundItem), "2") << "the last answers are offered";
        })
        .Press(WallChartDialogClass::WallChartItem)
        .Type(WallChartDialogClass::LastRoundItem, "")
        .Press(1);
    // Two jobs: printed to a window, which takes both.
    application->MenuRespond(CmdPrintToWindow);
    ASSERT_EQ(thePrinter, vPrinter);
    PrintWallCharts(t, {t.section, second});
    // The same command switches printing to the window on and off. The printed document stays
    // available as the target afterwards.
    application->MenuRespond(CmdPrintToWindow);
    ASSERT_NE(vPrinter->Target(), nullptr);
    // The text is copied out before the document is closed, since the checks below run when it is
    // gone.
    std::string text = vPrinter->Target()->Text();
    vPrinter->Target()->SetModifiedFlag(FALSE);
    vPrinter->Target()->DoGoAway();
    std::vector<std::string> lines;
    std::stringstream in(text);
    // Window text draws the column bars as characters. Turned into blanks they separate words, so
    // Cells and ChartRows can read these lines like those of a PDF.
    for (std::string line; std::getline(in, line);) {
        std::replace(line.begin(), line.end(), '|', ' '); // the bars, as text
        lines.push_back(line);
    }
    size_t cross = text.find("Spring -- Open"), wall = text.find("Spring -- Reserve");
    ASSERT_NE(cross, std::string::npos) << text;
    ASSERT_NE(wall, std::string::npos) << text;
    // The search starts at the section's own title, so each kind of table is found behind the
    // section it belongs to.
    EXPECT_NE(text.find("Cross Table, Page 1", cross), std::string::npos);
    EXPECT_NE(text.find("Wall Chart, Page 1", wall), std::string::npos);
    EXPECT_EQ(Cells(lines, "1", "2200"), (std::vector<std::string>{"W3", "D2", "1.5"}))
        << "the Open section through round 2, by name";
    // The Open section also has a line numbered 1; the rating 1800 leads to Echo's.
    EXPECT_EQ(ChartRows(lines, "1", "1800").second, (std::vector<std::string>{"1.0"}))
        << "the Reserve's wall chart";
    // Kind 0 is the wall chart chosen in the second dialog, which has replaced the crosstable of
    // the first.
    EXPECT_EQ(LastAnswers().wallChart.kind, 0) << "the last answers are kept";
}

TEST_F(CrossTableTest, PlainChartsHaveNoBarsAndNoRules) {
    enum { A, B };
    ReportEvent& t = Event({{"Alpha", 2200}, {"Bravo", 2100}}, 0, 2, 1);
    t.Game(1, A, B, ResultWin);
    const bool kept = settings[SettingPlainCharts];
    application->MenuRespond(CmdPrintToWindow);
    ASSERT_EQ(thePrinter, vPrinter);
    // Both runs print the same game, so the setting is all that differs. The pairing must appear
    // in both, while the bars and the rules of hyphens must appear just when plain is off.
    for (bool plain : {false, true}) {
        settings[SettingPlainCharts] = plain;
        LastAnswers().wallChart = {};
        ScriptedDialogs dialogs;
        dialogs.Expect("WallChartSortDialog").Press(1);
        PrintWallCharts(t, {t.section});
        ASSERT_NE(vPrinter->Target(), nullptr);
        std::string text = vPrinter->Target()->Text();
        vPrinter->Target()->SetModifiedFlag(FALSE);
        vPrinter->Target()->DoGoAway();
        EXPECT_NE(text.find("W 2"), std::string::npos) << text;
        EXPECT_EQ(text.find('|') != std::string::npos, !plain) << text;
        EXPECT_EQ(text.find("-----") != std::string::npos, !plain) << text;
    }
    // Switches printing to the window off again and puts the shared setting back, so later tests
    // find both as they were.
    application->MenuRespond(CmdPrintToWindow);
    settings[SettingPlainCharts] = kept;
}

TEST_F(CrossTableTest, RoundRobinCellsHoldTheirLettersAndNoMore) {
    struct Row {
        const char* what;
        std::vector<EventPlayer> players;
        short games, rounds;
        std::vector<std::string> first; // the first player's cells after his rating
    };
    // In the double round robin a cell holds two letters, W and L, and the player's own cell is
    // filled to the same width. With six matches it is five wide, and W,2.0 gives the points of
    // the first match.
    const Row rows[] = {
        {"one player", {{"Alpha", 2200}}, 1, 0, {"x", "0.0"}},
        {"a double round robin", {{"Alpha", 2200}, {"Bravo", 2100}}, 1, 2, {"xx", "WL", "1.0"}},
        // Pairings of a two-game section are matches: the cell is the first match's text,
        // and five places would not hold the letters of six.
        {"six two-game matches", {{"Alpha", 2200}, {"Bravo", 2100}}, 2, 6, {"xxxxx", "W,2.0", "6.0"}},
    };
    for (const Row& row : rows) {
        events.push_back(std::make_unique<ReportEvent>(std::initializer_list<EventPlayer>{}));
        ReportEvent& t = *events.back();
        for (const EventPlayer& p : row.players)
            t.AddPlayerTo(p.name, p.rating);
        long record = t.SectionRecordFromID(t.section);
        SECTION s;
        t.GetSection(record, &s);
        s.pairingStyle = StyleRoundRobin;
        s.gamesPerMatch = static_cast<int8_t>(row.games);
        s.finalRound = static_cast<int8_t>(row.rounds);
        s.roundsPaired = row.rounds;
        t.PutSection(record, &s);
        // Odd rounds are won and even ones lost. Over six two-game matches that is three wins of
        // 2.0, hence 6.0. With no rounds the loop does not run, so the one-player section never
        // refers to a second player.
        for (short r = 1; r <= row.rounds; ++r)
            t.Game(r, 0, 1, r % 2 ? ResultWin : ResultLoss);
        EXPECT_EQ(Cells(Printed(t), "1", "2200"), row.first) << row.what;
    }
}

} // namespace
