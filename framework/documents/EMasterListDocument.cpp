// Lines of master records.
#include "documents/EMasterListDocument.h"

namespace {

// The shared answer of both documents: a row past the end leaves the line alone.
template <class Document> LOGICAL MemberLine(Document& document, long row, char* line, LOGICAL& on) {
    // With Count() at 3, rows 0 to 2 pass; -1 and 3 return here, before the selection or the
    // member is looked up, so on stays unchanged too.
    if (row < 0 || row >= document.Count()) return FALSE;
    on = document.IsSelected(row);
    // The base SetOutputText writes nothing, so without an override the caller gets TRUE with its
    // line unchanged.
    document.SetOutputText(line, document.GetItemData(row));
    return TRUE;
}

template <class Document>
LOGICAL MemberCell(Document& document, long row, long column, char* text, CELLFORMAT& format) {
    if (row < 0 || row >= document.Count()) return FALSE;
    // FALSE can also come from here for a valid row: the base SetPrinterText prints no cell.
    return document.SetPrinterText(text, document.GetItemData(row), column, format);
}

} // namespace

LOGICAL EMasterListDocument::GetText(long row, char* line, LOGICAL& on) {
    return MemberLine(*this, row, line, on);
}

LOGICAL EMasterListDocument::GetPrinterText(long row, long column, char* text, CELLFORMAT& format) {
    return MemberCell(*this, row, column, text, format);
}

// Passing *this as the concrete class lets the template reach both the row calls and
// SetOutputText, which come from different bases.
LOGICAL MasterFileDocument::GetText(long row, char* line, LOGICAL& on) {
    return MemberLine(*this, row, line, on);
}

LOGICAL MasterFileDocument::GetPrinterText(long row, long column, char* text, CELLFORMAT& format) {
    return MemberCell(*this, row, column, text, format);
}
