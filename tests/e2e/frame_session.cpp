// A whole-program session on the real frame: started as the program starts, driven through the
// message loop's own path (accelerators included), answered by the scripted user, with pointer
// input and the drawing's elements and pixels.
#include "frame_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/point_units.h"
#include "app/qmap_start.h"
#include "db/element.h"
#include "db/figure.h"
#include "db/figure_table.h"

#include "file/current_drawing.h"
#include "app/autosave.h"
#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/window.h"

// Starts the whole program in a private folder, plays the user on its window and reads back the
// outcome. SetUp points the environment at that folder before start-up, so settings and recovery
// copies stay apart from the real user's. The input methods hand an action to the window and then
// call Pump, so when they return the program has reacted and repainted. The reading methods then
// look at the current drawing, the menu or the window's pixels. Dialogs open while an action runs,
// so their answers must be queued in user_ before the call that triggers them.
void FrameSession::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process number together keep tests running side by side in separate
    // folders.
    tempDir_ = (std::filesystem::temp_directory_path() /
                (std::string("qmap_frame_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(getpid())))
                   .string();
    // A folder left by an earlier process with the same number would otherwise bring its files
    // into this test.
    std::filesystem::remove_all(tempDir_);
    std::filesystem::create_directories(tempDir_ + "/windows");
    // WIN.INI of this test alone.
    setenv("QMAP_WINDOWS_DIR", (tempDir_ + "/windows").c_str(), 1);
    // The recovery copies and the program's profile of this test alone, beside its folder so
    // that the folder holds only what the test puts there.
    std::filesystem::remove_all(tempDir_ + "-xdg");
    setenv("XDG_STATE_HOME", (tempDir_ + "-xdg/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (tempDir_ + "-xdg/config").c_str(), 1);
    window_ = StartQmap(ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    ASSERT_NE(window_, nullptr);
    // A fixed size keeps the shared points and kBandArea inside the client area in every test.
    ResizeClient(640, 480);
}

void FrameSession::TearDown()
{
    Pump();
    // Autosave ends before its folder is deleted below.
    EndAutosave();
    std::filesystem::remove_all(tempDir_);
    std::filesystem::remove_all(tempDir_ + "-xdg");
}

// Handling a message can queue others or make a window need repainting, so rounds repeat until one
// finds no message and PumpMessages reports no work. The limits on rounds and messages keep a
// program that never falls idle from hanging the test.
void FrameSession::Pump()
{
    for (int round = 0; round < 100; ++round) {
        MSG msg;
        int handled = 0;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && handled < 10000) {
            ++handled;
            // A handled message may have destroyed the frame, so it is checked each time while the
            // rest of the queue still drains. A key taken as an accelerator must not be dispatched
            // again as an ordinary key.
            if (IsWindow(window_) && TranslateAccelerator(window_, FrameAccelerators(), &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (handled == 0 && PumpMessages() == 0)
            return;
    }
}

// Sends the command directly, bypassing menu and accelerators. SendMessage returns only after the
// handler has finished, including any dialog it opened.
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
    // The first guess adds the present frame thickness to the size asked. With an outer width of
    // 610 around a client width of 600, asking for 640 gives 650.
    int outerWidth = width + (outer.right - outer.left) - client.right;
    int outerHeight = height + (outer.bottom - outer.top) - client.bottom;
    for (int attempt = 0; attempt < 3; ++attempt) {
        UserResizes(window_, outerWidth, outerHeight);
        Pump();
        GetClientRect(window_, &client);
        if (client.right == width && client.bottom == height)
            return;
        // Adds what is still lacking: a client area 20 pixels too short makes the next outer
        // height 20 larger. After three attempts the method returns without an error, so a test
        // that depends on the exact size must check it.
        outerWidth += width - client.right;
        outerHeight += height - client.bottom;
    }
}

UINT FrameSession::MenuState(WORD command)
{
    HMENU menu = GetMenu(window_);
    // The frame gets its chance to update grey and checked items before the state is read, as when
    // a user opens the menu.
    SendMessage(window_, WM_INITMENU, MenuHandleNumber(menu), 0);
    return static_cast<UINT>(GetMenuState(menu, command, MF_BYCOMMAND));
}

void FrameSession::MoveTo(POINT client)
{
    UserMovesPointer(window_, client);
    Pump();
}

void FrameSession::Click(POINT client)
{
    UserClicks(window_, client);
    Pump();
}

void FrameSession::RightClick()
{
    UserClicks(window_, POINT{5, 5}, PointerButton::Right);
    Pump();
}

// Only queues the answer, so it must come before the RightClick that opens the box.
void FrameSession::ExpectTypedPoint(const char* x, const char* y)
{
    user_.ExpectDialog("LOC_DLG").Type(101, x).Type(102, y).Click(IDOK);
}

// The pointers refer to the drawing's own records, not to copies. Without a "MAIN" figure the list
// is empty.
std::vector<Element*> FrameSession::MainElements() const
{
    std::vector<Element*> elements;
    const Figure* main = CurrentDrawing()->FindFigure("MAIN");
    for (const ListNode* node = main ? main->elements.FirstNode() : nullptr; node; node = node->next)
        elements.push_back(static_cast<Element*>(node->record));
    return elements;
}

double FrameSession::DrawingX(POINT client) const
{
    // The point is packed like the position in a mouse message, so it takes the window's own
    // conversion.
    return LogicalToDrawing(PackedClientToLogical(window_, MAKELPARAM(client.x, client.y))).GetX();
}

double FrameSession::DrawingY(POINT client) const
{
    return LogicalToDrawing(PackedClientToLogical(window_, MAKELPARAM(client.x, client.y))).GetY();
}

std::vector<COLORREF> FrameSession::Pixels() const
{
    const WindowPixels all = ReadWindowPixels(window_);
    std::vector<COLORREF> pixels;
    for (int y = kBandArea.top; y < kBandArea.bottom; ++y)
        for (int x = kBandArea.left; x < kBandArea.right; ++x)
            pixels.push_back(all.At(x, y));
    return pixels;
}

int FrameSession::ChangedPixels(const std::vector<COLORREF>& earlier) const
{
    const std::vector<COLORREF> now = Pixels();
    // Copies of different size cannot be compared pixel by pixel, so the larger count is returned:
    // an empty earlier copy counts as everything changed.
    if (now.size() != earlier.size())
        return static_cast<int>(std::max(now.size(), earlier.size()));
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        changed += now[i] != earlier[i];
    return changed;
}

POINT FrameSession::OnScreen(POINT client) const
{
    ClientToScreen(window_, &client);
    return client;
}

POINT FrameSession::PointerOnScreen() const
{
    POINT pointer;
    GetCursorPos(&pointer);
    return pointer;
}

std::string FrameSession::TempPath(const std::string& name) const { return tempDir_ + "/" + name; }

void ExpectSaveQuestion(ScriptedUser& user, int answer)
{
    user.ExpectMessageBox("Save current drawing?", "Quillmap", MB_YESNOCANCEL | MB_ICONQUESTION,
                          answer);
}

void ExpectWarning(ScriptedUser& user, const char* text)
{
    user.ExpectMessageBox(text, "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
}
