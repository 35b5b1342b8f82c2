// One table with what trips writers up (markup, quotes, delimiters, TeX specials,
// letters beyond ASCII, trailing blanks, decorated numbers, blanks, missing values, a
// spanning title), exported in each kind by the tests of the writers and by the
// outside checks.
#pragma once

#include "framework/interchange/InterchangeFixture.h"

#include <string>

Table AwkwardTable();
// A table of what delimited text must carry: numbers in several formats, dates,
// quotes, delimiters and line breaks inside cells, empty and missing cells, letters
// beyond ASCII, rows over 256 bytes and rows of several times that.
Table DelimitedTable();
// The table exported in a kind, as written.
std::string Exported(SPREADREPORT& table, long kind);
