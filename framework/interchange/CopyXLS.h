// The Excel writer (kind 125): one BIFF3 worksheet (a bare worksheet stream, not a
// compound document) whose dimensions cover every cell written; one of the clipboard
// formats of a table copy.
#pragma once

#include "interchange/ETableCopy.h"

#include <memory>

class CopyXLS : public ETableCopy {
  public:
    CopyXLS();
    ~CopyXLS() override;

    using ETableCopy::InsertBlank;
    using ETableCopy::InsertReal;
    using ETableCopy::InsertString;
    void Begin(long rows, long columns) override;
    void InsertString(long row, long column, const char* text) override;
    void InsertReal(long row, long column, double value, const char* text) override;
    void InsertBlank(long row, long column) override;
    void End() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
