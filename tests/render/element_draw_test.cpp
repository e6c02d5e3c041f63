// Drawing the element kinds: pens, markers, colours by drawing mode, inserts and extents.
#include <cmath>
#include <random>
#include <string>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "geom/arcs.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "render/device_primitives.h"
#include "settings/current_settings.h"
#include "tests/render/render_fixture.h"

namespace {

// Red is the elements' own colour in most cases here, so a pen of any other colour shows that the
// selection or the drawing mode overrode it. White is what erasing draws with.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One traced GDI call reduced to its operation and arguments. Pen and brush are left out, so a
// list of these compares geometry and call order alone. The defaulted equality compares the
// vectors too, so a differing argument count is also a mismatch.
struct Call {
    GdiOp op;
    std::vector<int> args;
    friend bool operator==(const Call&, const Call&) = default;
};

std::vector<Call> Primitives(const std::vector<GdiCall>& calls)
{
    std::vector<Call> out;
    for (const GdiCall& c : calls)
        out.push_back(Call{c.op, std::vector<int>(c.args, c.args + c.argCount)});
    return out;
}

} // namespace

// The expected width is the line's width times (1 + scale), divided by the drawing units per
// logical unit. It is kept only for line type 0 and a result of at least one; otherwise the pen
// has width 0.
TEST_F(RenderTest, PenWidthShowsOnlyOnSolidLinesOfAtLeastOneLogicalUnit)
{
    struct Case {
        std::int16_t lineType;
        double width;
        // An offset from one, not a factor: 0.0 leaves the size alone and 1.0 doubles it.
        double scale;      // applied through an insert: the width scales with the figure
        int penWidth;
        int penStyle;
    };
    // At 0.125 units per logical unit, 0.5 gives 0.5 / 0.125 = 4, and doubled by the placement 8.
    // A width of 0.1 gives 0.8, below one unit, hence 0. The dashed types get 0 although their
    // width would be 4.
    constexpr Case cases[] = {
        {0, 0.5, 0.0, 4, PS_SOLID},
        {1, 0.5, 0.0, 0, PS_DASH},
        {4, 0.5, 0.0, 0, PS_DASHDOTDOT},
        {0, 0.1, 0.0, 0, PS_SOLID},
        {0, 0.5, 1.0, 8, PS_SOLID},
    };
    UseScale(0.125);
    for (const Case& c : cases) {
        // The trace accumulates calls, so without clearing it the count of one LineTo would fail
        // from the second case on.
        trace->Clear();
        LineElement line(TypeCode::kLine, 0, kRed, 1.0, 1.0, c.lineType, c.width, 5.0, 5.0);
        Placement placement;
        placement.scaleOffset = c.scale;
        line.Draw(table, placement, DrawMode::Normal);
        const auto lines = trace->Calls(GdiOp::LineTo);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penWidth, c.penWidth) << c.lineType << " " << c.width;
        EXPECT_EQ(lines[0].penStyle, c.penStyle);
        EXPECT_EQ(lines[0].penColor, kRed);
    }
}

// Expected coordinates are logical ones with y running downwards: the point (50, 50) lands at (50,
// 200 - 50) = (50, 150). The size is the marker's full extent, so size 10 reaches 5 to each side.
TEST_F(RenderTest, MarkersOfTheFourShapesAndTheTinyDot)
{
    struct Case {
        std::int16_t pointType;
        double size;
        std::vector<Call> expected;
    };
    using enum GdiOp;
    // Types 0 and 1 both give the upright plus, 2 the diagonal cross, 3 the circle and 4 the
    // square. The order of the strokes counts, since whole call lists are compared.
    const Case cases[] = {
        {1, 10.0, {{MoveTo, {45, 150}}, {LineTo, {55, 150}}, {MoveTo, {50, 145}}, {LineTo, {50, 155}}}},
        {0, 10.0, {{MoveTo, {45, 150}}, {LineTo, {55, 150}}, {MoveTo, {50, 145}}, {LineTo, {50, 155}}}},
        {2, 10.0, {{MoveTo, {45, 155}}, {LineTo, {55, 145}}, {MoveTo, {55, 155}}, {LineTo, {45, 145}}}},
        {3, 10.0, {{Ellipse, {45, 155, 55, 145}}}},
        {4, 10.0, {{Rectangle, {45, 155, 55, 145}}}},
        // Half a logical unit: the dot, then a plus of no length.
        {1, 0.5, {{Rectangle, {49, 151, 51, 149}}, {MoveTo, {50, 150}}, {LineTo, {50, 150}},
                  {MoveTo, {50, 150}}, {LineTo, {50, 150}}}},
    };
    for (const Case& c : cases) {
        trace->Clear();
        PointElement point(TypeCode::kPoint, 0, kRed, 50.0, 50.0, c.pointType, c.size);
        point.Draw(table, Placement{}, DrawMode::Normal);
        EXPECT_EQ(Primitives(trace->Calls()), c.expected) << "type " << c.pointType << " size " << c.size;
        // Every call of a marker, the tiny dot included, must use the zero-width pen in the
        // element's colour and a null brush, which leaves the shapes hollow.
        for (const GdiCall& call : trace->Calls()) {
            EXPECT_EQ(call.penWidth, 0);
            EXPECT_EQ(call.penColor, kRed);
            EXPECT_EQ(call.brushStyle, BS_NULL);
        }
    }
}

// Erased elements are skipped in every mode but Erase, which still draws them, in white. Erase
// also outranks selection: a selected circle is erased in white and not in the selection colour.
TEST_F(RenderTest, ColourAndVisibilityFollowTheDrawingMode)
{
    struct Case {
        bool erased;
        bool selected;
        DrawMode mode;
        bool drawn;
        COLORREF color;
    };
    // A colour that no other case expects, so a match can only come from the setting.
    const COLORREF selection = RGB(1, 2, 3);
    Settings().SelectionColor = selection;
    const Case cases[] = {
        {false, false, DrawMode::Normal, true, kRed},
        {false, true, DrawMode::Normal, true, selection},
        {false, false, DrawMode::Highlight, true, selection},
        {false, true, DrawMode::Erase, true, kWhite},
        {true, false, DrawMode::Normal, false, 0},
        {true, false, DrawMode::Highlight, false, 0},
        {true, false, DrawMode::Erase, true, kWhite},
    };
    for (const Case& c : cases) {
        trace->Clear();
        CircleElement circle(TypeCode::kCircle, 0, kRed, 50.0, 50.0, 0, 0.0, 10.0);
        if (c.erased)
            circle.SetErased();
        if (c.selected)
            circle.SetSelected();
        circle.Draw(table, Placement{}, c.mode);
        const auto ellipses = trace->Calls(GdiOp::Ellipse);
        // The assertion ends the test on a wrong count, which keeps the indexing below from
        // reading an empty list.
        ASSERT_EQ(ellipses.size(), c.drawn ? 1u : 0u) << static_cast<int>(c.mode);
        if (c.drawn) {
            EXPECT_EQ(ellipses[0].penColor, c.color);
            EXPECT_EQ(ellipses[0].brushStyle, BS_NULL);
        }
    }
}

TEST_F(RenderTest, ArcRunsCounterClockwiseOnTheDevice)
{
    // Quarter arc from 0 to π/2 about (100, 100), radius 20: from the right to the top.
    ArcElement arc(TypeCode::kArc, 0, kRed, 100.0, 100.0, 0, 0.0, 0.0, Pi() / 2.0, 20.0);
    arc.Draw(table, Placement{}, DrawMode::Normal);
    // The first four arguments are the circle's box, 100 ± 20 each way, then come the start point
    // (120, 100) and the end point (100, 80). Device y runs downwards, so the end at y 80 is the
    // top of the circle.
    EXPECT_EQ(Primitives(trace->Calls()), (std::vector<Call>{{GdiOp::Arc, {80, 120, 120, 80, 120, 100, 100, 80}}}));
    // The extents cover the quarter that is drawn, from the centre's coordinates outwards, and not
    // the full circle, which would begin at 80.
    const Box extents = GetExtents();
    EXPECT_DOUBLE_EQ(extents.minX, 100.0);
    EXPECT_DOUBLE_EQ(extents.maxX, 120.0);
    EXPECT_DOUBLE_EQ(extents.minY, 100.0);
    EXPECT_DOUBLE_EQ(extents.maxY, 120.0);
    // At 45 degrees the offset is 20 × 0.707, about 14, so the arc passes (100 + 14, 100 - 14).
    // The second probe is the opposite point of the circle.
    EXPECT_TRUE(IsInkNear(114, 86));   // on the arc, 45 degrees up
    EXPECT_FALSE(IsInkNear(86, 114));  // on the circle, but not on the arc
}

// An arc whose circle the extents hold already is not measured again; the extents come out as
// widening them by every arc's own box gives, whichever arcs reach out, negative radii too.
TEST_F(RenderTest, ArcsWidenTheExtentsByTheirOwnBoxes)
{
    // The fixed seed repeats the same number sequence each run, so a failing index can be
    // reproduced.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(0.0, 150.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * Pi());
    std::uniform_real_distribution<double> length(0.5, 40.0);
    // The second placement has a scale offset of -3, a factor of 1 - 3 = -2, which turns each
    // radius negative as well as doubling it.
    const Placement placements[] = {Placement{}, Placement{10.0, 10.0, 0.0, 0.0, 0.3, -3.0}};
    for (const Placement& placement : placements) {
        // Each placement starts from empty extents. They then grow over the 400 arcs, so early
        // arcs reach out while later ones increasingly fall inside, and both paths are taken.
        ResetExtents();
        for (int i = 0; i < 400; ++i) {
            ArcElement arc(TypeCode::kArc, 0, kRed, coordinate(random), coordinate(random), 0, 0.0,
                           angle(random), angle(random), length(random));
            WorldPoint centre = arc.origin;
            ApplyPlacement(placement, centre);
            const Box own = ArcExtents(centre.GetX(), centre.GetY(), arc.radius * (1.0 + placement.scaleOffset),
                                       arc.startAngle + placement.angle, arc.endAngle + placement.angle);
            // Must be read before Draw, which widens the same shared extents; read afterwards, the
            // comparison would prove nothing.
            Box expected = GetExtents();
            Widen(expected, own.minX, own.minY);
            Widen(expected, own.maxX, own.maxY);
            arc.Draw(table, placement, DrawMode::Normal);
            ASSERT_EQ(GetExtents(), expected) << i;
        }
    }
}

TEST_F(RenderTest, SelectedInsertDrawsItsWholeFigureInTheSelectionColour)
{
    Settings().SelectionColor = RGB(192, 192, 192);
    ASSERT_EQ(table.AddFigure("SYM", 0.0, 0.0), 1);
    Add<LineElement>("SYM", TypeCode::kLine, std::int16_t{0}, kRed, 0.0, 0.0, std::int16_t{0}, 0.0, 10.0, 0.0);
    Add<CircleElement>("SYM", TypeCode::kCircle, std::int16_t{0}, RGB(0, 0, 255), 0.0, 0.0, std::int16_t{0}, 0.0, 5.0);
    // Add returns the element stored in the figure, so selecting it through the result affects
    // what DrawMain paints.
    Add<InsertElement>(kMainFigure, TypeCode::kInsert, std::int16_t{0}, RGB(0, 0, 0), 50.0, 50.0, "SYM", 0.0, 0.0)
        .SetSelected();
    DrawMain();
    ASSERT_EQ(trace->Calls().size(), 3u);   // MoveTo, LineTo, Ellipse
    // Neither the red and blue of the figure's own elements nor the insert's black may show
    // through.
    for (const GdiCall& call : trace->Calls())
        EXPECT_EQ(call.penColor, RGB(192, 192, 192));
}

// A's quarter turn takes B's offset (1, 0) to (0, 1), so the line starts at (10, 11). The two
// quarter turns add up to a half turn and the length doubles, so it runs by (-2, 0) to (8, 11).
TEST_F(RenderTest, NestedInsertsComposeRotationScaleAndOffset)
{
    // B: a unit line. A: B placed at (1, 0), turned a quarter and doubled. MAIN: A at (10, 10),
    // turned a quarter. The line ends at (10, 11) and (8, 11), twice as wide.
    ASSERT_EQ(table.AddFigure("B", 0.0, 0.0), 1);
    ASSERT_EQ(table.AddFigure("A", 0.0, 0.0), 1);
    Add<LineElement>("B", TypeCode::kLine, std::int16_t{0}, kRed, 0.0, 0.0, std::int16_t{0}, 0.25, 1.0, 0.0);
    Add<InsertElement>("A", TypeCode::kInsert, std::int16_t{0}, RGB(0, 0, 0), 1.0, 0.0, "B", Pi() / 2.0, 1.0);
    Add<InsertElement>(kMainFigure, TypeCode::kInsert, std::int16_t{0}, RGB(0, 0, 0), 10.0, 10.0, "A", Pi() / 2.0, 0.0);
    UseScale(0.125);
    DrawMain();
    const Box extents = GetExtents();
    EXPECT_NEAR(extents.minX, 8.0, 1e-9);
    EXPECT_NEAR(extents.maxX, 10.0, 1e-9);
    EXPECT_NEAR(extents.minY, 11.0, 1e-9);
    EXPECT_NEAR(extents.maxY, 11.0, 1e-9);
    const auto lines = trace->Calls(GdiOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penWidth, 4);   // 0.25 x 2 drawing units at 0.125 per logical unit
    // 8 / 0.125 = 64 and 11 / 0.125 = 88, with y flipped from 200. One unit of slack allows for
    // rounding after the rotations.
    EXPECT_NEAR(lines[0].args[0], 64, 1);
    EXPECT_NEAR(lines[0].args[1], 200 - 88, 1);
}

TEST_F(RenderTest, ExtentsAfterARepaintCoverEveryElementButTheErasedOnes)
{
    ASSERT_EQ(table.AddFigure("SYM", 0.0, 0.0), 1);
    Add<CircleElement>("SYM", TypeCode::kCircle, std::int16_t{0}, kRed, 0.0, 0.0, std::int16_t{0}, 0.0, 5.0);
    Add<LineElement>(kMainFigure, TypeCode::kLine, std::int16_t{0}, kRed, 10.0, 20.0, std::int16_t{0}, 0.0, 30.0, 40.0);
    Add<PointElement>(kMainFigure, TypeCode::kPoint, std::int16_t{0}, kRed, 60.0, 5.0, std::int16_t{1}, 2.0);
    Add<InsertElement>(kMainFigure, TypeCode::kInsert, std::int16_t{0}, kRed, 100.0, 100.0, "SYM", 0.0, 1.0);
    Add<LineElement>(kMainFigure, TypeCode::kLine, std::int16_t{0}, kRed, -500.0, -500.0, std::int16_t{0}, 0.0, 0.0, 0.0)
        .SetErased();
    DrawMain();
    // The left edge comes from the line, the top and right from the circle, whose radius doubles
    // to 10 about (100, 100). The bottom is 5.0 and not 4.0: a point counts by its position,
    // without its marker.
    EXPECT_EQ(GetExtents(), (Box{10.0, 5.0, 110.0, 110.0}));
}

TEST_F(RenderTest, FiguresDeeperThanElevenLevelsThroughASecondInsertAreDrawn)
{
    // Y inserts X directly and through Z; below X hang C1 .. C9, the last holding a point:
    // through Z the point lies twelve inserts below "MAIN".
    for (const char* name : {"Y", "Z", "X", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"})
        ASSERT_EQ(table.AddFigure(name, 0.0, 0.0), 1);
    const auto insert = [&](const char* figure, const char* target, double x) {
        Add<InsertElement>(figure, TypeCode::kInsert, std::int16_t{0}, kRed, x, 0.0, target, 0.0, 0.0);
    };
    insert(kMainFigure, "Y", 0.0);
    insert("Y", "X", 10.0);
    insert("Y", "Z", 0.0);
    insert("Z", "X", 100.0);
    insert("X", "C1", 0.0);
    // Links C1 to C2 and so on up to C8 to C9, eight inserts. With those of Y, Z, X and C1 they
    // make the twelve.
    for (int i = 1; i < 9; ++i)
        insert(("C" + std::to_string(i)).c_str(), ("C" + std::to_string(i + 1)).c_str(), 0.0);
    Add<PointElement>("C9", TypeCode::kPoint, std::int16_t{0}, kRed, 50.0, 50.0, std::int16_t{3}, 10.0);
    DrawMain();
    // Both routes must be drawn, in insertion order: directly the point lies at x 10 + 50 = 60,
    // through Z at 100 + 50 = 150.
    EXPECT_EQ(Primitives(trace->Calls()), (std::vector<Call>{{GdiOp::Ellipse, {55, 155, 65, 145}},
                                                             {GdiOp::Ellipse, {145, 155, 155, 145}}}));
}
