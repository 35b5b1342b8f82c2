// How a spreadsheet shows a number through its number format: zero padding, fixed
// decimals, thousands separators, the texts of the format among the digits and its
// sections for negative numbers and zero. The imports take a number cell in a text field
// (an ID, a postal code) as the sheet shows it, so that "00000\-0000" gives 01234-5678.
#pragma once

#include <cstddef>
#include <memory>

// A format code read into its sections, kept private to the shaping.
struct NUMBERFORMATCODE;

// The shape of a number format. A format shown here is one of digit places ("0", "#",
// "?"), a decimal point, thousands separators and texts (quoted, escaped, the blanks of
// "_", a currency symbol), in up to three sections: positive numbers, negative ones and
// zero. Any other (General, a percentage, an exponent, a fraction, a scaling by a
// thousand, a condition, a date or time, a text) shows the number in the general way.
struct NUMBERSHAPE {
    std::shared_ptr<const NUMBERFORMATCODE> code; // none: the general way
};

// The shape of a format code such as "00000", "#,##0.00" or "0.0#;[Red]-0.0#".
NUMBERSHAPE NumberShapeOf(const char* code);

// The built-in number formats that a workbook uses by number without writing them out,
// those of them that show a number in digits and no currency (whose symbol is the
// reader's locale's).
struct BUILTINNUMBERFORMAT {
    long id;
    const char* code;
};
inline constexpr BUILTINNUMBERFORMAT BuiltInNumberFormats[] = {
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
};

// The number as its shape shows it, into out (size bytes). A sheet rounds a number to 15
// significant digits and then half away from zero to the format's decimals (1.005 shows
// 1.01 in "0.00"); a whole number comes with all its digits, never with an exponent, so
// that an ID of 17 digits keeps the digits of its double. A fraction in a format of no
// decimals keeps its own (at most 15 significant digits) instead of becoming whole, and
// the general way gives a number at most 15 significant digits. A text too long for out
// gives the general way with an exponent. FALSE when the number is not finite or does
// not fit.
bool ShownNumber(double value, const NUMBERSHAPE& shape, char* out, size_t size);
