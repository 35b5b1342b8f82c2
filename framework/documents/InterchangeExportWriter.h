// The data-interchange table writers as the export document's writers: the start-up
// installs InterchangeExportWriter as the writer source, so that printing's siblings,
// copying and exporting, write every format a table writer exists for.
#pragma once

#include "documents/ExportWriter.h"

#include <memory>

// The writer of a kind; none for a kind this version cannot write.
std::unique_ptr<ExportWriter> InterchangeExportWriter(long kind);
