// Basic types shared by every layer: the integer truth value and memory types.
#pragma once

#include <cstddef>
#include <cstdint>

// Integer truth value used for flags and results: nonzero is true.
using LOGICAL = int;
inline constexpr LOGICAL TRUE = 1;
inline constexpr LOGICAL FALSE = 0;

// Where an object or handle lives: a temporary level (0 or more), permanent or locked.
using MEMTYPE = int;
inline constexpr MEMTYPE MEMPERMANENT = -1;
inline constexpr MEMTYPE MEMLOCKED = -2;
