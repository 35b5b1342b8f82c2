// Points and rectangles of the framework, in view coordinates (reals), and window
// frames in top-left-origin coordinates of the work zone.
#pragma once

struct EPOINT {
    double h = 0;
    double v = 0;
};

struct ERECT {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// A window frame: x to the right and y downward from the work zone's top-left corner.
struct EFRAME {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
