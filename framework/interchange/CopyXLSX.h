// The Excel 2007 writer (kind 126): one worksheet "Sheet1" built with libxlsxwriter,
// each row's cells placed in the order they arrive.
#pragma once

#include "interchange/ETableCopy.h"

#include <memory>

class CopyXLSX : public ETableCopy {
  public:
    CopyXLSX();
    ~CopyXLSX() override;

    using ETableCopy::InsertBlank;
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertNA;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void StartRow(long row) override;
    void EndRow(long row) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertBlank(long row, long column) override;
    void InsertNA(long row, long column) override;
    void End() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
