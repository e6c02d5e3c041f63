// Two running copies of the program exchange a drawing through the desktop's real clipboard:
// this test starts a virtual X screen and runs the two roles below as processes of their own
// on it (they are skipped in an ordinary run).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/figure_table.h"
#include "db/line_element.h"
#include "child_processes.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "res/qmap_commands.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kRoleVariable[] = "QMAP_CLIPBOARD_ROLE";
constexpr char kFolderVariable[] = "QMAP_CLIPBOARD_FOLDER";

std::string Folder() { return std::getenv(kFolderVariable) ? std::getenv(kFolderVariable) : ""; }

class ClipboardRole : public FrameSession {
protected:
    void SetUp() override
    {
        const char* role = std::getenv(kRoleVariable);
        if (!role || std::string(role) != ::testing::UnitTest::GetInstance()->current_test_info()->name())
            GTEST_SKIP() << "runs as a process of ClipboardBetweenProcesses";
        FrameSession::SetUp();
    }
    void TypedPoint(const char* x, const char* y)
    {
        ExpectTypedPoint(x, y);
        RightClick();
    }
};

// The first copy draws a line, copies it at (5, 5) and keeps serving the clipboard.
TEST_F(ClipboardRole, Copier)
{
    CurrentDrawing()->AddLine(0, RGB(0, 0, 255), 1, 1, 2, 0.0, 2, 3);
    Choose(Command::Select);
    TypedPoint("0", "0");
    TypedPoint("4", "4");
    Choose(Command::Copy);
    TypedPoint("5", "5");
    std::ofstream(Folder() + "/copied");
    EXPECT_TRUE(WaitFor(Folder() + "/done", 60s, [this] { Pump(); }));
}

// The second pastes it at (15, 5) and reports what it got.
TEST_F(ClipboardRole, Paster)
{
    ASSERT_TRUE(WaitFor(Folder() + "/copied", 60s, [this] { Pump(); }));
    Choose(Command::Paste);
    TypedPoint("15", "5");
    std::ofstream result(Folder() + "/result");
    if (MainElements().size() == 1) {
        const auto* line = static_cast<LineElement*>(MainElements()[0]);
        result << line->origin.GetX() << ' ' << line->origin.GetY() << ' ' << line->endPoint.GetX()
               << ' ' << line->endPoint.GetY() << ' ' << line->color << ' ' << line->lineType;
    }
    result.close();
    std::ofstream(Folder() + "/done");
}

TEST(ClipboardBetweenProcesses, ADrawingCopiedInOneCopyPastesInAnother)
{
    if (!HasProgram("Xvfb"))
        GTEST_SKIP() << "no Xvfb on this machine";
    const fs::path folder = fs::temp_directory_path() / ("qmap-clipboard-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const VirtualScreen screen("800x600x24");
    ASSERT_FALSE(screen.display.empty());
    const std::string& display = screen.display;
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const auto role = [&](const char* name) {
        return Spawn({self, std::string("--gtest_filter=ClipboardRole.") + name},
                     {{kRoleVariable, name}, {kFolderVariable, folder.string()},
                      {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}});
    };
    const pid_t copier = role("Copier");
    const pid_t paster = role("Paster");
    EXPECT_EQ(Wait(paster), 0);
    std::ofstream(folder / "done");
    EXPECT_EQ(Wait(copier), 0);
    std::ifstream in(folder / "result");
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "11 1 12 3 16711680 2") << "the line moved from (5, 5) to (15, 5), colour and type kept";
    fs::remove_all(folder);
}

}  // namespace
