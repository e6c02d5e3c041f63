// The selection by window, element snap, and the edits of the selection with their undo.
#include <gtest/gtest.h>

#include <cmath>

#include "db/arc_element.h"
#include "db/change_ids.h"
#include "db/element_snap.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "drawing_fixture.h"
#include "geom/view.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "settings/current_settings.h"

namespace {

constexpr UINT kWarning = MB_ICONEXCLAMATION | MB_OK;


} // namespace

// Adds a view to the drawing fixture, since snapping measures its square on the screen. The tests
// choose coordinates to suit that scale: a cursor 0.1 or 0.2 units away from a point is near
// enough to snap to it.
class SelectionTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        SetAreaSize(1000, 1000);
        SetView(0.0, 0.0, 100.0, 100.0);   // the snap square is 1 unit wide
    }
    // Adds a point to the current figure and returns the stored record as the type the caller
    // names, so that its flags and fields can be checked later.
    template <typename Kind>
    Kind* AddedPoint(double x, double y)
    {
        EXPECT_EQ(table->AddPoint(0, 0, x, y, 1, 1), 1);
        return Last<Kind>();
    }
    // A figure "SYM" with origin (0, 0) holding points at (1, 0) and (2, 0).
    void AddSymbol()
    {
        // AddFigure makes SYM current, so both points go into it. MAIN has to be selected again at
        // the end, or the elements a test adds next would land in the symbol.
        ASSERT_EQ(table->AddFigure("SYM", 0, 0), 1);
        ASSERT_EQ(table->AddPoint(0, 0, 1, 0, 1, 1), 1);
        ASSERT_EQ(table->AddPoint(0, 0, 2, 0, 1, 1), 1);
        ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    }
};

TEST_F(SelectionTest, AWindowReplacesTheSelection)
{
    auto* a = AddedPoint<PointElement>(1, 1);
    auto* b = AddedPoint<PointElement>(5, 5);
    ASSERT_EQ(table->SelectByWindow({0, 0}, {2, 2}), 1);
    EXPECT_EQ(SelectionMembers(*table), (std::vector<const Element*>{a}));
    EXPECT_EQ(a->IsSelected(), 1);
    // The corners may come in either order; this window runs from the upper right to the lower
    // left. The flag on a must go along with its place in the selection.
    ASSERT_EQ(table->SelectByWindow({6, 6}, {4, 4}), 1);
    EXPECT_EQ(SelectionMembers(*table), (std::vector<const Element*>{b}));
    EXPECT_EQ(a->IsSelected(), 0);

    // A window around nothing leaves no selection; the former members are redrawn as they are.
    ScreenCalls().clear();
    EXPECT_EQ(table->SelectByWindow({20, 20}, {30, 30}), 0);
    EXPECT_EQ(table->HasSelection(), 0);
    EXPECT_EQ(b->IsSelected(), 0);
    EXPECT_EQ(ScreenCalls(), (std::vector<ScreenCall>{{b, DrawMode::Normal}}));
    EXPECT_STREQ(table->CurrentFigure()->name, "MAIN");
}

// The erased point is still in the figure's list, so both the window search and the snap have to
// test the flag. The cursor is only 0.1 away in x and y, near enough to snap to a live point, and
// a failed snap must leave its coordinates untouched.
TEST_F(SelectionTest, ErasedElementsAreNeverFound)
{
    auto* point = AddedPoint<PointElement>(1, 1);
    point->SetErased();
    EXPECT_EQ(table->SelectByWindow({0, 0}, {2, 2}), 0);
    double x = 1.1;
    double y = 1.1;
    EXPECT_EQ(SnapToElement(*table, SnapModeCode::kPoint, x, y), 0);
    EXPECT_EQ(x, 1.1);
    EXPECT_EQ(y, 1.1);
}

// Placed at (10, 10), the symbol's points (1, 0) and (2, 0) appear at (11, 10) and (12, 10). Both
// lie in the window, yet the insert is one member, not two.
TEST_F(SelectionTest, AnInsertIsSelectedOnceAsAWhole)
{
    AddSymbol();
    ASSERT_EQ(table->AddInsert(0, 0, 10, 10, "SYM", 0, 0), 1);
    auto* insert = Last<InsertElement>();
    ASSERT_EQ(table->SelectByWindow({10, 9}, {13, 11}), 1);   // both its points
    EXPECT_EQ(SelectionMembers(*table), (std::vector<const Element*>{insert}));
    EXPECT_EQ(table->SelectByWindow({0, -1}, {3, 1}), 0) << "the figure's own, unplaced points";
}

TEST_F(SelectionTest, SnapTakesTheFirstElementInListOrder)
{
    AddSymbol();
    ASSERT_EQ(table->AddLine(0, 0, 0, 0, 0, 0, 2, 0), 1);
    ASSERT_EQ(table->AddInsert(0, 0, 10, 10, "SYM", 0, 0), 1);
    // Added after the insert on purpose. With the cursor at (11.1, 10), this point and the
    // insert's placed point at (11, 10) are both 0.1 away, so the result (11, 10) shows that list
    // order decides.
    ASSERT_EQ(table->AddPoint(0, 0, 11.2, 10, 1, 1), 1);
    // One snap: the mode and cursor going in, then the result and the position expected coming
    // out. When found is 0, that position equals the cursor.
    struct Case {
        const char* what;
        std::int16_t mode;
        double x, y;
        int found;
        double snappedX, snappedY;
    };
    const Case cases[] = {
        {"end of a line, equally far from both: the end point", SnapModeCode::kEnd, 1, 0.2, 1, 2, 0},
        {"centre of a line", SnapModeCode::kCenter, 1, 0.2, 1, 1, 0},
        {"a point inside the insert, placed, before the later point", SnapModeCode::kPoint, 11.1, 10, 1, 11, 10},
        {"nothing in the square", SnapModeCode::kPoint, 30, 30, 0, 30, 30},
        {"a mode that no element near offers", SnapModeCode::kEnd, 11, 10, 0, 11, 10},
    };
    for (const Case& c : cases) {
        // Copies, because SnapToElement writes the snapped position back into the arguments it is
        // given.
        double x = c.x;
        double y = c.y;
        EXPECT_EQ(SnapToElement(*table, c.mode, x, y), c.found) << c.what;
        EXPECT_EQ(x, c.snappedX) << c.what;
        EXPECT_EQ(y, c.snappedY) << c.what;
    }
    // The search state kept in the table has to be back at 0 once snapping is done, also when
    // nothing was found.
    EXPECT_EQ(table->snapSearch, 0);
}

// Deleting only marks the elements: they stay in the list, so the pointers remain usable and undo
// has just the flags to reset. All three marks share one edit group, hence the single undo.
TEST_F(SelectionTest, DeleteOfThreeIsUndoneInOneStep)
{
    std::vector<Element*> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(AddedPoint<PointElement>(i, 0));
    ASSERT_EQ(table->SelectByWindow({-1, -1}, {3, 1}), 1);
    ScreenCalls().clear();
    table->DeleteSelection();
    EXPECT_EQ(table->HasSelection(), 0);
    for (Element* p : points) {
        EXPECT_EQ(p->IsErased(), 1);
        EXPECT_EQ(p->IsSelected(), 0);
    }
    // One erasing call for each member, in list order.
    EXPECT_EQ(ScreenCalls(), (std::vector<ScreenCall>{{points[0], DrawMode::Erase},
                                                      {points[1], DrawMode::Erase},
                                                      {points[2], DrawMode::Erase}}));
    ASSERT_EQ(table->UndoLastGroup(), 1);
    // Flags of 0 mean neither erased nor selected: undo brings the elements back but not the
    // selection.
    for (Element* p : points)
        EXPECT_EQ(p->Flags(), 0);
    // The next undo undoes the last creation.
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(points[2]->IsErased(), 1);
    EXPECT_EQ(points[1]->IsErased(), 0);
}

// With nothing selected, delete, rotate and scale return silently, while a property change shows a
// message. None of them may open an edit group, which the unchanged group pointer shows.
TEST_F(SelectionTest, EditsWithoutSelectionDoNothingOrSaySo)
{
    ASSERT_EQ(table->AddPoint(0, 0, 1, 1, 1, 1), 1);
    EditGroup* before = table->CurrentEditGroup();
    table->DeleteSelection();
    table->RotateSelection(0, 0, 90);
    table->ScaleSelection(0, 0, 2);
    EXPECT_EQ(table->CurrentEditGroup(), before);
    ScriptedUser user;
    user.ExpectMessageBox("No drawing elements are selected", "Quillmap", kWarning, IDOK);
    table->ChangeSelectionColor(ChangeId::kLineColor, RGB(1, 2, 3));
    EXPECT_EQ(table->CurrentEditGroup(), before);
}

// Neither the text nor the point has a line colour or line width, and the id 999 changes nothing
// in them. If an empty group were left behind, the next undo would use it up and the user would
// see nothing happen.
TEST_F(SelectionTest, AChangeThatAppliesToNoMemberLeavesNoGroup)
{
    ASSERT_EQ(table->AddText(0, 0, 1, 1, 0, 0.1, 0, 0, 0, "A"), 1);
    ASSERT_EQ(table->AddPoint(0, 0, 1, 1, 1, 1), 1);
    auto* point = Last<PointElement>();
    ASSERT_EQ(table->SelectByWindow({0.5, 0.5}, {1.5, 1.5}), 1);
    ASSERT_EQ(SelectionMembers(*table).size(), 2u);
    EditGroup* before = table->CurrentEditGroup();
    ScreenCalls().clear();
    table->ChangeSelectionColor(ChangeId::kLineColor, RGB(255, 0, 0));
    table->ChangeSelectionReal(ChangeId::kLineWidth, 2.0);
    table->ChangeSelectionColor(999, RGB(255, 0, 0));
    EXPECT_EQ(table->CurrentEditGroup(), before);
    EXPECT_TRUE(ScreenCalls().empty());
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(point->IsErased(), 1) << "undo went on to the point's creation";
}

// The one id kTextFont stands for three properties, chosen by the method called: Color sets the
// colour, Code the font number, Real the height. Each call opens its own group, so undo takes them
// back in reverse: height, font number, colour.
TEST_F(SelectionTest, ATextFontChangeIsUndoneInThreeSteps)
{
    ASSERT_EQ(table->AddText(0, RGB(0, 0, 255), 1, 1, 0, 0.1, 0, 0, 0, "A"), 1);
    auto* text = Last<TextElement>();
    // Selected together with the text, to show that members without the property are passed over
    // while the others change.
    ASSERT_EQ(table->AddLine(0, RGB(0, 0, 255), 0, 0, 0, 0.5, 1, 0), 1);
    auto* line = Last<LineElement>();
    ASSERT_EQ(table->SelectByWindow({-1, -2}, {2, 2}), 1);
    table->ChangeSelectionColor(ChangeId::kTextFont, RGB(255, 0, 0));
    table->ChangeSelectionCode(ChangeId::kTextFont, 2);
    table->ChangeSelectionReal(ChangeId::kTextFont, 0.25);
    EXPECT_EQ(text->color, RGB(255, 0, 0));
    EXPECT_EQ(text->fontNumber, 2);
    EXPECT_EQ(text->height, 0.25);
    EXPECT_EQ(line->color, RGB(0, 0, 255)) << "a line has no text colour";
    EXPECT_EQ(line->lineWidth, 0.5);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(text->height, 0.1);
    EXPECT_EQ(text->fontNumber, 2);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(text->fontNumber, 0);
    EXPECT_EQ(text->color, RGB(255, 0, 0));
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(text->color, RGB(0, 0, 255));
    EXPECT_EQ(text->IsSelected(), 1) << "property changes keep the selection";
}

TEST_F(SelectionTest, RotateAndScaleRedrawEachMemberAndUndo)
{
    ASSERT_EQ(table->AddPoint(0, 0, 2, 0, 1, 1.5), 1);
    auto* point = Last<PointElement>();
    ASSERT_EQ(table->AddArc(0, 0, 0, 0, 0, 0.5, 0, 1, 1), 1);
    auto* arc = Last<ArcElement>();
    ASSERT_EQ(table->SelectByWindow({-3, -3}, {3, 3}), 1);
    ScreenCalls().clear();
    table->RotateSelection(0, 0, 90);
    // Each member is erased and drawn again before the next one is touched. The erasing has to
    // come before the move, while the record still holds the old position.
    EXPECT_EQ(ScreenCalls(), (std::vector<ScreenCall>{{point, DrawMode::Erase},
                                                      {point, DrawMode::Normal},
                                                      {arc, DrawMode::Erase},
                                                      {arc, DrawMode::Normal}}));
    // The angle is in degrees: (2, 0) turned by 90 about the origin gives (0, 2). The comparison
    // allows a tolerance because the cosine of a right angle does not come out as exactly 0.
    EXPECT_NEAR(point->origin.GetX(), 0, 1e-12);
    EXPECT_NEAR(point->origin.GetY(), 2, 1e-12);
    // Scaling by 2 also scales sizes: the point's 1.5 becomes 3.0 and the arc's line width 0.5
    // becomes 1.0. That 1.0 is what the first undo below must return to, before the second goes
    // back to 0.5.
    table->ScaleSelection(0, 0, 2);
    EXPECT_EQ(point->pointSize, 3.0);
    table->ChangeSelectionReal(ChangeId::kLineWidth, 4.0);
    EXPECT_EQ(arc->lineWidth, 4.0);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(arc->lineWidth, 1.0) << "the width the scaling gave it";
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(point->pointSize, 1.5);
    EXPECT_EQ(arc->lineWidth, 0.5);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    // Compared exactly, unlike after the rotation: undo puts stored values back, whereas turning
    // by -90 would leave rounding errors.
    EXPECT_EQ(point->origin, WorldPoint(2, 0));
    EXPECT_EQ(arc->startAngle, 0.0);
    EXPECT_EQ(arc->endAngle, 1.0);
}

// Walks through a change that cannot get memory for its edit group: the user is told, the element
// stays as it was and there is nothing to undo.
TEST_F(SelectionTest, AChangeWithoutRoomForAGroupSaysSo)
{
    // A selection and no edit group, in an arena that is full.
    auto* point = new PointElement(TypeCode::kPoint, 0, 0, 1, 1, 1, 1);
    ASSERT_EQ(table->CurrentFigure()->elements.Append(point), 1);
    ASSERT_EQ(table->SelectByWindow({0, 0}, {2, 2}), 1);
    constexpr const char kOverflow[] = "Memory table overflow.\nSave your drawing!";
    ScriptedUser user;
    // Each failed allocation shows the overflow message: one ends each of the two filling loops
    // and the third comes from the change itself, followed by the message about the group.
    user.ExpectMessageBox(kOverflow, "Quillmap", kWarning, IDOK)
        .ExpectMessageBox(kOverflow, "Quillmap", kWarning, IDOK)
        .ExpectMessageBox(kOverflow, "Quillmap", kWarning, IDOK)
        .ExpectMessageBox("Could not allocate edit group", "Quillmap", kWarning, IDOK);
    // Large requests fill the arena quickly until one fails; the requests of 8 bytes then use up
    // what is left, so that even a small record finds no room.
    for (WORD size : {WORD{50000}, WORD{8}})
        while (StorageArena::Instance().Allocate(size) != nullptr) {
        }
    table->ChangeSelectionCode(ChangeId::kPointType, 3);
    // The group is needed before any member is changed, so the point keeps its type 1.
    EXPECT_EQ(point->pointType, 1);
    EXPECT_EQ(table->HasUndo(), 0);
}
