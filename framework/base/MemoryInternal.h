// What the permanent and temporary halves of the memory manager share: the system
// allocator with its statistics and log filling, the failure rule and the log.
#pragma once

#include "base/BaseTypes.h"

// count x size in bytes; false when the product overflows.
inline bool MemMultiplyChecked(unsigned long count, unsigned long size, unsigned long& bytes) {
    return !__builtin_mul_overflow(count, size, &bytes);
}
// cleared: every byte zero, from pages the system gives zeroed where it can, without a pass
// of the allocator's own.
void* MemSystemObtain(unsigned long bytes, bool cleared = false);
void MemSystemRelease(void* p, unsigned long bytes);
// Shows "Out of Memory" and ends the command, unless failures are returned (then none).
void* MemAllocationFailed(unsigned long size);
void MemLogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log is on while its file is open; the hot paths test this before formatting.
extern bool memLogOn;
extern const bool memSystemBlocks;
extern unsigned long memPageSize;

#define MemLogLine(...)                                                                                      \
    do {                                                                                                     \
        if (memLogOn) MemLogWrite(__VA_ARGS__);                                                              \
    } while (0)
