// How a spreadsheet shows a number: the zeros its number format pads it with and the
// decimals it gives it. The imports take a number cell in a text field (an ID, a postal
// code) as the sheet shows it, so that "00000000" gives 01234567 for 1234567.
#pragma once

#include <cstddef>

// The shape of a number format's first section: the least digits before the point (the
// zeros of "00000"), the decimals always shown (the zeros after the point) and those
// shown only when they are not zero ("#" and "?" after the point). A format that is no
// plain run of digit places (General, a percentage, an exponent, a fraction, a date or
// time, a text) shows the number in the general way.
struct NUMBERSHAPE {
    bool general = true;
    int digits = 1;
    int decimals = 0;
    int optionalDecimals = 0;
};

// The shape of a format code such as "00000", "#,##0.00" or "0.0#;[Red]-0.0#".
NUMBERSHAPE NumberShapeOf(const char* code);

// The number as its shape shows it, into out (size bytes): a whole number as all its
// digits, never with an exponent, padded with zeros to the shape's digits; a fraction with
// the shape's decimals, or, when the shape gives none, with its own (at most 15
// significant digits), so that no fraction comes in as a whole number. FALSE when the
// number is not finite or does not fit.
bool ShownNumber(double value, const NUMBERSHAPE& shape, char* out, size_t size);
