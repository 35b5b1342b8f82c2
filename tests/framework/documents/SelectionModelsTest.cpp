// The rectangular and scattered selections of grids, driven by the selection process.
#include "documents/EScatteredSelect.h"
#include "shell/InputKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<long, long>>;

// A grid of rows by cols cells around a selection model, with a focus cell.
template <class Model> class Grid : public Model {
  public:
    // The extra arguments go to the model, as the scattered one needs its kind. The sizes kept
    // here serve the overrides and Selected.
    template <class... Args> Grid(long n, long m, Args... args) : Model(args...), rows(n), cols(m) {}

    // Both corners are inclusive. A grid of no rows gives a last row of -1, a range that ends
    // before it starts.
    void GetFullRange(SPREADPOSITION& first, SPREADPOSITION& last) override {
        first = SPREADPOSITION{0, 0};
        last = SPREADPOSITION{rows - 1, cols - 1};
    }
    void GetFocusCoords(SPREADPOSITION& f) override { f = focusCell; }
    // The process is passed modifiers but no cell, so the focus must be moved before the call for
    // the click to land on the right cell.
    void Click(long row, long col, unsigned long modifiers) {
        focusCell = SPREADPOSITION{row, col};
        this->MouseSelectRange(modifiers, FALSE);
    }
    // Asks the model about each cell in turn instead of reading its storage, so the same check
    // works for both kinds of model.
    Cells Selected() {
        Cells cells;
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < cols; ++c) {
                SPREADPOSITION p{r, c};
                if (this->IsItemSelected(&p)) cells.insert({r, c});
            }
        return cells;
    }

    long rows, cols;
    SPREADPOSITION focusCell{0, 0};
};

using RectGrid = Grid<ERectSelect>;
using ScatterGrid = Grid<EScatteredSelect>;

bool Is(const ERectSelect::CELLRECT& r, long firstRow, long firstColumn, long lastRow, long lastColumn) {
    return r.firstRow == firstRow && r.firstColumn == firstColumn && r.lastRow == lastRow &&
           r.lastColumn == lastColumn;
}

} // namespace

TEST(RectSelectTest, ClicksMakeOneRectangle) {
    struct Step {
        const char* name;
        long row, col;
        unsigned long modifiers;
        ERectSelect::CELLRECT rect;
    };
    // The steps build on each other. The first click anchors at 1,1 and the Shift-click stretches
    // to 3,4. The Command-click at 5,6 sets a new anchor, which the last three steps share:
    // Shift-clicking 4,5 puts the anchor at the far end, and the corners are still stored in
    // ascending order.
    const Step steps[] = {
        {"click", 1, 1, 0, {1, 1, 1, 1}},
        {"shift-click", 3, 4, ShiftKeyFlag, {1, 1, 3, 4}},
        {"command-click inside leaves the rectangle", 2, 2, CommandKeyFlag, {1, 1, 3, 4}},
        {"command-click outside is the whole selection", 5, 6, CommandKeyFlag, {5, 6, 5, 6}},
        {"shift-click from there", 7, 8, ShiftKeyFlag, {5, 6, 7, 8}},
        {"a smaller range", 6, 7, ShiftKeyFlag, {5, 6, 6, 7}},
        {"turned round", 4, 5, ShiftKeyFlag, {4, 5, 5, 6}},
    };
    RectGrid grid(10, 10);
    for (const Step& s : steps) {
        grid.Click(s.row, s.col, s.modifiers);
        ERectSelect::CELLRECT r = grid.Current();
        EXPECT_TRUE(Is(r, s.rect.firstRow, s.rect.firstColumn, s.rect.lastRow, s.rect.lastColumn))
            << s.name << ": " << r.firstRow << "," << r.firstColumn << ".." << r.lastRow << ","
            << r.lastColumn;
        EXPECT_TRUE(grid.HasSelection()) << s.name;
    }
}

TEST(RectSelectTest, DeselectingMovesOnlyTheCornersTheRangeHolds) {
    struct Case {
        const char* name;
        SPREADPOSITION a, b;
        bool empty;
        ERectSelect::CELLRECT rect;
    };
    // The starting rectangle is 1,1 to 3,3. A corner inside the deselected range moves to the
    // range's opposite end: the first corner to its far end, the last corner to its near end. With
    // 0,0 to 5,5 both move, giving 5,5 to 0,0, and a rectangle whose ends have crossed counts as
    // empty. A range that cuts across the middle without holding a corner changes nothing, as the
    // model can hold one rectangle and no hole. The last case also gives its range backwards.
    const Case cases[] = {
        {"the first corner moves onto the range's far corner", {0, 0}, {1, 1}, false, {1, 1, 3, 3}},
        {"a range holding no corner", {2, 0}, {2, 9}, false, {1, 1, 3, 3}},
        {"both corners", {0, 0}, {5, 5}, true, {5, 5, 0, 0}},
        {"the last corner", {3, 3}, {2, 2}, false, {1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        RectGrid grid(10, 10);
        SPREADPOSITION first{1, 1}, last{3, 3};
        grid.SelectRange(&first, &last, TRUE);
        grid.SaveSelections();
        SPREADPOSITION a = c.a, b = c.b;
        grid.SelectRange(&a, &b, FALSE);
        EXPECT_EQ(grid.HasSelection(), c.empty ? FALSE : TRUE) << c.name;
        ERectSelect::CELLRECT r = grid.Current();
        EXPECT_TRUE(Is(r, c.rect.firstRow, c.rect.firstColumn, c.rect.lastRow, c.rect.lastColumn)) << c.name;
    }
}

TEST(RectSelectTest, CountsAppearanceAndTheWalk) {
    RectGrid grid(10, 10);
    SPREADPOSITION first{2, 0}, last{4, 9};
    grid.SelectRange(&first, &last, TRUE);
    EXPECT_EQ(grid.SelectionCount(), 3) << "rows, not cells";
    EXPECT_EQ(grid.SelectionCountCols(), 10);

    // Saving here makes the rectangle the state that ChangedAppearance compares with: 2 means
    // selected then but not now, 1 the reverse, and 0 no change.
    grid.SaveSelections();
    grid.SelectAll(FALSE);
    EXPECT_FALSE(grid.HasSelection());
    EXPECT_EQ(grid.SelectionCount(), 0);
    EXPECT_EQ(grid.ChangedAppearance(3, 5), 2) << "every formerly selected cell";
    EXPECT_EQ(grid.ChangedAppearance(5, 5), 0);
    // The saved state is now empty, so the newly selected cell reports 1.
    grid.SaveSelections();
    SPREADPOSITION cell{7, 7};
    grid.SelectRange(&cell, &cell, TRUE);
    EXPECT_EQ(grid.ChangedAppearance(7, 7), 1);

    // This range replaces the single cell at 7,7, so the walk below meets just its four cells, row
    // by row. SelectionWalkInit has to come before the first SelectionWalkNext.
    SPREADPOSITION a{1, 2}, b{2, 3};
    grid.SelectRange(&a, &b, TRUE);
    grid.SelectionWalkInit();
    std::vector<std::pair<long, long>> walked;
    long row = 0, col = 0;
    while (grid.SelectionWalkNext(row, col))
        walked.push_back({row, col});
    EXPECT_EQ(walked, (std::vector<std::pair<long, long>>{{1, 2}, {1, 3}, {2, 2}, {2, 3}}));
    // A corner of the range counts as inside it.
    EXPECT_TRUE(IsInside(&a, &b, &b));
    SPREADPOSITION outside{3, 3};
    EXPECT_FALSE(IsInside(&a, &b, &outside));
}

TEST(RectSelectTest, SelectingAllOfAnEmptyGridHoldsNoCell) {
    // The full range runs from row 0 to row -1. HasSelection is TRUE after SelectAll all the same,
    // so the count or the walk is what tells that no cell is covered.
    RectGrid grid(0, 4);
    grid.SelectAll(TRUE);
    EXPECT_TRUE(grid.HasSelection());
    EXPECT_EQ(grid.SelectionCount(), 0);
    grid.SelectionWalkInit();
    long row = 0, col = 0;
    EXPECT_FALSE(grid.SelectionWalkNext(row, col));
}

TEST(ScatteredSelectTest, RowsAndColumnsKindsSelectOneCellALine) {
    struct Case {
        const char* name;
        ESSTYPE type;
        SPREADPOSITION from, to;
        Cells selected;
    };
    // The rows kind picks one cell in each row on the way from one end to the other, the columns
    // kind one in each column, and the cells kind fills the block. From 0,0 to 2,4 the columns
    // kind gives five cells in rows 0, 1, 2, 2 and 2: once the last row of the range is reached,
    // the line stays there.
    const Case cases[] = {
        {"rows: a diagonal", ScatterRows, {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"rows: the same diagonal backwards", ScatterRows, {3, 3}, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"rows: the other diagonal", ScatterRows, {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {"rows: a steep line is held inside the columns",
         ScatterRows,
         {0, 0},
         {4, 1},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        {"columns", ScatterColumns, {0, 0}, {2, 4}, {{0, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"cells", ScatterCells, {1, 1}, {2, 2}, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        ScatterGrid grid(6, 6, c.type);
        // The model has a size of its own, apart from the grid's rows and cols, and it must be set
        // before cells can be selected.
        grid.Resize(6, 6);
        SPREADPOSITION from = c.from, to = c.to;
        grid.SelectRange(&from, &to, TRUE);
        EXPECT_EQ(grid.Selected(), c.selected) << c.name;
        // Cells are counted here, unlike in the rectangular model, which counts rows: the block
        // from 1,1 to 2,2 gives 4, not 2.
        EXPECT_EQ(grid.SelectionCount(), static_cast<long>(c.selected.size())) << c.name;
        EXPECT_TRUE(grid.HasSelection()) << c.name;
    }
}

TEST(ScatteredSelectTest, RowsAndColumnsKindsOnlyEverSelect) {
    ScatterGrid grid(4, 4, ScatterRows);
    grid.Resize(4, 4);
    SPREADPOSITION a{0, 0}, b{3, 3};
    grid.SelectRange(&a, &b, TRUE);
    // Neither this call nor SelectAll(FALSE) takes a cell away in the rows kind, so the diagonal's
    // four cells are still counted.
    grid.SelectRange(&a, &b, FALSE);
    grid.SelectAll(FALSE);
    EXPECT_EQ(grid.SelectionCount(), 4);
}

TEST(ScatteredSelectTest, FlagsLieColumnByColumnAndCellsOutsideAreNeverWritten) {
    ScatterGrid grid(3, 4, ScatterCells);
    grid.Resize(3, 4);
    SPREADPOSITION cell{2, 1};
    EXPECT_TRUE(grid.ToggleItem(&cell));
    EXPECT_EQ(*grid.Flags(2, 1) & 1, 1);
    // A cell's flags lie at column times the number of rows, plus the row: 1 * 3 + 2 = 5 places
    // after the first. Bit 0 is the selected bit.
    EXPECT_EQ(grid.Flags(2, 1), grid.Flags(0, 0) + 1 * 3 + 2);
    // This range lies wholly outside the 3 by 4 grid, so the count stays at the one cell toggled
    // above.
    SPREADPOSITION far1{5, 5}, far2{9, 9};
    grid.SelectRange(&far1, &far2, TRUE);
    EXPECT_EQ(grid.SelectionCount(), 1);
    EXPECT_FALSE(grid.IsItemSelected(&far1));
    EXPECT_EQ(grid.Flags(5, 5), nullptr);
    EXPECT_EQ(grid.ChangedAppearance(-1, 2), 0);
    // Cut to the grid, the range is rows 1 to 2 and columns 2 to 3. Those four cells join 2,1,
    // which stays selected because SelectRange adds to what is there.
    SPREADPOSITION straddling1{1, 2}, straddling2{4, 6};
    grid.SelectRange(&straddling1, &straddling2, TRUE);
    EXPECT_EQ(grid.Selected(), (Cells{{2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}})) << "the part inside the grid";
    // Even a resize to the same size drops the selection.
    grid.Resize(3, 4);
    EXPECT_FALSE(grid.HasSelection()) << "resizing clears";
}

TEST(ScatteredSelectTest, ClicksToggleCellsAndAppearanceFollowsTheSavedFlags) {
    ScatterGrid grid(5, 5, ScatterCells);
    grid.Resize(5, 5);
    grid.Click(1, 1, 0);
    grid.Click(3, 3, CommandKeyFlag);
    EXPECT_EQ(grid.Selected(), (Cells{{1, 1}, {3, 3}}));
    grid.SaveSelections();
    // The saved flags hold 1,1 and 3,3. Toggling takes 1,1 away (2) and adds 0,0 (1), while 3,3
    // and 4,4 are as they were, one selected and one not, and both report 0.
    SPREADPOSITION one{1, 1}, zero{0, 0};
    grid.ToggleItem(&one);
    grid.ToggleItem(&zero);
    EXPECT_EQ(grid.ChangedAppearance(1, 1), 2);
    EXPECT_EQ(grid.ChangedAppearance(0, 0), 1);
    EXPECT_EQ(grid.ChangedAppearance(3, 3), 0);
    EXPECT_EQ(grid.ChangedAppearance(4, 4), 0);
    grid.SelectAll(TRUE);
    EXPECT_EQ(grid.SelectionCount(), 25);
    grid.Click(2, 2, 0);
    EXPECT_EQ(grid.Selected(), (Cells{{2, 2}})) << "a plain click starts over";
}
