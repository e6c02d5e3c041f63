// Window geometry and state: client and window rectangles, coordinate conversion, moving,
// showing, minimising, enabling.
#include <QWidget>

#include "platform/frame_widget.h"
#include "platform/window.h"
#include "platform/window_object.h"

namespace {

// Answers questions about a window's place and state and changes them, starting from a lookup that
// turns a dead handle into FALSE. Size changes run inside Resizing, which mutes Qt's resize
// events, and the program is told the outcome afterwards. That message may make the program
// destroy the window, so later steps look the handle up again before using it.
RECT ToRect(const QRect& r)
{
    // Right and bottom lie one past the last pixel, unlike QRect::right(): left 10 with width 100
    // gives 110, where QRect would say 109.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Runs a geometry change during which Qt's resize events tell the program nothing: the caller
// reports the new size itself.
template <typename Change>
void Resizing(WindowObject& window, Change change)
{
    window.resizing = true;
    change();
    // The frame is laid out while the flag is still up, so resize events this causes stay muted as
    // well.
    if (auto* frame = dynamic_cast<FrameWidget*>(window.widget))
        frame->LayOut();
    window.resizing = false;
}

void InvalidateTree(HWND window)
{
    // The tree holds child windows at every depth but not owned windows, which are separate
    // top-level ones.
    for (HWND w : WindowTree(window))
        InvalidateRect(w, nullptr, TRUE);
}

template <typename Map>
BOOL MapPoint(HWND window, POINT* point, Map map)
{
    WindowObject* w = FindWindowObject(window);
    if (!w || !point)
        return FALSE;
    // Conversion goes through the client widget, not the outer one, so a frame or border around it
    // is accounted for.
    const QPoint mapped = map(*w->client, QPoint(point->x, point->y));
    *point = POINT{mapped.x(), mapped.y()};
    return TRUE;
}

// ShowWindow deals with SW_HIDE before asking, so false means a minimising command there.
bool IsShowCommand(int command)
{
    return command != SW_HIDE && command != SW_MINIMIZE && command != SW_SHOWMINIMIZED &&
           command != SW_SHOWMINNOACTIVE;
}

}  // namespace

BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowObject* w = FindWindowObject(window);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client->width(), w->client->height()};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    WindowObject* w = FindWindowObject(window);
    if (!w || !rect)
        return FALSE;
    // A top-level window's rectangle is the one CreateWindow and MoveWindow place, so that
    // moving a window to its own rectangle leaves it where it is (the title bar is the window
    // manager's, outside it).
    if (w->widget->isWindow())
        *rect = ToRect(w->widget->geometry());
    else
        *rect = ToRect(QRect(w->widget->mapToGlobal(QPoint(0, 0)), w->widget->size()));
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    return MapPoint(window, point, [](const QWidget& client, QPoint p) { return client.mapToGlobal(p); });
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    return MapPoint(window, point,
                    [](const QWidget& client, QPoint p) { return client.mapFromGlobal(p); });
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return FALSE;
    // Negative sizes count as 0.
    Resizing(*w, [&] { w->widget->setGeometry(x, y, std::max(0, width), std::max(0, height)); });
    ClientSizeChanged(*w, SizeReport::Send);
    // The size report above runs program code, which may have destroyed the window.
    if (repaint && FindWindowObject(window))
        InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

// The result tells whether the window was shown before the call, not whether the call worked.
BOOL ShowWindow(HWND window, int showCommand)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return FALSE;
    // This is the window's own flag: a shown child of a hidden parent counts as visible here,
    // though IsWindowVisible says FALSE for it.
    const bool wasVisible = !w->widget->isHidden();
    const bool topLevel = w->widget->isWindow();
    if (showCommand == SW_HIDE) {
        w->widget->hide();
        return wasVisible ? TRUE : FALSE;
    }
    if (!IsShowCommand(showCommand)) {
        // A child window is never minimised, merely shown.
        Resizing(*w, [&] { topLevel ? w->widget->showMinimized() : w->widget->show(); });
        // The flag keeps a second minimise from sending SIZE_MINIMIZED again. No client area
        // measures -1 by -1, so the recorded size cannot match when the window comes back at its
        // old dimensions.
        if (topLevel && !w->minimized) {
            w->minimized = true;
            w->reportedSize = SIZE{-1, -1};
            SendMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        return wasVisible ? TRUE : FALSE;
    }
    const bool maximize = showCommand == SW_SHOWMAXIMIZED;
    Resizing(*w, [&] {
        if (!topLevel)
            w->widget->show();
        else if (maximize)
            w->widget->showMaximized();
        else if (w->minimized || showCommand == SW_RESTORE || showCommand == SW_SHOWNORMAL)
            w->widget->showNormal();
        else
            w->widget->show();
    });
    if (w->minimized || maximize) {
        w->minimized = false;
        w->reportedSize = SIZE{-1, -1};
    }
    ClientSizeChanged(*w, SizeReport::Send, maximize ? SIZE_MAXIMIZED : SIZE_RESTORED);
    // A WM_SIZE handler may destroy the window, and then w must not be used; wasVisible was read
    // beforehand.
    if (!FindWindowObject(window))
        return wasVisible ? TRUE : FALSE;
    if (!wasVisible)
        InvalidateTree(window);
    const bool activate = showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE;
    if (topLevel && activate) {
        w->widget->activateWindow();
        // Focus already on the window or one of its children stays where it is.
        if (!IsSelfOrDescendant(GetFocus(), window))
            SetFocus(window);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w && w->widget->isVisible() ? TRUE : FALSE;
}

BOOL IsIconic(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return FALSE;
    // The attribute is the window's own state, so a child of a disabled parent is not itself
    // reported as disabled.
    const bool wasDisabled = w->widget->testAttribute(Qt::WA_ForceDisabled);
    // Nothing changes, so no WM_ENABLE goes out: enabling an enabled window compares false with
    // false and returns FALSE.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    w->widget->setEnabled(enable != FALSE);
    // The focus leaves before WM_ENABLE is sent, so the handler already sees the window without
    // it.
    if (!enable && IsSelfOrDescendant(GetFocus(), window))
        SetFocus(nullptr);
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w && !w->widget->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
}
