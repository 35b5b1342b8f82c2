// The defaults of the table writer and the text helpers its formats share.
#include "interchange/ETableCopy.h"

#include <cstring>

// The one value goes in as a single double argument, so realFormat must hold exactly one
// conversion, and one that takes a double.
std::string EBaseCopy::FormattedValue(double value) const {
    char text[CopyFormatSize * 16];
    FmtArgList<double> typed(value);
    fmtStringTemplateArgs(text, sizeof text, realFormat, typed.list, 1);
    return text;
}

// Column titles become plain text in row 0; the column's kind, width and info are dropped unless a
// writer overrides this.
void ETableCopy::Header(long column, const char* text, COPYCODES, long, const void*) {
    InsertString(0, column, text);
}

void ETableCopy::InsertString(long row, long column, const char* text, JSTATE, int, long) {
    InsertString(row, column, text);
}

void ETableCopy::InsertReal(long row, long column, double value, const char* text, JSTATE, int) {
    InsertReal(row, column, value, text);
}

// Whole numbers end in the four-argument InsertReal, the one insert a writer must supply. A double
// holds them exactly only up to 2^53 in size.
void ETableCopy::InsertInteger(long row, long column, long value) {
    InsertReal(row, column, static_cast<double>(value), nullptr);
}

void ETableCopy::InsertInteger(long row, long column, long value, JSTATE, int) {
    InsertInteger(row, column, value);
}

void ETableCopy::InsertBlank(long row, long column) {
    InsertString(row, column, "");
}

void ETableCopy::InsertBlank(long row, long column, int) {
    InsertBlank(row, column);
}

void ETableCopy::InsertNA(long row, long column) {
    InsertString(row, column, "NA");
}

void ETableCopy::InsertNA(long row, long column, JSTATE, int) {
    InsertNA(row, column);
}

void ETableCopy::InsertDate(long row, long column, const char* text) {
    InsertString(row, column, text);
}

void ETableCopy::Close() {
    if (output) output->Done();
}

size_t ETableCopy::TrimmedLength(const char* text) {
    if (!text) return 0;
    size_t n = std::strlen(text);
    // Blanks of different kinds can alternate, so each pass drops one and looks again: "5", a
    // space and a no-break space make 4 bytes, cut to 2, then 1.
    for (;;) {
        if (n >= 1 && (text[n - 1] == ' ' || text[n - 1] == '\t'))
            --n;
        else if (n >= 2 && text[n - 2] == '\xC2' && text[n - 1] == '\xA0')
            n -= 2;
        else
            return n;
    }
}
