// The reader of free-format data (kind 141): numbers separated by blanks and line ends,
// "NA" for a missing one. The file gives no dimensions: the data target's numbers of
// observations and series do (unknown, each line is a row). Besides the table import,
// values are read one by one by the direct reads.
#pragma once

#include "interchange/ETableRead.h"

#include <memory>

class DataFree : public ETableRead {
  public:
    DataFree();
    ~DataFree() override;

    const char* OptionName() override;
    const char* LongName() override;
    void SetUnit(UNIT* unit) override;
    LOGICAL CanReadMultipleRows() override { return TRUE; }
    LOGICAL CanReadMultipleColumns() override { return TRUE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    // Skips the rest of the line.
    void NextRow() override;
    LOGICAL InputInit() override { return TRUE; }
    // 0 when an item was read, -1 when the line holds no further token, -2 at the end.
    int NextInteger(long* value) override;
    int NextReal(double* value) override;
    int NextComplex(COMPLEX* value) override;
    int NextLabel(char* text) override;
    int NextString(char* text) override;
    long InputNextRow() override;

  private:
    // The next token on the line: 0, -1 or -2 as the direct reads answer.
    int Next();
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
