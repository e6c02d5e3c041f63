// The script reader's lists and the checks of names a script gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "setup/install_state.h"
#include "setup/safe_paths.h"
#include "setup/setup_script.h"
#include "tests/setup/setup_fixture.h"

// Checks the name rules on plain strings, then reads lists and values from a script written to
// disk. A name is refused for a ".." component, a root, a drive or a control character; dots
// inside a longer name, as in "A..B", are fine. The last test needs the fixture for its folder.
TEST(ScriptNames, OnlyNamesThatStayInTheirFolderAreContained)
{
    for (const char* good : {"QMAP.EXE", "SUB\\QMAP.HLP", "sub/x", "...", "A..B", "A.\\B", "X\\"})
        EXPECT_TRUE(IsContainedName(good)) << good;
    for (const char* bad : {"", "..", "..\\X", "A\\..\\..\\X", "A/../X", "\\X", "/etc/x", "C:X", "C:\\X",
                            "\\\\SERVER\\X", "A\tB", "A\rB", "X\x7F"})
        EXPECT_FALSE(IsContainedName(bad)) << bad;
}

TEST(ScriptNames, MarksSayWhereAFileGoes)
{
    EXPECT_EQ(HomeOf("~QMAP.INI"), FileHome::Windows);
    EXPECT_EQ(HomeOf("#DRV.DLL"), FileHome::System);
    EXPECT_EQ(HomeOf("QMAP.EXE"), FileHome::Destination);
    EXPECT_EQ(NameOf("~QMAP.INI"), "QMAP.INI");
    EXPECT_EQ(NameOf("#DRV.DLL"), "DRV.DLL");
    EXPECT_EQ(NameOf("~"), "");
}

TEST_F(SetupRun, ListsEndAtTheirFirstGapAndLimitAndValuesAtTheirBuffers)
{
    std::string script = "[unpacked]\n";
    for (int n = 1; n <= 60; ++n)
        script += "file" + std::to_string(n) + "=F" + std::to_string(n) + "\n";
    script += "[packed]\nfile1=A\nfile2=\nfile3=C\n[Title]\nname=" + std::string(200, 'n') + "\n";
    Write("disk1/setup.inf", script);
    // No installer run sets the script's path here, so the readers must be given it first.
    Install().ScriptPath = Path("disk1/setup.inf");
    const auto unpacked = ReadFileEntries("unpacked");
    // Of 60 entries the first 50 are taken.
    ASSERT_EQ(unpacked.size(), 50u);
    EXPECT_EQ(unpacked.back().key, "file50");
    EXPECT_EQ(unpacked.back().text, "F50");
    // The empty file2 ends the list, so file3 is not reached.
    EXPECT_EQ(ReadFileEntries("packed").size(), 1u);
    // The size of 79 includes the terminator, which leaves 78 characters.
    EXPECT_EQ(ScriptText("Title", "name", "Setup", 79), std::string(78, 'n'));
    EXPECT_EQ(ScriptText("Title", "missing", "Setup", 79), "Setup");
}
