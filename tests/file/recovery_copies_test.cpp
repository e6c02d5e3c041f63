// Recovery copies in their folder: names after the drawing, owners by their lock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "file/recovery_copies.h"
#include "platform/process_lock.h"

namespace fs = std::filesystem;

namespace {

// Writes recovery copies of a one-line drawing into a folder and checks which are listed as
// orphaned, under what drawing name and for which owner. The fixture removes the folder before and
// after each test, and the process number in its path keeps parallel runs apart. A copy belongs to
// an owner number, and the lock held for that number decides whether the copy is listed. So the
// tests write a copy first, then take, release or adopt, and list the folder again after each
// step.
class RecoveryCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = (fs::temp_directory_path() / ("qmap-copies-" + std::to_string(getpid()))).string();
        fs::remove_all(folder_);
        ASSERT_EQ(StorageArena::Instance().Initialise(51200, 100), 1);
        table_ = std::make_unique<FigureTable>();
        table_->AddTable(kFontTable);
        table_->AddFigure(kMainFigure, 0, 0);
        table_->AddLine(0, 0, 0, 0, 0, 0, 1, 1);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string folder_;
    std::unique_ptr<FigureTable> table_;
};

TEST_F(RecoveryCopies, CopiesAreNamedAfterTheDrawingInSafeCharacters)
{
    struct Case {
        const char* drawing;
        const char* file;
    };
    // The file name keeps the part after the last slash or backslash, drops its extension and
    // turns a space or a non-ASCII byte into an underscore. A leading dot starts no extension, so
    // ".qm1" becomes "_qm1"; an empty last part becomes UNTITLED.
    const Case cases[] = {
        {"/home/ann/Plan 2.qm1", "Plan_2.77.QM1"},
        {"C:\\DRAWINGS\\FLOOR.DWG", "FLOOR.77.QM1"},
        {"UNTITLED", "UNTITLED.77.QM1"},
        {"/home/ann/.qm1", "_qm1.77.QM1"},
        {"/home/ann/r\xe9sum\xe9.sym", "r_sum_.77.QM1"},
        {"/home/ann/", "UNTITLED.77.QM1"},
    };
    for (const Case& c : cases) {
        // Nobody holds a lock for owner 77, so the copy is listed at once. Each write must also
        // remove the copy of the previous case, although that had another file name.
        ASSERT_EQ(WriteRecoveryCopy(folder_, 77, c.drawing, *table_), 1) << c.drawing;
        EXPECT_TRUE(fs::exists(folder_ + "/" + c.file)) << c.drawing;
        const auto copies = OrphanedRecoveryCopies(folder_);
        ASSERT_EQ(copies.size(), 1u) << "one copy per run: " << c.drawing;
        EXPECT_EQ(copies[0].drawingName, c.drawing);
        EXPECT_EQ(copies[0].owner, 77);
    }
}

TEST_F(RecoveryCopies, ACopyIsOrphanedOnlyOnceItsOwnerNoLongerHoldsItsLock)
{
    const std::string lockPath = RecoveryLockPath(folder_, 77);
    ASSERT_EQ(WriteRecoveryCopy(folder_, 77, "/home/ann/plan.qm1", *table_), 1);
    const int lock = HoldProcessLock(lockPath.c_str());
    ASSERT_GE(lock, 0);
    EXPECT_TRUE(OrphanedRecoveryCopies(folder_).empty());
    RemoveOrphanedLocks(folder_);
    EXPECT_TRUE(fs::exists(lockPath)) << "held";
    ReleaseProcessLock(lock, lockPath.c_str());
    ASSERT_EQ(OrphanedRecoveryCopies(folder_).size(), 1u);

    // Adopted by this run, the copy is no longer anybody's orphan.
    const int ours = HoldProcessLock(RecoveryLockPath(folder_, getpid()).c_str());
    ASSERT_TRUE(AdoptRecoveryCopy(OrphanedRecoveryCopies(folder_)[0], folder_, getpid()));
    EXPECT_TRUE(OrphanedRecoveryCopies(folder_).empty());
    RemoveRecoveryCopies(folder_, getpid());
    ReleaseProcessLock(ours, RecoveryLockPath(folder_, getpid()).c_str());
    // An empty folder means that the copy, its name file and both lock files are gone.
    EXPECT_TRUE(fs::is_empty(folder_));
}

// A name file that is no drawing's name, and files that are no copies, are taken for nothing.
TEST_F(RecoveryCopies, StrangeFilesInTheFolderAreNoCopies)
{
    ASSERT_EQ(WriteRecoveryCopy(folder_, 77, "/home/ann/plan.qm1", *table_), 1);
    // Replaces the name stored for owner 77; the copy itself stays valid and must still be listed.
    std::ofstream(folder_ + "/plan.77.name", std::ios::binary) << "\x01\x02garbage";
    for (const char* other : {"plan.QM1", "plan.x7.QM1", ".plan.77.QM1.new-5", "plan..QM1", "qmap.x.lock"})
        std::ofstream(folder_ + "/" + other) << "x";
    const auto copies = OrphanedRecoveryCopies(folder_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].drawingName, "UNTITLED");
}

}  // namespace
