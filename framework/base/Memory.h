// The memory manager: permanent blocks (released singly or all at once), locked
// blocks that survive a release of everything unlocked, and per-thread temporary
// memory in numbered levels that are pushed and popped around operations.
#pragma once

#include "base/BaseTypes.h"

class ETempManager;

inline constexpr unsigned long MemBlockHeaderSize = 40; // header in front of every block and page
inline constexpr unsigned long MemGuardSize = 4096;     // guard behind blocks made while the log is on
inline constexpr int MemTempLevels = 100;

// Permanent memory; a (count, size) pair asks for count times size bytes.
LOGICAL MemInitialize(unsigned long pageSize);
void* MemAllocPerm(unsigned long count, unsigned long size);
void* MemAllocLocked(unsigned long count, unsigned long size);
// A locked block whose bytes are all zero. A large one comes as pages the system zeroes
// when they are first used, so that a block filled soon after costs no pass of its own.
void* MemAllocLockedCleared(unsigned long count, unsigned long size);
void MemLockPerm(void* p);
void MemFreePerm(void* p);
void MemFreePermAll(LOGICAL all);
void MemTerminate();
void* MemAllocSub(unsigned long count, unsigned long size);
void* MemTemp2Perm(const void* p, unsigned long count, unsigned long size);
void MemBlocksInit(void** array, long n);
void MemBlocksFree(void** array, long n);
void MemCheckPerm();
LOGICAL MemReturnFailures(LOGICAL returnFailures);
void MemDebugSet(LOGICAL on);
unsigned long MemUsedTotal();
unsigned long MemAvailable();
unsigned long MemUsedOS();
unsigned long ZoneMemory();
unsigned long OSMemory();
void MemoryError(long size);

// The data bytes of a temporary page (the MemInitialize argument less the header).
unsigned long MemPageSize();
// TRUE when every allocation gets a system block of its own, so that the address
// sanitizer sees overruns the arena would hide (build option, or ZELVO_SYSTEM_MALLOC=1).
LOGICAL MemSystemMalloc();

// Temporary memory of the calling thread's arena.
void* MemAllocTemp(unsigned long count, unsigned long size);
void* MemAllocTempAtLevel(unsigned long count, unsigned long size, int level);
void* MemAlloc(unsigned long count, unsigned long size, MEMTYPE type);
int MemTempLevel();
int MemPushTemp();
int MemPopTemp();
void MemPopToLevel(int level);
void MemFreeToLevel(int level);
void MemFreeTemp();
void MemFreeNull(void*);
void MemTempTestInit();
int MemTempTest();

// The memory manager for the life of its holder: started by the constructor, and every
// permanent block released by the destructor.
class MemoryManagerScope {
  public:
    explicit MemoryManagerScope(unsigned long pageSize) { MemInitialize(pageSize); }
    ~MemoryManagerScope() { MemTerminate(); }
    MemoryManagerScope(const MemoryManagerScope&) = delete;
    MemoryManagerScope& operator=(const MemoryManagerScope&) = delete;
};

// One temporary level for the life of the guard: pushed by the constructor, and popped
// with everything allocated in it by the destructor, also when an error unwinds.
class TempLevel {
  public:
    TempLevel() : outer(MemPushTemp()) {}
    ~TempLevel() { MemPopToLevel(outer); }
    TempLevel(const TempLevel&) = delete;
    TempLevel& operator=(const TempLevel&) = delete;

  private:
    int outer;
};

// Test seam: the next `allocations` requests for system memory succeed and the one after
// fails, as when memory runs out; later ones succeed again. Negative: none fails.
void MemFailAfter(long allocations);

// The arena of the calling thread comes from the application's thread list.
using TempMemProvider = ETempManager* (*)();
void SetTempMemProvider(TempMemProvider provider);
ETempManager* CurrentTempMem();
