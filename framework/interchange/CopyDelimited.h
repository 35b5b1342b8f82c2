// The plain-text table writers, one line per row: comma-delimited, tab-delimited and
// blank-separated PRN text. Rows are gathered into blocks of many lines, each block
// handed to the output unit at once.
#pragma once

#include "interchange/ETableCopy.h"
#include "tables/SpreadReport.h"

#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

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
    // Room for n more bytes after those gathered, and a byte beyond them: a writer
    // writes there and then keeps what it wrote with Keep.
    char* Room(size_t n) { return used + n < capacity ? block.get() + used : Grow(n); }
    void Keep(char* end) { used = static_cast<size_t>(end - block.get()); }
    void Put(char c) {
        *Room(1) = c;
        ++used;
    }
    void Put(const char* text, size_t n) {
        std::memcpy(Room(n), text, n);
        used += n;
    }
    void Put(const char* text) { Put(text, std::strlen(text)); }
    void PutLong(long value);
    // A field of n bytes, between quotes with its quotes doubled when it must be (always
    // when quote is set, else when it holds a quote, a line end or the delimiter); a
    // line break inside it (CR LF, CR or LF) is a line feed, and a tab a blank when tab
    // is the delimiter. What the writers leave out (LeftOutLength) is left out of every
    // field.
    void PutField(const char* text, size_t n, char delimiter, bool quote);
    // A field of n bytes as it stands, each tab the character tab, what the writers leave
    // out left out.
    void PutPlain(const char* text, size_t n, char tab);

  private:
    char* Grow(size_t n);
    void SendRows();
    // The finished rows not yet sent, then the row being written.
    std::unique_ptr<char[]> block;
    size_t used = 0;
    size_t capacity = 0;
    size_t rowStart = 0; // where the row being written begins in block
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
    // The cells of one row of a table, as the cell-by-cell inserts would write them
    // from the table's display texts: the export's path for a large table, with no call
    // per cell and numbers written straight into the block.
    void PutRow(const SPREADREPORT& table, const CELLVIEW* cells, long count);

  private:
    void Separator(long column) {
        if (column > 0) Put(',');
    }
    void PutText(const char* text);
    // A cell as the table shows it: decorated, or a number not in fixed point.
    void PutShown(const SPREADREPORT& table, const CELLVIEW& cell);
    // The number format last read in each column of PutRow's rows.
    static constexpr long NoFormat = LONG_MIN;
    std::vector<std::pair<long, FIXEDFORMAT>> realFormats;
};

// Kind 123. Numbers go through InsertString; a field holding a quote or a line end is
// quoted with its quotes doubled, and a tab inside a field is a blank.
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
