// The writer of native binary data (kind 142): each number as its 8 bytes, little-endian
// (a double, or an 8-byte integer where the table has an integer), a missing value as
// the missing value's pattern; texts, headers and line ends write nothing.
#pragma once

#include "interchange/ETableCopy.h"

class CopyBinary : public ETableCopy {
  public:
    void InsertReal(long row, long column, double value, const char* text) override;
    using ETableCopy::InsertReal;
    void InsertInteger(long row, long column, long value) override;
    using ETableCopy::InsertInteger;
    void InsertNA(long row, long column) override;
    using ETableCopy::InsertNA;
};
