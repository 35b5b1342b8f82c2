// The line and cell printer: the one printing engine every printed document calls. It
// keeps the page and line state, breaks pages before the footer's reserve, prints the
// page header through the job's callback at the first line of a page and the footer at
// its end, places each cell by its justification in a field measured in characters of a
// width character, and drops output on pages outside the job's range. Measuring and
// drawing go through virtual device operations; the ones here make a fixed-pitch text
// device (one unit per character, 80 units wide, 32767 lines tall) that writes nothing
// itself: devices derive from it and supply PrintString or draw.
#pragma once

#include "views/CellFormat.h"
#include "documents/ETabStops.h"
#include "base/FormatEngine.h"
#include "base/Product.h"
#include "base/Units.h"

#include <string>
#include <utility>

class EPrinterJob;

// The print mode handed to the device, 0 to 3; 3 lets the font-size search try mode 1,
// then mode 2.
using PRTMODES = long;
// Where a vertical rule runs (bit 0: from half a line above).
using VERTPOSITION = long;

// The date and time texts of a print job: "%02d/%02d/%04d" (month, day, year) and
// "%02d:%02d".
struct PRINTDATE {
    char date[20];
    char time[40];
};

// A page header or footer callback, asked for line 0, 1, ... until it answers FALSE. A
// header callback prints its line itself; a footer callback writes its line's text into
// the buffer (FooterBufferSize bytes).
using PrintCallback = LOGICAL (*)(long page, char* buffer, void* data, PRINTDATE* date, long line);

inline constexpr size_t FooterBufferSize = 512;
inline constexpr size_t PrinterFontNameSize = 44; // 43 bytes and a terminator
inline constexpr size_t PrintCellTextSize = 256;  // what fmtCell formats, terminator included

class BasePrinter : public ETabStops {
  public:
    BasePrinter();
    ~BasePrinter() override;
    BasePrinter(const BasePrinter&) = delete;
    BasePrinter& operator=(const BasePrinter&) = delete;

    // A printed column is one width character wider than declared.
    double TabFieldWidth(char c, long n) override { return FieldWidth(n + 1, c); }

    // Device operations; these are the text device's.
    virtual LOGICAL PrintJob();
    virtual LOGICAL PrinterOpenBatch() { return TRUE; }
    virtual LOGICAL PrinterCloseBatch() { return TRUE; }
    virtual LOGICAL Setup(LOGICAL) { return FALSE; }
    virtual LOGICAL PrinterOpenDoc(const char*, PRTMODES) { return TRUE; }
    virtual LOGICAL PrinterCloseDoc() { return TRUE; }
    virtual LOGICAL GetPrintRange();
    virtual LOGICAL PrinterOpenPage();
    virtual LOGICAL PrinterClosePage() { return TRUE; }
    virtual void PageBreakHandler();
    virtual LOGICAL OpenLine();
    virtual LOGICAL CloseLine() { return TRUE; }
    virtual LOGICAL PageFeed() { return FALSE; }
    virtual void PreHeader();
    virtual void PrintHeader();
    virtual void PostHeader();
    virtual void PreFooter();
    virtual void PrintFooter();
    virtual void PostFooter() { mode = 0; }
    virtual LOGICAL TestOpen(PRTMODES) { return TRUE; }
    virtual LOGICAL TestClose() { return TRUE; }
    virtual LOGICAL PrintString(const char*) { return FALSE; }
    virtual LOGICAL PrintCell(const char* text, const CELLFORMAT& f);
    virtual LOGICAL PrintCell(long width, char c, JSTATE j, long decimals, const char* text);
    virtual LOGICAL PrintVertLine(char c, VERTPOSITION position, char rule);
    virtual LOGICAL PrintHorzLine(double from, double to);
    virtual double HorzPosition(char) { return x; }
    virtual LOGICAL ShowFooter(const char* text);
    // The width of n copies of c, truncated to whole device units.
    virtual double FieldWidth(long n, char c);
    virtual void PlaceText(double px, double py, const char* text);
    virtual double GetPageHeight() { return 32767; }
    virtual double GetPageWidth() { return 80; }
    virtual double GetFontHeight() { return 1; }
    virtual double StringWidth(const char* text);
    virtual long FixFont() { return 0; }
    virtual void UnfixFont(long) {}
    // A name of none keeps the current one.
    virtual LOGICAL SetFont(const char* name, long size);
    virtual LOGICAL TestFont(const char* name, long size) { return SetFont(name, size); }

    // Documents, pages and lines.
    LOGICAL StartDocument(const char* title, int, PRTMODES mode);
    void SetMargins(double gap, double reserve);
    LOGICAL StartPrintPage();
    LOGICAL EndPrintPage();
    LOGICAL EndDocument();
    LOGICAL StartLine();
    LOGICAL EndLine();
    LOGICAL PrintLine(const char* text);
    // Moves to a new page before the next line unless n more lines fit above the footer's
    // reserve; at the top of a page, before any line, it never forces a break.
    void KeepTogetherNext(long n);
    // Text with line breaks: CR, LF and CR LF end a line, FF ends the page; maxChars -1
    // prints to the terminator. An empty text ends the current line.
    LOGICAL PrintText(const char* text, long maxChars);
    void InsertText(const char* text) { PlaceText(x, y, text); }
    // The largest size up to maxSize at which the tab stops fit the page; 0 when none.
    long FindFontSize(const char* name, PRTMODES& mode, long maxSize);

    // Formatted text through the printer's unit ("PRINTER"), which reaches the current
    // printer.
    template <typename... Args> int fmtPrint(FmtFormatOf<Args...> format, Args&&... args) {
        fmtOutputUnit(OutputUnit(), format, std::forward<Args>(args)...);
        return 0;
    }
    // One cell of up to 255 formatted bytes.
    template <typename... Args>
    int fmtCell(long width, char c, JSTATE j, FmtFormatOf<Args...> format, Args&&... args) {
        char text[PrintCellTextSize];
        fmtString(text, sizeof text, format, std::forward<Args>(args)...);
        PrintCell(width, c, j, 0, text);
        return 0;
    }

    // Header and footer callbacks, kept here and handed to the job.
    void SetHeaderProc(PrintCallback proc, void* data);
    void SetFooterProc(PrintCallback proc, void* data);
    void SetBatchAbort(LOGICAL on) { batchAbort = on; }
    LOGICAL AbortBatch() const { return batchAbort; }

    // The job that drives the printer; set and cleared by the job.
    EPrinterJob* Job() const { return job; }
    void SetJob(EPrinterJob* printJob) { job = printJob; }
    void SetUnit(UNIT* printUnit) { unit = printUnit; }
    UNIT* OutputUnit() const { return unit ? unit : PrintUnit; }

    long Line() const { return line; }
    long LinesPerPage() const { return linesPerPage; }
    long PageCount() const { return pageCount; }
    double X() const { return x; }
    double Y() const { return y; }
    long Mode() const { return mode; }
    const char* FontName() const { return fontName; }
    double FontSize() const { return fontSize; }
    LOGICAL PageIncluded() const { return pageIncluded; }
    LOGICAL PagePending() const { return pagePending; }
    LOGICAL IsSetUp() const { return setUp; }

    // What message 4 of the "PRINTER" unit does: the footer, the page feed, and a new
    // page before more output.
    void EndPageByMessage();

  protected:
    // Before every output: a pending page starts, a pending line opens (with the page's
    // header at its first line). FALSE when the page is not to be output.
    LOGICAL OutputPreamble();
    void OpenPendingLine();

    long line = 0;
    long linesPerPage = 0;
    double y = 0;
    double x = 0;
    double printedX = 0;
    LOGICAL pagePending = FALSE;
    LOGICAL linePending = FALSE;
    LOGICAL setUp = FALSE;
    char fontName[PrinterFontNameSize] = {};
    double fontSize = 0;
    PrintCallback headerProc = nullptr;
    void* headerData = nullptr;
    PrintCallback footerProc = nullptr;
    void* footerData = nullptr;
    LOGICAL headerPrinted = FALSE;
    EPrinterJob* job = nullptr;
    LOGICAL batchAbort = FALSE;
    UNIT* unit = nullptr;
    long pageCount = 0;
    LOGICAL pageIncluded = TRUE;
    long mode = 0; // 0 body, 1 header, 2 footer
    double footerReserve = 0;
    double headerGap = 0;
    double rightEdge = 0;
    long savedPrintedX = 0;
    long savedX = 0;
    double footerLineHeight = 0;
    // A body line has been opened on the current page.
    LOGICAL bodyOnPage = FALSE;
};

// The current printer, to which every print routine writes, and the application's
// printer on paper (also the current one unless printing goes to a window).
extern BasePrinter* thePrinter;

// The output procedure of the "PRINTER" unit, acting on the current printer: 1 opens a
// document titled text, 2 ends it, 3 starts a page, 4 ends one, 5 prints text.
LOGICAL PrintMessageProc(long message, void* info, char* text);

// The standard one-line footer: "Zelvo Version 4.20. Printed: <date> at <time>. Page <n>
// of document".
LOGICAL ChartFooter(long page, char* buffer, void* data, PRINTDATE* date, long line);
