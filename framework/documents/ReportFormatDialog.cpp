// The number-format dialog: "ReportFormatDialog", items 4 and 7 the width and decimals
// fields, 5 and 8 their steppers.
#include "documents/ReportFormatDialog.h"

#include "base/Services.h"

#include <cmath>

namespace {
constexpr long WidthField = 4, WidthStepper = 5, DecimalsField = 7, DecimalsStepper = 8;
// The characters read of a field.
constexpr long FieldChars = 20;
} // namespace

ReportFormatDialogClass::ReportFormatDialogClass(long& widthValue, long& decimalsValue)
    : EDialog("ReportFormatDialog", 8), width(widthValue), decimals(decimalsValue) {}

void ReportFormatDialogClass::Initialize() {
    // A width of 0 or less leaves the field empty, while 0 decimals is a real value and only a
    // negative one means none.
    if (width > 0) SetTextFormatted(WidthField, "%ld", width);
    if (decimals >= 0) SetTextFormatted(DecimalsField, "%ld", decimals);
    SpinButtonSetup(WidthStepper);
    SpinButtonSetup(DecimalsStepper);
    SetFocus(WidthField);
}

long ReportFormatDialogClass::Command(long tag, long, long) {
    if (tag == WidthStepper)
        Step(WidthField, SpinButtonRead(WidthStepper), FormatWidthLowest, FormatWidthHighest);
    if (tag == DecimalsStepper)
        Step(DecimalsField, SpinButtonRead(DecimalsStepper), FormatDecimalsLowest, FormatDecimalsHighest);
    return 1;
}

void ReportFormatDialogClass::Step(long field, long direction, long lowest, long highest) {
    if (direction == 0) return;
    char text[FieldChars + 1];
    GetText(field, text, FieldChars, TRUE);
    double value = 0;
    // A field holding no number stays as the user typed it.
    int read = returnValue(text, &value, NoFieldBound, NoFieldBound, FALSE);
    if (read < 0) return;
    // An empty field: stepping up starts at the lowest value, stepping down leaves it empty.
    if (read == 1) {
        if (direction > 0) SetTextFormatted(field, "%ld", lowest);
        return;
    }
    // Limited before the conversion, because a double outside the range of long has no defined
    // result. The limit lies far beyond both fields' bounds. A fraction is dropped first, so 7.9
    // stepped up gives 8.
    long now = static_cast<long>(std::fmax(std::fmin(std::trunc(value), 1e6), -1e6));
    if (direction < 0 && now <= lowest) {
        SetText(field, "");
        return;
    }
    long next = now + (direction > 0 ? 1 : -1);
    if (next > highest) next = highest;
    // Reached only by stepping up from -2, since a step down from the lowest value or below has
    // already returned. -1 stands for none, so the field is emptied.
    if (next == -1)
        SetText(field, "");
    else
        SetTextFormatted(field, "%ld", next);
}

LOGICAL ReportFormatDialogClass::Verify() {
    double value = 0;
    int widthRead = FieldValue(WidthField, &value, FormatWidthLowest, FormatWidthHighest, FALSE);
    if (widthRead < 0) return FALSE;
    int decimalsRead = FieldValue(DecimalsField, &value, FormatDecimalsLowest, FormatDecimalsHighest, FALSE);
    if (decimalsRead < 0) return FALSE;
    // A result of 1 means an empty field. Either field may be empty, but not both.
    if (widthRead == 1 && decimalsRead == 1) {
        ShowAlert("Either Number Width or Decimal Width is Needed");
        SetFocus(WidthField);
        return FALSE;
    }
    return TRUE;
}

long ReportFormatDialogClass::FieldOrNone(long field) {
    double value = 0;
    char text[FieldChars + 1];
    GetText(field, text, FieldChars, TRUE);
    // Only a result of 0 carries a number; a fraction is cut off, so 8.7 is stored as 8.
    return returnValue(text, &value, NoFieldBound, NoFieldBound, FALSE) == 0 ? static_cast<long>(value) : -1;
}

void ReportFormatDialogClass::OnAcceptance() {
    width = FieldOrNone(WidthField);
    decimals = FieldOrNone(DecimalsField);
}
