// Scroll axes count a view's content in items (rows of a list, rows or columns of a
// table) instead of points. The bare axis keeps a range of item positions, the item at
// the top of the view, a step and a page size; the focus axis adds the item the keys
// move and keeps it in view; the view axes bind an axis to a zone's scroll view, turn
// items into points and move the view, which scrolls by copying what stays visible.
#pragma once

#include "views/EDisplay.h"
#include "views/EEventZone.h"
#include "views/FocusBox.h"

// Where a moved focus is placed: just into view, with a margin of one item, at the same
// distance from the top as the previous focus, or without scrolling at all.
using SCREENPOSITION = int;
inline constexpr SCREENPOSITION JustInView = 0, OneItemMargin = 1, SameDistance = 2, NoScrolling = 3;

class EScrollObject {
  public:
    virtual ~EScrollObject() = default;

    virtual void SetInitialRange(long lastTopPosition, long first);
    // Axes whose items differ in size answer per position.
    virtual long PageSizeUp(long /*at*/) { return pageSize; }
    virtual long PageSizeDown(long /*at*/) { return pageSize; }
    virtual void SetAnchor(long n) { topItem = n; }
    virtual void MoveScrollTo(long n) { SetAnchor(n); }
    // A scroll operation (1 line up, 2 line down, 3 page up, 4 page down, 5 thumb to
    // value, 6 to the top, 7 to the bottom); TRUE when the top changed.
    virtual LOGICAL HandleControlMouse(long operation, long value);
    // Brings the platform scroller in step with the axis.
    virtual void UpdateControl() {}

    void SetMaximumRange(long lastTopPosition) { lastTop = lastTopPosition; }
    void SetMinimumVirtual(long first);
    // The last item becomes the end of n's step group.
    void SetMaximumVirtual(long n);
    void SetPagesize(long n);
    void FixMaximumRange();
    void SetStep(long n);

    void ScrollTo(long n) { MoveScrollTo(n); }
    void ScrollToTop() { MoveScrollTo(minimum); }
    void ScrollToBottom() { MoveScrollTo(lastTop); }
    void ScrollUp() { MoveScrollTo(topItem - step); }
    void ScrollDown() { MoveScrollTo(topItem + step); }
    void ScrollPageUp() { MoveScrollTo(topItem - PageSizeUp(topItem)); }
    void ScrollPageDown() { MoveScrollTo(topItem + PageSizeDown(topItem)); }
    long MouseValue(long v) { return v; }
    long ActualToVirtual(long v) { return v; }
    long VirtualToActual(long v) { return v; }

    long Minimum() const { return minimum; }
    long LastTop() const { return lastTop; }
    long LastItem() const { return lastItem; }
    long Top() const { return topItem; }
    long Step() const { return step; }
    long PageSize() const { return pageSize; }
    SpecificView* ItsView() const { return itsView; }
    int ItsDirection() const { return direction; }

  protected:
    long minimum = 0;
    long lastTop = 0; // the last allowed top position: the last item is then in view
    long lastItem = 0;
    long topItem = 0;
    long step = 1;
    long pageSize = 0;
    SpecificView* itsView = nullptr;
    int direction = HorizontalDirection;
};

class EFocusObject : public EScrollObject, public virtual EFocusBoxHandler {
  public:
    void SetInitialRange(long lastTopPosition, long first) override;
    // Moves the focus to the item clamped to the range, scrolls as where says, and has
    // the focus box redrawn when the focus changed.
    virtual void SetFocusItem(long item, SCREENPOSITION where);

    void AdjustView(SCREENPOSITION where);
    void FixFocus();
    void PutInView(long item);
    void MoveUp() { SetFocusItem(focusItem - 1, SameDistance); }
    void MoveDown() { SetFocusItem(focusItem + 1, SameDistance); }
    void MovePageUp() { SetFocusItem(focusItem - PageSizeUp(topItem), SameDistance); }
    void MovePageDown() { SetFocusItem(focusItem + PageSizeDown(topItem), SameDistance); }
    void MoveToTop() { SetFocusItem(minimum - 1, JustInView); }
    void MoveToBottom() { SetFocusItem(lastItem + 1, OneItemMargin); }
    void MovePageTo(long item) { SetFocusItem(item, OneItemMargin); }
    // Moves the focus for the movement keys (left and right are taken without moving);
    // FALSE for any other key.
    LOGICAL KeystrokeMovement(long key, unsigned long modifiers);

    long FocusItem() const { return focusItem; }
    long PreviousFocusItem() const { return previousFocusItem; }

  protected:
    long focusItem = 0;
    long previousFocusItem = 0;
};

// An axis bound to a zone's scroll view; positions are in points of the zone.
class EViewScroll : public EFocusObject, public virtual EDisplay, public virtual EEventZone {
  public:
    virtual void SetRect(ERECT r) { viewRect = r; }
    virtual void InvalidateAll(LOGICAL);
    virtual long GetDrawBase() { return topItem; }
    // The view rectangle without the strip of d points where scrolling starts, and that
    // strip; the directional axes answer them.
    virtual ERECT InvalidateAllButTop(double) { return viewRect; }
    virtual ERECT InvalidateJustTheTop(double) { return ERECT{}; }
    virtual void ScrollRect(ERECT, double) {}
    virtual double Position(long item) { return static_cast<double>(item) * itemSize; }
    virtual double Delta(long items) { return static_cast<double>(items / step) * itemSize; }
    virtual double IDelta(long points) {
        return static_cast<double>(step) * (static_cast<double>(points) / itemSize);
    }
    virtual double DeltaX(long from, long to) { return Delta(to - from); }
    // The size the view needs so that every top position from `from` on can be shown.
    virtual double RequiredRange(long from, long to);
    // Moves the view from one top item to another; the generic axis does nothing.
    virtual void MoveScroll(long, long) {}

    void MoveScrollTo(long n) override;
    // Records a position without moving the view.
    void UpdateScroll(long n);
    void UpdateControl() override;
    // Binds the axis and its display to a scroll view (none: unbound).
    void SetView(SpecificView* view);

    void SetItemSize(double points);
    double ItemSize() const { return itemSize; }
    void SetLabelSpace(double points) { labelSpace = points; }
    double LabelSpace() const { return labelSpace; }
    void SetVirtualRect(ERECT r) { virtualRect = r; }
    ERECT VirtualRect() const { return virtualRect; }
    ERECT ViewRect() const { return viewRect; }

  protected:
    long ClampedPosition(long n) const;

    ERECT viewRect;        // the area the axis scrolls, in zone coordinates
    double itemSize = 1.0; // points per item
    double labelSpace = 0; // points before the first scrolled item (labels)
    ERECT virtualRect;     // the whole scrollable extent
};

class HViewScroll : public EViewScroll {
  public:
    HViewScroll() { direction = HorizontalDirection; }
    ERECT InvalidateAllButTop(double d) override;
    ERECT InvalidateJustTheTop(double d) override;
    void ScrollRect(ERECT r, double d) override;
    void MoveScroll(long from, long to) override;
    // The area that scrolls sideways starts at the labels' top left corner.
    virtual void RepositionBar(ERECT* labels);
};

class VViewScroll : public EViewScroll {
  public:
    VViewScroll() { direction = VerticalDirection; }
    ERECT InvalidateAllButTop(double d) override;
    ERECT InvalidateJustTheTop(double d) override;
    void ScrollRect(ERECT r, double d) override;
    void MoveScroll(long from, long to) override;
    // The area that scrolls up and down starts at the labels' top left corner.
    virtual void RepositionBar(ERECT* labels);
};
