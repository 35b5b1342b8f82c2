// What the export document needs of the current printer and its print job: the job's
// options, the tab stops, the font, the page header and the cells of each line. The
// printer installs itself as the current one; without one nothing prints.
#pragma once

#include "views/CellFormat.h"

// A page header or footer: called with the page number, a text buffer, its data, the
// print date and the phase (0 title line, 1 column headings); TRUE when it printed.
using PrintHeaderProc = LOGICAL (*)(long page, char* text, void* data, const char* date, long phase);

class ExportPrinter {
  public:
    virtual ~ExportPrinter() = default;
    // Asks the job's options (1 offers "Selection Only?", 2 a page range); 1 to print.
    virtual long SetupJob(int options) = 0;
    // Runs the job set up last: the printer's set-up and batch, print(data) printing the
    // document, and the closing of the batch that puts the pages out. A printer without
    // jobs of its own just prints.
    using PrintProc = LOGICAL (*)(void* data);
    virtual LOGICAL ShowJob(PrintProc print, void* data) { return print(data); }
    // The answer to "Selection Only?" of the last set-up.
    virtual LOGICAL SelectionOnly() const = 0;
    virtual void ClearStops() = 0;
    // A stop as wide as n copies of the character c.
    virtual void AddStop(char c, long n, JSTATE justification) = 0;
    virtual void SetHeaderProc(PrintHeaderProc proc, void* data) = 0;
    // The standard footer of charts and lists.
    virtual void SetStandardFooter() = 0;
    // The largest size up to max at which the stops fit the page; may change mode.
    virtual long FindFontSize(const char* font, long& mode, long max) = 0;
    virtual void StartDocument(const char* title, long mode) = 0;
    virtual void SetFont(const char* name, long size) = 0;
    virtual void SetMargins(double top, double footer) = 0;
    virtual void StartPrintPage() = 0;
    virtual void KeepTogetherNext(long lines) = 0;
    virtual void PrintCell(const char* text, CELLFORMAT& f) = 0;
    virtual void EndLine() = 0;
    virtual void EndPrintPage() = 0;
    virtual void EndDocument() = 0;
};

void InstallExportPrinter(ExportPrinter* printer);
ExportPrinter* CurrentExportPrinter();
