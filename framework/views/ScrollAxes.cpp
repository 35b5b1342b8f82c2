// Scroll and focus axes.
#include "views/ScrollAxes.h"

#include "base/Errors.h"
#include "shell/InputKeys.h"

#include <algorithm>

namespace {

// The remainder that is never negative, for positions below the minimum.
long Modulo(long a, long b) {
    // The % operator takes the sign of a: -3 % 5 is -3, which becomes 2. b must be positive.
    long r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

void EScrollObject::SetInitialRange(long lastTopPosition, long first) {
    minimum = first;
    lastTop = lastTopPosition;
    topItem = first;
}

LOGICAL EScrollObject::HandleControlMouse(long operation, long value) {
    // The answer tells whether the top item changed, so a request that leaves it in place answers
    // FALSE.
    long before = topItem;
    switch (operation) {
    case 1:
        MoveScrollTo(topItem - step);
        break;
    case 2:
        MoveScrollTo(topItem + step);
        break;
    case 3:
        MoveScrollTo(topItem - PageSizeUp(topItem));
        break;
    case 4:
        MoveScrollTo(topItem + PageSizeDown(topItem));
        break;
    case 5:
        MoveScrollTo(ActualToVirtual(value));
        break;
    case 6:
        MoveScrollTo(minimum);
        break;
    case 7:
        MoveScrollTo(lastTop);
        break;
    default:
        return FALSE;
    }
    return topItem != before ? TRUE : FALSE;
}

void EScrollObject::SetMinimumVirtual(long first) {
    minimum = first;
    // The last item is rounded relative to the minimum, so it must be worked out again.
    SetMaximumVirtual(lastItem);
}

void EScrollObject::SetMaximumVirtual(long n) {
    // Rounds n up to the end of its step group: with minimum 0 and step 3, both 7 and 8 give 8,
    // the end of group 6 to 8.
    lastItem = n + step - Modulo(n - minimum, step) - 1;
    FixMaximumRange();
}

void EScrollObject::SetPagesize(long n) {
    pageSize = n;
    FixMaximumRange();
}

void EScrollObject::FixMaximumRange() {
    long page = PageSizeUp(lastItem + 1);
    // With minimum 0, step 1, last item 9 and a page of 4, v is 6 and the last page shows 6 to 9.
    // If the page holds more than all items, lastTop falls below minimum, which ClampedPosition
    // handles.
    long v = lastItem - page - minimum + step;
    lastTop = minimum + v - (v % step); // rounded towards zero to a multiple of the step
}

void EScrollObject::SetStep(long n) {
    // Modulo and FixMaximumRange divide by the step, so it must be at least 1.
    if (n < 1) OurBad(__FILE__, __LINE__);
    step = n;
}

void EFocusObject::SetInitialRange(long lastTopPosition, long first) {
    EScrollObject::SetInitialRange(lastTopPosition, first);
    focusItem = first;
    previousFocusItem = first;
}

void EFocusObject::SetFocusItem(long item, SCREENPOSITION where) {
    // The minimum is applied last, so it wins when the range is empty.
    long clamped = std::max(std::min(item, lastItem), minimum);
    // The previous focus stays the last other item, where the box was last drawn.
    if (clamped != focusItem) previousFocusItem = focusItem;
    long before = focusItem;
    focusItem = clamped;
    // AdjustView reads both the new and the previous focus item, so both must be set before it.
    if (where != NoScrolling) AdjustView(where);
    if (focusItem != before) PostFocusChange();
}

// Does nothing while the focus is on the page. Otherwise, with top 10, page 5 and focus 20,
// OneItemMargin scrolls to 19; SameDistance with a previous focus of 12 keeps the distance of 2
// and scrolls to 18.
void EFocusObject::AdjustView(SCREENPOSITION where) {
    long page = PageSizeDown(topItem);
    if (focusItem >= topItem && focusItem < topItem + page) return;
    long margin = 0;
    if (where == OneItemMargin) {
        margin = 1;
    } else if (where == SameDistance) {
        margin = previousFocusItem - topItem;
        if (margin < 0 || margin >= page) margin = 1;
    }
    long t = std::min(std::max(focusItem - margin, minimum), lastTop);
    // Pages can differ in length by position; if the one at t would not reach the focus item, that
    // item itself becomes the top.
    MoveScrollTo(focusItem < t + PageSizeDown(t) ? t : focusItem);
}

void EFocusObject::FixFocus() {
    // Unlike SetFocusItem, this neither records a previous item nor marks a focus change.
    focusItem = std::max(std::min(focusItem, lastItem), minimum);
}

void EFocusObject::PutInView(long item) {
    long page = PageSizeDown(topItem);
    if (item >= topItem && item < topItem + page) return;
    // An item above the page becomes the top one, an item below it the bottom one: with page 5,
    // item 20 scrolls to 16.
    if (item < topItem)
        MoveScrollTo(item);
    else
        MoveScrollTo(item + 1 - page);
}

LOGICAL EFocusObject::KeystrokeMovement(long key, unsigned long modifiers) {
    switch (MovementKey(key, modifiers)) {
    case 1:
        MoveUp();
        return TRUE;
    case 2:
        MoveDown();
        return TRUE;
    // These two movements count as handled but move nothing.
    case 3:
    case 4:
        return TRUE;
    case 5:
        MovePageUp();
        return TRUE;
    case 6:
        MovePageDown();
        return TRUE;
    case 7:
        MoveToTop();
        return TRUE;
    case 8:
        MoveToBottom();
        return TRUE;
    default:
        return FALSE;
    }
}

void EViewScroll::InvalidateAll(LOGICAL) {
    InvalidateBox(&viewRect);
}

double EViewScroll::RequiredRange(long from, long to) {
    return std::max(0.0, DeltaX(from, to - PageSizeUp(to))) + labelSpace;
}

long EViewScroll::ClampedPosition(long n) const {
    if (lastTop < minimum) return minimum;
    n = std::max(std::min(n, lastTop), minimum);
    // The last allowed top is used even off the step grid.
    if (n < lastTop) n -= (n - minimum) % step;
    return n;
}

void EViewScroll::MoveScrollTo(long n) {
    n = ClampedPosition(n);
    // Even without a move the scroller is refreshed, since the range or the visible size may have
    // changed.
    if (n != topItem)
        MoveScroll(topItem, n);
    else
        UpdateControl();
}

void EViewScroll::UpdateScroll(long n) {
    // Sets the position without asking the view to scroll, unlike MoveScrollTo.
    SetAnchor(ClampedPosition(n));
    UpdateControl();
}

void EViewScroll::UpdateControl() {
    if (!itsView) return;
    CGRect extent = RemapRect(virtualRect);
    CGRect visible = itsView->DocumentVisibleRect();
    double visibleSize = direction == HorizontalDirection ? visible.width : visible.height;
    itsView->SetDocumentExtent(direction, direction == HorizontalDirection ? extent.width : extent.height);
    // The fixed labels do not scroll, so a page is the visible size less their space: 200 with
    // labels of 20 gives 180, and never below 0.
    itsView->SetScrollAmounts(direction, Delta(step), std::max(0.0, visibleSize - labelSpace));
}

void EViewScroll::SetView(SpecificView* view) {
    // Scrolling and drawing must use the same view, so both references change together.
    itsView = view;
    SetDisplayReference(view);
}

void EViewScroll::SetItemSize(double points) {
    // Written as a negation so that a NaN is caught as well as zero and negative sizes.
    if (!(points > 0)) OurBad(__FILE__, __LINE__);
    itemSize = points;
}

ERECT HViewScroll::InvalidateAllButTop(double d) {
    ERECT r = viewRect;
    r.left += d;
    return r;
}

ERECT HViewScroll::InvalidateJustTheTop(double d) {
    return ERECT{viewRect.top, viewRect.left, viewRect.bottom, viewRect.left + d};
}

void HViewScroll::ScrollRect(ERECT r, double d) {
    ScrollBox(RectToOSRECT(r), d, 0);
}

void HViewScroll::MoveScroll(long, long to) {
    // Without a view the anchor is set directly. With one, the view scrolls and reports back to
    // the document view, and the vertical origin is passed on unchanged.
    if (!itsView) {
        SetAnchor(to);
        return;
    }
    CGRect visible = itsView->DocumentVisibleRect();
    itsView->ScrollClipTo(CGPoint{Position(to), visible.y});
}

void HViewScroll::RepositionBar(ERECT* labels) {
    if (itsView) itsView->SetScrollOrigin(HorizontalDirection, CGPoint{labels->left, labels->top});
}

ERECT VViewScroll::InvalidateAllButTop(double d) {
    ERECT r = viewRect;
    r.top += d;
    return r;
}

ERECT VViewScroll::InvalidateJustTheTop(double d) {
    return ERECT{viewRect.top, viewRect.left, viewRect.top + d, viewRect.right};
}

void VViewScroll::ScrollRect(ERECT r, double d) {
    ScrollBox(RectToOSRECT(r), 0, d);
}

void VViewScroll::MoveScroll(long, long to) {
    if (!itsView) {
        SetAnchor(to);
        return;
    }
    // The horizontal origin is read back and kept, so only the vertical position moves.
    CGRect visible = itsView->DocumentVisibleRect();
    itsView->ScrollClipTo(CGPoint{visible.x, Position(to)});
}

void VViewScroll::RepositionBar(ERECT* labels) {
    if (itsView) itsView->SetScrollOrigin(VerticalDirection, CGPoint{labels->left, labels->top});
}
