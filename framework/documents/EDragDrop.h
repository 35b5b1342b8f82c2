// The mix-in through which lists and grids turn their mouse events into clicks, double
// clicks, selections and internal drags. A drag never leaves the program: when it ends
// over a view of another (or the same) document that accepts it, the dragged items are
// handed to that document one by one through the application's internal drop.
#pragma once

#include "views/EEventZone.h"
#include "documents/SelectionProcess.h"

// Option bits of a list or grid's settings word.
inline constexpr unsigned short DragSelects = 1; // a click runs the selection (lists: several rows)
inline constexpr unsigned short DragReportsDoubleClick = 2;   // double clicks (and Return) reach the owner
inline constexpr unsigned short DragItems = 4;                // the selected items can be dragged
inline constexpr unsigned short DragTracks = 8;               // a drag over no target stays with the owner
inline constexpr unsigned short DragClickKeepsSelection = 16; // a click moves the focus only
inline constexpr unsigned short DragEscapeToOwner = 32;       // Escape is left to the owner

class EDragDrop : public virtual ESelectCells, public virtual EEventZone {
  public:
    void InitializeSettings(unsigned short bits);

    virtual void OnMultipleChoice(unsigned long /*modifiers*/, void* /*cell*/) {}
    virtual void OnDelayedSelect(EPOINT /*p*/, unsigned long /*modifiers*/) {}
    // A drag starts from the press point: a source may prepare what it hands over.
    virtual void SendDragMessageInit(EPOINT /*pressPoint*/) {}
    // The source's items: FALSE when there is nothing (more) to hand over.
    virtual LOGICAL GetDropMessageInit(long& /*type*/, void*& /*data*/) { return FALSE; }
    virtual LOGICAL GetDropMessage(long& /*type*/, void*& /*data*/, void*& /*item*/) { return FALSE; }
    virtual void GetDropMessageDone(long& /*type*/, void*& /*data*/) {}

    // TRUE when the event belongs to a drag and the owner does nothing else with it.
    LOGICAL CheckForDrag(long kind, EPOINT p);
    // At the release: ends a drag or runs a postponed selection; TRUE.
    LOGICAL CheckMouseUp(EPOINT p, unsigned long modifiers);
    // TRUE when the event needs no selection (a drag within one cell, a double click).
    LOGICAL CheckDoubleClick(long kind, void* cell, void* previous);
    // Runs the selection for a click, or postpones it on a selected item of a
    // draggable owner; TRUE.
    LOGICAL CheckSelect(long kind, unsigned long modifiers, void* cell);
    // Ends a drag in progress, delivering the items to the target; FALSE without a drag.
    LOGICAL CheckDragEnd(EPOINT p);

    // The view that names the drag source to the application.
    void SetDragView(void* view) { dragView = view; }
    void* DragView() const { return dragView; }
    void SetDragType(long type) { dragType = type; }
    long DragType() const { return dragType; }
    LOGICAL Dragging() const { return dragging; }
    long DoubleClickState() const { return doubleClickState; }
    void SetDoubleClickState(long state) { doubleClickState = state; }
    LOGICAL DelayedSelection() const { return delayedSelection; }

  protected:
    void* dragView = nullptr;
    LOGICAL doubleClickOption = FALSE;
    LOGICAL selectionOption = FALSE;
    LOGICAL dragOption = FALSE;
    LOGICAL dragging = FALSE;
    LOGICAL trackingOption = FALSE;
    LOGICAL delayedSelection = FALSE;
    LOGICAL mouseSelection = TRUE; // the inverse of DragClickKeepsSelection
    LOGICAL escapeOption = FALSE;
    long doubleClickState = 0; // 1 after an event that is not a drag movement, 2 after a double click
    EPOINT pressPoint;
    long dragType = 0; // the message type announced to the application while dragging
};
