// The recording window class shared by the window family's tests.
#include "window_fixture.h"

#include <algorithm>

#include "platform/testing_input.h"

namespace {

// Records the message before the default handling runs, so messages that DefWindowProc sends in
// turn are listed after the one that caused them.
LRESULT RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ReceivedMessages().push_back(Received{window, message, wParam, lParam});
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<Received>& ReceivedMessages()
{
    // One list serves all recorder windows and lives as long as the process. Tests clear it
    // themselves before the step they want to check.
    static std::vector<Received> received;
    return received;
}

// Returns a copy in arrival order, which stays valid when the list is cleared.
std::vector<Received> ReceivedOf(UINT message)
{
    std::vector<Received> found;
    std::copy_if(ReceivedMessages().begin(), ReceivedMessages().end(), std::back_inserter(found),
                 [message](const Received& r) { return r.message == message; });
    return found;
}

HWND CreateRecorder(const char* caption, DWORD style)
{
    // The initialiser runs once per process. A failed registration is remembered too, and every
    // later call then returns null.
    static const bool registered = [] {
        WNDCLASS windowClass;
        windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = RecorderProc;
        windowClass.hInstance = ProgramInstance();
        windowClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
        windowClass.lpszClassName = kRecorderClass;
        return RegisterClass(&windowClass) != 0;
    }();
    if (!registered)
        return nullptr;
    return CreateWindow(kRecorderClass, caption, style, 10, 20, 300, 200, nullptr, nullptr,
                        ProgramInstance());
}

HWND CreateRecorderChild(HWND parent, int controlId, int width, int height)
{
    // Registers nothing itself: CreateRecorder must have run before.
    return CreateWindow(kRecorderClass, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent,
                        controlId, ProgramInstance());
}

void ShowAndSettle(HWND window)
{
    ShowWindow(window, SW_SHOW);
    PumpMessages();
    ReceivedMessages().clear();
}
