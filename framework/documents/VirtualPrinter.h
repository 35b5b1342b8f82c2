// Print to window: a printer whose device writes the text device's characters into a
// text window instead of onto paper. Switched on, it becomes the current printer, so
// every print routine works unchanged; switched off, the printer it stands in for is
// current again. A document never breaks pages there and gets no footers; its header
// is printed once at the top.
#pragma once

#include "documents/BasePrinter.h"
#include "documents/ETextDocument.h"

class VirtualPText;

class VirtualPrinter : public BasePrinter {
  public:
    // previous is the printer that was current when this one was made.
    explicit VirtualPrinter(BasePrinter* previous);
    ~VirtualPrinter() override;

    void SwitchPrinter(LOGICAL on);
    LOGICAL Setup(LOGICAL) override;
    // Makes the target window exist; the application is busy until the document closes.
    LOGICAL PrinterOpenDoc(const char* title, PRTMODES mode) override;
    // Two line ends after the document, and the window shows its new text.
    LOGICAL PrinterCloseDoc() override;
    LOGICAL GetPrintRange() override { return TRUE; }
    LOGICAL PrinterOpenPage() override;
    LOGICAL PrinterClosePage() override { return TRUE; }
    LOGICAL CloseLine() override;
    LOGICAL PrintString(const char* text) override;
    void PrintFooter() override {}
    // Makes the target window exist; without one the output is dropped.
    virtual LOGICAL OpenTarget() { return TRUE; }

    VirtualPText* Target() const { return target; }
    void SetTarget(VirtualPText* window) { target = window; }
    BasePrinter* Previous() const { return previous; }

  protected:
    VirtualPText* target = nullptr;
    BasePrinter* previous;
};

// The text window of a window printer.
class VirtualPText : public ETextDocument {
  public:
    explicit VirtualPText(VirtualPrinter* printer);
    ~VirtualPText() override;

    // Printed on paper, whatever printer is current.
    void DoPrint() override;
    // The next document opens a new window.
    void OnClose() override;
    VirtualPrinter* Printer() const { return printer; }
    void Unlink() { printer = nullptr; }

  protected:
    VirtualPrinter* printer;
};
