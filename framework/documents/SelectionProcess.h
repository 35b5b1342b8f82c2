// How every list and table selects: a policy that knows what a cell is and how to
// select ranges of cells, the process that turns clicks and movement keys into calls
// of the policy (plain click, Command-click toggling, Shift extending from an anchor),
// and type-ahead navigation. They are combined by virtual inheritance.
#pragma once

#include "base/BaseTypes.h"

// The selection policy; the three cells are owned by the concrete policy.
class ESelectCells {
  public:
    virtual ~ESelectCells() = default;
    virtual void CopyPointer(void* /*to*/, void* /*from*/) {}
    // x lies between a and b.
    virtual LOGICAL IsBetween(void* /*a*/, void* /*b*/, void* /*x*/) { return FALSE; }
    // Writes the owner's focus into the cell.
    virtual void CopyFocus(void* /*cell*/) {}
    virtual LOGICAL SameFocus(void* /*a*/, void* /*b*/) { return FALSE; }
    virtual LOGICAL IsItemSelected(void* /*cell*/) { return FALSE; }
    virtual void SelectAll(LOGICAL /*on*/) {}
    virtual void SelectRange(void* /*a*/, void* /*b*/, LOGICAL /*on*/) {}
    // Answers the item's new state.
    virtual LOGICAL ToggleItem(void* /*cell*/) { return FALSE; }

    void SetPointers(void* anchor, void* previous, void* focus);

  protected:
    void* anchorCell = nullptr;
    void* previousCell = nullptr;
    void* focusCell = nullptr;
};

// Cells are row numbers.
class ESelectCellsInteger : public virtual ESelectCells {
  public:
    ESelectCellsInteger();
    ESelectCellsInteger(const ESelectCellsInteger&) = delete;
    ESelectCellsInteger& operator=(const ESelectCellsInteger&) = delete;
    void CopyPointer(void* to, void* from) override;
    LOGICAL IsBetween(void* a, void* b, void* x) override;

  protected:
    long anchorRow = 0;
    long previousRow = 0;
    long focusRow = 0;
};

struct TABLECELL {
    long row;
    long column;
};

// Cells are a row and a column.
class ESelectCellsTable : public virtual ESelectCells {
  public:
    ESelectCellsTable();
    ESelectCellsTable(const ESelectCellsTable&) = delete;
    ESelectCellsTable& operator=(const ESelectCellsTable&) = delete;
    void CopyPointer(void* to, void* from) override;
    LOGICAL IsBetween(void* a, void* b, void* x) override;

  protected:
    TABLECELL anchor{};
    TABLECELL previous{};
    TABLECELL focus{};
};

// Type-ahead. NavigatorKeystroke answers 0 when it took the key (NavigatorSearch then
// gives the row to show), 1 when it reset its buffer and left the key, 2 for an
// ordinary key that is the owner's.
class ENavigator {
  public:
    virtual ~ENavigator() = default;
    virtual void NavigatorClear() {}
    virtual long NavigatorKeystroke(long /*key*/, unsigned long /*modifiers*/) { return 2; }
    virtual long NavigatorSearch() { return 0; }
};

// Type-ahead with a buffer of the characters typed so far.
class EKeyBufferNavigator : public virtual ENavigator {
  public:
    static constexpr long BufferCharacters = 30;

    void NavigatorClear() override;
    // Adds a typed character, or takes the last one off for Backspace; FALSE for a key
    // the buffer does not take (a leading blank, anything not printable ASCII). A key
    // typed after a pause starts the buffer afresh.
    LOGICAL NavigatorAddKey(long key);
    const char* NavigatorText() const { return buffer; }

  protected:
    char buffer[BufferCharacters + 1] = {};
    long length = 0;
};

// The selection process over a policy.
class EMultipleChoice : public virtual ESelectCells, public virtual ENavigator {
  public:
    virtual void SaveSelections() {}
    // Redraws what changed since SaveSelections.
    virtual void ShowSelections() {}
    virtual void NotifyOfSelectionStatus() {}
    virtual long SelectionCount() { return 0; }
    virtual LOGICAL CheckKeystroke(long /*key*/, void* /*data*/) { return FALSE; }
    virtual void ClearKeystrokeBuffer() {}

    void BeginSelectionProcess();
    void EndSelectionProcess();
    void SetSelectAnchor();
    // A plain click or a focus move: with clear the rest is deselected; unless keep,
    // the item at the focus is toggled; the anchor moves to it.
    void UnAnchoredSelect(LOGICAL clear, LOGICAL keep);
    // A Shift-click or Shift-movement: the range from the anchor to the focus.
    void AnchoredSelect(LOGICAL clear);
    void MouseSelectRange(unsigned long modifiers, LOGICAL keep);
    void KeyboardSelectRange(unsigned long modifiers);

  protected:
    LOGICAL selectMode = TRUE; // the range being made is selected (TRUE) or deselected
    long anchorState = 0;      // 0 no anchor, 1 anchor set, 2 extending
    LOGICAL hasSelection = FALSE;
    LOGICAL hadSelection = FALSE;
};
