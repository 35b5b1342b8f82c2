// Lotus output. The cells are gathered and written after the BOF and RANGE records at
// the end, so the range is the final one without rewinding the unit. A WK1 sheet has
// 8,192 rows and 256 columns: cells past them are left out with one warning, never
// wrapped onto low rows. Labels go out without what the writers leave out, in the DOS
// code page 850 of Lotus's character set, in which LibreOffice and gnumeric read them;
// texts with letters beyond it are named in a warning.
#include "interchange/CopyWKS.h"

#include "interchange/CodePageOutput.h"
#include "base/CodePages.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "interchange/RecordBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned RecordBOF = 0x0000;
constexpr unsigned RecordEOF = 0x0001;
constexpr unsigned RecordRange = 0x0006;
constexpr unsigned RecordInteger = 0x000D;
constexpr unsigned RecordNumber = 0x000E;
constexpr unsigned RecordLabel = 0x000F;
constexpr unsigned WK1Version = 0x0404;
constexpr unsigned FormatInteger = 0x00;
constexpr unsigned FormatNumber = 0x02;
constexpr unsigned FormatLabel = 0xF5;
constexpr size_t LabelLimit = 240;
constexpr long RowLimit = 8192;
constexpr long ColumnLimit = 256;
constexpr long WarningTooLarge = 1848;
constexpr const char* FormatName = "Lotus";
// A missing number: all exponent bits and the sign set, no fraction.
constexpr unsigned char MissingBytes[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0xFF};

} // namespace

struct CopyWKS::CONTENT {
    long rows = 0;
    long columns = 0;
    bool warned = false;
    RecordBytes cells;
    CodePageOutput text{CodePageDOSLatin};

    // The cell's header, or FALSE when the cell lies past the sheet (left out, with one
    // warning for the whole table).
    bool Cell(RecordBytes& body, unsigned format, long row, long column) {
        if (row < 0 || column < 0 || row >= RowLimit || column >= ColumnLimit) {
            if (!warned) warn(WarningTooLarge, row >= RowLimit ? row + 1 : column + 1);
            warned = true;
            return false;
        }
        rows = std::max(rows, row + 1);
        columns = std::max(columns, column + 1);
        body.U8(format);
        body.U16(static_cast<unsigned>(column));
        body.U16(static_cast<unsigned>(row));
        return true;
    }
};

CopyWKS::CopyWKS() : content(std::make_unique<CONTENT>()) {}

CopyWKS::~CopyWKS() = default;

void CopyWKS::Begin(long rows, long columns) {
    CONTENT& c = *content;
    if ((rows > RowLimit || columns > ColumnLimit) && !c.warned) {
        warn(WarningTooLarge, rows > RowLimit ? rows : columns);
        c.warned = true;
    }
    c.rows = std::min(rows, RowLimit);
    c.columns = std::min(columns, ColumnLimit);
}

void CopyWKS::InsertString(long row, long column, const char* text) {
    RecordBytes body;
    if (!content->Cell(body, FormatLabel, row, column)) return;
    char label[LabelLimit + 1];
    std::string kept = Trimmed(WrittenText(text ? text : "").c_str());
    size_t n = content->text.Convert(label, sizeof label, kept.c_str(), kept.size());
    body.U8('\'');
    body.Append(label, n);
    body.U8(0);
    content->cells.Record(RecordLabel, body);
}

void CopyWKS::InsertReal(long row, long column, double value, const char*) {
    RecordBytes body;
    if (!content->Cell(body, FormatNumber, row, column)) return;
    if (valid(value))
        body.F64(value);
    else
        body.Append(MissingBytes, sizeof MissingBytes);
    content->cells.Record(RecordNumber, body);
}

void CopyWKS::InsertInteger(long row, long column, long value) {
    if (value < INT16_MIN || value > INT16_MAX) {
        InsertReal(row, column, static_cast<double>(value), nullptr);
        return;
    }
    RecordBytes body;
    if (!content->Cell(body, FormatInteger, row, column)) return;
    body.U16(static_cast<unsigned>(value));
    content->cells.Record(RecordInteger, body);
}

void CopyWKS::InsertBlank(long, long) {}

void CopyWKS::End() {
    CONTENT& c = *content;
    RecordBytes out, bof, range;
    bof.U16(WK1Version);
    out.Record(RecordBOF, bof);
    range.U16(0);
    range.U16(0);
    range.U16(static_cast<unsigned>(std::max(c.columns - 1, 0L)));
    range.U16(static_cast<unsigned>(std::max(c.rows - 1, 0L)));
    out.Record(RecordRange, range);
    out.Append(c.cells);
    out.Record(RecordEOF, RecordBytes());
    WriteRecordBytes(output, out);
    c.text.Report(FormatName);
}
