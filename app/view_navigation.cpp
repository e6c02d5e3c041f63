// Wheel zoom about the pointer and middle-button pan.
#include "app/view_navigation.h"

#include <cmath>
#include <cstdint>

#include "app/held_points.h"
#include "app/point_units.h"
#include "geom/view.h"
#include "platform/module.h"
#include "platform/window.h"

namespace {

constexpr double kWheelStepFactor = 1.25;
constexpr int kWheelNotch = 120;
constexpr DWORD kWheelEntryMs = 500;

struct Navigation {
    int wheelTurn = 0;          // the part of a notch not yet acted on (fine-grained wheels)
    bool wheelEntry = false;    // the last wheel step made the newest history entry
    DWORD lastWheelStep = 0;
    Box viewAfterWheel;         // where the last wheel step left the view
    bool panning = false;
    bool panPushed = false;     // this drag has its history entry
    WorldPoint panAnchor;       // the drawing point that stays under the pointer
};
Navigation nav;

WorldPoint PointerInDrawing(HWND window, LPARAM packedPoint)
{
    return LogicalToDrawing(PackedClientToLogical(window, packedPoint));
}

// Runs the view change with the running command's points held in the drawing, optionally
// pushing the view first; a change the view refuses leaves no history entry behind. True when
// the view changed.
template <typename Change>
bool ChangeView(HWND window, bool push, Change change)
{
    const Box before = GetView();
    HoldPointsInDrawing();
    if (push)
        PushView();
    change();
    if (GetView() == before) {
        if (push)
            PopView();
        return false;
    }
    RefitHeldPoints();
    InvalidateRect(window, nullptr, TRUE);
    return true;
}

}  // namespace

LRESULT WheelTurned(HWND window, UINT, WPARAM turn, LPARAM packedPoint)
{
    nav.wheelTurn += static_cast<std::int16_t>(turn);
    const int steps = nav.wheelTurn / kWheelNotch;
    if (steps == 0)
        return 0;
    nav.wheelTurn -= steps * kWheelNotch;
    const DWORD now = GetTickCount();
    // The same entry only while nothing else moved the view since the last step.
    const bool sameEntry = nav.wheelEntry && now - nav.lastWheelStep < kWheelEntryMs &&
                           GetView() == nav.viewAfterWheel;
    const WorldPoint at = PointerInDrawing(window, packedPoint);
    const bool changed = ChangeView(window, !sameEntry, [&] {
        ZoomAboutPoint(std::pow(kWheelStepFactor, steps), at.GetX(), at.GetY());
    });
    nav.wheelEntry = sameEntry || changed;
    nav.lastWheelStep = now;
    nav.viewAfterWheel = GetView();
    return 0;
}

LRESULT MiddleButtonDown(HWND window, UINT, WPARAM, LPARAM packedPoint)
{
    nav.panning = true;
    nav.panPushed = false;
    nav.panAnchor = PointerInDrawing(window, packedPoint);
    return 0;
}

LRESULT MiddleButtonUp(HWND, UINT, WPARAM, LPARAM)
{
    nav.panning = false;
    return 0;
}

void PanWithPointer(HWND window, WPARAM keys, LPARAM packedPoint)
{
    if (!nav.panning)
        return;
    if (!(keys & MK_MBUTTON)) {   // released where the window did not hear of it
        nav.panning = false;
        return;
    }
    const WorldPoint now = PointerInDrawing(window, packedPoint);
    const double dx = now.GetX() - nav.panAnchor.GetX();
    const double dy = now.GetY() - nav.panAnchor.GetY();
    if (dx == 0.0 && dy == 0.0)
        return;
    if (ChangeView(window, !nav.panPushed, [&] { PanView(dx, dy); }))
        nav.panPushed = true;
}
