// Conversions of picked points between client pixels, logical units and drawing units.
#include "app/point_units.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "geom/view.h"
#include "platform/gdi.h"

namespace {

// A typed coordinate may lie far outside what the 16-bit logical plane can show; only the band
// uses the logical point (the element gets the exact one), so clamping it is enough.
int CutToLogical(double value)
{
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    if (!(value >= kLowest))
        return static_cast<int>(kLowest);
    if (value > kHighest)
        return static_cast<int>(kHighest);
    return static_cast<int>(std::trunc(value));
}

}  // namespace

POINT PackedClientToLogical(HWND window, LPARAM packedPoint)
{
    POINT point{GET_X_LPARAM(packedPoint), GET_Y_LPARAM(packedPoint)};
    HDC dc = GetDC(window);
    DPtoLP(dc, &point, 1);
    ReleaseDC(window, dc);
    return point;
}

WorldPoint LogicalToDrawing(POINT logical)
{
    double x = logical.x;
    double y = logical.y;
    LogicalToWorld(x, y);
    return WorldPoint(x, y);
}

double LogicalDistance(POINT a, POINT b) { return std::hypot(b.x - a.x, b.y - a.y); }

POINT DrawingToLogical(WorldPoint point)
{
    double x = point.GetX();
    double y = point.GetY();
    WorldToLogical(x, y);
    return POINT{CutToLogical(x), CutToLogical(y)};
}
