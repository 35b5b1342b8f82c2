// BIFF3 output. The cells are gathered and written after the prologue at the end, so
// its dimensions are the final ones without rewinding the unit. The format's 16-bit row
// and column fields hold rows 0 to 65,534 and columns 0 to 254: cells past them are
// left out with one warning, never wrapped onto low rows. Texts go out without what the
// writers leave out, in Windows-1252, which a CODEPAGE record after the BOF declares
// (readers such as xlrd refuse a worksheet without one); texts with letters beyond it
// are named in a warning.
#include "interchange/CopyXLS.h"

#include "interchange/CodePageOutput.h"
#include "base/CodePages.h"
#include "base/Errors.h"
#include "base/Missing.h"
#include "interchange/RecordBytes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned RecordBOF = 0x0209;
constexpr unsigned RecordCodePage = 0x0042;
constexpr unsigned RecordDateMode = 0x0022;
constexpr unsigned RecordBuiltInFormats = 0x0056;
constexpr unsigned RecordFormat = 0x001E;
constexpr unsigned RecordXF = 0x0243;
constexpr unsigned RecordStyle = 0x0293;
constexpr unsigned RecordDimensions = 0x0200;
constexpr unsigned RecordLabel = 0x0204;
constexpr unsigned RecordNumber = 0x0203;
constexpr unsigned RecordBoolErr = 0x0205;
constexpr unsigned RecordEOF = 0x000A;
constexpr unsigned Worksheet = 0x0010;
constexpr unsigned CellXF = 15;
constexpr unsigned ErrorNA = 0x2A;
constexpr size_t LabelLimit = 256;
// The largest counts the 16-bit DIMENSIONS words hold.
constexpr long RowLimit = 65535;
constexpr long ColumnLimit = 255;
constexpr long WarningTooLarge = 1848;
constexpr const char* FormatName = "Excel (.xls)";

const unsigned char StyleXF[12] = {0xFF, 0x00, 0xF5, 0xF7, 0xF0, 0xFF, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00};
const unsigned char OrdinaryXF[12] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00};
const unsigned char DateXF[12] = {0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCE, 0x00, 0x00, 0x00, 0x00};
const unsigned char Style[4] = {0x00, 0x80, 0x00, 0xFF};

RecordBytes Body(const void* bytes, size_t n) {
    RecordBytes body;
    body.Append(bytes, n);
    return body;
}

RecordBytes FormatRecord(const char* text) {
    RecordBytes body;
    size_t n = std::strlen(text);
    body.U8(static_cast<unsigned>(n));
    body.Append(text, n);
    return body;
}

// The 349 bytes before the cells, with the dimensions of the table.
RecordBytes Prologue(long rows, long columns) {
    RecordBytes out, bof, codePage, dateMode, builtIn, dimensions;
    bof.U16(2);
    bof.U16(Worksheet);
    bof.U16(0);
    out.Record(RecordBOF, bof);
    codePage.U16(CodePageWindowsLatin);
    out.Record(RecordCodePage, codePage);
    dateMode.U16(0);
    out.Record(RecordDateMode, dateMode);
    builtIn.U16(2);
    out.Record(RecordBuiltInFormats, builtIn);
    out.Record(RecordFormat, FormatRecord("General"));
    out.Record(RecordFormat, FormatRecord("mm/dd/yyyy"));
    for (int i = 0; i < 15; ++i)
        out.Record(RecordXF, Body(StyleXF, sizeof StyleXF));
    out.Record(RecordXF, Body(OrdinaryXF, sizeof OrdinaryXF));
    out.Record(RecordXF, Body(DateXF, sizeof DateXF));
    out.Record(RecordStyle, Body(Style, sizeof Style));
    dimensions.U16(0);
    dimensions.U16(static_cast<unsigned>(rows));
    dimensions.U16(0);
    dimensions.U16(static_cast<unsigned>(columns));
    dimensions.U16(0);
    out.Record(RecordDimensions, dimensions);
    return out;
}

} // namespace

struct CopyXLS::CONTENT {
    long rows = 0;
    long columns = 0;
    bool warned = false;
    RecordBytes cells;
    CodePageOutput text{CodePageWindowsLatin};

    // The cell's row, column and XF, or FALSE when the cell lies past the sheet (left
    // out, with one warning for the whole table).
    bool Cell(RecordBytes& body, long row, long column) {
        if (row < 0 || column < 0 || row >= RowLimit || column >= ColumnLimit) {
            if (!warned) warn(WarningTooLarge, row >= RowLimit ? row + 1 : column + 1);
            warned = true;
            return false;
        }
        rows = std::max(rows, row + 1);
        columns = std::max(columns, column + 1);
        body.U16(static_cast<unsigned>(row));
        body.U16(static_cast<unsigned>(column));
        body.U16(CellXF);
        return true;
    }
};

CopyXLS::CopyXLS() : content(std::make_unique<CONTENT>()) {}

CopyXLS::~CopyXLS() = default;

void CopyXLS::Begin(long rows, long columns) {
    CONTENT& c = *content;
    if ((rows > RowLimit || columns > ColumnLimit) && !c.warned) {
        warn(WarningTooLarge, columns > ColumnLimit ? columns : rows);
        c.warned = true;
    }
    c.rows = std::min(rows, RowLimit);
    c.columns = std::min(columns, ColumnLimit);
}

void CopyXLS::InsertString(long row, long column, const char* text) {
    RecordBytes body;
    if (!content->Cell(body, row, column)) return;
    char label[LabelLimit + 1];
    std::string kept = Trimmed(WrittenText(text ? text : "").c_str());
    size_t n = content->text.Convert(label, sizeof label, kept.c_str(), kept.size());
    body.U16(static_cast<unsigned>(n));
    body.Append(label, n);
    content->cells.Record(RecordLabel, body);
}

void CopyXLS::InsertReal(long row, long column, double value, const char*) {
    RecordBytes body;
    if (!content->Cell(body, row, column)) return;
    if (valid(value)) {
        body.F64(value);
        content->cells.Record(RecordNumber, body);
        return;
    }
    body.U8(ErrorNA);
    body.U8(1);
    content->cells.Record(RecordBoolErr, body);
}

void CopyXLS::InsertBlank(long, long) {}

void CopyXLS::End() {
    CONTENT& c = *content;
    RecordBytes out = Prologue(c.rows, c.columns);
    out.Append(c.cells);
    out.Record(RecordEOF, RecordBytes());
    WriteRecordBytes(output, out);
    c.text.Report(FormatName);
}
