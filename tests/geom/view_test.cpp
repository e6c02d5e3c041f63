// The view: fitting windows to the area, conversions, pan and zoom, history and extents.
#include <limits>

#include <gtest/gtest.h>

#include "geom/plane_geometry.h"
#include "geom/view.h"

namespace {

// Compares the current view edge by edge, so a failure names the edge that is off.
// EXPECT_DOUBLE_EQ allows the few units in the last place that the fitting arithmetic may lose.
void ExpectView(double minX, double minY, double maxX, double maxY)
{
    const Box view = GetView();
    EXPECT_DOUBLE_EQ(view.minX, minX);
    EXPECT_DOUBLE_EQ(view.minY, minY);
    EXPECT_DOUBLE_EQ(view.maxX, maxX);
    EXPECT_DOUBLE_EQ(view.maxY, maxY);
}

} // namespace

// Calls no setter first, so it holds only while the view is still in its starting state. A scale
// of 0 here means that no window has been fitted yet.
TEST(View, StartsWithAUnitAreaAndNoWindow)
{
    EXPECT_EQ(GetAreaWidth(), 1.0);
    EXPECT_EQ(GetAreaHeight(), 1.0);
    EXPECT_EQ(GetView(), Box{});
    EXPECT_EQ(GetUnitsPerLogical(), 0.0);
    EXPECT_FALSE(HasPreviousView());
    EXPECT_TRUE(IsEmpty(GetExtents()));
}

TEST(View, WindowFitsTheAreaKeepingItsLowerLeftCorner)
{
    // The scale is the larger of window width / area width and window height / area height, so the
    // whole window stays visible. For 10 x 10 in 100 x 50 that is max(0.1, 0.2) = 0.2, and the
    // view becomes 100 * 0.2 by 50 * 0.2, or 20 x 10. The slack is added to the right and at the
    // top.
    SetAreaSize(100, 50);
    struct Case {
        Box window;
        double unitsPerLogical;
        Box view;
    };
    const Case cases[] = {
        {{0, 0, 10, 10},   0.2, {0, 0, 20, 10}},
        {{0, 0, 20, 2},    0.2, {0, 0, 20, 10}},
        {{-5, 3, 15, 8},   0.2, {-5, 3, 15, 13}},
        {{1, 1, 101, 51},  1.0, {1, 1, 101, 51}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SetView(c.window));
        EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), c.unitsPerLogical);
        ExpectView(c.view.minX, c.view.minY, c.view.maxX, c.view.maxY);
    }
}

TEST(View, DegenerateWindowIsRefused)
{
    SetAreaSize(100, 50);
    // A valid view comes first, so that the checks at the end can show the refused calls left both
    // the window and the scale alone.
    ASSERT_TRUE(SetView(0, 0, 10, 10));
    EXPECT_FALSE(SetView(3, 3, 3, 8));
    // The sum is still a different double from 3, so a test for exact equality would let this
    // window through.
    EXPECT_FALSE(SetView(3, 3, 8, 3 + 1e-15));
    EXPECT_FALSE(SetView(1e6, 0, 1e6 + 1e-8, 5));   // nearly zero relative to its position
    ExpectView(0, 0, 20, 10);
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.2);
}

TEST(View, ResizingRefitsTheWindow)
{
    SetAreaSize(100, 50);
    SetView(0, 0, 20, 10);
    SetAreaSize(200, 50);   // wider only: same scale, more shown
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.2);
    ExpectView(0, 0, 40, 10);
    // The refit starts from the view as already widened, 40 x 10, not from the 20 x 10 first asked
    // for: max(40/50, 10/25) = 0.8. Starting from 20 x 10 would give 0.4.
    SetAreaSize(50, 25);    // smaller: the old window must still fit
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.8);
    ExpectView(0, 0, 40, 20);
}

TEST(View, AnAreaWithoutSizeKeepsTheViewForTheNextResize)
{
    SetAreaSize(100, 50);
    SetView(0, 0, 20, 10);
    // Neither a missing width and height nor a missing height alone may refit the window, since
    // the scale is a quotient by the area's sides. The 20 x 10 view has to survive both, and the
    // refused SetView, until a real size returns.
    SetAreaSize(0, 0);
    SetAreaSize(100, 0);
    EXPECT_FALSE(SetView(0, 0, 5, 5));
    SetAreaSize(100, 50);
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.2);
    ExpectView(0, 0, 20, 10);
}

TEST(View, ConversionsBetweenDrawingUnitsAndLogicalUnits)
{
    SetAreaSize(100, 50);
    SetView(0, 0, 20, 10);
    struct Case {
        double x, y;     // drawing units
        double lx, ly;   // logical units
    };
    // Logical y grows downwards, so y is flipped: with 0.2 units per logical unit, (10, 5) gives
    // 10 / 0.2 = 50 and 50 - 5 / 0.2 = 25. Points outside the view are converted too, not clipped.
    const Case cases[] = {
        {0,  0,  0,   50},   // lower-left corner of the view
        {20, 10, 100, 0},    // upper-right corner
        {10, 5,  50,  25},
        {-2, 12, -10, -10},  // outside the view
    };
    for (const Case& c : cases) {
        double x = c.x;
        double y = c.y;
        WorldToLogical(x, y);
        EXPECT_DOUBLE_EQ(x, c.lx);
        EXPECT_DOUBLE_EQ(y, c.ly);
        LogicalToWorld(x, y);
        // Both functions change their arguments in place, so this converts the results back. An
        // absolute tolerance is used because a rounding residue next to an expected 0 would fail a
        // relative comparison.
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
    // Lengths only scale, without origin or flip: 3 / 0.2 = 15.
    EXPECT_DOUBLE_EQ(WorldLengthToLogical(3), 15);
    EXPECT_DOUBLE_EQ(LogicalLengthToWorld(15), 3);
}

TEST(View, PanMovesTheWindowAgainstTheDisplacement)
{
    SetAreaSize(100, 50);
    SetView(0, 0, 20, 10);
    // The displacement is subtracted from both corners, so the drawing appears to move by (3, 4)
    // while the scale stays the same.
    PanView(3, 4);
    ExpectView(-3, -4, 17, 6);
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.2);
    // Beyond the range of reals the window stays where it was.
    PanView(-1e308, 0);
    // The first such pan brought the x edges to about 1e308. Another would make 2e308, which is
    // more than a double can hold, so it must be refused as a whole.
    PanView(-1e308, 0);
    ExpectView(1e308 - 3, -4, 1e308 + 17, 6);
    PanView(0, std::numeric_limits<double>::infinity());
    ExpectView(1e308 - 3, -4, 1e308 + 17, 6);
}

TEST(View, ZoomByFactorAboutTheCentre)
{
    SetAreaSize(100, 50);
    SetView(0, 0, 20, 10);
    // The centre (10, 5) stays put and the half sides are divided by the factor: 10 / 2 and 5 / 2
    // give 5..15 by 2.5..7.5. A factor below 1 shows more, so 0.5 undoes this step.
    ZoomByFactor(2);
    ExpectView(5, 2.5, 15, 7.5);
    EXPECT_DOUBLE_EQ(GetUnitsPerLogical(), 0.1);
    ZoomByFactor(0.5);
    ExpectView(0, 0, 20, 10);
    ZoomByFactor(0.5);
    ExpectView(-10, -5, 30, 15);
}

TEST(View, HistoryKeepsTheLastTenViews)
{
    SetAreaSize(100, 50);
    // Eleven views are pushed but ten are kept, so the push of view 11 drops view 1. Each window
    // has the area's 2:1 shape and is therefore stored without widening.
    for (int i = 1; i <= 11; ++i) {
        SetView(i, 0, i + 20, 10);
        PushView();
    }
    // Moves away from the last pushed view, so that the first pop has to restore something.
    SetView(100, 100, 120, 110);
    for (int i = 11; i >= 2; --i) {
        ASSERT_TRUE(HasPreviousView());
        ASSERT_TRUE(PopView());
        ExpectView(i, 0, i + 20, 10);
    }
    EXPECT_FALSE(HasPreviousView());
    EXPECT_FALSE(PopView());
    ExpectView(2, 0, 22, 10);   // the oldest view is gone and the failed pop changed nothing
}

TEST(View, ClearingTheHistoryKeepsTheView)
{
    SetAreaSize(100, 50);
    SetView(0, 0, 20, 10);
    // Two entries are pushed, so clearing only the newest one would be noticed.
    PushView();
    PushView();
    ClearViewHistory();
    EXPECT_FALSE(HasPreviousView());
    EXPECT_FALSE(PopView());
    ExpectView(0, 0, 20, 10);
}

TEST(View, ExtentsWidenFromEmptyAndReset)
{
    // The empty box is inside out, with its minimum above its maximum, so the first point replaces
    // all four edges.
    EXPECT_EQ(GetExtents(), (Box{1e99, 1e99, -1e99, -1e99}));
    ExtendExtents(3, -2);
    EXPECT_EQ(GetExtents(), (Box{3, -2, 3, -2}));
    ExtendExtents(-1, 5);
    // A point already inside must not shrink or move the box.
    ExtendExtents(0, 0);
    EXPECT_EQ(GetExtents(), (Box{-1, -2, 3, 5}));
    const Box before = GetExtents();
    ResetExtents();
    EXPECT_TRUE(IsEmpty(GetExtents()));
    ExtendExtents(-1, -2);
    ExtendExtents(3, 5);
    const Box after = GetExtents();
    EXPECT_TRUE(NearlyEqual(after.minX, before.minX) && NearlyEqual(after.minY, before.minY)
                && NearlyEqual(after.maxX, before.maxX) && NearlyEqual(after.maxY, before.maxY));
}

TEST(View, LogicalRangeBoxCoversTheViewAndStaysIn16Bits)
{
    SetAreaSize(1000, 700);
    SetView(0, 0, 1e-3, 7e-4);   // far zoomed in: one drawing unit is a million logical units
    const Box range = LogicalRangeBox();
    const Box view = GetView();
    EXPECT_LT(range.minX, view.minX);
    EXPECT_LT(range.minY, view.minY);
    EXPECT_GT(range.maxX, view.maxX);
    EXPECT_GT(range.maxY, view.maxY);
    // All four corners are converted because y is flipped: the box's lowest y gives the largest
    // logical y. At this scale the view is only 1000 x 700 logical units, so the range can reach
    // beyond it and still fit in 16 bits.
    for (double x : {range.minX, range.maxX}) {
        for (double y : {range.minY, range.maxY}) {
            double lx = x;
            double ly = y;
            WorldToLogical(lx, ly);
            EXPECT_GE(lx, -32768);
            EXPECT_LE(lx, 32767);
            EXPECT_GE(ly, -32768);
            EXPECT_LE(ly, 32767);
        }
    }
}
