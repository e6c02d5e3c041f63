// Lines through two points and the intersection of two lines or segments.
#pragma once

#include <optional>

#include "geom/world_point.h"

// Whether an intersection must lie on the given segments (and arc) or only on their lines.
enum class Bounds { Unbounded, Bounded };

struct LineEquation {
    double slope = 0.0;
    double intercept = 0.0;
};

// Nothing for a vertical line (the two x values exactly equal).
std::optional<LineEquation> LineThroughPoints(WorldPoint p, WorldPoint q);

// The meeting point of line ab and line pq; nothing for parallel or both vertical lines.
// Bounded also asks the point to lie in both segments' boxes, so collinear overlapping
// segments count as not meeting, and an end point counts as on its segment.
std::optional<WorldPoint> IntersectSegments(Bounds bounds, WorldPoint a, WorldPoint b,
                                            WorldPoint p, WorldPoint q);

// Whether p lies on segment ab: the detour through p is within the tolerance of its length.
bool PointOnSegment(WorldPoint a, WorldPoint b, WorldPoint p);
