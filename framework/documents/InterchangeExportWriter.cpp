// The export document's writer interface over a table writer.
#include "documents/InterchangeExportWriter.h"

#include "interchange/ETableCopy.h"
#include "interchange/FormatKinds.h"
#include "interchange/TableExport.h"

namespace {

// Lets the export document write through a table writer. TableCopyWriter owns an ETableCopy and
// passes each call on in the order it arrives, so the caller keeps to the order the table writer
// needs. InterchangeExportWriter makes the writer for a format kind and wraps it, or returns none
// when the kind has no table writer.
class TableCopyWriter : public ExportWriter {
  public:
    // The writer must not be null, since every call goes through it without a test;
    // InterchangeExportWriter checks before wrapping.
    explicit TableCopyWriter(std::unique_ptr<ETableCopy> writer) : copy(std::move(writer)) {}

    void SetUnit(UNIT* unit) override { copy->SetUnit(unit); }
    void Begin(long rows, long columns) override { copy->Begin(rows, columns); }
    void StartColumnDescriptors() override { copy->StartColumnDescriptors(); }
    void ColumnDescriptor(long column, CELLFORMAT& f) override { copy->ColumnDescriptor(column, f); }
    void EndColumnDescriptors() override { copy->EndColumnDescriptors(); }
    void StartRow(long row) override { copy->StartRow(row); }
    void EndRow(long row) override { copy->EndRow(row); }
    void Header(long column, const char* text, long code, long width, const void* info) override {
        // The cast checks nothing, so code must already be a COPYCODES value.
        copy->Header(column, text, static_cast<COPYCODES>(code), width, info);
    }
    void InsertString(long row, long column, const char* text, JSTATE justification, long style,
                      long last) override {
        copy->InsertString(row, column, text, justification, static_cast<int>(style), last);
    }
    void InsertReal(long row, long column, double value, const char* text, JSTATE justification,
                    long style) override {
        copy->InsertReal(row, column, value, text, justification, static_cast<int>(style));
    }
    void InsertInteger(long row, long column, long value, JSTATE justification, long style) override {
        copy->InsertInteger(row, column, value, justification, static_cast<int>(style));
    }
    void InsertBlank(long row, long column, long style) override {
        copy->InsertBlank(row, column, static_cast<int>(style));
    }
    LOGICAL InsertTableRows(const SPREADREPORT& table, long firstRow, long rows, long firstColumn,
                            long columns, long row, long style) override {
        ExportTableRows(table, *copy, firstRow, rows, firstColumn, columns, row, static_cast<int>(style));
        // TRUE tells the caller that the whole block is written and its cells must not be inserted
        // again one by one.
        return TRUE;
    }
    void End() override { copy->End(); }
    void Close() override { copy->Close(); }

  private:
    std::unique_ptr<ETableCopy> copy;
};

} // namespace

std::unique_ptr<ExportWriter> InterchangeExportWriter(long kind) {
    if (!WriterAvailable(kind)) return nullptr;
    std::unique_ptr<EBaseCopy> made(GetWriter(static_cast<int>(kind)));
    // A null writer and one that is not a table writer both give null here; in the second case
    // made still owns the object and deletes it.
    auto* table = dynamic_cast<ETableCopy*>(made.get());
    if (!table) return nullptr;
    // Both pointers name the same object, so made gives it up before the wrapper takes it;
    // otherwise it would be deleted twice.
    made.release();
    return std::make_unique<TableCopyWriter>(std::unique_ptr<ETableCopy>(table));
}
