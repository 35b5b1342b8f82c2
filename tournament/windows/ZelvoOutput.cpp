// The application's printers and the print-to-window switch.
#include "windows/ZelvoOutput.h"

#include "documents/ApplPrinter.h"
#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "documents/EPrinterJob.h"
#include "documents/ExportPrintController.h"
#include "shell/Fonts.h"
#include "shell/MenuItems.h"
#include "model/Settings.h"
#include "base/Units.h"

// Keeps the printer on paper, hPrinter, and a window printer built on top of it, and switches
// between them. StartPrinters must run before the switch is used, because the window printer takes
// hPrinter when it is made. While windowPrint is on, output goes to a window that is made when
// first needed and then reused.
ZelvoPrinter* vPrinter = nullptr;
LOGICAL windowPrint = FALSE;

namespace {
PrinterExportBridge tablePrinter;
} // namespace

void ZelvoOutput::AdjustSpecialMenus() {
    VirtualPText::AdjustSpecialMenus();
    SetMenuItemTitle(CmdSave, "Save File");
    SetMenuItemTitle(CmdSaveAs, "Save File As...");
    SetMenuItemEnabled(CmdExport, FALSE);
}

ZelvoPrinter::ZelvoPrinter() : VirtualPrinter(hPrinter) {
    SetUnit(PrintUnit);
}

LOGICAL ZelvoPrinter::OpenTarget() {
    // An output window that is still open is used again, so a later document does not open a
    // second one.
    if (target) return TRUE;
    EDocument* active = theAppl ? theAppl->GetActiveDoc() : nullptr;
    auto* window = new ZelvoOutput(this);
    target = window;
    window->DoNew();
    window->Select();
    // The window printed into does not take the place of the one the person works in.
    if (active) active->Select();
    return TRUE;
}

void ToggleWindowPrint() {
    if (!vPrinter) vPrinter = new ZelvoPrinter;
    windowPrint = windowPrint ? FALSE : TRUE;
    vPrinter->SwitchPrinter(windowPrint);
    SetMenuItemChecked(CmdPrintToWindow, windowPrint);
}

void StartPrinters() {
    // The null tests let a repeated call keep the printers that exist.
    if (!hPrinter) hPrinter = new ApplPrinter;
    if (!thePrinter) thePrinter = hPrinter;
    if (PrintUnit) PrintUnit->SetIOProc(IOTextOutput, PrintMessageProc, nullptr);
    if (EditorUnit) EditorUnit->SetIOProc(IOTextOutput, EditorOutput, nullptr);
    InstallExportPrinter(&tablePrinter);
}

void EndPrinters() {
    InstallExportPrinter(nullptr);
    // The window printer was built on hPrinter, so it goes first. thePrinter may point to either
    // of them and is cleared without being deleted.
    delete vPrinter;
    vPrinter = nullptr;
    windowPrint = FALSE;
    thePrinter = nullptr;
    delete hPrinter;
    hPrinter = nullptr;
    if (PrintUnit) Manager.DropUnit(PrintUnit);
    if (EditorUnit) Manager.DropUnit(EditorUnit);
}

void PageSetup() {
    // The printer on paper, even while printing goes to a window.
    if (hPrinter) hPrinter->Setup(TRUE);
}

void ChoosePrinterFont() {
    if (!SelectPrinterFontDialog(PrinterFont, sizeof PrinterFont, &PrinterSize)) return;
    if (theAppl) theAppl->PutEnvironment();
}
