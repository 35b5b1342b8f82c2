// The data window through the running application: a prize list opened from a CSV file,
// set as the prize list and read by prize distribution, the role gone with the window,
// the file saved back as it was read (an ID with its zeros), a file another program
// changed replaced only when the director says so, and the points of a player list
// added up in it, plain and through a look-up table.
#include "base/FileStamp.h"
#include "pairing/PrizeList.h"
#include "support/CommandOutput.h"
#include "windows/LastAnswers.h"
#include "windows/PlayerList.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ZelvoData.h"
#include "windows/ZelvoReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <fstream>
#include <string>
#include <vector>

namespace {

class DataWindowTest : public TournamentDrive {
  protected:
    // A data window over a file of the kind (comma-delimited unless told), opened from
    // the menu.
    ZelvoData* OpenData(const std::string& name, const std::string& text, long kind = 122) {
        return OpenDataFile(folder.Write(name, text), kind);
    }
    ZelvoData* OpenDataFile(const std::string& path, long kind) {
        panels.ChooseKind(path, kind);
        dialogs.Expect("DataImportDialog").Press(1);
        Choose(CmdOpenDataFile);
        auto* data = dynamic_cast<ZelvoData*>(application->GetActiveDoc());
        EXPECT_NE(data, nullptr);
        if (data) application->ApplLoopTask();
        return data;
    }
    // The table's rows, cells joined by "|", numbers with one decimal place.
    static std::vector<std::string> Rows(const SPREADREPORT& table) {
        long rows = 0, cols = 0;
        table.GetContentBounds(rows, cols);
        std::vector<std::string> out;
        for (long r = 0; r < rows; ++r) {
            std::string line;
            for (long c = 0; c < cols; ++c) {
                SPRDCELL cell;
                std::string text;
                if (table.RetrieveCell(r, c, &cell)) {
                    char number[32];
                    if (cell.type == SprdText) text = cell.value.text;
                    if (cell.type == SprdInteger || cell.type == SprdReal) {
                        std::snprintf(number, sizeof number, "%.1f",
                                      cell.type == SprdInteger ? static_cast<double>(cell.value.integer)
                                                               : cell.value.real);
                        text = number;
                    }
                }
                line += (c ? "|" : "") + text;
            }
            out.push_back(line);
        }
        return out;
    }
    // A tournament whose players have these scores (half points) from byes; its player
    // list open.
    PlayerList* Players(const std::vector<std::pair<const char*, short>>& players) {
        t = NewTournament("Spring Open", {{"Open Section", "OPEN"}});
        short id = Line(t, 0).id;
        for (const auto& [name, score] : players) {
            short record = AddPlayer(t, name, id, 1800);
            short left = score;
            for (short r = 1; left > 0; ++r) {
                GAME g{};
                g.player1 = record;
                g.player2 = -1;
                g.round1 = g.round2 = r;
                g.board = -1;
                g.white = 1;
                g.result = left >= 2 ? ResultFullBye : ResultHalfEach;
                left = static_cast<short>(left - (left >= 2 ? 2 : 1));
                long n = t->AddGameRecord(&g, nullptr, FALSE);
                INDIVIDUAL p = Player(t, record);
                p.games[r - 1] = static_cast<int16_t>(n);
                t->PutIndividual(record, &p, PutsGames);
            }
            INDIVIDUAL p = Player(t, record);
            p.score = score;
            t->PutIndividual(record, &p, PutsQuiet);
        }
        Select(t, {0});
        Choose(10307);
        application->ApplLoopTask();
        return CurrentPlayerList;
    }

    SectionsWindow* t = nullptr;
};

TEST_F(DataWindowTest, APrizeListFromAFileServesPrizeDistributionWhileItIsOpen) {
    PlayerList* list = Players({{"Alpha", 8}, {"Bravo", 6}, {"Charlie", 2}});
    ASSERT_NE(list, nullptr);
    ZelvoData* prizes = OpenData("prizes.csv", "Value,Description\r\n100,First\r\n50,Second\r\n");
    ASSERT_NE(prizes, nullptr);
    char title[WindowTitleSize];
    prizes->GetTitle(title);
    EXPECT_STREQ(title, "prizes.csv");
    EXPECT_EQ(Rows(*prizes), (std::vector<std::string>{"100.0|First", "50.0|Second"}))
        << "the first row heads";
    auto* window = static_cast<QWidget*>(prizes->PlatformWindow());
    window->resize(500, 200);
    application->ApplLoopTask();
    EXPECT_TRUE(window->grab().save(QString::fromStdString(BuildPath("data_window.png"))));

    // Before it is the prize list, distribution says what is missing.
    t->Select();
    Select(t, {0});
    alerts.ExpectAlert();
    Choose(10213);
    EXPECT_EQ(alerts.Last(), "You need to set a Data Window as the prize list");

    prizes->Select();
    Choose(CmdUseAsPrizes);
    EXPECT_EQ(CurrentPrize, prizes);
    t->Select();
    Select(t, {0});
    Choose(10213);
    auto* report = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(report, nullptr);
    // The winners' lines: Alpha takes the first prize, Bravo the second.
    std::vector<std::string> winners;
    for (const std::string& row : Rows(*report))
        if (row.rfind("Alpha", 0) == 0 || row.rfind("Bravo", 0) == 0) winners.push_back(row);
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(winners[0].substr(0, 5), "Alpha");
    EXPECT_NE(winners[0].find("100"), std::string::npos) << winners[0];
    EXPECT_EQ(winners[1].substr(0, 5), "Bravo");
    EXPECT_NE(winners[1].find("50"), std::string::npos) << winners[1];

    // Closed, the window takes its role with it.
    prizes->DoClose();
    EXPECT_EQ(CurrentPrize, nullptr);
}

TEST_F(DataWindowTest, SavingWritesTheFileBackAsItWasRead) {
    std::string text = "Name,Pts\r\n\"Lee, Ann\",3.5\r\nBo,2\r\n";
    ZelvoData* data = OpenData("totals.csv", text);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->FormatKind(), 122);
    std::string path = data->FilePath();
    std::remove(path.c_str());
    Choose(CmdSave);
    std::string back = CommandOutput("/usr/bin/python3 -c \"import csv, sys\n"
                                     "print(list(csv.reader(open(sys.argv[1], newline=''))))\" '" +
                                     path + "'");
    EXPECT_EQ(back, "[['Name', 'Pts'], ['Lee, Ann', '3.5'], ['Bo', '2']]\n");
}

// Another program added a line to the open file: Save asks before replacing it. No keeps
// that program's file, Yes writes the window's table. What the window writes itself, by
// Save or by Save As over its own file, is no outside change; Save As to another name
// leaves the window on its own file, whose outside change Save still asks about.
TEST_F(DataWindowTest, AFileChangedByAnotherProgramIsReplacedOnlyWhenTheDirectorSaysSo) {
    // As the window writes it, so that each save's bytes are known.
    const std::string text = "\"Name\",\"Pts\"\n\"Bo\",2\n";
    ZelvoData* data = OpenData("totals.csv", text);
    ASSERT_NE(data, nullptr);
    const std::string path = data->FilePath();
    auto addLine = [&path] { std::ofstream(path, std::ios::binary | std::ios::app) << "Cy,3\n"; };
    const std::string question = "\"" + path + "\"" + ChangedOutsideText;
    addLine();
    const std::string outside = TempFolder::Read(path);
    alerts.Answer(0);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(), question);
    EXPECT_EQ(TempFolder::Read(path), outside) << "No keeps the other program's line";
    alerts.Answer(1);
    Choose(CmdSave);
    EXPECT_EQ(TempFolder::Read(path), text);
    size_t asked = alerts.Texts().size();
    Choose(CmdSave);
    panels.ChooseKind(path, 122);
    Choose(CmdSaveAs);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Texts().size(), asked) << "the window's own writing asks nothing";

    addLine();
    panels.ChooseKind(folder.File("copy.csv"), 122);
    Choose(CmdSaveAs);
    EXPECT_EQ(TempFolder::Read(folder.File("copy.csv")), text);
    alerts.Answer(0);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(), question);
    EXPECT_EQ(TempFolder::Read(path), text + "Cy,3\n");
}

// A director who opens a roster and saves it unchanged gets the file back: an ID's zeros
// and a telephone number's digits are kept as written, while the amounts stay numbers
// that a prize list counts. The file saved reads back to the same cells, and Import
// Data of it keeps the zeros too.
TEST_F(DataWindowTest, IdentifiersAreSavedAsTheyWereRead) {
    const std::string tabs = "Name\tID\tZIP\tPhone\tValue\n"
                             "Ann\t01234567\t02134\t15551234567\t100\n"
                             "Bo\t00012345\t10001\t5551234\t50\n"
                             "Cy\t123456789\t60601\t3125550100\t0\n";
    const struct {
        long kind;
        const char* name;
        std::string text;
        std::string saved;
    } files[] = {
        {122, "roster.csv",
         "Name,ID,ZIP,Phone,Value\r\n"
         "Ann,01234567,02134,15551234567,100\r\n"
         "Bo,00012345,10001,5551234,50\r\n"
         "Cy,123456789,60601,3125550100,0\r\n",
         "\"Name\",\"ID\",\"ZIP\",\"Phone\",\"Value\"\n"
         "\"Ann\",\"01234567\",\"02134\",\"15551234567\",100\n"
         "\"Bo\",\"00012345\",10001,5551234,50\n"
         "\"Cy\",123456789,60601,\"3125550100\",0\n"},
        {123, "roster.txt", tabs, tabs},
    };
    const std::vector<std::string> cells = {"Ann|01234567|02134|15551234567|100.0",
                                            "Bo|00012345|10001.0|5551234.0|50.0",
                                            "Cy|123456789.0|60601.0|3125550100|0.0"};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ZelvoData* data = OpenData(f.name, f.text, f.kind);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Rows(*data), cells);
        std::vector<PRIZEDATA> prizes;
        ASSERT_TRUE(ReadPrizeList(data, prizes));
        ASSERT_EQ(prizes.size(), 3u);
        EXPECT_EQ(prizes[0].value, 100);
        EXPECT_EQ(prizes[1].value, 50);
        const std::string path = data->FilePath();
        Choose(CmdSave);
        EXPECT_EQ(TempFolder::Read(path), f.saved);

        ZelvoData* again = OpenDataFile(path, f.kind);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Rows(*again), cells);
        panels.ChooseKind(path, f.kind);
        dialogs.Expect("DataImportDialog").Press(1);
        // No menu item carries it; the dispatcher takes it.
        application->MenuRespond(CmdImportData);
        EXPECT_EQ(Rows(*again),
                  (std::vector<std::string>{"Name|ID|ZIP|Phone|Value", cells[0], cells[1], cells[2]}))
            << "the file's rows over the window's";
        again->DoGoAway();
        data->DoGoAway();
    }
}

// A recent workbook reopens with its number cells as the sheet shows them where they
// are identifiers (zero-padded, or too long for an amount), and as numbers elsewhere.
TEST_F(DataWindowTest, ARecentWorkbookKeepsTheZerosItsSheetShows) {
    std::string workbook =
        std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/written-openpyxl.xlsx";
    EXPECT_TRUE(application->MRUOpen(workbook.c_str(), 126));
    auto* data = dynamic_cast<ZelvoData*>(application->GetActiveDoc());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Rows(*data), (std::vector<std::string>{"Ng, Al|01234567|00501|123.9|1234567890123456|1800.0",
                                                     "Orr, Di|007|02134|1.5|10000000000000000000|1850",
                                                     "Poe, Ed|12345.0|02134|-42.0|00501.5|1900.0"}));
}

// Another program changes the window's file while the Save As panel is open, and the
// table goes to another file: that change is no writing of the window's, and the next
// Save asks before replacing it.
TEST_F(DataWindowTest, AChangeMadeWhileSaveAsWritesElsewhereIsStillAskedAbout) {
    const std::string text = "\"Name\",\"Pts\"\n\"Bo\",2\n";
    ZelvoData* data = OpenData("totals.csv", text);
    ASSERT_NE(data, nullptr);
    const std::string path = data->FilePath();
    panels.ChooseKind(folder.File("copy.csv"), 122);
    panels.WhileOpen([&path] { std::ofstream(path, std::ios::binary | std::ios::app) << "Cy,3\n"; });
    Choose(CmdSaveAs);
    EXPECT_EQ(TempFolder::Read(folder.File("copy.csv")), text);
    alerts.Answer(0);
    Choose(CmdSave);
    EXPECT_EQ(alerts.Last(), "\"" + path + "\"" + ChangedOutsideText);
    EXPECT_EQ(TempFolder::Read(path), text + "Cy,3\n") << "No keeps the other program's line";
}

TEST_F(DataWindowTest, APlayerListsPointsAreAddedUpByName) {
    PlayerList* list = Players({{"Smith, John", 7}, {"Newcomer, Ned", 4}});
    ASSERT_NE(list, nullptr);
    ZelvoData* data = OpenData("totals.csv", "Name,Pts\r\n\"Smith, John\",10\r\n\"Other, Olga\",4\r\n");
    ASSERT_NE(data, nullptr);
    data->Select();
    Choose(CmdAddPoints);
    // John adds his 3.5; Ned, not in the table, gets a row of his own with his 2.
    EXPECT_EQ(Rows(*data),
              (std::vector<std::string>{"Smith, John|13.5", "Other, Olga|4.0", "Newcomer, Ned|2.0"}));
    EXPECT_TRUE(data->Changed());
    // Closing asks to save; Cancel keeps the window.
    alerts.Answer(-1);
    EXPECT_FALSE(data->IsCloseOK());
    EXPECT_NE(alerts.Last().find("Save Changes Before Close?"), std::string::npos);
}

// Points added, then Close: Save? Yes, and No to replacing the file another program
// changed meanwhile. Nothing is saved, so nothing closes: the window stays with its
// points, still to be saved, and the file stays the other program's.
TEST_F(DataWindowTest, NoToReplacingAChangedFileKeepsTheWindowAndItsPoints) {
    PlayerList* list = Players({{"Smith, John", 7}});
    ASSERT_NE(list, nullptr);
    ZelvoData* data = OpenData("totals.csv", "Name,Pts\r\n\"Smith, John\",10\r\n");
    ASSERT_NE(data, nullptr);
    data->Select();
    Choose(CmdAddPoints);
    const std::vector<std::string> added = {"Smith, John|13.5"};
    ASSERT_EQ(Rows(*data), added);
    const std::string path = data->FilePath();
    std::ofstream(path, std::ios::binary | std::ios::app) << "Cy,3\r\n";
    const std::string outside = TempFolder::Read(path);
    // Taken while the window lives: a closed one is no document to convert.
    const EDocument* window = data;
    alerts.Answer(1);
    alerts.Answer(0);
    Choose(CmdClose);
    ASSERT_GE(alerts.Texts().size(), 2u);
    EXPECT_EQ(alerts.Texts().end()[-2], "totals.csv\nSave Changes Before Close?");
    EXPECT_EQ(alerts.Last(), "\"" + path + "\"" + ChangedOutsideText);
    ASSERT_TRUE(application->IsRegistered(window)) << "the window closed unsaved";
    EXPECT_EQ(CurrentData, data);
    EXPECT_TRUE(data->Changed());
    EXPECT_EQ(Rows(*data), added);
    EXPECT_EQ(TempFolder::Read(path), outside);
}

TEST_F(DataWindowTest, ALookUpTableGivesTheValueOfAScoreUnderTheUpdateCode) {
    PlayerList* list = Players({{"Alpha", 7}, {"Bravo", 4}});
    ASSERT_NE(list, nullptr);
    ZelvoData* lookup = OpenData("grandprix.csv", "ID,Pts,Value\r\nGP,3.5,20\r\nGP,2.5,10\r\nXX,2,99\r\n");
    ASSERT_NE(lookup, nullptr);
    Choose(CmdUseAsLookup);
    ZelvoData* data = OpenData("totals.csv", "Name,Pts\r\nAlpha,5\r\n");
    ASSERT_NE(data, nullptr);
    dialogs.Expect("UpdateDBDialog")
        .Then([](EDialog&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->grab().save(QString::fromStdString(BuildPath("UpdateDBDialog.png")));
        })
        .Type(UpdateDBCodeItem, "GP")
        .Press(1);
    Choose(CmdAddPoints);
    EXPECT_STREQ(LastAnswers().updateCode, "GP");
    // Alpha's 3.5 is worth 20; Bravo's 2 has no row under GP and adds nothing.
    EXPECT_EQ(Rows(*data), (std::vector<std::string>{"Alpha|25.0", "Bravo|0.0"}));
    // Cancel in the dialog stops the command.
    std::vector<std::string> before = Rows(*data);
    dialogs.Expect("UpdateDBDialog").Press(2);
    Choose(CmdAddPoints);
    EXPECT_EQ(Rows(*data), before);
    // The roles go with the windows, however they close.
    lookup->DoGoAway();
    EXPECT_EQ(CurrentLookup, nullptr);
}

TEST_F(DataWindowTest, ANameCloseToOneInTheTableIsAskedAbout) {
    PlayerList* list = Players({{"Smith, Jack", 2}});
    ASSERT_NE(list, nullptr);
    ZelvoData* data = OpenData("totals.csv", "Name,Pts\r\n\"Smith, John\",1\r\n");
    ASSERT_NE(data, nullptr);
    char a[] = "Smith, John", b[] = "Smith, Jack";
    double similarity = NameDiffFnc(b, a);
    ASSERT_GT(similarity, 0.7) << "the names must be close enough to be asked about";
    ASSERT_LT(similarity, 0.9);
    struct Row {
        int answer;
        std::vector<std::string> rows;
    };
    const Row rows[] = {
        {1, {"Smith, John|2.0"}},                    // the same person
        {0, {"Smith, John|2.0", "Smith, Jack|1.0"}}, // another: a row of her own
    };
    for (const Row& row : rows) {
        alerts.Answer(row.answer);
        data->Select();
        Choose(CmdAddPoints);
        EXPECT_EQ(alerts.Last(), "Are Smith, John and Smith, Jack the same person?");
        EXPECT_EQ(Rows(*data), row.rows) << row.answer;
    }
}

TEST_F(DataWindowTest, ARecentWorkbookReopensAsADataWindow) {
    std::string workbook = std::string(ZELVO_TEST_DATA) + "/framework/interchange/fixtures/players-lo.xlsx";
    EXPECT_TRUE(application->MRUOpen(workbook.c_str(), 126));
    auto* data = dynamic_cast<ZelvoData*>(application->GetActiveDoc());
    ASSERT_NE(data, nullptr);
    char title[WindowTitleSize];
    data->GetTitle(title);
    EXPECT_STREQ(title, "players-lo.xlsx");
    EXPECT_EQ(data->FormatKind(), 126);
    long rows = 0, cols = 0;
    data->GetContentBounds(rows, cols);
    EXPECT_GT(rows, 0);
    // A recent file that is gone is passed over without a word; a comma-delimited one
    // is not reopened from the list.
    EXPECT_TRUE(application->MRUOpen(folder.File("gone.xlsx").c_str(), 126));
    EXPECT_EQ(application->GetActiveDoc(), data);
    EXPECT_FALSE(application->MRUOpen(folder.Write("list.csv", "Name\r\nA\r\n").c_str(), 122));
}

} // namespace
