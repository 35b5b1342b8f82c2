// Decimal digits written two at a time from a table of pairs: the whole numbers and
// fixed-point numbers of large exports, where the general formatting walk would
// dominate the time.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// "00" to "99".
inline constexpr std::array<char, 200> DecimalDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// How many digits value has, at least one.
inline int DecimalDigitCount(uint64_t value) {
    int n = 1;
    for (; value >= 10000; value /= 10000)
        n += 4;
    if (value >= 1000) return n + 3;
    if (value >= 100) return n + 2;
    return value >= 10 ? n + 1 : n;
}

// The digits of value written backward so that they end at end; answers where they begin.
inline char* WriteDigitsBackward(uint64_t value, char* end) {
    char* at = end;
    for (; value >= 100; value /= 100) {
        at -= 2;
        std::memcpy(at, &DecimalDigitPairs[2 * (value % 100)], 2);
    }
    if (value >= 10) {
        at -= 2;
        std::memcpy(at, &DecimalDigitPairs[2 * value], 2);
    } else {
        *--at = static_cast<char>('0' + value);
    }
    return at;
}

// "%ld" of value written at out (room for 20 bytes); answers its end.
inline char* WriteLong(long value, char* out) {
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    char* end = out + DecimalDigitCount(magnitude);
    WriteDigitsBackward(magnitude, end);
    return end;
}
