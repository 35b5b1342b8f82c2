// The clock: every reading of the current time goes through here, so that tests can
// replace it.
#pragma once

#include <ctime>

using ClockFunction = std::time_t (*)();

std::time_t CurrentTime();
// Replaces the clock; none puts back the system clock.
void SetClock(ClockFunction clock);
