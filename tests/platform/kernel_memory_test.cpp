// Global memory blocks: sizes, pins, zero-filling, resizing and the failure knobs.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel.h"
#include "platform/testing_kernel.h"

using namespace kernel_testing;

// Takes global memory blocks through allocation, sizing, pinning, resizing and freeing by handle,
// including the calls that must be refused. The fault knobs and the size report are global state
// that a test switches on, so the fixture resets them after each test. The live block count is
// global too: tests that compare it with an exact number rely on earlier tests having freed their
// blocks.
class GlobalMemory : public ::testing::Test {
protected:
    void TearDown() override { ResetKernelFaults(); }
};

TEST_F(GlobalMemory, SizeCoversTheRequestInWholeGranules)
{
    struct Case {
        DWORD asked;
        DWORD reported;
    };
    // A whole multiple stays as it is (51200), one byte short is rounded up (64511 to 64512), and
    // a request of exactly the limit is still granted.
    constexpr Case cases[] = {
        {1, kGlobalSizeGranule},       {kGlobalSizeGranule, kGlobalSizeGranule},
        {2048, 2048},                  {51200, 51200},
        {64511, 64512},                {kMaxGlobalBlockBytes, kMaxGlobalBlockBytes},
    };
    for (const Case& c : cases) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.asked);
        ASSERT_NE(block, nullptr) << c.asked;
        EXPECT_EQ(GlobalSize(block), c.reported) << c.asked;
        auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        bytes[c.reported - 1] = 0x5A;   // the whole reported size is usable
        GlobalUnlock(block);
        // GlobalFree answers null on success and gives the handle back when it fails.
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
    EXPECT_EQ(LiveGlobalBlocks(), 0);
}

TEST_F(GlobalMemory, RefusesBlocksAboveTheLimit)
{
    // One byte over is the tightest refusal. The largest DWORD is the other extreme: adding to it
    // in order to round up would wrap round to a small size.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kMaxGlobalBlockBytes + 1), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(LiveGlobalBlocks(), 0);
}

TEST_F(GlobalMemory, EmptyBlockExistsButCannotBePinned)
{
    // A block of no bytes still has a valid handle that must be freed, so a null pin does not mean
    // that the allocation failed.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalMemory, ExactSizeKnobReportsTheRequest)
{
    // With the usual rounding this block would report 2048, the next whole multiple.
    SetGlobalSizeReport(GlobalSizeReport::Exact);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2047);
    EXPECT_EQ(GlobalSize(block), 2047u);
    GlobalFree(block);
}

TEST_F(GlobalMemory, LockCountsAndUnlockSaysWhetherStillPinned)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    // Pins nest: the second call returns the same address and raises the count to 2. The unlocks
    // then take it to 1, which answers TRUE, and to 0, which answers FALSE.
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GlobalUnlock(block), TRUE);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GlobalUnlock(block), FALSE);   // not pinned any more: nothing to undo
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalMemory, StaleAndNullHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_EQ(GlobalFree(block), nullptr);
    // Getting the handle back is the failure answer, so a second free is reported and not
    // repeated.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    // A new block may take the freed one's place; the old handle still names nothing.
    HGLOBAL next = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_NE(GlobalLock(next), nullptr);
    GlobalUnlock(next);
    EXPECT_EQ(GlobalFree(next), nullptr);
}

TEST_F(GlobalMemory, ZeroInitClearsTheWholeBlock)
{
    // Fixed and movable blocks are both tried, as the zeroing flag must work with either kind.
    for (UINT flags : {GHND, static_cast<UINT>(GMEM_FIXED | GMEM_ZEROINIT)}) {
        HGLOBAL block = GlobalAlloc(flags, 5000);
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        // The loop runs to the reported size and not to 5000, so the bytes added by rounding must
        // be zero as well.
        for (DWORD i = 0; i < GlobalSize(block); ++i)
            ASSERT_EQ(bytes[i], 0) << i;
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

TEST_F(GlobalMemory, ReAllocKeepsContentsAndClearsGrowth)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
    // The pin taken here is still held at the next call, which is why that resize is refused;
    // after the unlock the same call succeeds.
    std::memcpy(GlobalLock(block), "0123456789", 10);
    EXPECT_EQ(GlobalReAlloc(block, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT), nullptr);   // pinned
    GlobalUnlock(block);
    // The handle survives the resize but the address need not, so the block is locked again before
    // its bytes are read.
    ASSERT_EQ(GlobalReAlloc(block, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    EXPECT_GE(GlobalSize(block), 5000u);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "0123456789", 10), 0);
    EXPECT_EQ(bytes[4999], 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalReAlloc(block, kMaxGlobalBlockBytes + 1, GMEM_MOVEABLE), nullptr);
    EXPECT_GE(GlobalSize(block), 5000u);   // a refused resize leaves the block as it was
    // Back to small sizes, which live in slabs of their own size: the contents move along.
    for (DWORD size : {DWORD{100}, DWORD{20}}) {
        ASSERT_EQ(GlobalReAlloc(block, size, GMEM_MOVEABLE), block) << size;
        EXPECT_EQ(std::memcmp(GlobalLock(block), "0123456789", 10), 0) << size;
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

TEST_F(GlobalMemory, AllocationKnobsFailTheChosenCalls)
{
    struct Case {
        void (*arm)(long);
        long nth;
        bool expected[4];
    };
    // Calls are counted from 1, starting when the knob is armed. With 3, the "At" knob fails the
    // third call alone; with 2, the "From" knob fails the second and all later ones.
    const Case cases[] = {
        {FailGlobalAllocAt, 1, {false, true, true, true}},
        {FailGlobalAllocAt, 3, {true, true, false, true}},
        {FailGlobalAllocFrom, 2, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        c.arm(c.nth);
        HGLOBAL blocks[4];
        for (int i = 0; i < 4; ++i) {
            blocks[i] = GlobalAlloc(GMEM_MOVEABLE, 64);
            EXPECT_EQ(blocks[i] != nullptr, c.expected[i]) << "call " << i + 1 << " nth " << c.nth;
        }
        // Failed calls left null entries here; freeing null does nothing and needs no check.
        for (HGLOBAL block : blocks)
            GlobalFree(block);
        EXPECT_EQ(LiveGlobalBlocks(), 0);
        // The "From" knob keeps failing until it is reset, so without this it would still be on
        // for a row added after it.
        ResetKernelFaults();
    }
}

TEST_F(GlobalMemory, LockKnobsFailTheChosenPins)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    FailGlobalLockAt(2);
    EXPECT_NE(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_NE(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalUnlock(block), TRUE);
    EXPECT_EQ(GlobalUnlock(block), FALSE);   // the failed pin did not count
    // Arming starts a new count: 1 means the very next pin, although three have been tried
    // already.
    FailGlobalLockFrom(1);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    GlobalFree(block);
}

TEST_F(GlobalMemory, LiveBlocksCountsWhatIsNotFreed)
{
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 1);
    // The empty block counts as live like any other, so forgetting to free one shows up as a leak.
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_EQ(LiveGlobalBlocks(), 2);
    GlobalFree(a);
    EXPECT_EQ(LiveGlobalBlocks(), 1);
    GlobalFree(b);
    EXPECT_EQ(LiveGlobalBlocks(), 0);
}

TEST_F(GlobalMemory, FreeSpaceIsReported)
{
    EXPECT_GT(GetFreeSpace(0), 0u);
}
