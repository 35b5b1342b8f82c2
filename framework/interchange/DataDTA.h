// The reader of Stata data files of the releases before 117 (kind 134): row 0 holds the
// variable names, and each observation is a row after it with its variables in order.
#pragma once

#include "interchange/ESpreadsheetRead.h"

#include <memory>

class DataDTA : public ESpreadsheetRead {
  public:
    DataDTA();
    ~DataDTA() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadByRows() override { return FALSE; }
    LOGICAL CanSetPosition() override { return FALSE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
