// One thread's temporary memory: 100 levels, each a chain of pages from which small
// requests are carved and a chain of blocks made for single large requests.
#pragma once

#include "base/Memory.h"

#include <cstdint>

// Header of a temporary page or large block; the data area follows, 16-aligned.
struct TEMPPAGE {
    TEMPPAGE* self;
    TEMPPAGE* next;
    uint64_t capacity;  // bytes in the data area
    uint64_t freeBytes; // bytes not yet carved
    int32_t level;      // the arena's level when the page was made
    int32_t pad;
};
static_assert(sizeof(TEMPPAGE) == MemBlockHeaderSize);

class ETempManager {
  public:
    ETempManager();
    // Gives back every page, level 0's first page included.
    ~ETempManager();
    ETempManager(const ETempManager&) = delete;
    ETempManager& operator=(const ETempManager&) = delete;

    TEMPPAGE* GetPage(unsigned long size);
    void* Alloc(unsigned long count, unsigned long size);
    void* AllocAtLevel(unsigned long count, unsigned long size, int level);
    void Free();
    void FreeAtLevel(int level);
    void FreeToLevel(int level);
    int PushTemp();
    int PopTemp();
    void PopToLevel(int level);

    int Level() const { return level; }
    unsigned long AllocationCount() const { return allocations; }
    // The first page of level 0, which is never given back.
    TEMPPAGE* BasePage() const { return levels[0].first; }

  private:
    struct LEVEL {
        TEMPPAGE* first;   // the level's first page
        TEMPPAGE* current; // head of the page chain, serving small requests
        TEMPPAGE* large;   // chain of blocks made for single large requests
    };
    void ReleasePage(TEMPPAGE* page);
    void ClearLevel(int n) { levels[n] = LEVEL{nullptr, nullptr, nullptr}; }

    int32_t level = 0;
    unsigned long allocations = 0;
    LEVEL levels[MemTempLevels];
};

// Address of a page's data area.
unsigned char* TempPageData(TEMPPAGE* page);
