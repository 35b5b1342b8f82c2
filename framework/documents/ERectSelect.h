// The rectangular selection of a grid: one rectangle of cells, or nothing. Selecting a
// range replaces the rectangle; deselecting a range starts from the rectangle as it was
// when the selection process began and moves only the corners the range contains. The
// grid class supplies the full range and the focus cell.
#pragma once

#include "documents/SelectionProcess.h"

// A cell of a grid.
using SPREADPOSITION = TABLECELL;

// TRUE when cell lies in the rectangle from first to last, bounds included.
LOGICAL IsInside(void* first, void* last, void* cell);

class ERectSelect : public virtual ESelectCellsTable, public virtual EMultipleChoice {
  public:
    // A rectangle of cells; one whose first row or column lies past its last holds none.
    struct CELLRECT {
        long firstRow;
        long firstColumn;
        long lastRow;
        long lastColumn;
    };

    void SaveSelections() override;
    // The rows of the rectangle (a count of rows, not of cells).
    long SelectionCount() override { return SelectionCountRows(); }
    virtual long SelectionCountRows();
    virtual long SelectionCountCols();
    virtual LOGICAL HasSelection() { return empty ? FALSE : TRUE; }
    void CopyFocus(void* dest) override;
    LOGICAL SameFocus(void* a, void* b) override;
    void SelectAll(LOGICAL on) override;
    void SelectRange(void* a, void* b, LOGICAL on) override;
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;
    // 1 newly selected, 2 newly deselected since SaveSelections, 0 otherwise.
    virtual long ChangedAppearance(long row, long col);
    // The grid's first and last cells, and its focus cell.
    virtual void GetFullRange(SPREADPOSITION& /*first*/, SPREADPOSITION& /*last*/) {}
    virtual void GetFocusCoords(SPREADPOSITION& /*focus*/) {}

    // Walks the rectangle row by row, left to right; callers ask HasSelection first.
    void SelectionWalkInit();
    LOGICAL SelectionWalkNext(long& row, long& col);

    CELLRECT Current() const { return current; }
    CELLRECT Saved() const { return saved; }

  private:
    static bool Holds(const CELLRECT& r, long row, long col);

    CELLRECT saved{0, 0, -1, -1};
    CELLRECT current{0, 0, -1, -1};
    LOGICAL empty = TRUE;
    long walkRow = 0;
    long walkColumn = 0;
};
