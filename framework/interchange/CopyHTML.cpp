// HTML table output. Every text is escaped: web posting publishes names that come from
// imports and downloads, and none of them may become markup or carry a control character
// or an invisible character the imports take out.
#include "interchange/CopyHTML.h"

#include <algorithm>

// Builds one table element row by row, escaping the texts it is handed. Begin keeps the column
// count that limits the spans, and StartRow forgets the spans of the row before. A spanning
// InsertString records the last column it covers, and the plain cells after it are dropped up to
// that column, so the cells of a row must arrive from left to right.
std::string HtmlEscaped(const char* text, size_t n) {
    std::string out;
    out.reserve(n);
    for (char c : WrittenText(std::string(text, n))) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlPageStart(const std::string& title) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscaped(title) +
           "</title></head><body>\n";
}

namespace {

const char* Align(JSTATE justification) {
    return justification == JustifyRight ? "right" : justification == JustifyCentre ? "center" : "left";
}

} // namespace

void CopyHTML::Begin(long, long n) {
    columns = n;
    Out("<TABLE BORDER=1>\n");
}

void CopyHTML::StartRow(long) {
    covered = SpanOwnColumn;
    Out("<TR>");
}

void CopyHTML::EndRow(long) {
    Out("</TR>\n");
}

void CopyHTML::End() {
    Out("</TABLE>\n");
}

// The test for SpanOwnColumn comes first because that value means no span yet, not a column. After
// a span over columns 1 to 3, columns 2 and 3 are dropped and 4 is written.
bool CopyHTML::Uncovered(long column) const {
    return covered == SpanOwnColumn || column > covered;
}

// The text goes out as it stands, so callers escape it first. The cell has no end tag, since HTML
// lets the next cell or the row's end close it.
void CopyHTML::Cell(const char* align, const std::string& text, long span) {
    if (span > 1)
        Out("<TD align=%s colspan=%ld>%s", align, span, text.c_str());
    else
        Out("<TD align=%s>%s", align, text.c_str());
}

void CopyHTML::InsertString(long, long column, const char* text) {
    if (Uncovered(column)) Cell("left", HtmlEscaped(text ? text : "", TrimmedLength(text)), 1);
}

void CopyHTML::InsertString(long, long column, const char* text, JSTATE justification, int, long last) {
    std::string shown = HtmlEscaped(text ? text : "", TrimmedLength(text));
    // The end is held inside the table: with 5 columns, a span from column 2 to 9 ends at 4 and
    // gets a colspan of 3.
    long end = last == SpanRightEdge ? columns - 1 : std::min(last, columns - 1);
    if (last != SpanOwnColumn && end > column) {
        covered = end;
        Cell(Align(justification), shown, end - column + 1);
        return;
    }
    if (Uncovered(column)) Cell(Align(justification), shown, 1);
}

void CopyHTML::InsertReal(long, long column, double value, const char* text) {
    if (!Uncovered(column)) return;
    // A text handed over takes the place of the value, which is formatted only when text is null.
    Cell("right", text ? HtmlEscaped(text, TrimmedLength(text)) : FormattedValue(value), 1);
}

void CopyHTML::InsertInteger(long, long column, long value) {
    if (!Uncovered(column)) return;
    char text[32];
    fmtString(text, "%ld", value);
    Cell("right", text, 1);
}
