// Points and rectangles of a platform view: x to the right and y downward from the top
// left of the view (views are flipped), with the conversions to and from the zone's own
// rectangles. A zone's coordinates are its document view's, so the conversions only
// change the form.
#pragma once

#include "shell/Geometry.h"

struct CGPoint {
    double x = 0;
    double y = 0;
};

struct CGSize {
    double width = 0;
    double height = 0;
};

struct CGRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double MaxX() const { return x + width; }
    double MaxY() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// {top = y, left = x, bottom = y + height, right = x + width}.
inline ERECT OSRECTToRect(const CGRect& r) {
    return ERECT{r.y, r.x, r.y + r.height, r.x + r.width};
}

// {x = left, y = top, width = right - left, height = bottom - top}.
inline CGRect RectToOSRECT(const ERECT& r) {
    return CGRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The common part of two rectangles; empty (width or height 0) when they do not meet.
CGRect IntersectionOfRects(const CGRect& a, const CGRect& b);
// TRUE when the rectangles share an area of positive width and height.
bool RectsMeet(const CGRect& a, const CGRect& b);
