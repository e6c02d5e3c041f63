// Placing an element's fields for drawing, window tests and snapping: points through the
// placement, lengths by its scale, and the placement an insert gives its figure.
#pragma once

#include "geom/placement.h"
#include "geom/plane_geometry.h"
#include "geom/world_point.h"

class FigureTable;
class InsertElement;

inline WorldPoint Placed(const Placement& placement, WorldPoint point)
{
    ApplyPlacement(placement, point);
    return point;
}

inline double PlacedLength(const Placement& placement, double length)
{
    return length * (1.0 + placement.scaleOffset);
}

// The placement of the insert's figure inside the given one: based at the placed insertion
// point, displaced by it minus the figure's origin, turned by both angles, scaled by both
// factors. False when the figure does not exist.
bool InsertedPlacement(const FigureTable& table, const InsertElement& insert,
                       const Placement& placement, Placement& child);
