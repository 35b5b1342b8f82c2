// Printing on paper through QPrinter: the page setup and print dialogs of the system,
// fonts measured with the printer's own metrics, and the program's pages painted in
// points on the whole paper.
#pragma once

class PrinterHost;
class QPrinter;

// The host that makes the printers; InstallPlatform installs it.
PrinterHost* PlatformPrinterHost();

// For tests: printers print to a PDF file at path, on Letter paper, without any dialog;
// none puts the system's printers and their dialogs back.
void PrintToPdf(const char* path);

// The page setup panel of the printer in use, titled: the system's for a printer of the
// system, and for a printer that writes a PDF file (which the system's panel cannot
// serve) one of our own offering that file's paper sizes and orientation. FALSE when
// it was cancelled, the layout as it was.
bool RunPageSetup(QPrinter& printer);
