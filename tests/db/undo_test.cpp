// Edit groups and undo of creations.
#include <gtest/gtest.h>

#include "db/change_record.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "drawing_fixture.h"

// AddLine records the creation in an edit group, and UndoLastGroup takes it back by setting the
// element's erased flag. The element stays in the figure's list, so the pointer from Last can
// still be read after the undo.
TEST_F(DrawingTest, UndoOfACreationErasesTheElement)
{
    ASSERT_EQ(table->AddLine(0, 0, 0, 0, 0, 0, 5, 5), 1);
    auto* line = Last<LineElement>();
    // Drops the calls AddLine made, so the exact comparison below sees only what the undo draws.
    ScreenCalls().clear();
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(line->IsErased(), 1);
    EXPECT_EQ(line->IsSelected(), 0);
    EXPECT_EQ(ScreenCalls(),
              (std::vector<ScreenCall>{{line, DrawMode::Erase}, {line, DrawMode::Normal}}));
    EXPECT_EQ(table->HasUndo(), 0);
    EXPECT_EQ(table->CurrentFigure()->elements.Count(), 1u);   // still in the figure
    EXPECT_EQ(table->UndoLastGroup(), 0);
}

// Undo goes newest first: after two additions the first call erases the second point and leaves
// one group, which the next call uses up.
TEST_F(DrawingTest, UndoWalksBackOneCreationAtATime)
{
    ASSERT_EQ(table->AddPoint(0, 0, 0, 0, 1, 2.0), 1);
    auto* first = Last<PointElement>();
    ASSERT_EQ(table->AddPoint(0, 0, 1, 1, 1, 2.0), 1);
    auto* second = Last<PointElement>();
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(second->IsErased(), 1);
    EXPECT_EQ(first->IsErased(), 0);
    EXPECT_EQ(table->HasUndo(), 1);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(first->IsErased(), 1);
    EXPECT_EQ(table->HasUndo(), 0);
}

TEST_F(DrawingTest, UndoRestoresTheWholeFlagByteOfEachRecord)
{
    // A group of flag changes over two elements, as a deletion records them.
    auto* a = new PointElement(TypeCode::kPoint, 0, 0, 0, 0, 1, 2.0);
    auto* b = new PointElement(TypeCode::kPoint, 0, 0, 0, 0, 1, 2.0);
    ASSERT_EQ(table->PushEditGroup(), 1);
    for (Element* e : {static_cast<Element*>(a), static_cast<Element*>(b)}) {
        // The record holds the flags from before the change, here 0, so undo has a byte to put
        // back after SetErased changes it.
        auto* change = new ChangeRecord(ChangeKind::kFlags, e);
        change->before.SetChar(0);
        ASSERT_EQ(table->CurrentEditGroup()->elements.Append(change), 1);
        e->SetErased();
    }
    ScreenCalls().clear();
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(a->Flags(), 0);
    EXPECT_EQ(b->Flags(), 0);
    // The order shows two passes over the group: both elements get Erase before either gets
    // Normal, and each pass follows the order of appending.
    EXPECT_EQ(ScreenCalls(), (std::vector<ScreenCall>{{a, DrawMode::Erase},
                                                      {b, DrawMode::Erase},
                                                      {a, DrawMode::Normal},
                                                      {b, DrawMode::Normal}}));
}

TEST_F(DrawingTest, PopEditGroupMakesThePreviousGroupCurrent)
{
    EXPECT_EQ(table->PopEditGroup(), 0);
    ASSERT_EQ(table->PushEditGroup(), 1);
    // Kept to show that popping the newer group brings back this same object.
    EditGroup* older = table->CurrentEditGroup();
    EXPECT_STREQ(older->name, "EDIT");
    ASSERT_EQ(table->PushEditGroup(), 1);
    EXPECT_NE(table->CurrentEditGroup(), older);
    EXPECT_EQ(table->PopEditGroup(), 1);
    EXPECT_EQ(table->CurrentEditGroup(), older);
    EXPECT_EQ(table->PopEditGroup(), 1);
    EXPECT_EQ(table->HasUndo(), 0);
}
