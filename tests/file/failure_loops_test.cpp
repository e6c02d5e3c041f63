// Every allocation and every write that can fail, failed in turn: the program's message, no
// crash, no leak, and the previous file intact after a failed save.
#include <sys/mount.h>

#include "drawing_fixture.h"
#include "platform/dialog.h"
#include "platform/testing.h"

namespace {

constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;
constexpr char kArenaFull[] = "Out of memory.\nSave your drawing!";

class FailureLoopTest : public DrawingTest {
protected:
    void AddTexts(int count)
    {
        // Texts take fonts 0 and 1 in turn, the two that AddShapes records; both are Arial, so a
        // load also has to consolidate them.
        for (int i = 0; i < count; ++i)
            Add(new TextElement(8, 0, 0, i, 0, i % 2, 0.2, 0, 0, 0, "label"));
    }

    // Every kind, two figures, fonts; `points` more point elements for size.
    void AddShapes(int points)
    {
        Add(new LineElement(1, 0, 0, 0, 0, 0, 0, 1, 1));
        Add(new CircleElement(6, 0, 0, 0, 0, 0, 0, 1));
        Add(new InsertElement(3, 0, 0, 0, 0, "SYM", 0, 0));
        for (int i = 0; i < points; ++i)
            Add(new PointElement(7, 0, 0, i, i, 1, 1));
        // Adding a figure makes it current, so the arc lands in SYM and MAIN must be selected
        // again. Of these elements MAIN thus holds `points` + 3.
        table_->AddFigure("SYM", 0, 0);
        Add(new ArcElement(2, 0, 0, 0, 0, 0, 0, 0, 1, 1));
        table_->SelectFigure(kMainFigure);
        AddFontRecord(0, "Arial", 10);
        AddFontRecord(1, "Arial", 12);
    }

    // Loads with the nth allocation failing, for n = 1, 2, ... until a load completes; a clean
    // load first tells how many allocations (all of them kept blocks) a load makes.
    // `arenaBlock(n)` tells whether that allocation is one of the arena's blocks, which says so
    // itself before the reader does. Answers the number of allocations.
    template <typename IsArenaBlock>
    long LoadWithEachAllocationFailing(unsigned blockSize, IsArenaBlock arenaBlock,
                                       std::uint32_t elements)
    {
        FreshTable(blockSize, 2000);
        // Taken after FreshTable, so that blocks held by the empty drawing are not counted as the
        // load's.
        const long before = kernel_testing::LiveGlobalBlocks();
        EXPECT_TRUE(Load("drawing.qm1"));
        const long allocations = kernel_testing::LiveGlobalBlocks() - before;
        const std::string readMessage = "Cannot read file " + PathOf("drawing.qm1") + " from disk";
        // The extra last round arms a failure one past the load's allocations and must succeed,
        // which shows that the count was exact. With 5 allocations, rounds 1 to 5 fail and round 6
        // loads.
        for (long nth = 1; nth <= allocations + 1; ++nth) {
            SCOPED_TRACE("allocation " + std::to_string(nth));
            FreshTable(blockSize, 2000);
            const bool fails = nth <= allocations;
            {
                ScriptedUser user;
                if (fails && arenaBlock(nth))
                    user.ExpectMessageBox(kArenaFull, "Quillmap", kWarning, IDOK);
                if (fails)
                    user.ExpectMessageBox(readMessage, "Quillmap", kWarning, IDOK);
                // Armed only now, so that FreshTable's own work cannot use up the count, and reset
                // straight after the load so that the clean-up runs without faults.
                kernel_testing::FailGlobalAllocAt(nth);
                EXPECT_EQ(Load("drawing.qm1"), fails ? 0 : 1);
                kernel_testing::ResetKernelFaults();
            }
            if (!fails) {
                EXPECT_EQ(CountOf(FigureNamed(kMainFigure)), elements);
            }
            // Everything is given up before counting, the arena included, so the number to match
            // is the one from SetUp and not `before`.
            Discard();
            EXPECT_EQ(kernel_testing::LiveGlobalBlocks(), startBlocks_) << "blocks leaked";
        }
        return allocations;
    }
};

TEST_F(FailureLoopTest, EveryFailingTextBlockOfALoadIsAReadFailure)
{
    NewDrawing();
    AddTexts(200);
    AddShapes(10);
    // The file is all that carries over: the loads below discard this drawing. 213 is 200 texts,
    // 10 points, and the line, circle and insert in MAIN; SYM's arc is not counted.
    ASSERT_TRUE(Save("drawing.qm1"));
    // Everything fits in the arena's first block, which comes first; then one block per text.
    EXPECT_GT(LoadWithEachAllocationFailing(StorageArena::kMaxBlockSize,
                                            [](long nth) { return nth == 1; }, 213),
              200);
}

TEST_F(FailureLoopTest, EveryFailingArenaBlockOfALoadIsAReadFailure)
{
    NewDrawing();
    // Without texts, each block the load takes is the arena's, and 2048-byte blocks force more
    // than ten of them. 403 is 400 points and 3 other elements.
    AddShapes(400);
    ASSERT_TRUE(Save("drawing.qm1"));
    EXPECT_GT(LoadWithEachAllocationFailing(2048, [](long) { return true; }, 403), 10);
}

TEST_F(FailureLoopTest, EveryFailingWriteOfASaveKeepsThePreviousFile)
{
    NewDrawing();
    AddTexts(100);
    AddShapes(5000);   // several buffers' worth
    ASSERT_TRUE(Save("probe.qm1"));
    const std::size_t size = ReadFile("probe.qm1").size();
    // Rounds up to whole buffers of 0xF000 (61,440) bytes. The points alone take 5000 * 34 =
    // 170,000 bytes, which already needs three writes: two full ones and a partial one.
    const long writes = static_cast<long>((size + 0xF000 - 1) / 0xF000);
    ASSERT_GE(writes, 3);
    WriteFile("drawing.qm1", "the previous drawing");
    const std::string message = "Cannot write file " + PathOf("drawing.qm1") + " to disk";
    for (const auto fault : {kernel_testing::TransferFault::Short, kernel_testing::TransferFault::Nothing}) {
        for (long nth = 1; nth <= writes; ++nth) {
            SCOPED_TRACE("write " + std::to_string(nth));
            ScriptedUser user;
            user.ExpectMessageBox(message, "Quillmap", kWarning, IDOK);
            kernel_testing::FaultWriteAt(nth, fault);
            EXPECT_EQ(Save("drawing.qm1"), 0);
            kernel_testing::ResetKernelFaults();
            EXPECT_EQ(ReadFile("drawing.qm1"), "the previous drawing");
        }
    }
    // One past the last write, so this save goes through; its bytes match the probe, so the failed
    // saves did not alter the drawing in memory. TearDown clears the fault.
    kernel_testing::FaultWriteAt(writes + 1, kernel_testing::TransferFault::Nothing);
    EXPECT_EQ(Save("drawing.qm1"), 1);
    EXPECT_EQ(ReadFile("drawing.qm1"), ReadFile("probe.qm1"));
}

TEST_F(FailureLoopTest, FullDiskAndFailingCloseKeepThePreviousFile)
{
    NewDrawing();
    AddShapes(10);
    WriteFile("drawing.qm1", "the previous drawing");
    const std::string message = "Cannot write file " + PathOf("drawing.qm1") + " to disk";
    // In the second round no write is made to fail, only the close; the old file has to survive
    // that as well.
    for (const bool diskFull : {true, false}) {
        SCOPED_TRACE(diskFull ? "disk full" : "close fails");
        ScriptedUser user;
        user.ExpectMessageBox(message, "Quillmap", kWarning, IDOK);
        if (diskFull)
            kernel_testing::DiskFullFromWrite(1);
        else
            kernel_testing::FailCloseAt(1);
        EXPECT_EQ(Save("drawing.qm1"), 0);
        kernel_testing::ResetKernelFaults();
        EXPECT_EQ(ReadFile("drawing.qm1"), "the previous drawing");
    }
}

TEST_F(FailureLoopTest, ARealFullDiskKeepsThePreviousFile)
{
    const std::string mountPoint = PathOf("small");
    std::filesystem::create_directory(mountPoint);
    // Mounting needs privileges a test run may lack. The 64k disk is smaller than the 102,000
    // bytes of points, so this save runs out of real space without a planted fault.
    if (mount("qmap-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    NewDrawing();
    AddShapes(3000);   // about 100 KB: more than the disk holds
    const std::string path = mountPoint + "/drawing.qm1";
    std::ofstream(path, std::ios::binary) << "the previous drawing";
    {
        ScriptedUser user;
        user.ExpectMessageBox("Cannot write file " + path + " to disk", "Quillmap", kWarning, IDOK);
        EXPECT_EQ(SaveFigureTable(nullptr, path.c_str(), *table_), 0);
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "the previous drawing");
    umount(mountPoint.c_str());
}

}  // namespace
