// Temporary memory: requests are carved from the front of a level's current page,
// 16-aligned and zero-filled; a request above half a page gets a block of its own.
// Free page space is poisoned for the address sanitizer so overruns still show.
#include "base/ETempManager.h"

#include "base/Errors.h"
#include "base/MemoryInternal.h"

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Serves temporary memory from a stack of levels, so that a whole level is given back at once
// instead of block by block. AllocAtLevel carves small requests from a level's current page and
// chains large ones separately, with GetPage supplying both. PushTemp opens an empty level, and
// PopTemp releases the top one and steps down. The first page of level 0 outlasts every pop and
// free; only the destructor releases it.
#define POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// The data area starts here so that it is 16-aligned (the system allocator gives 16).
constexpr unsigned long kDataOffset = 48;
constexpr unsigned long kAlign = 16;

unsigned long PageBytes(const TEMPPAGE* page) {
    return kDataOffset + page->capacity;
}
} // namespace

unsigned char* TempPageData(TEMPPAGE* page) {
    return reinterpret_cast<unsigned char*>(page) + kDataOffset;
}

ETempManager::ETempManager() {
    for (int n = 0; n < MemTempLevels; ++n)
        ClearLevel(n);
    TEMPPAGE* page = GetPage(MemPageSize());
    if (!page) OurBad(__FILE__, __LINE__);
    levels[0].first = levels[0].current = page;
}

ETempManager::~ETempManager() {
    // Upper levels go first, because FreeAtLevel(0) sets the current level to 0 and the loop would
    // then miss them.
    while (level > 0)
        FreeAtLevel(level--);
    FreeAtLevel(0);
    ReleasePage(levels[0].first);
    levels[0].first = levels[0].current = nullptr;
}

TEMPPAGE* ETempManager::GetPage(unsigned long size) {
    unsigned long bytes = 0;
    // A size near the top of the range would wrap to a tiny block once the header is added.
    if (__builtin_add_overflow(size, kDataOffset, &bytes)) return nullptr;
    auto* page = static_cast<TEMPPAGE*>(MemSystemObtain(bytes));
    MemLogLine("GetPage(%ld)=", static_cast<long>(size));
    if (!page) return nullptr;
    MemLogLine(" %08lx\n", reinterpret_cast<unsigned long>(page));
    page->self = page;
    page->next = nullptr;
    page->capacity = size;
    page->freeBytes = size;
    page->level = level;
    page->pad = 0;
    POISON(TempPageData(page), size);
    return page;
}

void ETempManager::ReleasePage(TEMPPAGE* page) {
    if (!page) return;
    MemLogLine("MemFreeTemp(%08lx)\n", reinterpret_cast<unsigned long>(page));
    // The whole data area is opened again before the block goes back to the system allocator.
    UNPOISON(TempPageData(page), page->capacity);
    MemSystemRelease(page, PageBytes(page));
}

void* ETempManager::Alloc(unsigned long count, unsigned long size) {
    return AllocAtLevel(count, size, level);
}

void* ETempManager::AllocAtLevel(unsigned long count, unsigned long size, int at) {
    unsigned long bytes = 0;
    // A product that does not fit is reported as the largest possible request.
    if (!MemMultiplyChecked(count, size, bytes)) return MemAllocationFailed(~0UL);
    if (at < 0 || at >= MemTempLevels) OurBad(__FILE__, __LINE__);
    LEVEL& records = levels[at];
    MemLogLine("MemAllocTemp(%ld,%ld)\n", static_cast<long>(count), static_cast<long>(size));

    unsigned char* result = nullptr;
    // With memSystemBlocks set, small requests get blocks of their own too.
    if (bytes > memPageSize / 2 || memSystemBlocks) {
        TEMPPAGE* page = GetPage(bytes);
        if (!page) return MemAllocationFailed(bytes);
        page->freeBytes = 0;
        page->next = records.large;
        records.large = page;
        result = TempPageData(page);
    } else {
        TEMPPAGE* page = records.current;
        // Rounds the bytes already used up to the next multiple of 16: after 100 carved bytes,
        // start is (100 + 15) & ~15 = 112. A zero-byte request takes no space, so the next request
        // carved from the page can get the same address.
        unsigned long start = page ? ((page->capacity - page->freeBytes + kAlign - 1) & ~(kAlign - 1)) : 0;
        // Only the current page is tried. What is left at its end stays unused until the level is
        // freed.
        if (!page || start + bytes > page->capacity) {
            TEMPPAGE* fresh = GetPage(MemPageSize());
            if (!fresh) return MemAllocationFailed(MemPageSize());
            if (!records.first)
                records.first = fresh;
            else
                fresh->next = records.current;
            records.current = fresh;
            page = fresh;
            start = 0;
        }
        result = TempPageData(page) + start;
        page->freeBytes = page->capacity - start - bytes;
    }
    UNPOISON(result, bytes);
    // Cleared on each request, because level 0's first page is carved anew after a free and still
    // holds old data.
    std::memset(result, 0, bytes);
    ++allocations;
    MemLogLine("MemAllocTemp=%08lx\n", reinterpret_cast<unsigned long>(result));
    return result;
}

// For a level above 0, first and current still point to released pages on return, so PopTemp and
// FreeToLevel call ClearLevel straight after. Level 0 is instead reset here to its one empty base
// page.
void ETempManager::FreeAtLevel(int at) {
    LEVEL& records = levels[at];
    for (TEMPPAGE* block = records.large; block;) {
        // The link is read before the release, since it lies inside the block being given back.
        TEMPPAGE* next = block->next;
        ReleasePage(block);
        block = next;
    }
    records.large = nullptr;
    TEMPPAGE* base = levels[0].first;
    for (TEMPPAGE* page = records.current; page && page != base;) {
        TEMPPAGE* next = page->next;
        ReleasePage(page);
        page = next;
    }
    if (at == 0) {
        level = 0;
        base->freeBytes = base->capacity;
        base->next = nullptr;
        POISON(TempPageData(base), base->capacity);
        records.current = base;
    }
}

int ETempManager::PushTemp() {
    if (level + 1 >= MemTempLevels) {
        std::fprintf(stderr, "Temporary memory pushed past level %d\n", MemTempLevels - 1);
        OurBad(__FILE__, __LINE__);
    }
    ++level;
    ClearLevel(level);
    // Answers the level that was current before the push, which is the value PopToLevel needs to
    // undo it.
    return level - 1;
}

int ETempManager::PopTemp() {
    if (level == 0) {
        std::fprintf(stderr, "Temporary memory popped below level 0\n");
        OurBad(__FILE__, __LINE__);
    }
    FreeAtLevel(level);
    ClearLevel(level);
    return --level;
}

// Keeps level n and its contents: from level 5, PopToLevel(3) releases levels 5 and 4. It does
// nothing when n is at or above the current level.
void ETempManager::PopToLevel(int n) {
    while (level > n)
        PopTemp();
}

// Also empties the level it stops at: from level 5, FreeToLevel(3) releases 5, 4 and the contents
// of 3, and level 3 stays current.
void ETempManager::FreeToLevel(int n) {
    PopToLevel(n);
    FreeAtLevel(level);
    if (level >= 1) ClearLevel(level);
}

void ETempManager::Free() {
    while (level > 0)
        PopTemp();
    FreeAtLevel(0);
}
