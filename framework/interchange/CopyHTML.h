// The HTML writer (kind 129): one table element, not a whole page; web posting writes
// several into one page. Justification and column spans are kept.
#pragma once

#include "ETableCopy.h"

#include <string>

class CopyHTML : public ETableCopy {
  public:
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void StartRow(long row) override;
    void EndRow(long row) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertString(long row, long column, const char* text, JSTATE justification, int word,
                      long last) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void End() override;

  private:
    // FALSE for a cell that lies under an earlier span of its row.
    bool Uncovered(long column) const;
    void Cell(const char* align, const std::string& text, long span);

    long columns = 0;
    long covered = SpanOwnColumn; // the last column a span of this row covers
};
