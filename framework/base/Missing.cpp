// Missing values.
#include "base/Missing.h"

#include <bit>
#include <cstdint>

const double missing = std::bit_cast<double>(UINT64_C(0xFFF8000000000000));

LOGICAL valid(const double* value) {
    auto top = static_cast<uint16_t>(std::bit_cast<uint64_t>(*value) >> 48);
    // Only the top 16 bits count, whatever lies below. Comparing with missing would not work,
    // since a NaN equals nothing, itself included.
    switch (top) {
    case 0x7FF0:
    case 0x7FF8:
    case 0xFFF0:
    case 0xFFF4:
    case 0xFFF8:
        return FALSE;
    default:
        return TRUE;
    }
}
