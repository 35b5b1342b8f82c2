// The Excel binary reader (kind 125): BIFF2, BIFF3 and BIFF4 worksheets, BIFF4
// workbooks, and BIFF5 and BIFF8 workbooks inside a compound document. It gives the
// cells of one sheet, and lists the visible worksheets of a BIFF5 or BIFF8 workbook
// for the import dialog to offer.
#pragma once

#include "interchange/ESpreadsheetRead.h"

#include <memory>

class DataBIFF : public ESpreadsheetRead {
  public:
    DataBIFF();
    ~DataBIFF() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadMultipleRows() override { return TRUE; }
    LOGICAL CanSkipLabels() override { return TRUE; }
    LOGICAL Header() override;
    LOGICAL SheetReload(long sheet) override;
    TOKENTYPES NextData(long* row, long* column) override;
    void Rewind() override;
    const char* RejectReason() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
