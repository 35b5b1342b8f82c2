// The DIF writer (kind 124): a header of four items, then one tuple per table row of
// two-line data items.
#pragma once

#include "interchange/CodePageOutput.h"
#include "interchange/ETableCopy.h"

class CopyDIF : public ETableCopy {
  public:
    CopyDIF();

    using ETableCopy::InsertBlank;
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertNA;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void StartRow(long row) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertBlank(long row, long column) override;
    void InsertNA(long row, long column) override;
    void End() override;

  private:
    CodePageOutput text;
};
