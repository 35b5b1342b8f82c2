// The report table: a sparse table of typed cells behind every report and data window,
// the import preview and every table import. Cells are variable-length records
// appended to a store that never moves them, found through a grid of locators by
// physical row and column; logical rows and columns reach the physical ones through two
// maps, so rows are reordered and shifted by rewriting map entries instead of moving cells.
#pragma once

#include "base/BaseTypes.h"
#include "views/CellFormat.h"
#include "base/EMemoryHandle.h"
#include "base/EObject.h"
#include "base/FormatEngine.h"
#include "base/Units.h"

#include <cstddef>
#include <cstdint>

// The type of a cell record; SprdDead marks a record that a longer one replaced.
enum SPRDCELLTYPE : int32_t {
    SprdDead = -1,
    SprdInteger = 0,
    SprdReal = 1,
    SprdText = 2,
    SprdEmpty = 3,
    SprdLine = 4,
    SprdMissing = 5,
};

// Cell flags. Justification is read right, left, decimal, otherwise centred.
inline constexpr long SprdRight = 2;
inline constexpr long SprdLeft = 4;
inline constexpr long SprdCentred = 8;
inline constexpr long SprdDecimal = 16; // real cells; text falls back to left
inline constexpr long SprdSpans = 32;   // a text cell covers the columns to its span end
inline constexpr long SprdParentheses = 64;
inline constexpr long SprdOneStar = 128;
inline constexpr long SprdTwoStars = 256;
inline constexpr long SprdThreeStars = 512;
inline constexpr long SprdBrackets = 1024; // when the parentheses flag is not set
inline constexpr long SprdNotExported = 2048;
inline constexpr long SprdRuleBelow = 4096; // in the table's own text output
inline constexpr long SprdRuleAbove = 32768;
inline constexpr long SprdAlignmentGroup = SprdRight | SprdLeft | SprdCentred | SprdDecimal;
inline constexpr long SprdDecorationGroup =
    SprdParentheses | SprdOneStar | SprdTwoStars | SprdThreeStars | SprdBrackets;

// The justification of cell flags.
JSTATE JustificationOf(long flags);

// Codes shared by the operations: a row argument of a store meaning the writing cursor,
// the last row or column of a range, the first one, and every column for autowidth.
inline constexpr long SprdCurrentLine = -32764;
inline constexpr long SprdLastIndex = -999;
inline constexpr long SprdFirstIndex = -1;
inline constexpr long SprdEveryColumn = -32765;

// A text is at most this many bytes with its terminator; also the size of the buffers
// that receive cell texts and labels.
inline constexpr long SprdTextSize = 256;
// A number format (printf-style) is at most this many bytes with its terminator.
inline constexpr long SprdFormatSize = 64;
inline constexpr const char* SprdDefaultFormat = "%lf";

// One cell as it is stored and read back. The store keeps it compactly (STOREDCELL);
// a cell read back names the row and column it is read from.
struct SPRDCELL {
    SPRDCELLTYPE type;
    long row;
    long column;       // the first of a spanning cell
    long spanEnd;      // SpanOwnColumn, SpanRightEdge or the last column covered
    long flags;        // the bits of the flag table, which fit in 32
    long formatId;     // position of the number format in the format store, -1 for none
    long recordLength; // bytes of the stored record
    union {
        long integer;
        double real;
        char text[SprdTextSize];
    } value;

    // An integer's value, a real's truncated toward zero, a text's leading integer, else 0.
    long IValue() const;
    // A real's or integer's value, a text's leading integer, else the missing value.
    double RValue() const;
    char* StringValue() { return value.text; }
};

// A column header (row -1) or a row blocking record (column -1).
struct SPRDHEADER {
    long column; // physical column, -1 for a blocking record
    long row;    // physical row, -1 for a column header
    long width;  // characters, -1 for a default header; rows kept together for blocking
    long fullWidth;
    long decimals;       // of decimal-aligned numbers: from the point on, the point included
    long integerDigits;  // before the point
    double displayWidth; // -1.0: computed from width and width character when next used
    char widthChar;
    long flags;    // cell flag values; SprdCentred by default, SprdRuleBelow a rule under the label
    long boxFlags; // 2 an edge before the first column, 4 after the last (text output only)
    char label[SprdTextSize];
};

inline constexpr long SprdBoxBefore = 2;
inline constexpr long SprdBoxAfter = 4;

// A cell as it lies in the cell store: the fields its position does not give, then its
// value (8 bytes, or the text and its terminator, to the end of a 4-byte word). Only a
// real has a number format and only other cells a span, so one field holds either: a
// table of a million cells stays small. RetrieveCell gives it back as a whole SPRDCELL.
struct STOREDCELL {
    int8_t type;    // SPRDCELLTYPE
    uint8_t words;  // the whole record's length in 4-byte words
    uint16_t flags; // every flag of the table fits
    int32_t extra;  // a real's format id (-1 none), any other cell's span end
};
static_assert(sizeof(STOREDCELL) == 8);

struct SPRDCOLRANGE {
    long first;
    long last;
};

// A number format as the fixed-point path needs it, parsed once when the format is
// registered and stored after its text: whether the format is one fixed-point
// conversion and nothing else ("%lf", "%6.1lf"), and its width and precision as
// written (FmtNone where none is given). The text's length is kept so that an id
// that does not begin a text is never read with another text's parse.
struct FIXEDFORMAT {
    int16_t textLength;
    int16_t fixed;
    int16_t width;
    int16_t precision;
};

// A cell as its display text needs it, read in place: a text cell's text is where it
// lies in the store, valid until the table changes.
struct CELLVIEW {
    SPRDCELLTYPE type = SprdEmpty;
    long column = 0;
    long spanEnd = SpanOwnColumn;
    long flags = 0;
    long formatId = -1;
    long integer = 0;
    double real = 0.0;
    const char* text = "";
};

class SPREADREPORT;

// One row of a sort: the table, the sorted column, the row and its physical row.
struct SPREADSORTINFO {
    SPREADREPORT* table;
    long column;
    long row;
    long physicalRow;
};

class SPREADREPORT : public virtual EObject {
  public:
    // A table in a memory type: permanent (-1), locked (-2), else the calling thread's
    // current temporary level whatever level number was passed.
    static SPREADREPORT* Create(MEMTYPE type);
    // A locked copy of other.
    static SPREADREPORT* Create(SPREADREPORT* other);

    SPREADREPORT();
    explicit SPREADREPORT(SPREADREPORT* other);
    ~SPREADREPORT() override;
    SPREADREPORT(const SPREADREPORT&) = delete;
    SPREADREPORT& operator=(const SPREADREPORT&) = delete;

    // The display width of a column of width copies of c; the table measures in characters.
    virtual double DisplayFieldWidth(long width, char c);

    void Setup();
    // Copies every member into this table's memory type; nothing is shared afterwards.
    void CopyFrom(SPREADREPORT* other);
    // Empties the table. Records already stored stay in the cell store, unreachable.
    void Clear();
    void SetTitle(const char* text);
    char* Title() { return title; }

    // The include-header flag that a spreadsheet document answers for its exports.
    LOGICAL IncludeHeader() const { return includeHeader; }
    void SetIncludeHeader(LOGICAL on) { includeHeader = on; }

    // ---- bounds
    void UpdateTableBounds(long rows, long cols);
    void AddColumn() { UpdateTableBounds(rowCount, colCount + 1); }
    void AddRows(long n) { UpdateTableBounds(rowCount + n, colCount); }
    long Rows() const { return rowCount; }
    long Cols() const { return colCount; }
    // Positions beyond the stored rows and columns read as empty.
    void SetViewableSize(long rows, long cols);
    void GetContentBounds(long& rows, long& cols) const;
    void UpdateContentBounds(long rows, long cols);

    // ---- the writing cursor
    long GetCurrentLine() const { return currentLine; }
    void SetCurrentLine(long line) { currentLine = line; }
    long IncrementLine(long n) { return currentLine += n; }
    long FixCurrentLine() { return currentLine = rowCount; }
    long GetCurrentColumn() const { return currentColumn; }
    void SetCurrentColumn(long column) { currentColumn = column; }
    long IncrementColumn(long n) { return currentColumn += n; }
    long FixCurrentColumn() { return currentColumn = colCount; }

    // ---- storing (a row of SprdCurrentLine means the writing cursor)
    void ReplaceCell(long row, long col, long flags, long value);
    void ReplaceCell(long row, long col, long flags, int value) {
        ReplaceCell(row, col, flags, static_cast<long>(value));
    }
    void ReplaceCell(long row, long col, long flags, double value);
    void ReplaceCell(long row, long col, long flags, const char* text);
    void ReplaceCell(long row, SPRDCOLRANGE cols, long flags, const char* text);
    // The n bytes of UTF-8 text, not terminated, as a text cell (cut at a character to
    // fit a cell): the readers store their fields straight from their buffers.
    void ReplaceText(long row, long col, long flags, const char* text, size_t n);
    void ReplaceCellZ(long row, long col, long flags, SPRDCELLTYPE type);
    template <typename... Args>
    void ReplaceCellF(long row, SPRDCOLRANGE cols, long flags, FmtFormatOf<Args...> format, Args&&... args) {
        char text[SprdTextSize];
        fmtString(text, sizeof text, format, std::forward<Args>(args)...);
        ReplaceCell(row, cols, flags, text);
    }
    void AddLine(long row, long col, long spanEnd, long flags);
    void ReplaceCell(long col, long flags, long value) { ReplaceCell(currentLine, col, flags, value); }
    void ReplaceCell(long col, long flags, int value) {
        ReplaceCell(currentLine, col, flags, static_cast<long>(value));
    }
    void ReplaceCell(long col, long flags, double value) { ReplaceCell(currentLine, col, flags, value); }
    void ReplaceCell(long col, long flags, const char* text) { ReplaceCell(currentLine, col, flags, text); }
    void ReplaceCell(SPRDCOLRANGE cols, long flags, const char* text) {
        ReplaceCell(currentLine, cols, flags, text);
    }
    void ReplaceCellZ(long col, long flags, SPRDCELLTYPE type) {
        ReplaceCellZ(currentLine, col, flags, type);
    }
    template <typename... Args>
    void ReplaceCellF(SPRDCOLRANGE cols, long flags, FmtFormatOf<Args...> format, Args&&... args) {
        char text[SprdTextSize];
        fmtString(text, sizeof text, format, std::forward<Args>(args)...);
        ReplaceCell(currentLine, cols, flags, text);
    }
    // Stores a whole record at its own row and column.
    void ReplaceCell(SPRDCELL* cell);
    void ModifyCell(long row, long col, long flags);
    // FALSE, with an empty record, where no cell is stored.
    LOGICAL RetrieveCell(long row, long col, SPRDCELL* cell) const;
    long FindCell(long row, long col) const { return GetLocator(row, col); }
    long GetLocator(long row, long col) const;
    void SetLocator(long row, long col, long position);
    // The grid index of a cell; -1 outside the stored rows and columns.
    long PhysicalLocation(long row, long col) const;

    // ---- shifting
    void ShiftContentsVertically(long row, long n);
    void InsertRows(long row, long n);
    void ShiftCellsRight(long row, long firstCol, long lastCol, long n);
    LOGICAL InsertReport(SPREADREPORT* other, long rowOffset, long colOffset);

    // ---- column headers
    void SetBorder(long col, long width, char widthChar, const char* text, long flags);
    LOGICAL RetrieveBorder(long col, SPRDHEADER* header) const;
    void ReplaceBorder(long col, SPRDHEADER* header);
    // The byte position of a column's header (col 0 or more) or a row's blocking record.
    long FindBorder(long col, long row) const;
    // text holds SprdTextSize bytes; null when col is not below the column count.
    char* GetColumnLabel(long col, char* text) const;
    long FindMatchingColumn(const char* name) const;
    void CreateHeaderFromContent();
    void AdjustBorderForBoxes(long col, int bits);

    // ---- row blocking
    void ReplaceRowBlocking(long row, long n);
    long RetrieveRowBlocking(long row) const;

    // ---- searching
    LOGICAL TestCell(long row, long col, void* value, SPRDCELLTYPE type) const;
    long FindMatchInColumn(long col, long startRow, void* value, SPRDCELLTYPE type) const;
    long FindMatchInRow(long row, long startCol, void* value, SPRDCELLTYPE type) const;
    using ScoreFunction = double (*)(void* key, void* cellText);
    long FindClosestMatch(long col, long startRow, void* key, ScoreFunction score, double& best) const;

    // ---- cell text (text holds SprdTextSize bytes)
    LOGICAL CellContents(long row, long col, char* text, double* value, CELLFORMAT* format,
                         TEXPORTFIELD* kind) const;
    // The cells of a logical row read in place, one for each of count columns from first
    // (an empty cell where none is stored), for a writer that walks the table row by row:
    // a text cell's text stays where the store keeps it, valid until the table changes.
    void ViewRow(long row, long first, long count, CELLVIEW* views) const;
    // A number format as the fixed-point writer reads it, looked up once for many reals.
    FIXEDFORMAT FixedFormat(long formatId) const;
    // A real as its number format shows it in fixed point, without decorations, written
    // at out (room for SprdTextSize bytes): answers the end of what it wrote, or null
    // when the format or the value is not shown in fixed point (FormatReal then).
    static char* WriteFixedReal(const FIXEDFORMAT& format, double value, char* out);
    // The display text of a cell: its own text, or buffer (SprdTextSize bytes) made from
    // its value and decorations.
    const char* Shown(const CELLVIEW& cell, char* buffer, double* value, CELLFORMAT* format,
                      TEXPORTFIELD* kind) const;
    // format holds SprdFormatSize bytes.
    LOGICAL RetrieveFormat(long row, long col, char* format) const;

    // ---- number formats (format texts hold SprdFormatSize bytes)
    long FloatingFormatRegister(const char* format);
    void FloatingFormatLookup(long id, char* format) const;
    void FloatingFormatRectSet(long firstRow, long lastRow, long firstCol, long lastCol, const char* format);
    void FloatingFormatRowsSet(long firstRow, long lastRow, const char* format);
    void FloatingFormatColsSet(long firstCol, long lastCol, const char* format);
    void FloatingFormatCellSet(long row, long col, const char* format);
    void FloatingFormatRectFigure(long firstRow, long lastRow, long firstCol, long lastCol, long maxWidth);
    void FloatingFormatFigureCols(long firstCol, long lastCol, long maxWidth);

    // ---- column widths
    void ColumnsSetWidth(long firstCol, long lastCol, long width);
    void ColumnAutowidth(long col);
    void ColumnsAutowidth(long firstCol, long lastCol);
    double ColumnDisplayWidth(long col);
    double GetColumnDisplayWidth(long col, double& width, char& widthChar) const;
    void SetColumnDisplayWidth(long col, double width);

    // ---- rectangles
    void RectSetAlignment(long firstRow, long lastRow, long firstCol, long lastCol, long bits);
    void RectSetModifiers(long firstRow, long lastRow, long firstCol, long lastCol, long bits);
    void RectExtremum(long firstRow, long lastRow, long firstCol, long lastCol, LOGICAL maximum, long* row,
                      long* col) const;

    // ---- sorting (rows without a real value first; equal keys in no particular order)
    void SortOn(long col, long firstRow, long endRow);
    static int SpreadCompareFnc(SPREADSORTINFO* a, SPREADSORTINFO* b, void* context);

    // ---- output
    void TextToUnit(UNIT* unit);

  private:
    struct RANGE {
        long firstRow, lastRow, firstCol, lastCol;
    };

    // The physical row and column of a logical one; -1 outside the stored maps.
    long PhysicalRow(long row) const;
    long PhysicalColumn(long col) const;
    // The locator grid holds each cell's store position in 4-byte words, -1 for none.
    int32_t* Grid() const { return static_cast<int32_t*>(grid->Data()); }
    static long PositionOf(int32_t locator) { return locator < 0 ? -1 : static_cast<long>(locator) * 4; }
    long* RowMap() const { return static_cast<long*>(rowMap->Data()); }
    long* ColumnMap() const { return static_cast<long*>(columnMap->Data()); }
    // The cell store is kept in chunks, so that it grows without moving what it holds: a
    // position is a chunk's number and an offset in it, and no record crosses chunks.
    static constexpr int ChunkShift = 18;
    static constexpr long ChunkSize = 1L << ChunkShift;
    char* CellAt(long position) const {
        return static_cast<char**>(cells->Data())[position >> ChunkShift] + (position & (ChunkSize - 1));
    }
    // Appends a record; answers its position.
    long AppendCell(const void* record, long length);
    void ReleaseChunks();
    STOREDCELL* StoredAt(long position) const { return reinterpret_cast<STOREDCELL*>(CellAt(position)); }
    void ReadStored(long position, long row, long col, SPRDCELL* cell) const;
    void EnsureColumns(long cols);
    void EnsureRows(long rows);
    void ClearPhysicalRow(long physicalRow);
    void ClearPhysicalColumn(long physicalColumn);
    void StoreHeader(long physicalColumn, const SPRDHEADER& header);
    long HeaderPosition(long physicalColumn) const;
    void IndexHeader(long physicalColumn, long position);
    void IndexHeaders();
    SPRDHEADER* HeaderAt(long position) const;
    void StoreText(long row, long col, long spanEnd, long flags, const char* text);
    void StoreRecord(SPRDCELL* cell);
    // Stores a record of the type with its flags, span end (not a real's) and format
    // (a real's) and its value (8 bytes of a number, or n bytes of text); answers its
    // position, -1 for no place.
    long Place(long row, long col, SPRDCELLTYPE type, long flags, long spanEnd, long formatId,
               const void* value, size_t n);
    void DropRow(long physicalRow);
    RANGE Rectangle(long firstRow, long lastRow, long firstCol, long lastCol) const;
    // The type and value of a cell read in place; SprdEmpty where there is none.
    SPRDCELLTYPE PeekCell(long physicalRow, long physicalColumn, double* real) const;
    // The real a row holds in a column, the missing value for any other cell.
    double SortKey(long physicalRow, long col) const;
    // The text of a format id, the default for none; formats are stored terminated, each
    // followed by the parse the fixed-point path reads.
    const char* FormatText(long id) const;
    void FormatReal(long formatId, double value, char* text) const;
    // CellContents of a cell already read.
    LOGICAL ContentsOf(const SPRDCELL& cell, char* text, double* value, CELLFORMAT* format,
                       TEXPORTFIELD* kind) const;
    // The cell at a logical row and column, read in place; an empty cell where none is stored.
    CELLVIEW ViewAt(long row, long col) const;
    // The cell stored at a position of the cell store, -1 for none, read in place.
    CELLVIEW ViewStored(long position, long col) const;
    // The view of a stored record (null: no cell) in column col.
    static void ViewRecord(const char* record, long col, CELLVIEW& view);
    void DestroyArrays();

    EMemoryHandle* cells = nullptr; // the chunks of the cell store
    long cellBytes = 0;             // where the next record goes
    EMemoryHandle* headers = nullptr;
    EMemoryHandle* grid = nullptr;
    EMemoryHandle* columnMap = nullptr;
    EMemoryHandle* rowMap = nullptr;
    EMemoryHandle* formats = nullptr;
    EMemoryHandle* headerIndex = nullptr; // by physical column: its header's position, -1 none
    long rowCount = 0;
    long colCount = 0;
    long physicalRows = 0;
    long physicalColumns = 0;
    long contentRows = 0;
    long contentColumns = 0;
    long currentLine = 0;
    long currentColumn = 0;
    LOGICAL includeHeader = FALSE;
    char title[SprdTextSize] = {};
};

// The table in locked permanent memory, in permanent memory, and in the current
// temporary level (which it dies with).
class SPREADREPORT_LOCKED : public virtual ELockedObject, public virtual SPREADREPORT {
  public:
    SPREADREPORT_LOCKED() = default;
    explicit SPREADREPORT_LOCKED(SPREADREPORT* other) : SPREADREPORT(other) {}
};

class SPREADREPORT_PERM : public virtual EPermObject, public virtual SPREADREPORT {
  public:
    SPREADREPORT_PERM() = default;
    explicit SPREADREPORT_PERM(SPREADREPORT* other) : SPREADREPORT(other) {}
};

class SPREADREPORT_TEMP : public virtual ETempObject, public virtual SPREADREPORT {
  public:
    SPREADREPORT_TEMP() = default;
    explicit SPREADREPORT_TEMP(SPREADREPORT* other) : SPREADREPORT(other) {}
};
