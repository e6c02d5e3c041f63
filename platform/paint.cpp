// Painting: the invalid state of each window, WM_PAINT when nothing is posted, BeginPaint and
// EndPaint, and erasing with the class background.
#include <algorithm>
#include <vector>

#include <QWidget>

#include "platform/window.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"

namespace {

struct PaintState {
    std::vector<HWND> invalid;   // in the order they became invalid
    PaintDeviceGetter getDevice = nullptr;
    PaintDeviceReleaser releaseDevice = nullptr;
    BrushColourGetter brushColour = nullptr;
};

PaintState& Paint()
{
    static PaintState state;
    return state;
}

QRect ClientArea(const WindowObject& window)
{
    return window.client ? QRect(QPoint(0, 0), window.client->size()) : QRect();
}

QRect ToQRect(const RECT& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

void Validate(WindowObject& window)
{
    window.invalid = false;
    window.erase = false;
    window.updateRect = QRect();
    ForgetPaint(&window);
}

}  // namespace

void SetPaintDeviceProvider(PaintDeviceGetter get, PaintDeviceReleaser release)
{
    Paint().getDevice = get;
    Paint().releaseDevice = release;
}

void SetBrushColourProvider(BrushColourGetter colourOf)
{
    Paint().brushColour = colourOf;
}

HWND FirstWindowToPaint(HWND filter)
{
    for (HWND window : Paint().invalid)
        if (!filter || IsSelfOrDescendant(window, filter))
            return window;
    return nullptr;
}

void ForgetPaint(HWND window)
{
    std::erase(Paint().invalid, window);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return FALSE;
    const QRect area = rect ? ToQRect(*rect) & ClientArea(*w) : ClientArea(*w);
    if (rect && area.isEmpty())
        return TRUE;
    w->updateRect |= area;
    w->erase = w->erase || erase;
    if (!w->invalid) {
        w->invalid = true;
        Paint().invalid.push_back(window);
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
    const bool erase = w->erase;
    Validate(*w);
    paint->hdc = Paint().getDevice ? Paint().getDevice(window) : nullptr;
    if (erase)
        paint->fErase = SendMessage(window, WM_ERASEBKGND, 0, 0) ? FALSE : TRUE;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!FindWindowObject(window))
        return FALSE;
    if (paint && paint->hdc && Paint().releaseDevice)
        Paint().releaseDevice(window, paint->hdc);
    WindowSurfaceChanged(window);
    return TRUE;
}

bool EraseWithClassBrush(WindowObject& window)
{
    HBRUSH brush = window.windowClass->background;
    if (!window.hasSurface || !brush)
        return false;
    COLORREF colour = RGB(255, 255, 255);
    if (Paint().brushColour && !Paint().brushColour(brush, &colour))
        return false;
    window.surface.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    WindowSurfaceChanged(&window);
    return true;
}
