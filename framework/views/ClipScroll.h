// How a scroll view moves its visible area: the pixels that stay visible are copied and
// only the uncovered strips are redrawn. Fixed label rows above the vertical scroll
// origin and label columns left of the horizontal one are neither moved nor redrawn.
#pragma once

#include "views/ViewGeometry.h"

struct CLIPSCROLL {
    bool copy = false;   // copy the pixels of source to destination before the move
    CGRect source;       // the part that stays visible, in document-view coordinates
    CGPoint destination; // where the top-left corner of source goes, before the move
    CGRect invalid[2];   // redrawn after the move
    int invalidCount = 0;
};

// The plan for moving the visible area bounds to the origin p, with the scroll
// origins of the two directions (the direction that moves picks one).
CLIPSCROLL PlanClipScroll(CGRect bounds, CGPoint p, CGPoint hScrollOrigin, CGPoint vScrollOrigin);
