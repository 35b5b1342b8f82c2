// The report window: toolbar, menus, printing (alone and as a batch of every report
// window), the notices it answers and the maker that opens one per report.
#include "windows/ZelvoReport.h"

#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/MenuItems.h"
#include "windows/PairingsAppl.h"
#include "model/Settings.h"
#include "base/Utf8.h"

// Shows finished reports in table windows and prints them singly or all together.
// WindowReportMaker creates a window in Begin, its caller fills the table through the returned
// reference, and Show then displays it. Printing all works by notice: PrintAll opens a batch and
// sends the notice round, and a report window answers it in DoSpecialFunction. The numbers in this
// table are the codes DoToolBar switches on.
const TOOLBARITEM ReportTools[] = {
    {"Print", nullptr, 1, ToolbarActive},
    {"SelectAll", nullptr, 2, ToolbarActive},
    {"Copy", nullptr, 3, ToolbarActive},
    {"Export", nullptr, 4, ToolbarActive},
    {nullptr, nullptr, -1, 0},
};

namespace {

constexpr long ReportHelpID = 130;
constexpr const char* ReportHelpAnchor = "reportwindows";
constexpr const char* ReportKind = "Report Window";

} // namespace

ZelvoReport::ZelvoReport() : ESpreadSheetDocument(ReportDisplayOptions, ReportDragOptions) {}

ZelvoReport::~ZelvoReport() = default;

void ZelvoReport::ShowReport() {
    TableChanged();
    Select();
}

LOGICAL ZelvoReport::DoToolBar(long code) {
    switch (code) {
    case 1:
        DoPrint();
        break;
    case 2:
        DoSelectAll();
        break;
    case 3:
        DoCopy();
        break;
    case 4:
        DoExport();
        break;
    default:
        break;
    }
    return TRUE;
}

LOGICAL ZelvoReport::HelpIDs(long& id, const char*& helpAnchor) {
    id = ReportHelpID;
    helpAnchor = ReportHelpAnchor;
    return TRUE;
}

LOGICAL ZelvoReport::ToolbarSpecs(const TOOLBARITEM** items, const char** name) {
    *items = ReportTools;
    *name = "ZLVReportDoc";
    return TRUE;
}

void ZelvoReport::AdjustSpecialMenus() {
    // The base class goes first, so that the items set below are not overridden by it.
    ESpreadSheetDocument::AdjustSpecialMenus();
    for (long code : {CmdProperties, CmdExport, CmdPrint})
        PairingsAppl::Offer(code, TRUE);
    for (long code : {CmdSave, CmdSaveAs, CmdFind, CmdFindNext, CmdReplace})
        PairingsAppl::Offer(code, FALSE);
    // The last argument follows KeepOpen, the same flag that decides whether the close notice
    // spares this window.
    SetMenuItem(CmdKeepOpen, nullptr, TRUE, KeepOpen() ? 1 : 0);
    SetMenuItemTitle(CmdExport, "Export...");
}

void ZelvoReport::AdjustStandardMenus() {
    ESpreadSheetDocument::AdjustStandardMenus();
    for (long code : {CmdCut, CmdPaste})
        SetMenuItemEnabled(code, FALSE);
}

void ZelvoReport::DoPrint() {
    ReportPrintController job(this);
    job.SetPrinter(thePrinter);
    job.Setup(0);
    job.Show();
}

LOGICAL ReportPrintController::Print() {
    // The batch job of PrintAll has no window of its own. It reports success here, and the windows
    // do their printing through the notice.
    return window ? window->Print() : TRUE;
}

void ZelvoReport::PrintAll() {
    ReportPrintController job(nullptr);
    job.SetPrinter(thePrinter);
    job.Setup(4);
    // If the batch does not start, no notice goes out and there is nothing to end.
    if (!job.StartBatch()) return;
    // Must stay between StartBatch and EndBatch, since the windows print while the notice is being
    // sent.
    if (theAppl) theAppl->SendSpecialMessage(NoticePrintReports, nullptr);
    job.EndBatch();
}

void ZelvoReport::DoSpecialFunction(long code, void* data) {
    switch (code) {
    case NoticePrintReports:
        Print();
        break;
    case NoticeAdjustMenus:
        PairingsAppl::Offer(CmdCloseReports, TRUE);
        PairingsAppl::Offer(CmdPrintAllReports, TRUE);
        break;
    case NoticeCloseReports:
        // Closing all reports passes over a window marked to be kept open.
        if (!KeepOpen()) DoClose();
        break;
    default:
        ESpreadSheetDocument::DoSpecialFunction(code, data);
        break;
    }
}

void ZelvoReport::DoProperties() {
    char title[WindowTitleSize];
    GetTitle(title);
    ShowProperties(title, ReportKind, "");
}

void ZelvoReport::GetPrintTitle(char* out) {
    // The caller's buffer must hold at least ExportTextSize bytes, as its real size is not known
    // here.
    CopyBounded(out, ExportTextSize, printTitle.c_str());
}

void ZelvoReport::GetPrintMessage(char* out) {
    CopyBounded(out, ExportTextSize, printTitle.c_str());
}

const char* ZelvoReport::GetPrinterFont() {
    // Read from the setting on each call, so a newly chosen font also serves windows already open.
    return PrinterFont;
}

long ZelvoReport::GetPrinterSize() {
    return PrinterSize;
}

SPREADREPORT& WindowReportMaker::Begin(const std::string& windowTitle, const std::string& printTitle) {
    // Each call makes another window and moves last on to it. Earlier windows stay open, but Show
    // no longer reaches them.
    last = new ZelvoReport;
    last->EWindow::SetTitle(windowTitle.c_str(), FALSE);
    last->SetPrintReportTitle(printTitle);
    return *last;
}

void WindowReportMaker::Show() {
    // Does nothing when Begin has not yet made a window.
    if (last) last->ShowReport();
}
