// The reader of fixed-column text by a FORTRAN FORMAT (kind 143), handed over by
// ExtraSpecs: each field is exactly its width, never past its line. The data target's
// numbers of observations and series give the table's shape (unknown columns: a record
// of the format is a row). Besides the table import, fields are read one by one by the
// direct reads.
#pragma once

#include "interchange/ETableRead.h"

#include <memory>

class DataFortran : public ETableRead {
  public:
    DataFortran();
    ~DataFortran() override;

    const char* LongName() override;
    const char* RejectReason() override;
    // The FORMAT text (a const char*).
    void ExtraSpecs(void* format) override;
    LOGICAL CanReadMultipleRows() override { return TRUE; }
    LOGICAL CanReadMultipleColumns() override { return TRUE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    // Reads the next field; FALSE when the format stops or the text ends.
    LOGICAL NextColumn() override;
    // Finishes the record and goes on at the next line.
    void NextRow() override;
    TOKENTYPES ItemType() override;
    double NumberValue() override;
    // Prepares the direct reads.
    LOGICAL InputInit() override { return Header(); }
    // 0 when a field was read, -2 at the end of the text.
    int NextInteger(long* value) override;
    int NextReal(double* value) override;
    int NextComplex(COMPLEX* value) override;
    int NextLabel(char* text) override;
    int NextString(char* text) override;
    long InputNextRow() override;

  private:
    // The next field's number, for the direct reads; -2 at the end.
    int NumberField(const char* kind, double* value);
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
