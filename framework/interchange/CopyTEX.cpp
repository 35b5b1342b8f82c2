// LaTeX tabular output. Text is escaped and text written as math ("$...$") passes
// unchanged; control characters, which stop pdflatex, and the invisible characters the
// imports take out are left out of both. A number
// goes bare only into a D column and only when math mode takes it as it stands;
// anywhere else it is text, with its significance stars raised as text, so that every
// table compiles.
#include "interchange/CopyTEX.h"

#include <algorithm>
#include <cstring>

namespace {

struct TEXESCAPE {
    char c;
    const char* replacement;
};

// In lookup order.
const TEXESCAPE Escapes[] = {
    {'\\', "\\textbackslash "},
    {'~', "\\textasciitilde "},
    {'^', "\\textasciicircum "},
    {'<', "\\textless "},
    {'>', "\\textgreater "},
    {'|', "\\textbar "},
    {'#', "\\#"},
    {'&', "\\&"},
    {'{', "\\{"},
    {'}', "\\}"},
    {'$', "\\$"},
    {'_', "\\_"},
    {'%', "\\%"},
};

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : WrittenText(text)) {
        const TEXESCAPE* escape = std::find_if(std::begin(Escapes), std::end(Escapes),
                                               [c](const TEXESCAPE& e) { return e.c == c; });
        if (escape != std::end(Escapes))
            out += escape->replacement;
        else if (c == '\n' || c == '\r')
            out += ' '; // a blank line would end the cell's paragraph
        else
            out += c;
    }
    return out;
}

// A text cell: escaped, unless it is written as math; without what the writers leave out
// either way.
std::string TextCell(const std::string& text) {
    if (text.size() >= 2 && text.front() == '$' && text.back() == '$') return WrittenText(text);
    return Escaped(text);
}

// Characters math mode sets as they stand in a number.
bool MathSafe(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789+-.,()[] eE") == std::string::npos;
}

// The column letter inside a multicolumn: right margin and decimal cells set right,
// dot leaders left.
const char* Letter(JSTATE justification) {
    switch (justification) {
    case JustifyRight:
    case JustifyRightMargin:
    case JustifyDecimal:
        return "r";
    case JustifyCentre:
        return "c";
    default:
        return "l";
    }
}

} // namespace

void CopyTEX::Begin(long, long n) {
    columns = n;
    decimalColumns.clear();
}

void CopyTEX::NoColumnDescriptors() {
    std::string specification;
    for (long c = 0; c < columns; ++c)
        specification += "r ";
    Out("\\begin{tabular}{%s}\n", specification.c_str());
}

void CopyTEX::StartColumnDescriptors() {
    Out("\\begin{tabular}{");
}

void CopyTEX::ColumnDescriptor(long, CELLFORMAT& format) {
    decimalColumns.push_back(format.decimals > 0);
    if (format.decimals > 0)
        Out("D{.}{.}{%ld} ", format.decimals - 1);
    else
        Out("r ");
}

void CopyTEX::EndColumnDescriptors() {
    Out("}\n");
}

void CopyTEX::StartRow(long) {
    covered = SpanOwnColumn;
}

void CopyTEX::EndRow(long) {
    Out("\\\\\n");
}

void CopyTEX::End() {
    Out("\n\\end{tabular}\n");
}

bool CopyTEX::Uncovered(long column) const {
    return covered == SpanOwnColumn || column > covered;
}

bool CopyTEX::DecimalColumn(long column) const {
    return column >= 0 && static_cast<size_t>(column) < decimalColumns.size() &&
           decimalColumns[static_cast<size_t>(column)];
}

void CopyTEX::Place(long column, JSTATE justification, const std::string& text, bool bare) {
    if (!Uncovered(column)) return;
    if (column > 0) Out(" & ");
    if (bare)
        Out("%s", text.c_str());
    else
        Out("\\multicolumn{1}{%s}{%s}", Letter(justification), text.c_str());
}

void CopyTEX::InsertString(long row, long column, const char* text) {
    InsertString(row, column, text, JustifyLeft, 0, SpanOwnColumn);
}

void CopyTEX::InsertString(long, long column, const char* text, JSTATE justification, int, long last) {
    std::string shown = TextCell(Trimmed(text));
    long end = last == SpanRightEdge ? columns - 1 : std::min(last, columns - 1);
    if (last == SpanOwnColumn || end <= column) {
        Place(column, justification, shown, false);
        return;
    }
    covered = end;
    if (column > 0) Out(" & ");
    Out("\\multicolumn{%ld}{%s}{%s}", end - column + 1, Letter(justification), shown.c_str());
}

void CopyTEX::InsertReal(long row, long column, double value, const char* text) {
    InsertReal(row, column, value, text, JustifyRight, 0);
}

void CopyTEX::InsertReal(long, long column, double value, const char* text, JSTATE justification, int) {
    std::string shown = text ? Trimmed(text) : FormattedValue(value);
    size_t star = shown.find('*');
    std::string number = shown.substr(0, star);
    std::string stars = star == std::string::npos ? "" : WrittenText(shown.substr(star));
    bool bare = justification == JustifyDecimal && DecimalColumn(column) && MathSafe(number);
    if (bare)
        Place(column, justification, stars.empty() ? number : number + "^{" + stars + "}", true);
    else
        Place(column, justification,
              Escaped(number) + (stars.empty() ? "" : "\\textsuperscript{" + stars + "}"), false);
}

void CopyTEX::InsertInteger(long row, long column, long value) {
    InsertInteger(row, column, value, JustifyRight, 0);
}

void CopyTEX::InsertInteger(long, long column, long value, JSTATE justification, int) {
    char text[32];
    fmtString(text, "%ld", value);
    Place(column, justification == JustifyDecimal ? JustifyRight : justification, text, false);
}

void CopyTEX::InsertBlank(long row, long column) {
    InsertBlank(row, column, 0);
}

void CopyTEX::InsertBlank(long, long column, int) {
    Place(column, JustifyCentre, " ", false);
}
