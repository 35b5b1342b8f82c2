// The printed pairings of a game list window, printed to PDF and read back as text:
// lists by name with one line per player, board-order sheets with result boxes, team and
// club pages with their minimum, the chosen print order, results and forfeits, a
// cancelled dialog, and every game list printed by one command.
#include "support/CommandOutput.h"
#include "windows/GameList.h"
#include "platform/PlatformPrinter.h"
#include "windows/ResultEntry.h"
#include "model/Settings.h"
#include "windows/SheetsDialog.h"
#include "tournament/windows/TournamentDrive.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool HasPart(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// Each test goes the same way round: PairedRound builds the tournament and opens its game list
// window, Print answers the dialog and prints, and Lines or Pages read back the one PDF that the
// fixture named. The PDF stands for the latest print only, so a test has to take its lines before
// it prints again.
class PairingSheetsTest : public TournamentDrive {
  protected:
    void SetUp() override {
        // The printer is made at start-up: the PDF is named first.
        pdf = folder.File("pairings.pdf");
        PrintToPdf(pdf.c_str());
        TournamentDrive::SetUp();
        // The settings array outlives a test, so the whole of it is kept before the first sixteen
        // switches are cleared; TearDown puts it back. Without that, a test that turns on ratings
        // or teams would change the lines the next one reads.
        std::copy(std::begin(settings), std::end(settings), saved);
        // Ruled sheets, no bye message, names without extras.
        std::fill(settings, settings + 16, FALSE);
    }
    void TearDown() override {
        std::copy(std::begin(saved), std::end(saved), settings);
        TournamentDrive::TearDown();
        PrintToPdf(nullptr);
    }

    // Fifteen players (names P01 ... P15) in one section, round 1 paired: seven games
    // and a bye; teams and clubs as given by player index.
    GameList* PairedRound(const std::vector<std::pair<const char*, const char*>>& teamsAndClubs = {}) {
        t = NewTournament("Spring Open", {{"Open Section", "OPEN"}});
        EXPECT_NE(t, nullptr);
        // EXPECT does not leave the function, and ASSERT cannot stand in one that returns a value,
        // so the null is returned by hand. Callers then stop at their own ASSERT_NE.
        if (!t) return nullptr;
        short id = Line(t, 0).id;
        // The ratings fall by 20 from player to player, from 2200 for P01 to 1920 for P15, so no
        // two are equal. The two-digit names sort as text in the same order as the players were
        // added.
        for (int i = 0; i < 15; i++) {
            char name[8];
            std::snprintf(name, sizeof name, "P%02d", i + 1);
            short record = AddPlayer(t, name, id, static_cast<short>(2200 - 20 * i));
            // The list may be shorter than fifteen: players past its end get neither a team nor a
            // club from here. Player hands out a record that is changed here and takes effect
            // through PutIndividual.
            if (static_cast<size_t>(i) < teamsAndClubs.size()) {
                INDIVIDUAL p = Player(t, record);
                p.base.SetTeam(teamsAndClubs[static_cast<size_t>(i)].first);
                p.base.SetClub(teamsAndClubs[static_cast<size_t>(i)].second);
                t->PutIndividual(record, &p, PutsInformation);
            }
            records.push_back(record);
        }
        return PairAndListRoundOne(t, {0});
    }
    // Prints the window with the dialog answered as given; the printed lines that are
    // not empty.
    std::vector<std::string> Print(GameList* list, const std::string& sheets, const std::string& byName,
                                   const std::string& byTeam, const std::string& teamPages = "",
                                   long grouping = 0, std::vector<long> moves = {}) {
        // The script must be in place before DoPrint, which opens the dialog. Items 4, 6, 8 and 10
        // take the numbers of sheets, lists by name, lists by team and the minimum for team pages;
        // the grouping 0, 1 or 2 presses item 11, 12 or 13.
        ScriptedDialogs::Script& script = dialogs.Expect("SheetsDialog");
        script.Type(4, sheets).Type(6, byName).Type(8, byTeam).Type(10, teamPages).Press(11 + grouping);
        // A move is a row, counted from 0, and its sign the direction: above zero presses 16 (up),
        // otherwise 17. Each row is the one at that moment, so {2, 1} takes the third kind to
        // second place and then, from its new row, to first. Row 0 can only be given to button 17.
        for (long move : moves)
            script.ClickRow(15, move > 0 ? move : -move).Press(move > 0 ? 16 : 17);
        // Item 1 accepts the dialog and so has to come last, after the answers and moves; item 2
        // is the Cancel that other tests press.
        script.Press(1);
        list->Select();
        list->DoPrint();
        return Lines();
    }
    std::vector<std::string> Lines() { return PdfLines(pdf); }
    // The lines naming a player first (the list lines), and their first words.
    static std::vector<std::string> ListNames(const std::vector<std::string>& lines) {
        std::vector<std::string> names;
        for (const std::string& line : lines) {
            std::stringstream in(line);
            std::string word;
            in >> word;
            // The word must be P, a digit and one more character: "P07" counts, while "Page" and
            // "Pairing" are too long. Sheet lines do not count either, as they begin with the
            // board. The cast is needed because isdigit is undefined for negative char values.
            if (word.size() == 3 && word[0] == 'P' && std::isdigit(static_cast<unsigned char>(word[1])))
                names.push_back(word);
        }
        return names;
    }
    // The sheet lines: those naming players without the list's dot leaders (the rules
    // are drawn, not written).
    static bool SheetLine(const std::string& line) {
        // "P0" finds P01 to P09 and "P1" finds P10 to P15, so this only works for the names
        // PairedRound gives. Page headings have neither part and drop out.
        return !HasPart(line, "...") && (HasPart(line, "P0") || HasPart(line, "P1"));
    }
    static std::vector<std::string> SheetGames(const std::vector<std::string>& lines) {
        std::vector<std::string> games;
        for (const std::string& line : lines)
            if (SheetLine(line)) games.push_back(line);
        return games;
    }
    long Pages() { return PdfPages(pdf); }

    Tournament* t = nullptr;
    std::vector<short> records;
    std::string pdf;
    LOGICAL saved[SwitchSettingCount] = {};
};

} // namespace

TEST_F(PairingSheetsTest, ListsByNameAndSheetsCountTheirLinesAsTheRoundHasThem) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 8) << "seven games and the bye";
    GAME bye{};
    for (long row = 0; row < list->Count(); ++row) {
        GAME g{};
        t->GetGame(list->RowGame(row), &g);
        if (g.player2 < 0) bye = g;
    }
    ASSERT_EQ(bye.result, ResultFullBye);
    // A list has one line for each of the 15 players, a sheet one for each of the 8 rows, the bye
    // included. Two copies of the sheet therefore give 16 lines, and an empty number of lists
    // prints none, just as "0" does.
    struct Case {
        const char* sheets;
        const char* byName;
        size_t listLines;
        size_t sheetLines;
    } cases[] = {
        {"1", "0", 0, 8},
        {"0", "1", 15, 0},
        {"1", "1", 15, 8},
        {"2", "", 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheets) + "/" + c.byName);
        std::vector<std::string> lines = Print(list, c.sheets, c.byName, "0");
        ASSERT_FALSE(lines.empty());
        std::vector<std::string> names = ListNames(lines);
        EXPECT_EQ(names.size(), c.listLines);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(SheetGames(lines).size(), c.sheetLines);
        EXPECT_TRUE(HasPart(lines[0], "Spring Open Open Section - Round 1")) << lines[0];
    }
}

TEST_F(PairingSheetsTest, AListLineGivesColourBoardAndOpponentAndTheSheetWhiteFirst) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> lines = Print(list, "1", "1", "0");
    // The list and the sheet as pictures in the build folder, to be looked at.
    CommandOutput("pdftoppm -png -r 60 -f 1 -l 2 '" + pdf + "' '" + BuildPath("pairings") + "'");
    std::vector<std::string> sheet = SheetGames(lines);
    for (long row = 0; row < list->Count(); ++row) {
        GAME g{};
        t->GetGame(list->RowGame(row), &g);
        std::string first = Player(t, g.player1).base.name;
        SCOPED_TRACE(first);
        // The player's own line in the list.
        auto own = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(first, 0) == 0 || HasPart(l.substr(0, 4), first);
        });
        ASSERT_NE(own, lines.end());
        // A negative player2 marks the bye. There is no second record to read and no colour to
        // compare, so the row ends here.
        if (g.player2 < 0) {
            EXPECT_TRUE(HasPart(*own, "BYE")) << *own;
            EXPECT_TRUE(HasPart(*own, "REQUESTED(1.0)")) << *own;
            continue;
        }
        std::string second = Player(t, g.player2).base.name;
        // The white flag tells whether player one has White, so "W 3" means player one has White
        // on board 3. Split at blanks, the list line is name, dot leaders, colour, board and
        // opponent, which is why the colour is looked for at word 2 and the opponent at word 4.
        std::string colour = std::string(g.white ? "W" : "B") + " " + std::to_string(g.board);
        std::stringstream words(*own);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        ASSERT_GE(w.size(), 5u) << *own;
        EXPECT_EQ(w[2] + " " + w[3], colour) << *own;
        EXPECT_EQ(w[4], second) << *own;
        // On the sheet: board, white's name, then black's.
        std::string white = g.white ? first : second, black = g.white ? second : first;
        auto line = std::find_if(sheet.begin(), sheet.end(), [&](const std::string& l) {
            return HasPart(l, std::to_string(g.board) + ".");
        });
        ASSERT_NE(line, sheet.end());
        EXPECT_LT(line->find(white), line->find(black)) << *line;
    }
}

TEST_F(PairingSheetsTest, ResultsShowAsDoneInListsAndAsPointsOnSheets) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    GAME one{}, two{};
    short first = list->RowGame(0), second = list->RowGame(1);
    t->GetGame(first, &one);
    t->GetGame(second, &two);
    one.result = ResultWin;
    two.result = ResultForfeitWin;
    t->PutGame(first, &one, GamePutResult);
    t->PutGame(second, &two, GamePutResult);
    std::vector<std::string> lines = Print(list, "1", "1", "0");
    // Gives the first line of the wanted kind that holds the name. In the list this may be the
    // opponent's line, which does no harm: it tells of the same game and must say DONE as well.
    // With no match the text is empty and the caller's check fails.
    auto lineOf = [&](short record, bool sheet) {
        std::string name = Player(t, record).base.name;
        for (const std::string& l : lines)
            if ((sheet ? SheetLine(l) : !SheetLine(l)) && HasPart(l, name)) return l;
        return std::string();
    };
    for (short record : {one.player1, one.player2, two.player1, two.player2})
        EXPECT_TRUE(HasPart(lineOf(record, false), "DONE")) << lineOf(record, false);
    auto order = [](const std::string& l, const char* a, const char* b) {
        size_t x = l.find(a), y = l.find(b);
        return x != std::string::npos && y != std::string::npos && x < y;
    };
    std::string sheetOne = lineOf(one.player1, true), sheetTwo = lineOf(two.player1, true);
    // Player one won: his points stand on his colour's side.
    EXPECT_TRUE(one.white ? order(sheetOne, "1.0", "0.0") : order(sheetOne, "0.0", "1.0")) << sheetOne;
    EXPECT_TRUE(two.white ? order(sheetTwo, "F1.0", "F0.0") : order(sheetTwo, "F0.0", "F1.0")) << sheetTwo;
    // The open games show empty result boxes.
    long withPoints = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        // "F1.0" also contains "1.0", so the forfeit is counted along with the played game.
        // Exactly two lines may match, which means that the bye's line must not show points
        // either.
        return SheetLine(l) && (HasPart(l, "1.0") || HasPart(l, "0.0"));
    });
    EXPECT_EQ(withPoints, 2);
}

TEST_F(PairingSheetsTest, LongNamesArePrintedWholeWithoutRunningIntoTheNextColumn) {
    t = NewTournament("Spring Open", {{"Open Section", "OPEN"}});
    ASSERT_NE(t, nullptr);
    short id = Line(t, 0).id;
    const char* names[] = {"Wojtaszek-Maximilianowski, Ra", "MMMMMMMMMMMMMM, WWWWWWWWWWWWW",
                           "Abcdefghijklmnopqrstuvwxyz, A", "Short, Al"};
    std::vector<std::string> shown;
    for (int i = 0; i < 4; i++) {
        short rating = static_cast<short>(2200 - 20 * i);
        INDIVIDUAL p = Player(t, AddPlayer(t, names[i], id, rating));
        p.base.SetTeam("POLAND");
        t->PutIndividual(p.recordNumber, &p, PutsInformation);
        // The full text with team and rating, such as "Short, Al (POLAND,2140)" for the fourth
        // player: 2200 less 3 times 20.
        shown.push_back(std::string(names[i]) + " (POLAND," + std::to_string(rating) + ")");
    }
    GameList* list = PairAndListRoundOne(t, {0});
    ASSERT_NE(list, nullptr);
    DecideRound(t, 1);
    // Ratings and team codes beside each name: settings 4 and 5 on sheets, 12 and 13 on
    // lists.
    for (int setting : {SettingSheetRating, SettingSheetTeam, SettingListRating, SettingListTeam})
        settings[setting] = TRUE;
    std::vector<std::string> lines = Print(list, "1", "1", "0");
    CommandOutput("pdftoppm -png -r 60 '" + pdf + "' '" + BuildPath("pairings-long-names") + "'");
    // Each name whole: on its own list line with its team, on its opponent's and on the
    // sheet with its team and rating.
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return HasPart(l, text); });
    };
    for (int i = 0; i < 4; i++) {
        // Lines are counted, not occurrences. The text cut off after the team fits all three
        // lines; the one with the rating fits only two, because the player's own list line does
        // not carry the rating inside the brackets.
        EXPECT_EQ(count(std::string(names[i]) + " (POLAND"), 3) << names[i];
        EXPECT_EQ(count(shown[static_cast<size_t>(i)]), 2) << shown[static_cast<size_t>(i)];
    }
    // The words of each printed line, left to right: none reaches into the next.
    std::string boxes = CommandOutput("pdftotext -bbox '" + pdf + "' -");
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)")re");
    std::map<std::pair<long, long>, std::vector<std::pair<double, double>>> rows; // (page, top)
    long page = 0;
    for (size_t at = boxes.find("<page"); at != std::string::npos; at = boxes.find("<page", at + 1)) {
        std::string one = boxes.substr(at, boxes.find("</page>", at) - at);
        // Words are gathered by page and by their top rounded to a whole point, so tops of 100.2
        // and 100.4 share a row.
        for (std::sregex_iterator w(one.begin(), one.end(), word), end; w != end; ++w)
            rows[{page, std::lround(std::stod((*w)[2]))}].push_back({std::stod((*w)[1]), std::stod((*w)[3])});
        ++page;
    }
    ASSERT_EQ(page, 2) << "the list and the sheet";
    for (auto& [line, words] : rows) {
        // Sorted by left edge, neighbours can be compared in pairs. Half a point of overlap is let
        // through for rounding: a word ending at 120.4 may be followed by one starting at 120.0,
        // but one ending at 120.6 may not.
        std::sort(words.begin(), words.end());
        for (size_t k = 1; k < words.size(); ++k)
            EXPECT_LE(words[k - 1].second, words[k].first + 0.5)
                << "words overlap on page " << line.first + 1 << " at " << line.second;
    }
}

TEST_F(PairingSheetsTest, TeamAndClubPagesKeepTheirMinimumAndGrouping) {
    // P01-P03 team AAA (club C1 for P01, P02), P04-P05 team BBB, the rest no team.
    GameList* list = PairedRound({{"AAA", "C1"}, {"AAA", "C1"}, {"AAA", ""}, {"BBB", ""}, {"BBB", ""}});
    ASSERT_NE(list, nullptr);
    auto pageTitles = [](const std::vector<std::string>& lines) {
        std::vector<std::string> titles;
        for (const std::string& l : lines) {
            size_t at = l.find(", Page ");
            if (at == std::string::npos) continue;
            size_t start = l.find_last_of(' ', l.find_last_not_of(' ', at - 1 - (l[at - 1] == ' ')));
            std::string before = l.substr(0, at);
            // The title is what follows the first gap of three blanks after "Round 1": a heading
            // ending in "Round 1      Club C1, Page 1" gives "Club C1", whose single blank is no
            // gap.
            size_t gap = before.find("   ", before.find("Round 1"));
            titles.push_back(before.substr(before.find_first_not_of(' ', gap)));
            (void)start;
        }
        return titles;
    };
    // With a minimum of 2 both teams get a page (3 + 2 lines); with 3 only AAA does. Grouping 1
    // adds the club page yet still gives 5 lines, not 7, so P01 and P02 are not listed under both
    // team and club. Grouping 2 prints clubs alone.
    struct Case {
        const char* minimum;
        long grouping;
        std::vector<std::string> titles;
        size_t lines;
    } cases[] = {
        {"2", 0, {"AAA", "BBB"}, 5},
        {"3", 0, {"AAA"}, 3},
        {"1", 1, {"AAA", "BBB", "Club C1"}, 5},
        {"1", 2, {"Club C1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minimum) + " grouping " + std::to_string(c.grouping));
        std::vector<std::string> lines = Print(list, "0", "0", "0", c.minimum, c.grouping);
        std::vector<std::string> titles = pageTitles(lines);
        // The titles are compared in sorted order, so the order of the pages is not tested here.
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(ListNames(lines).size(), c.lines);
        EXPECT_EQ(Pages(), static_cast<long>(c.titles.size()));
    }
}

TEST_F(PairingSheetsTest, TheOrderChosenInTheDialogIsThePrintOrderAndIsKept) {
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    auto firstOf = [](const std::vector<std::string>& lines, const char* what) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (HasPart(lines[i], what)) return static_cast<long>(i);
        return -1L;
    };
    std::vector<std::string> lines = Print(list, "1", "1", "0");
    EXPECT_LT(firstOf(lines, "Pairing List, Page 1"), firstOf(lines, "Pairing Sheet, Page 1"));
    // "Board Order" moved up twice: the sheet comes first, now and the next time.
    lines = Print(list, "1", "1", "0", "", 0, {2, 1});
    // firstOf gives -1 for a heading that is not there, so this makes sure the list was still
    // printed and not merely displaced by the sheet.
    EXPECT_GE(firstOf(lines, "Pairing List, Page 1"), 0);
    EXPECT_LT(firstOf(lines, "Pairing Sheet, Page 1"), firstOf(lines, "Pairing List, Page 1"));
    EXPECT_EQ(LastAnswers().sheetOrder[0], SheetBoardOrder);
    // The dialog is scripted directly, since Print would accept it. The checks run while it is
    // open and show that it starts with the answers of the last accepted print.
    dialogs.Expect("SheetsDialog")
        .Then([](EDialog& d) {
            EXPECT_EQ(d.ItemText(4), "1");
            EXPECT_EQ(d.ItemText(6), "1");
            EXPECT_EQ(d.ItemText(10), "");
        })
        .Press(2);
    // The PDF of the print before is removed first; otherwise Lines would read that one and could
    // not show that Cancel wrote nothing.
    std::remove(pdf.c_str());
    list->DoPrint();
    EXPECT_TRUE(Lines().empty()) << "Cancel prints nothing";
}

TEST_F(PairingSheetsTest, PrintAllAndCloseAllAreOnOnlyWithAGameListAndActOnEveryOne) {
    application->RefreshMenus();
    for (long code : {CmdPrintAllGameLists, CmdCloseGameLists})
        EXPECT_FALSE(Enabled(code)) << code;
    GameList* list = PairedRound();
    ASSERT_NE(list, nullptr);
    Choose(10309); // a second window over the same round
    ASSERT_NE(CurrentGameList, list);
    // One window printed first: Print All then prints its own job's pages only.
    ASSERT_EQ(SheetGames(Print(list, "1", "", "")).size(), 8u);
    // A single script serves both windows: the command asks once and uses the answers for each
    // list.
    dialogs.Expect("SheetsDialog").Type(4, "1").Press(1);
    Choose(CmdPrintAllGameLists);
    std::vector<std::string> lines = Lines();
    // Two windows of 8 lines make 16 on 2 pages. Had the earlier print stayed in the job, there
    // would be 24 lines on 3 pages.
    EXPECT_EQ(SheetGames(lines).size(), 16u);
    EXPECT_EQ(Pages(), 2);
    long firstPages = std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return HasPart(l, "Pairing Sheet, Page 1"); });
    EXPECT_EQ(firstPages, 2) << "each window starts at page 1";

    // Only the first window is marked to be kept. The comparison with a list of exactly that one
    // window also proves that the second was closed.
    list->DoToggleKeepOpen();
    Choose(CmdCloseGameLists);
    std::vector<EDocument*> lists;
    for (EDocument* d = application->FirstDoc(); d; d = d->NextCreated())
        if (dynamic_cast<GameList*>(d)) lists.push_back(d);
    EXPECT_EQ(lists, std::vector<EDocument*>{list}) << "the kept window stays";
}

TEST_F(PairingSheetsTest, TheDialogIsDrawnForLooking) {
    PairedRound();
    dialogs.Expect("SheetsDialog")
        .Then([](EDialog&) {
            // The picture has to be taken inside the script, while DoPrint holds the dialog open;
            // after the Cancel there would be no visible dialog to grab.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->grab().save(QString::fromStdString(BuildPath("SheetsDialog.png")));
        })
        .Press(2);
    CurrentGameList->DoPrint();
    EXPECT_EQ(dialogs.Runs().back(), "SheetsDialog");
}
