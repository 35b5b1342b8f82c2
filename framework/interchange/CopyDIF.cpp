// DIF output: every line ends with a line feed (an exported file keeps it); numbers are
// written from their value, never from the display text; a text stands between quotes
// with the quotes it holds unchanged and without what the writers leave out. LibreOffice
// and gnumeric read DIF as single-byte text (Windows-1252 and ISO-8859-1), not as UTF-8:
// texts go out in ISO-8859-1, which both read alike, and those with letters beyond it
// are named in a warning.
#include "interchange/CopyDIF.h"

#include "base/CodePages.h"
#include "base/Missing.h"

#include <string>
#include <vector>

namespace {
// The title of the TABLE item.
constexpr const char* DIFTitle = "Kestro Software";
constexpr const char* FormatName = "DIF";
} // namespace

CopyDIF::CopyDIF() : text(CodePageLatin1) {}

void CopyDIF::Begin(long rows, long columns) {
    Out("TABLE\n0,1\n\"%s\"\n", DIFTitle);
    Out("VECTORS\n0,%ld\n\"\"\n", columns);
    Out("TUPLES\n0,%ld\n\"\"\n", rows);
    Out("DATA\n0,0\n\"\"\n");
}

void CopyDIF::StartRow(long) {
    Out("-1,0\nBOT\n");
}

void CopyDIF::InsertString(long, long, const char* value) {
    // A value is one line: a line break (CR LF, CR or LF), which the format cannot
    // carry, becomes a blank. What the writers leave out goes before the conversion, in
    // which U+0080 to U+009F would become bytes of letters.
    std::string kept = Trimmed(WrittenText(value ? value : "").c_str());
    std::vector<char> converted(kept.size() + 1);
    size_t length = text.Convert(converted.data(), converted.size(), kept.c_str(), kept.size());
    std::string line;
    for (size_t i = 0; i < length; ++i) {
        char c = converted[i];
        if (c == '\r' && i + 1 < length && converted[i + 1] == '\n') continue;
        line += c == '\n' || c == '\r' ? ' ' : c;
    }
    Out("1,0\n\"%s\"\n", line.c_str());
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
    text.Report(FormatName);
}
