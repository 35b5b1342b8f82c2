// Drags, double clicks and postponed selections.
#include "documents/EDragDrop.h"

#include "shell/EApplication.h"

void EDragDrop::InitializeSettings(unsigned short bits) {
    selectionOption = (bits & DragSelects) ? TRUE : FALSE;
    doubleClickOption = (bits & DragReportsDoubleClick) ? TRUE : FALSE;
    dragOption = (bits & DragItems) ? TRUE : FALSE;
    trackingOption = (bits & DragTracks) ? TRUE : FALSE;
    mouseSelection = (bits & DragClickKeepsSelection) ? FALSE : TRUE;
    escapeOption = (bits & DragEscapeToOwner) ? TRUE : FALSE;
    dragging = FALSE;
}

LOGICAL EDragDrop::CheckForDrag(long kind, EPOINT p) {
    if (kind == MouseClickKind) {
        pressPoint = p;
        delayedSelection = FALSE;
        doubleClickState = 1;
        return FALSE;
    }
    if (kind != MouseDragKind || !dragOption) {
        doubleClickState = 1;
        return FALSE;
    }
    if (!dragging) {
        // Any movement at all starts a drag; none at all does not.
        if (p.h == pressPoint.h && p.v == pressPoint.v) return FALSE;
        dragging = TRUE;
        SendDragMessageInit(pressPoint);
    }
    if (theAppl && theAppl->CheckInternalDrag(dragType, dragView)) return TRUE;
    return trackingOption ? FALSE : TRUE;
}

LOGICAL EDragDrop::CheckDragEnd(EPOINT) {
    if (!dragging) return FALSE;
    dragging = FALSE;
    // The arrow comes back however the drop ends, also when a target raises an error.
    struct ArrowAgain {
        EDragDrop* owner;
        ~ArrowAgain() { owner->SetCursorType(0); }
    } arrow{this};
    long type = dragType;
    void* data = nullptr;
    if (!theAppl || !GetDropMessageInit(type, data) || !theAppl->SendInternalDropInit(type, dragView)) {
        // A target shown during the drag loses its highlight.
        if (theAppl) theAppl->CheckInternalDragOver(type, dragView, nullptr, EPOINT{});
        return TRUE;
    }
    theAppl->StartWaiting();
    void* item = nullptr;
    while (GetDropMessage(type, data, item))
        theAppl->SendInternalDropMessage(type, dragView, item);
    theAppl->SendInternalDropDone(type, dragView, data);
    GetDropMessageDone(type, data);
    theAppl->EndWaiting();
    return TRUE;
}

LOGICAL EDragDrop::CheckMouseUp(EPOINT p, unsigned long modifiers) {
    // A postponed selection lasts until the release; a drag since the press drops it.
    bool postponed = delayedSelection;
    delayedSelection = FALSE;
    if (!CheckDragEnd(p) && postponed) OnDelayedSelect(p, modifiers);
    return TRUE;
}

LOGICAL EDragDrop::CheckDoubleClick(long kind, void* cell, void* previous) {
    if (kind == MouseDragKind) return SameFocus(cell, previous);
    if (kind != MouseDoubleClickKind) return FALSE;
    if (SameFocus(cell, previous)) {
        doubleClickState = 2;
        return TRUE;
    }
    return doubleClickState == 2 ? TRUE : FALSE;
}

LOGICAL EDragDrop::CheckSelect(long kind, unsigned long modifiers, void* cell) {
    if (dragging) return TRUE;
    if (kind == MouseClickKind && dragOption && IsItemSelected(cell)) {
        delayedSelection = TRUE;
        return TRUE;
    }
    if (selectionOption) OnMultipleChoice(modifiers, cell);
    return TRUE;
}
