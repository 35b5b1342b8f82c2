// A report table through a table writer. Free format has no writer of its own and is
// written as tab-delimited text.
#include "interchange/TableExport.h"

#include "interchange/ETableCopy.h"
#include "interchange/FormatKinds.h"
#include "tables/SpreadReport.h"
#include "base/Units.h"

#include <memory>

namespace {

constexpr long FreeFormatKind = 141;
constexpr long TabDelimitedKind = 123;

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
        for (long r = 0; r < rows; ++r) {
            writer->StartRow(r + 1);
            for (long c = 0; c < cols; ++c) {
                // Texts are read where the table keeps them; only numbers are made.
                char number[SprdTextSize];
                const char* text = number;
                double value = 0.0;
                CELLFORMAT format;
                TEXPORTFIELD exported = ExportMissing;
                table.CellContentsInPlace(r, c, number, &text, &value, &format, &exported);
                switch (exported) {
                case ExportText:
                    writer->InsertString(r + 1, c, text, format.justification, 0, format.spanEnd);
                    break;
                case ExportNumber:
                    writer->InsertReal(r + 1, c, value, text, format.justification, 0);
                    break;
                case ExportInteger:
                    writer->InsertInteger(r + 1, c, static_cast<long>(value), format.justification, 0);
                    break;
                default:
                    writer->InsertBlank(r + 1, c, 0);
                    break;
                }
            }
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
