// The line and cell printer: page and line state, page breaks with header and footer,
// cell placement, text with line breaks, the font-size search, and the "PRINTER" unit's
// output procedure.
#include "documents/BasePrinter.h"

#include "documents/EPrinterJob.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Turns cells, lines and text into calls on a printing device; the defaults work on a character
// grid, and a derived printer such as ApplPrinter overrides them with its own measures. Pages and
// lines open late: ending one only sets pagePending or linePending, and OutputPreamble opens what
// is pending before the next output. Opening a line first runs PageBreakHandler, which may print
// the footer, feed the page, start another and print the header. An attached job decides which
// pages are included and supplies header and footer; PrintMessageProc drives the same methods
// through thePrinter.
BasePrinter* thePrinter = nullptr;

namespace {

// The longest run of dot leaders one cell places; a field is never wider than a page.
constexpr long DotLeadersMax = 4096;

} // namespace

BasePrinter::BasePrinter() = default;

BasePrinter::~BasePrinter() {
    // The job is told to let go of this printer, so it does not keep a pointer to a destroyed
    // object.
    if (job) job->SetPrinter(nullptr);
    if (thePrinter == this) thePrinter = nullptr;
}

// ---------------------------------------------------------------- device defaults

LOGICAL BasePrinter::PrintJob() {
    return job ? job->Print() : FALSE;
}

LOGICAL BasePrinter::GetPrintRange() {
    return job ? job->GetPageRange() : TRUE;
}

LOGICAL BasePrinter::PrinterOpenPage() {
    linesPerPage = static_cast<long>(GetPageHeight() / GetFontHeight());
    return TRUE;
}

LOGICAL BasePrinter::OpenLine() {
    x = 0;
    // x is where the next output should go, printedX the column already reached; PlaceText fills
    // the difference with blanks.
    printedX = 0;
    y = line;
    return TRUE;
}

void BasePrinter::PreHeader() {
    savedPrintedX = static_cast<long>(printedX);
    savedX = static_cast<long>(x);
    line = 0;
    x = 0;
    y = 0;
    mode = 1;
}

void BasePrinter::PostHeader() {
    line = static_cast<long>(line + headerGap);
    printedX = savedPrintedX;
    x = savedX;
    mode = 0;
}

void BasePrinter::PreFooter() {
    double remembered = fontSize;
    // A null name keeps the family, so only the size changes for the measurement.
    SetFont(nullptr, 8);
    long token = FixFont();
    footerLineHeight = GetFontHeight();
    UnfixFont(token);
    SetFont(nullptr, static_cast<long>(remembered));
    mode = 2;
}

double BasePrinter::StringWidth(const char* text) {
    return static_cast<double>(Utf8CharacterCount(text ? text : ""));
}

LOGICAL BasePrinter::SetFont(const char* name, long size) {
    if (name) CopyBounded(fontName, sizeof fontName, name);
    fontSize = static_cast<double>(size);
    return TRUE;
}

// The run is measured as one string and then truncated: three characters of 5.4 give 16, not 15. A
// count of 0 or less gives 0.
double BasePrinter::FieldWidth(long n, char c) {
    long token = FixFont();
    double width = n > 0 ? StringWidth(std::string(static_cast<size_t>(n), c).c_str()) : 0;
    UnfixFont(token);
    return std::trunc(width);
}

void BasePrinter::PlaceText(double px, double, const char* text) {
    if (!pageIncluded) return;
    // Blanks can only move forward: from column 3 to 6 takes three, but a px already passed places
    // the text at the current column.
    while (printedX < px) {
        PrintString(" ");
        printedX += 1;
    }
    PrintString(text);
    printedX += StringWidth(text);
}

// ---------------------------------------------------------------- pages and lines

LOGICAL BasePrinter::StartDocument(const char* title, int, PRTMODES printMode) {
    pageCount = 0;
    // Both margins are reset here, so SetMargins has to follow StartDocument to have an effect.
    headerGap = 0;
    footerReserve = 0;
    return PrinterOpenDoc(title, printMode);
}

void BasePrinter::SetMargins(double gap, double reserve) {
    headerGap = gap;
    footerReserve = reserve;
}

LOGICAL BasePrinter::StartPrintPage() {
    // Without a job every page is printed.
    pageIncluded = job ? job->NextPage() : TRUE;
    // Excluded pages are counted too, so the printed ones keep their place in the numbering.
    ++pageCount;
    if (job) job->SetPageNumber(pageCount);
    PrinterOpenPage();
    line = 0;
    pagePending = FALSE;
    linePending = TRUE;
    headerPrinted = FALSE;
    bodyOnPage = FALSE;
    return TRUE;
}

LOGICAL BasePrinter::EndPrintPage() {
    EndPageByMessage();
    return TRUE;
}

void BasePrinter::EndPageByMessage() {
    PrintFooter();
    PageFeed();
    // The next page starts only when something is output, so ending the last page adds no empty
    // one, and EndDocument prints no second footer.
    pagePending = TRUE;
}

LOGICAL BasePrinter::EndDocument() {
    if (!pagePending) EndPageByMessage();
    return PrinterCloseDoc();
}

void BasePrinter::PageBreakHandler() {
    if (line + footerReserve >= linesPerPage) {
        PrintFooter();
        PageFeed();
        pagePending = TRUE;
        StartPrintPage();
    }
    if (!headerPrinted) PrintHeader();
    headerPrinted = TRUE;
}

void BasePrinter::OpenPendingLine() {
    // The order matters: the break and the header change line, OpenLine derives y from it, and
    // only then is it raised for the next line.
    PageBreakHandler();
    OpenLine();
    ++line;
    linePending = FALSE;
    if (mode == 0) bodyOnPage = TRUE;
}

LOGICAL BasePrinter::StartLine() {
    OpenPendingLine();
    return TRUE;
}

LOGICAL BasePrinter::EndLine() {
    CloseLine();
    linePending = TRUE;
    return TRUE;
}

// Page and line are opened even on an excluded page, so that breaks fall in the same places; FALSE
// tells the caller to draw nothing.
LOGICAL BasePrinter::OutputPreamble() {
    if (pagePending) StartPrintPage();
    if (linePending) OpenPendingLine();
    return pageIncluded;
}

LOGICAL BasePrinter::PrintLine(const char* text) {
    OutputPreamble();
    return PrintString(text);
}

void BasePrinter::KeepTogetherNext(long n) {
    // A block longer than a page, asked for at the top of one, would otherwise leave a
    // page holding nothing but its footer.
    if (!bodyOnPage) return;
    if (line + n + footerReserve > linesPerPage) line = linesPerPage;
}

void BasePrinter::PrintHeader() {
    // Set before printing, since the header's own lines pass through PageBreakHandler and would
    // otherwise call for the header again.
    headerPrinted = TRUE;
    PreHeader();
    // Without a job there is no header.
    if (job) job->PrintHeader();
    PostHeader();
}

void BasePrinter::PrintFooter() {
    if (job) job->PrintFooter();
}

LOGICAL BasePrinter::ShowFooter(const char* text) {
    double remembered = fontSize;
    // The same size that PreFooter measures, so the text matches the height reserved for it.
    SetFont(nullptr, 8);
    long token = FixFont();
    PlaceText(x, y, text);
    UnfixFont(token);
    SetFont(nullptr, static_cast<long>(remembered));
    return TRUE;
}

void BasePrinter::SetHeaderProc(PrintCallback proc, void* data) {
    headerProc = proc;
    headerData = data;
    if (job) job->SetHeaderProc(proc, data);
}

void BasePrinter::SetFooterProc(PrintCallback proc, void* data) {
    footerProc = proc;
    footerData = data;
    if (job) job->SetFooterProc(proc, data);
}

// ---------------------------------------------------------------- cells and rules

LOGICAL BasePrinter::PrintCell(const char* text, const CELLFORMAT& f) {
    if (!OutputPreamble()) return TRUE;
    if (!text) text = "";
    char widthChar[2] = {f.widthChar, 0};
    double gap = StringWidth(widthChar);
    double textWidth = StringWidth(text);
    double field = f.width > 0 ? FieldWidth(f.width, f.widthChar) : textWidth;
    // Text is never cut, so slack is negative when it is wider than the field. A field of 60 with
    // text of 42 leaves 18: right starts at x + 18, centre at x + 9.
    double slack = field - textWidth;
    double left = x;
    switch (f.justification) {
    case JustifyRight:
        left = x + slack;
        break;
    case JustifyCentre:
        left = x + slack / 2;
        break;
    case JustifyRightMargin:
        left = rightEdge - textWidth;
        break;
    // With characters 6 wide, a field of 60 and 2 decimals, "3.5" starts at x + 36 and "12.25" at
    // x + 30, so both points fall at x + 42. Text without a point is set flush right.
    case JustifyDecimal:
        // The point falls where a number with f.decimals decimals has it.
        if (const char* point = std::strchr(text, '.'))
            left = x + slack - FieldWidth(f.decimals, '0') + StringWidth(point + 1);
        else
            left = x + slack;
        break;
    default:
        break;
    }
    PlaceText(left, y, text);
    if (f.justification == JustifyDotLeaders) {
        // The width of "." unrounded: on paper it is under a point at small sizes.
        double dot = StringWidth(".");
        // One dot's width stays free after the text: a slack of 60 with dots of 5 gives 11, ending
        // at the right edge of the field.
        long dots = dot > 0 ? static_cast<long>(slack / dot) - 1 : 0;
        if (dots > DotLeadersMax) dots = DotLeadersMax;
        if (dots > 0)
            PlaceText(x + field - dot * dots, y, std::string(static_cast<size_t>(dots), '.').c_str());
    }
    // The step depends on the field and not on where the text landed, which keeps columns aligned.
    x += gap + field;
    return TRUE;
}

LOGICAL BasePrinter::PrintCell(long width, char c, JSTATE j, long decimals, const char* text) {
    CELLFORMAT f;
    f.width = width;
    f.widthChar = c;
    f.justification = j;
    f.decimals = decimals;
    return PrintCell(text, f);
}

LOGICAL BasePrinter::PrintVertLine(char, VERTPOSITION, char rule) {
    if (!OutputPreamble()) return TRUE;
    while (printedX < x) {
        PrintString(" ");
        printedX += 1;
    }
    // Any other rule character prints a blank, so the column is still taken up.
    PrintString(rule == '|' ? "|" : " ");
    x += 1;
    printedX += 1;
    return TRUE;
}

LOGICAL BasePrinter::PrintHorzLine(double from, double to) {
    if (!OutputPreamble()) return TRUE;
    // From column 2, a rule from 4 to 10 takes two blanks and six dashes.
    while (printedX < from) {
        PrintString(" ");
        printedX += 1;
    }
    while (printedX < to) {
        PrintString("-");
        printedX += 1;
    }
    return TRUE;
}

// ---------------------------------------------------------------- text

LOGICAL BasePrinter::PrintText(const char* text, long maxChars) {
    // With nothing to print, the call still ends the current line.
    if (!text || !*text || maxChars == 0) {
        CloseLine();
        linePending = TRUE;
        return TRUE;
    }
    size_t n = std::strlen(text);
    // The limit counts bytes; a negative one means the whole text.
    if (maxChars > 0 && static_cast<size_t>(maxChars) < n) n = static_cast<size_t>(maxChars);
    size_t pieceStart = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n' && c != '\f') continue;
        // The '\r' has already ended the line, so the '\n' of a pair is skipped and "a\r\nb" makes
        // two lines.
        if (c == '\n' && i > 0 && text[i - 1] == '\r') {
            pieceStart = i + 1;
            continue;
        }
        // An empty piece is printed too, since that opens its line: "a\n\nb" keeps its blank line.
        PrintLine(std::string(text + pieceStart, i - pieceStart).c_str());
        if (c == '\f') {
            EndPageByMessage();
        } else {
            CloseLine();
            linePending = TRUE;
        }
        pieceStart = i + 1;
    }
    // Text that ends in a line break leaves nothing here, so no extra line follows.
    if (pieceStart < n) {
        PrintLine(std::string(text + pieceStart, n - pieceStart).c_str());
        CloseLine();
        linePending = TRUE;
    }
    return TRUE;
}

long BasePrinter::FindFontSize(const char* name, PRTMODES& printMode, long maxSize) {
    // Mode 3 lets the search choose: it tries mode 1 first, then perhaps 2, and the caller gets
    // the mode back through printMode.
    LOGICAL mayTryMode2 = printMode == 3 ? TRUE : FALSE;
    if (mayTryMode2) printMode = 1;
    auto search = [&](long best) {
        if (!TestOpen(printMode)) return best;
        long answer = best;
        for (long size = maxSize; size >= 1; --size) {
            TestFont(name, size);
            // Sizes run downward, so the first that fits is the largest. Fractions are ignored: a
            // width of 540.4 fits a page of 540.
            if (std::trunc(Resolve()) <= std::trunc(GetPageWidth())) {
                answer = size;
                break;
            }
        }
        TestClose();
        return answer;
    };
    long answer = search(0);
    // Mode 2 is tried only when mode 1 lost more than one size: with a maximum of 12, an answer of
    // 11 stands and 10 searches again. If nothing fits there, the first answer is kept.
    if (mayTryMode2 && answer < maxSize - 1 && printMode == 1) {
        printMode = 2;
        answer = search(answer);
    }
    return answer;
}

// ---------------------------------------------------------------- the "PRINTER" unit

LOGICAL PrintMessageProc(long message, void*, char* text) {
    BasePrinter* printer = thePrinter;
    // Without a printer messages are ignored and answered TRUE.
    if (!printer) return TRUE;
    switch (message) {
    case OutputStartDocument:
        return printer->StartDocument(text ? text : "", 0, 0);
    case OutputEndDocument:
        printer->EndDocument();
        break;
    case OutputStartPage:
        printer->StartPrintPage();
        break;
    case OutputEndPage:
        printer->EndPageByMessage();
        break;
    case OutputLine:
        printer->PrintText(text, -1);
        break;
    default:
        break;
    }
    return TRUE;
}

LOGICAL ChartFooter(long page, char* buffer, void*, PRINTDATE* date, long line) {
    // The footer has a single line; FALSE for any other line says there is no text.
    if (line != 0) return FALSE;
    // The buffer must hold FooterBufferSize bytes; longer text is cut there. A null date leaves
    // day and time blank.
    std::snprintf(buffer, FooterBufferSize, "%s Version %s. Printed: %s at %s. Page %ld of document",
                  ProductName, ProductVersion, date ? date->date : "", date ? date->time : "", page);
    return TRUE;
}
