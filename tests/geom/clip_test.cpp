// Clipping segments to a box in drawing units.
#include <gtest/gtest.h>

#include "geom/clip.h"
#include "geom/view.h"

namespace {

void ExpectPointNear(WorldPoint actual, double x, double y, double tolerance)
{
    EXPECT_NEAR(actual.GetX(), x, tolerance);
    EXPECT_NEAR(actual.GetY(), y, tolerance);
}

} // namespace

TEST(Clip, SegmentsAgainstABox)
{
    const Box box{0, 0, 10, 5};
    struct Case {
        const char* what;
        WorldPoint a, b;
        bool kept;
        WorldPoint start, end;
    };
    const Case cases[] = {
        {"inside, kept exactly", {1.1, 2.2}, {3.3, 4.4}, true, {1.1, 2.2}, {3.3, 4.4}},
        {"across",               {-5, 1}, {15, 1},       true, {0, 1}, {10, 1}},
        {"across, reversed",     {15, 1}, {-5, 1},       true, {10, 1}, {0, 1}},
        {"diagonal across",      {-1, -1}, {11, 11},     true, {0, 0}, {5, 5}},
        {"one end inside",       {5, 2}, {5, 20},        true, {5, 2}, {5, 5}},
        {"along an edge",        {-3, 5}, {4, 5},        true, {0, 5}, {4, 5}},
        {"cuts a corner",        {-1, 6}, {1, 4},        true, {0, 5}, {1, 4}},
        {"touches a corner",     {-1, 4}, {1, 6},        true, {0, 5}, {0, 5}},
        {"misses the corner",    {-1, 5.5}, {1, 6.5},    false, {}, {}},
        {"parallel outside",     {-1, 6}, {11, 6},       false, {}, {}},
        {"wholly to one side",   {11, 0}, {12, 5},       false, {}, {}},
        {"a point inside",       {2, 2}, {2, 2},         true, {2, 2}, {2, 2}},
    };
    for (const Case& c : cases) {
        const auto clipped = ClipSegmentToBox(c.a, c.b, box);
        ASSERT_EQ(clipped.has_value(), c.kept) << c.what;
        if (clipped) {
            ExpectPointNear(clipped->start, c.start.GetX(), c.start.GetY(), 1e-12);
            ExpectPointNear(clipped->end, c.end.GetX(), c.end.GetY(), 1e-12);
        }
    }
}

// A line whose ends lie far outside the 16-bit logical range still crosses the view in the
// right place once clipped, and its clipped ends convert to safe logical coordinates.
TEST(Clip, FarOffLineDrawsWhereItCrossesTheView)
{
    SetAreaSize(1000, 500);
    SetView(0, 0, 10, 5);   // 0.01 drawing units per logical unit
    const WorldPoint a(-1e9, -1e9 + 2.5);
    const WorldPoint b(1e9, 1e9 + 2.5);   // the line y = x + 2.5
    const auto clipped = ClipSegmentToBox(a, b, LogicalRangeBox());
    ASSERT_TRUE(clipped);
    for (WorldPoint end : {clipped->start, clipped->end}) {
        EXPECT_NEAR(end.GetY(), end.GetX() + 2.5, 1e-6);
        double x = end.GetX();
        double y = end.GetY();
        WorldToLogical(x, y);
        EXPECT_GE(x, -32768);
        EXPECT_LE(x, 32767);
        EXPECT_GE(y, -32768);
        EXPECT_LE(y, 32767);
    }
    // Where it meets the view's left edge: drawing (0, 2.5), logical (0, 250).
    double x = 0;
    double y = 2.5;
    WorldToLogical(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 250);
}
