// The reader of EViews workfiles of the old MicroTSP layout (kind 133): a date column
// when the workfile is dated, then each series as a column, its name in row 0 and its
// values in the rows of its observations.
#pragma once

#include "interchange/ESpreadsheetRead.h"

#include <memory>

class DataWF1 : public ESpreadsheetRead {
  public:
    DataWF1();
    ~DataWF1() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadByRows() override { return FALSE; }
    LOGICAL CanSetPosition() override { return FALSE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    // Reads the next value of the current series.
    LOGICAL NextColumn() override;
    // The dates as the scan finds them, in the workfile's own calendar unless the person
    // set one.
    void ScanForDates() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
