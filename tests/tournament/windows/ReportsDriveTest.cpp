// A director's evening through the running application: a new tournament of two
// sections, sixty players (some typed into the player dialog, some pasted from a CSV
// file as a spreadsheet copies it, the rest imported from a CSV file), five rounds paired from the menu with
// their results typed into the game lists, a forfeit that withdraws a player and a corrected result, then the
// standings and prize reports, the crosstables printed to PDF, the standings exported as CSV, as an XML
// spreadsheet and as an Excel 2007 workbook and read back by Python, and the tournament saved, reopened and
// saved again byte for byte.
#include "support/CommandOutput.h"
#include "tournament/windows/GameListKeys.h"
#include "platform/PlatformPrinter.h"
#include "windows/PlayerImport.h"
#include "windows/PlayerList.h"
#include "pairing/PrizeOptions.h"
#include "tournament/windows/TournamentDrive.h"
#include "windows/ZelvoReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Bytes(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

constexpr long Rounds = 5;

class ReportsDriveTest : public TournamentDrive {
  protected:
    void SetUp() override {
        // The application's printer prints to this file from its start.
        pdf = folder.File("crosstables.pdf");
        PrintToPdf(pdf.c_str());
        TournamentDrive::SetUp();
    }
    void TearDown() override {
        TournamentDrive::TearDown();
        PrintToPdf(nullptr);
    }

    static short Rating(const std::string& section, int p) {
        return static_cast<short>((section == "Open" ? 2100 : 1500) - p * 13);
    }
    static std::string Name(const std::string& section, int p) {
        return section + " Player " + std::to_string(p) + ", Given";
    }
    // The player list of the section on the line, opened from the menu.
    PlayerList* OpenList(long line) {
        Select(t, {line});
        Choose(10307);
        application->ApplLoopTask();
        return CurrentPlayerList;
    }
    // Players from..to-1 of the section written to a CSV file, which a spreadsheet opens
    // (Python's csv module stands in) and copies as tab-separated rows; pasted into the
    // section's list.
    void PasteFromCsv(PlayerList* list, const std::string& section, int from, int to) {
        std::string csv = folder.File(section + ".csv");
        {
            std::ofstream out(csv, std::ios::binary);
            out << "Name,ID,Rate\r\n";
            for (int p = from; p < to; ++p)
                out << '"' << Name(section, p) << "\"," << 12000000 + p << ',' << Rating(section, p)
                    << "\r\n";
        }
        std::string rows =
            CommandOutput("/usr/bin/python3 -c \"import csv, sys\n"
                          "for row in csv.reader(open(sys.argv[1], newline='')): print('\\t'.join(row))\" '" +
                          csv + "'");
        ASSERT_EQ(std::count(rows.begin(), rows.end(), '\n'), to - from + 1) << rows;
        theAppl->ClipboardOpen(1);
        theAppl->ClipboardPutText(rows.c_str(), static_cast<long>(rows.size()));
        theAppl->ClipboardClose();
        list->Select();
        list->SetMenusChanged(TRUE);
        Choose(CmdPaste);
    }
    // Pairs the next round of both sections from the menu.
    void PairRound(long round) {
        Select(t, {0, 1});
        for (int s = 0; s < 2; ++s) {
            auto& script = dialogs.Expect("RoundToPairDialog");
            if (round == 1) script.Press(17);
            script.Press(1);
        }
        Choose(10301);
        EXPECT_EQ(Line(t, 0).roundsPaired, round);
        EXPECT_EQ(Line(t, 1).roundsPaired, round);
    }
    // Lists the round of the section on the line and types every result, top to bottom:
    // the higher rated player wins, every fifth game is drawn, a bye is passed over.
    GameList* EnterResults(long line) {
        Select(t, {line});
        Choose(10309);
        GameList* list = CurrentGameList;
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        application->ApplLoopTask();
        long rows = 0, cols = 0;
        list->GetDimensions(rows, cols);
        PickGameRow(list, 0);
        for (long row = 0; row < rows; row++) {
            GAME g{};
            t->GetGame(list->RowGame(row), &g);
            if (g.player2 < 0) {
                TypeGameKey(list, 'n');
                continue;
            }
            short white = g.white ? g.player1 : g.player2, black = g.white ? g.player2 : g.player1;
            short whiteRating = RatingCodeOut(Player(t, white).base.mainRating),
                  blackRating = RatingCodeOut(Player(t, black).base.mainRating);
            TypeGameKey(list, row % 5 == 4 ? 'd' : whiteRating > blackRating ? 'w' : 'l');
        }
        EXPECT_EQ(list->Selected(), 0) << "after the last row nothing is chosen";
        return list;
    }
    // Every player of the section on the line has a game or a bye in the round, or is
    // withdrawn; no game waits for a result.
    void CheckRound(long line, long round) {
        short id = Line(t, line).id;
        for (short n = 0; n < t->PlayerCount(); ++n) {
            INDIVIDUAL p = Player(t, n);
            if (p.section != id || p.status != 0) continue;
            GAME g;
            ASSERT_TRUE(t->GetGame(p.Game(round), &g)) << p.base.name << " round " << round;
            EXPECT_NE(g.result, ResultNone) << p.base.name << " round " << round;
        }
    }

    std::string pdf;
    SectionsWindow* t = nullptr;
};

TEST_F(ReportsDriveTest, ADirectorPairsFiveRoundsAndHandsOutTheReports) {
    t = NewTournament("Spring", {{"Open", "OPEN"}, {"Reserve", "RES"}});
    ASSERT_NE(t, nullptr);

    // Six Open players typed into the player dialog, the other fifty-four pasted.
    PlayerList* openList = OpenList(0);
    ASSERT_NE(openList, nullptr);
    for (int p = 0; p < 6; ++p)
        dialogs.Expect("NewPlayerDialog")
            .Type(4, Name("Open", p).c_str())
            .Type(12, std::to_string(Rating("Open", p)).c_str())
            .Press(1);
    dialogs.Expect("NewPlayerDialog").Press(2);
    Choose(10401);
    EXPECT_EQ(openList->Count(), 6);
    PasteFromCsv(openList, "Open", 6, 30);
    EXPECT_EQ(openList->Count(), 30);
    // The Reserve's thirty come with Players > Import from a CSV file whose "Sect" column
    // holds the section's import tag.
    {
        long record = t->SectionLines().GetItemInfo(1);
        SECTION reserveSection;
        t->GetSection(record, &reserveSection);
        reserveSection.importTag = 'R';
        t->PutSection(record, &reserveSection);
        std::ofstream out(folder.File("reserve.csv"), std::ios::binary);
        out << "Name,ID,Rate,Sect\r\n";
        for (int p = 0; p < 30; ++p)
            out << '"' << Name("Reserve", p) << "\"," << 12000000 + p << ',' << Rating("Reserve", p)
                << ",R\r\n";
    }
    panels.Choose(folder.File("reserve.csv"), 0);
    dialogs.Expect("PickFieldDialog").Choose(PickFieldDialogClass::SectionItem, 4).Press(1);
    Choose(CmdImportPlayers);
    PlayerList* reserveList = OpenList(1);
    ASSERT_NE(reserveList, nullptr);
    EXPECT_EQ(reserveList->Count(), 30);
    // An imported player keeps the comma of his quoted name, his ID and his rating.
    bool found = false;
    for (short n = 0; n < t->PlayerCount(); ++n) {
        INDIVIDUAL p = Player(t, n);
        if (std::string(p.base.name) != Name("Reserve", 12)) continue;
        found = true;
        EXPECT_STREQ(p.base.memberId, "12000012");
        EXPECT_EQ(RatingCodeOut(p.base.mainRating), Rating("Reserve", 12));
        EXPECT_EQ(p.section, Line(t, 1).id);
    }
    EXPECT_TRUE(found);
    openList->DoGoAway();
    reserveList->DoGoAway();

    short withdrawn = -1;
    for (long round = 1; round <= Rounds; ++round) {
        PairRound(round);
        for (long line = 0; line < 2; ++line) {
            GameList* list = EnterResults(line);
            ASSERT_NE(list, nullptr);
            if (round == 3 && line == 0) {
                // The last game of the round is a forfeit that withdraws the absent player.
                long rows = 0, cols = 0;
                list->GetDimensions(rows, cols);
                GAME g{};
                t->GetGame(list->RowGame(rows - 1), &g);
                withdrawn = g.white ? g.player2 : g.player1;
                PickGameRow(list, rows - 1);
                dialogs.Expect("ResultsDialog").Press(9).Press(1);
                Choose(10501);
                EXPECT_NE(Player(t, withdrawn).status, 0);
            }
            if (round == Rounds && line == 1) {
                // A result reported wrongly is corrected to a draw.
                PickGameRow(list, 0);
                dialogs.Expect("ResultsDialog").Press(6).Press(1);
                Choose(10501);
                GAME g{};
                t->GetGame(list->RowGame(0), &g);
                EXPECT_EQ(g.result, ResultDraw);
            }
            list->DoGoAway();
            CheckRound(line, round);
        }
    }
    ASSERT_GE(withdrawn, 0);
    EXPECT_EQ(Player(t, withdrawn).Game(4), NoRecord) << "the withdrawn player is not paired again";

    // Standings and prize lists of both sections.
    t->SectionLines().SelectAll(TRUE);
    t->SetMenusChanged(TRUE);
    dialogs.Expect("PrizeDialog").Type(5, "10").Press(1);
    dialogs.Expect("PrizeDialog").Press(1);
    Choose(10210);
    auto* reserve = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(reserve, nullptr) << "the last report window is the active one";
    char title[WindowTitleSize];
    reserve->GetTitle(title);
    EXPECT_STREQ(title, "Standings:RES");

    // Crosstables of both sections in one print job.
    Choose(10209);
    std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    size_t open = text.find("Spring -- Open"), res = text.find("Spring -- Reserve");
    EXPECT_NE(open, std::string::npos);
    EXPECT_NE(res, std::string::npos);
    EXPECT_LT(open, res) << "the sections in the window's order";
    EXPECT_NE(text.find("Open Player 0"), std::string::npos);

    // The federation's reports from the menu: neither section is FIDE rated, and stays so.
    t->Select();
    alerts.Answer(0);
    alerts.Answer(0);
    Choose(10702);
    auto* fide = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(fide, nullptr);
    fide->GetTitle(title);
    EXPECT_STREQ(title, "FIDE Rating Report");
    EXPECT_EQ(alerts.Last(), "Should section Reserve be FIDE rated?");
    t->Select();
    Choose(10703);
    auto* norms = dynamic_cast<ZelvoReport*>(application->GetActiveDoc());
    ASSERT_NE(norms, nullptr);
    norms->GetTitle(title);
    EXPECT_STREQ(title, "FIDE Norm Information");

    // The standings exported and read back by outside readers.
    std::string csv = folder.File("reserve.csv"), xml = folder.File("reserve.xml");
    reserve->ExportToSelectedFile(csv.c_str(), 122, FALSE);
    reserve->ExportToSelectedFile(xml.c_str(), 131, FALSE);
    std::string fromCsv =
        CommandOutput("/usr/bin/python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1]))); "
                      "print(len(r)); print('|'.join(r[0])); print(r[1][1])\" '" +
                      csv + "'");
    std::string fromXml = CommandOutput(
        "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
        "n='{urn:schemas-microsoft-com:office:spreadsheet}'; "
        "r=[[d.text or '' for d in row.iter(n+'Data')] for row in E.parse(sys.argv[1]).iter(n+'Row')]; "
        "print(len(r)); print('|'.join(r[0])); print(r[1][1])\" '" +
        xml + "'");
    EXPECT_EQ(fromCsv.substr(0, fromCsv.find('\n') + 1), fromXml.substr(0, fromXml.find('\n') + 1))
        << "both readers see the same rows: " << fromCsv << " / " << fromXml;
    EXPECT_NE(fromCsv.find("Place|Name/Team|Rate|Score"), std::string::npos) << fromCsv;
    EXPECT_NE(fromXml.find("Place|Name/Team|Rate|Score"), std::string::npos) << fromXml;
    EXPECT_NE(fromCsv.find("Reserve Player 0"), std::string::npos) << fromCsv;
    EXPECT_NE(fromXml.find("Reserve Player 0"), std::string::npos) << fromXml;
    // The workbook read by openpyxl holds the CSV's cells, cell for cell: the same text,
    // or the same number where the workbook stores one.
    std::string xlsx = folder.File("reserve.xlsx");
    reserve->ExportToSelectedFile(xlsx.c_str(), 126, FALSE);
    std::string compared = CommandOutput(
        "/usr/bin/python3 -c \"import csv, sys, openpyxl\n"
        "rows = list(csv.reader(open(sys.argv[1])))\n"
        "sheet = openpyxl.load_workbook(sys.argv[2]).active\n"
        "cells = [['' if v is None else v for v in r] for r in sheet.iter_rows(values_only=True)]\n"
        "bad = []\n"
        "for i in range(max(len(rows), len(cells))):\n"
        "    a = rows[i] if i < len(rows) else []\n"
        "    b = cells[i] if i < len(cells) else []\n"
        "    for j in range(max(len(a), len(b))):\n"
        "        x = a[j] if j < len(a) else ''\n"
        "        y = b[j] if j < len(b) else ''\n"
        "        same = float(x) == y if isinstance(y, (int, float)) and x.strip() else str(y) == x\n"
        "        if not same: bad.append((i, j, x, y))\n"
        "print(len(rows), len(cells), bad[:5])\" '" +
        csv + "' '" + xlsx + "' 2>&1");
    std::string rowsRead = std::to_string(std::stol(fromCsv));
    EXPECT_EQ(compared, rowsRead + " " + rowsRead + " []\n") << compared;

    // Saved from the menu, reopened and saved again: the same bytes.
    std::string path = folder.File("spring.pto"), again = folder.File("again.pto");
    t->Select();
    panels.Choose(path);
    Choose(CmdSave);
    auto* reopened = new SectionsWindow;
    ASSERT_TRUE(reopened->OpenFromPath(path.c_str()));
    ASSERT_TRUE(reopened->SaveToPath(again.c_str(), FALSE));
    EXPECT_EQ(Bytes(path), Bytes(again));
    EXPECT_GT(Bytes(path).size(), 1000u);
}

// A report that finds every place where the tournament keeps it changes nothing: the
// tournament stays as it was saved, and closing it asks nothing. The first standings
// after a round store the new places, which is a change to save.
TEST_F(ReportsDriveTest, AReportThatChangesNothingLeavesTheTournamentUnmodified) {
    t = NewTournament("Spring", {{"Open", "OPEN"}});
    ASSERT_NE(t, nullptr);
    for (int p = 0; p < 6; ++p)
        AddPlayer(t, Name("Open", p).c_str(), Line(t, 0).id, Rating("Open", p));
    PairAndListRoundOne(t, {0});
    DecideRound(t, 1);
    application->ApplLoopTask();
    struct Report {
        long code;
        const char* dialog; // none: the report asks nothing
    } reports[] = {{CmdStandingsAndPrizes, "PrizeDialog"},
                   {CmdCrossTables, nullptr},
                   {CmdWallCharts, "WallChartSortDialog"}};
    auto run = [&](const Report& report) {
        Select(t, {0});
        if (report.dialog) dialogs.Expect(report.dialog).Press(1);
        Choose(report.code);
        application->ApplLoopTask();
    };
    auto save = [&] {
        t->Select();
        Choose(CmdSave);
        ASSERT_FALSE(t->HasBeenModified());
    };
    panels.Choose(folder.File("spring.pto"));
    save();
    run(reports[0]);
    EXPECT_TRUE(t->HasBeenModified()) << "the places of round 1 are stored";
    save();
    for (const Report& report : reports) {
        SCOPED_TRACE(report.code);
        run(report);
        EXPECT_FALSE(t->HasBeenModified()) << "closing would ask to save";
    }
}

} // namespace
