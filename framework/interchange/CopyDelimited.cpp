// Comma-delimited, tab-delimited and PRN text. Quotes inside quoted fields are doubled
// (RFC 4180), so what is written reads back unchanged; PRN keeps them as they stand,
// which is how its free-format reader takes them back.
#include "interchange/CopyDelimited.h"

#include <charconv>
#include <cstring>

namespace {

// "%ld" of a value.
void AppendLong(std::string& out, long value) {
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<size_t>(end - text));
}

// Whether a field holds a quote, a line end or the delimiter, and must be quoted.
bool NeedsQuotes(const char* text, size_t n, char delimiter) {
    for (size_t i = 0; i < n; ++i)
        if (text[i] == delimiter || text[i] == '"' || text[i] == '\n' || text[i] == '\r') return true;
    return false;
}

// A field of n bytes, between quotes with its quotes doubled when it must be; a line
// break inside it (CR LF, CR or LF) is a line feed.
void AppendField(std::string& out, const char* text, size_t n, char delimiter, bool quote) {
    if (!quote && !NeedsQuotes(text, n, delimiter)) {
        out.append(text, n);
        return;
    }
    out += '"';
    // Runs without a quote or a carriage return go out whole.
    for (size_t i = 0; i < n;) {
        size_t run = i;
        while (run < n && text[run] != '"' && text[run] != '\r')
            ++run;
        out.append(text + i, run - i);
        if (run == n) break;
        if (text[run] == '"') {
            out += "\"\"";
        } else {
            out += '\n';
            if (run + 1 < n && text[run + 1] == '\n') ++run;
        }
        i = run + 1;
    }
    out += '"';
}

} // namespace

void CopyDelimited::EndRow(long) {
    fmtOutputUnitLine(output, line.data(), line.size());
    line.clear();
}

// ---- comma-delimited

void CopyCSV::Separator(long column) {
    if (column > 0) line += ',';
}

void CopyCSV::InsertString(long, long column, const char* text) {
    Separator(column);
    AppendField(line, text ? text : "", TrimmedLength(text), ',', true);
}

void CopyCSV::InsertReal(long, long column, double value, const char* text) {
    Separator(column);
    if (!text) {
        line += FormattedValue(value);
        return;
    }
    AppendField(line, text, TrimmedLength(text), ',', false);
}

void CopyCSV::InsertInteger(long, long column, long value) {
    Separator(column);
    AppendLong(line, value);
}

void CopyCSV::InsertNA(long, long column) {
    Separator(column);
    line += "NA";
}

// ---- tab-delimited

void CopyTDF::InsertString(long, long column, const char* text) {
    if (column > 0) line += '\t';
    AppendField(line, text ? text : "", TrimmedLength(text), '\t', false);
}

void CopyTDF::InsertReal(long row, long column, double value, const char* text) {
    if (text)
        InsertString(row, column, text);
    else
        InsertString(row, column, FormattedValue(value).c_str());
}

void CopyTDF::InsertInteger(long row, long column, long value) {
    std::string text;
    AppendLong(text, value);
    InsertString(row, column, text.c_str());
}

// ---- PRN

void CopyPRN::InsertString(long, long, const char* text) {
    line += '"';
    line.append(text ? text : "", TrimmedLength(text));
    line += "\" ";
}

void CopyPRN::InsertReal(long, long, double value, const char* text) {
    if (text)
        line.append(text, TrimmedLength(text));
    else
        line += FormattedValue(value);
    line += ' ';
}

void CopyPRN::InsertInteger(long, long, long value) {
    AppendLong(line, value);
    line += ' ';
}

void CopyPRN::InsertNA(long, long) {
    char text[32];
    fmtString(text, "%^13s", "NA");
    line += text;
}

void CopyPRN::InsertBlank(long, long) {
    line += "\"\" ";
}
