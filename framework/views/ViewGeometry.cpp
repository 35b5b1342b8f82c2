// Rectangle arithmetic of platform views.
#include "views/ViewGeometry.h"

#include <algorithm>

// Takes the larger left and top and the smaller right and bottom; x spans 0 to 10 and 10 to 20
// only touch, so RectsMeet answers false.
CGRect IntersectionOfRects(const CGRect& a, const CGRect& b) {
    double left = std::max(a.x, b.x);
    double top = std::max(a.y, b.y);
    double right = std::min(a.MaxX(), b.MaxX());
    double bottom = std::min(a.MaxY(), b.MaxY());
    if (right <= left || bottom <= top) return CGRect{left, top, 0, 0};
    return CGRect{left, top, right - left, bottom - top};
}

bool RectsMeet(const CGRect& a, const CGRect& b) {
    return !IntersectionOfRects(a, b).IsEmpty();
}
