// Elements whose logical coordinates leave the 16-bit range still draw where they cross the
// view, and never wrap around.
#include <limits>
#include <utility>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "geom/plane_geometry.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

void ExpectAllIn16Bits(const std::vector<GdiCall>& calls)
{
    for (const GdiCall& call : calls)
        for (int i = 0; i < call.argCount; ++i)
            EXPECT_TRUE(call.args[i] >= -32767 && call.args[i] <= 32767) << call.args[i];
}

} // namespace

TEST_F(RenderTest, FarOffLinesDrawWhereTheyCrossTheView)
{
    Add<LineElement>(kMainFigure, TypeCode::kLine, std::int16_t{0}, kBlack, -1e7, 100.0, std::int16_t{0}, 0.0, 1e7, 100.0);
    Add<LineElement>(kMainFigure, TypeCode::kLine, std::int16_t{0}, kBlack, -1e6, -1e6, std::int16_t{0}, 0.0, 1e6, 1e6);
    // Out of range at both ends and passing beside the view: nothing reaches the device.
    Add<LineElement>(kMainFigure, TypeCode::kLine, std::int16_t{0}, kBlack, -1e6, 5e5, std::int16_t{0}, 0.0, 1e6, 5e5);
    DrawMain();
    ExpectAllIn16Bits(trace->Calls());
    EXPECT_EQ(trace->Calls(GdiOp::LineTo).size(), 2u);
    for (const int x : {0, 37, 199}) {
        EXPECT_TRUE(IsInk(x, 100)) << x;          // the horizontal one, at y 100
        EXPECT_TRUE(IsInk(x, 200 - x)) << x;      // the diagonal y = x
    }
    EXPECT_FALSE(IsInk(100, 50));
}

TEST_F(RenderTest, HugeCirclesAndArcsDrawTheirVisibleParts)
{
    // Radius a million, passing through (100, 60) from the right: nearly a vertical line there.
    Add<CircleElement>(kMainFigure, TypeCode::kCircle, std::int16_t{0}, kBlack, 1e6 + 100.0, 60.0, std::int16_t{0}, 0.0, 1e6);
    // The left half of a circle through (40, y) near y = 100, as an arc from π/2 to 3π/2.
    Add<ArcElement>(kMainFigure, TypeCode::kArc, std::int16_t{0}, kBlack, 1e6 + 40.0, 100.0, std::int16_t{0}, 0.0,
                    Pi() / 2.0, 3.0 * Pi() / 2.0, 1e6);
    // The right half of the same kind of arc lies far off to the right: nothing of it shows.
    Add<ArcElement>(kMainFigure, TypeCode::kArc, std::int16_t{0}, kBlack, 1e6 + 150.0, 100.0, std::int16_t{0}, 0.0,
                    3.0 * Pi() / 2.0, Pi() / 2.0, 1e6);
    // A right half that runs through angle 0 (from 3π/2 to π/2) and shows at x = 170.
    Add<ArcElement>(kMainFigure, TypeCode::kArc, std::int16_t{0}, kBlack, -1e6 + 170.0, 100.0, std::int16_t{0}, 0.0,
                    3.0 * Pi() / 2.0, Pi() / 2.0, 1e6);
    DrawMain();
    ExpectAllIn16Bits(trace->Calls());
    for (const int y : {0, 70, 140, 199}) {
        EXPECT_TRUE(IsInk(100, y)) << y;
        EXPECT_TRUE(IsInk(40, y)) << y;
        EXPECT_FALSE(IsInk(150, y)) << y;
        EXPECT_TRUE(IsInkNear(170, y)) << y;
    }
}

TEST_F(RenderTest, CirclesThatMissOrEncloseTheViewDrawNothing)
{
    Add<CircleElement>(kMainFigure, TypeCode::kCircle, std::int16_t{0}, kBlack, 1e7, 1e7, std::int16_t{0}, 0.0, 5.0);
    Add<CircleElement>(kMainFigure, TypeCode::kCircle, std::int16_t{0}, kBlack, 100.0, 100.0, std::int16_t{0}, 0.0, 1e9);
    Add<PointElement>(kMainFigure, TypeCode::kPoint, std::int16_t{0}, kBlack, -1e8, 50.0, std::int16_t{4}, 3.0);
    DrawMain();
    EXPECT_TRUE(trace->Calls().empty());
    // Their extents count all the same.
    EXPECT_EQ(GetExtents().minX, 100.0 - 1e9);
    EXPECT_EQ(GetExtents().maxX, 1e9 + 100.0);
}

TEST_F(RenderTest, AHugeMarkerDrawsItsStrokesWhereTheyCrossTheView)
{
    // An X of size 4e6 centred far to the left: its rising stroke crosses the view's diagonal.
    Add<PointElement>(kMainFigure, TypeCode::kPoint, std::int16_t{0}, kBlack, -1e6 + 100.0, -1e6 + 100.0, std::int16_t{2}, 4e6);
    DrawMain();
    ExpectAllIn16Bits(trace->Calls());
    // Markers round their centre to whole logical units: within a pixel of the exact line.
    EXPECT_TRUE(IsInkNear(100, 100));
    EXPECT_TRUE(IsInkNear(20, 180));
}

TEST_F(RenderTest, ArcsWhoseAnglesAreNoNumberDrawNothing)
{
    // Files keep arc angles as stored, so an arc may come without a direction.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [start, end] : {std::pair{nan, 1.0}, std::pair{0.0, nan}, std::pair{inf, 1.0}}) {
        auto& arc = Add<ArcElement>(kMainFigure, TypeCode::kArc, std::int16_t{0}, kBlack, 100.0, 100.0,
                                    std::int16_t{0}, 0.0, 0.0, 0.0, 20.0);
        arc.startAngle = start;
        arc.endAngle = end;
    }
    DrawMain();
    ExpectAllIn16Bits(trace->Calls());
    EXPECT_TRUE(trace->Calls(GdiOp::Arc).empty());
}
