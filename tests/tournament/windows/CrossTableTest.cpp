// Crosstables printed to PDF and read back as text: the round-robin grid, the Swiss table
// with rounds still to come, and a 100-player, 9-round table that keeps every player on
// one line, in order, over its pages.
#include "CrossTable.h"
#include "EPrefers.h"
#include "PairingsAppl.h"
#include "PlatformPrinter.h"
#include "ReportFixture.h"
#include "ScriptedAlerts.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::stringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class CrossTableTest : public testing::Test {
  protected:
    void SetUp() override {
        previous = CurrentPreferenceStore();
        SetPreferenceStore(&store);
        pdf = folder.File("crosstable.pdf");
        PrintToPdf(pdf.c_str());
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
    }
    void TearDown() override {
        // The events are documents of the application: they go with its windows.
        for (auto& event : events)
            event.release();
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        delete application;
        SetPreferenceStore(previous);
        PrintToPdf(nullptr);
    }

    ReportEvent& Event(std::initializer_list<EventPlayer> players, short style, short finalRound,
                       short paired) {
        events.push_back(std::make_unique<ReportEvent>(players));
        ReportEvent& t = *events.back();
        long record = t.SectionRecordFromID(t.section);
        SECTION s;
        t.GetSection(record, &s);
        s.pairingStyle = style;
        s.finalRound = static_cast<int8_t>(finalRound);
        s.roundsPaired = paired;
        t.PutSection(record, &s);
        return t;
    }

    // The printed lines of the PDF (layout kept), and its page count.
    std::vector<std::string> Printed(ReportEvent& t) {
        PrintXTables(t, {t.section});
        std::vector<std::string> lines;
        std::stringstream in(Output("pdftotext -layout '" + pdf + "' -"));
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
        return lines;
    }
    long Pages() {
        std::string info = Output("pdfinfo '" + pdf + "'");
        size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stol(info.substr(at + 6));
    }
    // The line of the player numbered n ("n." first), from its words after the rating.
    static std::vector<std::string> Cells(const std::vector<std::string>& lines, const std::string& number,
                                          const std::string& rating) {
        for (const std::string& line : lines) {
            std::vector<std::string> words = Words(line);
            if (words.empty() || words[0] != number + ".") continue;
            for (size_t i = 1; i < words.size(); ++i)
                if (words[i] == rating) return std::vector<std::string>(words.begin() + i + 1, words.end());
        }
        return {};
    }

    MemoryPreferenceStore store;
    PreferenceStore* previous = nullptr;
    TempFolder folder;
    std::string pdf;
    PairingsAppl* application = nullptr;
    std::vector<std::unique_ptr<ReportEvent>> events;
    ScriptedAlerts alerts;
};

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
                number[i] = std::stoi(words[0]);
                cells[i] = Cells(lines, words[0].substr(0, words[0].size() - 1), ratings[i]);
            }
    }
    // Who beat whom, from the games above: the letter of row i under the column of j.
    const char expected[4][4] = {
        {'x', 'D', 'L', 'W'}, {'D', 'x', 'D', 'D'}, {'W', 'D', 'x', 'L'}, {'L', 'D', 'W', 'x'}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(cells[i].size(), 5u) << names[i];
        EXPECT_EQ(cells[i][4], "1.5") << names[i];
        for (int j = 0; j < 4; ++j) {
            ASSERT_GE(number[j], 1);
            EXPECT_EQ(cells[i][static_cast<size_t>(number[j] - 1)], std::string(1, expected[i][j]))
                << names[i] << " against " << names[j];
        }
    }
}

TEST_F(CrossTableTest, ASwissTableLeavesTheRoundsToComeEmpty) {
    enum { A, B, C, D };
    ReportEvent& t = Event({{"Alpha", 2200}, {"Bravo", 2100}, {"Charlie", 2000}, {"Delta", 1900}}, 0, 5, 3);
    t.Game(1, A, C, ResultWin);
    t.Game(1, D, B, ResultLoss);
    t.Game(2, B, A, ResultDraw);
    t.Game(2, C, D, ResultWin);
    t.Game(3, A, D, ResultWin);
    t.Game(3, C, B, ResultLoss);
    std::vector<std::string> lines = Printed(t);
    ASSERT_GE(lines.size(), 6u);
    std::vector<std::string> titles = Words(lines[1]);
    EXPECT_EQ(std::vector<std::string>(titles.end() - 11, titles.end()),
              (std::vector<std::string>{"Rd", "1", "Rd", "2", "Rd", "3", "Rd", "4", "Rd", "5", "Score"}));
    // Alpha 2.5, Bravo 2.5, Charlie 1, Delta 0: opponents by their line numbers.
    EXPECT_EQ(Cells(lines, "1", "2200"), (std::vector<std::string>{"W3", "D2", "W4", "2.5"}));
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
            long a = (k + r) % 100, b = (k + 50 + r) % 100;
            t.Game(r, a, b, a < b ? ResultWin : ResultLoss);
        }
    std::vector<std::string> lines = Printed(t);
    long pages = Pages();
    // The first page as a picture in the build folder, to be looked at.
    Output("pdftoppm -png -r 70 -f 1 -l 1 -singlefile '" + pdf + "' '" + std::string(ZELVO_TEST_RESOURCES) +
           "/../crosstable100'");
    EXPECT_GE(pages, 2);
    long headers = 0, next = 1;
    for (const std::string& line : lines) {
        if (line.find("Cross Table, Page " + std::to_string(headers + 1)) != std::string::npos) {
            ++headers;
            continue;
        }
        std::vector<std::string> words = Words(line);
        if (words.empty() || words[0] != std::to_string(next) + ".") continue;
        ASSERT_GE(words.size(), 12u) << line;
        EXPECT_NE(words.back().find('.'), std::string::npos) << "the score ends the line: " << line;
        for (size_t k = words.size() - 10; k < words.size() - 1; ++k)
            EXPECT_TRUE(words[k][0] == 'W' || words[k][0] == 'L') << "nine round cells on the line: " << line;
        ++next;
    }
    EXPECT_EQ(next, 101) << "every player's line, in order";
    EXPECT_EQ(headers, pages) << "a header on every page";
}

} // namespace
