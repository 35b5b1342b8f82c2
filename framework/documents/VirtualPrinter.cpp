// The window printer and its text window.
#include "documents/VirtualPrinter.h"

#include "documents/ApplPrinter.h"
#include "shell/EApplication.h"

VirtualPrinter::VirtualPrinter(BasePrinter* previousPrinter) : previous(previousPrinter) {}

VirtualPrinter::~VirtualPrinter() {
    if (target) target->Unlink();
    if (thePrinter == this) thePrinter = previous;
}

void VirtualPrinter::SwitchPrinter(LOGICAL on) {
    thePrinter = on ? this : previous;
}

LOGICAL VirtualPrinter::Setup(LOGICAL) {
    setUp = TRUE;
    return TRUE;
}

LOGICAL VirtualPrinter::PrinterOpenDoc(const char*, PRTMODES) {
    if (!OpenTarget()) return FALSE;
    // An error before the document closes ends the busy state with the command.
    if (theAppl) theAppl->StartWaiting();
    return TRUE;
}

LOGICAL VirtualPrinter::PrinterCloseDoc() {
    if (target) {
        target->InsertText("\n\n");
        target->ShowOutput(TRUE);
    }
    if (theAppl) theAppl->EndWaiting();
    return TRUE;
}

LOGICAL VirtualPrinter::PrinterOpenPage() {
    linesPerPage = 99999;
    rightEdge = 80;
    return TRUE;
}

LOGICAL VirtualPrinter::CloseLine() {
    if (pageIncluded && target) target->InsertText("\n");
    return TRUE;
}

LOGICAL VirtualPrinter::PrintString(const char* text) {
    if (pageIncluded && target && text) target->InsertText(text);
    return TRUE;
}

VirtualPText::VirtualPText(VirtualPrinter* owner) : printer(owner) {}

VirtualPText::~VirtualPText() {
    if (printer && printer->Target() == this) printer->SetTarget(nullptr);
}

void VirtualPText::OnClose() {
    if (printer && printer->Target() == this) printer->SetTarget(nullptr);
}

void VirtualPText::DoPrint() {
    // The printer that stands behind the window is current while the window prints,
    // and the one current before is current again afterwards, however printing ends.
    struct Restore {
        BasePrinter* saved = thePrinter;
        ~Restore() { thePrinter = saved; }
    } restore;
    if (printer) thePrinter = printer->Previous();
    ETextDocument::DoPrint();
}
