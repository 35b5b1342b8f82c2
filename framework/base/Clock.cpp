// The replaceable clock.
#include "base/Clock.h"

namespace {
// Null until SetClock installs a function, and CurrentTime then reads std::time.
ClockFunction clockFunction = nullptr;
}

std::time_t CurrentTime() { return clockFunction ? clockFunction() : std::time(nullptr); }

void SetClock(ClockFunction clock) { clockFunction = clock; }
