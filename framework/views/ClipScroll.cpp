// The clip view's scrolling.
#include "views/ClipScroll.h"

// Intersects the scrolled area at its old and new positions: the overlap becomes a copy, the rest
// of the new area one or two invalid strips, or all of it when nothing overlaps.
CLIPSCROLL PlanClipScroll(CGRect bounds, CGPoint p, CGPoint hScrollOrigin, CGPoint vScrollOrigin) {
    CLIPSCROLL plan;
    // The platform measures the move in single precision.
    double dx = static_cast<float>(p.x) - static_cast<float>(bounds.x);
    double dy = static_cast<float>(p.y) - static_cast<float>(bounds.y);
    // A diagonal move also takes the horizontal origin.
    CGPoint s = dx != 0 ? hScrollOrigin : vScrollOrigin;
    double w = bounds.width - s.x;
    double h = bounds.height - s.y;
    CGRect before{bounds.x + s.x, bounds.y + s.y, w, h};
    CGRect after{p.x + s.x, p.y + s.y, w, h};
    CGRect kept = IntersectionOfRects(before, after);
    if (kept.IsEmpty()) {
        plan.invalid[plan.invalidCount++] = after;
        return plan;
    }
    plan.copy = true;
    plan.source = kept;
    // From x 0 to 30 at width 100 with s.x 0, the 70 kept at x 30 go to 0, and the strip at x 100
    // is 30 wide.
    plan.destination = CGPoint{kept.x - dx, kept.y - dy};
    if (dx != 0)
        plan.invalid[plan.invalidCount++] =
            CGRect{p.x + s.x + (dx >= 0 ? kept.width : 0), p.y + s.y, w - kept.width, h};
    // Spans just the kept width, because on a diagonal move the full-height strip already covers
    // the corner.
    if (dy != 0)
        plan.invalid[plan.invalidCount++] =
            CGRect{kept.x, p.y + s.y + (dy >= 0 ? kept.height : 0), kept.width, h - kept.height};
    return plan;
}
