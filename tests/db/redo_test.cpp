// Redo: re-applying undone groups without changing what Undo does.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "db/change_ids.h"
#include "db/change_record.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "drawing_fixture.h"
#include "geom/view.h"

namespace {

// Every field a change record can restore, for each element of "MAIN", as text.
std::string FieldsOf(const FigureTable& table)
{
    std::ostringstream out;
    for (ListNode* node = table.FindFigure(kMainFigure)->elements.FirstNode(); node;
         node = node->next) {
        const auto* element = static_cast<const Element*>(node->record);
        for (std::int16_t kind = 0; kind <= 8; ++kind) {
            const ValueCell cell = element->FieldValue(kind);
            switch (cell.Tag()) {
            case CellTag::Char: out << int(cell.GetChar()) << ' '; break;
            case CellTag::Double: out << cell.GetDouble() << ' '; break;
            case CellTag::Short: out << cell.GetShort() << ' '; break;
            case CellTag::Long: out << cell.GetLong() << ' '; break;
            default: out << "- "; break;
            }
        }
        out << '\n';
    }
    return out.str();
}

// With a view, so that texts have a size on the screen and can be selected.
class RedoTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        SetAreaSize(1000, 1000);
        SetView(0.0, 0.0, 100.0, 100.0);
    }
};

}  // namespace

TEST_F(DrawingTest, RedoReappliesUndoneGroupsNewestUndoneFirstUntilANewEdit)
{
    std::vector<LineElement*> lines;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(table->AddLine(0, 0, i, 0, 0, 0, i, 5), 1);
        lines.push_back(Last<LineElement>());
    }
    EXPECT_EQ(table->HasRedo(), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(table->HasRedo(), 1);

    ASSERT_EQ(table->RedoLastGroup(), 1);   // the first line: the last one undone
    EXPECT_EQ(lines[0]->IsErased(), 0);
    EXPECT_EQ(lines[1]->IsErased(), 1);
    ASSERT_EQ(table->RedoLastGroup(), 1);
    EXPECT_EQ(lines[1]->IsErased(), 0);
    EXPECT_EQ(lines[2]->IsErased(), 1);
    EXPECT_EQ(table->HasUndo(), 1);

    ASSERT_EQ(table->AddLine(0, 0, 9, 0, 0, 0, 9, 5), 1);
    EXPECT_EQ(table->HasRedo(), 0);
    EXPECT_EQ(table->RedoLastGroup(), 0);
    EXPECT_EQ(lines[2]->IsErased(), 1);

    // Undo walks back the new line, then the two redone creations, as it would have.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(lines[0]->IsErased(), 1);
    EXPECT_EQ(table->HasUndo(), 0);
}

// Rotations, scales and property changes of every kind: Redo brings back exactly the state
// before the Undo, and an Undo after the Redo exactly the state after the first Undo.
TEST_F(RedoTest, RedoAndUndoAgainRestoreEveryFieldOfEveryKind)
{
    ASSERT_EQ(table->AddLine(0, 0xff, 1, 1, 1, 0.5, 4, 2), 1);
    ASSERT_EQ(table->AddArc(0, 0xff, 2, 2, 2, 0.5, 0.5, 2.0, 3), 1);
    ASSERT_EQ(table->AddCircle(0, 0xff, 3, 1, 3, 0.5, 2), 1);
    ASSERT_EQ(table->AddPoint(0, 0xff, 2, 3, 2, 0.25), 1);
    ASSERT_EQ(table->AddText(0, 0xff, 1, 3, 0, 0.2, 0.1, 0.2, 0, "Label"), 1);
    ASSERT_EQ(table->SelectByWindow({-50, -50}, {50, 50}), 1);

    const auto edits = std::vector<std::function<void()>>{
        [&] { table->RotateSelection(1, 1, 30); },
        [&] { table->ScaleSelection(2, 2, 1.5); },
        [&] { table->ChangeSelectionColor(ChangeId::kLineColor, 0x00ff00); },
        [&] { table->ChangeSelectionCode(ChangeId::kPointType, 4); },
        [&] { table->ChangeSelectionReal(ChangeId::kLineWidth, 0.9); },
        [&] { table->ChangeSelectionReal(ChangeId::kTextFont, 0.4); },
        [&] { table->ChangeSelectionReal(ChangeId::kPointSize, 0.5); },
        [&] { table->ChangeSelectionTextAngle(0.7); },
        [&] { table->ChangeSelectionTextOrientation(1.0); },
        [&] { table->ChangeSelectionJustification(6); },
    };
    for (const auto& edit : edits) {
        const std::string before = FieldsOf(*table);
        edit();
        const std::string after = FieldsOf(*table);
        ASSERT_NE(before, after);
        ASSERT_EQ(table->UndoLastGroup(), 1);
        ASSERT_EQ(FieldsOf(*table), before);
        ASSERT_EQ(table->RedoLastGroup(), 1);
        EXPECT_EQ(FieldsOf(*table), after);
        ASSERT_EQ(table->UndoLastGroup(), 1);
        EXPECT_EQ(FieldsOf(*table), before);
        ASSERT_EQ(table->RedoLastGroup(), 1);
    }
}

// A group that changed one field twice: Undo leaves the older record's value last, as it
// always has; Redo still ends at the value the field had before the Undo.
TEST_F(DrawingTest, RedoOfAFieldChangedTwiceInOneGroupEndsAtItsNewestValue)
{
    ASSERT_EQ(table->AddLine(0, 0, 0, 0, 0, 1.0, 5, 5), 1);
    auto* line = Last<LineElement>();
    ASSERT_EQ(table->PushEditGroup(), 1);
    ASSERT_EQ(line->SetLineWidth(*table, 2.0), 1);
    ASSERT_EQ(line->SetLineWidth(*table, 3.0), 1);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(line->lineWidth, 2.0);
    ASSERT_EQ(table->RedoLastGroup(), 1);
    EXPECT_EQ(line->lineWidth, 3.0);
}

// Redoing a deletion while some elements are selected leaves no erased element selected.
TEST_F(DrawingTest, RedoOfADeletionDropsTheSelectionFirst)
{
    ASSERT_EQ(table->AddLine(0, 0, 0, 0, 0, 0, 1, 1), 1);
    auto* line = Last<LineElement>();
    ASSERT_EQ(table->SelectByWindow({-1, -1}, {2, 2}), 1);
    table->DeleteSelection();
    ASSERT_EQ(table->UndoLastGroup(), 1);
    ASSERT_EQ(table->SelectByWindow({-1, -1}, {2, 2}), 1);
    ASSERT_EQ(table->RedoLastGroup(), 1);
    EXPECT_EQ(line->IsErased(), 1);
    EXPECT_EQ(line->IsSelected(), 0);
    EXPECT_EQ(table->HasSelection(), 0);
    ASSERT_EQ(table->UndoLastGroup(), 1);
    EXPECT_EQ(line->Flags(), 0);
}
