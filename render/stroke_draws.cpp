// Draw of the stroked kinds: lines, arcs and circles.
#include <cmath>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/line_element.h"
#include "geom/arcs.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "render/current_device.h"
#include "render/device_primitives.h"
#include "render/draw_rules.h"
#include "render/selected_object.h"

namespace {

// The pen of a stroked element: its line type, its width scaled with the figure, its colour.
SelectedPen StrokePen(HDC device, const Element& element, std::int16_t lineType, double lineWidth,
                      const Placement& placement, DrawMode mode)
{
    // A scaleOffset of 0 keeps the width and 0.5 turns a width of 2 into 3. The object cannot be
    // copied, so it has to be built in the return statement itself; the caller's scope then
    // decides when the pen is deselected and deleted.
    return SelectedPen(device,
                       MakeElementPen(lineType, lineWidth * (1.0 + placement.scaleOffset),
                                      DrawingColor(element, mode)),
                       Ownership::Created);
}

} // namespace

void LineElement::Draw(FigureTable&, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    // Copies are placed, so the stored element keeps its own coordinates however often its figure
    // is drawn.
    WorldPoint first = origin;
    WorldPoint second = endPoint;
    ApplyPlacement(placement, first);
    ApplyPlacement(placement, second);
    // The extents are widened before the device is asked whether it draws, so a measuring pass
    // counts the line too.
    ExtendExtents(first.GetX(), first.GetY());
    ExtendExtents(second.GetX(), second.GetY());
    if (!CurrentDeviceDraws())
        return;
    const HDC device = CurrentDevice();
    const SelectedPen pen = StrokePen(device, *this, lineType, lineWidth, placement, mode);
    DeviceLine(device, first.GetX(), first.GetY(), second.GetX(), second.GetY());
}

void ArcElement::Draw(FigureTable&, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    WorldPoint centre = origin;
    ApplyPlacement(placement, centre);
    const double r = radius * (1.0 + placement.scaleOffset);
    // Both ends turn by the same angle, which keeps the sweep: 0 to pi/2 placed at pi/2 becomes
    // pi/2 to pi.
    const double start = startAngle + placement.angle;
    const double end = endAngle + placement.angle;
    // Each point of the arc is the centre plus at most the radius each way, however rounded: where
    // the extents hold the circle's box already, the arc's own box cannot widen them.
    const double reach = std::fabs(r);
    const bool widens = !ExtentsHold(centre.GetX() - reach, centre.GetY() - reach,
                                     centre.GetX() + reach, centre.GetY() + reach);
    // With nothing to widen and nothing to paint, the rays are not needed and their computation is
    // skipped.
    if (!widens && !CurrentDeviceDraws())
        return;
    // Computed once here, as both the extents and the drawing use them.
    const AngleRay startRay = RayOf(start);
    const AngleRay endRay = RayOf(end);
    if (widens) {
        // The arc's own box can be much smaller than the circle's: a quarter from 0 to pi/2 with
        // radius 1 about (0, 0) spans 0 to 1 each way, not -1 to 1.
        const Box extents = ArcExtents(centre.GetX(), centre.GetY(), r, start, end, startRay, endRay);
        ExtendExtents(extents.minX, extents.minY);
        ExtendExtents(extents.maxX, extents.maxY);
    }
    // Asked again because a measuring pass gets this far whenever the arc may widen the extents.
    if (!CurrentDeviceDraws())
        return;
    const HDC device = CurrentDevice();
    const SelectedPen pen = StrokePen(device, *this, lineType, lineWidth, placement, mode);
    DeviceArc(device, centre.GetX(), centre.GetY(), r, start, end, startRay, endRay);
}

void CircleElement::Draw(FigureTable&, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    WorldPoint centre = origin;
    ApplyPlacement(placement, centre);
    const double r = radius * (1.0 + placement.scaleOffset);
    // Two opposite corners are enough for the box: centre (10, 5) with r = 2 gives (8, 3) and (12,
    // 7).
    ExtendExtents(centre.GetX() - r, centre.GetY() - r);
    ExtendExtents(centre.GetX() + r, centre.GetY() + r);
    if (!CurrentDeviceDraws())
        return;
    const HDC device = CurrentDevice();
    const SelectedPen pen = StrokePen(device, *this, lineType, lineWidth, placement, mode);
    // The hollow brush leaves what lies inside the circle visible; as a stock object it is
    // deselected but not deleted.
    const SelectedBrush brush(device, HollowBrush(), Ownership::Stock);
    DeviceCircle(device, centre.GetX(), centre.GetY(), r);
}
