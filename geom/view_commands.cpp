// The View menu's commands over the view state.
#include "geom/view_commands.h"

#include <algorithm>

#include "app/shell_services.h"
#include "db/message_owner.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "render/zoom_to_extents.h"

namespace {

// The factor last accepted by Zoom Factor, offered by its next box; kept for the program's life.
double lastZoomFactor = 1.0;

void RepaintAll(HWND window) { InvalidateRect(window, nullptr, TRUE); }

void ZoomToWindow(HWND window, const WorldPoint& a, const WorldPoint& b)
{
    if (NearlyEqual(a.GetX(), b.GetX()) && NearlyEqual(a.GetY(), b.GetY())) {
        ShowProgramMessage("Invalid window!", MB_ICONEXCLAMATION);
        return;
    }
    // A window of zero width or height only is pushed and then refused by the view, so Zoom
    // Previous later comes back to the same view.
    PushView();
    SetView(std::min(a.GetX(), b.GetX()), std::min(a.GetY(), b.GetY()),
            std::max(a.GetX(), b.GetX()), std::max(a.GetY(), b.GetY()));
    RepaintAll(window);
}

void PanFromTo(HWND window, const WorldPoint& from, const WorldPoint& to)
{
    PushView();
    // The drawing follows the pointer from the first point to the second.
    PanView(to.GetX() - from.GetX(), to.GetY() - from.GetY());
    RepaintAll(window);
}

}  // namespace

LRESULT ZoomWindowMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return PickOnePair(BandShape::Rectangle, window, event, packedPoint, ZoomToWindow);
}

LRESULT PanMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return PickOnePair(BandShape::Line, window, event, packedPoint, PanFromTo);
}

LRESULT ZoomWindowCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select first corner of window");
    SetCurrentMode(ZoomWindowMode);
    return 0;
}

LRESULT PanCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select first point to define the displacement");
    SetCurrentMode(PanMode);
    return 0;
}

LRESULT ZoomExtentsCommand(HWND window, UINT, WPARAM, LPARAM)
{
    FigureTable* drawing = CurrentDrawing();
    if (drawing == nullptr)
        return 0;
    // Zoom Extents pops the view again when the drawing turns out empty.
    PushView();
    ShowBusyCursor();
    ZoomToExtents(window, *drawing);
    RestoreCursor();
    return 0;
}

LRESULT ZoomPreviousCommand(HWND window, UINT, WPARAM, LPARAM)
{
    if (PopView())
        RepaintAll(window);
    return 0;
}

LRESULT ZoomFactorCommand(HWND window, UINT, WPARAM, LPARAM)
{
    double factor = lastZoomFactor;
    // A cancelled box, a text that is no number and a factor of 0 or less change nothing.
    if (!InputReal(window, "Enter Zoom Factor:", factor) || !(factor > 0.0))
        return 0;
    lastZoomFactor = factor;
    PushView();
    ZoomByFactor(factor);
    RepaintAll(window);
    return 0;
}

LRESULT RedrawCommand(HWND window, UINT, WPARAM, LPARAM)
{
    RepaintAll(window);
    return 0;
}
