// The writer of free-format data (kind 141): values as text separated by blanks, a row
// a line, "NA" centred for a missing value; texts as they are.
#pragma once

#include "interchange/ETableCopy.h"

class CopyFree : public ETableCopy {
  public:
    void AddUserComment(char* text, DATAVARIABLE* series) override;
    void EndRow(long row) override;
    // A line feed before a column after the first; TRUE when it wrote one.
    LOGICAL Wrap(long row, long column) override;
    LOGICAL Skip(long lines) override;
    void InsertString(long row, long column, const char* text) override;
    using ETableCopy::InsertString;
    void InsertReal(long row, long column, double value, const char* text) override;
    using ETableCopy::InsertReal;
    void InsertInteger(long row, long column, long value) override;
    using ETableCopy::InsertInteger;
    void InsertNA(long row, long column) override;
    using ETableCopy::InsertNA;
    // The unit stays with the caller.
    void Close() override {}
};
