// The machine precision and the test of a number negligible beside another, which the
// numerics use to decide when a value has vanished.
#pragma once

#include "base/BaseTypes.h"

// The machine epsilon (2^-52 for IEEE doubles), set once by calcPrecision at start-up.
extern double precision;

void calcPrecision();
// TRUE when a is negligible beside b: |b| x precision >= |a|.
LOGICAL noPrecision(double a, double b);
