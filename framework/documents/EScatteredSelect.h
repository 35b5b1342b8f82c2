// The scattered selection of a grid: any set of single cells, or one cell per row, or
// one cell per column, kept as a matrix of flags (one byte per cell, stored column by
// column) with the count of selected cells. The matrix is sized to the grid before use;
// cells outside it read as unselected and are never written.
#pragma once

#include "base/EMemoryHandle.h"
#include "documents/ERectSelect.h"

#include <memory>

// 1 one cell per row, 2 one cell per column, anything else single cells.
using ESSTYPE = int;
inline constexpr ESSTYPE ScatterRows = 1, ScatterColumns = 2, ScatterCells = 0;

class EScatteredSelect : public virtual ESelectCellsTable, public virtual EMultipleChoice {
  public:
    explicit EScatteredSelect(ESSTYPE type);
    ~EScatteredSelect() override;

    void SetScatterType(ESSTYPE type);
    // The matrix becomes rows by cols cells, none selected.
    void Resize(long rows, long cols);

    void SaveSelections() override;
    long SelectionCount() override { return count; }
    virtual LOGICAL HasSelection() { return count != 0 ? TRUE : FALSE; }
    void CopyFocus(void* dest) override;
    LOGICAL SameFocus(void* a, void* b) override;
    void SelectAll(LOGICAL on) override;
    void SelectRange(void* a, void* b, LOGICAL on) override;
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;
    virtual long ChangedAppearance(long row, long col);
    virtual void GetFullRange(SPREADPOSITION& /*first*/, SPREADPOSITION& /*last*/) {}
    virtual void GetFocusCoords(SPREADPOSITION& /*focus*/) {}

    long MatrixRows() const { return rows; }
    long MatrixColumns() const { return columns; }
    // The flag byte of a cell (bit 0 selected, bit 1 selected when the process began);
    // none outside the matrix.
    const unsigned char* Flags(long row, long col) const;

  private:
    unsigned char* Cell(long row, long col);
    void Set(long row, long col, bool on);

    std::unique_ptr<ELockedHandle> matrix;
    long rows = 0;
    long columns = 0;
    long count = 0;
    LOGICAL rowsKind = FALSE;
    LOGICAL columnsKind = FALSE;
};
