// The window test of lines, arcs, circles, points and inserts: whether the element, as placed,
// touches the window. Erased elements are never in a window.
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "geom/arcs.h"
#include "geom/element_placing.h"
#include "geom/intersections.h"
#include "geom/plane_geometry.h"
#include "geom/window_edges.h"

namespace {

bool ArcMeetsWindow(const WindowEdges& window, WorldPoint centre, double startAngle,
                    double endAngle, double radius)
{
    for (const auto& [a, b] : window.edges)
        if (IntersectLineArc(Bounds::Bounded, centre, startAngle, endAngle, radius, a, b).count > 0)
            return true;
    return false;
}

} // namespace

int LineElement::InWindow(FigureTable&, const WorldPoint& corner1, const WorldPoint& corner2,
                          const Placement& placement)
{
    if (IsErased())
        return 0;
    const WorldPoint start = Placed(placement, origin);
    const WorldPoint end = Placed(placement, endPoint);
    if (PointInBox(start, corner1, corner2) || PointInBox(end, corner1, corner2))
        return 1;
    const WindowEdges window(corner1, corner2);
    for (const auto& [a, b] : window.edges)
        if (IntersectSegments(Bounds::Bounded, a, b, start, end))
            return 1;
    return 0;
}

int ArcElement::InWindow(FigureTable&, const WorldPoint& corner1, const WorldPoint& corner2,
                         const Placement& placement)
{
    if (IsErased())
        return 0;
    const WorldPoint centre = Placed(placement, origin);
    const double start = startAngle + placement.angle;
    const double end = endAngle + placement.angle;
    const double r = PlacedLength(placement, radius);
    const ArcEnds ends = ArcEndPoints(centre, start, end, r);
    if (PointInBox(ends.start, corner1, corner2) || PointInBox(ends.end, corner1, corner2))
        return 1;
    return ArcMeetsWindow(WindowEdges(corner1, corner2), centre, start, end, r) ? 1 : 0;
}

// A circle that encloses the whole window meets none of its edges and does not count.
int CircleElement::InWindow(FigureTable&, const WorldPoint& corner1, const WorldPoint& corner2,
                            const Placement& placement)
{
    if (IsErased())
        return 0;
    const WorldPoint centre = Placed(placement, origin);
    const double r = PlacedLength(placement, radius);
    if (PointInBox(WorldPoint(centre.GetX() + r, centre.GetY()), corner1, corner2))
        return 1;
    return ArcMeetsWindow(WindowEdges(corner1, corner2), centre, 0.0, 0.0, r) ? 1 : 0;
}

int PointElement::InWindow(FigureTable&, const WorldPoint& corner1, const WorldPoint& corner2,
                           const Placement& placement)
{
    if (IsErased())
        return 0;
    return PointInBox(Placed(placement, origin), corner1, corner2) ? 1 : 0;
}

// The inserted figure is searched with the composed placement: in selection mode the first
// element in the window answers for the whole insert; in snap mode the search snaps inside.
int InsertElement::InWindow(FigureTable& table, const WorldPoint& corner1,
                            const WorldPoint& corner2, const Placement& placement)
{
    if (IsErased())
        return 0;
    Placement child;
    if (!InsertedPlacement(table, *this, placement, child))
        return 0;
    // A snap found inside reaches the caller through the table's snap state.
    WorldPoint first = corner1;
    WorldPoint second = corner2;
    return table.SearchFigure(first, second, figureName, child);
}
