// The missing value of real data and the test for a usable real.
#pragma once

#include "base/BaseTypes.h"

// The real with all exponent bits, the quiet bit and the sign bit set (FFF8000000000000).
extern const double missing;

// FALSE for the infinities, the common not-a-number patterns and the missing value:
// every value whose top 16 bits are 7FF0, 7FF8, FFF0, FFF4 or FFF8.
LOGICAL valid(const double* value);
inline LOGICAL valid(double value) { return valid(&value); }
