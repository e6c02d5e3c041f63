// Draw of point elements: a marker of the point's type and size.
#include "db/point_element.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/current_device.h"
#include "render/device_primitives.h"
#include "render/draw_rules.h"
#include "render/selected_object.h"

// Places the point, extends the extents by it and then, if the current device draws, puts the
// marker there. The extents come first so that a pass without drawing still measures the point;
// they take in its position, not the size of its marker.
void PointElement::Draw(FigureTable&, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    WorldPoint position = origin;
    ApplyPlacement(placement, position);
    ExtendExtents(position.GetX(), position.GetY());
    if (!CurrentDeviceDraws())
        return;
    const HDC device = CurrentDevice();
    const SelectedPen pen(device, MakeElementPen(PS_SOLID, 0.0, DrawingColor(*this, mode)),
                          Ownership::Created);
    const SelectedBrush brush(device, HollowBrush(), Ownership::Stock);
    // A scale offset of 0 leaves the size alone; 0.5 turns a size of 2 into 3.
    DeviceMarker(device, position.GetX(), position.GetY(), pointType,
                 pointSize * (1.0 + placement.scaleOffset));
}
