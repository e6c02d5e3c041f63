// Rotate, Scale and Move of the element kinds: the new fields, the change kinds recorded in
// order before the change, and undo putting every field back.
#include <gtest/gtest.h>

#include <vector>

#include "../db/drawing_fixture.h"
#include "db/arc_element.h"
#include "db/change_record.h"
#include "db/circle_element.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "geom/plane_geometry.h"

namespace {

std::vector<std::int16_t> RecordedKinds(const EditGroup& group)
{
    std::vector<std::int16_t> kinds;
    for (ListNode* node = group.elements.FirstNode(); node; node = node->next)
        kinds.push_back(node->record->TypeCode());
    return kinds;
}

} // namespace

class TransformTest : public DrawingTest {
protected:
    // Runs the operation inside a fresh group and answers the kinds it recorded.
    template <typename Op>
    std::vector<std::int16_t> Recorded(Op op)
    {
        // A new group for each operation keeps the kinds of earlier operations out of the answer.
        EXPECT_EQ(table->PushEditGroup(), 1);
        EXPECT_EQ(op(), 1);
        return RecordedKinds(*table->CurrentEditGroup());
    }
};

TEST_F(TransformTest, EachKindRecordsItsChangeKindsInOrder)
{
    // These elements live on the stack and belong to no figure; the transforms need the table for
    // recording the changes.
    LineElement line(TypeCode::kLine, 0, 0, 1, 1, 0, 1, 2, 2);
    ArcElement arc(TypeCode::kArc, 0, 0, 1, 1, 0, 1, 0, 1, 2);
    CircleElement circle(TypeCode::kCircle, 0, 0, 1, 1, 0, 1, 2);
    TextElement text(TypeCode::kText, 0, 0, 1, 1, 0, 1, 0, 0, 0, "A");
    PointElement point(TypeCode::kPoint, 0, 0, 1, 1, 1, 1);
    InsertElement insert(TypeCode::kInsert, 0, 0, 1, 1, "SYM", 0, 0);
    using Kinds = std::vector<std::int16_t>;
    struct Case {
        const char* what;
        Element* element;
        Kinds rotate, scale, move;
    };
    // A kind's number has its meaning together with the element: 3 and 4 stand for the second end
    // of a line but for the two angles of an arc. That is why Move records them for the line,
    // whose second end travels along, and not for the arc.
    const Case cases[] = {
        {"line", &line, {1, 2, 3, 4}, {1, 2, 3, 4, 7}, {1, 2, 3, 4}},
        {"arc", &arc, {1, 2, 3, 4}, {1, 2, 5, 8}, {1, 2}},
        {"circle", &circle, {1, 2}, {1, 2, 3, 6}, {1, 2}},
        {"text", &text, {1, 2, 4}, {1, 2, 3}, {1, 2}},
        {"point", &point, {1, 2}, {1, 2, 3}, {1, 2}},
        {"insert", &insert, {1, 2, 4}, {1, 2, 3}, {1, 2}},
    };
    for (const Case& c : cases) {
        // The three operations build on one another, since each works on the element as the last
        // one left it. The recorded kinds do not depend on the values reached.
        EXPECT_EQ(Recorded([&] { return c.element->Rotate(*table, 0, 0, 0.5); }), c.rotate) << c.what;
        EXPECT_EQ(Recorded([&] { return c.element->Scale(*table, 0, 0, 1.0); }), c.scale) << c.what;
        EXPECT_EQ(Recorded([&] { return c.element->Move(*table, 1, 1); }), c.move) << c.what;
    }
}

TEST_F(TransformTest, UndoPutsBackEveryFieldOfATransform)
{
    ASSERT_EQ(table->AddLine(0, 0, 1, 2, 0, 0.5, 3, 4), 1);
    auto* line = Last<LineElement>();
    for (int step = 0; step < 3; ++step) {
        // One group per transform, so the three undo calls below take back the move, the scaling
        // and the rotation, in that order.
        ASSERT_EQ(table->PushEditGroup(), 1);
        if (step == 0)
            line->Rotate(*table, 5, 5, 1.0);
        else if (step == 1)
            line->Scale(*table, 5, 5, 2.0);
        else
            line->Move(*table, 1, -1);
    }
    for (int step = 0; step < 3; ++step)
        ASSERT_EQ(table->UndoLastGroup(), 1);
    // Exact comparison is meant: turning back by the opposite angle could leave rounding errors,
    // while restoring the recorded old values does not.
    EXPECT_EQ(line->origin, WorldPoint(1, 2));
    EXPECT_EQ(line->endPoint, WorldPoint(3, 4));
    EXPECT_EQ(line->lineWidth, 0.5);
}

TEST_F(TransformTest, ArcAnglesTurnAndStayNormalised)
{
    ArcElement arc(TypeCode::kArc, 0, 0, 0, 0, 0, 0, 0.25, 1.0, 2);
    const double quarter = Pi() / 2;
    struct Step {
        double angle;
        double start;
        double end;
    };
    // Each row continues from the angles of the row before: half a turn has added up after the
    // second, and the third takes it back.
    const Step steps[] = {
        {quarter, 0.25 + quarter, 1.0 + quarter},
        {quarter, 0.25 + Pi(), 1.0 + Pi()},
        {-Pi(), 0.25, 1.0},
    };
    for (const Step& s : steps) {
        arc.Rotate(*table, 0, 0, s.angle);
        EXPECT_NEAR(arc.startAngle, s.start, 1e-12);
        EXPECT_NEAR(arc.endAngle, s.end, 1e-12);
        EXPECT_GE(arc.startAngle, 0.0);
        EXPECT_LT(arc.endAngle, 2 * Pi());
    }
    // Turned past a whole turn the angles wrap into [0, 2π).
    arc.Rotate(*table, 0, 0, 2 * Pi() - 0.5);
    // 0.25 + 2π - 0.5 stays below 2π, but 1.0 + 2π - 0.5 is 2π + 0.5 and wraps to 0.5. The end
    // angle is now smaller than the start, which is valid for an arc that passes angle 0.
    EXPECT_NEAR(arc.startAngle, 2 * Pi() - 0.25, 1e-12);
    EXPECT_NEAR(arc.endAngle, 0.5, 1e-12);
}

TEST_F(TransformTest, ScalingGrowsLengthsAndCombinesInsertScales)
{
    LineElement line(TypeCode::kLine, 0, 0, 1, 1, 0, 1.5, 2, 2);
    line.Scale(*table, 0, 0, 1.0);   // factor 2
    EXPECT_EQ(line.lineWidth, 3.0);
    EXPECT_EQ(line.endPoint, WorldPoint(4, 4));
    InsertElement insert(TypeCode::kInsert, 0, 0, 1, 1, "SYM", 0, 1.0);   // factor 2
    insert.Scale(*table, 1, 1, 2.0);                                       // by factor 3
    // Factors multiply, not offsets: 2 times 3 is 6, stored as 5.0.
    EXPECT_EQ(insert.scaleOffset, 5.0);
    EXPECT_EQ(insert.origin, WorldPoint(1, 1));   // the centre stays
    PointElement point(TypeCode::kPoint, 0, 0, 2, 0, 1, 4);
    point.Scale(*table, 0, 0, -0.5);   // factor 0.5
    EXPECT_EQ(point.pointSize, 2.0);
    EXPECT_EQ(point.origin, WorldPoint(1, 0));
}
