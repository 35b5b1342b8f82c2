// The base of the readers of spreadsheet files (Lotus, Excel, XLSX). Their items are
// numbers decoded from the file, texts already converted to UTF-8, and dates made from
// date-formatted numbers; the text of an item is kept as read, and the token buffer
// holds what classifies it. Kept as written, a number cell is the text the sheet shows
// through its number format.
#pragma once

#include "interchange/ETableRead.h"
#include "interchange/NumberShapes.h"
#include "tables/SpreadReport.h"

#include <cstddef>

class ESpreadsheetRead : public ETableRead {
  public:
    void ItemText(char* text, size_t size) override;
    double NumberValue() override;
    LOGICAL NumbersWritten() const override;

  protected:
    // A sheet's number cell comes already as the text its format shows.
    void WrittenForm(char*, size_t) override {}
    // A number decoded from the file, shown in the sheet as its format's shape gives it:
    // a REAL item.
    TOKENTYPES NumberItem(double value, const NUMBERSHAPE& shape = {});
    // A number cell whose value the file holds as a text (XLSX): classified by that
    // text, and shown as its format's shape gives it.
    TOKENTYPES NumberTextItem(const char* text, size_t n, const NUMBERSHAPE& shape);
    // A text of n UTF-8 bytes, at most characters long, a NUL inside it read as SUB (as
    // the delimited reader reads one) so that it ends nothing. Quoted, the token holds it
    // between quotes, so that it classifies as a quoted value (a date text, NA, or a
    // number kept as text); else the token holds it as it is.
    TOKENTYPES TextItem(const char* text, size_t n, size_t characters, bool quoted);
    // A date-formatted number as the quoted text year:month:day (or year:month).
    TOKENTYPES DateItem(const YMDINFO& date, bool yearAndMonth);
    // No item: the end of the data, or a record that gives none.
    void NoItem();

  private:
    bool numberItem = false;
    bool textItem = false;
    char itemText[SprdTextSize] = {};
    // The item is a number cell: its value and the shape of its format.
    bool numberCell = false;
    double cellValue = 0;
    NUMBERSHAPE cellShape;
};
