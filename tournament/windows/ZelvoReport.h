// The report window: every computed report (standings and prizes, board and team
// standings, upsets, prize distribution) is shown in one. It is a read-only table window
// over its own report table that scrolls, selects, copies in every clipboard format,
// exports in every table format and prints, alone or with every other report window.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "documents/EPrinterJob.h"
#include "documents/ESpreadSheetDocument.h"
#include "reports/ReportMaker.h"

#include <string>

extern const TOOLBARITEM ReportTools[];

class ZelvoReport : public ESpreadSheetDocument {
  public:
    ZelvoReport();
    ~ZelvoReport() override;

    // The page header: the text before the tab at the left, the rest with the page
    // number at the right margin.
    void SetPrintReportTitle(const std::string& title) { printTitle = title; }
    const std::string& PrintReportTitle() const { return printTitle; }
    // The table is filled: its columns are measured, the grid laid out and the window
    // shown.
    void ShowReport();

    LOGICAL DoToolBar(long code) override;
    LOGICAL ExportIncludeHeader() override { return TRUE; }
    LOGICAL HelpIDs(long& id, const char*& helpAnchor) override;
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override;
    void AdjustSpecialMenus() override;
    void AdjustStandardMenus() override;
    LOGICAL DoExport() override { return Export("Export Report"); }
    void DoCopy() override { DoCopyToClip(); }
    void DoPrint() override;
    // A report is read only: nothing is cut or pasted into it.
    LOGICAL CanCut() override { return FALSE; }
    LOGICAL CanPaste() override { return FALSE; }
    void DoPaste() override {}
    void DoSpecialFunction(long code, void* data) override;
    void DoProperties() override;
    void GetPrintTitle(char* out) override;
    void GetPrintMessage(char* out) override;
    const char* GetPrinterFont() override;
    long GetPrinterSize() override;

    // CmdPrintAllReports: every open report window printed in one print operation, each from
    // a new page with its own header and page numbers.
    static void PrintAll();

  private:
    std::string printTitle;
};

// The job that prints one report window, or (none) the batch of every report window.
class ReportPrintController : public EPrinterJob {
  public:
    explicit ReportPrintController(ZelvoReport* report) : window(report) {}
    LOGICAL Print() override;

  private:
    ZelvoReport* window;
};

// The application's report maker: each report is a new report window, shown when filled.
class WindowReportMaker : public ReportMaker {
  public:
    SPREADREPORT& Begin(const std::string& windowTitle, const std::string& printTitle) override;
    void Show() override;
    ZelvoReport* Last() const { return last; }

  private:
    ZelvoReport* last = nullptr;
};
