// The report table's storage: creation and copying, bounds, the cell store with its
// locator grid and maps, headers, row blocking, shifts and searches.
#include "tables/SpreadReport.h"

#include "base/CharString.h"
#include "base/Missing.h"
#include "base/TextEncoding.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// First capacities, which are also the growth steps of the arrays.
constexpr long CellChunksStep = 16;
constexpr long HeaderStoreStep = 2048;
constexpr long GridStep = 5000;
constexpr long ColumnMapStep = 50;
constexpr long RowMapStep = 100;
constexpr long FormatStoreStep = 300;

constexpr long HeaderSize = static_cast<long>(sizeof(SPRDHEADER));
constexpr long StoredHeaderSize = static_cast<long>(sizeof(STOREDCELL));
// Locators count in these words instead of bytes, which lets a 32-bit locator reach 8 GB of store.
constexpr long StoreWord = 4;

// Records are kept in whole 4-byte words, so every record starts on a word.
long RoundToWord(long n) {
    // 13 gives 16 & ~3 = 16, while 12 gives 15 & ~3 = 12. The mask works only because StoreWord is
    // a power of two.
    return (n + StoreWord - 1) & ~(StoreWord - 1);
}

long LengthOf(const STOREDCELL& stored) {
    return stored.words * StoreWord;
}

// The extra field has two meanings: the number format for a real, the span end for the other
// types. A real therefore has no span of its own, and reading extra without looking at the type
// would mix the two up.
long SpanOf(const STOREDCELL& stored) {
    return stored.type == SprdReal ? SpanOwnColumn : stored.extra;
}

long FormatOf(const STOREDCELL& stored) {
    return stored.type == SprdReal ? stored.extra : -1;
}

// A record's fields without its value; the value is the caller's to fill.
SPRDCELL Record(SPRDCELLTYPE type, long row, long col, long spanEnd, long flags) {
    SPRDCELL cell;
    cell.type = type;
    cell.row = row;
    cell.column = col;
    cell.spanEnd = spanEnd;
    cell.flags = flags;
    cell.formatId = -1;
    cell.recordLength = 0;
    return cell;
}

SPRDHEADER DefaultHeader(long physicalColumn) {
    SPRDHEADER header{};
    header.column = physicalColumn;
    // Row -1 marks the header of a column. Row blocking records lie in the same array the other
    // way round, with column -1 and a row.
    header.row = -1;
    header.width = -1;
    header.fullWidth = -1;
    header.displayWidth = -1.0;
    header.widthChar = 'N';
    header.flags = SprdCentred;
    return header;
}

} // namespace

// ---- cell values

long SPRDCELL::IValue() const {
    switch (type) {
    case SprdInteger:
        return value.integer;
    case SprdReal:
        // A missing value or NaN has no whole number and gives 0.
        if (!valid(value.real) || std::isnan(value.real)) return 0;
        // Converting a double outside the range of long is undefined, so the ends are cut off a
        // little inside it: 1e19 gives LONG_MAX. Other values lose their fraction, 2.9 giving 2.
        if (value.real >= 9.2e18 || value.real <= -9.2e18) return value.real > 0 ? LONG_MAX : LONG_MIN;
        return static_cast<long>(value.real);
    case SprdText:
        return std::atol(value.text);
    default:
        return 0;
    }
}

double SPRDCELL::RValue() const {
    switch (type) {
    case SprdInteger:
        return static_cast<double>(value.integer);
    case SprdReal:
        return value.real;
    case SprdText:
        return static_cast<double>(std::atol(value.text));
    default:
        // A cell without a number is missing here, where IValue can only give 0.
        return missing;
    }
}

// ---- creation

SPREADREPORT* SPREADREPORT::Create(MEMTYPE type) {
    if (type == MEMPERMANENT) return new SPREADREPORT_PERM;
    if (type == MEMLOCKED) return new SPREADREPORT_LOCKED;
    return new SPREADREPORT_TEMP;
}

// The copy is of the locked kind whatever the kind of other, and belongs to the caller.
SPREADREPORT* SPREADREPORT::Create(SPREADREPORT* other) {
    return new SPREADREPORT_LOCKED(other);
}

SPREADREPORT::SPREADREPORT() {
    Setup();
}

SPREADREPORT::SPREADREPORT(SPREADREPORT* other) {
    CopyFrom(other);
}

SPREADREPORT::~SPREADREPORT() {
    DestroyArrays();
}

void SPREADREPORT::ReleaseChunks() {
    // The array itself may not be there yet: Setup and CopyFrom come through here before they make
    // it.
    if (!cells) return;
    if (IsPerm())
        for (long i = 0; i < cells->Count(); ++i)
            MemFreePerm(static_cast<char**>(cells->Data())[i]);
    cells->Adjust(0);
    cellBytes = 0;
}

// Adds a record at the end of the store and returns its byte position. The high bits of a position
// are the chunk's index and the low bits the offset in it, so ChunkSize must be a power of two.
// Chunks stay where they are when the store grows; only the array of pointers to them may move.
long SPREADREPORT::AppendCell(const void* record, long length) {
    // A record never crosses from one chunk into the next. If chunks were 4096 bytes, a 16-byte
    // record at 4090 would not fit, and (4090 | 4095) + 1 moves it to 4096, the start of chunk 1.
    // No record may be longer than a chunk.
    if ((cellBytes & (ChunkSize - 1)) + length > ChunkSize) cellBytes = (cellBytes | (ChunkSize - 1)) + 1;
    if ((cellBytes >> ChunkShift) >= cells->Count()) {
        void* chunk = MemAlloc(1, static_cast<unsigned long>(ChunkSize), MType());
        if (!chunk) MemoryError(ChunkSize);
        cells->AddOneStruct(&chunk);
    }
    long position = cellBytes;
    std::memcpy(CellAt(position), record, static_cast<size_t>(length));
    cellBytes += length;
    return position;
}

void SPREADREPORT::DestroyArrays() {
    ReleaseChunks();
    for (EMemoryHandle** array : {&cells, &headers, &grid, &columnMap, &rowMap, &formats, &headerIndex}) {
        delete *array;
        *array = nullptr;
    }
}

double SPREADREPORT::DisplayFieldWidth(long width, char) {
    return static_cast<double>(width);
}

// Makes an empty table. The old arrays go first, so a used table can be set up again, but each
// array pointer must be null or valid on entry.
void SPREADREPORT::Setup() {
    DestroyArrays();
    auto make = [this](long elementSize, long step) {
        EMemoryHandle* array = EMemoryHandle::Create(elementSize, MType());
        array->Setup(step);
        return array;
    };
    cells = make(sizeof(char*), CellChunksStep);
    cellBytes = 0;
    headers = make(1, HeaderStoreStep);
    grid = make(sizeof(int32_t), GridStep);
    columnMap = make(sizeof(long), ColumnMapStep);
    rowMap = make(sizeof(long), RowMapStep);
    formats = make(1, FormatStoreStep);
    headerIndex = make(sizeof(long), ColumnMapStep);
    rowCount = colCount = physicalRows = physicalColumns = 0;
    contentRows = contentColumns = currentLine = currentColumn = 0;
    includeHeader = FALSE;
    title[0] = 0;
}

void SPREADREPORT::CopyFrom(SPREADREPORT* other) {
    // Copying a table onto itself would destroy the source in the next step.
    if (other == this) return;
    DestroyArrays();
    cells = EMemoryHandle::Create(sizeof(char*), MType());
    cells->Setup(CellChunksStep);
    for (long i = 0; i < other->cells->Count(); ++i) {
        void* chunk = MemAlloc(1, static_cast<unsigned long>(ChunkSize), MType());
        if (!chunk) MemoryError(ChunkSize);
        // Chunks are copied whole, dead records included, so every record keeps its position and
        // the locators copied with the grid below hold without change.
        std::memcpy(chunk, static_cast<char**>(other->cells->Data())[i], static_cast<size_t>(ChunkSize));
        cells->AddOneStruct(&chunk);
    }
    cellBytes = other->cellBytes;
    headers = EMemoryHandle::Create(other->headers, MType());
    grid = EMemoryHandle::Create(other->grid, MType());
    columnMap = EMemoryHandle::Create(other->columnMap, MType());
    rowMap = EMemoryHandle::Create(other->rowMap, MType());
    formats = EMemoryHandle::Create(other->formats, MType());
    headerIndex = EMemoryHandle::Create(other->headerIndex, MType());
    rowCount = other->rowCount;
    colCount = other->colCount;
    physicalRows = other->physicalRows;
    physicalColumns = other->physicalColumns;
    contentRows = other->contentRows;
    contentColumns = other->contentColumns;
    currentLine = other->currentLine;
    currentColumn = other->currentColumn;
    includeHeader = other->includeHeader;
    std::memcpy(title, other->title, sizeof title);
}

void SPREADREPORT::Clear() {
    rowCount = colCount = physicalRows = physicalColumns = 0;
    contentRows = contentColumns = currentLine = currentColumn = 0;
    title[0] = 0;
    grid->Adjust(0);
    rowMap->Adjust(0);
    columnMap->Adjust(0);
    // Blocking records name rows of the old contents: a reloaded table must not inherit them.
    long kept = 0;
    // Packs the column headers over the blocking records: at reads on while kept marks where the
    // next header goes. With a blocking record in the first slot, the header in the second moves
    // down to position 0.
    for (long at = 0; at < headers->Count(); at += HeaderSize) {
        if (HeaderAt(at)->column < 0) continue;
        if (kept != at) std::memmove(HeaderAt(kept), HeaderAt(at), HeaderSize);
        kept += HeaderSize;
    }
    headers->Adjust(kept);
    // The headers have moved, so the positions held in the index are stale until it is built
    // again.
    IndexHeaders();
}

void SPREADREPORT::SetTitle(const char* text) {
    CopyBounded(title, sizeof title, text ? text : "");
}

// ---- bounds

long SPREADREPORT::PhysicalRow(long row) const {
    // Both limits are needed: SetViewableSize can put the count above the rows that have storage,
    // and the map has no entry for those.
    if (row < 0 || row >= rowCount || row >= physicalRows) return -1;
    return RowMap()[row];
}

long SPREADREPORT::PhysicalColumn(long col) const {
    if (col < 0 || col >= colCount || col >= physicalColumns) return -1;
    return ColumnMap()[col];
}

void SPREADREPORT::UpdateTableBounds(long rows, long cols) {
    // Columns come first, so rows added afterwards are laid out at the final width at once.
    EnsureColumns(cols);
    EnsureRows(rows);
}

void SPREADREPORT::EnsureColumns(long cols) {
    // Columns that come back after SetViewableSize lowered the count start empty.
    if (cols > colCount)
        for (long c = colCount; c < std::min(cols, physicalColumns); ++c)
            ClearPhysicalColumn(ColumnMap()[c]);
    if (cols > physicalColumns) {
        long old = physicalColumns;
        // Taken before the pointer is fetched, because growing may move the grid.
        grid->Adjust(physicalRows * cols);
        int32_t* entries = Grid();
        // Laid out again for the new stride, last entry first, so nothing is overwritten
        // before it moves.
        for (long r = physicalRows - 1; r >= 0; --r) {
            // With 2 rows going from 2 to 3 columns, row 1 moves from entries 2 and 3 to 3 and 4
            // and entry 5 becomes -1; then row 0 stays in place and entry 2 becomes -1.
            for (long c = cols - 1; c >= old; --c)
                entries[r * cols + c] = -1;
            for (long c = old - 1; c >= 0; --c)
                entries[r * cols + c] = entries[r * old + c];
        }
        columnMap->Adjust(cols);
        for (long c = old; c < cols; ++c)
            ColumnMap()[c] = c;
        physicalColumns = cols;
        // Each new physical column gets a header at once, which lets FindMatchingColumn take a
        // missing header as the end of the stored columns.
        for (long c = old; c < cols; ++c)
            StoreHeader(c, DefaultHeader(c));
    }
    colCount = std::max(colCount, cols);
}

void SPREADREPORT::EnsureRows(long rows) {
    if (rows > rowCount)
        for (long r = rowCount; r < std::min(rows, physicalRows); ++r)
            ClearPhysicalRow(RowMap()[r]);
    if (rows > physicalRows) {
        long old = physicalRows;
        // The width of a row does not change here, so new rows simply follow the old ones and
        // nothing has to be laid out again.
        grid->Adjust(rows * physicalColumns);
        std::fill(Grid() + old * physicalColumns, Grid() + rows * physicalColumns, -1);
        rowMap->Adjust(rows);
        for (long r = old; r < rows; ++r)
            RowMap()[r] = r;
        physicalRows = rows;
    }
    rowCount = std::max(rowCount, rows);
}

// Clears the locators only; the records stay in the store with nothing pointing to them.
void SPREADREPORT::ClearPhysicalRow(long physicalRow) {
    std::fill(Grid() + physicalRow * physicalColumns, Grid() + (physicalRow + 1) * physicalColumns, -1);
}

void SPREADREPORT::ClearPhysicalColumn(long physicalColumn) {
    for (long r = 0; r < physicalRows; ++r)
        Grid()[r * physicalColumns + physicalColumn] = -1;
    StoreHeader(physicalColumn, DefaultHeader(physicalColumn));
}

// Moves the visible limits without touching storage. Rows and columns cut off keep their physical
// places, and those beyond the storage read as empty until a cell is written there or the bounds
// are raised.
void SPREADREPORT::SetViewableSize(long rows, long cols) {
    rowCount = std::max(rows, 0L);
    colCount = std::max(cols, 0L);
}

void SPREADREPORT::GetContentBounds(long& rows, long& cols) const {
    rows = contentRows;
    cols = contentColumns;
}

// These bounds only grow here; a 0 leaves that direction as it is.
void SPREADREPORT::UpdateContentBounds(long rows, long cols) {
    contentRows = std::max(contentRows, rows);
    contentColumns = std::max(contentColumns, cols);
}

// ---- storing

void SPREADREPORT::ReplaceCell(long row, long col, long flags, long value) {
    Place(row, col, SprdInteger, flags, SpanOwnColumn, -1, &value, 8);
}

void SPREADREPORT::ReplaceCell(long row, long col, long flags, double value) {
    Place(row, col, SprdReal, flags, SpanOwnColumn, -1, &value, 8);
}

// With SprdSpans the text runs to the right edge; without it the span ends in its own column.
void SPREADREPORT::ReplaceCell(long row, long col, long flags, const char* text) {
    StoreText(row, col, flags & SprdSpans ? SpanRightEdge : col, flags, text);
}

void SPREADREPORT::ReplaceCell(long row, SPRDCOLRANGE cols, long flags, const char* text) {
    StoreText(row, cols.first, flags & SprdSpans ? cols.last : cols.first, flags, text);
}

void SPREADREPORT::ReplaceText(long row, long col, long flags, const char* text, size_t n) {
    // The text needs no terminator, as n gives its length. It is cut to leave room for one, and at
    // a character boundary so that no UTF-8 sequence is split.
    n = Utf8Boundary(text, std::min(n, static_cast<size_t>(SprdTextSize - 1)));
    Place(row, col, SprdText, flags, flags & SprdSpans ? SpanRightEdge : col, -1, text, n);
}

void SPREADREPORT::StoreText(long row, long col, long spanEnd, long flags, const char* text) {
    text = text ? text : "";
    // strnlen stops at the limit, so a longer text is not read to its end.
    size_t n = Utf8Boundary(text, strnlen(text, SprdTextSize - 1));
    Place(row, col, SprdText, flags, spanEnd, -1, text, n);
}

// For types without a number only: Place copies 8 bytes from the value of an integer or a real,
// and here there is no value.
void SPREADREPORT::ReplaceCellZ(long row, long col, long flags, SPRDCELLTYPE type) {
    Place(row, col, type, flags, col, -1, nullptr, 0);
}

void SPREADREPORT::AddLine(long row, long col, long spanEnd, long flags) {
    Place(row, col, SprdLine, flags, spanEnd, -1, nullptr, 0);
}

void SPREADREPORT::ReplaceCell(SPRDCELL* cell) {
    // StoreRecord measures the text with strlen, so it must end within its buffer.
    if (cell->type == SprdText) CutAtCharacter(cell->value.text, sizeof cell->value.text);
    StoreRecord(cell);
}

void SPREADREPORT::StoreRecord(SPRDCELL* cell) {
    size_t n = cell->type == SprdText ? std::strlen(cell->value.text) : 8;
    long placed = Place(cell->row, cell->column, cell->type, cell->flags, cell->spanEnd, cell->formatId,
                        &cell->value, n);
    if (placed < 0) return;
    // Place may have kept the format of the cell that was there, or dropped the one passed in, so
    // the caller's record is brought in line with what was stored.
    cell->formatId = FormatOf(*StoredAt(placed));
    cell->recordLength = LengthOf(*StoredAt(placed));
}

// Every cell write ends here. It grows the table to hold the cell, builds the record in a local
// buffer, and then either overwrites the old record or appends a new one and points the grid at
// it. Returns the record's byte position, or -1 when the cell lies before the table.
long SPREADREPORT::Place(long row, long col, SPRDCELLTYPE type, long flags, long spanEnd, long formatId,
                         const void* value, size_t n) {
    // Resolved before the test for negative positions, so the mark for the current line is never
    // taken for a bad row.
    if (row == SprdCurrentLine) row = currentLine;
    // A position before the table has no place in it.
    if (row < 0 || col < 0) return -1;
    UpdateTableBounds(row + 1, col + 1);
    UpdateContentBounds(row + 1, col + 1);
    // Numbers keep their 8 bytes; a text its bytes, a terminator and zeros to the end
    // of the record's last word; other cells no value.
    bool text = type == SprdText;
    bool number = type == SprdInteger || type == SprdReal;
    long length =
        text ? RoundToWord(StoredHeaderSize + static_cast<long>(n) + 1) : StoredHeaderSize + (number ? 8 : 0);
    // Room for the head, the longest text with its terminator and the padding to a full word.
    // Callers must keep n below SprdTextSize.
    char record[sizeof(STOREDCELL) + SprdTextSize + StoreWord];
    if (text) {
        std::memcpy(record + StoredHeaderSize, value, n);
        // A text of 5 bytes takes 8 after the head: the 5 bytes, then 3 zeros, the first of which
        // ends it.
        std::memset(record + StoredHeaderSize + n, 0, static_cast<size_t>(length - StoredHeaderSize) - n);
    } else if (number) {
        std::memcpy(record + StoredHeaderSize, value, 8);
    }
    // A reference into the grid, so it is taken only after the bounds have grown, which may move
    // the grid. AppendCell leaves the grid alone, so it still holds at the end.
    int32_t& locator = Grid()[RowMap()[row] * physicalColumns + ColumnMap()[col]];
    if (locator >= 0) {
        STOREDCELL* old = StoredAt(PositionOf(locator));
        // A real written over a real keeps its number format.
        if (formatId == -1 && type == SprdReal) formatId = FormatOf(*old);
        if (length <= LengthOf(*old)) {
            // Written in place, keeping the larger length.
            STOREDCELL head{static_cast<int8_t>(type), old->words, static_cast<uint16_t>(flags),
                            static_cast<int32_t>(type == SprdReal ? formatId : spanEnd)};
            std::memcpy(record, &head, sizeof head);
            // Only the new bytes are written, but the head keeps the old word count. An 8-byte
            // text takes 12 bytes after the head; with "ab" written over it, a later text of 11
            // bytes still fits in place.
            std::memcpy(old, record, static_cast<size_t>(length));
            return PositionOf(locator);
        }
        // The new record is longer and goes to the end of the store; the old one stays where it
        // is, marked dead.
        old->type = SprdDead;
    } else {
        // A cell in an empty place starts without a number format, even if the caller passed one.
        formatId = -1;
    }
    // The length is kept as a count of words in one byte, so a record can be at most 255 words or
    // 1020 bytes long.
    STOREDCELL head{static_cast<int8_t>(type), static_cast<uint8_t>(length / StoreWord),
                    static_cast<uint16_t>(flags),
                    static_cast<int32_t>(type == SprdReal ? formatId : spanEnd)};
    std::memcpy(record, &head, sizeof head);
    long position = AppendCell(record, length);
    locator = static_cast<int32_t>(position / StoreWord);
    return position;
}

// Copies a record out in full. A stored record does not know its row or column, so the caller
// names them.
void SPREADREPORT::ReadStored(long position, long row, long col, SPRDCELL* cell) const {
    const STOREDCELL* stored = StoredAt(position);
    cell->type = static_cast<SPRDCELLTYPE>(stored->type);
    cell->row = row;
    cell->column = col;
    cell->spanEnd = SpanOf(*stored);
    cell->flags = stored->flags;
    cell->formatId = FormatOf(*stored);
    cell->recordLength = LengthOf(*stored);
    const char* value = CellAt(position) + StoredHeaderSize;
    if (cell->type == SprdText)
        std::memcpy(cell->value.text, value, static_cast<size_t>(cell->recordLength - StoredHeaderSize));
    else if (cell->recordLength > StoredHeaderSize)
        std::memcpy(&cell->value, value, 8);
    else
        cell->value.text[0] = 0;
}

CELLVIEW SPREADREPORT::ViewAt(long row, long col) const {
    return ViewStored(GetLocator(row, col), col);
}

// Fills count views from column first on. Columns before or after the stored ones, and all columns
// of a row without storage, get an empty view that still carries its column number, so the caller
// need not clip its range.
void SPREADREPORT::ViewRow(long row, long first, long count, CELLVIEW* views) const {
    long physical = PhysicalRow(row);
    // The row's locators, the column map and the store's chunks are found once for the
    // whole row.
    const int32_t* locators = physical >= 0 ? Grid() + physical * physicalColumns : nullptr;
    const long* columns = ColumnMap();
    const auto* chunks = static_cast<char* const*>(cells->Data());
    long mapped = locators ? std::min(colCount, physicalColumns) : 0;
    for (long i = 0; i < count; ++i) {
        long col = first + i;
        long position = col >= 0 && col < mapped ? PositionOf(locators[columns[col]]) : -1;
        ViewRecord(position < 0 ? nullptr : chunks[position >> ChunkShift] + (position & (ChunkSize - 1)),
                   col, views[i]);
    }
}

CELLVIEW SPREADREPORT::ViewStored(long position, long col) const {
    CELLVIEW view;
    ViewRecord(position < 0 ? nullptr : CellAt(position), col, view);
    return view;
}

// Gives a view without copying the text: text points into the store, so it shows later writes to
// the same record and must not be used once the chunks are released.
void SPREADREPORT::ViewRecord(const char* record, long col, CELLVIEW& view) {
    view = CELLVIEW{};
    view.column = col;
    if (!record) return;
    const auto* stored = reinterpret_cast<const STOREDCELL*>(record);
    view.type = static_cast<SPRDCELLTYPE>(stored->type);
    view.spanEnd = SpanOf(*stored);
    view.flags = stored->flags;
    view.formatId = FormatOf(*stored);
    const char* value = record + StoredHeaderSize;
    if (view.type == SprdText) view.text = value;
    if (LengthOf(*stored) <= StoredHeaderSize) return;
    // Records start on 4-byte words, which need not suit an 8-byte value, so numbers are copied
    // out and not read through a pointer.
    if (view.type == SprdInteger) std::memcpy(&view.integer, value, sizeof view.integer);
    if (view.type == SprdReal) std::memcpy(&view.real, value, sizeof view.real);
}

// Changes the flags in place, keeping 16 bits of them; a position without a record is left empty.
void SPREADREPORT::ModifyCell(long row, long col, long flags) {
    long position = GetLocator(row, col);
    if (position >= 0) StoredAt(position)->flags = static_cast<uint16_t>(flags);
}

// TRUE means that a record is there, whatever its type. Without one the caller still gets a
// filled-in empty cell.
LOGICAL SPREADREPORT::RetrieveCell(long row, long col, SPRDCELL* cell) const {
    long position = GetLocator(row, col);
    if (position < 0) {
        *cell = Record(SprdEmpty, row, col, SpanOwnColumn, 0);
        cell->value.text[0] = 0;
        return FALSE;
    }
    // Rows move by remapping, so the cell read back names where it is now.
    ReadStored(position, row, col, cell);
    return TRUE;
}

long SPREADREPORT::PhysicalLocation(long row, long col) const {
    long r = PhysicalRow(row), c = PhysicalColumn(col);
    return r < 0 || c < 0 ? -1 : r * physicalColumns + c;
}

// Returns a byte position, not the word count kept in the grid. SetLocator takes a byte position
// too and does the division itself.
long SPREADREPORT::GetLocator(long row, long col) const {
    long at = PhysicalLocation(row, col);
    return at < 0 ? -1 : PositionOf(Grid()[at]);
}

void SPREADREPORT::SetLocator(long row, long col, long position) {
    long at = PhysicalLocation(row, col);
    if (at >= 0) Grid()[at] = position < 0 ? -1 : static_cast<int32_t>(position / StoreWord);
}

// Takes physical indexes and does not check them, so they must lie within the stored grid. real is
// written only for a real cell and otherwise keeps its value.
SPRDCELLTYPE SPREADREPORT::PeekCell(long physicalRow, long physicalColumn, double* real) const {
    long position = PositionOf(Grid()[physicalRow * physicalColumns + physicalColumn]);
    if (position < 0) return SprdEmpty;
    auto type = static_cast<SPRDCELLTYPE>(StoredAt(position)->type);
    if (real && type == SprdReal) std::memcpy(real, CellAt(position) + StoredHeaderSize, sizeof *real);
    return type;
}

// ---- shifting

void SPREADREPORT::ShiftContentsVertically(long row, long n) {
    if (n == 0 || row < 0) return;
    if (n > 0) {
        long before = rowCount;
        UpdateTableBounds(before + n, colCount);
        // At or past the old end there is nothing to move, and the growth alone has opened the
        // rows.
        if (row >= before) return;
        // Whole rows move by remapping: cells keep their values, flags and formats, and
        // the rows opened are the empty physical rows that the growth added.
        long* map = RowMap();
        // Read from the map and not counted up from before, because earlier shifts may have left
        // other physical rows at the end.
        std::vector<long> opened(map + before, map + before + n);
        // With map 0 1 2 3 4, row 2 and n 2, growth adds 5 and 6; the move and the copy then give
        // 0 1 5 6 2 3 4.
        std::memmove(map + row + n, map + row, static_cast<size_t>(before - row) * sizeof(long));
        std::copy(opened.begin(), opened.end(), map + row);
        if (contentRows > row) UpdateContentBounds(contentRows + n, 0);
        return;
    }
    // The rows from row on move up over the rows above them, which are dropped; their
    // physical rows, emptied, go to the end. A move before the first row has nowhere to go.
    long shift = -n;
    long last = std::min(rowCount, physicalRows);
    if (row - shift < 0 || row > last) return;
    long* map = RowMap();
    std::vector<long> dropped(map + row - shift, map + row);
    // With map 0 1 2 3 4, row 2 and n -1, physical row 1 is dropped: the move gives 0 2 3 4 4, the
    // copy puts 1 in the last place, and that row is then emptied.
    std::memmove(map + row - shift, map + row, static_cast<size_t>(last - row) * sizeof(long));
    std::copy(dropped.begin(), dropped.end(), map + last - shift);
    for (long r = last - shift; r < last; ++r)
        ClearPhysicalRow(map[r]);
}

// Opens n empty rows by the same remapping as a downward ShiftContentsVertically, but leaves the
// content bounds as they were.
void SPREADREPORT::InsertRows(long row, long n) {
    if (n <= 0 || row < 0) return;
    long before = rowCount;
    UpdateTableBounds(before + n, colCount);
    if (row >= before) return;
    long* map = RowMap();
    std::vector<long> opened(map + before, map + before + n);
    std::memmove(map + row + n, map + row, static_cast<size_t>(before - row) * sizeof(long));
    std::copy(opened.begin(), opened.end(), map + row);
}

void SPREADREPORT::ShiftCellsRight(long row, long firstCol, long lastCol, long n) {
    if (n <= 0 || row < 0 || firstCol < 0) return;
    // Goes from right to left, so a cell is read before the one to its left is written over it.
    // The first n columns of the range are not emptied here.
    for (long c = lastCol; c >= firstCol; --c) {
        SPRDCELL cell;
        if (!RetrieveCell(row, c, &cell)) {
            // The destination becomes as empty as the source.
            UpdateTableBounds(row + 1, c + n + 1);
            SetLocator(row, c + n, -1);
            continue;
        }
        cell.column = c + n;
        // A span end from 0 up is a column number and moves with the cell; a negative one names no
        // column and stays.
        if (cell.spanEnd >= 0) cell.spanEnd += n;
        ReplaceCell(&cell);
    }
}

// Lays the cells of other over this table. Places empty in other leave what is here, and its
// headers, row blocking and title are not taken along.
LOGICAL SPREADREPORT::InsertReport(SPREADREPORT* other, long rowOffset, long colOffset) {
    for (long r = 0; r < other->Rows(); ++r) {
        for (long c = 0; c < other->Cols(); ++c) {
            SPRDCELL cell;
            if (!other->RetrieveCell(r, c, &cell)) continue;
            cell.row = r + rowOffset;
            cell.column = c + colOffset;
            if (cell.spanEnd >= 0) cell.spanEnd += colOffset;
            ReplaceCell(&cell);
        }
    }
    return TRUE;
}

// ---- headers

SPRDHEADER* SPREADREPORT::HeaderAt(long position) const {
    // Positions are byte offsets, because the header array has elements of one byte. The pointer
    // is good only until a record is added, which may move the array.
    return reinterpret_cast<SPRDHEADER*>(static_cast<char*>(headers->Data()) + position);
}

long SPREADREPORT::HeaderPosition(long physicalColumn) const {
    if (physicalColumn < 0 || physicalColumn >= headerIndex->Count()) return -1;
    return static_cast<long*>(headerIndex->Data())[physicalColumn];
}

void SPREADREPORT::IndexHeader(long physicalColumn, long position) {
    long old = headerIndex->Count();
    long* entries = static_cast<long*>(headerIndex->Data());
    if (physicalColumn >= old) {
        entries = static_cast<long*>(headerIndex->Adjust(physicalColumn + 1));
        // Columns skipped on the way get -1, so HeaderPosition reports that they have no header.
        std::fill(entries + old, entries + physicalColumn + 1, -1L);
    }
    entries[physicalColumn] = position;
}

void SPREADREPORT::IndexHeaders() {
    headerIndex->Adjust(0);
    for (long at = 0; at < headers->Count(); at += HeaderSize)
        if (HeaderAt(at)->column >= 0) IndexHeader(HeaderAt(at)->column, at);
}

void SPREADREPORT::StoreHeader(long physicalColumn, const SPRDHEADER& header) {
    SPRDHEADER record = header;
    // The physical column given decides, whatever the record says, so a header read from one
    // column can be stored under another.
    record.column = physicalColumn;
    record.row = -1;
    long at = HeaderPosition(physicalColumn);
    if (at >= 0) {
        std::memcpy(HeaderAt(at), &record, HeaderSize);
        return;
    }
    // Indexed before it is added: the count at this moment is the byte position the new record
    // will get.
    IndexHeader(physicalColumn, headers->Count());
    headers->AddData(&record, HeaderSize);
}

void SPREADREPORT::SetBorder(long col, long width, char widthChar, const char* text, long flags) {
    if (col < 0) return;
    UpdateTableBounds(rowCount, col + 1);
    // Starts from a default header, so box flags set earlier on this column are lost.
    SPRDHEADER header = DefaultHeader(ColumnMap()[col]);
    header.width = width;
    header.fullWidth = width;
    header.widthChar = widthChar;
    header.flags = flags;
    CopyBounded(header.label, sizeof header.label, text ? text : "");
    StoreHeader(ColumnMap()[col], header);
    // A column with a width counts as content even while it has no cells.
    if (width > 0) UpdateContentBounds(0, col + 1);
}

// The column in the copy is the physical one, which differs from col once the map is no longer in
// order.
LOGICAL SPREADREPORT::RetrieveBorder(long col, SPRDHEADER* header) const {
    long at = FindBorder(col, -1);
    if (at < 0) return FALSE;
    std::memcpy(header, HeaderAt(at), HeaderSize);
    return TRUE;
}

void SPREADREPORT::ReplaceBorder(long col, SPRDHEADER* header) {
    long physical = PhysicalColumn(col);
    if (physical < 0) return;
    CutAtCharacter(header->label, sizeof header->label);
    StoreHeader(physical, *header);
}

// Finds a column's header through the index when col is given, otherwise a row's blocking record
// by going through the array. Returns a byte position for HeaderAt, or -1.
long SPREADREPORT::FindBorder(long col, long row) const {
    if (col >= 0) {
        long physical = PhysicalColumn(col);
        return physical < 0 ? -1 : HeaderPosition(physical);
    }
    if (row >= 0) {
        long physical = PhysicalRow(row);
        if (physical < 0) return -1;
        for (long at = 0; at < headers->Count(); at += HeaderSize)
            if (HeaderAt(at)->column < 0 && HeaderAt(at)->row == physical) return at;
    }
    return -1;
}

// text must have room for SprdTextSize bytes. A column inside the count but without storage gives
// an empty label, and one outside gives null.
char* SPREADREPORT::GetColumnLabel(long col, char* text) const {
    if (col < 0 || col >= colCount) return nullptr;
    long at = FindBorder(col, -1);
    CopyBounded(text, SprdTextSize, at < 0 ? "" : HeaderAt(at)->label);
    return text;
}

long SPREADREPORT::FindMatchingColumn(const char* name) const {
    for (long c = 0; c < colCount; ++c) {
        long at = FindBorder(c, -1);
        if (at < 0) return -1;
        // Upper and lower case are taken as equal, the first of several equal labels wins, and a
        // null name finds the first column with an empty label.
        if (strcasecmp(HeaderAt(at)->label, name ? name : "") == 0) return c;
    }
    return -1;
}

void SPREADREPORT::CreateHeaderFromContent() {
    for (long c = 0; c < colCount; ++c) {
        SPRDCELL cell;
        if (!RetrieveCell(0, c, &cell) || cell.type != SprdText) continue;
        // The width is counted in characters, not bytes, so an accented letter of two bytes counts
        // once. Columns whose first cell is not a text keep the header they have.
        SetBorder(c, static_cast<long>(Utf8CharacterCount(cell.value.text)), 'N', cell.value.text,
                  SprdCentred);
    }
    ShiftContentsVertically(1, -1);
    // The shift leaves an empty row at the end, so the counts are lowered to match: a header row
    // over 3 data rows ends as 3 rows.
    if (rowCount > 0) --rowCount;
    if (contentRows > 0) --contentRows;
}

void SPREADREPORT::AdjustBorderForBoxes(long col, int bits) {
    long at = FindBorder(col, -1);
    if (at < 0) return;
    SPRDHEADER* header = HeaderAt(at);
    // Bits are only added: 1 and then 4 leave 5.
    if ((header->boxFlags | bits) != header->boxFlags) header->boxFlags |= bits;
}

// ---- row blocking

void SPREADREPORT::ReplaceRowBlocking(long row, long n) {
    long physical = PhysicalRow(row);
    if (physical < 0) return;
    long at = FindBorder(-1, row);
    if (at >= 0) {
        HeaderAt(at)->width = n;
        return;
    }
    SPRDHEADER record{};
    record.column = -1;
    // Holds the physical row, so the blocking follows its row when rows are shifted by remapping.
    record.row = physical;
    record.width = n;
    headers->AddData(&record, HeaderSize);
}

long SPREADREPORT::RetrieveRowBlocking(long row) const {
    long at = FindBorder(-1, row);
    return at < 0 ? 0 : HeaderAt(at)->width;
}

// ---- searching

LOGICAL SPREADREPORT::TestCell(long row, long col, void* value, SPRDCELLTYPE type) const {
    SPRDCELL cell;
    if (!RetrieveCell(row, col, &cell) || cell.type != type || !value) return FALSE;
    switch (type) {
    case SprdText:
        return std::strcmp(cell.value.text, static_cast<const char*>(value)) == 0 ? TRUE : FALSE;
    case SprdReal: {
        double wanted = *static_cast<double*>(value);
        // The missing value and NaN match nothing, not even themselves.
        if (!valid(wanted) || std::isnan(wanted) || !valid(cell.value.real)) return FALSE;
        return cell.value.real == wanted ? TRUE : FALSE;
    }
    case SprdInteger:
        return cell.value.integer == *static_cast<long*>(value) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

// startRow itself is looked at, so a search for the next match goes on from the row found plus 1.
long SPREADREPORT::FindMatchInColumn(long col, long startRow, void* value, SPRDCELLTYPE type) const {
    for (long r = std::max(startRow, 0L); r < rowCount; ++r)
        if (TestCell(r, col, value, type)) return r;
    return -1;
}

long SPREADREPORT::FindMatchInRow(long row, long startCol, void* value, SPRDCELLTYPE type) const {
    for (long c = std::max(startCol, 0L); c < colCount; ++c)
        if (TestCell(row, c, value, type)) return c;
    return -1;
}

// Returns the row whose text scores highest against key, or -1 with best at 0 when no score is
// above 0. Cells that are empty or hold no text are scored as an empty text.
long SPREADREPORT::FindClosestMatch(long col, long startRow, void* key, ScoreFunction score,
                                    double& best) const {
    long found = -1;
    best = 0.0;
    for (long r = std::max(startRow, 0L); r < rowCount; ++r) {
        SPRDCELL cell;
        char empty[1] = {0};
        char* text = RetrieveCell(r, col, &cell) && cell.type == SprdText ? cell.value.text : empty;
        double value = score(key, text);
        // Strictly greater, so the first of equal scores wins: 0.4, 0.9, 0.9 gives the second row.
        if (value > best) {
            best = value;
            found = r;
        }
    }
    return found;
}
