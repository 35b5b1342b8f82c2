// The line and cell printer on a text device that keeps its pages as strings, print jobs
// with their page ranges, and the paper printer's record stream over a fake platform.
#include "documents/ApplPrinter.h"
#include "documents/BasePrinter.h"
#include "base/Clock.h"
#include "documents/EPrinterJob.h"
#include "base/FormatEngine.h"
#include "support/ScriptedAlerts.h"
#include "base/TextEncoding.h"
#include "base/Units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// The text device with its pages kept: lines end in "\n", a footer shows as
// "[footer text]" on a line of its own.
class PageDevice : public BasePrinter {
  public:
    LOGICAL Setup(LOGICAL) override {
        setUp = TRUE;
        return TRUE;
    }
    // The page size is set each time a page opens, so a case chooses its length through pageLines
    // before printing starts. The right edge is 80 columns for all of them.
    LOGICAL PrinterOpenPage() override {
        linesPerPage = pageLines;
        rightEdge = 80;
        current.clear();
        return TRUE;
    }
    LOGICAL PrintString(const char* text) override {
        current += text;
        return TRUE;
    }
    LOGICAL CloseLine() override {
        current += "\n";
        return TRUE;
    }
    // Only a feed moves text into pages. Whatever is printed after the last feed stays in current,
    // where a test that never ends its page can read it.
    LOGICAL PageFeed() override {
        pages.push_back(current);
        current.clear();
        return TRUE;
    }
    // An unfinished line is closed first, so the footer always starts on a line of its own.
    LOGICAL ShowFooter(const char* text) override {
        if (!current.empty() && current.back() != '\n') current += "\n";
        current += std::string("[") + text + "]\n";
        return TRUE;
    }

    long pageLines = 60;
    std::string current;
    std::vector<std::string> pages;
};

// A text device on which "." is half a character wide.
class NarrowDotDevice : public PageDevice {
  public:
    // Every character but the full stop is one unit wide. "Anne" measures 4 and "..." measures
    // 1.5, so a printer that rounds the width of a dot gives itself away.
    double StringWidth(const char* text) override {
        double width = 0;
        for (const char* c = text; *c; ++c)
            width += *c == '.' ? 0.5 : 1;
        return width;
    }
};

LOGICAL PageFooter(long page, char* buffer, void*, PRINTDATE*, long line) {
    if (line != 0) return FALSE;
    std::snprintf(buffer, FooterBufferSize, "Page %ld", page);
    return TRUE;
}

// Prints its line itself and leaves the buffer untouched, so it needs the printer as its data
// pointer. The line it ends counts against the page like any row.
LOGICAL TitleHeader(long, char*, void* data, PRINTDATE*, long line) {
    if (line != 0) return FALSE;
    auto* printer = static_cast<BasePrinter*>(data);
    printer->PrintCell(0, '0', JustifyLeft, 0, "HEADER");
    printer->EndLine();
    return TRUE;
}

// A job whose Print runs the document's lines on its printer.
class LinesJob : public EPrinterJob {
  public:
    // Show is what leads to Print, and Print uses the printer without a check, so SetPrinter has
    // to come before Show.
    explicit LinesJob(std::function<void(BasePrinter&)> body) : lines(std::move(body)) {}
    LOGICAL Print() override {
        lines(*Printer());
        return TRUE;
    }
    std::function<void(BasePrinter&)> lines;
};

// Prints rows "row1", "row2", ... one cell per line.
void PrintRows(BasePrinter& printer, int from, int to) {
    // Both ends are printed, one line each. The caller must have opened the page, and a page may
    // break between any two rows.
    for (int i = from; i <= to; ++i) {
        printer.PrintCell(0, '0', JustifyLeft, 0, ("row" + std::to_string(i)).c_str());
        printer.EndLine();
    }
}

TEST(PrinterTest, TheTextDeviceGivesTheGoldenPages) {
    struct Case {
        const char* what;
        long pageLines;
        bool header;
        std::function<void(BasePrinter&)> body;
        std::vector<std::string> pages;
    };
    // A page of 60 lines with 3 reserved for the footer has room for 57, so these are the rows of
    // one full page.
    std::string rows57;
    for (int i = 1; i <= 57; ++i)
        rows57 += "row" + std::to_string(i) + "\n";
    // In the first case a page of 8 lines less the reserve of 3 leaves 5: the header and four
    // rows. Rows 5 and 6 go to the second page, under a header of their own.
    Case cases[] = {
        {"the header at each page's first line, the footer at its end",
         8,
         true,
         [](BasePrinter& p) { PrintRows(p, 1, 6); },
         {"HEADER\nrow1\nrow2\nrow3\nrow4\n[Page 1]\n", "HEADER\nrow5\nrow6\n[Page 2]\n"}},
        {"the 58th line of 60 with a reserve of 3 starts a page",
         60,
         false,
         [](BasePrinter& p) { PrintRows(p, 1, 60); },
         {rows57 + "[Page 1]\n", "row58\nrow59\nrow60\n[Page 2]\n"}},
        {"keeping 5 together at line 53 breaks",
         60,
         false,
         [](BasePrinter& p) {
             PrintRows(p, 1, 53);
             // After 53 lines, 5 more would end at 58, one past the 57 available, so row54 starts
             // a new page.
             p.KeepTogetherNext(5);
             PrintRows(p, 54, 54);
         },
         {rows57.substr(0, rows57.find("row54")) + "[Page 1]\n", "row54\n[Page 2]\n"}},
        {"keeping 5 together at line 52 does not",
         60,
         false,
         [](BasePrinter& p) {
             PrintRows(p, 1, 52);
             // After 52 lines, 5 more end exactly at 57 and still fit, so no break comes. With the
             // case above this pins the limit to the line.
             p.KeepTogetherNext(5);
             PrintRows(p, 53, 53);
         },
         {rows57.substr(0, rows57.find("row54")) + "[Page 1]\n"}},
        {"keeping more than a page together at the top of a page leaves no empty page",
         60,
         true,
         [](BasePrinter& p) {
             // No page can hold 100 lines, so breaking would not help. At the top of a page the
             // request is let go, as otherwise the first page would hold only its header.
             p.KeepTogetherNext(100);
             PrintRows(p, 1, 2);
         },
         {"HEADER\nrow1\nrow2\n[Page 1]\n"}},
        {"cells: right, width 0, decimal points, dot leaders, the right edge",
         60,
         false,
         [](BasePrinter& p) {
             // "12" is pushed to the end of its 6 columns by four blanks. A width of 0 gives a
             // cell the width of its text, and one blank separates it from the cell before.
             p.PrintCell(6, '0', JustifyRight, 0, "12");
             p.PrintCell(0, '0', JustifyLeft, 0, "ab");
             p.EndLine();
             // "3.5" has one of its two decimals and so ends one column short of the field. "35"
             // has no decimal point and ends in the field's last column.
             p.PrintCell(8, '0', JustifyDecimal, 2, "3.5");
             p.PrintCell(8, '0', JustifyDecimal, 2, "35");
             p.EndLine();
             // Four letters, a blank and five dots fill the 10 columns. The next cell ends at the
             // right edge whatever its start: 10 + 67 blanks + 3 makes 80.
             p.PrintCell(10, '0', JustifyDotLeaders, 0, "Anne");
             p.PrintCell(3, '0', JustifyRightMargin, 0, "end");
             p.EndLine();
             // A field wider than the page is neither cut nor wrapped: x, 299 blanks of padding,
             // the blank between cells, then y.
             p.PrintCell(300, 'M', JustifyLeft, 0, "x");
             p.PrintCell(0, '0', JustifyLeft, 0, "y");
             p.EndLine();
         },
         {"    12 ab\n    3.5        35\nAnne ....." + std::string(67, ' ') + "end\nx" +
          std::string(300, ' ') + "y\n[Page 1]\n"}},
        {"text: CR LF is one break, FF ends the page",
         60,
         false,
         [](BasePrinter& p) {
             // Each call ends its last line, so "b" and "c" do not run together. A form feed also
             // finishes the line it stands in, and the page gets its footer before "d" opens the
             // next.
             p.PrintText("a\r\nb", -1);
             p.PrintText("c\fd", -1);
             p.PrintText("efg", -1);
         },
         {"a\nb\nc\n[Page 1]\n", "d\nefg\n[Page 2]\n"}},
        {"rules",
         60,
         false,
         [](BasePrinter& p) {
             p.PrintCell(3, '0', JustifyLeft, 0, "ab");
             p.PrintVertLine('0', 0, '|');
             p.PrintVertLine('0', 0, 'x');
             p.PrintCell(0, '0', JustifyLeft, 0, "cd");
             p.EndLine();
             // Runs from column 2 up to but not including column 8, which gives two blanks and six
             // dashes.
             p.PrintHorzLine(2, 8);
             p.EndLine();
         },
         {"ab  | cd\n  ------\n[Page 1]\n"}},
    };
    for (const Case& c : cases) {
        PageDevice device;
        device.pageLines = c.pageLines;
        LinesJob job([&](BasePrinter& p) {
            p.SetFooterProc(PageFooter, nullptr);
            if (c.header) p.SetHeaderProc(TitleHeader, &p);
            // The order matters: StartDocument clears the margins, so the reserve of 3 is set
            // after it, while the header and footer set before it stay in force.
            p.StartDocument("golden", 0, 0);
            p.SetMargins(0, 3);
            p.StartPrintPage();
            c.body(p);
            p.EndPrintPage();
            p.EndDocument();
        });
        job.SetPrinter(&device);
        job.Setup(0);
        ASSERT_TRUE(job.Show()) << c.what;
        EXPECT_EQ(device.pages, c.pages) << c.what;
    }
}

TEST(PrinterTest, DotLeadersUseTheUnroundedWidthOfAFullStop) {
    NarrowDotDevice device;
    // No job or document is needed to print a cell. The page is never ended, so the result is read
    // from current rather than from pages.
    device.SetMargins(0, 0);
    device.StartPrintPage();
    device.PrintCell(10, '0', JustifyDotLeaders, 0, "Anne");
    device.EndLine();
    // Slack 6 over dots half a unit wide: 11 dots ending at the field's end.
    EXPECT_EQ(device.current, "Anne " + std::string(11, '.') + "\n");
}

TEST(PrinterTest, TheFontSizeSearchFitsTheColumnsOnThePage) {
    // The resolved width is the sum of the columns plus one for each stop: 10 + 20 + 5 + 3 = 38,
    // and 10 + 20 + 48 + 3 = 81. The first fits and keeps size 12; the second does not and gives
    // size 0.
    struct Case {
        std::vector<long> widths;
        PRTMODES mode;
        long size;
        PRTMODES modeAfter;
        double resolved;
    } cases[] = {
        {{10, 20, 5}, 1, 12, 1, 38},
        {{10, 20, 48}, 1, 0, 1, 81},
        {{10, 20, 48}, 3, 0, 2, 81},
        {{10, 20, 5}, 3, 12, 1, 38},
    };
    for (const Case& c : cases) {
        PageDevice device;
        for (long width : c.widths)
            device.AddStop('0', width, JustifyLeft);
        // FindFontSize writes the mode back, so it gets a copy. Mode 1 stays 1 either way; mode 3
        // comes back as 1 when the columns fit and as 2 when they do not.
        PRTMODES mode = c.mode;
        EXPECT_EQ(device.FindFontSize("Helvetica", mode, 12), c.size);
        EXPECT_EQ(mode, c.modeAfter);
        EXPECT_EQ(device.Resolve(), c.resolved);
    }
}

TEST(PrinterTest, MarginsAreClearedByStartDocumentAndOneFooterEndsTheLastPage) {
    PageDevice device;
    LinesJob job([](BasePrinter& p) {
        p.SetFooterProc(PageFooter, nullptr);
        // Set before StartDocument on purpose, so that it is the call to be cleared.
        p.SetMargins(0, 50);
        p.StartDocument("margins", 0, 0);
        p.StartPrintPage();
        PrintRows(p, 1, 20);
        p.EndPrintPage();
        p.EndDocument();
    });
    job.SetPrinter(&device);
    ASSERT_TRUE(job.Show());
    // A reserve of 50 lines kept after StartDocument would have broken the page at 10.
    ASSERT_EQ(device.pages.size(), 1u);
    // The text searched for is 15 characters long, so finding it 15 before the end means that the
    // page closes with the last row and the footer, and nothing follows.
    EXPECT_EQ(device.pages[0].rfind("row20\n[Page 1]\n"), device.pages[0].size() - 15);
}

TEST(PrinterTest, ThePrinterUnitDrivesTheCurrentPrinter) {
    // PrintUnit is used right after this, so the units must be set up first.
    UnitsInitialize();
    PrintUnit->SetIOProc(IOTextOutput, PrintMessageProc, nullptr);
    PageDevice device;
    // The printer is a global. It is put back before the test ends, because device is a local and
    // later tests would otherwise be left with a pointer to it.
    BasePrinter* before = thePrinter;
    thePrinter = &device;
    char title[] = "Report";
    EXPECT_TRUE(PrintUnit->OutputText(OutputStartDocument, title));
    PrintUnit->OutputText(OutputStartPage, nullptr);
    device.fmtPrint("Round %d of %s\n", 3, "Open");
    device.fmtPrint("%s\n", "second");
    PrintUnit->OutputText(OutputEndPage, nullptr);
    // No page was started for this text. Printing opens one by itself, and OutputEndDocument
    // delivers it, which makes two pages in all.
    device.fmtPrint("next page\n");
    PrintUnit->OutputText(OutputEndDocument, nullptr);
    thePrinter = before;
    EXPECT_EQ(device.pages, (std::vector<std::string>{"Round 3 of Open\nsecond\n", "next page\n"}));
    EXPECT_EQ(device.PageCount(), 2);
}

TEST(PrinterTest, PageTextsParseIntoPageListsOrAreRefused) {
    struct Case {
        const char* text;
        // A range is written as its first page, the mark and its last page, so "1-3,5" gives five
        // entries with the end. An open range such as "2-" has no number after the mark.
        std::vector<long> list;
        const char* error;
        // Counted from 0 and pointing at the sign that is out of place: in "3-5-7" it is the
        // second hyphen, at 3. Text without an error gives -1.
        long at;
    } cases[] = {
        {"1-3,5", {1, PageRangeMark, 3, 5, PageListEnd}, nullptr, -1},
        {"2-", {2, PageRangeMark, PageListEnd}, nullptr, -1},
        {"7", {7, PageListEnd}, nullptr, -1},
        {"", {PageListEnd}, nullptr, -1},
        {"1 3 5", {1, 3, 5, PageListEnd}, nullptr, -1},
        {"4,7-9", {4, 7, PageRangeMark, 9, PageListEnd}, nullptr, -1},
        {"999999999999999999999999999999", {PageNumberMax, PageListEnd}, nullptr, -1},
        {"1,,3", {}, MisplacedCommaText, 2},
        {"1 ,3", {}, MisplacedCommaText, 2},
        {"-3", {}, MisplacedHyphenText, 0},
        {"3-5-7", {}, MisplacedHyphenText, 3},
    };
    for (const Case& c : cases) {
        // A new list for each case. Refused text leaves it empty, without even the end entry that
        // an empty text gets.
        std::vector<long> list;
        PAGETEXTERROR error = ParsePageString(c.text, &list);
        EXPECT_EQ(list, c.list) << c.text;
        EXPECT_EQ(error.offset, c.at) << c.text;
        if (c.error)
            EXPECT_STREQ(error.message, c.error) << c.text;
        else
            EXPECT_EQ(error.message, nullptr) << c.text;
    }
}

TEST(PrinterTest, AJobIncludesThePagesOfItsRangeOnlyWhenItHonoursOne) {
    struct Case {
        // A range that runs backwards, as in "5-3", includes nothing, and neither does a page past
        // the last one. Neither is taken to mean the whole document.
        const char* text;
        // Only a 2 without a 4 makes the job keep to its range. With options 0 and 6 the text
        // "1-3,5" is parsed and requested just the same, yet all six pages are included.
        int options;
        std::string included; // of pages 1 to 6
    } cases[] = {
        {"1-3,5", 2, "111010"}, {"2-", 2, "011111"},    {"7", 2, "000000"},     {"", 2, "111111"},
        {"5-3", 2, "000000"},   {"1-3,5", 0, "111111"}, {"1-3,5", 6, "111111"},
    };
    for (const Case& c : cases) {
        EPrinterJob job;
        job.Setup(c.options);
        std::vector<long>& list = job.PageList();
        ParsePageString(c.text, &list);
        // An empty text leaves a list of one entry, its end. That means no request, so a null
        // pointer is passed and every page is printed.
        job.SetPageRequest(list.size() > 1 ? list.data() : nullptr);
        std::string included;
        for (long page = 1; page <= 6; ++page) {
            job.SetPageNumber(page);
            included += job.IncludeThisPage() ? '1' : '0';
        }
        EXPECT_EQ(included, c.included) << c.text << " with options " << c.options;
    }
}

TEST(PrinterTest, JobOptionsAndTheDateStamp) {
    struct Case {
        // The options are bits: 1 offers the selection, 2 honours a page range and 4 makes a batch
        // job. Batch overrides the range, so 6 gives batch alone.
        int options;
        LOGICAL batch, selection, range;
    } cases[] = {{0, FALSE, FALSE, FALSE},
                 {2, FALSE, FALSE, TRUE},
                 {3, FALSE, TRUE, TRUE},
                 {4, TRUE, FALSE, FALSE},
                 {6, TRUE, FALSE, FALSE}};
    for (const Case& c : cases) {
        EPrinterJob job;
        EXPECT_TRUE(job.Setup(c.options));
        EXPECT_EQ(job.IsBatch(), c.batch) << c.options;
        EXPECT_EQ(job.SelectionOffered(), c.selection) << c.options;
        EXPECT_EQ(job.RangeHonoured(), c.range) << c.options;
    }
    SetClock([] {
        std::tm morning{};
        // The year counts from 1900 and the month from 0, so 2 is March and the stamp reads 03.
        morning.tm_year = 2025 - 1900;
        morning.tm_mon = 2;
        morning.tm_mday = 7;
        morning.tm_hour = 9;
        morning.tm_min = 5;
        // Leaves it to mktime whether summer time applies, so the hour reads back as 09 in any
        // time zone.
        morning.tm_isdst = -1;
        return std::mktime(&morning);
    });
    EPrinterJob job;
    // The clock is set back before the date is read. The stamp must therefore have been taken when
    // the job was made, and it does not change while the job lives.
    SetClock(nullptr);
    EXPECT_STREQ(job.Date().date, "03/07/2025");
    EXPECT_STREQ(job.Date().time, "09:05");
    char footer[FooterBufferSize];
    ASSERT_TRUE(ChartFooter(2, footer, nullptr, &job.Date(), 0));
    EXPECT_STREQ(footer, "Zelvo Version 4.20. Printed: 03/07/2025 at 09:05. Page 2 of document");
    EXPECT_FALSE(ChartFooter(2, footer, nullptr, &job.Date(), 1));
}

TEST(PrinterTest, AJobThatIsGoneLeavesThePrinterPrintingEveryPageWithoutHeaderOrFooter) {
    PageDevice device;
    {
        EPrinterJob job;
        job.SetPrinter(&device);
        job.Setup(2);
        // If this range outlived the job, page 1 would be left out below and the test would see no
        // pages.
        job.SetPageRange(5, 6);
        job.SetFooterProc(PageFooter, nullptr);
        EXPECT_EQ(device.Job(), &job);
    }
    EXPECT_EQ(device.Job(), nullptr);
    // Headers and footers belong to the job. With the job gone this call has no effect, so the
    // page holds the row alone.
    device.SetHeaderProc(TitleHeader, &device);
    device.StartDocument("after", 0, 0);
    device.StartPrintPage();
    PrintRows(device, 1, 1);
    device.EndPrintPage();
    device.EndDocument();
    EXPECT_EQ(device.pages, (std::vector<std::string>{"row1\n"}));
    // A printer that goes first leaves its job without one.
    EPrinterJob job;
    {
        PageDevice shortLived;
        job.SetPrinter(&shortLived);
    }
    EXPECT_EQ(job.Printer(), nullptr);
    EXPECT_FALSE(job.Show());
}

// ---------------------------------------------------------------- the paper printer

// Letter paper with the margins asked for; characters half their size wide, lines 1.25
// times their size apart. The print draws every page on a recording canvas.
class FakePaper : public SpecificPrinter {
  public:
    // Counted so that a test can tell that a print without an earlier page setup asks for the
    // layout once.
    LOGICAL PageLayout() override {
        ++layouts;
        return TRUE;
    }
    void SetMargins(double points) override { page.left = page.top = page.right = page.bottom = points; }
    PAGEGEOMETRY Geometry() const override { return page; }
    // Counts characters, not bytes, so an accented letter is as wide as a plain one. At size 9
    // each takes 4.5 points.
    double TextWidth(const char*, double size, const char* text) override {
        return static_cast<double>(Utf8CharacterCount(text)) * size / 2;
    }
    double LineHeight(const char*, double size) override { return size * 1.25; }
    PrintOutcome Print(PageSource& pages, std::string& reason) override;
    PrintOutcome PrintText(const char* text, const char*, double, long, std::string&) override {
        printedText = text;
        return outcome;
    }

    PAGEGEOMETRY page;
    int layouts = 0;
    PrintOutcome outcome = PrintOutcome::Printed;
    std::string printedText;
    std::vector<std::string> drawn; // one string per page
};

// Writes each drawing call as one line of text, in the order received. Positions are cut to whole
// points, so 47.25 appears as 47.
class RecordingCanvas : public PageCanvas {
  public:
    void SetFont(const char* family, double size) override {
        log += "font " + std::string(family) + " " + std::to_string(static_cast<int>(size)) + "\n";
    }
    // The text is taken by its length, not up to a null.
    void DrawText(double x, double top, const char* text, size_t length) override {
        log += "text " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(top)) +
               " " + std::string(text, length) + "\n";
    }
    void DrawLine(double x1, double y1, double x2, double y2) override {
        log += "line " + std::to_string(static_cast<int>(x1)) + "," + std::to_string(static_cast<int>(y1)) +
               " " + std::to_string(static_cast<int>(x2)) + "," + std::to_string(static_cast<int>(y2)) + "\n";
    }
    std::string log;
};

// Pages are numbered from 1 and drawn whatever the outcome is, so drawn is filled for a failed or
// cancelled print as well. A reason is given only for a failure.
PrintOutcome FakePaper::Print(PageSource& pages, std::string& reason) {
    for (long n = 1; n <= pages.PageCount(); ++n) {
        RecordingCanvas canvas;
        pages.DrawPage(n, canvas);
        drawn.push_back(canvas.log);
    }
    if (outcome == PrintOutcome::Failed) reason = "disk full";
    return outcome;
}

TEST(PrinterTest, ThePaperPrinterRecordsPagesAndDrawsFootersInTheBottomMargin) {
    auto paper = std::make_unique<FakePaper>();
    // The printer takes ownership of the paper in the next line. This pointer remains usable for
    // as long as printer lives.
    FakePaper* fake = paper.get();
    ApplPrinter printer(std::move(paper));
    LinesJob job([](BasePrinter& p) {
        p.SetFooterProc(ChartFooter, nullptr);
        p.SetHeaderProc(TitleHeader, &p);
        p.SetFont("Helvetica", 12); // before the document: the document's font resets it
        p.StartDocument("three pages", 0, 0);
        EXPECT_STREQ(p.FontName(), "Monaco");
        EXPECT_EQ(p.FontSize(), 9);
        p.SetMargins(0, 3);
        p.StartPrintPage();
        // Each page has room for the header and 60 rows, so 150 rows fall into pages of 60, 60 and
        // 30.
        PrintRows(p, 1, 150);
        p.EndPrintPage();
        p.EndDocument();
    });
    job.SetPrinter(&printer);
    job.Setup(0);
    ASSERT_TRUE(job.Show());
    EXPECT_EQ(fake->layouts, 1) << "the first print sets the page up";
    // Letter paper is 612 by 792 points, and a margin of 36 on every side leaves 540 by 720.
    EXPECT_EQ(printer.GetPageWidth(), 540);
    EXPECT_EQ(printer.GetPageHeight(), 720);
    // Monaco 9 lines are 11.25 points apart: 64 to a page, 61 before the footer's
    // reserve, the header among them.
    EXPECT_EQ(printer.LinesPerPage(), 64);
    ASSERT_EQ(printer.View().PageCount(), 3);
    ASSERT_EQ(fake->drawn.size(), 3u);
    std::vector<int64_t> first = printer.View().Opcodes(1);
    // The text record here is the header; the loop adds the 60 rows. The font is recorded once for
    // all of them, not once for each line.
    std::vector<int64_t> expected = {RecordStartPage, RecordFont, RecordText};
    for (int i = 0; i < 60; ++i)
        expected.push_back(RecordText);
    // The footer brings its own font, and a second font record follows its text inside the
    // section, so the change of size does not run on into what comes after.
    expected.insert(expected.end(),
                    {RecordStartFooter, RecordFont, RecordText, RecordFont, RecordEndFooter, RecordEndPage});
    EXPECT_EQ(first, expected);
    const std::string& page2 = fake->drawn[1];
    // The first line stands at the top margin, 36, and the second 11.25 lower, which the canvas
    // shows as 47. The page sets its font anew and goes on with row61.
    EXPECT_EQ(page2.find("font Monaco 9\ntext 36 36 HEADER\ntext 36 47 row61\n"), 0u) << page2;
    // The footer comes last, below the frame (756) and inside the paper (792).
    size_t footer = page2.find("font Monaco 8\ntext 36 ");
    ASSERT_NE(footer, std::string::npos) << page2;
    // The text searched for is 22 characters long, so the number after it is the footer's top.
    // Reading stops at the blank that follows.
    int top = std::stoi(page2.substr(footer + 22));
    EXPECT_GE(top, 756);
    // A line of size 8 is 10 points high on this paper, so its lower edge must stay on the sheet
    // too.
    EXPECT_LE(top + 10, 792);
    EXPECT_NE(page2.find("Page 2 of document", footer), std::string::npos);
    EXPECT_EQ(page2.find("Page 2 of document"), page2.find("Page 2 of document", footer))
        << "the footer was drawn in the body too";
}

TEST(PrinterTest, RulesInAFooterSectionBelongToTheBodyAndFooterTextsToTheMargin) {
    PrinterView view;
    PAGEGEOMETRY letter;
    // The second value is where footer texts start, measured from the top of the paper, 14 points
    // below the frame's end at 756.
    view.SetPlacement(letter, 770);
    view.NewPage();
    view.Font(9, "Monaco");
    view.Text(0, 0, "body");
    view.StartFooter();
    view.Font(8, "Monaco");
    // Recorded inside the footer but placed from the body's margins: 36 + 5 gives 41 down, and 36
    // to 136 across. The drawing order changes with it, so the line comes before the footer's
    // font.
    view.HorzLine(0, 100, 5);
    view.Text(0, 0, "footer");
    view.EndFooter();
    view.EndPage();
    RecordingCanvas canvas;
    view.DrawPage(1, canvas);
    EXPECT_EQ(canvas.log,
              "font Monaco 9\ntext 36 36 body\nline 36,41 136,41\nfont Monaco 8\ntext 36 770 footer\n");
}

TEST(PrinterTest, ThePaperPrinterMeasuresWithOneFixedFontAndRecordsOnlyRealRules) {
    ApplPrinter printer(std::make_unique<FakePaper>());
    // The answer is 1 for the call that fixes the font and 0 when it is fixed already. Handing
    // that answer to UnfixFont lets nested callers pair their calls, because a 0 releases nothing.
    EXPECT_EQ(printer.FixFont(), 1);
    EXPECT_EQ(printer.FixFont(), 0);
    printer.UnfixFont(0);
    printer.UnfixFont(1);
    printer.UnfixFont(1); // once too often: the count stays at 0
    EXPECT_EQ(printer.FixFont(), 1);
    printer.UnfixFont(1);

    ASSERT_TRUE(printer.Setup(FALSE));
    printer.StartDocument("rules", 0, 0);
    printer.StartPrintPage();
    printer.PrintVertLine('x', 0, ' ');
    EXPECT_EQ(printer.X(), 4.5) << "a blank rule still takes its character's width";
    // Only this rule has a visible character, so a single vertical line is expected among the
    // records although two were asked for.
    printer.PrintVertLine('x', 1, '|');
    printer.EndLine();
    printer.EndPrintPage();
    EXPECT_EQ(printer.View().Opcodes(1),
              (std::vector<int64_t>{RecordStartPage, RecordFont, RecordVertLine, RecordEndPage}));
    // A font-size search that found nothing does not make a font of size 0.
    printer.SetFont("Helvetica", 0);
    EXPECT_EQ(printer.FontSize(), 9);
}

TEST(PrinterTest, APrintThatFailsSaysWhyAndOneThatIsCancelledSaysNothing) {
    for (PrintOutcome outcome : {PrintOutcome::Failed, PrintOutcome::Cancelled, PrintOutcome::Printed}) {
        auto paper = std::make_unique<FakePaper>();
        // Set while the test still holds the paper, since the printer owns it from the next line
        // on.
        paper->outcome = outcome;
        ApplPrinter printer(std::move(paper));
        LinesJob job([](BasePrinter& p) {
            p.StartDocument("one page", 0, 0);
            p.StartPrintPage();
            PrintRows(p, 1, 1);
            p.EndPrintPage();
            p.EndDocument();
        });
        job.SetPrinter(&printer);
        // Options 3 offer the selection as well as a range, which is why Show asks a question
        // before it prints. The scripted answer has to be ready by then.
        job.Setup(3);
        ScriptedAlerts alerts;
        alerts.Answer(TRUE); // "Selection Only?"
        // An alert is announced only for a failure. A cancelled print also makes Show answer
        // FALSE, but the question stays the only text shown.
        if (outcome == PrintOutcome::Failed) alerts.ExpectAlert();
        EXPECT_EQ(job.Show(), outcome == PrintOutcome::Printed ? TRUE : FALSE);
        EXPECT_TRUE(job.SelectionOnly());
        EXPECT_EQ(alerts.Texts().front(), SelectionOnlyQuestion);
        if (outcome == PrintOutcome::Failed)
            EXPECT_EQ(alerts.Last(), "The document could not be printed (disk full).");
        else
            EXPECT_EQ(alerts.Texts().size(), 1u);
    }
}

} // namespace
