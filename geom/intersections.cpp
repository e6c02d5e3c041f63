// Lines through two points and the intersection of two lines or segments.
#include "geom/intersections.h"

#include "geom/plane_geometry.h"

std::optional<LineEquation> LineThroughPoints(WorldPoint p, WorldPoint q)
{
    const double dx = q.GetX() - p.GetX();
    if (dx == 0.0)
        return std::nullopt;
    const double slope = (q.GetY() - p.GetY()) / dx;
    return LineEquation{slope, p.GetY() - p.GetX() * slope};
}

std::optional<WorldPoint> IntersectSegments(Bounds bounds, WorldPoint a, WorldPoint b,
                                            WorldPoint p, WorldPoint q)
{
    const std::optional<LineEquation> ab = LineThroughPoints(a, b);
    const std::optional<LineEquation> pq = LineThroughPoints(p, q);
    if (!ab && !pq)
        return std::nullopt;
    if (ab && pq && NearlyEqual(ab->slope, pq->slope))
        return std::nullopt;

    double x = 0.0;
    double y = 0.0;
    if (!ab) {
        x = a.GetX();
        y = x * pq->slope + pq->intercept;
    } else if (!pq) {
        x = p.GetX();
        y = x * ab->slope + ab->intercept;
    } else {
        x = (ab->intercept - pq->intercept) / (pq->slope - ab->slope);
        y = x * ab->slope + ab->intercept;
    }
    const WorldPoint meeting(x, y);
    if (bounds == Bounds::Bounded && !(PointInBox(meeting, a, b) && PointInBox(meeting, p, q)))
        return std::nullopt;
    return meeting;
}

bool PointOnSegment(WorldPoint a, WorldPoint b, WorldPoint p)
{
    // Relative to the segment's length: an absolute test fails on mere rounding once the
    // coordinates run into the thousands.
    return NearlyEqual(Distance(a, p) + Distance(b, p), Distance(a, b));
}
