// A report table written through the table writer of a format kind: the heading row
// from the column headers, then every cell by its exported kind.
#pragma once

#include "base/BaseTypes.h"

class SPREADREPORT;
class UNIT;

// FALSE, with nothing written, for a kind without a table writer.
LOGICAL ExportTable(SPREADREPORT& table, long kind, UNIT* unit);
