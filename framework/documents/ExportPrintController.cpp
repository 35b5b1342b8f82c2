// Table documents printed through the current printer, one job per print.
#include "documents/ExportPrintController.h"

// Carries a table document's print to the current printer. A print begins with SetupJob, which
// makes a job and asks its options; SelectionOnly reads that job's answer, and ShowJob gives the
// job its print procedure, runs it and drops it. The layout and cell calls go directly to
// thePrinter and do nothing when there is none.
PrinterExportBridge::~PrinterExportBridge() = default;

long PrinterExportBridge::SetupJob(int options) {
    // The job starts without a print procedure, which ShowJob supplies. The assignment also
    // discards an earlier job that was set up but not shown.
    job = std::make_unique<ExportPrintController>(nullptr, nullptr);
    job->SetPrinter(thePrinter);
    return job->Setup(options) ? 1 : 0;
}

LOGICAL PrinterExportBridge::ShowJob(PrintProc print, void* data) {
    if (!job) return FALSE;
    job->SetPrint(print, data);
    LOGICAL shown = job->Show();
    // One set-up serves one showing: from here SelectionOnly answers FALSE, so its answer must be
    // read before ShowJob returns.
    job.reset();
    return shown;
}

LOGICAL PrinterExportBridge::SelectionOnly() const {
    return job ? job->SelectionOnly() : FALSE;
}

void PrinterExportBridge::ClearStops() {
    if (thePrinter) thePrinter->ClearStops();
}

void PrinterExportBridge::AddStop(char c, long n, JSTATE justification) {
    if (thePrinter) thePrinter->AddStop(c, n, justification);
}

// Translates between the two callback forms: data is the bridge itself, from which the document's
// own procedure and data are taken, and a missing date becomes an empty text.
LOGICAL PrinterExportBridge::Header(long page, char* buffer, void* data, PRINTDATE* date, long line) {
    auto* bridge = static_cast<PrinterExportBridge*>(data);
    if (!bridge->headerProc) return FALSE;
    return bridge->headerProc(page, buffer, bridge->headerData, date ? date->date : "", line);
}

void PrinterExportBridge::SetHeaderProc(PrintHeaderProc proc, void* data) {
    headerProc = proc;
    headerData = data;
    // The printer keeps a plain pointer to this bridge, so the bridge must live as long as the
    // header is in use.
    if (thePrinter) thePrinter->SetHeaderProc(proc ? Header : nullptr, proc ? this : nullptr);
}

void PrinterExportBridge::SetStandardFooter() {
    if (thePrinter) thePrinter->SetFooterProc(ChartFooter, nullptr);
}

long PrinterExportBridge::FindFontSize(const char* font, long& mode, long max) {
    // Without a printer nothing limits the size, so max comes back and mode stays as it was.
    return thePrinter ? thePrinter->FindFontSize(font, mode, max) : max;
}

void PrinterExportBridge::StartDocument(const char* title, long mode) {
    if (thePrinter) thePrinter->StartDocument(title, 0, mode);
}

void PrinterExportBridge::SetFont(const char* name, long size) {
    if (thePrinter) thePrinter->SetFont(name, size);
}

void PrinterExportBridge::SetMargins(double top, double footer) {
    if (thePrinter) thePrinter->SetMargins(top, footer);
}

void PrinterExportBridge::StartPrintPage() {
    if (thePrinter) thePrinter->StartPrintPage();
}

void PrinterExportBridge::KeepTogetherNext(long lines) {
    if (thePrinter) thePrinter->KeepTogetherNext(lines);
}

void PrinterExportBridge::PrintCell(const char* text, CELLFORMAT& f) {
    if (thePrinter) thePrinter->PrintCell(text, f);
}

void PrinterExportBridge::EndLine() {
    if (thePrinter) thePrinter->EndLine();
}

void PrinterExportBridge::EndPrintPage() {
    if (thePrinter) thePrinter->EndPrintPage();
}

void PrinterExportBridge::EndDocument() {
    if (thePrinter) thePrinter->EndDocument();
}
