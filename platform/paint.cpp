// Painting: the invalid state of each window, WM_PAINT when nothing is posted, BeginPaint and
// EndPaint, and erasing with the class background.
#include <algorithm>
#include <vector>

#include <QWidget>

#include "platform/gdi.h"
#include "platform/gdi_devices.h"
#include "platform/window.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"

namespace {

// Windows waiting for WM_PAINT, in the order they became invalid.
std::vector<HWND>& InvalidWindows()
{
    static std::vector<HWND> invalid;
    return invalid;
}

QRect ClientArea(const WindowObject& window)
{
    return window.client ? QRect(QPoint(0, 0), window.client->size()) : QRect();
}

// RECT excludes its right and bottom edges while QRect's corners are inclusive, hence the minus
// one: {0, 0, 10, 10} becomes corners (0, 0) and (9, 9), still 10 wide.
QRect ToQRect(const RECT& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// The flags, the rectangle and the list entry are cleared together. InvalidateRect adds a window
// to the list only while its invalid flag is clear, so the flag and the list must agree.
void Validate(WindowObject& window)
{
    window.invalid = false;
    window.erase = false;
    window.updateRect = QRect();
    ForgetPaint(&window);
}

}  // namespace

// The window found stays in the list, so the same one is answered again until it is validated.
HWND FirstWindowToPaint(HWND filter)
{
    for (HWND window : InvalidWindows())
        if (!filter || IsSelfOrDescendant(window, filter))
            return window;
    return nullptr;
}

void ForgetPaint(HWND window)
{
    std::erase(InvalidWindows(), window);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return FALSE;
    const QRect area = rect ? ToQRect(*rect) & ClientArea(*w) : ClientArea(*w);
    // A given rectangle wholly outside the client area succeeds without marking anything. A null
    // one marks the window even when its client area is empty.
    if (rect && area.isEmpty())
        return TRUE;
    // The union is one bounding rectangle: {0, 0, 10, 10} and then {50, 50, 60, 60} leave {0, 0,
    // 60, 60} to repaint.
    w->updateRect |= area;
    // One request to erase holds until the window is validated, even if later calls pass FALSE.
    w->erase = w->erase || erase;
    if (!w->invalid) {
        w->invalid = true;
        InvalidWindows().push_back(window);
    }
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return FALSE;
    // The update area is kept as one rectangle: validating part of it keeps it whole.
    if (!rect || ToQRect(*rect).contains(w->updateRect))
        Validate(*w);
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL)
{
    WindowObject* w = FindWindowObject(window);
    if (!w || !w->invalid) {
        if (rect)
            *rect = RECT{};
        return FALSE;
    }
    if (rect) {
        const QRect& r = w->updateRect;
        *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    return TRUE;
}

void UpdateWindow(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    // WM_PAINT is sent straight to the window, ahead of posted messages, and not at all when
    // nothing is invalid.
    if (w && w->invalid)
        SendMessage(window, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    WindowObject* w = FindWindowObject(window);
    if (!w || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    const QRect area = w->invalid ? w->updateRect : QRect();
    if (!area.isEmpty())
        paint->rcPaint = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    // The area and this flag are read before Validate resets them. Validating comes before the
    // erase message, so an InvalidateRect made while erasing or painting starts a new update area
    // and is not lost.
    const bool erase = w->erase;
    Validate(*w);
    paint->hdc = GetDC(window);
    // A zero answer means that the background was not erased, and fErase passes that task on to
    // the program.
    if (erase)
        paint->fErase = SendMessage(window, WM_ERASEBKGND, 0, 0) ? FALSE : TRUE;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!FindWindowObject(window))
        return FALSE;
    if (paint && paint->hdc)
        ReleaseDC(window, paint->hdc);
    WindowSurfaceChanged(window);
    return TRUE;
}

bool EraseWithClassBrush(WindowObject& window)
{
    HBRUSH brush = window.windowClass->background;
    if (!window.hasSurface || !brush)
        return false;
    // The whole client area in device pixels, whatever mapping the window's context has.
    LOGBRUSH description;
    if (GetObject(brush, sizeof description, &description) == 0 || description.lbStyle == BS_NULL)
        return false;
    const COLORREF colour = description.lbColor;
    EndWindowSurfacePainting(&window);
    window.surface.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    WindowSurfaceChanged(&window);
    return true;
}
