// Permanent blocks, the sub-allocator, the memory log and the entry points of
// temporary memory. Every permanent block carries a 40-byte header so that it can
// be released without a search; blocks made while the log is on carry a guard.
#include "base/Memory.h"

#include "base/ETempManager.h"
#include "base/MemoryInternal.h"
#include "base/Errors.h"
#include "base/Services.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef ZELVO_SYSTEM_MALLOC
// The build's default; a non-empty environment variable of the same name overrules it.
#define ZELVO_SYSTEM_MALLOC 0
#endif

namespace {

// Header of a permanent block; the caller's bytes follow it.
struct PERMBLOCK {
    // The address of the block itself, written when it is linked.
    PERMBLOCK* self;
    PERMBLOCK* next;     // allocated before this one
    PERMBLOCK* previous; // allocated after this one
    uint64_t total;      // header, caller's bytes and guard
    int32_t locked;
    int32_t guarded;
};
// Callers' pointers are found by stepping over exactly one header, and page sizes are reckoned
// with the constant, so the struct and MemBlockHeaderSize have to change together.
static_assert(sizeof(PERMBLOCK) == MemBlockHeaderSize);

struct MemoryState {
    // The newest block; following next from here leads to ever older ones.
    PERMBLOCK* head = nullptr;
    // System bytes now held, with headers and guards; MemSystemObtain adds and the release paths
    // subtract the same figure.
    unsigned long used = 0;
    LOGICAL returnFailures = FALSE;
    unsigned long pageSize = 32768 - MemBlockHeaderSize;
    // The next free byte of the current sub-allocator page, with subLeft bytes after it. The page
    // itself is an ordinary unlocked permanent block.
    unsigned char* subPosition = nullptr;
    unsigned long subLeft = 0;
    std::FILE* log = nullptr;
    // Set at the first attempt to open the log, so that switching it on again appends instead of
    // wiping the earlier lines.
    bool logMade = false;
    TempMemProvider provider = nullptr;
};

MemoryState state;

// A non-empty variable decides alone: "0" means no, other text means yes. Unset or empty falls
// back to the build's default.
bool SystemMallocWanted() {
    const char* env = std::getenv("ZELVO_SYSTEM_MALLOC");
    if (env && *env) return std::strcmp(env, "0") != 0;
    return ZELVO_SYSTEM_MALLOC != 0;
}

} // namespace

// Fixed during static initialization, so a later change of the environment has no effect.
const bool memSystemBlocks = SystemMallocWanted();
unsigned long memPageSize = 32768 - MemBlockHeaderSize;

namespace {

// Writes 0F F0 0F F0 and so on. GuardIntact expects the same phase, counted from the first guard
// byte, so both have to be changed together.
void FillPattern(void* p, unsigned long n) {
    auto* bytes = static_cast<unsigned char*>(p);
    for (unsigned long i = 0; i < n; ++i)
        bytes[i] = (i & 1) ? 0xF0 : 0x0F;
}

// The guard is the last MemGuardSize bytes of total. Call this only for blocks with guarded set;
// in others these bytes belong to the caller or lie before the block.
bool GuardIntact(const PERMBLOCK* block) {
    const auto* guard = reinterpret_cast<const unsigned char*>(block) + block->total - MemGuardSize;
    for (unsigned long i = 0; i < MemGuardSize; ++i)
        if (guard[i] != ((i & 1) ? 0xF0 : 0x0F)) return false;
    return true;
}

[[noreturn]] void GuardDamaged(const PERMBLOCK* block) {
    std::fprintf(stderr, "Memory guard damaged behind the block at %p\n",
                 static_cast<const void*>(block + 1));
    // Flushed first so that the log on disk reaches up to the moment the damage was found.
    if (state.log) std::fflush(state.log);
    OurBad(__FILE__, __LINE__);
}

// Valid only for pointers to the start of a permanent block. A piece cut from a sub-allocator page
// has no header of its own.
PERMBLOCK* BlockOf(void* p) {
    return static_cast<PERMBLOCK*>(p) - 1;
}

// A block without a previous one is the head, so the head moves on to the next older block.
void Unlink(PERMBLOCK* block) {
    if (block->next) block->next->previous = block->previous;
    if (block->previous)
        block->previous->next = block->next;
    else
        state.head = block->next;
}

void Release(PERMBLOCK* block) {
    // Tests the block's own flag and not the log, since the log may have been switched since the
    // block was made. It has to come before the fill below, which overwrites the guard.
    if (block->guarded && !GuardIntact(block)) GuardDamaged(block);
    Unlink(block);
    // Kept aside because the fill and the free destroy the header that holds it.
    unsigned long total = block->total;
    if (state.log) FillPattern(block, total);
    std::free(block);
    state.used -= total;
}

} // namespace

namespace {
// Successful requests left before the forced failure; negative means none is planned.
long failAfter = -1;
} // namespace

void MemFailAfter(long allocations) {
    failAfter = allocations;
}

void* MemSystemObtain(unsigned long bytes, bool cleared) {
    // The failure happens once: after MemFailAfter(2) two requests succeed, the third returns
    // null, and the counter is back at -1.
    if (failAfter == 0) {
        failAfter = -1;
        return nullptr;
    }
    if (failAfter > 0) --failAfter;
    // Zero bytes are asked for as one, so that a null result can only mean failure.
    void* p = cleared ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    if (!p) return nullptr;
    state.used += bytes;
    // A patterned block makes reads of unset bytes stand out in a logged run; cleared blocks must
    // keep their zeros.
    if (state.log && !cleared) FillPattern(p, bytes);
    return p;
}

// The caller passes the size it obtained, since nothing here records it; another figure would
// upset the running total.
void MemSystemRelease(void* p, unsigned long bytes) {
    if (!p) return;
    if (state.log) FillPattern(p, bytes);
    std::free(p);
    state.used -= bytes;
}

// Returns only when failures are to be returned, and then null. Otherwise the alert is shown and
// immediateError leaves the command, so callers need a null test only for the first case.
void* MemAllocationFailed(unsigned long size) {
    if (state.returnFailures) return nullptr;
    MemoryError(static_cast<long>(size));
    immediateError();
}

bool memLogOn = false;

void MemLogWrite(const char* format, ...) {
    if (!state.log) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(state.log, format, args);
    va_end(args);
}

// Forgets the list without releasing its blocks, so MemTerminate belongs before a second start.
// The page size must exceed the 40 header bytes, as the subtraction is unsigned; 32768 leaves
// 32728.
LOGICAL MemInitialize(unsigned long pageSize) {
    state.used = 0;
    state.returnFailures = FALSE;
    state.subPosition = nullptr;
    state.subLeft = 0;
    state.head = nullptr;
    state.pageSize = memPageSize = pageSize - MemBlockHeaderSize;
    MemLogLine("MemInitialize(%ld)\n", static_cast<long>(pageSize));
    return TRUE;
}

unsigned long MemPageSize() {
    return state.pageSize;
}
LOGICAL MemSystemMalloc() {
    return memSystemBlocks ? TRUE : FALSE;
}

namespace {

// Common path of the permanent allocators. Ten items of 8 bytes take 80 + 40 = 120 bytes, or 4216
// with the guard while the log is on.
void* AllocPerm(unsigned long count, unsigned long size, bool cleared) {
    unsigned long bytes = 0;
    unsigned long guard = state.log ? MemGuardSize : 0;
    unsigned long total = 0;
    // Both the product and the added header and guard are checked, because a wrapped size would
    // yield a block smaller than the caller believes.
    if (!MemMultiplyChecked(count, size, bytes) ||
        __builtin_add_overflow(bytes, guard + MemBlockHeaderSize, &total))
        return MemAllocationFailed(~0UL);
    auto* block = static_cast<PERMBLOCK*>(MemSystemObtain(total, cleared));
    if (!block) return MemAllocationFailed(total);
    block->self = block;
    block->next = state.head;
    block->previous = nullptr;
    block->total = total;
    block->locked = 0;
    block->guarded = state.log ? 1 : 0;
    if (state.head) state.head->previous = block;
    state.head = block;
    if (guard) FillPattern(reinterpret_cast<unsigned char*>(block) + total - guard, guard);
    MemLogLine("MemAllocPerm(%ld,%ld)", static_cast<long>(count), static_cast<long>(size));
    // Logs the header's address, as the lock and free lines do, so that the lines of one block can
    // be matched; the caller's pointer is 40 higher.
    MemLogLine(" %08lx\n", reinterpret_cast<unsigned long>(block));
    return block + 1;
}

} // namespace

void* MemAllocPerm(unsigned long count, unsigned long size) {
    return AllocPerm(count, size, false);
}

void* MemAllocLocked(unsigned long count, unsigned long size) {
    void* p = AllocPerm(count, size, false);
    MemLockPerm(p);
    return p;
}

void* MemAllocLockedCleared(unsigned long count, unsigned long size) {
    void* p = AllocPerm(count, size, true);
    MemLockPerm(p);
    return p;
}

// Accepts null, which lets the locked allocators pass on a returned failure unchecked.
void MemLockPerm(void* p) {
    if (!p) return;
    BlockOf(p)->locked = 1;
    MemLogLine("MemLockPerm(%08lx)\n", reinterpret_cast<unsigned long>(BlockOf(p)));
}

void MemFreePerm(void* p) {
    if (!p) return;
    MemLogLine("MemFreePerm(%08lx)\n", reinterpret_cast<unsigned long>(BlockOf(p)));
    Release(BlockOf(p));
}

void MemFreePermAll(LOGICAL all) {
    MemLogLine("MemFreePermAll\n");
    PERMBLOCK* block = state.head;
    while (block) {
        // Read before Release, which frees the block holding the link.
        PERMBLOCK* next = block->next;
        if (all || !block->locked) Release(block);
        block = next;
    }
    // Sub-allocator pages are never locked by MemAllocSub, so the current one has just been
    // released; the next piece must start a new page.
    state.subPosition = nullptr;
    state.subLeft = 0;
}

void MemTerminate() {
    MemFreePermAll(TRUE);
}

// Cuts small pieces from a shared page. They are not released singly but go with their page, in
// MemFreePermAll.
void* MemAllocSub(unsigned long count, unsigned long size) {
    unsigned long bytes = 0;
    if (!MemMultiplyChecked(count, size, bytes)) return MemAllocationFailed(~0UL);
    MemLogLine("MemAllocSub(%ld, %ld)\n", static_cast<long>(count), static_cast<long>(size));
    // A request above half a page gets its own block, which limits the waste at a page's end: with
    // 32728 data bytes, anything over 16364.
    if (bytes > state.pageSize / 2) return MemAllocPerm(1, bytes);
    // Pieces stay 8-aligned so that they can hold any record.
    unsigned long rounded = (bytes + 7) & ~7UL;
    // The rest of the old page is given up, though its earlier pieces stay valid.
    if (rounded > state.subLeft) {
        auto* block = static_cast<unsigned char*>(MemAllocPerm(1, state.pageSize));
        if (!block) return nullptr;
        state.subPosition = block;
        state.subLeft = state.pageSize;
    }
    void* p = state.subPosition;
    state.subPosition += rounded;
    state.subLeft -= rounded;
    MemLogLine("MemAllocSub = %08lx\n", reinterpret_cast<unsigned long>(p));
    return p;
}

void* MemTemp2Perm(const void* p, unsigned long count, unsigned long size) {
    unsigned long bytes = 0;
    if (!MemMultiplyChecked(count, size, bytes)) return MemAllocationFailed(~0UL);
    void* copy = MemAllocPerm(1, bytes);
    if (copy && bytes) std::memcpy(copy, p, bytes);
    return copy;
}

void MemBlocksInit(void** array, long n) {
    for (long i = 0; i < n; ++i)
        array[i] = nullptr;
}

// Entries must be null or live permanent blocks, hence MemBlocksInit beforehand. Nulling them
// makes a second call harmless.
void MemBlocksFree(void** array, long n) {
    for (long i = 0; i < n; ++i) {
        MemFreePerm(array[i]);
        array[i] = nullptr;
    }
}

void MemCheckPerm() {
    for (PERMBLOCK* block = state.head; block; block = block->next)
        if (block->guarded && !GuardIntact(block)) GuardDamaged(block);
}

// Hands back the former setting so that a caller can restore it afterwards.
LOGICAL MemReturnFailures(LOGICAL returnFailures) {
    LOGICAL old = state.returnFailures;
    state.returnFailures = returnFailures;
    return old;
}

// Switching affects only blocks made from then on; existing ones keep the guard they have or lack.
// memLogOn follows the file, so a failed open leaves logging off.
void MemDebugSet(LOGICAL on) {
    if (on && !state.log) {
        state.log = std::fopen("vornmem.deb", state.logMade ? "a" : "w");
        state.logMade = true;
        memLogOn = state.log != nullptr;
    } else if (!on && state.log) {
        std::fclose(state.log);
        state.log = nullptr;
        memLogOn = false;
    }
}

unsigned long MemUsedTotal() {
    return state.used;
}
unsigned long MemAvailable() {
    return 0;
}
unsigned long MemUsedOS() {
    return 0;
}
unsigned long ZoneMemory() {
    return 999999999;
}
unsigned long OSMemory() {
    return 999999999;
}

void MemoryError(long) {
    ShowAlert("Out of Memory");
}

void SetTempMemProvider(TempMemProvider provider) {
    state.provider = provider;
}

// Asks the provider at each call, so the answer can follow the calling thread.
ETempManager* CurrentTempMem() {
    ETempManager* arena = state.provider ? state.provider() : nullptr;
    if (!arena) {
        std::fprintf(stderr, "Temporary memory used by a thread without an arena\n");
        OurBad(__FILE__, __LINE__);
    }
    return arena;
}

void* MemAllocTemp(unsigned long count, unsigned long size) {
    return CurrentTempMem()->Alloc(count, size);
}

void* MemAllocTempAtLevel(unsigned long count, unsigned long size, int level) {
    return CurrentTempMem()->AllocAtLevel(count, size, level);
}

void* MemAlloc(unsigned long count, unsigned long size, MEMTYPE type) {
    if (type == MEMPERMANENT) return MemAllocPerm(count, size);
    if (type == MEMLOCKED) return MemAllocLocked(count, size);
    // Types other than the two permanent ones are taken as the number of a temporary level.
    return MemAllocTempAtLevel(count, size, type);
}

int MemTempLevel() {
    return CurrentTempMem()->Level();
}

// Returns the level to go back to, which is what TempLevel hands to MemPopToLevel; the log shows
// the new level.
int MemPushTemp() {
    int below = CurrentTempMem()->PushTemp();
    MemLogLine("MemPushTemp %d\n", below + 1);
    return below;
}

int MemPopTemp() {
    int level = CurrentTempMem()->PopTemp();
    MemLogLine("MemPopTemp %d\n", level);
    return level;
}

void MemPopToLevel(int level) {
    CurrentTempMem()->PopToLevel(level);
}
void MemFreeToLevel(int level) {
    CurrentTempMem()->FreeToLevel(level);
}

void MemFreeTemp() {
    MemLogLine("MemFreeTemp Begin\n");
    CurrentTempMem()->Free();
    MemLogLine("MemFreeTemp\n");
    // A logged run uses this moment to check the guards of all permanent blocks.
    if (state.log) MemCheckPerm();
}

void MemFreeNull(void*) {}
void MemTempTestInit() {}
int MemTempTest() {
    return 0;
}
