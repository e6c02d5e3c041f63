// Two running copies of the program exchange a drawing through the desktop's real clipboard:
// this test starts a virtual X screen and runs the two roles below as processes of their own
// on it (they are skipped in an ordinary run).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "db/figure_table.h"
#include "db/line_element.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "res/qmap_commands.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kRoleVariable[] = "QMAP_CLIPBOARD_ROLE";
constexpr char kFolderVariable[] = "QMAP_CLIPBOARD_FOLDER";

std::string Folder() { return std::getenv(kFolderVariable) ? std::getenv(kFolderVariable) : ""; }

bool WaitFor(const fs::path& file, std::chrono::seconds limit, const std::function<void()>& meanwhile)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        meanwhile();
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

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

pid_t Spawn(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> arguments;
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

int Wait(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ClipboardBetweenProcesses, ADrawingCopiedInOneCopyPastesInAnother)
{
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb on this machine";
    const fs::path folder = fs::temp_directory_path() / ("qmap-clipboard-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // A display number nobody holds, and the screen ready once its socket is there.
    int number = 200 + getpid() % 300;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    const std::string display = ":" + std::to_string(number);
    const pid_t screen = Spawn({"Xvfb", display, "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {});
    ASSERT_TRUE(WaitFor("/tmp/.X11-unix/X" + std::to_string(number), 30s, [] {}));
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
    kill(screen, SIGTERM);
    Wait(screen);
    std::ifstream in(folder / "result");
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "11 1 12 3 16711680 2") << "the line moved from (5, 5) to (15, 5), colour and type kept";
    fs::remove_all(folder);
}

}  // namespace
