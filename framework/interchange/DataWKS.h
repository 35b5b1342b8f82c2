// The Lotus 1-2-3 reader (kind 127): the WKS and WK1 record form and the WK3 and WK4
// form, and the Lotus form of the clipboard. It gives the cells of the first sheet;
// numbers in date-formatted cells become date texts.
#pragma once

#include "interchange/ESpreadsheetRead.h"

#include <memory>

class DataWKS : public ESpreadsheetRead {
  public:
    DataWKS();
    ~DataWKS() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadMultipleRows() override { return TRUE; }
    LOGICAL CanSkipLabels() override { return TRUE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    void Rewind() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};

// The value of a Lotus 80-bit extended real (little-endian: 64-bit mantissa with its
// integer bit, then the sign and exponent word); the missing value for the special ones.
double LotusExtendedValue(const unsigned char bytes[10]);
// The value of a Lotus small number (a packed 16-bit word).
double LotusSmallNumber(uint16_t word);
