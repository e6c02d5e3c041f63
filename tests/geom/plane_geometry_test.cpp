// Plane geometry: the tolerance, angles, transforms, intersections and arc boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "geom/arcs.h"
#include "geom/intersections.h"
#include "geom/plane_geometry.h"

namespace {

// Checks the geometry functions against values worked out by hand and, for arcs, against a slower
// calculation and random circles. The later groups build on the earlier ones: normalised angles
// and the tolerance decide how far an arc sweeps, and the sweep decides which points lie on it and
// how far it extends. Comparisons are exact where a result must not move by a rounding step and
// use a small tolerance elsewhere. The random tests have fixed seeds, so a failure can be
// repeated.
const double pi = std::acos(-1.0);

void ExpectPointNear(WorldPoint actual, double x, double y)
{
    EXPECT_NEAR(actual.GetX(), x, 1e-12);
    EXPECT_NEAR(actual.GetY(), y, 1e-12);
}

} // namespace

TEST(NearlyEqual, RelativeAwayFromZeroAbsoluteNearIt)
{
    struct Case {
        double a;
        double b;
        bool equal;
    };
    // The second number decides which rule applies, so 1e-12 with 1e-14 and the same pair reversed
    // reach their answer by different rules.
    constexpr Case cases[] = {
        {0.0,     0.0,         true},
        {5e-14,   0.0,         true},
        {1.0,     1.0 + 1e-14, true},
        {1e6,     1e6 + 1e-8,  true},   // relative: 1e-14 of a million
        {2e-13,   0.0,         false},
        {0.0,     1.0,         false},
        {1e-12,   1e-14,       false},  // absolute, since the second lies within ε of 0
        {1e-14,   1e-12,       false},  // relative: they differ by a factor of 100
        {-5e-14,  1e-13,       true},   // 1e-13 itself still counts as near zero
        {1.0,     1.0 + 1e-12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Angles, ConversionsAndNormalisation)
{
    EXPECT_EQ(Pi(), pi);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(pi / 2), 90.0);
    EXPECT_DOUBLE_EQ(DegreesToRadians(180.0), pi);

    struct Case {
        double angle;
        double normalised;
    };
    // Whole turns are added or taken away: -π/2 becomes 3π/2, and 7π less three turns is π. For
    // -1e-17 adding a turn gives 2π after rounding, which is outside the range, so the result has
    // to be 0.
    const Case cases[] = {
        {-pi / 2,  3 * pi / 2},
        {2 * pi,   0.0},
        {7 * pi,   pi},
        {0.0,      0.0},
        {-4 * pi,  0.0},
        {1.0,      1.0},
        {-1e-17,   0.0},   // 2π - 1e-17 rounds to 2π itself
    };
    for (const Case& c : cases) {
        const double normalised = NormalizeAngle(c.angle);
        EXPECT_NEAR(normalised, c.normalised, 1e-12) << c.angle;
        EXPECT_GE(normalised, 0.0) << c.angle;
        EXPECT_LT(normalised, 2 * pi) << c.angle;
    }
}

TEST(Angles, AnglesInRangeComeBackUnchanged)
{
    // Exactly, not nearly: loading and saving must not move an angle by a rounding step.
    const double pi = Pi();
    // The last angle is the largest double below 2π, which must not be mistaken for a full turn.
    const double angles[] = {0.0, 1e-300, 0.5, pi, 6.0, std::nextafter(2 * pi, 0.0)};
    for (const double angle : angles)
        EXPECT_EQ(NormalizeAngle(angle), angle) << angle;
    // -0.0 == 0.0 holds, so an equality check could not tell them apart; the sign bit can.
    EXPECT_FALSE(std::signbit(NormalizeAngle(-0.0)));
}

TEST(Angles, AnglesStoredInFilesOfAnyMagnitudeStayInRange)
{
    // Files keep angles as stored; a huge or missing angle must still give a usable one.
    const double angles[] = {1.1e74, -3.3e300, 1e17, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double angle : angles) {
        const double normalised = NormalizeAngle(angle);
        // Comparisons with NaN are false, so a NaN passed through would fail here as well.
        EXPECT_GE(normalised, 0.0) << angle;
        EXPECT_LT(normalised, 2 * pi) << angle;
    }
    // Even from angles this large the box must come out with its minimum not above its maximum.
    const Box box = ArcExtents(0, 0, 1, 1.1e74, -1.1e74);
    EXPECT_LE(box.minX, box.maxX);
    EXPECT_LE(box.minY, box.maxY);
}

TEST(Angles, DirectionAngle)
{
    // Two equal points have no direction; the answer is 0.
    EXPECT_EQ(DirectionAngle(3, 4, 3, 4), 0.0);
    EXPECT_EQ(DirectionAngle(0, 0, -1, 0), pi);
    EXPECT_DOUBLE_EQ(DirectionAngle(1, 1, 1, 3), pi / 2);
    // Directions below the horizontal come out negative, so the result is not normalised: down and
    // left is -3π/4, not 5π/4. Straight left is +π.
    EXPECT_DOUBLE_EQ(DirectionAngle(0, 0, -1, -1), -3 * pi / 4);
    EXPECT_DOUBLE_EQ(DistanceXY(1, 1, 4, 5), 5.0);
    EXPECT_DOUBLE_EQ(Distance(WorldPoint(1, 1), WorldPoint(4, 5)), 5.0);
}

TEST(Transforms, RotateThenRotateBackReturnsThePoint)
{
    const double angles[] = {0.3, -1.2, pi, 2.5 * pi, 1e-9};
    const WorldPoint points[] = {{0, 0}, {3, -4}, {-100.5, 20.25}, {1e4, 1e4}};
    for (double angle : angles) {
        for (WorldPoint p : points) {
            // RotatePoint changes its last two arguments in place, so the original point is kept
            // for comparison.
            double x = p.GetX();
            double y = p.GetY();
            RotatePoint(1.5, -2.0, angle, x, y);
            // A rotation keeps the distance from its centre; without this check a function that
            // did nothing would pass as well as most wrong ones.
            EXPECT_NEAR(DistanceXY(1.5, -2.0, x, y), DistanceXY(1.5, -2.0, p.GetX(), p.GetY()), 1e-9);
            RotatePoint(1.5, -2.0, -angle, x, y);
            EXPECT_NEAR(x, p.GetX(), 1e-9);
            EXPECT_NEAR(y, p.GetY(), 1e-9);
        }
    }
}

TEST(Transforms, RotateIsCounterClockwiseAndScaleMovesAwayFromTheBase)
{
    double x = 2;
    double y = 1;
    // The offset from (1, 1) is (1, 0), and a quarter turn makes it (0, 1), giving (1, 2).
    RotatePoint(1, 1, pi / 2, x, y);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 2, 1e-15);

    x = 3;
    y = -1;
    // The offset (2, -2) grows to (3, -3), giving (4, -2). These values are exact in binary, hence
    // the exact comparison.
    ScalePoint(1, 1, 0.5, x, y);   // factor 1.5
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, -2);
}

TEST(Transforms, ApplyPlacementDisplacesThenTurnsAndScalesAboutTheBase)
{
    // Displacement and base are both (1, 0), the turn is a quarter and the last 1 doubles. The
    // point (0, 0) is moved onto the base and stays there.
    const Placement placement{1, 0, 1, 0, pi / 2, 1};
    WorldPoint atBase(0, 0);
    ApplyPlacement(placement, atBase);
    ExpectPointNear(atBase, 1, 0);

    double x = 1;
    double y = 0;
    // (1, 0) is displaced to (2, 0), one unit from the base; turned and doubled that unit becomes
    // (0, 2), giving (1, 2). Turning before displacing would give another point.
    ApplyPlacement(placement, x, y);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 2, 1e-15);

    WorldPoint unchanged(-7.25, 3.5);
    // An empty placement must return the very same numbers, not nearly the same.
    ApplyPlacement(Placement{}, unchanged);
    EXPECT_EQ(unchanged, WorldPoint(-7.25, 3.5));
}

TEST(Transforms, PointInBoxIsClosedAndSymmetricInItsCorners)
{
    const WorldPoint a(0, 0);
    const WorldPoint b(4, 2);
    const WorldPoint probes[] = {{0, 0}, {4, 2}, {2, 1}, {4, 0}, {-1e-9, 1}, {2, 2.0001}, {5, 5}, {2, -3}};
    const bool inside[] = {true, true, true, true, false, false, false, false};
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        // c and d are the box's other two corners, so the box is given by either diagonal and in
        // both directions.
        const WorldPoint c(a.GetX(), b.GetY());
        const WorldPoint d(b.GetX(), a.GetY());
        EXPECT_EQ(PointInBox(probes[i], a, b), inside[i]) << i;
        EXPECT_EQ(PointInBox(probes[i], b, a), inside[i]) << i;
        EXPECT_EQ(PointInBox(probes[i], c, d), inside[i]) << i;
        EXPECT_EQ(PointInBox(probes[i], d, c), inside[i]) << i;
    }
}

TEST(Intersections, LineThroughPoints)
{
    // A vertical line has no slope, so there is no result; callers have to treat that case on
    // their own.
    EXPECT_FALSE(LineThroughPoints({2, 0}, {2, 5}));
    const auto line = LineThroughPoints({1, 3}, {3, 7});
    ASSERT_TRUE(line);
    // The slope is (7 - 3) / (3 - 1) = 2 and the intercept 3 - 2 * 1 = 1.
    EXPECT_EQ(line->slope, 2);
    EXPECT_EQ(line->intercept, 1);
}

TEST(Intersections, SegmentCases)
{
    struct Case {
        const char* what;
        Bounds bounds;
        WorldPoint a, b, p, q;
        bool meets;
        WorldPoint at;
    };
    // Parallel and collinear segments give no meeting, even when they overlap, because there is no
    // single point to return. End points belong to a bounded segment. The last two rows have the
    // same points: the lines meet at (3, 0), beyond the end of the first segment, which counts
    // only when unbounded.
    const Case cases[] = {
        {"crossing",             Bounds::Bounded,   {0, 0}, {2, 2}, {0, 2}, {2, 0}, true,  {1, 1}},
        {"both vertical",        Bounds::Unbounded, {0, 0}, {0, 2}, {1, 0}, {1, 2}, false, {}},
        {"same vertical line",   Bounds::Bounded,   {0, 0}, {0, 2}, {0, 1}, {0, 3}, false, {}},
        {"horizontal overlap",   Bounds::Bounded,   {0, 0}, {4, 0}, {1, 0}, {3, 0}, false, {}},
        {"parallel slanted",     Bounds::Unbounded, {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}},
        {"collinear overlap",    Bounds::Bounded,   {0, 0}, {2, 1}, {1, 0.5}, {4, 2}, false, {}},
        {"ab vertical",          Bounds::Bounded,   {1, -1}, {1, 3}, {0, 0}, {2, 2}, true, {1, 1}},
        {"pq vertical",          Bounds::Bounded,   {0, 0}, {2, 2}, {1, -1}, {1, 3}, true, {1, 1}},
        {"end point touches",    Bounds::Bounded,   {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, {2, 0}},
        {"corner touches",       Bounds::Bounded,   {0, 0}, {2, 0}, {2, 0}, {3, 5}, true, {2, 0}},
        {"lines meet off ends",  Bounds::Bounded,   {0, 0}, {1, 0}, {3, -1}, {3, 1}, false, {}},
        {"unbounded off ends",   Bounds::Unbounded, {0, 0}, {1, 0}, {3, -1}, {3, 1}, true, {3, 0}},
    };
    for (const Case& c : cases) {
        const auto meeting = IntersectSegments(c.bounds, c.a, c.b, c.p, c.q);
        ASSERT_EQ(meeting.has_value(), c.meets) << c.what;
        if (meeting)
            ExpectPointNear(*meeting, c.at.GetX(), c.at.GetY());
    }
}

TEST(Intersections, PointOnSegment)
{
    EXPECT_TRUE(PointOnSegment({0, 0}, {4, 0}, {4, 0}));
    EXPECT_TRUE(PointOnSegment({0, 0}, {4, 0}, {1.5, 0}));
    EXPECT_FALSE(PointOnSegment({0, 0}, {4, 0}, {4.001, 0}));
    // The point lies between the ends but 1e-6 beside the line, far more than the tolerance.
    EXPECT_FALSE(PointOnSegment({0, 0}, {4, 0}, {2, 1e-6}));
}

TEST(Arcs, EndPointsSweepAndLength)
{
    const ArcEnds quarter = ArcEndPoints({1, 1}, 0, pi / 2, 2);
    ExpectPointNear(quarter.start, 3, 1);
    ExpectPointNear(quarter.end, 1, 3);
    EXPECT_DOUBLE_EQ(quarter.sweep, pi / 2);
    // The length is radius times sweep: 2 * π/2 = π.
    EXPECT_DOUBLE_EQ(quarter.length, pi);

    // Equal angles mean a whole circle, not an empty arc.
    const ArcEnds fullTurn = ArcEndPoints({0, 0}, 1.25, 1.25, 3);
    EXPECT_EQ(fullTurn.sweep, 2 * pi);
    EXPECT_EQ(fullTurn.length, 3 * 2 * pi);

    // The end lies below the start, so the arc runs on through angle 0: π/2 + 2π - 3π/2 = π.
    const ArcEnds wrapping = ArcEndPoints({0, 0}, 3 * pi / 2, pi / 2, 1);
    EXPECT_DOUBLE_EQ(wrapping.sweep, pi);
}

TEST(Arcs, PointOnArc)
{
    const WorldPoint centre(0, 0);
    const ArcEnds arc = ArcEndPoints(centre, 0, pi / 2, 1);   // first quadrant
    // The arc is described by its start point and sweep, as ArcEndPoints returns them, not by two
    // angles. This point lies at 45 degrees.
    EXPECT_TRUE(PointOnArc(centre, arc.start, {std::sqrt(0.5), std::sqrt(0.5)}, arc.sweep, 1));
    EXPECT_TRUE(PointOnArc(centre, arc.start, {1, 0}, arc.sweep, 1));
    EXPECT_FALSE(PointOnArc(centre, arc.start, {-1, 0}, arc.sweep, 1));
    // The direction is within the sweep, but the distance from the centre is about 0.71, not 1.
    EXPECT_FALSE(PointOnArc(centre, arc.start, {0.5, 0.5}, arc.sweep, 1));
}

TEST(Arcs, LineThroughACircle)
{
    struct Case {
        const char* what;
        Bounds bounds;
        double start, end;
        WorldPoint a, b;
        int count;
        WorldPoint first, second;
    };
    // Start and end 0 stand for the whole circle. Of two crossings the one with the larger x comes
    // first, and on a vertical line the one with the larger y. A crossing off the segment or the
    // arc is dropped, and if the second alone remains it moves up to first: from (-5, 0) to (0.5,
    // 0) that is (-1, 0).
    const Case cases[] = {
        {"secant, larger x first",  Bounds::Unbounded, 0, 0, {-5, 0}, {5, 0}, 2, {1, 0}, {-1, 0}},
        {"tangent above",           Bounds::Unbounded, 0, 0, {-5, 1}, {5, 1}, 1, {0, 1}, {}},
        {"vertical secant",         Bounds::Unbounded, 0, 0, {0, -5}, {0, 5}, 2, {0, 1}, {0, -1}},
        {"vertical tangent",        Bounds::Bounded,   0, 0, {1, -5}, {1, 5}, 1, {1, 0}, {}},
        {"misses",                  Bounds::Unbounded, 0, 0, {-5, 2}, {5, 2}, 0, {}, {}},
        {"segment too short",       Bounds::Bounded,   0, 0, {-0.5, 0}, {0.5, 0}, 0, {}, {}},
        {"segment reaches one",     Bounds::Bounded,   0, 0, {-0.5, 0}, {5, 0}, 1, {1, 0}, {}},
        {"only the second counts",  Bounds::Bounded,   0, 0, {-5, 0}, {0.5, 0}, 1, {-1, 0}, {}},
        {"upper half arc",          Bounds::Bounded,   0, pi, {0, -5}, {0, 5}, 1, {0, 1}, {}},
        {"lower half arc",          Bounds::Bounded,   pi, 0, {0, -5}, {0, 5}, 1, {0, -1}, {}},
    };
    for (const Case& c : cases) {
        const LineArcIntersection found = IntersectLineArc(c.bounds, {0, 0}, c.start, c.end, 1, c.a, c.b);
        ASSERT_EQ(found.count, c.count) << c.what;
        if (found.count >= 1)
            ExpectPointNear(found.first, c.first.GetX(), c.first.GetY());
        // The second point is read only with a count of 2; the rows with fewer leave its expected
        // value empty.
        if (found.count == 2)
            ExpectPointNear(found.second, c.second.GetX(), c.second.GetY());
    }
}

TEST(Arcs, ExtentsHoldBothEndsAndEveryAxisPassed)
{
    struct Case {
        double start, end;
        Box box;
    };
    // The box is widened at each axis direction the arc passes. From π/4 to 7π/4 it passes up,
    // left and down, which gives 1, -1 and -1, while the largest x is that of the ends, √0.5. In
    // the last row the angles differ by less than the tolerance, so it counts as a full turn.
    const Case cases[] = {
        {0,          pi / 2,      {0, 0, 1, 1}},
        {3 * pi / 2, pi / 2,      {0, -1, 1, 1}},
        {pi / 4,     7 * pi / 4,  {-1, -1, std::sqrt(0.5), 1}},
        {-pi / 2,    pi / 2,      {0, -1, 1, 1}},   // angles as passed, not normalised
        {1.25,       1.25,        {-1, -1, 1, 1}},  // equal angles: a full turn
        {0,          2 * pi,      {-1, -1, 1, 1}},
        {pi / 2,     pi / 2 + 1e-15, {-1, -1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Box box = ArcExtents(0, 0, 1, c.start, c.end);
        EXPECT_NEAR(box.minX, c.box.minX, 1e-12) << c.start << ".." << c.end;
        EXPECT_NEAR(box.minY, c.box.minY, 1e-12) << c.start << ".." << c.end;
        EXPECT_NEAR(box.maxX, c.box.maxX, 1e-12) << c.start << ".." << c.end;
        EXPECT_NEAR(box.maxY, c.box.maxY, 1e-12) << c.start << ".." << c.end;
    }

    // The upper half of a circle: x reaches 10 ± 2, and y runs from the centre's -20 up to -18.
    const Box moved = ArcExtents(10, -20, 2, 0, pi);
    EXPECT_NEAR(moved.minX, 8, 1e-12);
    EXPECT_NEAR(moved.minY, -20, 1e-12);
    EXPECT_NEAR(moved.maxX, 12, 1e-12);
    EXPECT_NEAR(moved.maxY, -18, 1e-12);
}

// The extents come from rays worked out once (the axis directions, the ends the caller has):
// the same reals, to the last bit, as widening by every point worked out on its own.
TEST(Arcs, ExtentsAreThoseOfEveryPointComputedInTurn)
{
    // The reference calculation: every point gets its own sine and cosine. It has to follow the
    // same rules for wrapping and full turns as ArcExtents, or the exact comparison below fails.
    const auto pointByPoint = [](double cx, double cy, double r, double startAngle, double endAngle) {
        const auto widen = [&](Box& box, double angle) {
            Widen(box, cx + r * std::cos(angle), cy + r * std::sin(angle));
        };
        Box box{cx + r * std::cos(startAngle), cy + r * std::sin(startAngle),
                cx + r * std::cos(startAngle), cy + r * std::sin(startAngle)};
        const double quarter = pi / 2.0;
        const double start = NormalizeAngle(startAngle);
        double end = NormalizeAngle(endAngle);
        // Raises the end by a turn so that the axis loop can count upwards through angle 0.
        if (end < start)
            end += 2.0 * pi;
        // Tested after the raise: for 0 and 2π both angles normalise to 0, and the end becomes 2π.
        if (NearlyEqual(end - start, 0.0))
            end = start + 2.0 * pi;
        // Truncation gives the quarter in which the arc starts, and the loop begins at the next
        // axis. A start of 2.0 is in quarter 1, so the first axis is π. An axis at the start
        // itself needs no visit, since the start point is already in the box.
        const auto quarters = static_cast<std::int16_t>(start / quarter);
        for (double axis = quarters * quarter + quarter; axis < end; axis += quarter)
            widen(box, axis);
        // Uses the normalised, perhaps raised end: the cosine of endAngle as passed could differ
        // in its last bit.
        widen(box, end);
        return box;
    };
    std::mt19937 random(11);
    // Reaches more than a turn to either side of the range from 0 to 2π, so normalisation takes
    // part in many pairs.
    std::uniform_real_distribution<double> angle(-7.0, 14.0);
    std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
    // Pairs at the borders: equal angles, full turns, ends on an axis and the double just below
    // 2π. Note that 2π - 1e-16 rounds to 2π.
    std::vector<std::pair<double, double>> angles = {
        {0, 0}, {0, 2 * pi}, {2 * pi - 1e-16, 0}, {std::nextafter(2 * pi, 0.0), 1.0},
        {pi / 2, pi / 2}, {pi / 2, 3 * pi / 2}, {-0.0, pi}, {1.1e74, -1.1e74}};
    for (int i = 0; i < 20000; ++i)
        angles.emplace_back(angle(random), angle(random));
    for (const auto& [start, end] : angles) {
        const double cx = coordinate(random);
        const double cy = coordinate(random);
        const Box expected = pointByPoint(cx, cy, 37.5, start, end);
        const Box box = ArcExtents(cx, cy, 37.5, start, end);
        ASSERT_EQ(box, expected) << start << ".." << end;
        // The caller may pass the rays of the two ends when it has them already; the box must not
        // differ in any bit.
        EXPECT_EQ(ArcExtents(cx, cy, 37.5, start, end, RayOf(start), RayOf(end)), expected);
    }
}

// A window edge across a circle must find both crossings wherever the circle lies, not
// only near the origin: rounding must not push a crossing off the segment or the circle.
TEST(Arcs, EdgeCrossingsFoundFarFromTheOrigin)
{
    std::mt19937 random(7);
    for (double scale : {1.0, 1e3, 1e5}) {
        std::uniform_real_distribution<double> coordinate(0.0, scale);
        for (int i = 0; i < 500; ++i) {
            const WorldPoint centre(coordinate(random), coordinate(random));
            // Between 1 and 11 percent of the scale, so at scale 1e5 the radius is 1000 to 11000
            // and the centre up to 1e5 from the origin on each axis.
            const double radius = scale * 0.01 + coordinate(random) * 0.1;
            const double across = 0.3 * radius;
            // At least two radii, so both ends lie well outside the circle. The edge passes 0.3
            // radii from the centre and crosses at about 0.95 radii to either side, hence two
            // crossings each time.
            const double reach = 2.0 * radius + coordinate(random) * 0.1;
            const WorldPoint left(centre.GetX() - reach, centre.GetY() + across);
            const WorldPoint right(centre.GetX() + reach, centre.GetY() + across);
            // A vertical edge is tried too, because a line without a slope has to be worked out
            // differently.
            const WorldPoint bottom(centre.GetX() - across, centre.GetY() - reach);
            const WorldPoint top(centre.GetX() - across, centre.GetY() + reach);
            EXPECT_EQ(IntersectLineArc(Bounds::Bounded, centre, 0, 0, radius, left, right).count, 2)
                << scale << " #" << i;
            EXPECT_EQ(IntersectLineArc(Bounds::Bounded, centre, 0, 0, radius, bottom, top).count, 2)
                << scale << " #" << i;
        }
    }
}
