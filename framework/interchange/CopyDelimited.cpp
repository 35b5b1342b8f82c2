// Comma-delimited, tab-delimited and PRN text. Quotes inside quoted fields are doubled
// (RFC 4180), so what is written reads back unchanged; PRN keeps them as they stand,
// which is how its free-format reader takes them back.
#include "interchange/CopyDelimited.h"

#include "base/CharString.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

// Rows go to the unit in blocks of about this many bytes: one call of its procedure
// for many rows instead of one per row.
constexpr size_t BlockSize = 64 * 1024;

// "%ld" of a value.
void AppendLong(std::string& out, long value) {
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<size_t>(end - text));
}

// Byte tables, so that a field is scanned with one look-up a byte: the bytes that make
// a field quoted with each delimiter, and those a quoted field changes.
using BYTESET = std::array<bool, 256>;

constexpr BYTESET ByteSet(const char* bytes) {
    BYTESET set{};
    for (; *bytes; ++bytes)
        set[static_cast<unsigned char>(*bytes)] = true;
    return set;
}

constexpr BYTESET QuotedWithComma = ByteSet(",\"\n\r");
constexpr BYTESET QuotedWithTab = ByteSet("\t\"\n\r");
constexpr BYTESET Changed = ByteSet("\"\r");

// Where the first byte of a set lies in text, n when none does.
size_t FirstOf(const BYTESET& set, const char* text, size_t from, size_t n) {
    while (from < n && !set[static_cast<unsigned char>(text[from])])
        ++from;
    return from;
}

// A field of n bytes, between quotes with its quotes doubled when it must be (always
// when quote is set, else when it holds a quote, a line end or the delimiter); a line
// break inside it (CR LF, CR or LF) is a line feed.
void AppendField(std::string& out, const char* text, size_t n, char delimiter, bool quote) {
    const BYTESET& quoted = delimiter == ',' ? QuotedWithComma : QuotedWithTab;
    if (!quote && FirstOf(quoted, text, 0, n) == n) {
        out.append(text, n);
        return;
    }
    out += '"';
    // Runs without a quote or a carriage return go out whole.
    for (size_t i = 0; i < n;) {
        size_t run = FirstOf(Changed, text, i, n);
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
    // Blanks before a row's end are left off, as the format engine leaves them off a line.
    size_t end = rows.size();
    while (end > rowStart && IsBlank(static_cast<signed char>(rows[end - 1])))
        --end;
    rows.resize(end);
    rows += '\n';
    rowStart = rows.size();
    if (rows.size() >= BlockSize) SendRows();
}

void CopyDelimited::End() {
    SendRows();
}

void CopyDelimited::SendRows() {
    // A row begun but never ended is not written.
    rows.resize(rowStart);
    if (!rows.empty()) fmtOutputUnitLines(output, rows.data());
    rows.clear();
    rowStart = 0;
}

// ---- comma-delimited

void CopyCSV::Separator(long column) {
    if (column > 0) rows += ',';
}

void CopyCSV::InsertString(long, long column, const char* text) {
    Separator(column);
    AppendField(rows, text ? text : "", TrimmedLength(text), ',', true);
}

void CopyCSV::InsertReal(long, long column, double value, const char* text) {
    Separator(column);
    if (!text) {
        rows += FormattedValue(value);
        return;
    }
    AppendField(rows, text, TrimmedLength(text), ',', false);
}

void CopyCSV::InsertInteger(long, long column, long value) {
    Separator(column);
    AppendLong(rows, value);
}

void CopyCSV::InsertNA(long, long column) {
    Separator(column);
    rows += "NA";
}

// ---- tab-delimited

void CopyTDF::InsertString(long, long column, const char* text) {
    if (column > 0) rows += '\t';
    AppendField(rows, text ? text : "", TrimmedLength(text), '\t', false);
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
    rows += '"';
    rows.append(text ? text : "", TrimmedLength(text));
    rows += "\" ";
}

void CopyPRN::InsertReal(long, long, double value, const char* text) {
    if (text)
        rows.append(text, TrimmedLength(text));
    else
        rows += FormattedValue(value);
    rows += ' ';
}

void CopyPRN::InsertInteger(long, long, long value) {
    AppendLong(rows, value);
    rows += ' ';
}

void CopyPRN::InsertNA(long, long) {
    char text[32];
    fmtString(text, "%^13s", "NA");
    rows += text;
}

void CopyPRN::InsertBlank(long, long) {
    rows += "\"\" ";
}
