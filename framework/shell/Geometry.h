// Points and rectangles of the framework, in view coordinates (reals), and window
// frames in top-left-origin coordinates of the work zone.
#pragma once

struct EPOINT {
    double h = 0;
    double v = 0;
};

// A rectangle includes its top and left edges and excludes its bottom and right ones.
struct ERECT {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    // TRUE when the two overlap with a positive area (touching edges do not).
    static bool Intersect(const ERECT& a, const ERECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    // The common part; empty (not normalised) when they do not overlap.
    static ERECT IntersectionOf(const ERECT& a, const ERECT& b) {
        return ERECT{a.top > b.top ? a.top : b.top, a.left > b.left ? a.left : b.left,
                     a.bottom < b.bottom ? a.bottom : b.bottom, a.right < b.right ? a.right : b.right};
    }
    bool Contains(const ERECT& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool Includes(const EPOINT& p) const { return left <= p.h && p.h < right && top <= p.v && p.v < bottom; }
    // 1 when p lies left of (above) the rectangle, -1 right of (below) it, 0 inside.
    int RelativePositionH(const EPOINT& p) const { return p.h < left ? 1 : p.h >= right ? -1 : 0; }
    int RelativePositionV(const EPOINT& p) const { return p.v < top ? 1 : p.v >= bottom ? -1 : 0; }
    EPOINT TopLeft() const { return EPOINT{left, top}; }
    EPOINT BottomRight() const { return EPOINT{right, bottom}; }
    double Height() const { return bottom - top; }
    double Width() const { return right - left; }
};

// A window frame: x to the right and y downward from the work zone's top-left corner.
struct EFRAME {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
