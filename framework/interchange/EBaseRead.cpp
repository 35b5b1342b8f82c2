// The reader base: sheets, the target table and its bounds.
#include "interchange/EBaseRead.h"

#include "tables/SpreadReport.h"
#include "base/Utf8.h"

#include <strings.h>

// Holds what data readers share: the list of sheets and the choice among them, the target table
// and the import range. SetSheet records the choice, which SheetFind and the UseSheet tests then
// apply.
EBaseRead::EBaseRead() : sheets(new EPermHandle(sizeof(SHEETINFO))) {
    sourceDates.Clear();
    targetDates.Clear();
}

EBaseRead::~EBaseRead() {
    // Only the reader's own table is deleted; one given through SetTable stays with its caller.
    delete ownedTable;
    delete sheets;
}

void EBaseRead::SetSheet(const char* name) {
    if (!name) {
        sheetMode = 0;
        return;
    }
    sheetMode = 1;
    CopyBounded(sheetName, sizeof sheetName, name);
}

LOGICAL EBaseRead::UseSheet(const char* name) const {
    return sheetMode == 1 && name && strcasecmp(name, sheetName) == 0 ? TRUE : FALSE;
}

LOGICAL EBaseRead::UseSheet(LOGICAL first) const {
    return first && sheetMode == 0 ? TRUE : FALSE;
}

// Names match without regard to case, and the first of two equal names wins. An unknown name gives
// -1, not the first sheet.
long EBaseRead::SheetFind() const {
    if (SheetCount() == 0) return -1;
    if (sheetMode == 0) return 0;
    for (long n = 0; n < SheetCount(); ++n)
        if (strcasecmp(SheetName(n), sheetName) == 0) return n;
    return -1;
}

void EBaseRead::SetBounds(long rows, long columns) {
    // Without a table the bounds are dropped, not kept for later.
    if (table) table->UpdateTableBounds(rows, columns);
}

void EBaseRead::GetContentBounds(long& rows, long& columns) const {
    rows = 0;
    columns = 0;
    if (table) table->GetContentBounds(rows, columns);
}

void EBaseRead::SetImportRange(long firstRow, long firstColumn, long lastRow, long lastColumn) {
    rangeFirstRow = firstRow;
    rangeFirstColumn = firstColumn;
    rangeLastRow = lastRow;
    rangeLastColumn = lastColumn;
}
