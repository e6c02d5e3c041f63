// The DOS run-time's folder and file-time operations on DOS-style paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "platform/kernel.h"
#include "tests/platform/kernel_test_folder.h"

// Runs the C run-time's drive, folder, access and file-time calls against a temporary host tree in
// which environment variables map C: and D: to subfolders and leave E: unmapped. Results are
// checked through std::filesystem as well as through return values, so a call must change the
// right host file and not merely report success. The current directory and the environment belong
// to the whole process, which is why each test sets the mapping afresh and leaves the folder at
// the end.
class DosFiles : public KernelTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "c/Qmap");
        std::filesystem::create_directories(folder / "d");
        setenv("QMAP_DRIVE_C", (folder / "c").c_str(), 1);
        setenv("QMAP_DRIVE_D", (folder / "d").c_str(), 1);
        unsetenv("QMAP_DRIVE_E");
    }
    void TearDown() override
    {
        KernelTest::TearDown();
        if (chdir("/") != 0)
            ADD_FAILURE() << "cannot leave the test folder";
    }
};

TEST_F(DosFiles, DrivesAndCurrentDirectory)
{
    ASSERT_EQ(_chdir("C:\\QMAP"), 0);
    // current_path has symbolic links resolved, so the expected path is made canonical to match
    // even if the temporary folder is reached through a link.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder / "c/Qmap"));
    // Drives count from 1 for A:, so C: is 3, D: is 4 and E: is 5; 0 names no drive.
    EXPECT_EQ(_getdrive(), 3);
    EXPECT_EQ(_chdrive(3), 0);   // already current: the directory stays
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder / "c/Qmap"));
    EXPECT_EQ(_chdrive(4), 0);
    EXPECT_EQ(_getdrive(), 4);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder / "d"));
    EXPECT_EQ(_chdrive(5), -1);   // not mapped
    EXPECT_EQ(_chdrive(0), -1);
    EXPECT_EQ(_chdir("C:\\MISSING"), -1);
}

TEST_F(DosFiles, FoldersFilesAndAccess)
{
    EXPECT_EQ(_mkdir("C:\\QMAP\\SYMBOLS"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "c/Qmap/SYMBOLS"));
    EXPECT_EQ(_mkdir("C:\\QMAP\\SYMBOLS"), -1);   // exists
    EXPECT_EQ(_mkdir("C:\\A\\B"), -1);            // only the last level is created
    EXPECT_EQ(_access("c:\\qmap\\symbols", 0), 0);
    EXPECT_EQ(_access("C:\\QMAP\\NONE", 0), -1);
    WriteHostFile(folder / "c/Qmap/QMAP.ZIP", "zip");
    // Mode 6 asks for reading (4) and writing (2), while 0 asks only whether the path exists. The
    // lower-case name must find QMAP.ZIP.
    EXPECT_EQ(_access("C:\\QMAP\\qmap.zip", 6), 0);
    EXPECT_EQ(_unlink("C:\\QMAP\\qmap.zip"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "c/Qmap/QMAP.ZIP"));
    EXPECT_EQ(_unlink("C:\\QMAP\\SYMBOLS"), -1);   // never a folder
    EXPECT_EQ(_access("E:\\", 0), -1);
}

TEST_F(DosFiles, FileTimesRoundTripInDosWords)
{
    // Year since 1980 from bit 9, month from bit 5, day below: 6656 + 96 + 17 = 6769.
    constexpr unsigned kDate = (1993 - 1980) << 9 | 3 << 5 | 17;   // 17 March 1993
    // Seconds are stored in units of two, so only an even count survives the round trip: 28672 +
    // 800 + 15 = 29487.
    constexpr unsigned kTime = 14 << 11 | 25 << 5 | 30 / 2;        // 14:25:30
    HFILE file = _lcreat("C:\\QMAP\\QMAP.EXE", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_dos_setftime(file, kDate, kTime), 0u);
    unsigned date = 0, time = 0;
    EXPECT_EQ(_dos_getftime(file, &date, &time), 0u);
    EXPECT_EQ(date, kDate);
    EXPECT_EQ(time, kTime);
    // 13 still fits the four-bit month field, so only a check of the value itself can reject it.
    EXPECT_NE(_dos_setftime(file, (1993 - 1980) << 9 | 13 << 5 | 1, 0), 0u);   // no month 13
    _lclose(file);
    EXPECT_NE(_dos_getftime(file, &date, &time), 0u);   // closed handle
}
