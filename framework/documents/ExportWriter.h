// What the export document needs of a table writer: the calls in the order every
// writer relies on (size, column descriptors, the heading row, each row's cells, end),
// and the writers by format kind. The data-interchange writers are installed as the
// source at start-up; until then no kind has a writer.
#pragma once

#include "views/CellFormat.h"

#include <memory>

class SPREADREPORT;
class UNIT;

class ExportWriter {
  public:
    virtual ~ExportWriter() = default;
    // All output goes through the unit, set before Begin.
    virtual void SetUnit(UNIT* unit) = 0;
    // rows include the heading row.
    virtual void Begin(long rows, long columns) = 0;
    virtual void StartColumnDescriptors() = 0;
    // column is the document's own column number.
    virtual void ColumnDescriptor(long column, CELLFORMAT& f) = 0;
    virtual void EndColumnDescriptors() = 0;
    virtual void StartRow(long row) = 0;
    virtual void EndRow(long row) = 0;
    // code is 6 for every heading of a table export.
    virtual void Header(long column, const char* text, long code, long width, const void* info) = 0;
    virtual void InsertString(long row, long column, const char* text, JSTATE justification, long style,
                              long last) = 0;
    virtual void InsertReal(long row, long column, double value, const char* text, JSTATE justification,
                            long style) = 0;
    virtual void InsertInteger(long row, long column, long value, JSTATE justification, long style) = 0;
    virtual void InsertBlank(long row, long column, long style) = 0;
    // A block of a table's cells, rows from firstRow and columns from firstColumn, as
    // this writer's rows from row on: each row started, its cells inserted as their
    // kinds ask and ended. FALSE, with nothing written, for a writer that takes cells
    // only one at a time.
    virtual LOGICAL InsertTableRows(const SPREADREPORT&, long /*firstRow*/, long /*rows*/,
                                    long /*firstColumn*/, long /*columns*/, long /*row*/, long /*style*/) {
        return FALSE;
    }
    virtual void End() = 0;
    // Releases the unit; a failed write is raised here as a numbered error.
    virtual void Close() = 0;
};

// The writer of a format kind; none for a kind without one.
using ExportWriterSource = std::unique_ptr<ExportWriter> (*)(long kind);
void InstallExportWriters(ExportWriterSource source);
std::unique_ptr<ExportWriter> GetExportWriter(long kind);
