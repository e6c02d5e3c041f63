// The storage arena: command-line parameters, validation, block filling and its messages.
#include <gtest/gtest.h>

#include "db/arena_command_line.h"
#include "db/storage_arena.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/testing_kernel.h"

namespace {

// Drives the one shared StorageArena through its parameter limits, block filling and failures.
// Initialise checks the block size and count and obtains the block table; Allocate then carves
// requests out of the current block and opens another when one does not fit, while FreeBytes and
// BlocksInUse show what that cost. Failures are provoked through kernel_testing, and a message is
// announced to the ScriptedUser before the call that shows it. A test that wants a known state
// calls Initialise first, since the arena outlives the test body.
constexpr const char kCaption[] = "Quillmap";
constexpr const char kInvalid[] = "Invalid block size or number of blocks parameter.";
constexpr const char kNoMemoryToRun[] = "Not enough memory to run program!";
constexpr const char kOutOfMemory[] = "Out of memory.\nSave your drawing!";
constexpr const char kOverflow[] = "Memory table overflow.\nSave your drawing!";
// The stop icon goes with a failed Initialise, the exclamation mark with a failed Allocate, when a
// drawing may already hold work to save.
constexpr UINT kStop = MB_ICONSTOP | MB_OK;
constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;

// Pointers handed out by the arena last only until the next Initialise, which gives back the
// blocks behind them.
StorageArena& Arena() { return StorageArena::Instance(); }

}

TEST(ArenaCommandLine, ParsesTwoNumbersOrFallsBackToBothDefaults)
{
    struct Case {
        const char* text;
        unsigned size;
        unsigned count;
    };
    // Both numbers must parse or neither counts: "2048" alone gives 51200 and 100, not 2048 and
    // 100. Parsing does no range check; -1 becomes 4294967295 and is left for Initialise to
    // refuse.
    constexpr Case cases[] = {
        {"", 51200, 100},
        {"2048", 51200, 100},
        {"abc", 51200, 100},
        {"2048 abc", 51200, 100},
        {"1025 1", 1025, 1},
        {"  64511   64511 trailing", 64511, 64511},
        {"70000 1", 70000, 1},                        // kept whole, so the arena refuses it
        {"99999999999999999999 1", 0xFFFFFFFFu, 1},   // saturates instead of wrapping
        {"-1 5", 0xFFFFFFFFu, 5},
    };
    for (const Case& c : cases) {
        ArenaParameters p = ParseArenaCommandLine(c.text);
        EXPECT_EQ(p.blockSize, c.size) << c.text;
        EXPECT_EQ(p.blockCount, c.count) << c.text;
    }
    EXPECT_EQ(ParseArenaCommandLine(nullptr).blockSize, 51200u);
}

TEST(StorageArena, AcceptsTheLimitsOfBothParameters)
{
    ScriptedUser user;   // any message box would fail the test
    EXPECT_EQ(Arena().Initialise(1025, 1), 1);
    EXPECT_EQ(Arena().Initialise(64511, 64511), 1);
    // A single request may take a whole block, even at the largest block size.
    EXPECT_NE(Arena().Allocate(64511), nullptr);
}

TEST(StorageArena, RefusesParametersOutOfRange)
{
    struct Case {
        unsigned size;
        unsigned count;
    };
    // 1024 and 64512 lie one step outside the accepted sizes. 70000 and 65541 would become 4464
    // and 5 if cut to 16 bits, both acceptable, so the check has to see the full values.
    constexpr Case cases[] = {{1024, 10}, {64512, 1}, {2048, 0}, {70000, 1}, {2048, 65541}};
    for (const Case& c : cases) {
        ScriptedUser user;
        user.ExpectMessageBox(kInvalid, kCaption, kStop, IDOK);
        EXPECT_EQ(Arena().Initialise(c.size, c.count), 0) << c.size << " " << c.count;
        EXPECT_EQ(Arena().Allocate(16), nullptr);   // nothing was set up
    }
}

TEST(StorageArena, YieldsNullBeforeInitialiseAndForZeroBytes)
{
    ScriptedUser user;
    EXPECT_EQ(Arena().Allocate(16), nullptr);
    ASSERT_EQ(Arena().Initialise(2048, 4), 1);
    EXPECT_EQ(Arena().Allocate(0), nullptr);
    // Blocks are opened on demand: neither Initialise nor a request for zero bytes takes one.
    EXPECT_EQ(Arena().BlocksInUse(), 0);
}

TEST(StorageArena, FillsABlockExactlyThenReportsTableOverflow)
{
    // With exact sizes the block has 2048 usable bytes and no more, so 2000 + 48 fills it to the
    // last byte.
    kernel_testing::SetGlobalSizeReport(kernel_testing::GlobalSizeReport::Exact);
    ScriptedUser user;
    ASSERT_EQ(Arena().Initialise(2048, 1), 1);
    auto* first = static_cast<BYTE*>(Arena().Allocate(2000));
    auto* second = static_cast<BYTE*>(Arena().Allocate(48));
    ASSERT_NE(first, nullptr);
    // Records lie back to back, with no header or padding between them.
    EXPECT_EQ(second, first + 2000);
    long liveBefore = kernel_testing::LiveGlobalBlocks();

    user.ExpectMessageBox(kOverflow, kCaption, kWarning, IDOK);
    EXPECT_EQ(Arena().Allocate(1), nullptr);
    EXPECT_EQ(Arena().BlocksInUse(), 1);
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), liveBefore);   // the refused block went back
}

TEST(StorageArena, FreeBytesFallAsBlocksFillAndReachZeroWithTheLastOne)
{
    kernel_testing::SetGlobalSizeReport(kernel_testing::GlobalSizeReport::Exact);
    EXPECT_EQ(Arena().FreeBytes(), 0u) << "no arena yet";
    ASSERT_EQ(Arena().Initialise(2048, 2), 1);
    struct Step {
        WORD size;
        std::uint32_t freeAfter;
    };
    // Starts from 2 * 2048 = 4096. Two requests of 1000 leave 2096, of which 48 are in the first
    // block; 100 does not fit there, so the second block serves it and 2048 - 100 = 1948 remain.
    constexpr Step kSteps[] = {
        {1000, 3096},
        {1000, 2096},
        {100,  1948},   // the 48 bytes left in the first block are given up for the second
        {1900,   48},
        {48,      0},
    };
    for (const Step& step : kSteps) {
        ASSERT_NE(Arena().Allocate(step.size), nullptr);
        EXPECT_EQ(Arena().FreeBytes(), step.freeAfter) << step.size;
    }
    ScriptedUser user;
    user.ExpectMessageBox(kOverflow, kCaption, kWarning, IDOK);
    EXPECT_EQ(Arena().Allocate(1), nullptr);
    EXPECT_EQ(Arena().FreeBytes(), 0u);

    // A record too large for what is left of the last block overflows the table: from then on
    // the drawing has no room, whatever few bytes remain.
    ASSERT_EQ(Arena().Initialise(2048, 1), 1);
    ASSERT_NE(Arena().Allocate(2000), nullptr);
    EXPECT_EQ(Arena().FreeBytes(), 48u);
    user.ExpectMessageBox(kOverflow, kCaption, kWarning, IDOK);
    EXPECT_EQ(Arena().Allocate(100), nullptr);
    EXPECT_EQ(Arena().FreeBytes(), 0u);
    // A new Initialise also clears the overflowed state, so the full block counts as free again.
    ASSERT_EQ(Arena().Initialise(2048, 1), 1);
    EXPECT_EQ(Arena().FreeBytes(), 2048u);
}

TEST(StorageArena, FreeBytesNeverRiseWhenTheSystemGivesMoreThanABlock)
{
    // A block of 2050 bytes comes rounded up to the system's granule.
    kernel_testing::SetGlobalSizeReport(kernel_testing::GlobalSizeReport::Rounded);
    ASSERT_EQ(Arena().Initialise(2050, 3), 1);
    ASSERT_NE(Arena().Allocate(16), nullptr);
    // Free space is reckoned from the requested block size, not the rounded one: 6150 - 16 = 6134.
    EXPECT_EQ(Arena().FreeBytes(), 3u * 2050 - 16);
}

TEST(StorageArena, OutOfMemoryLeavesTheCurrentBlockServing)
{
    ScriptedUser user;
    ASSERT_EQ(Arena().Initialise(2048, 3), 1);
    ASSERT_NE(Arena().Allocate(2000), nullptr);

    // 48 bytes are left, so the request for 100 needs a new block, and that allocation is the one
    // made to fail.
    kernel_testing::FailGlobalAllocAt(1);
    user.ExpectMessageBox(kOutOfMemory, kCaption, kWarning, IDOK);
    EXPECT_EQ(Arena().Allocate(100), nullptr);
    EXPECT_EQ(Arena().BlocksInUse(), 1);
    EXPECT_NE(Arena().Allocate(40), nullptr);   // still fits the current block

    // A block that cannot be pinned stays recorded; the next request opens another.
    kernel_testing::FailGlobalLockAt(1);
    user.ExpectMessageBox(kOutOfMemory, kCaption, kWarning, IDOK);
    EXPECT_EQ(Arena().Allocate(100), nullptr);
    EXPECT_EQ(Arena().BlocksInUse(), 2);
    // The first block has 8 bytes left and the second is unusable, so this takes the third and
    // last table entry.
    EXPECT_NE(Arena().Allocate(100), nullptr);
    EXPECT_EQ(Arena().BlocksInUse(), 3);
}

TEST(StorageArena, ReportsWhenTheBlockTableCannotBeHad)
{
    ScriptedUser user;
    kernel_testing::FailGlobalAllocAt(1);
    user.ExpectMessageBox(kNoMemoryToRun, kCaption, kStop, IDOK);
    EXPECT_EQ(Arena().Initialise(2048, 10), 0);

    long live = kernel_testing::LiveGlobalBlocks();
    kernel_testing::FailGlobalLockAt(1);
    user.ExpectMessageBox(kNoMemoryToRun, kCaption, kStop, IDOK);
    EXPECT_EQ(Arena().Initialise(2048, 10), 0);
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), live);   // the unpinned table was returned
    EXPECT_EQ(Arena().Allocate(16), nullptr);
}

TEST(StorageArena, ReinitialiseReturnsEveryBlock)
{
    ScriptedUser user;
    // Must be read while the arena holds nothing, or the blocks released by Initialise would upset
    // the counts below.
    long live = kernel_testing::LiveGlobalBlocks();
    ASSERT_EQ(Arena().Initialise(2048, 10), 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(Arena().Allocate(2000), nullptr);
    EXPECT_EQ(Arena().BlocksInUse(), 5);
    // Each 2000-byte request needs its own block, as only 48 bytes stay free: five blocks plus the
    // table.
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), live + 6);
    ASSERT_EQ(Arena().Initialise(2048, 10), 1);
    EXPECT_EQ(Arena().BlocksInUse(), 0);
    EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), live + 1);
}

TEST(StorageArena, RefusesRequestsLargerThanABlockWithoutOpeningOne)
{
    ScriptedUser user;
    ASSERT_EQ(Arena().Initialise(2048, 2), 1);
    // Refused without a message box, unlike a table overflow, because no block could ever hold it.
    EXPECT_EQ(Arena().Allocate(4096), nullptr);
    EXPECT_EQ(Arena().BlocksInUse(), 0);
}
