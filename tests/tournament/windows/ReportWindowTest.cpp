// The report window over a standings report: what it shows, its page header on paper,
// the clipboard, an export in every table format, printing every report window in one
// operation, the menu command that does so, the printer font it prints with, and the
// notices it answers.
#include "support/CommandOutput.h"
#include "shell/EClipboard.h"
#include "base/EMemoryHandle.h"
#include "shell/EPrefers.h"
#include "interchange/FormatKinds.h"
#include "base/Memory.h"
#include "shell/MenuItems.h"
#include "windows/PairingsAppl.h"
#include "platform/PlatformPrinter.h"
#include "windows/PrizeDialogs.h"
#include "reports/PrizeReport.h"
#include "tournament/reports/ReportFixture.h"
#include "support/ScriptedAlerts.h"
#include "support/TempFolder.h"
#include "tournament/windows/TournamentDrive.h"
#include "model/Settings.h"
#include "windows/ZelvoReport.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontDialog>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the file as raw bytes. Binary mode matters because the export test looks for carriage
// returns. A file that cannot be opened gives an empty string, just as an empty one does.
std::string FileText(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Splits at line feeds, which are dropped. Empty text gives no lines at all, so a caller must
// check for that before it reads the first one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Gives every test its own running application with an in-memory preference store, a PDF file as
// printer and a small finished event. The store and the PDF path are set before the application
// starts, and TearDown undoes this in reverse: documents, application, then the store and printer.
class ReportWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // The store belongs to this fixture and dies with it, so the one in use before is
        // remembered and put back in TearDown.
        previous = CurrentPreferenceStore();
        SetPreferenceStore(&store);
        pdf = folder.File("report.pdf");
        PrintToPdf(pdf.c_str());
        char program[] = "zelvo";
        char* argv[] = {program, nullptr};
        application = StartApplication(1, argv);
        event = std::make_unique<ReportEvent>(std::initializer_list<EventPlayer>{
            {"Alpha", 2200}, {"Bravo", 2100}, {"Charlie", 2000}, {"Delta", 1900}});
        // Round, two player indexes from 0, result: Alpha beats Bravo, then Charlie draws with
        // Delta. With 1, ½, ½ and 0 points the standings run Alpha, Charlie, Delta, Bravo, the
        // order the first test expects.
        event->Game(1, 0, 1, ResultWin);
        event->Game(1, 2, 3, ResultDraw);
        event->SetRounds(1);
    }
    void TearDown() override {
        // The event is a document of the application: it goes with the windows.
        event.release();
        // Closing a document changes the application's list, so the first one is asked for afresh
        // each time instead of walking the list.
        while (EDocument* document = application->FirstDoc())
            document->DoGoAway();
        delete application;
        SetPreferenceStore(previous);
        PrintToPdf(nullptr);
    }

    // Each call opens a further standings window for the event's section, which is how the Print
    // All test gets two. The window outlives the local maker and is closed by TearDown.
    ZelvoReport* Standings() {
        WindowReportMaker maker;
        PrintSectionPrizes(*event, event->section, PRIZEOPTIONS(), maker);
        return maker.Last();
    }

    // The menus are adjusted first, so the answer reflects the windows open now. An item that is
    // not found counts as disabled.
    static bool Enabled(long code) {
        theAppl->AdjustMenus();
        MENUITEMSTATE item;
        return GetMenuItem(code, item) && item.enabled;
    }

    MemoryPreferenceStore store;
    PreferenceStore* previous = nullptr;
    TempFolder folder;
    std::string pdf;
    PairingsAppl* application = nullptr;
    std::unique_ptr<ReportEvent> event;
    ScriptedAlerts alerts;
};

TEST_F(ReportWindowTest, ShowsTheStandingsAndPrintsThemUnderTheSectionHeader) {
    ZelvoReport* window = Standings();
    ASSERT_NE(window, nullptr);
    char title[WindowTitleSize];
    window->GetTitle(title);
    EXPECT_STREQ(title, "Standings:Open");
    EXPECT_EQ(window->Rows(), 5) << "four players and one more";
    EXPECT_EQ(window->Cols(), 4);
    EXPECT_TRUE(window->DoToolBar(5)) << "an unknown tool is taken and does nothing";
    window->ResetFrame(EFRAME{0, 0, 640, 240});
    // Lets the pending show and paint events run before the window's visibility and picture are
    // checked.
    QApplication::processEvents();
    auto* shown = static_cast<QMdiSubWindow*>(window->PlatformWindow());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->grab().save(
        QString::fromStdString(std::string(ZELVO_TEST_RESOURCES) + "/../report_window.png")));

    EXPECT_TRUE(window->DoToolBar(1));
    EXPECT_EQ(PdfPages(pdf), 1);
    // The layout option keeps text printed side by side on one line, so the section name and the
    // page number can both be sought in the first line.
    std::vector<std::string> lines = Lines(CommandOutput("pdftotext -layout '" + pdf + "' -"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Spring -- Open", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("Standings, Page 1"), std::string::npos) << lines[0];
    std::string text = CommandOutput("pdftotext '" + pdf + "' -");
    size_t last = 0;
    // Each search starts where the last name was found, so a name printed too early counts as
    // missing. The column title Place has to come before all the players.
    for (const char* name : {"Place", "Alpha", "Charlie", "Delta", "Bravo"}) {
        size_t at = text.find(name, last);
        ASSERT_NE(at, std::string::npos) << name << " missing or out of order";
        last = at;
    }
}

TEST_F(ReportWindowTest, CopiesAndExportsInEveryTableFormatWithTheColumnTitles) {
    ZelvoReport* window = Standings();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->DoToolBar(3));
    ETempHandle handle(1);
    ASSERT_TRUE(theAppl->ClipboardGetText(&handle));
    std::string copied(static_cast<const char*>(handle.Data()), static_cast<size_t>(handle.Count()));
    // Columns are parted by tabs, and the titles are copied as the first row.
    EXPECT_EQ(copied.substr(0, copied.find_first_of("\r\n")), "Place\tName/Team\tRate\tScore");
    EXPECT_NE(copied.find("Alpha"), std::string::npos);

    long written = 0;
    // The list of kinds ends with a zero.
    for (const long* kind = OfferedKinds(OfferExport); *kind; ++kind) {
        // A format without a writer here is passed over. The minimum of five after the loop keeps
        // the test from passing with hardly any format tried.
        if (!WriterAvailable(*kind)) continue;
        // The kind serves as the extension, so each format has its own file and cannot pass on the
        // output of another.
        std::string path = folder.File("standings." + std::to_string(*kind));
        window->ExportToSelectedFile(path.c_str(), *kind, FALSE);
        std::string bytes = FileText(path);
        EXPECT_FALSE(bytes.empty()) << "kind " << *kind;
        if (*kind == 122 || *kind == 123 || *kind == 124) {
            EXPECT_EQ(bytes.find('\r'), std::string::npos) << "kind " << *kind << ": lines end in a line feed";
        }
        if (*kind == 129) {
            EXPECT_EQ(bytes.rfind("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>", 0), 0u) << bytes;
            // The closing tags take 7 characters each and the line feed one, 15 in all, so nothing
            // may follow them.
            EXPECT_EQ(bytes.substr(bytes.size() - 15), "</body></html>\n");
        }
        ++written;
        if (*kind == 122) {
            EXPECT_EQ(bytes.substr(0, bytes.find_first_of("\r\n")),
                      "\"Place\",\"Name/Team\",\"Rate\",\"Score\"");
            EXPECT_NE(bytes.find("Bravo"), std::string::npos);
        }
    }
    EXPECT_GE(written, 5);
}

TEST_F(ReportWindowTest, PrintAllAndCloseAllAreOfferedWithAReportWindowAndActOnEveryOne) {
    // No report window is open yet, so both commands must be disabled. The same check after two
    // windows are opened expects the opposite.
    for (long code : {CmdPrintAllReports, CmdCloseReports})
        EXPECT_FALSE(Enabled(code)) << code;
    ZelvoReport* first = Standings();
    ASSERT_NE(first, nullptr);
    ZelvoReport* second = Standings();
    ASSERT_NE(second, nullptr);
    for (long code : {CmdPrintAllReports, CmdCloseReports})
        EXPECT_TRUE(Enabled(code)) << code;
    // One window printed first: Print All then prints its own job's pages only.
    first->DoPrint();
    ASSERT_EQ(PdfPages(pdf), 1);
    application->MenuRespond(CmdPrintAllReports);
    // One page for each window. A count of 3 would mean that the page printed before was still in
    // the file.
    EXPECT_EQ(PdfPages(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        std::string text = CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " '" + pdf + "' -");
        // Both pages say Page 1, since each report counts its own pages even within a shared print
        // job.
        EXPECT_NE(text.find("Standings, Page 1"), std::string::npos) << "page " << page;
    }

    second->DoToggleKeepOpen();
    const EDocument* closed = first; // the document, before the command frees it
    application->MenuRespond(CmdCloseReports);
    EXPECT_FALSE(application->IsRegistered(closed)) << "Close Report Windows closes a report";
    EXPECT_TRUE(application->IsRegistered(second)) << "and spares one kept open";
}

// Reports > Printer Font: the font panel's dialog starts at the printer font; OK keeps
// the family and size chosen in the preferences at once, and reports print with them;
// Cancel changes nothing.
TEST_F(ReportWindowTest, ThePrinterFontChosenFromTheMenuIsKeptAndPrintsTheReports) {
    ZelvoReport* window = Standings();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->DoToolBar(1));
    std::string fonts = CommandOutput("pdffonts '" + pdf + "'");
    // This first print is the baseline: the font must be absent now, or finding it after the
    // choice would prove nothing. PDF font names have no spaces, hence the joined spelling.
    EXPECT_EQ(fonts.find("DejaVuSerif"), std::string::npos) << fonts;

    QAction* item = MenuAction(CmdPrinterFont);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Enabled(CmdPrinterFont));
    struct Answer {
        bool accept;
        const char* family;
        int points;
    };
    QString title;
    int openedPoints = 0;
    // Triggering the menu item blocks while the modal dialog is open, so the reply is queued
    // beforehand and runs inside the dialog's own event loop. The answer is captured by copy, so
    // the timer does not depend on this call's parameter.
    auto answer = [&](Answer a) {
        QTimer::singleShot(0, [&, a] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            // Without a font dialog nothing is recorded, and the checks that follow fail: the
            // title stays empty the first time, and the size stays 12 instead of 10 the second
            // time.
            if (!dialog) return;
            title = dialog->windowTitle();
            // Read before the new font is set, so it holds the size the dialog opened with.
            openedPoints = dialog->currentFont().pointSize();
            QFont font(QString::fromLatin1(a.family));
            // Book is the name the DejaVu families give their regular style.
            font.setStyleName(QStringLiteral("Book"));
            font.setPointSize(a.points);
            dialog->setCurrentFont(font);
            dialog->grab().save(QStringLiteral(ZELVO_TEST_RESOURCES "/../printer_font_dialog.png"));
            a.accept ? dialog->accept() : dialog->reject();
        });
        item->trigger();
    };

    answer({true, "DejaVu Serif", 10});
    EXPECT_EQ(title, QStringLiteral("Printer Font"));
    EXPECT_EQ(openedPoints, 12) << "the panel opens at the printer size";
    EXPECT_STREQ(PrinterFont, "DejaVu Serif");
    EXPECT_EQ(PrinterSize, 10);
    // The choice must reach the preference store as well as the settings in use; the size is kept
    // there as text.
    EXPECT_EQ(store.values["PRINTERFONT"], "DejaVu Serif");
    EXPECT_EQ(store.values["PRINTERSIZE"], "10");

    ASSERT_TRUE(window->DoToolBar(1));
    fonts = CommandOutput("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("DejaVuSerif"), std::string::npos) << fonts;

    // Cancel is tried with a different family and size, so a value leaking out of the dialog would
    // show. The dialog opening at 10 also proves that it starts from the font accepted before.
    answer({false, "DejaVu Sans Mono", 20});
    EXPECT_EQ(openedPoints, 10);
    EXPECT_STREQ(PrinterFont, "DejaVu Serif");
    EXPECT_EQ(PrinterSize, 10);
    EXPECT_EQ(store.values["PRINTERFONT"], "DejaVu Serif");
}

} // namespace
