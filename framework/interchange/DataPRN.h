// The reader of labelled, delimited text: comma-delimited, tab-delimited, PRN and plain
// text files, and text pasted from the clipboard. Each line is a row of the table and
// each field a column; the first line usually holds the column labels.
#pragma once

#include "interchange/ETableRead.h"

#include <memory>

class DataPRN : public ETableRead {
  public:
    // Comma- and tab-delimited text (122, 123) are split only at their delimiter, with
    // quoted fields as RFC 4180 has them; PRN and plain text (121, 2) are read by the
    // free-format scanner, which splits at commas, tabs and blanks.
    explicit DataPRN(long kind);
    ~DataPRN() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanSkipLabels() override { return TRUE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    LOGICAL NextColumn() override;
    void ItemText(char* text, size_t size) override;
    LOGICAL NumbersWritten() const override { return TRUE; }
    const char* RejectReason() override;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
