// The dBase reader (kind 128): row 0 holds the field names, and each record is a row
// after it with its fields in descriptor order.
#pragma once

#include "interchange/DBFFields.h"
#include "interchange/ETableRead.h"

#include <memory>

class DataDBF : public ETableRead {
  public:
    DataDBF();
    ~DataDBF() override;

    const char* OptionName() override;
    const char* LongName() override;
    LOGICAL CanReadByRows() override { return FALSE; }
    LOGICAL CanSetPosition() override { return FALSE; }
    LOGICAL Header() override;
    TOKENTYPES NextData(long* row, long* column) override;
    LOGICAL NextColumn() override;
    void NextRow() override;
    TOKENTYPES ItemType() override;
    void ItemText(char* text, size_t size) override;
    // A number field of a record has its text as the file writes it ("123.9" in N(6,1),
    // the 16 digits of an ID in N(16,0)), which a text field keeps when kept as written;
    // so has a character field that holds a number ("007").
    LOGICAL NumbersWritten() const override;
    // The name (DBFNameSize bytes) and width of field n; FALSE past the last field.
    LOGICAL ColumnDescrip(long n, char* name, long* width);
    long FieldCount() const;
    long RecordCount() const;

  private:
    struct CONTENT;
    std::unique_ptr<CONTENT> content;
};
