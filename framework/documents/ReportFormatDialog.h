// The dialog of the spreadsheet document's Change Layout: the width of a number and
// its decimal places, either of which may be left empty (none).
#pragma once

#include "shell/EDialog.h"

// The bounds of the two fields: a number is at most as wide as a cell's text.
inline constexpr long FormatWidthLowest = 4;
inline constexpr long FormatWidthHighest = 255;
inline constexpr long FormatDecimalsLowest = 0;
inline constexpr long FormatDecimalsHighest = 30;

// Edits the caller's width and decimals (-1: none), which it sets only on OK.
class ReportFormatDialogClass : public EDialog {
  public:
    ReportFormatDialogClass(long& width, long& decimals);

    void Initialize() override;
    // The steppers move their field by one; an empty field stepped up takes the
    // field's lowest value, the lowest stepped down empties it. The dialog stays open.
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;

  private:
    void Step(long field, long direction, long lowest, long highest);
    // The field's value, or -1 when it is empty.
    long FieldOrNone(long field);

    long& width;
    long& decimals;
};
