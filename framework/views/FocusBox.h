// The two small state holders that travel with every event zone as shared bases: where
// the keyboard focus box is drawn and what must be redrawn when it moves, and the
// outline of a drop target during an internal drag.
#pragma once

#include "base/BaseTypes.h"
#include "views/ViewGeometry.h"

// 0 hidden (or not wanted), 1 visible (or wanted).
using FVSTATE = int;

// The keyboard focus box. Its owner answers where its focus is; the zone's focus check
// redraws the old and the new place (the box itself is drawn by the owner's redraw).
class EFocusBoxHandler {
  public:
    // Pending changes of the box.
    static constexpr long FocusUnchanged = 0;
    static constexpr long FocusShown = 1;
    static constexpr long FocusMoved = 2;
    static constexpr long FocusHidden = -1;

    virtual ~EFocusBoxHandler() = default;
    // The owner's current focus rectangle, in view coordinates; FALSE: none.
    virtual LOGICAL GetFocusBox(CGRect& /*box*/) { return FALSE; }
    // The rectangle of the previous focus; FALSE: none.
    virtual LOGICAL GetPreviousFocusBox(CGRect& /*box*/) { return FALSE; }

    void SetFocusEnabled(FVSTATE on);
    void SetFocusVisibility(FVSTATE on) { focusVisible = on; }
    void PostFocusChange() { focusChange = FocusMoved; }
    void HideFocus();
    void ShowFocus();

    FVSTATE FocusVisible() const { return focusVisible; }
    FVSTATE FocusEnabled() const { return focusEnabled; }
    long FocusChange() const { return focusChange; }
    CGRect FocusRectangle() const { return focusRect; }

  protected:
    FVSTATE focusVisible = 0;
    FVSTATE focusEnabled = 0;
    long focusChange = FocusUnchanged;
    CGRect focusRect; // where the box was last drawn
};

// The outline of a drop target.
class EDropTargetHandler {
  public:
    virtual ~EDropTargetHandler() = default;

    long DropTargetState() const { return dropState; }
    CGRect DropTargetRectangle() const { return dropRect; }
    void SetDropTarget(long state, CGRect r) {
        dropState = state;
        dropRect = r;
    }

  protected:
    long dropState = 0; // 0 no target, 1 the outline is shown
    CGRect dropRect;
};
