// The LaTeX writer (kind 130): a tabular environment to paste into a document, numbers
// aligned on the decimal point (dcolumn's D columns) where a column has decimals.
#pragma once

#include "interchange/ETableCopy.h"

#include <string>
#include <vector>

class CopyTEX : public ETableCopy {
  public:
    using ETableCopy::InsertBlank;
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void NoColumnDescriptors() override;
    void StartColumnDescriptors() override;
    void ColumnDescriptor(long column, CELLFORMAT& format) override;
    void EndColumnDescriptors() override;
    void StartRow(long row) override;
    void EndRow(long row) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertString(long row, long column, const char* text, JSTATE justification, int word,
                      long last) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text, JSTATE justification,
                    int word) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertInteger(long row, long column, long value, JSTATE justification, int word) override;
    void InsertBlank(long row, long column) override;
    void InsertBlank(long row, long column, int word) override;
    void End() override;

  private:
    bool Uncovered(long column) const;
    bool DecimalColumn(long column) const;
    // Writes a cell inside a one-column multicolumn, or bare in a decimal column.
    void Place(long column, JSTATE justification, const std::string& text, bool bare);

    long columns = 0;
    long covered = SpanOwnColumn;
    std::vector<bool> decimalColumns; // by export position
};
