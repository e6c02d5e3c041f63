// Arcs on the plane: end points and sweep, points on an arc, a line meeting an arc, extents.
#include "geom/arcs.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "geom/plane_geometry.h"

namespace {

WorldPoint PointAtAngle(WorldPoint centre, double radius, double angle)
{
    return WorldPoint(centre.GetX() + radius * std::cos(angle),
                      centre.GetY() + radius * std::sin(angle));
}

} // namespace

ArcEnds ArcEndPoints(WorldPoint centre, double startAngle, double endAngle, double radius)
{
    ArcEnds ends;
    ends.start = PointAtAngle(centre, radius, startAngle);
    ends.end = PointAtAngle(centre, radius, endAngle);
    double sweep = endAngle - startAngle;
    if (NearlyEqual(sweep, 0.0))
        sweep = 0.0;
    if (sweep <= 0.0)
        sweep += 2.0 * Pi();
    ends.sweep = sweep;
    ends.length = radius * sweep;
    return ends;
}

bool PointOnArc(WorldPoint centre, WorldPoint arcStart, WorldPoint p, double sweep, double radius)
{
    if (!NearlyEqual(Distance(centre, p), radius))
        return false;
    double d = DirectionAngle(centre.GetX(), centre.GetY(), p.GetX(), p.GetY())
        - DirectionAngle(centre.GetX(), centre.GetY(), arcStart.GetX(), arcStart.GetY());
    if (d < 0.0)
        d += 2.0 * Pi();
    return d <= sweep;
}

LineArcIntersection IntersectLineArc(Bounds bounds, WorldPoint centre, double startAngle,
                                     double endAngle, double radius, WorldPoint a, WorldPoint b)
{
    const ArcEnds arc = ArcEndPoints(centre, startAngle, endAngle, radius);
    const double cx = centre.GetX();
    const double cy = centre.GetY();

    // A vertical line is solved for y, any other for x on y = m·x + k. The quadratic is set
    // up about the centre: in absolute coordinates its constant term loses the small radius
    // to the large square of the centre's distance from the origin.
    const bool vertical = a.GetX() == b.GetX();
    double m = 0.0;
    double k = 0.0;
    double qa = 1.0;
    double qb = 0.0;
    double qc = 0.0;
    if (vertical) {
        const double dx = a.GetX() - cx;
        qc = dx * dx - radius * radius;
    } else {
        m = (b.GetY() - a.GetY()) / (b.GetX() - a.GetX());
        k = a.GetY() - a.GetX() * m;
        const double kAboutCentre = (a.GetY() - cy) - (a.GetX() - cx) * m;
        qa = m * m + 1.0;
        qb = 2.0 * m * kAboutCentre;
        qc = kAboutCentre * kAboutCentre - radius * radius;
    }
    double discriminant = qb * qb - 4.0 * qa * qc;
    if (NearlyEqual(discriminant, 0.0))
        discriminant = 0.0;

    const auto pointFromRoot = [&](double root) {
        if (vertical)
            return WorldPoint(a.GetX(), cy + root);
        const double x = cx + root;
        return WorldPoint(x, x * m + k);
    };
    const auto counts = [&](WorldPoint p) {
        return bounds == Bounds::Unbounded
            || (PointOnSegment(a, b, p) && PointOnArc(centre, arc.start, p, arc.sweep, radius));
    };

    LineArcIntersection found;
    if (discriminant < 0.0)
        return found;
    const double root = std::sqrt(discriminant);
    const WorldPoint first = pointFromRoot((root - qb) / (2.0 * qa));
    const bool firstCounts = counts(first);
    bool secondCounts = false;
    WorldPoint second;
    if (discriminant > 0.0) {
        second = pointFromRoot(-(root + qb) / (2.0 * qa));
        secondCounts = counts(second);
    }

    if (firstCounts) {
        found.first = first;
        found.count = 1;
        if (secondCounts && !(second == first)) {
            found.second = second;
            found.count = 2;
        }
    } else if (secondCounts) {
        found.first = second;
        found.count = 1;
    }
    return found;
}

AngleRay RayOf(double angle)
{
    return AngleRay{std::cos(angle), std::sin(angle)};
}

namespace {

// The axis directions the extents pass through, as sums of quarters from the first one after a
// start angle in [0, 2π), with their cosines and sines: worked out once, the same sums in the
// same order as a loop adding quarters makes them. Arcs end before 4π, well within the steps.
constexpr int kAxisSteps = 12;
constexpr int kFirstQuarters = 5;   // a start just below 2π may divide to 4 quarters

struct AxisSteps {
    double angle[kAxisSteps];
    AngleRay ray[kAxisSteps];
};

const AxisSteps& AxisStepsAfter(int quarters)
{
    static const auto table = [] {
        std::array<AxisSteps, kFirstQuarters> steps{};
        const double quarter = Pi() / 2.0;
        for (int q = 0; q < kFirstQuarters; ++q) {
            double axis = q * quarter + quarter;
            for (int i = 0; i < kAxisSteps; ++i, axis += quarter) {
                steps[q].angle[i] = axis;
                steps[q].ray[i] = RayOf(axis);
            }
        }
        return steps;
    }();
    return table[quarters];
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

Box ArcExtents(double centreX, double centreY, double radius, double startAngle, double endAngle)
{
    return ArcExtents(centreX, centreY, radius, startAngle, endAngle, RayOf(startAngle), RayOf(endAngle));
}

Box ArcExtents(double centreX, double centreY, double radius, double startAngle, double endAngle,
               const AngleRay& startRay, const AngleRay& endRay)
{
    const auto widen = [&](Box& box, const AngleRay& ray) {
        Widen(box, centreX + radius * ray.cos, centreY + radius * ray.sin);
    };
    const double startX = centreX + radius * startRay.cos;
    const double startY = centreY + radius * startRay.sin;
    Box box{startX, startY, startX, startY};

    const double quarter = Pi() / 2.0;
    const double start = NormalizeAngle(startAngle);
    double end = NormalizeAngle(endAngle);
    if (end < start)
        end += 2.0 * Pi();
    // Equal angles make a full turn, as ArcEndPoints and the device take them: the box of the
    // whole circle, not of one point.
    if (NearlyEqual(end - start, 0.0))
        end = start + 2.0 * Pi();

    // The first axis direction strictly after the start.
    const auto quarters = static_cast<std::int16_t>(start / quarter);
    double axis = quarters * quarter + quarter;
    if (quarters >= 0 && quarters < kFirstQuarters) {
        const AxisSteps& steps = AxisStepsAfter(quarters);
        int i = 0;
        for (; i < kAxisSteps && steps.angle[i] < end; ++i)
            widen(box, steps.ray[i]);
        axis = i < kAxisSteps ? end : steps.angle[kAxisSteps - 1] + quarter;
    }
    for (; axis < end; axis += quarter)
        widen(box, RayOf(axis));
    widen(box, SameBits(end, endAngle) ? endRay : RayOf(end));
    return box;
}
