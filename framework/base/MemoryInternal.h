// What the permanent and temporary halves of the memory manager share: the system
// allocator with its statistics and log filling, the failure rule and the log.
#pragma once

#include "BaseTypes.h"

bool MemMultiplyChecked(unsigned long count, unsigned long size, unsigned long& bytes);
void* MemSystemObtain(unsigned long bytes);
void MemSystemRelease(void* p, unsigned long bytes);
// Shows "Out of Memory" and ends the command, unless failures are returned (then none).
void* MemAllocationFailed(unsigned long size);
void MemLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
