// Dates in spreadsheet files: a cell holds a serial day number and its number format
// says whether it is a date. The Lotus, Excel and XLSX readers turn such numbers into
// the texts year:month:day.
#pragma once

#include "base/BaseTypes.h"
#include "base/DataTokens.h"

#include <cstddef>

// The two date systems: day 1 is 1 January 1900 (with the 29 February 1900 that Lotus
// counted and Excel kept), or day 0 is 1 January 1904.
inline constexpr int DateSystem1900 = 1900;
inline constexpr int DateSystem1904 = 1904;

// The date of a serial day number (its whole part) in a date system. FALSE for a number
// that is no date: not finite, before 1 January 1900 or past 31 December 9999.
LOGICAL SerialToDate(double serial, int system, YMDINFO& date);
// The text year:month:day of a date, or year:month.
void DateText(const YMDINFO& date, bool yearAndMonth, char* out, size_t size);

// The date letters of a number format code, case ignored; what stands between quotes
// or brackets, and a character after a backslash, an underscore or a star, is no letter.
struct DATELETTERS {
    bool year = false;
    bool month = false;
    bool day = false;
};
DATELETTERS DateLettersOf(const char* code);
