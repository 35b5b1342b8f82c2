// Editing in place: the edit state machine and the placing of the platform field.
#include "documents/ETableEdit.h"

#include "shell/InputKeys.h"
#include "base/Services.h"
#include "documents/PlatformEditField.h"
#include "views/StdDocZone.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs one edit at a time over a grid. SwitchFieldEdit finishes the edit in progress, reads the
// new cell's text through Content and gives it to StartFieldEdit, which places and loads the
// field; FinishFieldEdit hands a modified text to the owner. The flag editing says that an edit
// exists, and active that the field shows it, so a paused edit has only the first. UpdateDone runs
// MoveFieldEdit again to keep the field on its cell. The host must be installed before
// CreateChildren, which otherwise makes no field.
EditFieldHost* editFieldHost = nullptr;

// Tab leaves the edited cell to the right, and Shift-Tab to the left, as the arrows do.
void TabAsArrow(long& key, unsigned long& modifiers) {
    if (key != KeyTab) return;
    key = (modifiers & ShiftKeyFlag) ? KeyLeftArrow : KeyRightArrow;
    // Shift only chose the direction. Left set, it would reach MovementKey and HandleKeystroke2D
    // as a shifted arrow.
    modifiers &= ~ShiftKeyFlag;
}

} // namespace

void InstallEditFieldHost(EditFieldHost* host) {
    editFieldHost = host;
}

EditFieldHost* TheEditFieldHost() {
    return editFieldHost;
}

ETableEdit::~ETableEdit() {
    ETableEdit::DetachView();
}

void ETableEdit::DetachView() {
    editing = active = FALSE;
    ETable::DetachView();
}

// The bits are applied in this order, so a later one overrides EditOff. EditOff with EditWithDone
// (1 + 4 = 5) ends with editing on, inCell FALSE and a Done button: the edit line.
void ETableEdit::SetEditBehavior(int bits) {
    if (bits & EditOff) {
        editingOff = TRUE;
        inCell = FALSE;
        doneButton = FALSE;
    }
    if (bits & EditInCell) {
        editingOff = FALSE;
        inCell = TRUE;
    }
    if (bits & EditWithDone) {
        editingOff = FALSE;
        doneButton = TRUE;
    }
}

void ETableEdit::FinalPrep() {
    ETable::FinalPrep();
    editLineWidth = static_cast<double>(FieldWidth(20, '0'));
    editLineHeight = lineHeight > 0 ? 2 * static_cast<double>(spacing) * lineHeight : 0;
}

void ETableEdit::SpecialSetup() {
    if (editingOff) return;
    PostCreateChildren();
    if (!editField || inCell) return;
    // The edit line follows every layout.
    EditFieldBox(fieldFrame);
    editField->SetFrame(fieldFrame);
}

void ETableEdit::CreateChildren() {
    // A field already made ends the call, so repeated calls keep a single field.
    if (editField || editingOff || !ScrollView() || !TheEditFieldHost()) return;
    editField = TheEditFieldHost()->MakeEditField(ScrollView(), this);
    if (!editField) return;
    if (!inCell) {
        EditFieldBox(fieldFrame);
        editField->SetFrame(fieldFrame);
        editField->SetVisible(TRUE);
    }
    if (doneButton && !inCell) {
        CGRect button;
        DoneButtonBox(button);
        editField->AddDoneButton(button);
    }
}

void ETableEdit::EditFieldBox(CGRect& box) {
    // Centres a field one row high in the edit line. With AboveTable 60, a line of 40 and rows of
    // 20, y is 60 - 40 + 10 = 30, and the field ends at 50.
    box = CGRect{10, AboveTable() - editLineHeight + RowHeight() / 2, editLineWidth, RowHeight()};
}

void ETableEdit::DoneButtonBox(CGRect& box) {
    // As tall as the edit line allows, up to 32 points, in the middle of the line.
    double height = std::min(32.0, std::max(editLineHeight - 2, 0.0));
    // The field ends at editLineWidth + 10, which leaves a gap of 15 before the button.
    box = CGRect{editLineWidth + 25, AboveTable() - editLineHeight / 2 - height / 2, 96, height};
}

void ETableEdit::FinishSetup() {
    if (!editingOff) SwitchFieldEdit(0, 0, TRUE);
}

void ETableEdit::ShowEditField() {
    // StartFieldEdit sets shown, so this starts an edit only while none has ever started.
    if (!editingOff && !shown) FinishSetup();
}

LOGICAL ETableEdit::OnFocusChange(long row, long col, LOGICAL force) {
    bool other = row != FocusRow() || col != FocusColumn();
    if (editingOff) return other ? TRUE : FALSE;
    if (other || force) return SwitchFieldEdit(row, col, force);
    return FALSE;
}

LOGICAL ETableEdit::SwitchFieldEdit(long row, long col, LOGICAL force) {
    if (editingOff) return TRUE;
    // With force the field's text is dropped without being tested, which is how Escape gets the
    // cell's own text back.
    if (!force && !FinishFieldEdit()) return FALSE;
    char text[TableTextSize];
    text[0] = 0;
    CELLFORMAT f;
    // Content is asked after the commit, so Return reloads what the owner now reports for the
    // cell.
    CONTENTFLAG flag = Content(row, col, text, f);
    if (flag == CellNone || flag == CellLabelColours) return TRUE;
    CutAtCharacter(text, TableTextSize);
    // The old position must last until FinishFieldEdit has run, because that redraws the cell at
    // editRow and editColumn.
    editRow = row;
    editColumn = col;
    StartFieldEdit(text, FALSE);
    return TRUE;
}

bool ETableEdit::EditCellExists() {
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    return editRow >= 0 && editRow < rows && editColumn >= 0 && editColumn < cols;
}

void ETableEdit::StartFieldEdit(const char* text, LOGICAL) {
    // Must precede MoveFieldEdit, which copies editing into active for the edit line and does
    // nothing in the cell without it.
    editing = TRUE;
    MoveFieldEdit();
    if (editField) {
        editField->SetText(text);
        editField->SelectAll();
        // Cleared after the text is loaded, so that EditFieldHasChanged reports only later
        // changes.
        editField->SetModified(FALSE);
    }
    if (active) MakeEditBoxKey(TRUE);
    shown = TRUE;
    arrowsLeave = TRUE;
    typed = FALSE;
}

void ETableEdit::MoveFieldEdit() {
    if (!inCell) {
        // The edit line does not scroll with the cells, so an edit there is never paused.
        active = editing;
        if (!editField) return;
        EditFieldBox(fieldFrame);
        editField->SetFrame(fieldFrame);
        editField->SetVisible(TRUE);
        return;
    }
    if (!editing) return;
    CGRect old = fieldFrame;
    ERECT cell = VirtualCell(editRow, editColumn);
    // A cell that scrolled out of full view, or that the table lost, pauses the edit.
    if (!EditCellExists() || !IsFullyVisible(cell)) {
        // Read before active and the visibility are cleared below; a field that was already hidden
        // leaves nothing to repaint.
        bool wasShown = active && editField && editField->IsVisible();
        active = FALSE;
        if (!editField) return;
        bool hadKeys = editField->HasKeys();
        editField->SetVisible(FALSE);
        if (hadKeys) editField->TakeKeys(FALSE);
        if (wasShown) {
            ERECT stale =
                UnmapRect(CGRect{old.x + VisibleRect().x, old.y + VisibleRect().y, old.width, old.height});
            InvalidateBox(&stale);
        }
        return;
    }
    CGRect visible = VisibleRect();
    CGRect box = RemapRect(cell);
    // From table to visible coordinates: a cell at y 340 with the visible part starting at 300
    // puts the field at 40.
    fieldFrame = CGRect{box.x - visible.x, box.y - visible.y, box.width, box.height};
    bool resumed = !active;
    active = TRUE;
    if (!editField) return;
    // An edit that comes back into view while the grid has the keyboard takes the keys.
    if (resumed && FocusEnabled()) MakeEditBoxKey(TRUE);
    bool moved = fieldFrame.x != old.x || fieldFrame.y != old.y;
    editField->SetFrame(fieldFrame);
    editField->SetVisible(TRUE);
    if (moved && old.width > 0) {
        // The field's old place on screen, turned back into table coordinates with the present
        // scroll position: y 50 under an origin of 200 repaints from 250.
        ERECT stale = UnmapRect(CGRect{old.x + visible.x, old.y + visible.y, old.width, old.height});
        InvalidateBox(&stale);
    }
}

// A refused text returns before any flag changes, so the edit goes on as it was. The test is on
// editing, not active, so a paused edit is committed too.
LOGICAL ETableEdit::FinishFieldEdit() {
    if (editing && editField && editField->IsModified()) {
        char text[EditTextLimit + 1];
        // The owner works on this copy. CheckFieldEdit may change it, and PostEditResults then
        // gets the changed text.
        CopyBounded(text, sizeof text, editField->Text().c_str());
        if (!CheckFieldEdit(text)) return FALSE;
        PostEditResults(text);
    }
    if (inCell && editing) {
        ReDisplayCell(editRow, editColumn);
        if (editField) editField->SetVisible(FALSE);
    }
    MakeEditBoxKey(FALSE);
    failed = FALSE;
    editing = active = FALSE;
    return TRUE;
}

LOGICAL ETableEdit::EditFieldHasChanged() {
    return editing && editField && editField->IsModified() ? TRUE : FALSE;
}

void ETableEdit::MakeEditBoxKey(LOGICAL on) {
    if (editField) editField->TakeKeys(on);
}

void ETableEdit::FailedFieldEdit() {
    ShowAlert("Bad number");
    if (editField) editField->SelectAll();
    MakeEditBoxKey(TRUE);
    failed = TRUE;
}

void ETableEdit::EditActivate() {
    if (active) MakeEditBoxKey(TRUE);
    SetCursorType(0);
}

void ETableEdit::EditDeactivate() {
    MakeEditBoxKey(FALSE);
}

LOGICAL ETableEdit::SpecialEnterKey() {
    // An unchanged text answers FALSE, which leaves the key to the grid in HandleEditKeystroke.
    return EditFieldHasChanged() ? SwitchFieldEdit(editRow, editColumn, FALSE) : FALSE;
}

LOGICAL ETableEdit::SpecialEscapeKey() {
    return EditFieldHasChanged() ? SwitchFieldEdit(editRow, editColumn, TRUE) : FALSE;
}

LOGICAL ETableEdit::Verify() {
    // Nothing changed means nothing to refuse, hence TRUE here where the Return and Escape methods
    // answer FALSE.
    return EditFieldHasChanged() ? SwitchFieldEdit(editRow, editColumn, FALSE) : TRUE;
}

// Code 0 stays in the field, 1, 2, 5 and 6 always leave it, and the remaining codes, such as 3 and
// 4, leave only while arrowsLeave is set.
LOGICAL ETableEdit::ExitOnMovement(long code) {
    if (code == 0) return FALSE;
    if (code == 1 || code == 2 || code == 5 || code == 6) return TRUE;
    return arrowsLeave;
}

LOGICAL ETableEdit::DoKeyActivity(long kind, long key, unsigned long modifiers) {
    // A paused edit has active FALSE, so the grid gets the keys although editing is still TRUE.
    return active ? HandleEditKeystroke(key, modifiers) : HandleKeystroke2D(kind, key, modifiers);
}

LOGICAL ETableEdit::HandleEditKeystroke(long key, unsigned long modifiers) {
    TabAsArrow(key, modifiers);
    long code = MovementKey(key, modifiers);
    // 11 and 12 are named here because ExitOnMovement would keep them in the field when
    // arrowsLeave is FALSE.
    if (code != 11 && code != 12 && !ExitOnMovement(code)) {
        if (!IsTypingKey(key, modifiers) || !editField) return FALSE;
        editField->TypeKey(key, modifiers);
        MakeEditBoxKey(TRUE);
        typed = TRUE;
        return TRUE;
    }
    if (code == 12 && SpecialEscapeKey()) return TRUE;
    if (code == 11 && SpecialEnterKey()) return TRUE;
    return HandleKeystroke2D(0, key, modifiers);
}

LOGICAL ETableEdit::FieldKey(long key, unsigned long modifiers) {
    TabAsArrow(key, modifiers);
    long code = MovementKey(key, modifiers);
    if (code == 11) return SpecialEnterKey();
    if (code == 12) return SpecialEscapeKey();
    if (code < 1 || code > 6 || !ExitOnMovement(code)) return FALSE;
    // The answer is not used: the key counts as taken even if the focus stays, so the field does
    // not act on it as well.
    HandleKeystroke2D(0, key, modifiers);
    CheckFocusSituation(FALSE);
    return TRUE;
}

LOGICAL ETableEdit::MouseInEdit(long kind, unsigned long, EPOINT p) {
    if (!editField || !editField->IsVisible()) return FALSE;
    CGPoint at = RemapPoint(p);
    CGRect visible = VisibleRect();
    // fieldFrame is in visible coordinates, so the scroll origin is taken off first. The right and
    // bottom edges are outside: x 10 with width 100 covers 10 up to, but not including, 110.
    double x = at.x - visible.x, y = at.y - visible.y;
    if (x < fieldFrame.x || y < fieldFrame.y || x >= fieldFrame.MaxX() || y >= fieldFrame.MaxY())
        return FALSE;
    if (kind == MouseClickKind) {
        MakeEditBoxKey(TRUE);
        clicksAreEaten = TRUE;
    }
    return TRUE;
}

LOGICAL ETableEdit::SpecialMouseCheck(long kind, unsigned long modifiers, EPOINT p) {
    return MouseInEdit(kind, modifiers, p);
}

void ETableEdit::UpdateDone(ERECT r) {
    ETable::UpdateDone(r);
    // Comes after the grid's own update, since the cell may have scrolled and the field must be
    // moved, paused or resumed.
    MoveFieldEdit();
}

void ETableEdit::AdjustFocusBox(ERECT& box) {
    if (editingOff || !inCell) return;
    box.top -= 1;
    box.left -= 1;
    box.bottom += 1;
    box.right += 1;
}

LOGICAL ETableEdit::DrawCheck(CGRect cell) {
    if (!inCell || !active || !editField) return TRUE;
    CGRect visible = VisibleRect();
    // Repeats the subtraction of MoveFieldEdit, so the exact comparison matches the cell under the
    // field. That cell alone answers FALSE.
    return cell.x - visible.x == fieldFrame.x && cell.y - visible.y == fieldFrame.y ? FALSE : TRUE;
}
