// The Excel 2007 workbook reader (kind 126): a zip archive whose XML parts give the
// date system, the sheets, the shared strings and the cell styles, and then the cells
// of one worksheet. Numbers whose style has a date format become date texts.
#pragma once

#include "interchange/ESpreadsheetRead.h"

#include <memory>

class DataXLSX : public ESpreadsheetRead {
  public:
    DataXLSX();
    ~DataXLSX() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadMultipleRows() override { return TRUE; }
    LOGICAL CanSkipLabels() override { return TRUE; }
    LOGICAL Header() override;
    LOGICAL SheetReload(long sheet) override;
    TOKENTYPES NextData(long* row, long* column) override;
    void Finish() override;
    const char* RejectReason() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
