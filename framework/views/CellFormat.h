// How one cell is drawn, printed or exported: its justification, width, decimals and
// span, and the kind of value an exported cell carries. Shared by the report table,
// the table documents and the table writers.
#pragma once

#include "base/BaseTypes.h"

// Justification of a cell or a tab stop.
enum JSTATE {
    JustifyLeft = 0,
    JustifyRight = 1,
    JustifyCentre = 2,
    JustifyRightMargin = 3,
    JustifyDotLeaders = 4,
    JustifyDecimal = 5,
    JustifyPastLastStop = 6, // the answer of a tab-stop query past the last stop
};

// A span end: the cell's own column only, or every column to the right edge.
inline constexpr long SpanOwnColumn = -32764;
inline constexpr long SpanRightEdge = -999;

// The format of one drawn, printed or exported cell. Drivers start from a format whose
// span end is SpanOwnColumn and whose other fields are 0.
struct CELLFORMAT {
    long width = 0; // in characters; also a column's width in headers and dBase fields
    char widthChar = 0;
    LOGICAL selected = FALSE;
    JSTATE justification = JustifyLeft;
    long decimals = 0; // characters from the decimal point on, the point included
    long style = 0;    // a word no writer reads
    long spanEnd = SpanOwnColumn;
};

// The kind of value of an exported cell.
enum TEXPORTFIELD { ExportText = 0, ExportNumber = 1, ExportInteger = 2, ExportMissing = 3 };
