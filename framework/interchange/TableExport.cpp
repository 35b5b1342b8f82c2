// A report table through a table writer. Free format has no writer of its own and is
// written as tab-delimited text.
#include "interchange/TableExport.h"

#include "interchange/CopyDelimited.h"
#include "interchange/ETableCopy.h"
#include "interchange/FormatKinds.h"
#include "tables/SpreadReport.h"
#include "base/Units.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr long FreeFormatKind = 141;
constexpr long TabDelimitedKind = 123;

// One cell of a row, written as the writer's column column: an integer goes out as
// its value, any other cell as the table shows it, a text read where the table keeps it.
void ExportCell(const SPREADREPORT& table, ETableCopy& writer, long row, long column, const CELLVIEW& cell,
                int style) {
    if (cell.type == SprdInteger) {
        writer.InsertInteger(row, column, cell.integer, JustificationOf(cell.flags), style);
        return;
    }
    char number[SprdTextSize];
    double value = 0.0;
    CELLFORMAT format;
    TEXPORTFIELD exported = ExportMissing;
    const char* text = table.Shown(cell, number, &value, &format, &exported);
    switch (exported) {
    case ExportText:
        writer.InsertString(row, column, text, format.justification, style, format.spanEnd);
        break;
    case ExportNumber:
        writer.InsertReal(row, column, value, text, format.justification, style);
        break;
    default:
        writer.InsertBlank(row, column, style);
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
        ExportTableRows(table, *writer, 0, rows, 0, cols, 1, 0);
        writer->End();
        writer->Close();
    } catch (...) {
        // A failed export leaves the file it was to replace as it was.
        if (unit) unit->Abandon();
        throw;
    }
    return TRUE;
}

void ExportTableRows(const SPREADREPORT& table, ETableCopy& writer, long firstRow, long rows,
                     long firstColumn, long columns, long outRow, int style) {
    // Comma-delimited text, the format of large exports, takes a row at a time.
    auto* csv = dynamic_cast<CopyCSV*>(&writer);
    std::vector<CELLVIEW> views(static_cast<size_t>(std::max(columns, 0L)));
    for (long r = 0; r < rows; ++r) {
        table.ViewRow(firstRow + r, firstColumn, columns, views.data());
        writer.StartRow(outRow + r);
        if (csv) {
            csv->PutRow(table, views.data(), columns);
        } else {
            for (long c = 0; c < columns; ++c)
                ExportCell(table, writer, outRow + r, c, views[static_cast<size_t>(c)], style);
        }
        writer.EndRow(outRow + r);
    }
}
