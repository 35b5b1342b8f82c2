// Editing in place: one text field either lies over the focus cell (in the cell) or
// sits in an edit line above the grid, optionally with a "Done" button. When the focus
// arrives at an editable cell the field is loaded with the cell's text and takes the
// keyboard; when the focus leaves, on Return, and when a dialog is accepted, a changed
// text is tested by the owner (CheckFieldEdit) and handed to it (PostEditResults);
// Escape reloads the cell's text. Texts handed over are UTF-8, at most 255 bytes, cut
// only between characters.
#pragma once

#include "documents/ETable.h"

// The most bytes of edited text the owner is handed, terminator excluded.
inline constexpr size_t EditTextLimit = 255;

// Editing styles of SetEditBehavior.
inline constexpr int EditOff = 1, EditInCell = 2, EditWithDone = 4;

class ETableEdit : public virtual ETable {
  public:
    ETableEdit() = default;
    ~ETableEdit() override;

    // ---- the owner's part
    // TRUE accepts a changed text; the default accepts none.
    virtual LOGICAL CheckFieldEdit(char* /*text*/) { return FALSE; }
    virtual void PostEditResults(char* /*text*/) {}
    virtual void DoDoneButton() {}

    // ---- the grid's hooks
    void FinalPrep() override;
    void SpecialSetup() override;
    void FinishSetup() override;
    LOGICAL DoKeyActivity(long kind, long key, unsigned long modifiers) override;
    LOGICAL OnFocusChange(long row, long col, LOGICAL force) override;
    LOGICAL SpecialMouseCheck(long kind, unsigned long modifiers, EPOINT p) override;
    void UpdateDone(ERECT r) override;
    LOGICAL SpecialEscapeKey() override;
    void AdjustFocusBox(ERECT& box) override;
    LOGICAL DrawCheck(CGRect cell) override;
    void CreateChildren() override;
    void DetachView() override;

    // ---- editing
    void SetEditBehavior(int bits);
    // Moves the edit to a cell: unless force, the edit in progress is finished first,
    // and a refused text answers FALSE (the focus stays). A cell whose Content answers
    // CellNone or CellLabelColours is not edited.
    virtual LOGICAL SwitchFieldEdit(long row, long col, LOGICAL force);
    // Return: a changed text is committed and the cell edited again.
    virtual LOGICAL SpecialEnterKey();
    // A dialog's OK: a changed text is committed; FALSE keeps the dialog open.
    LOGICAL Verify();
    LOGICAL ExitOnMovement(long code);
    void SetEditFieldChanged(LOGICAL on) { typed = on; }
    // A key typed into the field, before the field handles it: Return, Escape and the
    // movement keys that leave the field; TRUE when taken.
    LOGICAL FieldKey(long key, unsigned long modifiers);

    // ---- the platform half
    void StartFieldEdit(const char* text, LOGICAL);
    // FALSE when the owner refused the text; the edit goes on.
    LOGICAL FinishFieldEdit();
    // Places the field: over the edit cell while it is fully visible (hidden, the edit
    // paused, while it is not), or in the edit line.
    void MoveFieldEdit();
    void ShowEditField();
    LOGICAL EditFieldHasChanged();
    double EditFieldHeight() { return 2 * RowHeight(); }
    // The owner's report that the text is not acceptable.
    void FailedFieldEdit();
    void EditActivate();
    void EditDeactivate();
    LOGICAL MouseInEdit(long kind, unsigned long modifiers, EPOINT p);
    LOGICAL HandleEditKeystroke(long key, unsigned long modifiers);
    // The edit line's field and the Done button, in the view's visible coordinates.
    void EditFieldBox(CGRect& box);
    void DoneButtonBox(CGRect& box);
    // Gives the keys to the field (TRUE) or back to the grid's view.
    void MakeEditBoxKey(LOGICAL on);

    LOGICAL EditingOff() const { return editingOff; }
    LOGICAL InCell() const { return inCell; }
    LOGICAL Editing() const { return editing; }
    LOGICAL EditActive() const { return active; }
    LOGICAL Failed() const { return failed; }
    long EditRow() const { return editRow; }
    long EditColumn() const { return editColumn; }
    double EditLineHeight() const { return editLineHeight; }
    SpecificEditField* EditField() const { return editField.get(); }

  protected:
    CGRect fieldFrame;          // where the field was last placed, visible coordinates
    double editLineWidth = 0;   // 20 zeros in the display font
    double editLineHeight = 0;  // two rows
    LOGICAL typed = FALSE;      // a key was typed into the field since the edit started
    LOGICAL failed = FALSE;     // the last commit was refused
    LOGICAL editing = FALSE;    // an edit is in progress (shown or paused)
    LOGICAL active = FALSE;     // and the field shows it
    LOGICAL shown = FALSE;      // the field has been shown once
    LOGICAL inCell = TRUE;      // FALSE: the edit line
    LOGICAL doneButton = FALSE; // a Done button beside the edit line
    LOGICAL editingOff = FALSE;
    LOGICAL arrowsLeave = FALSE; // left, right, Home and End leave the field
    long editRow = 0;
    long editColumn = 0;

  private:
    // The edit cell lies within the grid's rows and columns.
    bool EditCellExists();
};
