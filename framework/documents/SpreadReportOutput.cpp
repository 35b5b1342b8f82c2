// The report table as text: each cell's display text with its decorations, number
// formats, column widths, the rectangle operations, sorting, and the table's own two
// outputs, fixed-width text lines and an export through a table writer.
#include "SpreadReport.h"

#include "BoundedText.h"
#include "CharString.h"
#include "ETableCopy.h"
#include "FormatKinds.h"
#include "MinimalRep.h"
#include "Missing.h"
#include "Sorting.h"
#include "TextEncoding.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rule lines of the text output are at most this many characters.
constexpr size_t RuleLineMax = 1024;
// Free format has no writer of its own: it is exported as tab-delimited text.
constexpr long FreeFormatKind = 141;
constexpr long TabDelimitedKind = 123;

long Width(const char* text) {
    // Widths count characters, not bytes, so a letter that takes several bytes in UTF-8 still
    // fills one place in the text output.
    return static_cast<long>(Utf8CharacterCount(text));
}

long DigitCount(long value) {
    // The negation is done in unsigned arithmetic because the lowest long has no positive
    // counterpart. The sign counts as a place: -120 gives 4.
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    long digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits + (value < 0 ? 1 : 0);
}

JSTATE JustificationOf(long flags) {
    // The order decides when several bits are set: right wins over left, left over decimal. A cell
    // with none of them is centred.
    if (flags & SprdRight) return JustifyRight;
    if (flags & SprdLeft) return JustifyLeft;
    if (flags & SprdDecimal) return JustifyDecimal;
    return JustifyCentre;
}

// Appends text in a field of width characters: left, right or centred (the free space
// halved, rounded down, on the left).
void AppendField(std::string& line, const char* text, long width, JSTATE justification) {
    // A text wider than its field is not cut: the free space becomes 0 and the rest of the line
    // moves right. Centring 4 characters in 7 puts 1 blank before and 2 after.
    long free = std::max(width - Width(text), 0L);
    long left = justification == JustifyRight ? free : justification == JustifyCentre ? free / 2 : 0;
    line.append(static_cast<size_t>(left), ' ');
    line.append(text);
    line.append(static_cast<size_t>(free - left), ' ');
}

// A decimal-aligned text: padded on the right until its part from the point fills the
// column's decimals, then right-aligned.
void AppendDecimal(std::string& line, const char* text, long width, long decimals) {
    // The point itself counts among the decimals. In a column with 3, "3.5" has 2 and gets one
    // blank, which puts its point under that of "2.25"; a text without a point gets all 3 blanks.
    const char* point = std::strchr(text, '.');
    long after = point ? Width(point) : 0;
    std::string padded(text);
    padded.append(static_cast<size_t>(std::max(decimals - after, 0L)), ' ');
    AppendField(line, padded.c_str(), width, JustifyRight);
}

void AppendRule(std::string& rule, char c, long n) {
    // A part that would pass the limit is left out whole, not shortened.
    if (rule.size() + static_cast<size_t>(n) > RuleLineMax) return;
    rule.append(static_cast<size_t>(n), c);
}

void Emit(UNIT* unit, const std::string& line) {
    // The line goes in as an argument, never as the format, so a percent sign in a cell is printed
    // as it is.
    fmtOutputUnit(unit, "%s\n", line.c_str());
}

} // namespace

// ---- cell text

void SPREADREPORT::FormatReal(long formatId, double value, char* text) const {
    char format[SprdFormatSize];
    FloatingFormatLookup(formatId, format);
    // Formats come from reports and dialogs; one that does not fit a real is shown as
    // text rather than read with the wrong type.
    FmtArgList<double> typed(value);
    // The caller's text must have room for SprdTextSize characters.
    fmtStringTemplateArgs(text, SprdTextSize, format, typed.list, 1);
}

// Turns one cell into its display text, its layout and its export kind. text must hold
// SprdTextSize characters; value, format and kind may each be null. The result only says whether
// the cell may be exported, and the text is filled in either case. Of format, the width and
// widthChar are not set here.
LOGICAL SPREADREPORT::CellContents(long row, long col, char* text, double* value, CELLFORMAT* format,
                                   TEXPORTFIELD* kind) const {
    SPRDCELL cell;
    RetrieveCell(row, col, &cell);
    JSTATE justification = JustificationOf(cell.flags);
    TEXPORTFIELD exported = ExportMissing;
    char shown[SprdTextSize] = {};
    switch (cell.type) {
    case SprdInteger:
        // value is written only for integers and reals, so a caller that reads it for other cells
        // must set it beforehand.
        if (value) *value = static_cast<double>(cell.value.integer);
        fmtString(shown, "%ld", cell.value.integer);
        exported = ExportInteger;
        break;
    case SprdReal:
        if (value) *value = cell.value.real;
        FormatReal(cell.formatId, cell.value.real, shown);
        exported = ExportNumber;
        break;
    case SprdText:
        CopyBounded(shown, sizeof shown, cell.value.text);
        exported = ExportText;
        // Text has no decimal point to line up, so decimal alignment turns into left alignment.
        if (justification == JustifyDecimal) justification = JustifyLeft;
        break;
    default:
        break;
    }
    BoundedText out(text, SprdTextSize);
    // An empty text gets no decorations, so a blank cell never shows bare brackets or stars.
    // Parentheses win if both bits are set. A shown 0.25 with parentheses and two stars becomes
    // "(0.25)**".
    if (shown[0] && (cell.flags & (SprdParentheses | SprdBrackets))) {
        bool parentheses = cell.flags & SprdParentheses;
        out.Put(parentheses ? '(' : '[');
        out.Put(shown);
        out.Put(parentheses ? ')' : ']');
    } else {
        out.Put(shown);
    }
    if (shown[0]) {
        if (cell.flags & SprdOneStar) out.Put("*");
        if (cell.flags & SprdTwoStars) out.Put("**");
        if (cell.flags & SprdThreeStars) out.Put("***");
    }
    out.Finish();
    if (format) {
        format->justification = justification;
        format->decimals = 0;
        SPRDHEADER header;
        // The decimals belong to the column, not the cell: they are what ColumnAutowidth last
        // measured, and 0 when the column has no header.
        if (justification == JustifyDecimal && RetrieveBorder(col, &header))
            format->decimals = header.decimals;
        format->spanEnd = cell.spanEnd;
    }
    if (kind) *kind = exported;
    return cell.flags & SprdNotExported ? FALSE : TRUE;
}

LOGICAL SPREADREPORT::RetrieveFormat(long row, long col, char* format) const {
    SPRDCELL cell;
    // On FALSE the caller's format is left untouched; otherwise it must hold SprdFormatSize
    // characters.
    if (!RetrieveCell(row, col, &cell)) return FALSE;
    FloatingFormatLookup(cell.formatId, format);
    return TRUE;
}

// ---- number formats

long SPREADREPORT::FloatingFormatRegister(const char* format) {
    char text[SprdFormatSize];
    CopyBounded(text, sizeof text, format ? format : SprdDefaultFormat);
    // The id is the place where the string will start in a run of terminated strings. In an empty
    // store "%.2f" gets id 0 and takes 5 characters, so the next format gets id 5. The same format
    // registered twice is stored twice.
    long id = formats->Count();
    formats->AddData(text, static_cast<long>(std::strlen(text)) + 1);
    return id;
}

void SPREADREPORT::FloatingFormatLookup(long id, char* format) const {
    // Only the range is checked, so the id must be one that FloatingFormatRegister answered: a
    // place inside a string would yield just its tail.
    if (id < 0 || id >= formats->Count()) {
        CopyBounded(format, SprdFormatSize, SprdDefaultFormat);
        return;
    }
    CopyBounded(format, SprdFormatSize, static_cast<const char*>(formats->Data()) + id);
}

SPREADREPORT::RANGE SPREADREPORT::Rectangle(long firstRow, long lastRow, long firstCol, long lastCol) const {
    // Resolves the first and last markers and cuts the rectangle to the table; both ends are
    // inclusive. When nothing is left, a last index lies below its first and the callers' loops do
    // not run.
    RANGE range{firstRow, lastRow, firstCol, lastCol};
    if (range.firstRow == SprdFirstIndex) range.firstRow = 0;
    if (range.firstCol == SprdFirstIndex) range.firstCol = 0;
    if (range.lastRow == SprdLastIndex) range.lastRow = physicalRows - 1;
    if (range.lastCol == SprdLastIndex) range.lastCol = physicalColumns - 1;
    // Only stored positions hold cells.
    range.firstRow = std::max(range.firstRow, 0L);
    range.firstCol = std::max(range.firstCol, 0L);
    // With 10 rows of which 6 are stored, a last row of 20 becomes 5.
    range.lastRow = std::min({range.lastRow, rowCount - 1, physicalRows - 1});
    range.lastCol = std::min({range.lastCol, colCount - 1, physicalColumns - 1});
    return range;
}

void SPREADREPORT::FloatingFormatRectSet(long firstRow, long lastRow, long firstCol, long lastCol,
                                         const char* format) {
    // Registered once, so all the cells of the rectangle share one id.
    long id = FloatingFormatRegister(format);
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            long position = GetLocator(r, c);
            // A negative position means that nothing is stored for the cell.
            if (position < 0) continue;
            SPRDCELLTYPE type;
            // Copies from the start of the stored cell, so type must stay the first member of
            // SPRDCELL.
            std::memcpy(&type, CellAt(position), sizeof type);
            // Other cells keep their formatId, since CellContents uses it for reals alone.
            if (type == SprdReal)
                std::memcpy(CellAt(position) + offsetof(SPRDCELL, formatId), &id, sizeof id);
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
    // Works in two passes: every real in the rectangle is first shown to the same MINREP, and only
    // then is the one format that came out of it set on all of them. The columns are widened to
    // match.
    MINREP rep;
    MinimalRepInitWidth(&rep, maxWidth);
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            double real = 0.0;
            // PeekCell takes stored positions, hence the two maps; Rectangle has already kept r
            // and c within them.
            if (PeekCell(RowMap()[r], ColumnMap()[c], &real) == SprdReal) MinimalRepAdjust(real, &rep);
        }
    }
    char format[MinRepFormatSize];
    MinimalRepReport(&rep, format);
    FloatingFormatRectSet(firstRow, lastRow, firstCol, lastCol, format);
    ColumnsSetWidth(range.firstCol, range.lastCol, rep.width);
}

void SPREADREPORT::FloatingFormatFigureCols(long firstCol, long lastCol, long maxWidth) {
    // Each column is figured by itself and gets its own format, whereas one call for the whole
    // rectangle would give all its columns a common one.
    RANGE range = Rectangle(SprdFirstIndex, SprdLastIndex, firstCol, lastCol);
    for (long c = range.firstCol; c <= range.lastCol; ++c)
        FloatingFormatRectFigure(SprdFirstIndex, SprdLastIndex, c, c, maxWidth);
}

// ---- column widths

void SPREADREPORT::ColumnsSetWidth(long firstCol, long lastCol, long width) {
    RANGE range = Rectangle(SprdFirstIndex, SprdLastIndex, firstCol, lastCol);
    for (long c = range.firstCol; c <= range.lastCol; ++c) {
        long at = FindBorder(c, -1);
        // Widths only grow here; a smaller width changes nothing.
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
    SPRDHEADER header;
    // The header is worked on as a copy and written back at the end.
    std::memcpy(&header, HeaderAt(at), sizeof header);
    // The two parts of decimal alignment are measured afresh, while width and fullWidth keep their
    // old values as a minimum, so a column never gets narrower here.
    header.decimals = 0;
    header.integerDigits = 0;
    long widest = -1;
    char widestChar = header.widthChar;
    long rows = std::min(rowCount, physicalRows);
    for (long r = 0; r < rows; ++r) {
        // The grid is addressed by stored row and column, so a sorted table needs no cells moved:
        // the maps lead to the right place.
        long position = Grid()[RowMap()[r] * physicalColumns + ColumnMap()[col]];
        if (position < 0) continue;
        SPRDCELL cell;
        // Copies only what comes before value; type and flags, which are used below, must
        // therefore stay ahead of it in SPRDCELL. The integer is fetched separately when needed.
        std::memcpy(&cell, CellAt(position), offsetof(SPRDCELL, value));
        long length;
        char candidate;
        if (cell.type == SprdInteger) {
            std::memcpy(&cell.value.integer, CellAt(position) + offsetof(SPRDCELL, value), sizeof(long));
            length = DigitCount(cell.value.integer);
            candidate = '0';
        } else if (cell.type == SprdReal || cell.type == SprdText) {
            char text[SprdTextSize];
            CELLFORMAT format;
            CellContents(r, col, text, nullptr, &format, nullptr);
            length = Width(text);
            // The sample character later handed to DisplayFieldWidth with the width: a digit for
            // numbers, a letter for text.
            candidate = cell.type == SprdReal ? '0' : 'N';
            const char* point = std::strchr(text, '.');
            if (cell.type == SprdReal && format.justification == JustifyDecimal && point) {
                // Everything from the point on counts, decorations included: "12.50*" gives 4
                // decimals and 2 integer digits.
                header.decimals = std::max(header.decimals, Width(point));
                header.integerDigits = std::max(header.integerDigits, length - Width(point));
            }
        } else {
            continue;
        }
        // fullWidth takes in every cell measured, but a spanning cell does not widen its own
        // column, since its text has the covered columns to spread over.
        header.fullWidth = std::max(header.fullWidth, length);
        if (!(cell.flags & SprdSpans) && length > widest) {
            widest = length;
            widestChar = candidate;
        }
    }
    // widest is still -1 when no cell was measured, and the column then keeps its width.
    if (widest > header.width) {
        header.width = widest;
        header.widthChar = widestChar;
    }
    // Aligned numbers can need more room than the longest of them: "1234.5" and "1.2345" are 6
    // wide each, but 4 places before the point and 5 from it on make 9.
    header.width = std::max(header.width, header.decimals + header.integerDigits);
    // Marks the display width as unknown, so that ColumnDisplayWidth figures it again from the new
    // width.
    header.displayWidth = -1.0;
    std::memcpy(HeaderAt(at), &header, sizeof header);
}

void SPREADREPORT::ColumnsAutowidth(long firstCol, long lastCol) {
    // The markers are resolved here, before the limits are applied to the loop.
    if (firstCol == SprdFirstIndex) firstCol = 0;
    if (lastCol == SprdLastIndex) lastCol = colCount - 1;
    for (long c = std::max(firstCol, 0L); c <= std::min(lastCol, colCount - 1); ++c)
        ColumnAutowidth(c);
}

double SPREADREPORT::ColumnDisplayWidth(long col) {
    long at = FindBorder(col, -1);
    if (at < 0) return 0.0;
    SPRDHEADER* header = HeaderAt(at);
    // The width is figured on first use and kept in the header. -1.0 is stored exactly as written,
    // so comparing for equality works.
    if (header->displayWidth == -1.0) {
        double width = DisplayFieldWidth(header->width, header->widthChar);
        HeaderAt(at)->displayWidth = width;
    }
    return HeaderAt(at)->displayWidth;
}

double SPREADREPORT::GetColumnDisplayWidth(long col, double& width, char& widthChar) const {
    long at = FindBorder(col, -1);
    // -1 can mean two things: no such column, with width and widthChar left untouched, or a
    // display width not yet figured, with both filled in. In the second case the caller can work
    // it out and store it through SetColumnDisplayWidth.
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
            // The old alignment is cleared before the new bits go in, and bits outside the group
            // are ignored, so decorations, spans and rules survive.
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
            // The same exchange for the decorations: the new set replaces the old one, and bits of
            // 0 remove them all.
            if (RetrieveCell(r, c, &cell))
                ModifyCell(r, c, (cell.flags & ~SprdDecorationGroup) | (bits & SprdDecorationGroup));
        }
    }
}

void SPREADREPORT::RectExtremum(long firstRow, long lastRow, long firstCol, long lastCol, LOGICAL maximum,
                                long* row, long* col) const {
    // Only valid reals compete; integers and missing values are passed over. If there are none,
    // row and col are not written, so the caller must set them beforehand.
    RANGE range = Rectangle(firstRow, lastRow, firstCol, lastCol);
    bool found = false;
    double best = 0.0;
    for (long r = range.firstRow; r <= range.lastRow; ++r) {
        for (long c = range.firstCol; c <= range.lastCol; ++c) {
            double real = 0.0;
            if (PeekCell(RowMap()[r], ColumnMap()[c], &real) != SprdReal || !valid(real)) continue;
            // An equal value does not replace the best one, so the first in row order wins: among
            // 3, 7, 7 the maximum is the first 7.
            if (found && (maximum ? real <= best : real >= best)) continue;
            found = true;
            best = real;
            *row = r;
            *col = c;
        }
    }
}

// ---- sorting

int SPREADREPORT::SpreadCompareFnc(SPREADSORTINFO* a, SPREADSORTINFO* b, void*) {
    SPREADREPORT* table = a->table;
    // A column that cannot be resolved leaves both values missing, and all rows then compare as
    // equal.
    long column = table->PhysicalColumn(a->column);
    double x = missing, y = missing;
    if (column >= 0) {
        // Anything but a real, integers included, is sorted as missing.
        if (table->PeekCell(a->physicalRow, column, &x) != SprdReal) x = missing;
        if (table->PeekCell(b->physicalRow, column, &y) != SprdReal) y = missing;
    }
    bool xValid = valid(x), yValid = valid(y);
    if (xValid && yValid) return x > y ? 1 : x < y ? -1 : 0;
    // Missing values come before every number, and two of them are equal; the numbers themselves
    // ascend.
    if (!xValid) return yValid ? -1 : 0;
    return 1;
}

void SPREADREPORT::SortOn(long col, long firstRow, long endRow) {
    if (firstRow < 0) firstRow = 0;
    // endRow is one past the last row sorted, unlike the inclusive ends of the rectangle
    // operations.
    if (endRow == SprdLastIndex || endRow > rowCount) endRow = rowCount;
    endRow = std::min(endRow, physicalRows);
    if (endRow - firstRow < 2) return;
    std::vector<SPREADSORTINFO> rows;
    rows.reserve(static_cast<size_t>(endRow - firstRow));
    for (long r = firstRow; r < endRow; ++r)
        rows.push_back(SPREADSORTINFO{this, col, r, RowMap()[r]});
    // The comparison reads cells through the stored rows noted in the copies, and the row map
    // stays unchanged until the sort is over.
    SortArray(
        rows.data(), static_cast<long>(rows.size()), sizeof(SPREADSORTINFO),
        [](void* a, void* b, void* data) {
            return SpreadCompareFnc(static_cast<SPREADSORTINFO*>(a), static_cast<SPREADSORTINFO*>(b), data);
        },
        nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
        long r = firstRow + static_cast<long>(i);
        // The copies still hold the old map entries, so overwriting the map loses none. Values 5,
        // 1, 3 in stored rows 0, 1, 2 make the map 1, 2, 0. The row is renumbered only after its
        // entry has changed.
        if (rows[i].row == r) continue;
        RowMap()[r] = rows[i].physicalRow;
        RenumberRow(r);
    }
}

// ---- output

void SPREADREPORT::TextToUnit(UNIT* unit) {
    // The widths must fit the contents before the headers are copied below, since every field and
    // rule is measured from those copies. This changes the table's own headers too.
    ColumnAutowidth(SprdEveryColumn);
    std::vector<SPRDHEADER> columns(static_cast<size_t>(colCount));
    for (long c = 0; c < colCount; ++c)
        if (!RetrieveBorder(c, &columns[static_cast<size_t>(c)]))
            columns[static_cast<size_t>(c)] = SPRDHEADER{};
    // A negative width counts as 0, so the sums below cannot shrink.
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
            // Each column counts with the blank that follows it, except the last, unless that one
            // has a box edge after it. Widths 5 and 3 make 6 and 3 characters.
            if (end == colCount - 1 && !(columns[static_cast<size_t>(end)].boxFlags & SprdBoxAfter)) --n;
            bool on = ruled(c);
            any = any || on;
            if (c == 0 && (columns[0].boxFlags & SprdBoxBefore)) AppendRule(line, on ? '*' : ' ', 1);
            AppendRule(line, on ? '*' : ' ', n);
            c = end + 1;
        }
        // With no column ruled the answer is empty rather than a line of blanks, and the callers
        // then write nothing.
        return any ? line : std::string();
    };
    auto ownColumn = [](long c) { return c; };

    std::string line;
    for (long c = 0; c < colCount; ++c) {
        const SPRDHEADER& header = columns[static_cast<size_t>(c)];
        // A header without alignment bits goes left, whereas a cell without them is centred.
        JSTATE justification = header.flags & SprdCentred ? JustifyCentre
                               : header.flags & SprdRight ? JustifyRight
                                                          : JustifyLeft;
        AppendField(line, header.label, width(c), justification);
        line += ' ';
    }
    Emit(unit, line);
    std::string headerRule =
        rule([&columns](long c) { return (columns[static_cast<size_t>(c)].flags & SprdRuleBelow) != 0; },
             ownColumn);
    if (!headerRule.empty()) Emit(unit, headerRule);

    bool ruledBelow = false;
    for (long r = 0; r < rowCount; ++r) {
        // The cells of the row with their texts, formats and the last column each covers.
        struct SHOWN {
            char text[SprdTextSize];
            CELLFORMAT format;
            long flags;
            long end;
        };
        // The whole row is gathered before anything is written, because the rule above it already
        // needs the flags and the spans of its cells.
        std::vector<SHOWN> row(static_cast<size_t>(colCount));
        for (long c = 0; c < colCount; ++c) {
            SHOWN& shown = row[static_cast<size_t>(c)];
            SPRDCELL cell;
            RetrieveCell(r, c, &cell);
            CellContents(r, c, shown.text, nullptr, &shown.format, nullptr);
            shown.flags = cell.flags;
            shown.end = c;
            // The end is kept between the cell's own column and the last one, so the loops that
            // jump to end + 1 always move forward and stay in the table.
            if ((cell.flags & SprdSpans) && cell.spanEnd != SpanOwnColumn)
                shown.end =
                    std::clamp(cell.spanEnd == SpanRightEdge ? colCount - 1 : cell.spanEnd, c, colCount - 1);
        }
        auto spanOf = [&row](long c) { return row[static_cast<size_t>(c)].end; };
        auto flagged = [&row](long bit) {
            // bit is captured by value because the inner function outlives this call; row is
            // captured by reference and lives until the row is done.
            return [&row, bit](long c) { return (row[static_cast<size_t>(c)].flags & bit) != 0; };
        };
        std::string above = rule(flagged(SprdRuleAbove), spanOf);
        // A rule the previous row wrote below itself also serves as this row's rule above, so two
        // never follow each other between rows.
        if (!above.empty() && !ruledBelow) Emit(unit, above);
        line.clear();
        for (long c = 0; c < colCount;) {
            const SHOWN& shown = row[static_cast<size_t>(c)];
            // A spanning cell gets the widths of all the columns it covers and the blanks between
            // them: 5 and 3 make a field of 9.
            long field = width(c);
            for (long k = c + 1; k <= shown.end; ++k)
                field += width(k) + 1;
            if (shown.format.justification == JustifyDecimal)
                AppendDecimal(line, shown.text, field, columns[static_cast<size_t>(c)].decimals);
            else
                AppendField(line, shown.text, field, shown.format.justification);
            line += ' ';
            // Covered columns are skipped; whatever their own cells hold is not written.
            c = shown.end + 1;
        }
        Emit(unit, line);
        std::string below = rule(flagged(SprdRuleBelow), spanOf);
        ruledBelow = !below.empty();
        if (ruledBelow) Emit(unit, below);
    }
}

LOGICAL SPREADREPORT::Export(long kind, UNIT* unit) {
    std::unique_ptr<EBaseCopy> made(GetWriter(kind == FreeFormatKind ? TabDelimitedKind : kind));
    auto* writer = dynamic_cast<ETableCopy*>(made.get());
    // Either there is no writer for the kind or it does not write tables. Nothing has been done to
    // the unit yet, and the caller still has it as it was.
    if (!writer) return FALSE;
    writer->SetUnit(unit);
    try {
        // One row more than the table has: the column headers are row 0, so table row r is written
        // as r + 1.
        writer->Begin(rowCount + 1, colCount);
        writer->StartColumnDescriptors();
        for (long c = 0; c < colCount; ++c) {
            // Zeroed first, so that a column without a stored header is described with width 0 and
            // no decimals.
            SPRDHEADER header{};
            RetrieveBorder(c, &header);
            CELLFORMAT format;
            format.width = header.width;
            format.widthChar = header.widthChar;
            format.decimals = header.decimals;
            writer->ColumnDescriptor(c, format);
        }
        writer->EndColumnDescriptors();
        writer->StartRow(0);
        for (long c = 0; c < colCount; ++c) {
            SPRDHEADER header{};
            RetrieveBorder(c, &header);
            writer->Header(c, header.label, CopyTextColumn, header.width, nullptr);
        }
        writer->EndRow(0);
        for (long r = 0; r < rowCount; ++r) {
            writer->StartRow(r + 1);
            for (long c = 0; c < colCount; ++c) {
                char text[SprdTextSize];
                double value = 0.0;
                CELLFORMAT format;
                TEXPORTFIELD exported = ExportMissing;
                CellContents(r, c, text, &value, &format, &exported);
                // A real goes out both as its value and as its display text, an integer as its
                // value alone, and only text carries a span. Cells without a value are written as
                // blanks so that each row keeps its full number of columns.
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
        // Ending and closing belong inside the try, so a failure while the output is being
        // completed abandons the unit as well.
        writer->End();
        writer->Close();
    } catch (...) {
        // A failed export leaves the file it was to replace as it was.
        if (unit) unit->Abandon();
        // Passed on after the clean-up, so the caller learns the reason; FALSE is kept for a kind
        // that has no table writer.
        throw;
    }
    return TRUE;
}
