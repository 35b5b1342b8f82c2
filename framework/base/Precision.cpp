// The machine precision, measured rather than assumed.
#include "base/Precision.h"

#include <cmath>

// Already the IEEE value, so that code run before start-up (tests, tools) sees a sound one.
double precision = 2.220446049250313e-16;

void calcPrecision() {
    // The stores go through volatile so that extended-precision registers cannot keep
    // 1 + e distinct from 1 longer than a double can.
    volatile double e = 1.0;
    volatile double sum = 2.0;
    while (sum != 1.0) {
        e = e / 2.0;
        sum = 1.0 + e;
    }
    precision = 2.0 * e;
}

LOGICAL noPrecision(double a, double b) {
    return std::fabs(b) * precision >= std::fabs(a);
}
