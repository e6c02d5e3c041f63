// Plane geometry on 8-byte reals: tolerance, angles, distances and point transforms.
#include "geom/plane_geometry.h"

#include <cmath>

bool NearlyEqual(double a, double b)
{
    if (b >= -kEpsilon && b <= kEpsilon)
        return a > -kEpsilon && a < kEpsilon;
    const double e = a / b - 1.0;
    return e > -kEpsilon && e < kEpsilon;
}

double RadiansToDegrees(double radians)
{
    return radians * 180.0 / Pi();
}

double DegreesToRadians(double degrees)
{
    return Pi() * degrees / 180.0;
}

double NormalizeOutOfRangeAngle(double angle)
{
    const double turn = 2.0 * Pi();
    const double normalised = angle - std::floor(angle / turn) * turn;
    if (normalised >= 0.0 && normalised < turn)
        return normalised;
    // Out of range: a tiny negative angle rounds up to a whole turn, and angles of huge
    // magnitude (read from files as stored) lose the formula's precision. The remainder is
    // exact; what has no angle at all becomes 0.
    if (!std::isfinite(angle))
        return 0.0;
    double remainder = std::fmod(angle, turn);
    if (remainder < 0.0)
        remainder += turn;
    return remainder < turn ? remainder : 0.0;
}

double Distance(WorldPoint p, WorldPoint q)
{
    return DistanceXY(p.GetX(), p.GetY(), q.GetX(), q.GetY());
}

double DistanceXY(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double DirectionAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    return std::atan2(dy, dx);
}

void RotatePoint(double baseX, double baseY, double angle, double& x, double& y)
{
    const double dx = x - baseX;
    const double dy = y - baseY;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    x = baseX + dx * c - dy * s;
    y = baseY + dx * s + dy * c;
}

void ScalePoint(double baseX, double baseY, double scaleOffset, double& x, double& y)
{
    x = x + (x - baseX) * scaleOffset;
    y = y + (y - baseY) * scaleOffset;
}

bool PointInBox(WorldPoint p, WorldPoint a, WorldPoint b)
{
    const bool outsideX = (p.GetX() < a.GetX() && p.GetX() < b.GetX())
        || (p.GetX() > a.GetX() && p.GetX() > b.GetX());
    const bool outsideY = (p.GetY() < a.GetY() && p.GetY() < b.GetY())
        || (p.GetY() > a.GetY() && p.GetY() > b.GetY());
    return !outsideX && !outsideY;
}
