// The installer's entry routine and main window: the flow's commands arrive as WM_COMMAND, and
// copying runs in the message loop whenever the queue is empty.
#include "setup/setup_window.h"

#include <cstdint>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "setup/gas_meter.h"
#include "setup/install_flow.h"
#include "setup/install_state.h"
#include "setup/logo.h"
#include "setup/progman_client.h"
#include "setup/setup_resources.h"
#include "setup/setup_texts.h"

namespace {

constexpr int kGaugeId = 102;

void RegisterClasses(HINSTANCE instance)
{
    WNDCLASS windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    const struct {
        const char* name;
        WNDPROC proc;
        int extra;
    } classes[] = {
        {kMainClass, MAINWNDPROC, 30},   // the dialog manager's extra bytes
        {kGaugeClass, GASWNDPROC, 0},
        {kLogoClass, LOGOWNDPROC, 0},
    };
    for (const auto& each : classes) {
        windowClass.lpszClassName = each.name;
        windowClass.lpfnWndProc = each.proc;
        windowClass.cbWndExtra = each.extra;
        RegisterClass(&windowClass);
    }
    WNDCLASS client;
    client.lpfnWndProc = CLIENTWNDPROC;
    client.cbWndExtra = 2;
    client.hInstance = instance;
    client.lpszClassName = kClientClass;
    RegisterClass(&client);
}

}  // namespace

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        StartInstallation(window);
        return 0;
    case WM_TIMER:
        if (wParam == kPreRunTimer) {
            KillTimer(window, kPreRunTimer);
            PostMessage(window, WM_COMMAND, CmdPreRun, 0);
        }
        return 0;
    case WM_COMMAND:
        if (RunInstallCommand(window, wParam))
            return 0;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CLOSE:
        PostMessage(window, WM_COMMAND, CmdCancel, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

int SetupMain(HINSTANCE instance, HINSTANCE previous, const char*, int showCommand)
{
    Install() = InstallState{};
    Handles() = SetupHandles{};
    Handles().instance = instance;
    Handles().hourglass = LoadCursor(nullptr, IDC_WAIT);
    // The distribution disk is the folder the installer starts from, unless QMAP_DRIVE_A says.
    SetDefaultDriveFolder('A', CurrentHostDirectory());
    RegisterSetupResources();
    if (!previous)
        RegisterClasses(instance);
    HWND window = CreateDialog(instance, kMainTemplate, nullptr, nullptr);
    if (!window)
        return 1;
    Handles().mainWindow = window;
    Handles().gauge = GetDlgItem(window, kGaugeId);
    ShowWindow(window, showCommand);
    MSG msg;
    int exitCode = 0;
    while (true) {
        if (Install().CopyActive) {
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    exitCode = msg.wParam;
                    break;
                }
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            } else {
                CopyStep(window);
            }
            continue;
        }
        // Nothing to copy: wait for the next message rather than spin.
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            exitCode = got == 0 ? msg.wParam : 1;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    AbandonCopy();
    if (IsWindow(window))
        DestroyWindow(window);
    // The quit that the window's end posts is this run's, not a later one's in the same process.
    PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return exitCode;
}
