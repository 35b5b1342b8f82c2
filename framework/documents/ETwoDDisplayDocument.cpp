// The two-dimensional and hybrid documents.
#include "documents/ETwoDDisplayDocument.h"

#include "shell/CommandCodes.h"
#include "shell/MenuItems.h"
#include "base/Missing.h"
#include "base/Precision.h"
#include "base/Services.h"
#include "shell/ValueFindDialog.h"

#include <cmath>

// Runs a grid window on top of the table classes. Option bits set editing and the return direction
// at construction, FinalPrep reserves the space above the table, and the layout, update and
// activation handlers keep the grid and its focus box in step. The numeric find and the extreme
// search both read the grid through the virtual CellValue, then move the focus with ChangeFocus
// and follow it with CheckFocusSituation. The hybrid document builds on this: keys and double
// clicks act on the focus cell, through the row selection or DoDoubleClick.
ETwoDDisplayDocument::ETwoDDisplayDocument(LOGICAL withDoneButton, unsigned short displayOptions,
                                           unsigned short dragOptions)
    : ETableEditDocument(withDoneButton), optionWord(displayOptions) {
    if (optionWord & DisplayNoEditing) SetEditBehavior(EditOff);
    // Down wins when both bits are set: a word of 96 (32 + 64) gives ReturnDown. With neither bit
    // the direction is left as the base class set it.
    if (optionWord & DisplayReturnDown)
        SetReturnDirection(ReturnDown);
    else if (optionWord & DisplayReturnRight)
        SetReturnDirection(ReturnRight);
    InitializeSettings(dragOptions);
}

void ETwoDDisplayDocument::FinalPrep() {
    ETableEdit::FinalPrep();
    double above = HeaderSpace();
    // The edit line takes up room only when editing is on, so a display-only window starts its
    // table directly under the headers.
    if (!EditingOff()) above += EditLineHeight();
    SetAboveTable(above);
    if (!EditingOff()) PostCreateChildren();
    OnLayoutChange();
}

void ETwoDDisplayDocument::OnUpdate() {
    char text[HeaderLineSize];
    for (long line = 0; line < HeaderCount(); ++line) {
        // GetHeader may write nothing, as its default does, so the buffer is emptied for each
        // line; otherwise the previous line's text would be drawn again.
        text[0] = 0;
        GetHeader(line, text);
        // Ends the text inside the buffer even if an override filled all HeaderLineSize bytes.
        text[HeaderLineSize - 1] = 0;
        DrawHeaderLine(line, text);
    }
    if (!EditingOff()) ShowEditField();
    Paint();
}

void ETwoDDisplayDocument::OnLayoutChange() {
    ERECT r;
    UsableRect(&r);
    SetTableRect(r);
    // A window filled or resized after its activation shows its focus box now.
    CheckFocusSituation(TRUE);
}

void ETwoDDisplayDocument::OnActivation() {
    ETableEditDocument::OnActivation();
    // Without the focus box flag the activation ends here and no focus is shown.
    if (!FocusBoxFlag()) return;
    ShowFocus();
    CheckFocusSituation(FALSE);
}

void ETwoDDisplayDocument::OnDeactivation() {
    ETableEditDocument::OnDeactivation();
    HideFocus();
    CheckFocusSituation(FALSE);
}

void ETwoDDisplayDocument::AdjustStandardMenus() {
    // Only these three commands start out enabled. A subclass that supports one of those below has
    // to enable it after calling this method, or the call turns it off again.
    for (long code : {CmdPrint, CmdClose, CmdFind})
        SetMenuItemEnabled(code, TRUE);
    for (long code : {CmdSave, CmdSaveAs, CmdCut, CmdCopy, CmdCopySpecial, CmdPaste, CmdClear, CmdSelectAll,
                      CmdFindNext, CmdReplace})
        SetMenuItemEnabled(code, FALSE);
}

LOGICAL ETwoDDisplayDocument::HandleKeystroke2D(long kind, long key, unsigned long held) {
    // The type-ahead sees each key before the grid does. Answer 1 drops the collected search and
    // reports the key as not handled, 0 searches and consumes the key, and other answers pass it
    // on to the grid's own movement.
    switch (NavigatorKeystroke(key, held)) {
    case 1:
        NavigatorClear();
        return FALSE;
    case 0:
        NavigatorSearch();
        return TRUE;
    default:
        return ETable::HandleKeystroke2D(kind, key, held);
    }
}

long ETwoDDisplayDocument::CellValue(long, long, double& value) {
    // Until a subclass overrides this, no cell answers 1, so DoFind ends in its alert and
    // FindExtreme leaves the focus alone.
    value = missing;
    return -2;
}

void ETwoDDisplayDocument::DoFind() {
    double wanted = 0;
    if (!GetFindValue(wanted)) return;
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < cols; ++c) {
            double value = 0;
            // Cells without a number are passed over. A missing wanted value matches nothing, so
            // the scan runs out and ends in the alert.
            if (CellValue(r, c, value) != 1 || !valid(value) || !valid(wanted)) continue;
            // Compares by the difference relative to the wanted number rather than by ==, so
            // rounding in a computed cell need not hide a match. The scan goes row by row and
            // stops at the first hit.
            if (!noPrecision(value - wanted, wanted)) continue;
            ChangeFocus(r, c, FALSE);
            CheckFocusSituation(FALSE);
            return;
        }
    }
    ShowAlert("Not found");
}

void ETwoDDisplayDocument::FindExtreme(LOGICAL largest) {
    long rows = 0, cols = 0;
    GetDimensions(rows, cols);
    bool found = false;
    double best = 0;
    long bestRow = 0, bestCol = 0;
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < cols; ++c) {
            double value = 0;
            if (CellValue(r, c, value) != 1 || !valid(value)) continue;
            // Equal values do not replace the best one, so the first in row order wins: for 3, 7,
            // 7 the largest is the first 7. The found flag lets the first valid cell in whatever
            // its value, since best starts at a plain 0.
            if (found && (largest ? value <= best : value >= best)) continue;
            found = true;
            best = value;
            bestRow = r;
            bestCol = c;
        }
    }
    if (!found) return;
    ChangeFocus(bestRow, bestCol, FALSE);
    CheckFocusSituation(FALSE);
}

void ETwoDDisplayDocument::ShowDragBox(EPOINT p, LOGICAL show, LOGICAL wide) {
    long row = 0, col = 0;
    if (!PtToCell(p, row, col, FALSE)) return;
    ERECT box;
    // A point outside the cells, or a cell without a rectangle, draws nothing.
    if (!CellRect(row, col, box, FALSE)) return;
    if (wide) {
        box.left = FieldOrigin().h;
        UnusedSpaceH(box);
    }
    ETable::ShowDragBox(box, show);
}

// ---- the hybrid document

EHybridDocument::EHybridDocument(LOGICAL withDoneButton, unsigned short displayOptions,
                                 unsigned short dragOptions)
    : ETwoDDisplayDocument(withDoneButton, displayOptions, dragOptions) {}

void EHybridDocument::AdjustStandardMenus() {
    ETwoDDisplayDocument::AdjustStandardMenus();
}

long EHybridDocument::ChangedAppearance(long row, long) {
    // The column is ignored because selection belongs to whole rows. Rows outside 0 to Count() - 1
    // answer 0 without asking the list.
    return row >= 0 && row < Count() ? EList::ChangedAppearance(row) : 0;
}

LOGICAL EHybridDocument::SpecialMovementKey(long code) {
    switch (code) {
    case 11:
        if (!doubleClickOption) return FALSE;
        DoDoubleClick(FocusRow(), FocusColumn());
        return TRUE;
    case 12:
        if (escapeOption) return FALSE;
        // The selection change is bracketed by the begin and end calls; the anchor state is reset
        // after it.
        BeginSelectionProcess();
        SelectAll(FALSE);
        EndSelectionProcess();
        anchorState = 0;
        return TRUE;
    case 13:
        UnAnchoredSelect(FALSE, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void EHybridDocument::ShowFoundRow(long row, long col) {
    if (!ScrollView()) return;
    ChangeFocus(row, col, FALSE);
    UnAnchoredSelect(TRUE, FALSE);
    NotifyOfSelectionStatus();
    CheckFocusSituation(FALSE);
}

LOGICAL EHybridDocument::DoMouseActivity(long kind, unsigned long held, EPOINT p) {
    // The grid handles the click first, so the focus row and column read below already reflect it.
    LOGICAL taken = ETable::DoMouseActivity(kind, held, p);
    if (taken && DoubleClickState() == 2) DoDoubleClick(FocusRow(), FocusColumn());
    return taken;
}
