// DIF output: every line ends with a single line feed; numbers are written from their
// value, never from the display text.
#include "CopyDIF.h"

#include "Missing.h"

#include <string>

namespace {
// The title of the TABLE item.
constexpr const char* DIFTitle = "Kestro Software";
} // namespace

void CopyDIF::Begin(long rows, long columns) {
    Out("TABLE\n0,1\n\"%s\"\n", DIFTitle);
    Out("VECTORS\n0,%ld\n\"\"\n", columns);
    Out("TUPLES\n0,%ld\n\"\"\n", rows);
    Out("DATA\n0,0\n\"\"\n");
}

void CopyDIF::StartRow(long) {
    Out("-1,0\nBOT\n");
}

void CopyDIF::InsertString(long, long, const char* text) {
    // A value is one line between quotes: quotes inside are doubled and line ends,
    // which the format cannot carry, become blanks.
    std::string value;
    AppendQuoted(value, text ? text : "", TrimmedLength(text));
    for (char& c : value)
        if (c == '\n' || c == '\r') c = ' ';
    Out("1,0\n%s\n", value.c_str());
}

void CopyDIF::InsertReal(long row, long column, double value, const char*) {
    if (!valid(value)) {
        InsertBlank(row, column);
        return;
    }
    Out("0,%22.15lg\nV\n", value);
}

void CopyDIF::InsertInteger(long, long, long value) {
    Out("0,%ld\nV\n", value);
}

void CopyDIF::InsertBlank(long, long) {
    Out("1,0\n\"\"\n");
}

void CopyDIF::InsertNA(long row, long column) {
    InsertBlank(row, column);
}

void CopyDIF::End() {
    Out("-1,0\nEOD\n");
}
