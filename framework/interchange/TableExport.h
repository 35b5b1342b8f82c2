// A report table written through the table writer of a format kind: the heading row
// from the column headers, then every cell by its exported kind.
#pragma once

#include "base/BaseTypes.h"

class ETableCopy;
class SPREADREPORT;
class UNIT;

// FALSE, with nothing written, for a kind without a table writer.
LOGICAL ExportTable(SPREADREPORT& table, long kind, UNIT* unit);

// A block of a table's cells, rows from firstRow and columns from firstColumn, through
// a writer as its rows from outRow and its columns from 0: an integer as its value,
// any other cell as the table shows it. style is the writer's style word of every cell.
void ExportTableRows(const SPREADREPORT& table, ETableCopy& writer, long firstRow, long rows,
                     long firstColumn, long columns, long outRow, int style);
