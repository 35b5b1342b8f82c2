// The reader of MATLAB MAT-files of level 4 and level 5 (kind 144), compressed elements
// included. Each matrix of a level-5 file is a sheet. Two organisations make series of
// matrices: the columns of one chosen matrix, or the first column of every matrix named
// after it.
#pragma once

#include "interchange/ESpreadsheetRead.h"

#include <memory>

class DataMatlab : public ESpreadsheetRead {
  public:
    DataMatlab();
    ~DataMatlab() override;

    const char* OptionName() override;
    const char* LongName() override;
    void ClearSheet() override {}
    LOGICAL AllowSheetSelection() override;
    LOGICAL SheetReload(long sheet) override;
    void SheetDims(long& rows, long& columns) override;
    DATALAYOUT Layout() override { return 0; }
    LOGICAL OnLayoutChange(DATALAYOUT layout) override;
    LOGICAL HasSpecialOrgs() override { return TRUE; }
    LOGICAL SpecialOrgLong(long org, char* text) override;
    LOGICAL SpecialOrgShort(long org, char* text) override;
    LOGICAL CanReadByRows() override { return FALSE; }
    LOGICAL CanReadMultipleRows() override { return FALSE; }
    LOGICAL CanSkipLabels() override { return TRUE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;

    // 0 the columns of one matrix, 1 the first column of every matrix.
    long Organisation() const;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
