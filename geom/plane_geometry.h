// Plane geometry on 8-byte reals: tolerance, angles, distances and point transforms.
#pragma once

#include <cmath>

#include "geom/placement.h"
#include "geom/world_point.h"

// Two reals count as equal when their relative difference is below this, or, when the
// second one is itself within it of zero, when the first is too.
constexpr double kEpsilon = 1.0 / 1e13;

// Not symmetric: the second argument decides between the relative and the absolute form.
bool NearlyEqual(double a, double b);

// acos(-1), computed once.
inline double Pi()
{
    static const double pi = std::acos(-1.0);
    return pi;
}

double RadiansToDegrees(double radians);
double DegreesToRadians(double degrees);

// The angles that NormalizeAngle must move.
double NormalizeOutOfRangeAngle(double angle);

// Into [0, 2π): -π/2 becomes 3π/2, 2π becomes 0. Already in range, as most angles are, the
// angle stays itself (adding 0.0 turns -0.0 into 0.0, as the formula does); inline, since
// every arc and text built or read comes here.
inline double NormalizeAngle(double angle)
{
    if (angle >= 0.0 && angle < 2.0 * Pi())
        return angle + 0.0;
    return NormalizeOutOfRangeAngle(angle);
}

double Distance(WorldPoint p, WorldPoint q);
double DistanceXY(double x1, double y1, double x2, double y2);

// Angle of the vector from (x1, y1) to (x2, y2) in (-π, π]; exactly 0 for a zero vector.
double DirectionAngle(double x1, double y1, double x2, double y2);

// Turns (x, y) counter-clockwise about the base.
void RotatePoint(double baseX, double baseY, double angle, double& x, double& y);

// Moves (x, y) away from the base so that its distance grows by the factor 1 + scaleOffset.
void ScalePoint(double baseX, double baseY, double scaleOffset, double& x, double& y);

// Displaces, then turns and scales about the base; each step only when its value is not 0.
// Inline: every point of every element drawn comes through here, mostly untransformed.
inline void ApplyPlacement(const Placement& placement, double& x, double& y)
{
    if (placement.offsetX != 0.0)
        x = x + placement.offsetX;
    if (placement.offsetY != 0.0)
        y = y + placement.offsetY;
    if (placement.angle != 0.0)
        RotatePoint(placement.baseX, placement.baseY, placement.angle, x, y);
    if (placement.scaleOffset != 0.0)
        ScalePoint(placement.baseX, placement.baseY, placement.scaleOffset, x, y);
}

inline void ApplyPlacement(const Placement& placement, WorldPoint& point)
{
    double x = point.GetX();
    double y = point.GetY();
    ApplyPlacement(placement, x, y);
    point = WorldPoint(x, y);
}

// Closed axis-parallel box spanned by a and b, in either order; edges count as inside.
bool PointInBox(WorldPoint p, WorldPoint a, WorldPoint b);
