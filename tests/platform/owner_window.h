// A plain top-level window to own the modals under test, with a private message that records
// whether the window was enabled when the nested loop dispatched it.
#pragma once

#include "platform/dialog.h"
#include "platform/window.h"

constexpr UINT kProbeMessage = WM_USER + 77;

struct OwnerWindow {
    OwnerWindow();
    ~OwnerWindow();
    HWND hwnd = nullptr;
    static inline int probes = 0;
    static inline BOOL enabledAtProbe = TRUE;
};

inline LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kProbeMessage) {
        ++OwnerWindow::probes;
        OwnerWindow::enabledAtProbe = IsWindowEnabled(window);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

inline OwnerWindow::OwnerWindow()
{
    static const bool registered = [] {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.lpszClassName = "DialogTestOwner";
        return RegisterClass(&windowClass) != 0;
    }();
    (void)registered;
    hwnd = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                        nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    probes = 0;
}

inline OwnerWindow::~OwnerWindow()
{
    DestroyWindow(hwnd);
}
