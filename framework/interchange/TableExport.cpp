// A report table through a table writer. Free format has no writer of its own and is
// written as tab-delimited text.
#include "interchange/TableExport.h"

#include "interchange/ETableCopy.h"
#include "interchange/FormatKinds.h"
#include "tables/SpreadReport.h"
#include "base/Units.h"

#include <memory>
#include <vector>

namespace {

constexpr long FreeFormatKind = 141;
constexpr long TabDelimitedKind = 123;

// One cell of a row: an integer goes out as its value, any other cell as the table
// shows it, a text read where the table keeps it.
void ExportCell(const SPREADREPORT& table, ETableCopy& writer, long row, const CELLVIEW& cell) {
    if (cell.type == SprdInteger) {
        writer.InsertInteger(row, cell.column, cell.integer, JustificationOf(cell.flags), 0);
        return;
    }
    char number[SprdTextSize];
    double value = 0.0;
    CELLFORMAT format;
    TEXPORTFIELD exported = ExportMissing;
    const char* text = table.Shown(cell, number, &value, &format, &exported);
    switch (exported) {
    case ExportText:
        writer.InsertString(row, cell.column, text, format.justification, 0, format.spanEnd);
        break;
    case ExportNumber:
        writer.InsertReal(row, cell.column, value, text, format.justification, 0);
        break;
    default:
        writer.InsertBlank(row, cell.column, 0);
        break;
    }
}

} // namespace

LOGICAL ExportTable(SPREADREPORT& table, long kind, UNIT* unit) {
    std::unique_ptr<EBaseCopy> made(GetWriter(kind == FreeFormatKind ? TabDelimitedKind : kind));
    auto* writer = dynamic_cast<ETableCopy*>(made.get());
    if (!writer) return FALSE;
    const long rows = table.Rows();
    const long cols = table.Cols();
    writer->SetUnit(unit);
    try {
        writer->Begin(rows + 1, cols);
        writer->StartColumnDescriptors();
        for (long c = 0; c < cols; ++c) {
            SPRDHEADER header{};
            table.RetrieveBorder(c, &header);
            CELLFORMAT format;
            format.width = header.width;
            format.widthChar = header.widthChar;
            format.decimals = header.decimals;
            writer->ColumnDescriptor(c, format);
        }
        writer->EndColumnDescriptors();
        writer->StartRow(0);
        for (long c = 0; c < cols; ++c) {
            SPRDHEADER header{};
            table.RetrieveBorder(c, &header);
            writer->Header(c, header.label, CopyTextColumn, header.width, nullptr);
        }
        writer->EndRow(0);
        std::vector<CELLVIEW> views(static_cast<size_t>(cols));
        for (long r = 0; r < rows; ++r) {
            table.ViewRow(r, cols, views.data());
            writer->StartRow(r + 1);
            for (const CELLVIEW& cell : views)
                ExportCell(table, *writer, r + 1, cell);
            writer->EndRow(r + 1);
        }
        writer->End();
        writer->Close();
    } catch (...) {
        // A failed export leaves the file it was to replace as it was.
        if (unit) unit->Abandon();
        throw;
    }
    return TRUE;
}
