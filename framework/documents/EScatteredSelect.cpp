// The scattered selection.
#include "documents/EScatteredSelect.h"

#include "base/Errors.h"

#include <algorithm>
#include <cstring>

// Keeps a selection of scattered cells as one flag byte per cell, in one of three kinds set by
// SetScatterType. Resize has to give the matrix its size before anything can be selected, and it
// drops the earlier selection. Changes to single cells go through Set, which keeps count in step
// with the flags. SaveSelections copies the selected bit to the second bit, and ChangedAppearance
// reads both to tell what changed since.
EScatteredSelect::EScatteredSelect(ESSTYPE type) : matrix(new ELockedHandle(1)) {
    SetScatterType(type);
}

EScatteredSelect::~EScatteredSelect() = default;

void EScatteredSelect::SetScatterType(ESSTYPE type) {
    rowsKind = type == ScatterRows ? TRUE : FALSE;
    columnsKind = type == ScatterColumns ? TRUE : FALSE;
}

void EScatteredSelect::Resize(long n, long m) {
    n = std::max(n, 0L);
    m = std::max(m, 0L);
    long bytes = 0;
    // Checked before the byte count is used, since a wrapped product would give a block too small
    // for the rows and columns stored below.
    if (__builtin_mul_overflow(n, m, &bytes)) immediateError();
    matrix->Adjust(bytes);
    if (bytes) std::memset(matrix->Data(), 0, static_cast<size_t>(bytes));
    rows = n;
    columns = m;
    count = 0;
}

const unsigned char* EScatteredSelect::Flags(long row, long col) const {
    // The one bounds check for reading and writing cells; callers must handle the null.
    if (row < 0 || row >= rows || col < 0 || col >= columns) return nullptr;
    // Columns lie one after another: with 4 rows, row 1 of column 2 is byte 2 * 4 + 1 = 9.
    return static_cast<const unsigned char*>(matrix->Data()) + col * rows + row;
}

unsigned char* EScatteredSelect::Cell(long row, long col) {
    return const_cast<unsigned char*>(Flags(row, col));
}

void EScatteredSelect::Set(long row, long col, bool on) {
    unsigned char* flags = Cell(row, col);
    // A cell already in the wanted state is left alone, otherwise count would move without a
    // change in the flags.
    if (!flags || ((*flags & 1) != 0) == on) return;
    *flags = static_cast<unsigned char>(on ? *flags | 1 : *flags & ~1);
    count += on ? 1 : -1;
}

void EScatteredSelect::SaveSelections() {
    auto* flags = static_cast<unsigned char*>(matrix->Data());
    for (long i = 0; i < rows * columns; ++i)
        flags[i] = (flags[i] & 1) ? 3 : 0;
}

void EScatteredSelect::CopyFocus(void* dest) {
    GetFocusCoords(*static_cast<SPREADPOSITION*>(dest));
}

LOGICAL EScatteredSelect::SameFocus(void* a, void* b) {
    const auto& p = *static_cast<SPREADPOSITION*>(a);
    const auto& q = *static_cast<SPREADPOSITION*>(b);
    return p.row == q.row && p.column == q.column ? TRUE : FALSE;
}

void EScatteredSelect::SelectAll(LOGICAL on) {
    // Selecting everything would contradict one cell per row or column, so those kinds ignore it.
    if (rowsKind || columnsKind) return;
    SPREADPOSITION first{0, 0};
    SPREADPOSITION last{-1, -1};
    GetFullRange(first, last);
    SelectRange(&first, &last, on);
}

void EScatteredSelect::SelectRange(void* a, void* b, LOGICAL on) {
    const auto& p = *static_cast<SPREADPOSITION*>(a);
    const auto& q = *static_cast<SPREADPOSITION*>(b);
    long r1 = std::min(p.row, q.row), r2 = std::max(p.row, q.row);
    long c1 = std::min(p.column, q.column), c2 = std::max(p.column, q.column);
    if (!rowsKind && !columnsKind) {
        if (on != TRUE && on != FALSE) return;
        // Adds to or removes from what is selected, unlike the rectangular selection, which is
        // replaced. The loops are cut to the matrix, so a range may reach outside it.
        for (long c = std::max(c1, 0L); c <= c2 && c < columns; ++c)
            for (long r = std::max(r1, 0L); r <= r2 && r < rows; ++r)
                Set(r, c, on == TRUE);
        return;
    }
    // The other two kinds ignore deselection; a chosen cell gives way when another one is chosen
    // in its row or column.
    if (on != TRUE) return;
    if (rowsKind) {
        // One column per row, along the line from one corner to the other.
        long dr = p.row - q.row, dc = p.column - q.column;
        // col is the column for the topmost row, and the cases below pick it so that the diagonal
        // passes through q. From p (1,1) to q (3,4), dr is -2, so col starts at 4 - 2 = 2 and rows
        // 1 to 3 get columns 2, 3 and 4.
        long col = q.column, stepBy = -1;
        if (dr > 0 && dc > 0) {
            stepBy = 1;
        } else if (dr < 0 && dc < 0) {
            col = q.column + dr;
            stepBy = 1;
        } else if (!(dr > 0 && dc < 0)) {
            col = q.column - dr;
        }
        for (long r = r1; r <= r2; ++r, col += stepBy) {
            // Skipped rows still advance col in the loop header, so the diagonal stays aligned for
            // the rows inside.
            if (r < 0 || r >= rows) continue;
            // A range taller than wide runs off its side: p (1,1) to q (4,2) gives -1, 0, 1, 2,
            // held to columns 1, 1, 1, 2.
            long chosen = std::clamp(col, c1, c2);
            for (long c = 0; c < columns; ++c)
                Set(r, c, c == chosen);
        }
        return;
    }
    // One row per column, down from the first row until the last.
    long row = r1;
    for (long c = c1; c <= c2; ++c) {
        if (c >= 0 && c < columns)
            for (long r = 0; r < rows; ++r)
                Set(r, c, r == row);
        // In a range wider than tall the last row repeats: rows 1 to 2 over columns 2 to 5 choose
        // rows 1, 2, 2, 2.
        if (row < r2) ++row;
    }
}

LOGICAL EScatteredSelect::ToggleItem(void* cell) {
    LOGICAL on = IsItemSelected(cell) ? FALSE : TRUE;
    SelectRange(cell, cell, on);
    return on;
}

LOGICAL EScatteredSelect::IsItemSelected(void* cell) {
    const auto& c = *static_cast<SPREADPOSITION*>(cell);
    const unsigned char* flags = Flags(c.row, c.column);
    return flags && (*flags & 1) ? TRUE : FALSE;
}

long EScatteredSelect::ChangedAppearance(long row, long col) {
    const unsigned char* flags = Flags(row, col);
    if (!flags) return 0;
    // Both bits set or both clear means the cell is as it was at SaveSelections.
    switch (*flags & 3) {
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}
