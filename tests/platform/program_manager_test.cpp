// The Program Manager stand-in: its command text, and its groups and items as menu files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/desktop_menu.h"
#include "platform/progman_command_text.h"
#include "tests/platform/kernel_test_folder.h"

namespace {

using Commands = std::vector<ProgmanCommand>;

}  // namespace

// Blanks around unquoted names and arguments are dropped, while quotes keep commas and parentheses
// inside one argument. Nothing between two commas is an empty argument, but empty parentheses mean
// no arguments.
TEST(ProgmanCommands, ReadNamesAndArgumentsQuotedOrNot)
{
    const auto read = ReadProgmanCommands(" [CreateGroup(Tools , t.grp)] [AddItem(\"C:\\A (x)\\B.EXE, 1\",B,,0)]"
                                          "[ShowGroup()]");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (Commands{{"CreateGroup", {"Tools", "t.grp"}},
                               {"AddItem", {"C:\\A (x)\\B.EXE, 1", "B", "", "0"}},
                               {"ShowGroup", {}}}));
    // One bad piece rejects the whole text: "[A(x)] junk" yields nothing, not even the good first
    // command.
    for (const char* malformed : {"", "   ", "CreateGroup(A)", "[CreateGroup(A)", "[CreateGroup]",
                                  "[(A)]", "[A(\"x)]", "[A(x)] junk", "[A(x)]]"})
        EXPECT_FALSE(ReadProgmanCommands(malformed)) << malformed;
}

class DesktopMenu : public KernelTest {
protected:
    void SetUp() override
    {
        // Both XDG directories move into the test folder, so the user's own menus are not touched.
        // The blank in "c drive" forces the program path in Exec to be quoted.
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("QMAP_DRIVE_C", (folder / "c drive").c_str(), 1);
    }
};

TEST_F(DesktopMenu, ItemsQuoteTheirCommandAndGoWithTheirGroup)
{
    ASSERT_TRUE(CreateMenuGroup("My Tools"));
    ASSERT_TRUE(AddMenuItem("My Tools", "C:\\APPS\\Q%MAP.EXE -a b\\c", "Q\\Map", ""));
    const std::string item = folder / "data/applications/progman-my-tools_q-map_q-map.desktop";
    // The backslash in b\c is doubled once for the quoted argument and again for the file's string
    // escapes, which makes four. Name needs the second step alone, and '%' is doubled in Exec
    // because it starts a field code.
    EXPECT_EQ(ReadHostFile(item),
              "[Desktop Entry]\nVersion=1.0\nType=Application\nName=Q\\\\Map\nExec=\"" + folder /
                  "c drive/APPS/Q%%MAP.EXE\" -a \"b\\\\\\\\c\"\nPath=" + folder /
                  "c drive/APPS\nTerminal=false\nCategories=X-Progman-my-tools;\n");
    EXPECT_TRUE(MenuGroupExists("My Tools"));
    EXPECT_TRUE(DeleteMenuGroup("My Tools"));
    EXPECT_FALSE(std::filesystem::exists(item));
    EXPECT_FALSE(std::filesystem::exists(folder / "config/menus/applications-merged/progman-my-tools.menu"));
    EXPECT_FALSE(MenuGroupExists("My Tools"));
}
