// Arcs and circles of the device primitives.
#include "render/device_primitives.h"

#include "geom/arcs.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/logical_range.h"
#include "render/visible_arc.h"

void DeviceArc(HDC device, double centreX, double centreY, double radius, double startAngle,
               double endAngle, const AngleRay& startRay, const AngleRay& endRay)
{
    WorldToLogical(centreX, centreY);
    const double r = WorldLengthToLogical(radius);
    const double left = centreX - r;
    const double top = centreY + r;
    const double right = centreX + r;
    const double bottom = centreY - r;
    // Logical y grows downward, so the angles are negated to keep the arc's sense: the cosine
    // stays, the sine changes sign (exactly, the library's sine being odd).
    const double startX = centreX + r * startRay.cos;
    const double startY = centreY - r * startRay.sin;
    const double endX = centreX + r * endRay.cos;
    const double endY = centreY - r * endRay.sin;
    // The rays' points lie in the box unless an angle (read from a file as stored) is no
    // number; such an arc goes the checked way below, which draws nothing for it.
    if (InLogicalRange(left) && InLogicalRange(top) && InLogicalRange(right) &&
        InLogicalRange(bottom) && InLogicalRange(startX) && InLogicalRange(startY) &&
        InLogicalRange(endX) && InLogicalRange(endY)) {
        Arc(device, ToLogical(left), ToLogical(top), ToLogical(right), ToLogical(bottom),
            ToLogical(startX), ToLogical(startY), ToLogical(endX), ToLogical(endY));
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
