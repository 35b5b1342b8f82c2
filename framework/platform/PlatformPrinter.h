// Printing on paper through QPrinter: the page setup and print dialogs of the system,
// fonts measured with the printer's own metrics, and the program's pages painted in
// points on the whole paper.
#pragma once

class PrinterHost;

// The host that makes the printers; InstallPlatform installs it.
PrinterHost* PlatformPrinterHost();

// For tests: printers print to a PDF file at path, on Letter paper, without any dialog;
// none puts the system's printers and their dialogs back.
void PrintToPdf(const char* path);
