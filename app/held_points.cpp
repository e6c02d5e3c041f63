// The registry of the points running commands keep, for view changes in mid-command.
#include "app/held_points.h"

#include <vector>

#include "app/point_units.h"

namespace {

std::vector<PickedPoint*>& Registry()
{
    static std::vector<PickedPoint*> points;
    return points;
}

}  // namespace

HeldPoint::HeldPoint(PickedPoint* point) { Registry().push_back(point); }

void HoldPointsInDrawing()
{
    // A clicked point stood for the drawing point under it in the old view: that point is
    // now exactly what the command was given.
    for (PickedPoint* point : Registry())
        if (!point->exact) {
            point->exactPoint = LogicalToDrawing(point->logical);
            point->exact = true;
        }
}

void RefitHeldPoints()
{
    for (PickedPoint* point : Registry())
        point->logical = DrawingToLogical(point->exactPoint);
}
