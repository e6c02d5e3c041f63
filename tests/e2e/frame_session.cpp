// A whole-program session on the real frame: started as the program starts, driven through the
// message loop's own path (accelerators included), answered by the scripted user.
#include "frame_session.h"

#include <cstdlib>
#include <filesystem>

#include "app/qmap_start.h"
#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/window.h"

void FrameSession::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    tempDir_ = (std::filesystem::temp_directory_path() /
                (std::string("qmap_frame_") + info->test_suite_name() + "_" + info->name()))
                   .string();
    std::filesystem::remove_all(tempDir_);
    std::filesystem::create_directories(tempDir_ + "/windows");
    // WIN.INI of this test alone.
    setenv("QMAP_WINDOWS_DIR", (tempDir_ + "/windows").c_str(), 1);
    window_ = StartQmap(ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    ASSERT_NE(window_, nullptr);
    ResizeClient(640, 480);
}

void FrameSession::TearDown()
{
    Pump();
    std::filesystem::remove_all(tempDir_);
}

void FrameSession::Pump()
{
    for (int round = 0; round < 100; ++round) {
        MSG msg;
        int handled = 0;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && handled < 10000) {
            ++handled;
            if (IsWindow(window_) && TranslateAccelerator(window_, FrameAccelerators(), &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (handled == 0 && PumpMessages() == 0)
            return;
    }
}

void FrameSession::Choose(WORD command)
{
    SendMessage(window_, WM_COMMAND, command, 0);
    Pump();
}

void FrameSession::PressKey(WORD virtualKey, unsigned modifiers)
{
    UserPressesKey(window_, virtualKey, modifiers);
    Pump();
}

void FrameSession::ResizeClient(int width, int height)
{
    // What the frame adds around the client area (border, menu bar) shows only after a resize:
    // correct the outer size until the client area has the size asked.
    RECT outer;
    RECT client;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    int outerWidth = width + (outer.right - outer.left) - client.right;
    int outerHeight = height + (outer.bottom - outer.top) - client.bottom;
    for (int attempt = 0; attempt < 3; ++attempt) {
        UserResizes(window_, outerWidth, outerHeight);
        Pump();
        GetClientRect(window_, &client);
        if (client.right == width && client.bottom == height)
            return;
        outerWidth += width - client.right;
        outerHeight += height - client.bottom;
    }
}

UINT FrameSession::MenuState(WORD command)
{
    HMENU menu = GetMenu(window_);
    SendMessage(window_, WM_INITMENU, MenuHandleNumber(menu), 0);
    return static_cast<UINT>(GetMenuState(menu, command, MF_BYCOMMAND));
}

std::string FrameSession::TempPath(const std::string& name) const { return tempDir_ + "/" + name; }

void ExpectSaveQuestion(ScriptedUser& user, int answer)
{
    user.ExpectMessageBox("Save current drawing?", "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION,
                          answer);
}
