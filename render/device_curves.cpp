// Arcs and circles of the device primitives.
#include "render/device_primitives.h"

#include <cmath>

#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/logical_range.h"
#include "render/visible_arc.h"

void DeviceArc(HDC device, double centreX, double centreY, double radius, double startAngle,
               double endAngle)
{
    WorldToLogical(centreX, centreY);
    const double r = WorldLengthToLogical(radius);
    const double left = centreX - r;
    const double top = centreY + r;
    const double right = centreX + r;
    const double bottom = centreY - r;
    if (InLogicalRange(left) && InLogicalRange(top) && InLogicalRange(right) &&
        InLogicalRange(bottom)) {
        // Logical y grows downward, so the angles are negated to keep the arc's sense.
        Arc(device, ToLogical(left), ToLogical(top), ToLogical(right), ToLogical(bottom),
            ToLogical(centreX + r * std::cos(-startAngle)),
            ToLogical(centreY + r * std::sin(-startAngle)),
            ToLogical(centreX + r * std::cos(-endAngle)), ToLogical(centreY + r * std::sin(-endAngle)));
        return;
    }
    // Equal start and end rays make the device draw the whole circle.
    double sweep = NormalizeAngle(endAngle - startAngle);
    if (sweep == 0.0)
        sweep = 2.0 * Pi();
    StrokeVisibleArc(device, centreX, centreY, r, startAngle, sweep);
}

void DeviceCircle(HDC device, double centreX, double centreY, double radius)
{
    WorldToLogical(centreX, centreY);
    const double r = WorldLengthToLogical(radius);
    LogicalEllipse(device, centreX - r, centreY + r, centreX + r, centreY - r);
}
