// The two-dimensional documents: a window whose body is a grid with header lines above
// it, an optional edit line, movement between cells with type-ahead, a numeric find over
// the cells' values, a drop-position box and the menu state of a table window. The
// hybrid document turns the grid into a list of records: its selection is a set of
// whole rows kept in an index list, a row is drawn selected across all its columns,
// Return, Escape and Space act on rows, and a double click or Return reaches the
// subclass as DoDoubleClick.
#pragma once

#include "documents/ESelectDocument.h"
#include "documents/ETableEditDocument.h"

// Bits of the display options word.
inline constexpr unsigned short DisplayNoEditing = 1;
inline constexpr unsigned short DisplayReturnDown = 32;
inline constexpr unsigned short DisplayReturnRight = 64; // without DisplayReturnDown

// The text GetHeader writes holds this many bytes.
inline constexpr size_t HeaderLineSize = 264;

class ETwoDDisplayDocument : public ETableEditDocument,
                             public virtual EDragDrop,
                             public virtual EMultipleChoice {
  public:
    // withDoneButton goes to the table-edit document; options is the display options
    // word, dragOptions the settings word of the drag part.
    ETwoDDisplayDocument(LOGICAL withDoneButton, unsigned short options, unsigned short dragOptions);

    void OnUpdate() override;
    void FinalPrep() override;
    void OnActivation() override;
    void OnDeactivation() override;
    void AdjustStandardMenus() override;
    void OnLayoutChange() override;
    virtual void DoDoubleClick(long /*row*/, long /*col*/) {}
    void DoFind() override;
    // Type-ahead first, then the grid's movement.
    LOGICAL HandleKeystroke2D(long kind, long key, unsigned long modifiers) override;
    // Header line text (HeaderLineSize bytes); none by default.
    virtual void GetHeader(long /*line*/, char* /*text*/) {}
    // 1 with the number a cell holds; -2 (and the missing value) for none.
    virtual long CellValue(long row, long col, double& value);

    // The drop-position box at the cell under p (zone coordinates); wide spans the
    // data area from edge to edge.
    void ShowDragBox(EPOINT p, LOGICAL show, LOGICAL wide);
    using ETable::ShowDragBox;
    // Moves the focus to the cell with the smallest (largest) valid value.
    void FindExtreme(LOGICAL largest);

    unsigned short Options() const { return optionWord; }

  protected:
    unsigned short optionWord; // the display options
};

class EHybridDocument : public ETwoDDisplayDocument,
                        public virtual ESelectDocument,
                        public virtual ESelectCellsInteger {
  public:
    EHybridDocument(LOGICAL withDoneButton, unsigned short options, unsigned short dragOptions);

    void AdjustStandardMenus() override;
    long ChangedAppearance(long row, long col) override;
    void CopyFocus(void* cell) override { *static_cast<long*>(cell) = FocusRow(); }
    LOGICAL SameFocus(void* a, void* b) override {
        return *static_cast<long*>(a) == *static_cast<long*>(b) ? TRUE : FALSE;
    }
    LOGICAL SpecialMovementKey(long code) override;
    LOGICAL DoMouseActivity(long kind, unsigned long modifiers, EPOINT p) override;
    // Invalidates one row across the whole data area.
    void DrawSingleRow(long row) { ETable::DrawSingleRow(row); }
    // A row found by a search: it alone is selected, the focus goes to its cell in col,
    // scrolled into view, and the window shows it at once.
    void ShowFoundRow(long row, long col);
};
