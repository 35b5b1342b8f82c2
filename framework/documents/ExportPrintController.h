// The current printer as the table documents print through it: every print is a job,
// an export print controller, on the current printer, which runs the device's set-up,
// batch and print panel around the document's own printing.
#pragma once

#include "documents/EPrinterJob.h"
#include "documents/ExportPrinter.h"

#include <memory>

// The job of one table document's print.
class ExportPrintController : public EPrinterJob {
  public:
    ExportPrintController(ExportPrinter::PrintProc print, void* data) : printProc(print), printData(data) {}
    LOGICAL Print() override { return printProc ? printProc(printData) : FALSE; }
    void SetPrint(ExportPrinter::PrintProc print, void* data) {
        printProc = print;
        printData = data;
    }

  private:
    ExportPrinter::PrintProc printProc;
    void* printData;
};

class PrinterExportBridge : public ExportPrinter {
  public:
    ~PrinterExportBridge() override;
    long SetupJob(int options) override;
    LOGICAL ShowJob(PrintProc print, void* data) override;
    LOGICAL SelectionOnly() const override;
    void ClearStops() override;
    void AddStop(char c, long n, JSTATE justification) override;
    void SetHeaderProc(PrintHeaderProc proc, void* data) override;
    void SetStandardFooter() override;
    long FindFontSize(const char* font, long& mode, long max) override;
    void StartDocument(const char* title, long mode) override;
    void SetFont(const char* name, long size) override;
    void SetMargins(double top, double footer) override;
    void StartPrintPage() override;
    void KeepTogetherNext(long lines) override;
    void PrintCell(const char* text, CELLFORMAT& f) override;
    void EndLine() override;
    void EndPrintPage() override;
    void EndDocument() override;

  private:
    static LOGICAL Header(long page, char* buffer, void* data, PRINTDATE* date, long line);

    std::unique_ptr<ExportPrintController> job;
    PrintHeaderProc headerProc = nullptr;
    void* headerData = nullptr;
};
