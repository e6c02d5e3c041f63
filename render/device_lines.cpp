// Pens and lines of the device primitives.
#include "render/device_primitives.h"

#include "geom/view.h"
#include "platform/gdi.h"
#include "render/logical_range.h"

HPEN MakeElementPen(int style, double width, COLORREF color)
{
    int logicalWidth = 0;
    // A width of 0 is the thinnest line at every scale: no division to wait for.
    if ((style == PS_SOLID || style == PS_NULL || style == PS_INSIDEFRAME) && width != 0.0) {
        const double w = WorldLengthToLogical(width);
        // A pen wider than the device's range could never be told from one as wide as it.
        logicalWidth = w >= kLogicalLimit ? static_cast<int>(kLogicalLimit) : w > 0.0 ? ToLogical(w) : 0;
    }
    return CreatePen(style, logicalWidth, color);
}

void DeviceLine(HDC device, double x1, double y1, double x2, double y2)
{
    WorldToLogical(x1, y1);
    WorldToLogical(x2, y2);
    LogicalLine(device, x1, y1, x2, y2);
}
