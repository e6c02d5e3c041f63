// Point markers of the device primitives.
#include "render/device_primitives.h"

#include <cmath>

#include "geom/view.h"
#include "render/logical_range.h"

namespace {

constexpr int kPointX = 2;
constexpr int kPointCircle = 3;
constexpr int kPointBox = 4;

} // namespace

void DeviceMarker(HDC device, double x, double y, int pointType, double size)
{
    WorldToLogical(x, y);
    const double half = WorldLengthToLogical(size) / 2.0;
    // The nearest whole numbers for values that are not negative, kept as reals so that a
    // marker far off the device cannot wrap around.
    const double px = std::trunc(x + 0.5);
    const double py = std::trunc(y + 0.5);
    const double e = std::trunc(half + 0.5);
    if (!LogicalBoxesMeet(px - e - 1.0, py - e - 1.0, px + e + 1.0, py + e + 1.0, LogicalClipBox()))
        return;

    // A dot that keeps tiny markers visible; the shape follows all the same.
    if (e < 1.0)
        LogicalRectangle(device, px - 1.0, py + 1.0, px + 1.0, py - 1.0);
    switch (pointType) {
    case kPointX:
        LogicalLine(device, px - e, py + e, px + e, py - e);
        LogicalLine(device, px + e, py + e, px - e, py - e);
        break;
    case kPointCircle:
        LogicalEllipse(device, px - e, py + e, px + e, py - e);
        break;
    case kPointBox:
        LogicalRectangle(device, px - e, py + e, px + e, py - e);
        break;
    default:
        LogicalLine(device, px - e, py, px + e, py);
        LogicalLine(device, px, py - e, px, py + e);
        break;
    }
}
