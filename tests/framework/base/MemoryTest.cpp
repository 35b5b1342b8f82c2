// The memory manager: the page and large-block rules, levels, alignment and zero fill,
// overflow and failure handling, locked blocks and the guard.
#include "base/EObject.h"
#include "base/ETempManager.h"
#include "base/EMemoryHandle.h"
#include "base/Errors.h"
#include "base/Memory.h"
#include "support/ScriptedAlerts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The range is half open: the byte at data + capacity is already outside the page.
bool InBasePage(ETempManager& arena, void* p) {
    auto* data = TempPageData(arena.BasePage());
    auto* byte = static_cast<unsigned char*>(p);
    return byte >= data && byte < data + arena.BasePage()->capacity;
}

} // namespace

TEST(TempMemoryTest, PageSizeIsTheArgumentLessTheHeader) {
    // This is 40 below 32768. Half of it, 16364, is the limit that the next test probes.
    EXPECT_EQ(MemPageSize(), 32728u);
}

TEST(TempMemoryTest, HalfAPageIsServedFromAPageOneByteMoreGetsItsOwnBlock) {
    // With system blocks no request is served from a page, so the address check would have no
    // meaning.
    if (MemSystemMalloc()) GTEST_SKIP() << "every block is a system block in this run";
    struct Case {
        unsigned long bytes;
        bool fromPage;
    } cases[] = {{1, true}, {16364, true}, {16365, false}, {40000, false}};
    for (const Case& c : cases) {
        // A new arena for each case, so that space used by an earlier request cannot decide where
        // the next one goes.
        ETempManager arena;
        void* p = arena.Alloc(1, c.bytes);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(InBasePage(arena, p), c.fromPage) << c.bytes << " bytes";
    }
}

TEST(TempMemoryTest, FreeReturnsToLevelZeroAndReusesTheFirstPageFromItsStart) {
    if (MemSystemMalloc()) GTEST_SKIP() << "every block is a system block in this run";
    ETempManager arena;
    void* first = arena.Alloc(1, 100);
    arena.PushTemp();
    arena.PushTemp();
    // Each request is under half a page, so it comes from a page. At most three fit into 32728
    // bytes, so ten need at least four pages and there is something for Free to release.
    for (int i = 0; i < 10; ++i)
        arena.Alloc(1, 10000);
    unsigned long withPages = MemUsedTotal();
    arena.Free();
    EXPECT_EQ(arena.Level(), 0);
    EXPECT_LT(MemUsedTotal(), withPages);
    // Getting the very first address again shows that the first page was kept and its fill
    // position set back to the start.
    EXPECT_EQ(arena.Alloc(1, 8), first);
}

TEST(TempMemoryTest, BlocksAreSixteenAlignedAndZeroFilledEvenWhenReused) {
    ETempManager arena;
    // Mostly odd sizes, so the next block is aligned only if the arena rounds up the space taken
    // by the one before.
    for (unsigned long size : {1ul, 3ul, 17ul, 33ul, 8ul}) {
        auto* p = static_cast<unsigned char*>(arena.Alloc(1, size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
        // Leaves nonzero bytes behind, so that the check after Free fails if reused memory is
        // handed out without clearing.
        std::memset(p, 0xAB, size);
    }
    arena.Free();
    auto* again = static_cast<unsigned char*>(arena.Alloc(1, 64));
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(again[i], 0) << "byte " << i;
}

TEST(TempMemoryTest, PopToLevelKeepsThatLevelFreeToLevelReleasesIt) {
    ETempManager arena;
    arena.PushTemp();
    arena.PushTemp(); // level 2
    // More than half a page, so it gets its own block, whose release must show in the total.
    arena.Alloc(1, 20000);
    unsigned long withLevelTwo = MemUsedTotal();
    arena.PushTemp();
    arena.PushTemp(); // level 4
    arena.Alloc(1, 20000);
    // Releases levels 4 and 3 but not level 2, so the total must return to exactly the figure
    // taken before those levels were opened.
    arena.PopToLevel(2);
    EXPECT_EQ(arena.Level(), 2);
    EXPECT_EQ(MemUsedTotal(), withLevelTwo);
    // The current level stays 2, but this time the blocks of level 2 go as well.
    arena.FreeToLevel(2);
    EXPECT_EQ(arena.Level(), 2);
    EXPECT_LT(MemUsedTotal(), withLevelTwo);
}

TEST(TempMemoryTest, ObjectExtendedAtAHigherLevelKeepsItsStorageAtItsOwnLevel) {
    // Back to level 0 first, so that the two pushes reach level 2 whatever level was current
    // before.
    MemFreeTemp();
    MemPushTemp();
    MemPushTemp(); // level 2
    auto* handle = EMemoryHandle::Create(4, MemTempLevel());
    ASSERT_EQ(handle->MType(), 2);
    MemPushTemp();
    MemPushTemp(); // level 4
    // The storage grows while level 4 is current. Were it taken from that level, the pops below
    // would release it under a handle that belongs to level 2.
    handle->Adjust(3000);
    for (int i = 0; i < 3000; ++i)
        static_cast<int*>(handle->Data())[i] = i;
    MemPopToLevel(3);
    MemPopToLevel(2);
    EXPECT_EQ(static_cast<int*>(handle->Data())[2999], 2999);
    MemFreeTemp();
}

TEST(TempMemoryTest, CountTimesSizeOverflowIsAFailure) {
    ETempManager arena;
    // Selects null returns instead of an alert and a thrown int. The setting is global, so the old
    // value is restored at the end.
    LOGICAL old = MemReturnFailures(TRUE);
    // Where unsigned long has 64 bits, (2^63 - 1) * 4 does not fit; the product would wrap, so the
    // count has to be checked against the size before it is used.
    EXPECT_EQ(arena.Alloc(~0ul / 2, 4), nullptr);
    EXPECT_EQ(MemAllocPerm(~0ul / 2, 4), nullptr);
    MemReturnFailures(FALSE);
    ScriptedAlerts alerts;
    alerts.ExpectAlert();
    EXPECT_THROW(arena.Alloc(~0ul / 2, 4), int);
    EXPECT_EQ(alerts.Last(), "Out of Memory");
    MemReturnFailures(old);
}

TEST(TempMemoryDeathTest, PoppingLevelZeroOrPushingPastTheLastLevelIsFatal) {
    EXPECT_EXIT(
        {
            ETempManager arena;
            arena.PopTemp();
        },
        testing::ExitedWithCode(3), "Program Bug");
    // An arena starts at level 0, so the last push of this loop would reach level MemTempLevels,
    // one beyond the highest index.
    EXPECT_EXIT(
        {
            ETempManager arena;
            for (int i = 0; i < MemTempLevels; ++i)
                arena.PushTemp();
        },
        testing::ExitedWithCode(3), "Program Bug");
}

TEST(PermMemoryTest, BlocksAreCountedAndReleased) {
    unsigned long before = MemUsedTotal();
    void* p = MemAllocPerm(10, 4);
    // The total includes the header of the block: 10 * 4 = 40 bytes plus MemBlockHeaderSize.
    EXPECT_EQ(MemUsedTotal(), before + 40 + MemBlockHeaderSize);
    MemFreePerm(p);
    EXPECT_EQ(MemUsedTotal(), before);
}

// A cleared block is zero in every byte, also where a block just freed held other bytes,
// and is counted and released as any other.
TEST(PermMemoryTest, AClearedBlockIsZeroWhereverItsMemoryWasBefore) {
    for (unsigned long bytes : {40ul, 4096ul, 1ul << 24}) {
        auto* used = static_cast<unsigned char*>(MemAllocPerm(1, bytes));
        // Dirties a block of the same size just before it is freed, so that if the allocator hands
        // this memory out again, missing clearing shows.
        std::memset(used, 0xAB, bytes);
        MemFreePerm(used);
        unsigned long before = MemUsedTotal();
        auto* p = static_cast<unsigned char*>(MemAllocLockedCleared(bytes, 1));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MemUsedTotal(), before + bytes + MemBlockHeaderSize);
        // Counts the wrong bytes and checks once, since a check for each of up to 16777216 bytes
        // could flood the output.
        unsigned long nonzero = 0;
        for (unsigned long i = 0; i < bytes; ++i)
            nonzero += p[i] != 0;
        EXPECT_EQ(nonzero, 0u) << bytes << " bytes";
        MemFreePerm(p);
        EXPECT_EQ(MemUsedTotal(), before);
    }
}

// With the memory log on, new blocks are filled with a pattern and guarded; a cleared
// one is still zero, and its guard still catches an overrun.
TEST(PermMemoryDeathTest, AClearedBlockIsZeroAndGuardedWhileTheLogIsOn) {
    EXPECT_EXIT(
        {
            MemDebugSet(TRUE);
            auto* p = static_cast<unsigned char*>(MemAllocLockedCleared(100, 1));
            for (int i = 0; i < 100; ++i)
                if (p[i] != 0) std::_Exit(1);
            p[100] = 'x';
            MemCheckPerm();
        },
        testing::ExitedWithCode(3), "Memory guard damaged");
}

TEST(PermMemoryTest, SubAllocationCarvesSmallPiecesAndGivesLargeOnesABlock) {
    auto* a = static_cast<char*>(MemAllocSub(1, 10));
    auto* b = static_cast<char*>(MemAllocSub(1, 10));
    // Two requests of 10 bytes lie 16 apart: the pieces follow each other in one block, each
    // rounded up to keep the next aligned.
    EXPECT_EQ(b - a, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
    unsigned long before = MemUsedTotal();
    // One byte over half a page gets its own block, so the total rises by just that size and one
    // header.
    MemAllocSub(1, MemPageSize() / 2 + 1);
    EXPECT_EQ(MemUsedTotal(), before + MemPageSize() / 2 + 1 + MemBlockHeaderSize);
}

TEST(PermMemoryTest, TempToPermCopiesTheBytes) {
    const char text[] = "Smith, John";
    // sizeof counts the terminating zero, 12 bytes here, so the copy is a complete string.
    auto* copy = static_cast<char*>(MemTemp2Perm(text, 1, sizeof text));
    EXPECT_STREQ(copy, text);
    MemFreePerm(copy);
}

// Releasing everything would release the test's own thread record, so these run in a
// child process.
TEST(PermMemoryDeathTest, ReleasingAllKeepsLockedBlocksUnlessAllIsAsked) {
    EXPECT_EXIT(
        {
            MemInitialize(32768);
            void* locked = MemAllocLocked(1, 100);
            MemAllocPerm(1, 100);
            MemFreePermAll(FALSE);
            bool keptLocked = MemUsedTotal() == 100 + MemBlockHeaderSize && locked;
            MemFreePermAll(TRUE);
            std::_Exit(keptLocked && MemUsedTotal() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PermMemoryDeathTest, AnOverrunIsCaughtWhenTheBlockIsReleased) {
    EXPECT_EXIT(
        {
            MemDebugSet(TRUE);
            auto* p = static_cast<char*>(MemAllocPerm(1, 10));
            p[10] = 'x';
            MemFreePerm(p);
        },
        testing::ExitedWithCode(3), "Memory guard damaged");
}

TEST(PermMemoryDeathTest, TheGuardCheckFindsAnOverrunInABlockStillInUse) {
    EXPECT_EXIT(
        {
            MemDebugSet(TRUE);
            auto* p = static_cast<char*>(MemAllocPerm(1, 10));
            MemCheckPerm();
            p[11] = 'x';
            MemCheckPerm();
        },
        testing::ExitedWithCode(3), "Memory guard damaged");
}

TEST(TempMemoryTest, TheLevelGuardPopsItsLevelAlsoWhenAnErrorUnwinds) {
    int outer = MemTempLevel();
    try {
        TempLevel level;
        EXPECT_EQ(MemTempLevel(), outer + 1);
        MemAllocTemp(10, 10);
        // Leaves the scope by an exception, so the destructor of level is what must bring the
        // level back to outer.
        throw 1506;
    } catch (int) {
    }
    EXPECT_EQ(MemTempLevel(), outer);
    {
        TempLevel level;
        // This returns to level 0, where a further pop would be fatal, so the guard has to notice
        // that its level is already gone. The level afterwards is 0, not outer.
        MemFreeTemp(); // everything freed inside: the guard has nothing left to pop
    }
    EXPECT_EQ(MemTempLevel(), 0);
}

namespace {
struct LockedThing : ELockedObject {
    long value = 0;
};
struct PermThing : EPermObject {
    long value = 0;
};
// Deletes at once, so a successful call leaves no block behind; as a template it gives both kinds
// the same plain function type for the table.
template <class T> void MakeOne() {
    delete new T;
}
} // namespace

TEST(ObjectMemoryTest, AnObjectThatFindsNoMemoryRaisesTheErrorOrThrowsBadAlloc) {
    struct Case {
        const char* kind;
        void (*make)();
    } cases[] = {{"locked", MakeOne<LockedThing>}, {"permanent", MakeOne<PermThing>}};
    for (const Case& c : cases) {
        {
            ScriptedAlerts alerts;
            alerts.ExpectAlert();
            // Makes the next allocation fail, once: the last check of the loop needs the same call
            // to succeed again without a reset.
            MemFailAfter(0);
            EXPECT_THROW(c.make(), int) << c.kind;
            EXPECT_EQ(alerts.Last(), "Out of Memory") << c.kind;
        }
        LOGICAL old = MemReturnFailures(TRUE);
        MemFailAfter(0);
        // With failures returned as null no alert is raised, and new has to report the failure as
        // std::bad_alloc instead of the int.
        EXPECT_THROW(c.make(), std::bad_alloc) << c.kind;
        MemReturnFailures(old);
        EXPECT_NO_THROW(c.make()) << c.kind << ": the seam kept failing";
    }
}
