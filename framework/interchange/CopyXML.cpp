// XML Spreadsheet output, UTF-8. Texts are escaped, and control characters, which XML
// 1.0 does not allow, and the invisible characters the imports take out are left out; a
// Number cell holds only a plain number.
#include "interchange/CopyXML.h"

#include "base/Missing.h"

#include <string>

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : WrittenText(text)) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string TrimmedBoth(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A sign, digits with at most one point, and an exponent: what a Number cell may hold.
bool PlainNumber(const std::string& text) {
    size_t i = 0, digits = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e == text.size() || text[e] < '0' || text[e] > '9') return false;
        i = e;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    return i == text.size();
}

} // namespace

void CopyXML::Begin(long rows, long columns) {
    Out("<?xml version=\"1.0\"?>\n");
    Out("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n");
    Out(" <Worksheet ss:Name=\"Sheet1\">\n");
    Out("  <Table ss:ExpandedColumnCount=\"%ld\" ss:ExpandedRowCount=\"%ld\">\n", columns, rows);
}

void CopyXML::StartRow(long) {
    Out("   <Row>\n");
}

void CopyXML::EndRow(long) {
    Out("   </Row>\n");
}

void CopyXML::InsertString(long, long, const char* text) {
    Out("    <Cell><Data ss:Type=\"String\">%s</Data></Cell>\n", Escaped(Trimmed(text)).c_str());
}

void CopyXML::InsertReal(long row, long column, double value, const char* text) {
    if (!valid(value)) {
        InsertBlank(row, column);
        return;
    }
    std::string shown = text ? TrimmedBoth(text) : "";
    // Decorated display texts ("(12.5)", "12.5**") are not numbers: the value stands instead.
    if (!PlainNumber(shown)) {
        char number[64];
        fmtString(number, "%22.15lg", value);
        shown = TrimmedBoth(number);
    }
    Out("    <Cell><Data ss:Type=\"Number\">%s</Data></Cell>\n", shown.c_str());
}

void CopyXML::InsertInteger(long, long, long value) {
    Out("    <Cell><Data ss:Type=\"Number\">%ld</Data></Cell>\n", value);
}

void CopyXML::InsertBlank(long, long) {
    Out("    <Cell></Cell>\n");
}

void CopyXML::InsertNA(long row, long column) {
    InsertBlank(row, column);
}

void CopyXML::End() {
    Out("  </Table>\n </Worksheet>\n</Workbook>\n");
}
