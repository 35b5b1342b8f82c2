// The free-format writer.
#include "interchange/CopyFree.h"

// Writes each cell as its text and one trailing blank, so no cell needs to know its neighbours,
// and EndRow ends the line.
void CopyFree::AddUserComment(char* text, DATAVARIABLE*) {
    Out("%s\n", static_cast<const char*>(text));
}

void CopyFree::EndRow(long) {
    Out("\n");
}

LOGICAL CopyFree::Wrap(long, long column) {
    if (column <= 0) return FALSE;
    Out("\n");
    return TRUE;
}

LOGICAL CopyFree::Skip(long) {
    Out("\n\n");
    return TRUE;
}

void CopyFree::InsertString(long, long, const char* text) {
    Out("%s ", text ? text : "");
}

// The ready-made text is ignored; the number is always formatted afresh from value.
void CopyFree::InsertReal(long, long, double value, const char*) {
    Out("%s ", FormattedValue(value).c_str());
}

void CopyFree::InsertInteger(long, long, long value) {
    Out("%ld ", value);
}

// The field is significantDigits wide.
void CopyFree::InsertNA(long, long) {
    Out("%^*s ", static_cast<int>(significantDigits), "NA");
}
