// Interaction modes: the one handler that receives pointer events while a command waits for points.
#include "app/modes.h"

#include "app/point_units.h"
#include "app/status_pane.h"
#include "platform/window.h"

namespace {

ModeHandler currentMode = nullptr;
unsigned cancellations = 0;

}  // namespace

ModeHandler CurrentMode() { return currentMode; }
void SetCurrentMode(ModeHandler handler) { currentMode = handler; }
unsigned ModeCancellations() { return cancellations; }

void DispatchToMode(HWND window, UINT event, WPARAM wParam, LPARAM lParam)
{
    if (event == WM_MOUSEMOVE) {
        // The raw pointer position, unsnapped, whether or not a mode runs.
        const WorldPoint pointer = LogicalToDrawing(PackedClientToLogical(window, lParam));
        ShowPointerPosition(pointer.GetX(), pointer.GetY());
    }
    if (currentMode == nullptr)
        return;
    if (event == UM_CANCEL)
        ++cancellations;
    // The handler may install another mode (or the same) before it answers; only an answer of
    // 0 ends the one that ran.
    const ModeHandler running = currentMode;
    if (running(window, event, wParam, lParam) == 0 && currentMode == running)
        currentMode = nullptr;
}
