// The XML Spreadsheet 2003 writer (kind 131): one workbook with one worksheet, "Sheet1".
#pragma once

#include "interchange/ETableCopy.h"

class CopyXML : public ETableCopy {
  public:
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
};
