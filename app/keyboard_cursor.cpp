// The keyboard cursor. The pointer messages it sends run their handlers before it returns.
#include "app/keyboard_cursor.h"

#include "app/frame_state.h"
#include "platform/window.h"

namespace {

// The client area in screen pixels.
RECT ClientOnScreen(HWND window)
{
    // GetClientRect answers relative to the client area itself, while the cursor position is in
    // screen pixels, so both corners are converted before the two are compared.
    RECT client;
    GetClientRect(window, &client);
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The right and bottom edges are outside: with left 100 and right 300, x = 299 is inside and x =
// 300 is not.
bool Inside(const RECT& area, POINT point)
{
    return point.x >= area.left && point.x < area.right && point.y >= area.top
        && point.y < area.bottom;
}

void SendPointer(HWND window, UINT message, POINT screen)
{
    // Pointer messages carry client coordinates. The point is a by-value copy, so the caller's
    // screen position stays as it was.
    ScreenToClient(window, &screen);
    SendMessage(window, message, 0, MAKELPARAM(screen.x, screen.y));
}

struct ArrowStep {
    WORD key;
    int dx;
    int dy;
};
constexpr ArrowStep kArrowSteps[] = {
    {VK_LEFT,  -1,  0},
    {VK_UP,     0, -1},
    {VK_RIGHT,  1,  0},
    {VK_DOWN,   0,  1},
};

}  // namespace

bool HandleCursorKey(HWND window, WORD virtualKey)
{
    POINT pointer;
    GetCursorPos(&pointer);
    const RECT area = ClientOnScreen(window);
    if (!Inside(area, pointer)) {
        SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        return true;
    }
    if (virtualKey == VK_RETURN) {
        // The press goes to the position read at the start of this call; no button release is
        // sent.
        SendPointer(window, WM_LBUTTONDOWN, pointer);
        return true;
    }
    for (const ArrowStep& step : kArrowSteps) {
        if (step.key != virtualKey)
            continue;
        // With the pointer at x = 200 and an increment of 5, VK_LEFT gives x = 195 and leaves y
        // alone.
        const POINT moved{pointer.x + step.dx * CursorIncrement(),
                          pointer.y + step.dy * CursorIncrement()};
        // A step that would leave the client area is ignored.
        if (Inside(ClientOnScreen(window), moved)) {
            // The cursor moves before the message is sent, so a handler that asks for the cursor
            // position finds the new one.
            SetCursorPos(moved.x, moved.y);
            SendPointer(window, WM_MOUSEMOVE, moved);
        }
        // An arrow counts as taken even when its step was refused.
        return true;
    }
    return false;
}
