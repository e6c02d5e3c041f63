// Arcs on the plane: end points and sweep, points on an arc, a line meeting an arc, extents.
#pragma once

#include "geom/box.h"
#include "geom/intersections.h"
#include "geom/world_point.h"

// An arc runs counter-clockwise from its start angle to its end angle.
struct ArcEnds {
    WorldPoint start;
    WorldPoint end;
    double sweep = 0.0;   // in (0, 2π] for normalised angles; equal angles are a full turn
    double length = 0.0;
};

ArcEnds ArcEndPoints(WorldPoint centre, double startAngle, double endAngle, double radius);

// Whether p lies on the arc that starts at arcStart (a point from ArcEndPoints).
bool PointOnArc(WorldPoint centre, WorldPoint arcStart, WorldPoint p, double sweep, double radius);

struct LineArcIntersection {
    int count = 0;      // 0, 1 or 2; the points beyond it are not meaningful
    WorldPoint first;
    WorldPoint second;
};

// The line through a and b against the circle of the arc; Bounded keeps only the points on
// segment ab and on the arc. A circle is an arc with start and end angle 0.
LineArcIntersection IntersectLineArc(Bounds bounds, WorldPoint centre, double startAngle,
                                     double endAngle, double radius, WorldPoint a, WorldPoint b);

// The cosine and sine of an angle, worked out once for the several steps that need them.
struct AngleRay {
    double cos = 1.0;
    double sin = 0.0;
};
AngleRay RayOf(double angle);

// Both end points and every axis direction the arc passes strictly between them; equal angles
// are a full turn.
Box ArcExtents(double centreX, double centreY, double radius, double startAngle, double endAngle);
// The same with the rays of the two angles as given, where the caller has them already.
Box ArcExtents(double centreX, double centreY, double radius, double startAngle, double endAngle,
               const AngleRay& startRay, const AngleRay& endRay);
