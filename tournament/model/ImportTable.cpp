#include "ImportTable.h"

#include "EBaseRead.h"
#include "Errors.h"
#include "FileKinds.h"
#include "Files.h"
#include "FormatKinds.h"
#include "Missing.h"
#include "Services.h"
#include "Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

LOGICAL TABLEFILE::Open(const char* path, long kind) {
    reader.reset(dynamic_cast<ETableRead*>(GetReader(static_cast<int>(kind))));
    if (!reader) return FALSE;
    int mode = (FormatIsBinary(kind) ? UnitBinary : 0) | UnitQuiet;
    unit = std::make_unique<UNIT>("Data Import");
    unit->SetFileName(path);
    if (unit->OpenFile(mode, kind) < 1) {
        ShowAlert(FileErrorMsg);
        return FALSE;
    }
    reader->SetUnit(unit.get());
    reader->SetKeepIntegers(TRUE);
    if (!reader->InputInit()) return FALSE;
    reader->GetContentBounds(rows, columns);
    return TRUE;
}

TOKENTYPES TABLEFILE::Cell(long row, long column, char* text, size_t size, double& value) {
    TOKENTYPES kind = reader->ReloadCell(row, column);
    text[0] = 0;
    value = missing;
    switch (kind) {
    case TokenInteger:
    case TokenReal:
        value = reader->CurrentNumber();
        if (valid(value) && std::fabs(value) < LargestWhole)
            std::snprintf(text, size, "%ld", static_cast<long>(value));
        break;
    case TokenDate1:
    case TokenDate2:
    case TokenDate3:
    case TokenLiteral:
        // The cell's text is in the token buffer (a reader's own item text is that of
        // the item it read last).
        TokenTrimQuotes();
        CopyBounded(text, size, token);
        value = std::atof(text);
        break;
    default:
        break;
    }
    return kind;
}
