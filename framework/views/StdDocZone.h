// The document view of an event zone: the platform's scroll view hands it the view's
// redraws, mouse, keys, scrolls, resizes and keyboard focus, in the view's coordinates
// and the framework's key codes, and it passes them to the zone and its handler.
#pragma once

#include "base/BaseTypes.h"
#include "views/ViewGeometry.h"

class EEventHandler;
class EEventZone;

// Cleared at every mouse press and drag; a child that takes a click sets it so that the
// view under it ignores the click.
extern LOGICAL clicksAreEaten;

// The view of a dialog's list box or table replaces the input operations to tell its
// dialog as well.
class StdDocZone {
  public:
    explicit StdDocZone(EEventZone* owner) : zone(owner) {}
    virtual ~StdDocZone() = default;
    StdDocZone(const StdDocZone&) = delete;
    StdDocZone& operator=(const StdDocZone&) = delete;

    void SetHandler(EEventHandler* h) { handler = h; }
    EEventHandler* Handler() const { return handler; }
    EEventZone* Zone() const { return zone; }

    // Redraws r through the handler.
    void DrawRect(CGRect r);
    // clickCount 1 is a click; any other count a double click.
    virtual void MouseDown(CGPoint p, long clickCount, unsigned long modifiers);
    void MouseDragged(CGPoint p, unsigned long modifiers);
    void MouseUp(CGPoint p, unsigned long modifiers);
    // TRUE when the zone used the key; the caller lets an unused key go on.
    virtual LOGICAL KeyDown(long key, unsigned long modifiers);
    // The view scrolled, or was resized.
    void BoundsChanged();
    void FrameChanged();
    void FocusChanged(LOGICAL gained);

  private:
    EEventZone* zone;
    EEventHandler* handler = nullptr;
};
