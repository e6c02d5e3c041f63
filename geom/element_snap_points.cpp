// The snap points of the element kinds: ends of lines and arcs, centres, point positions.
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "geom/arcs.h"
#include "geom/element_placing.h"
#include "settings/current_settings.h"

namespace {

// Answers snap requests by placing an element's geometry and matching the mode against those its
// kind supports. On a match the snapped position overwrites x and y and the result is 1; otherwise
// the result is 0 and both stay as they were. x and y are input as well as output: when a line or
// arc snaps to an end, they hold the position from which the nearer end is chosen.
int SnapTo(WorldPoint point, double& x, double& y)
{
    x = point.GetX();
    y = point.GetY();
    return 1;
}

// The end nearer to (x, y); a tie goes to the second end.
int SnapToNearerEnd(WorldPoint first, WorldPoint second, double& x, double& y)
{
    // The choice must be made before SnapTo overwrites x and y. From (1, 0), ends (0, 0) and (10,
    // 0) lie 1 and 9 away, so the first wins.
    const bool firstNearer = DistanceXY(x, y, first.GetX(), first.GetY())
        < DistanceXY(x, y, second.GetX(), second.GetY());
    return SnapTo(firstNearer ? first : second, x, y);
}

} // namespace

int LineElement::SnapPoint(std::int16_t snapMode, double& x, double& y,
                           const Placement& placement)
{
    if (IsErased())
        return 0;
    const WorldPoint start = Placed(placement, origin);
    const WorldPoint end = Placed(placement, endPoint);
    if (snapMode == SnapModeCode::kEnd)
        return SnapToNearerEnd(start, end, x, y);
    // A line's centre is the midpoint of its placed ends: (0, 0) and (4, 2) give (2, 1).
    if (snapMode == SnapModeCode::kCenter)
        return SnapTo(WorldPoint((start.GetX() + end.GetX()) / 2.0,
                                 (start.GetY() + end.GetY()) / 2.0), x, y);
    return 0;
}

int ArcElement::SnapPoint(std::int16_t snapMode, double& x, double& y,
                          const Placement& placement)
{
    if (IsErased())
        return 0;
    const WorldPoint centre = Placed(placement, origin);
    if (snapMode == SnapModeCode::kCenter)
        return SnapTo(centre, x, y);
    if (snapMode != SnapModeCode::kEnd)
        return 0;
    // The centre is already placed, so the angles take just the placement's turn and the radius
    // its scale; the resulting ends need no further placing.
    const ArcEnds ends = ArcEndPoints(centre, startAngle + placement.angle,
                                      endAngle + placement.angle,
                                      PlacedLength(placement, radius));
    return SnapToNearerEnd(ends.start, ends.end, x, y);
}

int CircleElement::SnapPoint(std::int16_t snapMode, double& x, double& y,
                             const Placement& placement)
{
    if (snapMode != SnapModeCode::kCenter)
        return 0;
    return SnapTo(Placed(placement, origin), x, y);
}

int PointElement::SnapPoint(std::int16_t snapMode, double& x, double& y,
                            const Placement& placement)
{
    if (snapMode != SnapModeCode::kPoint)
        return 0;
    return SnapTo(Placed(placement, origin), x, y);
}
