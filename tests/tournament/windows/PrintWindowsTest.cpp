// The application's printing windows: print to window with its output window, the page
// setup command, the "PRINTER" unit, and the pairing log window that a Swiss round
// writes into while its switch is on.
#include "documents/ApplPrinter.h"
#include "shell/CommandCodes.h"
#include "support/CommandOutput.h"
#include "shell/EPopupMenu.h"
#include "shell/EPrefers.h"
#include "documents/EPrinterJob.h"
#include "documents/ETextDocument.h"
#include "base/Files.h"
#include "base/FormatEngine.h"
#include "base/Memory.h"
#include "shell/MenuItems.h"
#include "pairing/PairingLogWindow.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformPrinter.h"
#include "support/ScriptedAlerts.h"
#include "pairing/SectionPairing.h"
#include "model/Settings.h"
#include "support/TempFolder.h"
#include "model/Tournament.h"
#include "windows/ZelvoOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

LOGICAL ReportHeader(long, char*, void* data, PRINTDATE*, long line) {
    if (line > 0) return FALSE;
    auto* printer = static_cast<BasePrinter*>(data);
    printer->PrintCell(0, '0', JustifyLeft, 0, "Standings");
    printer->PrintCell(0, '0', JustifyRightMargin, 0, "Round 3");
    printer->EndLine();
    return TRUE;
}

// A report of n rows printed as the report windows print: a job on the current printer.
class ReportJob : public EPrinterJob {
  public:
    explicit ReportJob(long count) : rows(count) {}
    LOGICAL Print() override {
        BasePrinter& p = *Printer();
        // The printer is passed as the procedure's data, which is how ReportHeader gets back to
        // it.
        p.SetHeaderProc(ReportHeader, &p);
        p.SetFooterProc(ChartFooter, nullptr);
        p.StartDocument("Standings", 0, 0);
        p.SetMargins(0, 3);
        p.StartPrintPage();
        for (long i = 1; i <= rows; ++i) {
            // Right justified in three places, then the name on the left of its own cell: row 12
            // reads " 12 Player 12", as ReportText expects.
            p.PrintCell(3, '0', JustifyRight, 0, std::to_string(i).c_str());
            p.PrintCell(10, 'M', JustifyLeft, 0, ("Player " + std::to_string(i)).c_str());
            p.EndLine();
        }
        p.EndPrintPage();
        p.EndDocument();
        return TRUE;
    }
    long rows;
};

LOGICAL PrintReport(long rows) {
    ReportJob job(rows);
    // The printer is read at each call, so a report follows the print to window switch as it
    // stands at that moment.
    job.SetPrinter(thePrinter);
    job.Setup(0);
    return job.Show();
}

std::string ReportText(long rows) {
    // The header fills 80 columns: 9 for "Standings", 64 spaces and 7 for "Round 3".
    std::string text = "Standings" + std::string(80 - 9 - 7, ' ') + "Round 3\n";
    for (long i = 1; i <= rows; ++i) {
        std::string number = std::to_string(i);
        // Pads the number to three places, so rows may be 999 at most; with four digits the
        // unsigned subtraction would wrap to a huge length.
        text += std::string(3 - number.size(), ' ') + number + " Player " + number + "\n";
    }
    // Two empty lines close a document in the window, and they separate it from the next report.
    return text + "\n\n";
}

class PrintWindowsTest : public testing::Test {
  protected:
    void SetUp() override {
        previous = CurrentPreferenceStore();
        // The memory store is in place before the application starts, so the start works with the
        // test's preferences and not the user's.
        SetPreferenceStore(&store);
        // The preference and DefaultPath name the same folder, so the files land there whichever
        // of the two the start goes by.
        store.values["PATH"] = folder.Path();
        std::snprintf(DefaultPath, sizeof DefaultPath, "%s", folder.Path().c_str());
        pdf = folder.File("paper.pdf");
        PrintToPdf(pdf.c_str());
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
    }
    void TearDown() override {
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        // The application goes while the memory store is still installed. The previous store comes
        // back after that, because this one is destroyed with the fixture.
        delete application;
        SetPreferenceStore(previous);
        DefaultPath[0] = 0;
        PrintToPdf(nullptr);
    }

    static ETextDocument* NewText(const char* text) {
        auto* document = new ETextDocument;
        document->DoNew();
        document->InsertUnbufferedText(text);
        // Cleared after the insert, so the text counts as unchanged when TearDown closes it.
        document->SetModifiedFlag(FALSE);
        document->Select();
        return document;
    }

    MemoryPreferenceStore store;
    PreferenceStore* previous = nullptr;
    TempFolder folder;
    std::string pdf;
    PairingsAppl* application = nullptr;
    ScriptedAlerts alerts;
};

TEST_F(PrintWindowsTest, PrintToWindowAppendsEachReportToOneWindowAndLeavesTheWorkWindowActive) {
    ETextDocument* work = NewText("my notes");
    application->MenuRespond(CmdPrintToWindow);
    EXPECT_TRUE(windowPrint);
    MENUITEMSTATE item;
    ASSERT_TRUE(GetMenuItem(CmdPrintToWindow, item));
    EXPECT_EQ(item.checked, 1);
    EXPECT_EQ(thePrinter, vPrinter);

    ASSERT_TRUE(PrintReport(3));
    ASSERT_NE(vPrinter->Target(), nullptr);
    // Valid until the window is closed further down; after that the target has to be asked for
    // again.
    VirtualPText* output = vPrinter->Target();
    EXPECT_EQ(application->GetActiveDoc(), work) << "the window printed into does not take over";
    EXPECT_FALSE(application->Busy()) << "the document closed, the busy state ends";
    // Text selected in the output window stays selected: the next report goes at the end.
    output->SetSelection(0, 9);
    ASSERT_TRUE(PrintReport(2));
    EXPECT_EQ(vPrinter->Target(), output);
    EXPECT_EQ(output->Text(), ReportText(3) + ReportText(2)) << "no footers, one header per document";
    EXPECT_EQ(output->SelectStart(), 0);
    EXPECT_EQ(output->SelectEnd(), 9);
    // The item's title depends on the window, so the menus are adjusted for the output window
    // before the title is read.
    output->AdjustSpecialMenus();
    ASSERT_TRUE(GetMenuItem(CmdSave, item));
    EXPECT_EQ(item.title, "Save File");

    // A long report: no page breaks, the header once.
    output->SetModifiedFlag(FALSE);
    output->DoGoAway();
    EXPECT_EQ(vPrinter->Target(), nullptr);
    ASSERT_TRUE(PrintReport(250));
    ASSERT_NE(vPrinter->Target(), nullptr);
    // The closed window's memory may hold the new one: its text tells them apart.
    EXPECT_EQ(vPrinter->Target()->Text(), ReportText(250)) << "closed, so a new window opens";

    // The output window prints on paper, and printing still goes to the window.
    vPrinter->Target()->DoPrint();
    // The trailing dash makes pdftotext write to standard output. Finding the last row shows that
    // the whole report reached the paper.
    EXPECT_NE(CommandOutput("pdftotext " + pdf + " -").find("250 Player 250"), std::string::npos);
    EXPECT_EQ(thePrinter, vPrinter);

    // Switched off, the next report goes on paper.
    application->MenuRespond(CmdPrintToWindow);
    EXPECT_EQ(thePrinter, hPrinter);
    ASSERT_TRUE(GetMenuItem(CmdPrintToWindow, item));
    EXPECT_EQ(item.checked, 0);
    // The file from the earlier print is removed, so the text found below can only come from this
    // report.
    std::remove(pdf.c_str());
    ASSERT_TRUE(PrintReport(4));
    std::string paper = CommandOutput("pdftotext -layout " + pdf + " -");
    EXPECT_NE(paper.find("Player 4"), std::string::npos) << paper;
    // The footer appears on paper, while the window's text above had none.
    EXPECT_NE(paper.find("Page 1 of document"), std::string::npos) << paper;
}

TEST_F(PrintWindowsTest, ThePrinterUnitPrintsOnTheCurrentPrinter) {
    application->MenuRespond(CmdPrintToWindow);
    char title[] = "Notes";
    PrintUnit->OutputText(OutputStartDocument, title);
    PrintUnit->OutputText(OutputStartPage, nullptr);
    fmtOutputUnit(PrintUnit, "Round %d paired: %s\n", 4, "Open");
    // The document is ended without an end of page of its own, and the text still closes with the
    // same two empty lines as a report.
    PrintUnit->OutputText(OutputEndDocument, nullptr);
    ASSERT_NE(vPrinter->Target(), nullptr);
    EXPECT_EQ(vPrinter->Target()->Text(), "Round 4 paired: Open\n\n\n");
}

TEST_F(PrintWindowsTest, PageSetupSetsThePrinterUp) {
    // Checked before the command, since otherwise a printer that was already set up would let the
    // test pass.
    EXPECT_FALSE(hPrinter->IsSetUp());
    application->MenuRespond(CmdPageSetup);
    EXPECT_TRUE(hPrinter->IsSetUp());
    EXPECT_EQ(hPrinter->GetPageWidth(), 540);
    EXPECT_EQ(hPrinter->GetPageHeight(), 720);
}

// ---------------------------------------------------------------- the pairing log

class PairingLogTest : public PrintWindowsTest {
  protected:
    void AddSection(long players) {
        tournament = new Tournament;
        SECTION s{};
        SetTextField(s.title, sizeof s.title, "Open");
        s.equalizeLimit = 10000;
        s.alternateLimit = 10000;
        s.firstBoard = 1;
        s.teammatePrefs = -999;
        s.colorSwitcher = 1;
        long record = tournament->NewSectionRecord(&s);
        // The record is read back after it is stored, and the id that the players and the pairing
        // use is taken from there.
        tournament->GetSection(record, &s);
        section = s.id;
        for (long i = 0; i < players; i++) {
            INDIVIDUAL p{};
            InitializePlayerBase(&p.base);
            std::snprintf(p.base.name, sizeof p.base.name, "Player %02ld", i + 1);
            // Ratings fall by 37 from player to player, so no two are equal: 2200, 2163, and 1941
            // for the eighth.
            RatingCodeIn(static_cast<short>(2200 - 37 * i), p.base.mainRating);
            p.section = section;
            tournament->AddAPlayer(&p, TRUE);
        }
    }
    // Pairs the round once the games before it are decided (player one wins).
    LOGICAL Pair(long round, bool logged) {
        for (short n = 0; n < tournament->PlayerCount(); n++) {
            INDIVIDUAL p;
            GAME g;
            if (!tournament->GetIndividual(n, &p)) continue;
            short number = p.Game(round - 1);
            // A game turns up once for each of its two players; the second time it has a result
            // and is passed over. Byes, whose second player is negative, keep theirs.
            if (tournament->GetGame(number, &g) && g.player2 >= 0 && g.result == ResultNone)
                tournament->ResetResult(number, ResultWin);
        }
        TempLevel level;
        PAIRINGOPTIONS options = RoundOptions(round);
        // Set either way, so the outcome does not hang on what RoundOptions gives for the switch.
        options.switches[SettingPairingLog] = logged ? TRUE : FALSE;
        return PairTournamentRound(*tournament, section, round, options);
    }

    Tournament* tournament = nullptr;
    // The id of the section made by AddSection, which has to run before Pair.
    short section = 0;
};

TEST_F(PairingLogTest, ASwissRoundWritesItsLogIntoTheWindowWhileTheSwitchIsOn) {
    AddSection(8);
    ASSERT_TRUE(Pair(1, false));
    EXPECT_EQ(PairingLogWindow, nullptr) << "switch off: no window";
    ASSERT_TRUE(Pair(2, true));
    ZelvoLogFile* log = PairingLogWindow;
    ASSERT_NE(log, nullptr);
    char title[WindowTitleSize];
    log->GetTitle(title);
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // title begins with these letters.
    EXPECT_EQ(std::string(title).rfind("PAIRLG", 0), 0u) << title;
    EXPECT_EQ(application->GetActiveDoc(), log);
    std::string first = log->Text();
    EXPECT_EQ(first.find(std::string(50, '*') + "\n" + std::string(50, '*') + "\n\nPairing Section "), 0u)
        << first;
    EXPECT_NE(first.find(", Round 2, on "), std::string::npos);
    EXPECT_NE(first.find("Final Pairings"), std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 2), "\n\n");

    // The next round goes at the end of the same window, whatever is selected there.
    log->SetSelection(0, 10);
    ASSERT_TRUE(Pair(3, true));
    EXPECT_EQ(PairingLogWindow, log);
    std::string both = log->Text();
    EXPECT_EQ(both.find(first), 0u);
    // The search starts where the old text ended, so the match lies in what round 3 added.
    EXPECT_NE(both.find(", Round 3, on ", first.size()), std::string::npos);
    EXPECT_EQ(log->SelectEnd(), 10);

    // The "EDITOR" unit writes into the window while it is open.
    fmtOutputUnit(EditorUnit, "note %d\n", 7);
    // Called before the text is read, so that output still waiting is in the window. The line
    // "note 7" with its line end is 7 characters long.
    log->ShowOutput(TRUE);
    EXPECT_EQ(log->Text().substr(log->Text().size() - 7), "note 7\n");

    // The caller owns the menu, and the pointer deletes it.
    std::unique_ptr<EPopupMenu> menu(log->DoContextualMenu(EPOINT{}));
    std::string items;
    // A disabled item would add "(off)", so the expected text also shows that all the items are
    // enabled.
    for (const EPopupMenu::Item& entry : menu->Items())
        items += entry.text + "=" + std::to_string(entry.code) + (entry.enabled ? " " : "(off) ");
    EXPECT_EQ(items, "Select All=10028 Cut=10023 Copy=10024 Paste=10026 Delete=10027 Find=10031 "
                     "Save to File...=10007 ");

    // Closed, the next logged round opens a new window.
    alerts.Answer(FALSE); // "Save Changes Before Close?": No
    EXPECT_TRUE(log->DoClose());
    EXPECT_EQ(PairingLogWindow, nullptr);
    // Written while no log window is open; the check below shows that the text is not kept for the
    // next one.
    fmtOutputUnit(EditorUnit, "dropped %d\n", 8);
    ASSERT_TRUE(Pair(4, true));
    ASSERT_NE(PairingLogWindow, nullptr);
    EXPECT_EQ(PairingLogWindow->Text().find("dropped"), std::string::npos);
    EXPECT_NE(PairingLogWindow->Text().find("Round 4"), std::string::npos);
    tournament->SetModifiedFlag(FALSE);
}

} // namespace
