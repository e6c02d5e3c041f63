// The window test of each element kind against the window (0, 0)-(10, 10), and of inserts
// through their figure's placed elements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../db/drawing_fixture.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "geom/placement.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"

namespace {

// Asks elements whether they show in a window given by two corners, and expects 1 or 0. The
// fixture fixes the area and the view first, because a text's box is measured at the current
// scale. Lines, arcs and circles count by their outline, texts by their box, and inserts by the
// elements of their figure after placement. Elements in the case table are made afresh by a
// factory, since each case ends by erasing its element.
double Degrees(double d) { return DegreesToRadians(d); }

struct WindowCase {
    const char* what;
    std::function<Element*()> make;
    int inWindow;
};

} // namespace

class ElementWindowTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, before the view is changed for these tests.
        DrawingTest::SetUp();
        SetAreaSize(1000, 1000);
        SetView(0.0, 0.0, 100.0, 100.0);   // 0.1 drawing units per logical unit
    }
    // The default placement leaves coordinates as they are, so an element is tested where it lies.
    int InWindow(Element& e, WorldPoint c1 = {0, 0}, WorldPoint c2 = {10, 10},
                 const Placement& placement = {})
    {
        return e.InWindow(*table, c1, c2, placement);
    }
};

TEST_F(ElementWindowTest, EachKindAgainstTheWindow)
{
    const auto line = [](double x1, double y1, double x2, double y2) {
        // Captured by value, because the inner function runs after the outer one has returned and
        // its parameters are gone.
        return [=]() -> Element* { return new LineElement(TypeCode::kLine, 0, 0, x1, y1, 0, 0, x2, y2); };
    };
    const auto arc = [](double cx, double cy, double r, double from, double to) {
        return [=]() -> Element* {
            return new ArcElement(TypeCode::kArc, 0, 0, cx, cy, 0, 0, Degrees(from), Degrees(to), r);
        };
    };
    const auto circle = [](double cx, double cy, double r) {
        return [=]() -> Element* { return new CircleElement(TypeCode::kCircle, 0, 0, cx, cy, 0, 0, r); };
    };
    const auto point = [](double x, double y) {
        return [=]() -> Element* { return new PointElement(TypeCode::kPoint, 0, 0, x, y, 1, 1); };
    };
    // The arc about (5, -3) with radius 6 starts and ends at y = 0, at x of about 10.2 and -0.2,
    // just outside, and rises to (5, 3) between them. Its far side stays below y = -3. The circle
    // of radius 20 encloses the window, whose corners are only about 7.1 from the centre, so its
    // outline never enters.
    const WindowCase cases[] = {
        {"line inside", line(2, 2, 5, 5), 1},
        {"line crossing, both ends outside", line(-5, 5, 15, 5), 1},
        {"line along the bottom edge beyond both corners", line(-5, 0, 15, 0), 1},
        {"line beside the window", line(11, -5, 11, 15), 0},
        {"arc whose near side crosses, ends outside", arc(5, -3, 6, 30, 150), 1},
        {"the same circle's far side", arc(5, -3, 6, 210, 330), 0},
        {"arc with an end inside", arc(0, 0, 5, 0, 45), 1},
        {"circle inside, by its right-most point", circle(5, 5, 2), 1},
        {"circle crossing the right edge", circle(12, 5, 3), 1},
        {"circle around the window", circle(5, 5, 20), 0},
        {"point on a corner", point(10, 10), 1},
        {"point just outside", point(10.001, 5), 0},
    };
    for (const WindowCase& c : cases) {
        Element* e = c.make();
        EXPECT_EQ(InWindow(*e), c.inWindow) << c.what;
        // The two corners may come in either order.
        EXPECT_EQ(InWindow(*e, {10, 10}, {0, 0}), c.inWindow) << c.what << ", corners swapped";
        // Erasing comes last, as an erased element is in no window and would spoil the checks
        // above.
        e->SetErased();
        EXPECT_EQ(InWindow(*e), 0) << c.what << ", erased";
    }
}

TEST_F(ElementWindowTest, TextsByTheirMeasuredBox)
{
    // Top-left aligned at (0, 0): the box runs right and down from the anchor, several units
    // each way at this scale with the system font.
    auto* text = new TextElement(TypeCode::kText, 0, 0, 0, 0, 99, 0.1, 0, 0, 0, "WWWWWWWW");
    // A window wholly within the box counts, unlike a window wholly within a circle.
    EXPECT_EQ(InWindow(*text, {0.3, -0.3}, {0.4, -0.4}), 1) << "window inside the text";
    EXPECT_EQ(InWindow(*text, {-1, -0.3}, {0.4, -0.4}), 1) << "window across its left edge";
    EXPECT_EQ(InWindow(*text, {-3, -0.3}, {-2, -0.4}), 0) << "window beside it";
    EXPECT_EQ(InWindow(*text, {0.3, 0.3}, {0.4, 0.4}), 0) << "window above it";
    // The window surrounds the anchor, so the 0 comes from the missing characters and not from the
    // position.
    auto* empty = new TextElement(TypeCode::kText, 0, 0, 0, 0, 99, 0.1, 0, 0, 0, nullptr);
    EXPECT_EQ(InWindow(*empty, {-1, -1}, {1, 1}), 0) << "a text without characters";
}

TEST_F(ElementWindowTest, InsertsThroughTheirPlacedFigure)
{
    ASSERT_EQ(table->AddFigure("SYM", 1, 1), 1);
    ASSERT_EQ(table->AddPoint(0, 0, 2, 1, 1, 1), 1);   // one unit right of the figure's origin
    // AddFigure had made SYM current; the later check needs MAIN to be current before the window
    // tests.
    ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    // Placed at (5, 5), turned a quarter and doubled: the point lands at (5, 7).
    auto* insert = new InsertElement(TypeCode::kInsert, 0, 0, 5, 5, "SYM", Pi() / 2, 1.0);
    // The point's offset from the figure's origin is (1, 0); the quarter turn makes it (0, 1),
    // doubling (0, 2), and the insert's position adds (5, 5).
    EXPECT_EQ(InWindow(*insert, {4.9, 6.9}, {5.1, 7.1}), 1);
    EXPECT_EQ(InWindow(*insert, {1.9, 0.9}, {2.1, 1.1}), 0) << "the unplaced position";
    // Looking through SYM must not change the current figure, or elements added afterwards would
    // land in the wrong one.
    EXPECT_STREQ(table->CurrentFigure()->name, "MAIN");
    auto* missing = new InsertElement(TypeCode::kInsert, 0, 0, 5, 5, "NONE", 0, 0);
    EXPECT_EQ(InWindow(*missing, {-100, -100}, {100, 100}), 0);
}
