// Safe replacement of files: success replaces, every failure keeps the old file byte for byte,
// links keep pointing at their target, permissions carry over, nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/kernel.h"
#include "platform/testing_kernel.h"
#include "tests/platform/kernel_test_folder.h"

using namespace kernel_testing;

namespace {

long EntriesIn(const std::string& folder)
{
    // The iterator does not descend into subfolders but does list names that start with a dot, so
    // a forgotten temporary file raises the count.
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

// Writes the bytes through a replacement of the path in 1000-byte steps; answers the commit.
bool Replace(const std::string& path, const std::string& bytes)
{
    HFILE file = BeginFileReplacement(path.c_str());
    if (file == HFILE_ERROR)
        return false;
    for (std::size_t done = 0; done < bytes.size(); done += 1000) {
        // The last step takes what remains: 2500 bytes go out as 1000, 1000 and 500. Empty input
        // makes no write at all and goes straight to the commit.
        const UINT count = static_cast<UINT>(std::min<std::size_t>(1000, bytes.size() - done));
        // A short count is treated as a failure, and abandoning here releases the handle and the
        // temporary file.
        if (_lwrite(file, bytes.data() + done, count) != count) {
            AbandonFileReplacement(file);
            return false;
        }
    }
    // Nothing is abandoned after a failed commit, so the commit itself must clean up. The failed
    // close case below depends on that.
    return CommitFileReplacement(file) == TRUE;
}

}  // namespace

using FileReplace = KernelTest;

TEST_F(FileReplace, SuccessReplacesAndKeepsPermissions)
{
    const std::string path = folder / "drawing.qm1";
    WriteHostFile(path, "old contents");
    // With the common umask a new file would get 0644, so finding 0640 afterwards shows that the
    // mode was carried over from the old file.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(Replace(path, std::string(5000, 'n')));
    EXPECT_EQ(ReadHostFile(path), std::string(5000, 'n'));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

TEST_F(FileReplace, CreatesAMissingFileThroughADosPath)
{
    // This maps drive C to the test folder, so "C:\NEW.QM1" must end up as NEW.QM1 inside it.
    setenv("QMAP_DRIVE_C", folder.Path().c_str(), 1);
    ASSERT_TRUE(Replace("C:\\NEW.QM1", "new"));
    EXPECT_EQ(ReadHostFile(folder / "NEW.QM1"), "new");
}

TEST_F(FileReplace, FailuresKeepTheOldFile)
{
    struct Case {
        const char* name;
        void (*arm)();
    };
    // Replace sends the 6000 bytes in six writes, so each write fault strikes midway; the full
    // disk, for one, stops it after 3000 bytes. In the last case every write succeeds and only the
    // commit can report the failure.
    const Case cases[] = {
        {"short write", [] { FaultWriteAt(3, TransferFault::Short); }},
        {"failed write", [] { FaultWriteAt(2, TransferFault::Nothing); }},
        {"disk full", [] { DiskFullFromWrite(4); }},
        {"failed close", [] { FailCloseAt(1); }},
    };
    const std::string path = folder / "drawing.qm1";
    const std::string old(3000, 'o');
    for (const Case& c : cases) {
        WriteHostFile(path, old);
        c.arm();
        EXPECT_FALSE(Replace(path, std::string(6000, 'n'))) << c.name;
        // The knobs are cleared before the next round, so a fault cannot carry over into another
        // case.
        ResetKernelFaults();
        EXPECT_EQ(ReadHostFile(path), old) << c.name;
        EXPECT_EQ(EntriesIn(folder.Path()), 1) << c.name << ": the temporary file is gone";
    }
}

TEST_F(FileReplace, PlainCloseAbandonsTheReplacement)
{
    const std::string path = folder / "drawing.qm1";
    WriteHostFile(path, "old");
    HFILE file = BeginFileReplacement(path.c_str());
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "new", 3), 3u);
    // Closing without a commit answers an error, so a program that only closes the file learns
    // that nothing was saved.
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(CommitFileReplacement(file), FALSE);   // the handle is gone
    EXPECT_EQ(ReadHostFile(path), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

TEST_F(FileReplace, LinkKeepsPointingAtItsUpdatedTarget)
{
    std::filesystem::create_directories(folder / "real");
    const std::string target = folder / "real/drawing.qm1";
    const std::string link = folder / "link.qm1";
    WriteHostFile(target, "old");
    // The link's target is relative and has to be resolved from the link's own folder, not from
    // the current directory.
    std::filesystem::create_symlink("real/drawing.qm1", link);
    ASSERT_TRUE(Replace(link, "new"));
    // Renaming the new file over the link itself would turn the link into a regular file and leave
    // the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real/drawing.qm1");
    EXPECT_EQ(ReadHostFile(target), "new");
    // The target's folder is counted too, as a temporary file could have been left there rather
    // than beside the link.
    EXPECT_EQ(EntriesIn(folder / "real"), 1);
}

TEST_F(FileReplace, RefusesWhatCannotBeReplaced)
{
    EXPECT_EQ(BeginFileReplacement((folder / "missing/dir/f").c_str()), HFILE_ERROR);
    std::filesystem::create_directories(folder / "sub");
    EXPECT_EQ(BeginFileReplacement((folder / "sub").c_str()), HFILE_ERROR);
    if (geteuid() != 0) {   // the superuser may write anything
        WriteHostFile(folder / "readonly", "old");
        // Renaming over a file needs write permission on the folder only, so a read-only file
        // stays protected only if the replacement checks for it.
        chmod((folder / "readonly").c_str(), 0444);
        EXPECT_EQ(BeginFileReplacement((folder / "readonly").c_str()), HFILE_ERROR);
    }
    EXPECT_EQ(CommitFileReplacement(HFILE_ERROR), FALSE);
    HFILE plain = _lcreat((folder / "plain").c_str(), 0);
    EXPECT_EQ(CommitFileReplacement(plain), FALSE);   // not a replacement
    // The refused commit must leave an ordinary handle open and usable, so this close still
    // succeeds.
    EXPECT_EQ(_lclose(plain), 0);
}

TEST_F(FileReplace, ALoopOfLinksIsNoTargetToReplace)
{
    const std::string link = folder / "loop.qm1";
    std::filesystem::create_symlink("other.qm1", link);
    std::filesystem::create_symlink("loop.qm1", folder / "other.qm1");
    std::filesystem::create_symlink("self.qm1", folder / "self.qm1");
    // Following the links never reaches a file, so the search for the target has to stop by
    // itself. Both a loop of two links and a link to itself are tried.
    EXPECT_EQ(BeginFileReplacement(link.c_str()), HFILE_ERROR);
    EXPECT_EQ(BeginFileReplacement((folder / "self.qm1").c_str()), HFILE_ERROR);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "other.qm1");
    // The three links are still the only entries, so no temporary file was made before the
    // refusal.
    EXPECT_EQ(EntriesIn(folder.Path()), 3);
}

// Children that do nothing but end (their id is then free) or wait to be killed.
pid_t EndedProcess()
{
    const pid_t child = fork();
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // program.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still occupies its id and would look like a living
    // process.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileReplace, TheTemporaryFileIsNamedAfterTheProcess)
{
    const std::string path = folder / "drawing.qm1";
    const HFILE file = BeginFileReplacement(path.c_str());
    ASSERT_NE(file, HFILE_ERROR);
    // The name is a dot, the target's name, ".new-" and the writer's process id. The next test
    // builds its leftovers by the same pattern.
    EXPECT_TRUE(std::filesystem::exists(folder / (".drawing.qm1.new-" + std::to_string(getpid()))));
    AbandonFileReplacement(file);
    EXPECT_EQ(EntriesIn(folder.Path()), 0);
}

TEST_F(FileReplace, LeftoversOfEndedWritersGoWithTheNextSave)
{
    // This child only sleeps, which gives the test an id that is certain to belong to a living
    // process.
    const pid_t running = fork();
    if (running == 0) {
        pause();
        _exit(0);
    }
    // The destructor ends the child even when an ASSERT leaves the test early, so no sleeping
    // process stays behind.
    struct Reap {
        pid_t child;
        ~Reap()
        {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    } reap{running};
    const std::string ended = ".drawing.qm1.new-" + std::to_string(EndedProcess());
    // A save killed half-way, as the writer left it.
    const pid_t killed = fork();
    if (killed == 0) {
        const HFILE file = BeginFileReplacement((folder / "drawing.qm1").c_str());
        // Leaving without commit or abandon keeps the temporary file on disk. The exit code is 0
        // only if both the begin and the write worked, and the parent checks it.
        _exit(file != HFILE_ERROR && _lwrite(file, "half", 4) == 4 ? 0 : 1);
    }
    int status = 0;
    // This wait also frees the child's id, without which its leftover would seem to have a living
    // owner.
    waitpid(killed, &status, 0);
    ASSERT_EQ(status, 0);
    const std::string killedName = ".drawing.qm1.new-" + std::to_string(killed);
    ASSERT_TRUE(std::filesystem::exists(folder / killedName));
    const std::string kept[] = {
        ".drawing.qm1.new-" + std::to_string(running),   // still being written
        ".drawing.qm1.new-draft",                        // no process id
        ".other.qm1.new-" + std::to_string(killed),      // another target's
    };
    for (const std::string& name : kept)
        WriteHostFile(folder / name, "x");
    WriteHostFile(folder / ended, "x");
    WriteHostFile(folder / "drawing.qm1", "old");

    // The save must remove leftovers of this target whose writer has ended, and nothing else: the
    // three kept names each miss one of those conditions.
    EXPECT_TRUE(Replace(folder / "drawing.qm1", "new"));
    EXPECT_EQ(ReadHostFile(folder / "drawing.qm1"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder / killedName));
    EXPECT_FALSE(std::filesystem::exists(folder / ended));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

// A real full disk: a tiny memory file system. Needs the right to mount; skipped otherwise.
TEST(FileReplaceFullDisk, FullFileSystemKeepsTheOldFile)
{
    TestFolder folder;
    if (mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Declared after the folder, this object is destroyed first, so the file system is detached
    // before the folder object goes.
    struct Unmount {
        const std::string& at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{folder.Path()};
    const std::string path = folder / "drawing.qm1";
    const std::string old(16 * 1024, 'o');
    WriteHostFile(path, old);
    ASSERT_EQ(ReadHostFile(path), old);
    // The old file takes 16 of the 64 KB, so 100 KB of new data cannot fit beside it and the disk
    // fills up during the replacement.
    EXPECT_FALSE(Replace(path, std::string(100 * 1024, 'n')));
    EXPECT_EQ(ReadHostFile(path), old);
    EXPECT_EQ(EntriesIn(folder.Path()), 1);
    // Old and new file exist together until the commit, here 16 + 8 KB. This fits only if the
    // failed attempt gave its space back.
    EXPECT_TRUE(Replace(path, std::string(8 * 1024, 'n')));   // what fits still works
    EXPECT_EQ(ReadHostFile(path), std::string(8 * 1024, 'n'));
}
