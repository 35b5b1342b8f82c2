// The DIF reader (kind 124): the header items give the table's size, then the values
// come back one by one, each with its row and column.
#pragma once

#include "interchange/ETableRead.h"

#include <memory>

class DataDIF : public ETableRead {
  public:
    DataDIF();
    ~DataDIF() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadMultipleRows() override { return TRUE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    // The next value into the token buffer; FALSE at the end of the data.
    LOGICAL NextColumn() override;
    void NextRow() override;
    void ItemText(char* text, size_t size) override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
