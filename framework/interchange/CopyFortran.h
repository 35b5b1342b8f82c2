// The writer of fixed-column text by a FORTRAN FORMAT (kind 143): each value in the
// next field of the format, handed over by ExtraSpecs; each row a record.
#pragma once

#include "interchange/ETableCopy.h"

#include <memory>

class CopyFortran : public ETableCopy {
  public:
    CopyFortran();
    ~CopyFortran() override;

    void AddUserComment(char* text, DATAVARIABLE* series) override;
    // The FORMAT text (a const char*).
    void ExtraSpecs(void* format) override;
    void StartRow(long row) override;
    void EndRow(long row) override;
    LOGICAL Wrap(long, long) override { return FALSE; }
    void Header(long, const char*, COPYCODES, long, const void*) override {}
    void InsertString(long row, long column, const char* text) override;
    using ETableCopy::InsertString;
    void InsertReal(long row, long column, double value, const char* text) override;
    using ETableCopy::InsertReal;
    void InsertNA(long row, long column) override;
    using ETableCopy::InsertNA;
    void InsertDate(long row, long column, const char* text) override;

  private:
    void InsertText(const char* text, const char* kind);
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
