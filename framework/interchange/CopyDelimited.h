// The plain-text table writers, one line per row: comma-delimited, tab-delimited and
// blank-separated PRN text. Rows are gathered into blocks of many lines, each block
// handed to the output unit at once.
#pragma once

#include "interchange/ETableCopy.h"

#include <string>

// The three share the gathering of rows; each decides how a cell is written.
class CopyDelimited : public ETableCopy {
  public:
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void EndRow(long row) override;
    // Sends the rows still gathered.
    void End() override;

  protected:
    // The finished rows not yet sent, then the row being written.
    std::string rows;

  private:
    void SendRows();
    size_t rowStart = 0; // where the row being written begins in rows
};

// Kind 122. Texts are quoted with their quotes doubled; numbers are quoted only when
// their display text holds a comma, a quote or a line end.
class CopyCSV : public CopyDelimited {
  public:
    using CopyDelimited::InsertInteger;
    using CopyDelimited::InsertReal;
    using CopyDelimited::InsertString;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertNA(long row, long column) override;

  private:
    void Separator(long column);
};

// Kind 123. Numbers go through InsertString; a field holding a tab, a quote or a line
// end is quoted with its quotes doubled.
class CopyTDF : public CopyDelimited {
  public:
    using CopyDelimited::InsertInteger;
    using CopyDelimited::InsertReal;
    using CopyDelimited::InsertString;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
};

// Kind 121, read back by the free-format scanner: each cell followed by a blank, texts
// in quotes written as they stand.
class CopyPRN : public CopyDelimited {
  public:
    using CopyDelimited::InsertInteger;
    using CopyDelimited::InsertReal;
    using CopyDelimited::InsertString;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertNA(long row, long column) override;
    void InsertBlank(long row, long column) override;
};
