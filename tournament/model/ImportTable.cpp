// The imports' table file, or a pasted table: the reader of its kind opened quietly on its
// channel, a text cell kept as written, and the cells, headings and key columns as every
// import reads them.
#include "model/ImportTable.h"

#include "interchange/ClipboardTable.h"
#include "interchange/EBaseRead.h"
#include "base/CountText.h"
#include "base/Errors.h"
#include "base/FileKinds.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "interchange/FormatKinds.h"
#include "base/Missing.h"
#include "base/Services.h"
#include "base/TextEncoding.h"
#include "tables/SpreadReport.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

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
    // A text field takes a cell as it was written (an ID "01234567"): a text file's
    // number, a spreadsheet's number as its format shows it, a dBase field; a number
    // field still reads the cell's number.
    reader->SetKeepWritten(TRUE);
    if (!reader->InputInit()) return FALSE;
    reader->GetContentBounds(rows, columns);
    return TRUE;
}

LOGICAL TABLEFILE::OpenClipboard(EClipboard& clipboard) {
    unit.reset();
    reader = ClipboardTableReader(clipboard);
    if (!reader) return FALSE;
    reader->GetContentBounds(rows, columns);
    return TRUE;
}

TOKENTYPES TABLEFILE::Cell(long row, long column, char* text, size_t size, double& value) {
    TOKENTYPES kind = reader->ReloadCell(row, column);
    text[0] = 0;
    value = missing;
    // A cell stored as text gives its own text as it was written: the zeros of an ID
    // ("00123") and a quote it begins with ("Doc" Holliday) belong to it.
    SPRDCELL cell;
    const SPREADREPORT* table = reader->Table();
    bool written = table && table->RetrieveCell(row, column, &cell) && cell.type == SprdText;
    switch (kind) {
    case TokenInteger:
    case TokenReal:
        value = reader->CurrentNumber();
        if (written)
            CopyBounded(text, size, cell.value.text);
        else if (valid(value) && std::fabs(value) < LargestWhole)
            std::snprintf(text, size, "%ld", static_cast<long>(value));
        break;
    case TokenDate1:
    case TokenDate2:
    case TokenDate3:
    case TokenLiteral:
        CopyBounded(text, size, written ? cell.value.text : token);
        value = std::atof(text);
        break;
    default:
        break;
    }
    if (TakeOutControls(text)) ++cleaned;
    return kind;
}

TOKENTYPES TABLEFILE::ImportCell(long row, long column, std::string& text, double& value) {
    char cell[256];
    TOKENTYPES kind = Cell(row, column, cell, sizeof cell, value);
    text.clear();
    switch (kind) {
    case TokenInteger:
    case TokenReal:
        // The whole part, or the cell's own text when a number was written as text
        // ("0328", "00123").
        text = cell;
        return kind;
    case TokenDate1:
    case TokenDate2:
    case TokenDate3:
    case TokenLiteral:
        text = cell;
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        value = 0;
        return kind;
    default:
        value = 0;
        return kind;
    }
}

LOGICAL OpenChosenTable(TABLEFILE& file, const char* prompt, const long* kinds, long& kind) {
    FILE* chosen = nullptr;
    if (FDialogFileName(&chosen, "", prompt, kinds, kind, 0) < 1) return FALSE;
    if (chosen) std::fclose(chosen);
    kind = FDialogSelectedType();
    std::string path = LastFileName;
    return file.Open(path.c_str(), kind);
}

LOGICAL ReadHeadings(TABLEFILE& file, long (*fieldOf)(const char* heading), std::vector<long>& fields,
                     std::vector<std::string>* headings) {
    fields.clear();
    if (headings) headings->clear();
    for (long c = 0; c < file.columns; ++c) {
        char text[256];
        double value;
        if (file.Cell(0, c, text, sizeof text, value) != TokenLiteral) {
            char message[64];
            std::snprintf(message, sizeof message, HeadingMissingText, c + 1);
            ShowAlert(message);
            return FALSE;
        }
        fields.push_back(fieldOf(text));
        if (headings) headings->push_back(text);
    }
    return TRUE;
}

std::string CleanedText(long cleaned) {
    return "Control characters were taken out of " + CountText(cleaned, "field") + ".";
}

LOGICAL RequireColumn(const std::vector<long>& fields, long field, const char* heading) {
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) return TRUE;
    char message[128];
    std::snprintf(message, sizeof message, NoKeyColumnText, heading);
    ShowAlert(message);
    return FALSE;
}
