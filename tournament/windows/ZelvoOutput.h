// Printing for the application: its printer on paper, created at start-up and current
// unless printing goes to a window; print to window (CmdPrintToWindow) with its window
// printer and output window; the page setup, the page-range switch and the printer font.
#pragma once

#include "windows/ApplCommandCodes.h"
#include "shell/CommandCodes.h"
#include "documents/VirtualPrinter.h"

// The output window: what printing to a window writes; printed itself, it goes on paper.
class ZelvoOutput : public VirtualPText {
  public:
    explicit ZelvoOutput(VirtualPrinter* owner) : VirtualPText(owner) {}
    const char* AnonymousForm() override { return TextDocumentPattern; }
    void AdjustSpecialMenus() override;
};

// The application's window printer: it makes its output window at the first document
// after print to window was switched on, or after the window was closed.
class ZelvoPrinter : public VirtualPrinter {
  public:
    ZelvoPrinter();
    LOGICAL OpenTarget() override;
};

// The window printer, made at the first use of the switch, and the switch.
extern ZelvoPrinter* vPrinter;
extern LOGICAL windowPrint;

void ToggleWindowPrint();
// The application's printer on paper, the "PRINTER" and "EDITOR" units' procedures and
// the table documents' printer; taken down with the units before the application's
// memory goes.
void StartPrinters();
void EndPrinters();
// Page Setup, of the application's printer on paper.
void PageSetup();
// Printer Font: the font and largest size the printed reports try, chosen in the font
// panel and kept with the preferences at once.
void ChoosePrinterFont();
