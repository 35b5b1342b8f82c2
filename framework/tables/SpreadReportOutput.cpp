// The report table as text: each cell's display text with its decorations, number
// formats, column widths, the rectangle operations, sorting, and the table's own text
// output in fixed-width lines.
#include "tables/SpreadReport.h"

#include "base/BoundedText.h"
#include "base/CharString.h"
#include "base/DecimalDigits.h"
#include "base/MinimalRep.h"
#include "base/Missing.h"
#include "base/Sorting.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Rule lines of the text output are at most this many characters.
constexpr size_t RuleLineMax = 1024;

long Width(const char* text) {
    return static_cast<long>(Utf8CharacterCount(text));
}

// Appends text, of length characters, in a field of width characters: left, right or
// centred (the free space halved, rounded down, on the left).
void AppendField(std::string& line, const char* text, long length, long width, JSTATE justification) {
    long free = std::max(width - length, 0L);
    long left = justification == JustifyRight ? free : justification == JustifyCentre ? free / 2 : 0;
    line.append(static_cast<size_t>(left), ' ');
    line.append(text);
    line.append(static_cast<size_t>(free - left), ' ');
}

// A decimal-aligned text: padded on the right until its part from the point fills the
// column's decimals, then right-aligned.
void AppendDecimal(std::string& line, const char* text, long length, long width, long decimals) {
    const char* point = std::strchr(text, '.');
    long pad = std::max(decimals - (point ? Width(point) : 0), 0L);
    long free = std::max(width - length - pad, 0L);
    line.append(static_cast<size_t>(free), ' ');
    line.append(text);
    line.append(static_cast<size_t>(pad), ' ');
}

void AppendRule(std::string& rule, char c, long n) {
    if (rule.size() + static_cast<size_t>(n) > RuleLineMax) return;
    rule.append(static_cast<size_t>(n), c);
}

// |value| times 10^precision rounded to the nearest whole number, when one product in
// doubles decides it beyond doubt: the product fits 53 bits, so its whole part is
// exact, and it lies further from a half than its rounding error (half a unit in the
// last place) could carry it. A value that comes closer is left to the exact path.
bool ScaledDigits(double value, int precision, uint64_t& digits) {
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (precision < 0 || precision >= static_cast<int>(std::size(Powers))) return false;
    double scaled = std::fabs(value) * Powers[precision];
    if (!(scaled < 0x1p53)) return false;
    // Truncation is the floor of a product this small and not negative; the signed
    // conversion is the processor's own.
    double whole = static_cast<double>(static_cast<int64_t>(scaled));
    double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) return false;
    digits = static_cast<uint64_t>(static_cast<int64_t>(whole)) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// "%.*f" of a value that ScaledDigits scaled, written backward so that it ends at end:
// the decimals, the point, at least one digit before it, the sign. Answers where it
// begins.
char* WriteFixed(uint64_t scaled, int precision, bool negative, char* end) {
    char* at = end;
    int decimals = precision;
    for (; decimals >= 2; decimals -= 2, scaled /= 100) {
        at -= 2;
        std::memcpy(at, &DecimalDigitPairs[2 * (scaled % 100)], 2);
    }
    if (decimals) {
        *--at = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (precision > 0) *--at = '.';
    at = WriteDigitsBackward(scaled, at);
    if (negative) *--at = '-';
    return at;
}

// The length of what WriteFixed writes.
long FixedLength(uint64_t scaled, int precision, bool negative) {
    long whole = std::max(DecimalDigitCount(scaled) - precision, 1);
    return (negative ? 1 : 0) + whole + (precision > 0 ? precision + 1 : 0);
}

FIXEDFORMAT ParseFixed(const char* format) {
    FIXEDFORMAT parsed{static_cast<int16_t>(std::strlen(format)), 0, FmtNone, FmtNone};
    FMTSPEC spec;
    if (format[0] != '%' || !FmtParseSpec(format + 1, spec) || format[1 + spec.length] != 0) return parsed;
    if (spec.flag || spec.zero || spec.conversion != 'f' || (spec.modifier && spec.modifier != 'l'))
        return parsed;
    if (spec.width == FmtStar || spec.precision == FmtStar || spec.precision > 20) return parsed;
    parsed.fixed = 1;
    parsed.width = static_cast<int16_t>(spec.width);
    parsed.precision = static_cast<int16_t>(spec.precision);
    return parsed;
}

// The parse stored after a registered format's text; parsed here for the default
// format and for an id that does not begin a text of the store.
FIXEDFORMAT StoredParse(const EMemoryHandle& store, long id, const char* format) {
    static const FIXEDFORMAT standard = ParseFixed(SprdDefaultFormat);
    if (format == SprdDefaultFormat) return standard;
    size_t length = std::strlen(format);
    FIXEDFORMAT parsed;
    if (static_cast<size_t>(id) + length + 1 + sizeof parsed > static_cast<size_t>(store.Count()))
        return ParseFixed(format);
    std::memcpy(&parsed, format + length + 1, sizeof parsed);
    return static_cast<size_t>(parsed.textLength) == length ? parsed : ParseFixed(format);
}

// A number a fixed-point format shows in fixed point: written at text as the engine
// writes it, right-aligned in its width, since the engine's general walk dominates
// the text of a large table. Answers the end of the text (not terminated), or null
// when the number is not shown in fixed point.
char* FixedPoint(const FIXEDFORMAT& format, double value, char* text) {
    if (!format.fixed) return nullptr;
    // The missing values are all among the numbers that are not finite.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return nullptr;
    // Only a format with a width can turn a fixed-point number to exponent notation.
    if (format.width > 0 && FmtRealNotation(value, 'f', format.width, format.precision) != 'f')
        return nullptr;
    int precision = format.precision == FmtNone ? 6 : format.precision;
    uint64_t scaled = 0;
    if (ScaledDigits(value, precision, scaled)) {
        // Written in place, right-aligned, without a copy.
        bool negative = std::signbit(value);
        long n = FixedLength(scaled, precision, negative);
        long pad = std::max(static_cast<long>(format.width) - n, 0L);
        if (pad + n >= SprdTextSize) return nullptr;
        if (pad > 0) std::memset(text, ' ', static_cast<size_t>(pad));
        WriteFixed(scaled, precision, negative, text + pad + n);
        return text + pad + n;
    }
    // Rounded exactly as the C library rounds, half to even on the value the double holds.
    char digits[64];
    auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (written.ec != std::errc()) return nullptr;
    auto n = static_cast<long>(written.ptr - digits);
    long pad = std::max(static_cast<long>(format.width) - n, 0L);
    if (pad + n >= SprdTextSize) return nullptr;
    if (pad > 0) std::memset(text, ' ', static_cast<size_t>(pad));
    std::memcpy(text + pad, digits, static_cast<size_t>(n));
    return text + pad + n;
}

// "%ld" of a value.
void IntegerText(long value, char* text) {
    *WriteLong(value, text) = 0;
}

// What automatic width gathers over the cells of a column: widths and full widths only
// grow from the header's; spanning cells raise only the full width.
struct WIDTHS {
    long widest = -1;
    char widestChar;
    long full;
    long decimals = 0;
    long integerDigits = 0;

    explicit WIDTHS(const SPRDHEADER& header) : widestChar(header.widthChar), full(header.fullWidth) {}
    // text is the cell's display text (an integer's digits and sign), length characters.
    void Take(const SPRDCELL& cell, const char* text, long length, JSTATE justification) {
        if (cell.type != SprdInteger && cell.type != SprdReal && cell.type != SprdText) return;
        const char* point =
            cell.type == SprdReal && justification == JustifyDecimal ? std::strchr(text, '.') : nullptr;
        if (point) {
            decimals = std::max(decimals, Width(point));
            integerDigits = std::max(integerDigits, length - Width(point));
        }
        full = std::max(full, length);
        if (!(cell.flags & SprdSpans) && length > widest) {
            widest = length;
            widestChar = cell.type == SprdText ? 'N' : '0';
        }
    }
    void Apply(SPRDHEADER& header) const {
        header.decimals = decimals;
        header.integerDigits = integerDigits;
        header.fullWidth = full;
        if (widest > header.width) {
            header.width = widest;
            header.widthChar = widestChar;
        }
        header.width = std::max(header.width, decimals + integerDigits);
        header.displayWidth = -1.0;
    }
};

void Emit(UNIT* unit, const std::string& line) {
    fmtOutputUnit(unit, "%s\n", line.c_str());
}

} // namespace

JSTATE JustificationOf(long flags) {
    if (flags & SprdRight) return JustifyRight;
    if (flags & SprdLeft) return JustifyLeft;
    if (flags & SprdDecimal) return JustifyDecimal;
    return JustifyCentre;
}

// ---- cell text

const char* SPREADREPORT::FormatText(long id) const {
    if (id < 0 || id >= formats->Count()) return SprdDefaultFormat;
    return static_cast<const char*>(formats->Data()) + id;
}

FIXEDFORMAT SPREADREPORT::FixedFormat(long formatId) const {
    return StoredParse(*formats, formatId, FormatText(formatId));
}

char* SPREADREPORT::WriteFixedReal(const FIXEDFORMAT& format, double value, char* out) {
    return FixedPoint(format, value, out);
}

void SPREADREPORT::FormatReal(long formatId, double value, char* text) const {
    const char* format = FormatText(formatId);
    if (char* end = FixedPoint(StoredParse(*formats, formatId, format), value, text)) {
        *end = 0;
        return;
    }
    // Formats come from reports and dialogs; one that does not fit a real is shown as
    // text rather than read with the wrong type.
    FmtArgList<double> typed(value);
    fmtStringTemplateArgs(text, SprdTextSize, format, typed.list, 1);
}

LOGICAL SPREADREPORT::CellContents(long row, long col, char* text, double* value, CELLFORMAT* format,
                                   TEXPORTFIELD* kind) const {
    CELLVIEW cell = ViewAt(row, col);
    const char* shown = Shown(cell, text, value, format, kind);
    if (shown != text) CopyBounded(text, SprdTextSize, shown);
    return cell.flags & SprdNotExported ? FALSE : TRUE;
}

LOGICAL SPREADREPORT::ContentsOf(const SPRDCELL& cell, char* text, double* value, CELLFORMAT* format,
                                 TEXPORTFIELD* kind) const {
    CELLVIEW view{cell.type, cell.column, cell.spanEnd, cell.flags, cell.formatId};
    if (cell.type == SprdInteger) view.integer = cell.value.integer;
    if (cell.type == SprdReal) view.real = cell.value.real;
    if (cell.type == SprdText) view.text = cell.value.text;
    const char* shown = Shown(view, text, value, format, kind);
    if (shown != text) CopyBounded(text, SprdTextSize, shown);
    return cell.flags & SprdNotExported ? FALSE : TRUE;
}

const char* SPREADREPORT::Shown(const CELLVIEW& cell, char* buffer, double* value, CELLFORMAT* format,
                                TEXPORTFIELD* kind) const {
    JSTATE justification = JustificationOf(cell.flags);
    TEXPORTFIELD exported = ExportMissing;
    const char* shownText = "";
    switch (cell.type) {
    case SprdInteger:
        if (value) *value = static_cast<double>(cell.integer);
        IntegerText(cell.integer, buffer);
        shownText = buffer;
        exported = ExportInteger;
        break;
    case SprdReal:
        if (value) *value = cell.real;
        FormatReal(cell.formatId, cell.real, buffer);
        shownText = buffer;
        exported = ExportNumber;
        break;
    case SprdText:
        shownText = cell.text;
        exported = ExportText;
        if (justification == JustifyDecimal) justification = JustifyLeft;
        break;
    default:
        break;
    }
    if (format) {
        format->justification = justification;
        format->decimals = 0;
        long at = justification == JustifyDecimal ? FindBorder(cell.column, -1) : -1;
        if (at >= 0) format->decimals = HeaderAt(at)->decimals;
        format->spanEnd = cell.spanEnd;
    }
    if (kind) *kind = exported;
    bool decorated = shownText[0] && (cell.flags & SprdDecorationGroup);
    if (!decorated) return shownText;
    // A number made in the buffer moves aside for its decorations.
    char made[SprdTextSize];
    if (shownText == buffer) {
        CopyBounded(made, sizeof made, buffer);
        shownText = made;
    }
    BoundedText out(buffer, SprdTextSize);
    bool parentheses = cell.flags & SprdParentheses, brackets = cell.flags & SprdBrackets;
    if (parentheses || brackets) out.Put(parentheses ? '(' : '[');
    out.Put(shownText);
    if (parentheses || brackets) out.Put(parentheses ? ')' : ']');
    if (cell.flags & SprdOneStar) out.Put("*");
    if (cell.flags & SprdTwoStars) out.Put("**");
    if (cell.flags & SprdThreeStars) out.Put("***");
    out.Finish();
    return buffer;
}

LOGICAL SPREADREPORT::RetrieveFormat(long row, long col, char* format) const {
    SPRDCELL cell;
    if (!RetrieveCell(row, col, &cell)) return FALSE;
    FloatingFormatLookup(cell.formatId, format);
    return TRUE;
}

// ---- number formats

long SPREADREPORT::FloatingFormatRegister(const char* format) {
    char text[SprdFormatSize];
    CopyBounded(text, sizeof text, format ? format : SprdDefaultFormat);
    long id = formats->Count();
    formats->AddData(text, static_cast<long>(std::strlen(text)) + 1);
    FIXEDFORMAT parsed = ParseFixed(text);
    formats->AddData(&parsed, sizeof parsed);
    return id;
}

void SPREADREPORT::FloatingFormatLookup(long id, char* format) const {
    CopyBounded(format, SprdFormatSize, FormatText(id));
}

SPREADREPORT::RANGE SPREADREPORT::Rectangle(long firstRow, long lastRow, long firstCol, long lastCol) const {
    RANGE range{firstRow, lastRow, firstCol, lastCol};
    if (range.firstRow == SprdFirstIndex) range.firstRow = 0;
    if (range.firstCol == SprdFirstIndex) range.firstCol = 0;
    if (range.lastRow == SprdLastIndex) range.lastRow = physicalRows - 1;
    if (range.lastCol == SprdLastIndex) range.lastCol = physicalColumns - 1;
    // Only stored positions hold cells.
    range.firstRow = std::max(range.firstRow, 0L);
    range.firstCol = std::max(range.firstCol, 0L);
    range.lastRow = std::min({range.lastRow, rowCount - 1, physicalRows - 1});
    range.lastCol = std::min({range.lastCol, colCount - 1, physicalColumns - 1});
    return range;
}

void SPREADREPORT::FloatingFormatRectSet(long firstRow, long lastRow, long firstCol, long lastCol,
                                         const char* format) {
    long id = FloatingFormatRegister(format);
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            long position = GetLocator(r, c);
            if (position < 0) continue;
            if (StoredAt(position)->type == SprdReal) StoredAt(position)->extra = static_cast<int32_t>(id);
        }
    }
}

void SPREADREPORT::FloatingFormatRowsSet(long firstRow, long lastRow, const char* format) {
    FloatingFormatRectSet(firstRow, lastRow, SprdFirstIndex, SprdLastIndex, format);
}

void SPREADREPORT::FloatingFormatColsSet(long firstCol, long lastCol, const char* format) {
    FloatingFormatRectSet(SprdFirstIndex, SprdLastIndex, firstCol, lastCol, format);
}

void SPREADREPORT::FloatingFormatCellSet(long row, long col, const char* format) {
    FloatingFormatRectSet(row, row, col, col, format);
}

void SPREADREPORT::FloatingFormatRectFigure(long firstRow, long lastRow, long firstCol, long lastCol,
                                            long maxWidth) {
    MINREP rep;
    MinimalRepInitWidth(&rep, maxWidth);
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            double real = 0.0;
            if (PeekCell(RowMap()[r], ColumnMap()[c], &real) == SprdReal) MinimalRepAdjust(real, &rep);
        }
    }
    char format[MinRepFormatSize];
    MinimalRepReport(&rep, format);
    FloatingFormatRectSet(firstRow, lastRow, firstCol, lastCol, format);
    ColumnsSetWidth(range.firstCol, range.lastCol, rep.width);
}

void SPREADREPORT::FloatingFormatFigureCols(long firstCol, long lastCol, long maxWidth) {
    RANGE range = Rectangle(SprdFirstIndex, SprdLastIndex, firstCol, lastCol);
    for (long c = range.firstCol; c <= range.lastCol; ++c)
        FloatingFormatRectFigure(SprdFirstIndex, SprdLastIndex, c, c, maxWidth);
}

// ---- column widths

void SPREADREPORT::ColumnsSetWidth(long firstCol, long lastCol, long width) {
    RANGE range = Rectangle(SprdFirstIndex, SprdLastIndex, firstCol, lastCol);
    for (long c = range.firstCol; c <= range.lastCol; ++c) {
        long at = FindBorder(c, -1);
        if (at >= 0) HeaderAt(at)->width = std::max(HeaderAt(at)->width, width);
    }
}

void SPREADREPORT::ColumnAutowidth(long col) {
    if (col == SprdEveryColumn) {
        for (long c = 0; c < colCount; ++c)
            ColumnAutowidth(c);
        return;
    }
    long at = FindBorder(col, -1);
    if (at < 0) return;
    WIDTHS widths(*HeaderAt(at));
    long rows = std::min(rowCount, physicalRows);
    for (long r = 0; r < rows; ++r) {
        long position = PositionOf(Grid()[RowMap()[r] * physicalColumns + ColumnMap()[col]]);
        if (position < 0) continue;
        SPRDCELL cell;
        ReadStored(position, r, col, &cell);
        char text[SprdTextSize];
        CELLFORMAT format;
        ContentsOf(cell, text, nullptr, &format, nullptr);
        widths.Take(cell, text, Width(text), format.justification);
    }
    widths.Apply(*HeaderAt(at));
}

void SPREADREPORT::ColumnsAutowidth(long firstCol, long lastCol) {
    if (firstCol == SprdFirstIndex) firstCol = 0;
    if (lastCol == SprdLastIndex) lastCol = colCount - 1;
    for (long c = std::max(firstCol, 0L); c <= std::min(lastCol, colCount - 1); ++c)
        ColumnAutowidth(c);
}

double SPREADREPORT::ColumnDisplayWidth(long col) {
    long at = FindBorder(col, -1);
    if (at < 0) return 0.0;
    SPRDHEADER* header = HeaderAt(at);
    if (header->displayWidth == -1.0) {
        double width = DisplayFieldWidth(header->width, header->widthChar);
        HeaderAt(at)->displayWidth = width;
    }
    return HeaderAt(at)->displayWidth;
}

double SPREADREPORT::GetColumnDisplayWidth(long col, double& width, char& widthChar) const {
    long at = FindBorder(col, -1);
    if (at < 0) return -1.0;
    width = static_cast<double>(HeaderAt(at)->width);
    widthChar = HeaderAt(at)->widthChar;
    return HeaderAt(at)->displayWidth;
}

void SPREADREPORT::SetColumnDisplayWidth(long col, double width) {
    long at = FindBorder(col, -1);
    if (at >= 0) HeaderAt(at)->displayWidth = width;
}

// ---- rectangles

void SPREADREPORT::RectSetAlignment(long firstRow, long lastRow, long firstCol, long lastCol, long bits) {
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            SPRDCELL cell;
            if (RetrieveCell(r, c, &cell))
                ModifyCell(r, c, (cell.flags & ~SprdAlignmentGroup) | (bits & SprdAlignmentGroup));
        }
    }
}

void SPREADREPORT::RectSetModifiers(long firstRow, long lastRow, long firstCol, long lastCol, long bits) {
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            SPRDCELL cell;
            if (RetrieveCell(r, c, &cell))
                ModifyCell(r, c, (cell.flags & ~SprdDecorationGroup) | (bits & SprdDecorationGroup));
        }
    }
}

void SPREADREPORT::RectExtremum(long firstRow, long lastRow, long firstCol, long lastCol, LOGICAL maximum,
                                long* row, long* col) const {
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    bool found = false;
    double best = 0.0;
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            double real = 0.0;
            if (PeekCell(RowMap()[r], ColumnMap()[c], &real) != SprdReal || !valid(real)) continue;
            if (found && (maximum ? real <= best : real >= best)) continue;
            found = true;
            best = real;
            *row = r;
            *col = c;
        }
    }
}

// ---- sorting

namespace {

// Rows without a valid real come first; equal values compare equal.
int CompareKeys(double x, double y) {
    bool xValid = valid(x), yValid = valid(y);
    if (xValid && yValid) return x > y ? 1 : x < y ? -1 : 0;
    if (!xValid) return yValid ? -1 : 0;
    return 1;
}

} // namespace

double SPREADREPORT::SortKey(long physicalRow, long col) const {
    long column = PhysicalColumn(col);
    double key = missing;
    if (column < 0 || PeekCell(physicalRow, column, &key) != SprdReal) return missing;
    return key;
}

int SPREADREPORT::SpreadCompareFnc(SPREADSORTINFO* a, SPREADSORTINFO* b, void*) {
    return CompareKeys(a->table->SortKey(a->physicalRow, a->column),
                       b->table->SortKey(b->physicalRow, b->column));
}

void SPREADREPORT::SortOn(long col, long firstRow, long endRow) {
    if (firstRow < 0) firstRow = 0;
    if (endRow == SprdLastIndex || endRow > rowCount) endRow = rowCount;
    endRow = std::min(endRow, physicalRows);
    if (endRow - firstRow < 2) return;
    // Each row's key is read once, and the rows are sorted as indices into the keys:
    // the comparisons and exchanges stay in two small arrays instead of the cell store.
    auto n = static_cast<size_t>(endRow - firstRow);
    std::vector<double> keys(n);
    std::vector<long> order(n);
    std::vector<long> physical(RowMap() + firstRow, RowMap() + endRow);
    // A key without a valid real becomes minus infinity, so that it sorts first and the
    // comparison needs no validity test: it answers what CompareKeys answers.
    for (size_t i = 0; i < n; ++i) {
        order[i] = static_cast<long>(i);
        double key = SortKey(physical[i], col);
        keys[i] = valid(key) ? key : -std::numeric_limits<double>::infinity();
    }
    SortArray(
        order.data(), static_cast<long>(n), sizeof(long),
        [](void* a, void* b, void* data) {
            const double* key = static_cast<const double*>(data);
            double x = key[*static_cast<long*>(a)], y = key[*static_cast<long*>(b)];
            return (x > y) - (x < y);
        },
        keys.data());
    for (size_t i = 0; i < n; ++i)
        RowMap()[firstRow + static_cast<long>(i)] = physical[static_cast<size_t>(order[i])];
}

// ---- output

void SPREADREPORT::TextToUnit(UNIT* unit) {
    // Every cell is turned into its text once: the pass that sets the automatic widths
    // keeps the texts for the lines that follow.
    struct SHOWN {
        uint32_t text; // where its text begins in texts
        int32_t width; // of its text, in characters
        int32_t flags;
        int32_t end; // the last column the cell covers
        JSTATE justification;
    };
    long rows = rowCount;
    std::string texts;
    texts.reserve(static_cast<size_t>(rows * colCount) * 8);
    std::vector<SHOWN> shown(static_cast<size_t>(rows * colCount));
    std::vector<long> rowFlags(static_cast<size_t>(rows), 0); // the flags of a row's cells together
    std::vector<SPRDHEADER> columns(static_cast<size_t>(colCount));
    std::vector<WIDTHS> widths;
    for (long c = 0; c < colCount; ++c) {
        if (!RetrieveBorder(c, &columns[static_cast<size_t>(c)]))
            columns[static_cast<size_t>(c)] = SPRDHEADER{};
        widths.emplace_back(columns[static_cast<size_t>(c)]);
    }
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < colCount; ++c) {
            SPRDCELL cell;
            RetrieveCell(r, c, &cell);
            char text[SprdTextSize];
            CELLFORMAT format;
            ContentsOf(cell, text, nullptr, &format, nullptr);
            size_t bytes = 0;
            long characters = 0;
            for (; text[bytes]; ++bytes)
                characters += (static_cast<unsigned char>(text[bytes]) & 0xC0) != 0x80;
            widths[static_cast<size_t>(c)].Take(cell, text, characters, format.justification);
            SHOWN& one = shown[static_cast<size_t>(r * colCount + c)];
            long end = c;
            if ((cell.flags & SprdSpans) && cell.spanEnd != SpanOwnColumn)
                end =
                    std::clamp(cell.spanEnd == SpanRightEdge ? colCount - 1 : cell.spanEnd, c, colCount - 1);
            one = SHOWN{static_cast<uint32_t>(texts.size()), static_cast<int32_t>(characters),
                        static_cast<int32_t>(cell.flags), static_cast<int32_t>(end), format.justification};
            texts.append(text, bytes + 1);
            rowFlags[static_cast<size_t>(r)] |= cell.flags;
        }
    }
    for (long c = 0; c < colCount; ++c) {
        long at = FindBorder(c, -1);
        SPRDHEADER& header = columns[static_cast<size_t>(c)];
        widths[static_cast<size_t>(c)].Apply(at >= 0 ? *HeaderAt(at) : header);
        if (at >= 0) header = *HeaderAt(at);
    }
    auto width = [&columns](long c) { return std::max(columns[static_cast<size_t>(c)].width, 0L); };

    // Rule lines: stars under the columns that ask for one, spaces under the others.
    auto rule = [&](auto ruled, auto spanOf) {
        std::string line;
        bool any = false;
        for (long c = 0; c < colCount;) {
            long end = spanOf(c);
            long n = 0;
            for (long k = c; k <= end; ++k)
                n += width(k) + 1;
            if (end == colCount - 1 && !(columns[static_cast<size_t>(end)].boxFlags & SprdBoxAfter)) --n;
            bool on = ruled(c);
            any = any || on;
            if (c == 0 && (columns[0].boxFlags & SprdBoxBefore)) AppendRule(line, on ? '*' : ' ', 1);
            AppendRule(line, on ? '*' : ' ', n);
            c = end + 1;
        }
        return any ? line : std::string();
    };

    std::string line;
    for (long c = 0; c < colCount; ++c) {
        const SPRDHEADER& header = columns[static_cast<size_t>(c)];
        JSTATE justification = header.flags & SprdCentred ? JustifyCentre
                               : header.flags & SprdRight ? JustifyRight
                                                          : JustifyLeft;
        AppendField(line, header.label, Width(header.label), width(c), justification);
        line += ' ';
    }
    Emit(unit, line);
    std::string headerRule =
        rule([&columns](long c) { return (columns[static_cast<size_t>(c)].flags & SprdRuleBelow) != 0; },
             [](long c) { return c; });
    if (!headerRule.empty()) Emit(unit, headerRule);

    bool ruledBelow = false;
    for (long r = 0; r < rows; ++r) {
        const SHOWN* row = shown.data() + r * colCount;
        auto spanOf = [row](long c) { return row[c].end; };
        auto flagged = [row](long bit) { return [row, bit](long c) { return (row[c].flags & bit) != 0; }; };
        long flags = rowFlags[static_cast<size_t>(r)];
        if ((flags & SprdRuleAbove) && !ruledBelow) Emit(unit, rule(flagged(SprdRuleAbove), spanOf));
        line.clear();
        for (long c = 0; c < colCount;) {
            const SHOWN& one = row[c];
            const char* text = texts.data() + one.text;
            long field = width(c);
            for (long k = c + 1; k <= one.end; ++k)
                field += width(k) + 1;
            if (one.justification == JustifyDecimal)
                AppendDecimal(line, text, one.width, field, columns[static_cast<size_t>(c)].decimals);
            else
                AppendField(line, text, one.width, field, one.justification);
            line += ' ';
            c = one.end + 1;
        }
        Emit(unit, line);
        ruledBelow = (flags & SprdRuleBelow) != 0;
        if (ruledBelow) Emit(unit, rule(flagged(SprdRuleBelow), spanOf));
    }
}
