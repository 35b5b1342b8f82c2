// A writer of text into a caller's buffer of known size: bytes beyond the room are
// dropped and the text is cut where a character begins, so nothing overruns.
#pragma once

#include "base/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Unbounded callers pass BoundedText::Unbounded as the size: their buffer is sized for the result.
struct BoundedText {
    static constexpr size_t Unbounded = SIZE_MAX;

    char* out;
    size_t size;
    size_t length = 0;
    bool full = false;

    BoundedText(char* to, size_t bytes) : out(to), size(bytes) {}

    void Put(char c) {
        if (length + 1 < size) {
            out[length++] = c;
            return;
        }
        full = true;
    }
    void Put(const char* s, size_t n) {
        if (full) return;
        size_t room = size > length ? size - length - 1 : 0;
        // No object is larger than this; saying so keeps the compiler's bounds check quiet.
        if (room > static_cast<size_t>(PTRDIFF_MAX)) room = static_cast<size_t>(PTRDIFF_MAX);
        if (n > room) {
            n = room;
            full = true;
        }
        std::memcpy(out + length, s, n);
        length += n;
    }
    void Put(const char* s) { Put(s, std::strlen(s)); }
    // Terminates the text; answers the terminator.
    char* Finish() {
        if (size == 0) return out;
        if (full) length = Utf8CompleteLength(out, length);
        out[length] = 0;
        return out + length;
    }
};
