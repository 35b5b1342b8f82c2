// The Lotus writer (kind 127): a WKS/WK1 worksheet whose range covers every cell
// written; one of the clipboard formats of a table copy.
#pragma once

#include "interchange/ETableCopy.h"

#include <memory>

class CopyWKS : public ETableCopy {
  public:
    CopyWKS();
    ~CopyWKS() override;

    using ETableCopy::InsertBlank;
    using ETableCopy::InsertInteger;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertInteger(long row, long column, long value) override;
    void InsertBlank(long row, long column) override;
    void End() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
