// Interaction modes: the one handler that receives pointer events while a command waits for points.
#include "app/modes.h"

#include "app/status_pane.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

ModeHandler currentMode = nullptr;

// The pointer in drawing units, through the window's own persistent mapping.
void ShowPointerAt(HWND window, LPARAM packedPoint)
{
    POINT point{GET_X_LPARAM(packedPoint), GET_Y_LPARAM(packedPoint)};
    HDC dc = GetDC(window);
    DPtoLP(dc, &point, 1);
    ReleaseDC(window, dc);
    double x = point.x;
    double y = point.y;
    LogicalToWorld(x, y);
    ShowPointerPosition(x, y);
}

}  // namespace

ModeHandler CurrentMode() { return currentMode; }
void SetCurrentMode(ModeHandler handler) { currentMode = handler; }

void DispatchToMode(HWND window, UINT event, WPARAM wParam, LPARAM lParam)
{
    if (event == WM_MOUSEMOVE)
        ShowPointerAt(window, lParam);
    if (currentMode == nullptr)
        return;
    // The handler may install another mode (or the same) before it answers; only an answer of
    // 0 ends the one that ran.
    const ModeHandler running = currentMode;
    if (running(window, event, wParam, lParam) == 0 && currentMode == running)
        currentMode = nullptr;
}
