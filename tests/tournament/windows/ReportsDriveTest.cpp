// A director's evening through the running application: a new tournament of two
// sections, sixty players, five rounds paired by the engine with their results, a
// withdrawal and a corrected result, then the standings and prize reports, the
// crosstables printed to PDF, the standings exported as CSV, as an XML spreadsheet and as
// an Excel 2007 workbook and read back by Python, and the tournament saved, reopened and
// saved again byte for byte.
#include "CommandCodes.h"
#include "EPrefers.h"
#include "Files.h"
#include "PairingsAppl.h"
#include "PlatformApplication.h"
#include "PlatformPrinter.h"
#include "PrizeOptions.h"
#include "ScriptedAlerts.h"
#include "ScriptedDialogs.h"
#include "SectionPairing.h"
#include "SectionsWindow.h"
#include "TempFolder.h"
#include "ZelvoReport.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

std::string Bytes(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

class ReportsDriveTest : public testing::Test {
  protected:
    void SetUp() override {
        std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
        pdf = folder.File("crosstables.pdf");
        PrintToPdf(pdf.c_str());
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
        ASSERT_NE(application, nullptr);
        saved = SavePrizes;
    }
    void TearDown() override {
        SavePrizes = saved;
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        application->PrepareToExit();
        delete application;
        DefaultPath[0] = 0;
        PrintToPdf(nullptr);
    }

    void Choose(long code) {
        application->RefreshMenus();
        ASSERT_TRUE(Enabled(code)) << code << " is disabled";
        application->MenuRespond(code);
    }
    static bool Enabled(long code) {
        auto* frame = static_cast<QMainWindow*>(FrameDocumentArea()->window());
        for (QAction* action : frame->menuBar()->findChildren<QAction*>())
            if (!action->isSeparator() && action->property("tag").toLongLong() == code)
                return action->isEnabled();
        return false;
    }
    static SECTION Line(Tournament* t, long line) {
        SECTION s{};
        t->GetSection(t->SectionLines().GetItemInfo(line), &s);
        return s;
    }
    // The games of a round of a section that still wait for a result get one: the
    // higher rated player wins, every fifth game is drawn.
    static void EnterResults(Tournament* t, short section, long round) {
        for (long record = 0; record < t->PlayerStore()->Count(); ++record) {
            INDIVIDUAL player;
            if (!t->GetIndividual(record, &player) || player.section != section) continue;
            short n = player.Game(round);
            GAME game;
            if (n < 0 || !t->GetGame(n, &game) || game.player2 < 0 || game.result != ResultNone) continue;
            INDIVIDUAL one, two;
            t->GetIndividual(game.player1, &one);
            t->GetIndividual(game.player2, &two);
            game.result = static_cast<int16_t>(
                n % 5 == 0                                                                 ? ResultDraw
                : RatingCodeOut(one.base.mainRating) >= RatingCodeOut(two.base.mainRating) ? ResultWin
                                                                                           : ResultLoss);
            t->PutGame(n, &game, GamePutResult);
        }
    }

    TempFolder folder;
    std::string pdf;
    PairingsAppl* application = nullptr;
    PRIZEOPTIONS saved;
    ScriptedDialogs dialogs;
    ScriptedAlerts alerts;
};

TEST_F(ReportsDriveTest, ADirectorPairsFiveRoundsAndHandsOutTheReports) {
    dialogs.Expect("NewTourneyDialog").Type(4, "Spring").Type(6, "1-3 May").Press(1);
    dialogs.Expect("NewSectionDialog").Type(4, "Open").Type(6, "OPEN").Press(1);
    dialogs.Expect("NewSectionDialog").Type(4, "Reserve").Type(6, "RES").Press(1);
    dialogs.Expect("NewSectionDialog").Press(2);
    Choose(CmdNewTournament);
    auto* t = dynamic_cast<SectionsWindow*>(CurrentTourney);
    ASSERT_NE(t, nullptr);
    const short sections[] = {Line(t, 0).id, Line(t, 1).id};

    long withdrawn = -1;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 30; ++p) {
            INDIVIDUAL player{};
            InitializePlayerBase(&player.base);
            std::string name =
                std::string(s ? "Reserve" : "Open") + " Player " + std::to_string(p) + ", Given";
            player.base.SetName(name.c_str());
            RatingCodeIn(static_cast<short>((s ? 1500 : 2100) - p * 13), player.base.mainRating);
            player.section = sections[s];
            long record = t->AddAPlayer(&player, TRUE);
            if (s == 0 && p == 7) withdrawn = record;
        }
    for (long round = 1; round <= 5; ++round) {
        for (short id : sections) {
            ASSERT_TRUE(PairTournamentRound(*t, id, round, RoundOptions(round))) << "round " << round;
            EnterResults(t, id, round);
        }
        if (round == 3) {
            INDIVIDUAL player;
            t->GetIndividual(withdrawn, &player);
            player.status = 1;
            t->PutIndividual(withdrawn, &player, PutsStatus);
        }
    }
    // A result of round 2 corrected after the last round.
    INDIVIDUAL first;
    t->GetIndividual(withdrawn, &first);
    GAME corrected;
    ASSERT_TRUE(t->GetGame(first.Game(2), &corrected));
    corrected.result = static_cast<int16_t>(-corrected.result);
    t->PutGame(first.Game(2), &corrected, GamePutResult);

    // Standings and prize lists of both sections.
    t->SectionLines().SelectAll(TRUE);
    t->SetMenusChanged(TRUE);
    SavePrizes = PRIZEOPTIONS();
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
    std::string text = Output("pdftotext -layout '" + pdf + "' -");
    size_t open = text.find("Spring -- Open"), res = text.find("Spring -- Reserve");
    EXPECT_NE(open, std::string::npos);
    EXPECT_NE(res, std::string::npos);
    EXPECT_LT(open, res) << "the sections in the window's order";
    EXPECT_NE(text.find("Open Player 0"), std::string::npos);

    // The standings exported and read back by outside readers.
    std::string csv = folder.File("reserve.csv"), xml = folder.File("reserve.xml");
    reserve->ExportToSelectedFile(csv.c_str(), 122, FALSE);
    reserve->ExportToSelectedFile(xml.c_str(), 131, FALSE);
    std::string fromCsv =
        Output("/usr/bin/python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1]))); "
               "print(len(r)); print('|'.join(r[0])); print(r[1][1])\" '" +
               csv + "'");
    // No Excel 2007 writer is built yet: the Excel-readable XML spreadsheet stands in.
    std::string fromXml = Output(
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
    std::string compared =
        Output("/usr/bin/python3 -c \"import csv, sys, openpyxl\n"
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

    // Saved, reopened and saved again: the same bytes.
    std::string path = folder.File("spring.pto"), again = folder.File("again.pto");
    ASSERT_TRUE(t->SaveToPath(path.c_str(), FALSE));
    auto* reopened = new SectionsWindow;
    ASSERT_TRUE(reopened->OpenFromPath(path.c_str()));
    ASSERT_TRUE(reopened->SaveToPath(again.c_str(), FALSE));
    EXPECT_EQ(Bytes(path), Bytes(again));
    EXPECT_GT(Bytes(path).size(), 1000u);
}

} // namespace
