// dBase III output: the table writer (kind 128), and the functions that write a dBase
// file record by record on an open stream, which the rating report uses for its files.
// Texts go out in Windows-1252, which the header's language byte declares.
#pragma once

#include "interchange/DBFFields.h"
#include "interchange/ETableCopy.h"

#include <cstdio>
#include <memory>

// Writes the header with today's date, one descriptor per field and the terminator
// (terminatorLength 1 or 2) at the start of the file; called again with the final
// record count it rewrites the header in place. FALSE when a write failed.
LOGICAL DBFExportHeader(FILE* file, long records, long fields, const DBFCOLUMNINFO* columns,
                        long terminatorLength);
// Fills exactly width bytes of a record from the UTF-8 text, converted to Windows-1252,
// blanks after its end, upper-cased when upper is set (the accented letters too, as the
// code page has them); no terminator.
void DBFFillField(char* field, const char* text, long width, LOGICAL upper);
// Writes the blank deletion flag and length bytes of the record; FALSE when it failed.
LOGICAL DBFExportRecord(FILE* file, const void* record, long length);
// Appends the end byte and flushes the file, which stays open; FALSE when any write to
// the file failed (no alert).
LOGICAL DBFExportFinish(FILE* file);
// Appends the end byte and closes the file. TRUE only when every write to the file
// succeeded; otherwise the alert "Disk is full" is shown. The file is closed either way.
LOGICAL DBFExportEnd(FILE* file);

class CopyDBF : public ETableCopy {
  public:
    CopyDBF();
    ~CopyDBF() override;

    using ETableCopy::InsertBlank;
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertNA;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void ColumnDescriptor(long column, CELLFORMAT& format) override;
    void StartRow(long row) override;
    void EndRow(long row) override;
    void Header(long column, const char* text, COPYCODES code, long width, const void* info) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertBlank(long row, long column) override;
    void InsertNA(long row, long column) override;
    void InsertDate(long row, long column, const char* text) override;
    void End() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
