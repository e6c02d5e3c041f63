// The element index against the walk over the whole list: on random drawings, before and after
// edits, window selection and element snap find exactly the same elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "db/change_ids.h"
#include "db/element_snap.h"
#include "db/font_record.h"
#include "db/insert_element.h"
#include "db/point_element.h"
#include "drawing_fixture.h"
#include "geom/element_extents.h"
#include "geom/placement.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/current_device.h"
#include "settings/current_settings.h"

// Builds random drawings and requires the indexed search to give exactly what the linear walk
// gives, the walk serving as the reference. SetUp prepares a font and the two symbols that random
// inserts name, and leaves "MAIN" current so that AddRandomElements fills it. ExpectSameAsLinear
// then runs both methods on the same windows and snap points, switching the table's searchMethod
// between them. The tests repeat that comparison around edits, view changes and undo, and check
// the rectangle queries ElementsMeeting and ElementsOutside against the list itself.
class ElementIndexTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        SetAreaSize(800, 600);
        SetView(0.0, 0.0, 100.0, 75.0);   // 0.125 drawing units per logical unit
        LOGFONT font{};
        // Copies one byte less than the array holds; the zeroed structure supplies the terminator.
        std::strncpy(font.lfFaceName, "DejaVu Sans", sizeof(font.lfFaceName) - 1);
        font.lfWeight = 400;
        ASSERT_EQ(table->SelectTable(kFontTable), 1);
        ASSERT_EQ(table->CurrentTable()->elements.Append(new FontRecord(TypeCode::kFont, 0, &font)), 1);
        // Symbols: points and a line; the second also holds a text.
        ASSERT_EQ(table->AddFigure("SYM", 0, 0), 1);
        ASSERT_EQ(table->AddPoint(0, 0, 1, 0, 1, 1), 1);
        ASSERT_EQ(table->AddLine(0, 0, -1, -1, 0, 0, 1, 1), 1);
        ASSERT_EQ(table->AddFigure("LABEL", 0, 0), 1);
        ASSERT_EQ(table->AddText(0, 0, 0, 0, 0, 0.2, 0, 0, 0, "Label"), 1);
        // "LABEL" inserts "SYM", so an insert of "LABEL" in the drawing has to be followed two
        // levels down.
        ASSERT_EQ(table->AddInsert(0, 0, 3, 0, "SYM", 0, 0), 1);
        // The adders append to the current figure, which AddFigure had moved to "LABEL".
        ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    }

    // Calls within one argument list may be evaluated in either order, so drawings can differ
    // between compilers. Both searches still see the same drawing.
    double Uniform(double low, double high) { return std::uniform_real_distribution<>(low, high)(random); }

    // A mix of every kind over a 100-unit square, a few erased, a few far off.
    void AddRandomElements(int count)
    {
        for (int i = 0; i < count; ++i) {
            const double x = Uniform(0, 100);
            const double y = Uniform(0, 100);
            switch (i % 9) {
            case 0: case 1: case 2:
                table->AddLine(0, 0, x, y, 0, 0, x + Uniform(-15, 15), y + Uniform(-15, 15));
                break;
            case 3:
                table->AddArc(0, 0, x, y, 0, 0, Uniform(0, 7), Uniform(0, 7), Uniform(0.5, 12));
                break;
            case 4:
                table->AddCircle(0, 0, x, y, 0, 0, Uniform(0.5, 12));
                break;
            case 5:
                table->AddPoint(0, 0, x, y, 1, 1);
                break;
            case 6:
                // Odd i gives 0 and 0, as at 15; even i gives 7, with 14 when i is divisible by 4,
                // as at 24, and with 0 otherwise, as at 6.
                table->AddText(0, 0, x, y, static_cast<std::int16_t>(i % 2 ? 0 : 7),
                               Uniform(0.05, 0.5), Uniform(0, 7), 0,
                               static_cast<std::int16_t>(i % 4 == 0 ? 6 + 8 : 0),
                               ("Text " + std::to_string(i)).c_str());
                break;
            case 7:
                table->AddInsert(0, 0, x, y, i % 2 ? "SYM" : "LABEL", Uniform(0, 7), Uniform(-0.5, 2));
                break;
            default: {
                // Far beyond the rest, and beyond what the grid keeps in cells.
                const double far = i % 18 == 8 ? 1e7 : 1e32;
                table->AddLine(0, 0, x * far, y, 0, 0, -x * far, y + 1);
                break;
            }
            }
            // Erased elements stay in the list, so both searches have to deal with them. Last() is
            // the element just added, which is why this follows the switch.
            if (i % 13 == 0)
                Last<Element>()->SetErased();
        }
    }

    Box RandomWindow()
    {
        // The exponent is uniform, so sides from 0.1 to 100 come up evenly by order of magnitude,
        // and tiny windows are as common as large ones.
        const double side = std::pow(10.0, Uniform(-1, 2));
        const double x = Uniform(-10, 110);
        const double y = Uniform(-10, 110);
        return Box{x, y, x + side * Uniform(0.2, 1), y + side * Uniform(0.2, 1)};
    }

    std::vector<const Element*> Select(SearchMethod method, const Box& w)
    {
        table->searchMethod = method;
        // Passes the top left and bottom right corners; the edit test below passes the other
        // diagonal.
        table->SelectByWindow({w.minX, w.maxY}, {w.maxX, w.minY});
        return SelectionMembers(*table);
    }

    // Both ways give the same selection and the same snap for many windows and picks.
    void ExpectSameAsLinear(int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            const Box w = RandomWindow();
            const auto linear = Select(SearchMethod::Linear, w);
            // The vectors are compared element by element, so the order of the selection must
            // agree as well as its members.
            EXPECT_EQ(Select(SearchMethod::Indexed, w), linear) << "window " << round;
            for (std::int16_t mode : {SnapModeCode::kEnd, SnapModeCode::kCenter, SnapModeCode::kPoint}) {
                // Snapping writes its result into the point, so each method gets its own copy of
                // the same start.
                double lx = w.minX, ly = w.minY, ix = w.minX, iy = w.minY;
                table->searchMethod = SearchMethod::Linear;
                const int linearFound = SnapToElement(*table, mode, lx, ly);
                table->searchMethod = SearchMethod::Indexed;
                EXPECT_EQ(SnapToElement(*table, mode, ix, iy), linearFound) << "snap " << round;
                // Compared without tolerance: both methods must settle on the same element and
                // compute the same point.
                EXPECT_EQ(ix, lx);
                EXPECT_EQ(iy, ly);
            }
        }
    }

    // The fixed seed gives each test the same sequence on every run. Adding or removing a draw
    // changes all the values after it.
    std::mt19937 random{20261220u};
};

TEST_F(ElementIndexTest, FindsWhatTheWalkFinds)
{
    AddRandomElements(3000);
    ExpectSameAsLinear(300);
}

TEST_F(ElementIndexTest, StaysCurrentThroughEditsUndoAndNewElements)
{
    AddRandomElements(1500);
    ExpectSameAsLinear(50);
    for (int step = 0; step < 8; ++step) {
        const Box w = RandomWindow();
        // ExpectSameAsLinear leaves the indexed method set, so the elements edited here were
        // themselves chosen through the index.
        table->SelectByWindow({w.minX, w.minY}, {w.maxX, w.maxY});
        switch (step % 4) {
        case 0: table->RotateSelection(Uniform(0, 100), Uniform(0, 100), Uniform(-180, 180)); break;
        case 1: table->ScaleSelection(Uniform(0, 100), Uniform(0, 100), Uniform(0.2, 3)); break;
        case 2:
            if (table->HasSelection())
                table->ChangeSelectionReal(ChangeId::kTextFont, Uniform(0.05, 0.6));
            break;
        default: table->DeleteSelection(); break;
        }
        // Texts measure differently at another scale.
        const double side = Uniform(20, 200);
        const double left = Uniform(-20, 50);
        const double bottom = Uniform(-20, 50);
        // The factor 0.75 matches the 800 by 600 area. The scale ranges from 20 / 800 = 0.025 to
        // 200 / 800 = 0.25 units per logical unit.
        SetView(left, bottom, left + side, bottom + side * 0.75);
        ExpectSameAsLinear(30);
        AddRandomElements(200);   // more than the grid keeps aside before it is built again
        ExpectSameAsLinear(30);
    }
    // Undo changes elements the index already knows, so its entries must follow them back.
    for (int step = 0; step < 10; ++step)
        table->UndoLastGroup();
    ExpectSameAsLinear(50);
    // A figure that arrives later changes what the inserts of its name cover.
    ASSERT_EQ(table->AddInsert(0, 0, 50, 50, "LATER", 0, 0), 1);
    ASSERT_EQ(table->AddFigure("LATER", 0, 0), 1);
    ASSERT_EQ(table->AddPoint(0, 0, 2, 2, 1, 1), 1);
    ASSERT_EQ(table->SelectFigure(kMainFigure), 1);
    // The insert stands at 50 and the point at 2 within "LATER", so the point lies at 52, just
    // beside this pick.
    double x = 52.1;
    double y = 52.1;
    EXPECT_EQ(SnapToElement(*table, SnapModeCode::kPoint, x, y), 1);
    EXPECT_EQ(x, 52.0);
}

TEST_F(ElementIndexTest, ElementsMeetingARectangleComeInListOrder)
{
    AddRandomElements(2000);
    const Box rectangle{40, 40, 60, 60};
    const std::vector<Element*> meeting = table->ElementsMeeting(rectangle);
    // Checking neighbours is enough: if each element comes after the one before it, the whole
    // result is in list order.
    for (std::size_t i = 1; i < meeting.size(); ++i) {
        ListNode* node = table->FindFigure(kMainFigure)->elements.FirstNode();
        while (node && node->record != meeting[i - 1])
            node = node->next;
        bool later = false;
        for (; node && !later; node = node->next)
            later = node->record == meeting[i];
        ASSERT_TRUE(later) << i;
    }
    // Every element in the rectangle is among them, and they are far fewer than all.
    std::size_t all = 0;
    for (ListNode* node = table->FindFigure(kMainFigure)->elements.FirstNode(); node; node = node->next, ++all) {
        auto* element = static_cast<Element*>(node->record);
        // The check runs one way only: the result may hold elements that merely come near the
        // rectangle, but may not miss one that meets it.
        if (element->InWindow(*table, {40, 40}, {60, 60}, Placement{})) {
            EXPECT_NE(std::find(meeting.begin(), meeting.end(), element), meeting.end());
        }
    }
    EXPECT_LT(meeting.size(), all / 2);
}

TEST_F(ElementIndexTest, OutsideHoldsEveryElementWhoseDrawingWidensTheExtentsBeyondTheBox)
{
    AddRandomElements(900);
    for (const Box& inner : {Box{20, 20, 80, 80}, Box{-5, -5, 105, 105}}) {
        const std::vector<Element*> outside = table->ElementsOutside(inner);
        // Each element measured on a device as the screen measures it, as a culled paint would.
        const HDC device = CreateCompatibleDC(nullptr);
        SetCurrentDevice(device, DeviceUse::Measure);
        int reaching = 0;
        for (ListNode* node = table->FindFigure(kMainFigure)->elements.FirstNode(); node; node = node->next) {
            auto* element = static_cast<Element*>(node->record);
            // Extents accumulate over draws, so they are cleared to measure this element alone.
            ResetExtents();
            element->Draw(*table, Placement{}, DrawMode::Normal);
            const Box b = GetExtents();
            if (IsEmpty(b) || (b.minX >= inner.minX && b.maxX <= inner.maxX && b.minY >= inner.minY &&
                               b.maxY <= inner.maxY))
                continue;
            ++reaching;
            EXPECT_NE(std::find(outside.begin(), outside.end(), element), outside.end());
        }
        // The device is let go before it is deleted, so that no later drawing uses a dead handle.
        SetCurrentDevice(nullptr);
        DeleteDC(device);
        ResetExtents();
        // Makes sure the loop had real cases to check; the next line rules out an answer that
        // simply returns everything.
        EXPECT_GT(reaching, 10);
        EXPECT_LT(outside.size(), 900u);
    }
}

TEST_F(ElementIndexTest, OutsideLeavesOutTheElementsWellInside)
{
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 50; ++j)
            table->FindFigure(kMainFigure)->elements.Append(
                new PointElement(TypeCode::kPoint, 0, 0, 2.0 * i, 2.0 * j, 1, 0.5));
    // Coordinates run from 0 to 98 in steps of 2, and only 0 and 98 fall outside the box: 2500 -
    // 48 * 48 = 196 points. The limit leaves some room for near ones.
    EXPECT_LT(table->ElementsOutside(Box{1, 1, 97, 97}).size(), 300u);
}
