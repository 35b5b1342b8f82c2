// Printing on paper through QPrinter, checked with poppler's readers: a table document of
// three pages printed through the current printer, and a text window; texts drawn in the
// families and sizes asked; the page setup of a printer that writes a PDF file.
#include "documents/ApplPrinter.h"
#include "support/CommandOutput.h"
#include "shell/DialogAnswers.h"
#include "shell/EApplication.h"
#include "documents/EPrinterJob.h"
#include "documents/ESelectDocument.h"
#include "documents/ETextDocument.h"
#include "documents/ExportPrintController.h"
#include "documents/PrinterHost.h"
#include "platform/PlatformPrinter.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/ApplicationArguments.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Standings: place, name, rating and score of each player.
class StandingsTable : public ESelectDocument {
  public:
    explicit StandingsTable(long players) {
        SetTitle("County Open", FALSE);
        ResizeList(players, FALSE);
    }
    long ExportCountFields(LOGICAL) override { return 4; }
    void ExportColumnHeader(long column, char* text, CELLFORMAT& f) override {
        const char* names[] = {"Place", "Name", "Rating", "Score"};
        const long widths[] = {5, 24, 6, 5};
        std::strcpy(text, names[column]);
        f.width = widths[column];
        f.widthChar = '0';
    }
    LOGICAL GetPrinterText(long row, long column, char* text, CELLFORMAT& f) override {
        if (column >= 4) return FALSE;
        f = CELLFORMAT{};
        f.widthChar = '0';
        switch (column) {
        case 0:
            std::snprintf(text, ExportTextSize, "%ld", row + 1);
            f.width = 5;
            f.justification = JustifyRight;
            break;
        case 1:
            std::snprintf(text, ExportTextSize, "Player%03ld, Anna", row + 1);
            f.width = 24;
            break;
        case 2:
            std::snprintf(text, ExportTextSize, "%ld", 2400 - row);
            f.width = 6;
            f.justification = JustifyRight;
            break;
        default:
            std::snprintf(text, ExportTextSize, "%.1f", (100 - row) * 0.5);
            f.width = 5;
            f.decimals = 1;
            f.justification = JustifyDecimal;
            break;
        }
        return TRUE;
    }
};

class PrintingTest : public testing::Test {
  protected:
    void SetUp() override {
        pdf = folder.File("out.pdf");
        PrintToPdf(pdf.c_str());
        printer = new ApplPrinter;
        hPrinter = printer;
        thePrinter = printer;
        InstallExportPrinter(&bridge);
    }
    void TearDown() override {
        while (EDocument* document = app.FirstDoc())
            document->DoGoAway();
        InstallExportPrinter(nullptr);
        delete printer;
        PrintToPdf(nullptr);
    }

    // Prints a standings table of n players; the lines of its body on a page.
    long PrintStandings(long players) {
        auto* table = new StandingsTable(players);
        table->DoPrint();
        table->DoGoAway();
        return printer->LinesPerPage();
    }

    EApplication app{"Test", applicationArgc, applicationArgv};
    ScriptedAlerts unexpected;
    TempFolder folder;
    std::string pdf;
    ApplPrinter* printer = nullptr;
    PrinterExportBridge bridge;
};

TEST_F(PrintingTest, AThreePageTableComesOutWithItsColumnsInOrderAndItsFootersInTheMargin) {
    // The page's lines come from the font's own metrics: three header lines and a
    // footer's reserve of three come off each page.
    long perPage = PrintStandings(1) - 6;
    ASSERT_GT(perPage, 10);
    long players = perPage * 2 + perPage / 2;
    PrintStandings(players);

    std::string info = CommandOutput("pdfinfo " + pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 792 pts"))) << info;

    std::string text = CommandOutput("pdftotext -layout " + pdf + " -");
    EXPECT_TRUE(std::regex_search(text, std::regex("Place +Name +Rating +Score"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(" 12 +Player012, Anna +2389 +44\\.5\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("County Open +Page 3")));
    std::string last = std::to_string(players);
    EXPECT_NE(text.find("Player" + std::string(3 - std::min<size_t>(3, last.size()), '0') + last + ", Anna"),
              std::string::npos);

    // Every word of the body lies inside the frame; the footer lies below it, in the paper.
    std::string boxes = CommandOutput("pdftotext -bbox " + pdf + " -");
    std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    size_t at = 0;
    bool footerSeen[4] = {};
    std::string footerWords;
    for (;;) {
        size_t nextPage = boxes.find("<page ", at);
        size_t nextWord = boxes.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        std::smatch m;
        std::string rest = boxes.substr(nextWord, boxes.find('\n', nextWord) - nextWord);
        ASSERT_TRUE(std::regex_search(rest, m, word)) << rest;
        double yMin = std::stod(m[2]), yMax = std::stod(m[4]);
        double xMax = std::stod(m[3]);
        if (yMin > 756) {
            EXPECT_LT(yMax, 792) << m[5];
            footerSeen[page] = true;
            if (page == 2) footerWords += m[5].str() + " ";
        } else {
            EXPECT_GE(yMin, 35.5) << m[5];
            EXPECT_LE(yMax, 757) << m[5];
            EXPECT_LE(xMax, 577) << m[5];
        }
        at = nextWord + 1;
    }
    EXPECT_EQ(page, 3);
    EXPECT_TRUE(footerSeen[1] && footerSeen[2] && footerSeen[3]);
    EXPECT_NE(footerWords.find("Page 2 of document"), std::string::npos) << footerWords;
    EXPECT_NE(footerWords.find("Zelvo Version 4.20. Printed: "), std::string::npos) << footerWords;

    std::string fonts = CommandOutput("pdffonts " + pdf);
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;

    // A picture of the first page for a person to look at.
    CommandOutput("pdftoppm -png -r 70 -f 1 -l 1 -singlefile " + pdf + " PrintedStandings");
}

TEST_F(PrintingTest, ATextWindowPrintsItsWholeText) {
    auto* document = new ETextDocument;
    document->DoNew();
    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += "Board " + std::to_string(i) + ": Smith, John - Jones, Ann 1-0\n";
    document->InsertUnbufferedText(text.c_str());
    document->DoPrint();
    std::string info = CommandOutput("pdfinfo " + pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    std::string printed = CommandOutput("pdftotext " + pdf + " -");
    EXPECT_NE(printed.find("Board 1: Smith, John - Jones, Ann 1-0"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Board 120: Smith, John - Jones, Ann 1-0"), std::string::npos);
    std::string fonts = CommandOutput("pdffonts " + pdf);
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    CommandOutput("pdftoppm -png -r 70 -f 1 -l 1 -singlefile " + pdf + " PrintedText");
    document->SetModifiedFlag(FALSE);
}

TEST_F(PrintingTest, APrintThatCannotBeWrittenSaysSoAndAnswersFalse) {
    PrintToPdf(folder.File("missing/out.pdf").c_str());
    auto* table = new StandingsTable(5);
    ExportPrintController job([](void* data) { return static_cast<StandingsTable*>(data)->Print(); }, table);
    job.SetPrinter(printer);
    job.Setup(2);
    unexpected.ExpectAlert();
    EXPECT_FALSE(job.Show());
    EXPECT_EQ(unexpected.Last().rfind("The document could not be printed (cannot write ", 0), 0u)
        << unexpected.Last();
    table->DoGoAway();
}

// The printer remembers the widths it measured per family and size: a text measured in
// one size and then in another, or in one family and then in another, is measured anew,
// and a text measured again answers as before.
TEST_F(PrintingTest, ThePrintersRememberedWidthsTellFamiliesAndSizesApart) {
    std::unique_ptr<SpecificPrinter> paper = PlatformPrinterHost()->MakePrinter();
    const char* name = "Player012, Anna";
    const double first = paper->TextWidth("DejaVu Sans", 10, name);
    ASSERT_GT(first, 30);
    EXPECT_NEAR(paper->TextWidth("DejaVu Sans", 20, name) / first, 2.0, 0.02) << "twice the size";
    EXPECT_NEAR(paper->TextWidth("DejaVu Sans", 5, name) / first, 0.5, 0.02) << "half the size";
    EXPECT_EQ(paper->TextWidth("DejaVu Sans", 10, name), first) << "measured again";
    EXPECT_NEAR(paper->LineHeight("DejaVu Sans", 20) / paper->LineHeight("DejaVu Sans", 10), 2.0, 0.05);
    // Narrow and wide letters: apart in the proportional family, alike in the monospaced.
    EXPECT_LT(paper->TextWidth("DejaVu Sans", 10, "iiii"), paper->TextWidth("DejaVu Sans", 10, "WWWW") * 0.6);
    EXPECT_NEAR(paper->TextWidth("DejaVu Sans Mono", 10, "iiii"),
                paper->TextWidth("DejaVu Sans Mono", 10, "WWWW"), 0.01);
}

namespace {

// One text drawn in each of several fonts, a line each, down one page.
class FontSamples : public PageSource {
  public:
    struct FONT {
        const char* family;
        double size;
    };
    FontSamples(const char* sample, std::vector<FONT> shown) : text(sample), fonts(std::move(shown)) {}
    long PageCount() const override { return 1; }
    void DrawPage(long, PageCanvas& canvas) override {
        double top = 72;
        for (const FONT& font : fonts) {
            canvas.SetFont(font.family, font.size);
            canvas.DrawText(72, top, text, std::strlen(text));
            top += 48;
        }
    }

    const char* text;
    std::vector<FONT> fonts;
};

// The widths of the words of a PDF's first page, from the top of the page down.
std::vector<double> WordWidths(const std::string& pdf) {
    std::string boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 " + pdf + " -");
    std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"");
    std::vector<double> widths;
    for (auto m = std::sregex_iterator(boxes.begin(), boxes.end(), word); m != std::sregex_iterator(); ++m)
        widths.push_back(std::stod((*m)[3]) - std::stod((*m)[1]));
    return widths;
}

} // namespace

// A print lays a text out once per family and size and draws it again from there: the
// same text in another size or family comes out in its own, as wide as the printer
// measures it, and again in the first font as the first time.
TEST_F(PrintingTest, APrintedTextComesOutInTheFamilyAndSizeItWasDrawnIn) {
    std::unique_ptr<SpecificPrinter> paper = PlatformPrinterHost()->MakePrinter();
    // Narrow letters, which the monospaced family makes more than twice as wide.
    const char* text = "iiiiiiii";
    FontSamples samples(text, {{"DejaVu Sans", 10},
                               {"DejaVu Sans", 20},
                               {"DejaVu Sans Mono", 10},
                               {"DejaVu Sans", 10},
                               {"DejaVu Sans Mono", 20}});
    std::string reason;
    ASSERT_EQ(paper->Print(samples, reason), PrintOutcome::Printed) << reason;
    std::vector<double> widths = WordWidths(pdf);
    ASSERT_EQ(widths.size(), samples.fonts.size());
    for (size_t i = 0; i < widths.size(); ++i) {
        const FontSamples::FONT& font = samples.fonts[i];
        SCOPED_TRACE(std::string(font.family) + " " + std::to_string(static_cast<int>(font.size)));
        double measured = paper->TextWidth(font.family, font.size, text);
        EXPECT_NEAR(widths[i], measured, measured * 0.03);
    }
    EXPECT_GT(widths[2], widths[0] * 1.5) << "the monospaced family";
}

TEST_F(PrintingTest, ThePageRangeDialogParsesItsTextAndRefusesMisplacedSigns) {
    ScriptedDialogs dialogs;
    LOGICAL wanted = DialogAnswers().pageRangeWanted;
    EXPECT_FALSE(wanted) << "a new run does not ask for pages";
    dialogs.Expect("PrintPageDialog").Type(5, "1-3,5").Press(9).Press(1);
    EPrinterJob job;
    job.Setup(2);
    ASSERT_TRUE(job.GetPageRange());
    EXPECT_EQ(job.PageList(), (std::vector<long>{1, PageRangeMark, 3, 5, PageListEnd}));
    EXPECT_NE(DialogAnswers().pageRangeWanted, wanted) << "the check box turns asking for pages over";
    std::string included;
    for (long page = 1; page <= 6; ++page) {
        job.SetPageNumber(page);
        included += job.IncludeThisPage() ? '1' : '0';
    }
    EXPECT_EQ(included, "111010");

    dialogs.Expect("PrintPageDialog")
        .Type(5, "1,,3")
        .Press(1)
        .Then([](EDialog& d) { EXPECT_TRUE(d.Running()) << "a refused text keeps the dialog open"; })
        .Press(3)
        .Then([](EDialog& d) { EXPECT_EQ(d.ItemText(5), ""); })
        .Press(1);
    unexpected.ExpectAlert();
    ASSERT_TRUE(job.GetPageRange());
    EXPECT_EQ(unexpected.Last(), MisplacedCommaText);
    job.SetPageNumber(4);
    EXPECT_TRUE(job.IncludeThisPage()) << "an empty text asks for every page";
    dialogs.Expect("PrintPageDialog").Press(2);
    EXPECT_FALSE(job.GetPageRange());
}

} // namespace

// The page setup of a printer that writes a PDF file: the system's panel refuses such a
// printer, so a titled panel of the file's papers is shown; OK sets the paper chosen,
// Cancel leaves the layout as it was.
TEST_F(PrintingTest, APdfPrinterHasATitledPageSetupOfItsPapers) {
    QPrinter pdfPrinter(QPrinter::HighResolution);
    pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
    pdfPrinter.setOutputFileName(QString::fromStdString(pdf));
    pdfPrinter.setPageSize(QPageSize(QPageSize::Letter));
    struct Case {
        const char* paper;
        bool landscape;
        bool ok;
        QPageSize::PageSizeId expectedPaper;
        QPageLayout::Orientation expectedOrientation;
    } cases[] = {
        {"A4", true, true, QPageSize::A4, QPageLayout::Landscape},
        {"Legal", false, false, QPageSize::A4, QPageLayout::Landscape},
        {"Letter", false, true, QPageSize::Letter, QPageLayout::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        QString title, purpose;
        QTimer::singleShot(0, [&] {
            auto* panel = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!panel) return;
            title = panel->windowTitle();
            purpose = panel->findChild<QLabel*>()->text();
            QDir().mkpath(QStringLiteral(ZELVO_TEST_RESOURCES "/../dialog-pngs"));
            panel->grab().save(QStringLiteral(ZELVO_TEST_RESOURCES "/../dialog-pngs/PdfPageSetup-shown.png"));
            auto* papers = panel->findChild<QComboBox*>();
            papers->setCurrentIndex(papers->findText(QString::fromLatin1(c.paper)));
            for (auto* radio : panel->findChildren<QRadioButton*>())
                if (radio->text().contains(c.landscape ? QStringLiteral("Landscape")
                                                       : QStringLiteral("Portrait")))
                    radio->setChecked(true);
            if (c.ok)
                panel->accept();
            else
                panel->reject();
        });
        EXPECT_EQ(RunPageSetup(pdfPrinter), c.ok);
        EXPECT_EQ(title, QStringLiteral("Page Setup"));
        EXPECT_TRUE(purpose.contains(QStringLiteral("out.pdf"))) << purpose.toStdString();
        EXPECT_EQ(pdfPrinter.pageLayout().pageSize().id(), c.expectedPaper);
        EXPECT_EQ(pdfPrinter.pageLayout().orientation(), c.expectedOrientation);
    }
}
