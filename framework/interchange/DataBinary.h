// The reader of native binary data (kind 142): 8-byte values one after another and
// nothing else. The data target's numbers of observations and series give the table's
// shape (unknown, one column). Besides the table import, the direct reads take integers,
// reals, complex values, labels and counted strings in order.
#pragma once

#include "interchange/ETableRead.h"

#include <memory>

class DataBinary : public ETableRead {
  public:
    DataBinary();
    ~DataBinary() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    void NextRow() override;
    TOKENTYPES ItemType() override { return TokenReal; }
    double NumberValue() override { return currentNumber; }
    LOGICAL InputInit() override { return TRUE; }
    // 0 when an item was read, -2 when the file ends.
    int NextInteger(long* value) override;
    int NextReal(double* value) override;
    int NextComplex(COMPLEX* value) override;
    int NextLabel(char* text) override;
    // A 16-bit length and that many bytes; a length above 255 raises 1842.
    int NextString(char* text) override;
    long InputNextRow() override;

  private:
    // The next n bytes of the file, null at its end.
    const uint8_t* Take(size_t n);
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
