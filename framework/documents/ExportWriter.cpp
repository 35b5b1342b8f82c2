// The writer source and the current printer of the export document.
#include "documents/ExportPrinter.h"
#include "documents/ExportWriter.h"

namespace {
ExportWriterSource writerSource = nullptr;
ExportPrinter* currentPrinter = nullptr;
} // namespace

void InstallExportWriters(ExportWriterSource source) {
    writerSource = source;
}

std::unique_ptr<ExportWriter> GetExportWriter(long kind) {
    return writerSource ? writerSource(kind) : nullptr;
}

void InstallExportPrinter(ExportPrinter* printer) {
    currentPrinter = printer;
}

ExportPrinter* CurrentExportPrinter() {
    return currentPrinter;
}
