// DOS-style paths: drive letters, separators, letter case, "..", host paths, Windows directories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "platform/kernel.h"
#include "tests/platform/kernel_test_folder.h"

// Checks how DOS-style names become host paths, first by comparing the translated text and then
// through file, directory and disk-space calls that rely on it. Two temporary folders stand for C:
// and D:, with mixed-case entries on disk so that lookups ignoring case have something to match.
// Names that came from the host command line take a separate route through ProgramPathForHostPath,
// which must bring them back byte for byte. Tests of relative paths change the process's current
// directory, so TearDown moves out of the folder again.
class DosPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(drive / "qmap/Symbols");
        WriteHostFile(drive / "qmap/couch1.sym", "couch");
        std::filesystem::create_directories(other / "data");
        setenv("QMAP_DRIVE_C", drive.Path().c_str(), 1);
        // The trailing slash is deliberate input: D:\DATA must still give a path with a single
        // separator.
        setenv("QMAP_DRIVE_D", (other.Path() + "/").c_str(), 1);
        unsetenv("QMAP_DRIVE_E");
    }
    void TearDown() override
    {
        if (chdir("/") != 0)
            ADD_FAILURE() << "cannot leave the test folder";
    }
    TestFolder drive;
    TestFolder other;
};

TEST_F(DosPaths, DriveLettersAndCaseResolveToTheHostFile)
{
    struct Case {
        const char* dos;
        std::string host;
    };
    // Each existing level takes its spelling from the disk, and from the first missing level on
    // the given spelling stays: in C:\QMAP\NODIR\COUCH1.SYM, QMAP becomes qmap but COUCH1.SYM
    // stays in capitals. Repeated separators, "." and a trailing backslash drop out.
    const Case cases[] = {
        {"C:\\QMAP\\COUCH1.SYM", drive / "qmap/couch1.sym"},
        {"c:/Qmap/Couch1.Sym", drive / "qmap/couch1.sym"},
        {"C:\\QMAP\\\\.\\COUCH1.SYM", drive / "qmap/couch1.sym"},
        {"C:\\QMAP\\SYMBOLS\\", drive / "qmap/Symbols"},
        {"C:\\QMAP\\NEW.QM1", drive / "qmap/NEW.QM1"},            // a file to create keeps its name
        {"C:\\QMAP\\NODIR\\COUCH1.SYM", drive / "qmap/NODIR/COUCH1.SYM"},
        {"C:\\QMAP\\SYMBOLS\\..\\COUCH1.SYM", drive / "qmap/couch1.sym"},
        {"C:\\..\\..\\QMAP", drive / "qmap"},                     // ".." stops at the drive's root
        {"C:\\", drive.Path()},
        {"d:\\DATA", other / "data"},
        {"E:\\QMAP", ""},                                           // unmapped drive
        {"\\\\server\\share\\x", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostPathFromDos(c.dos), c.host) << c.dos;
}

TEST_F(DosPaths, HostPathsPassThrough)
{
    const std::string exact = drive / "QMAP/COUCH1.SYM";   // no backslash: used as given
    EXPECT_EQ(HostPathFromDos(exact.c_str()), exact);
    // One backslash is enough to make this a DOS-style path, so the part after the host prefix is
    // matched without regard to case.
    const std::string mixed = drive.Path() + "\\QMAP\\COUCH1.SYM";
    EXPECT_EQ(HostPathFromDos(mixed.c_str()), drive / "qmap/couch1.sym");
}

TEST_F(DosPaths, CommandLinePathsNameExactlyTheHostFile)
{
    // No case-insensitive lookup, no drive letters, every byte kept: "c:y.qm1" is a file here.
    WriteHostFile(drive / "qmap/keep.qm1", "keep");
    ASSERT_EQ(chdir(drive.Path().c_str()), 0);
    const std::string cwd = std::filesystem::current_path().string();
    // Each name would change under DOS rules: KEEP.QM1 would match keep.qm1, "c:" would be a
    // drive, ".." would fold and the backslash would separate. In the last name the byte E9 is not
    // valid UTF-8 while CE B1 is, so the bytes must pass through undecoded.
    const std::string cases[] = {"qmap/KEEP.QM1", "c:y.qm1", "qmap/../qmap/keep.qm1", "a\\b.qm1",
                                 "caf\xE9 \xCE\xB1.qm1"};
    for (const std::string& given : cases)
        EXPECT_EQ(HostPathFromDos(ProgramPathForHostPath(given.c_str()).c_str()), cwd + "/" + given) << given;
    // An absolute path gets no current directory in front, and DATA must not turn into the
    // existing folder data.
    const std::string absolute = other / "DATA";
    EXPECT_EQ(HostPathFromDos(ProgramPathForHostPath(absolute.c_str()).c_str()), absolute);
    EXPECT_EQ(ProgramPathForHostPath(""), "");
}

TEST_F(DosPaths, RelativePathsFollowTheCurrentDirectory)
{
    ASSERT_EQ(chdir((drive / "qmap").c_str()), 0);
    // Read back after chdir, because the system may report the folder with its links resolved, and
    // relative results are built on that text.
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(HostPathFromDos("COUCH1.SYM"), cwd + "/couch1.sym");
    EXPECT_EQ(HostPathFromDos("SYMBOLS\\..\\COUCH1.SYM"), cwd + "/couch1.sym");
    EXPECT_EQ(HostPathFromDos("C:COUCH1.SYM"), cwd + "/couch1.sym");   // C: is the current drive
    EXPECT_EQ(HostPathFromDos("D:DATA"), other / "data");               // another drive: its root
    // A leading backslash without a letter starts at the root of the current drive, here C:.
    EXPECT_EQ(HostPathFromDos("\\QMAP\\COUCH1.SYM"), drive / "qmap/couch1.sym");
    // As on a drive's root, ".." of a relative path stops at the current drive's root.
    EXPECT_EQ(HostPathFromDos("..\\..\\..\\QMAP\\COUCH1.SYM"), drive / "qmap/couch1.sym");
    // The current directory is one level below the root, so the first ".." reaches it and the
    // other two have no effect.
    EXPECT_EQ(HostPathFromDos("..\\..\\.."), drive.Path());
}

TEST_F(DosPaths, FileCallsGoThroughTheTranslation)
{
    HFILE file = _lopen("C:\\QMAP\\COUCH1.SYM", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // Zero-filled and larger than the five bytes read, so the text is terminated for the string
    // comparison.
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, 5), 5u);
    EXPECT_STREQ(buffer, "couch");
    _lclose(file);
    file = _lcreat("C:\\QMAP\\SYMBOLS\\CHAIR.SYM", 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    // The existing folder keeps its disk spelling, Symbols, while the new file takes the capitals
    // it was created with.
    EXPECT_TRUE(std::filesystem::exists(drive / "qmap/Symbols/CHAIR.SYM"));
}

TEST_F(DosPaths, WindowsAndSystemDirectories)
{
    setenv("QMAP_WINDOWS_DIR", (drive / "win").c_str(), 1);
    // With no system directory set, it is expected as "system" under the Windows directory.
    unsetenv("QMAP_SYSTEM_DIR");
    char buffer[512];
    const UINT length = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, length), drive / "win");
    // Nothing above created this folder, so the call itself must have done so.
    EXPECT_TRUE(std::filesystem::is_directory(drive / "win"));
    // The returned length leaves out the terminating null when the text fits, but the size needed
    // includes it.
    EXPECT_EQ(GetWindowsDirectory(buffer, 3), length + 1);   // too small: the size needed
    GetSystemDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), drive / "win/system");

    setenv("QMAP_SYSTEM_DIR", (other / "sys").c_str(), 1);
    GetSystemDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), other / "sys");

    // With the variable gone, the directory falls back to a folder under XDG_CONFIG_HOME.
    unsetenv("QMAP_WINDOWS_DIR");
    setenv("XDG_CONFIG_HOME", (other / "config").c_str(), 1);
    GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), other / "config/quillmap/windows");
}

TEST_F(DosPaths, FreeDiskSpaceFitsThirtyTwoBitProducts)
{
    DWORD sectors = 0, bytes = 0, freeClusters = 0, total = 0;
    ASSERT_TRUE(GetDiskFreeSpace("C:\\", &sectors, &bytes, &freeClusters, &total));
    EXPECT_EQ(bytes, 512u);
    EXPECT_GE(sectors, 1u);
    // The cast makes the product 64-bit, so the check itself cannot wrap. The limit is the largest
    // signed 32-bit value: with 64 sectors of 512 bytes, a cluster is 32768 bytes and at most
    // 65535 free clusters may be reported.
    EXPECT_LE(static_cast<unsigned long long>(freeClusters) * sectors * bytes, 0x7FFFFFFFull);
    EXPECT_GT(freeClusters, 0u);
    // A destination that does not exist yet is measured on the disk that will hold it.
    EXPECT_TRUE(GetDiskFreeSpace("C:\\NEW\\DEEPER", &sectors, &bytes, &freeClusters, &total));
    EXPECT_FALSE(GetDiskFreeSpace("E:\\", &sectors, &bytes, &freeClusters, &total));
}
