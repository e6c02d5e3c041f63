// Repainting part of the drawing through the element index, and erasing without gaps: the
// window's pixels and the drawing extents against a walk over the whole drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "geom/box.h"
#include "geom/placement.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/testing_display_list.h"
#include "platform/testing_input.h"
#include "platform/testing_trace.h"
#include "platform/window.h"
#include "render/current_device.h"
#include "render/screen_render.h"
#include "tests/render/drawing_window.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A small linear congruential generator: the same drawing every run.
class Random {
public:
    double Uniform(double low, double high)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * ((state_ >> 8) / 16777216.0);
    }
    int Below(int n) { return static_cast<int>(Uniform(0.0, n)) % n; }

private:
    std::uint32_t state_ = 7u;
};

} // namespace

class CulledPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StorageArena::Instance().Initialise(64000, 200), 1);
        ASSERT_EQ(table.AddTable(kFontTable), 1);
        ASSERT_EQ(table.AddFigure(kMainFigure, 0.0, 0.0), 1);
        window = CreateDrawingWindow(kWidth, kHeight);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        RECT client;
        GetClientRect(window, &client);
        const HDC dc = GetDC(window);
        ResizeView(dc, client.right, client.bottom);
        SetBkMode(dc, TRANSPARENT);
        ReleaseDC(window, dc);
        ResetExtents();
    }

    void TearDown() override { DestroyWindow(window); }

    // Every kind, pen style, width, marker type, font, justification and insert placement,
    // spread over a square of this side.
    void AddMixedDrawing(int count, double side = 100.0)
    {
        std::int16_t arial = 0;
        ASSERT_EQ(table.AddFont(arial, Arial()), 1);
        ASSERT_EQ(table.AddFigure("SYM", 0.0, 0.0), 1);
        ASSERT_EQ(table.AddLine(0, RGB(200, 0, 0), 0.0, 0.0, 0, 0.4, 4.0, 3.0), 1);
        ASSERT_EQ(table.AddText(0, RGB(0, 0, 200), 0.0, 0.0, arial, 0.1, 0.0, 0.0, 0, "in"), 1);
        ASSERT_EQ(table.SelectFigure(kMainFigure), 1);
        Random random;
        const std::int16_t justifications[] = {0, 2, 6, 8, 24, 30};
        for (int i = 0; i < count; ++i) {
            const double x = random.Uniform(0.0, side);
            const double y = random.Uniform(0.0, side);
            const COLORREF color = RGB(random.Below(256), random.Below(256), random.Below(256));
            const auto lineType = static_cast<std::int16_t>(random.Below(5));
            const double width = random.Below(3) == 0 ? random.Uniform(0.1, 1.5) : 0.0;
            switch (i % 7) {
            case 0:
            case 1:
                ASSERT_EQ(table.AddLine(0, color, x, y, lineType, width, x + random.Uniform(-20, 20),
                                        y + random.Uniform(-20, 20)), 1);
                break;
            case 2:
                ASSERT_EQ(table.AddArc(0, color, x, y, lineType, width, random.Uniform(0, 6.28),
                                       random.Uniform(0, 6.28), random.Uniform(0.5, 15)), 1);
                break;
            case 3:
                ASSERT_EQ(table.AddCircle(0, color, x, y, lineType, width, random.Uniform(0.5, 15)), 1);
                break;
            case 4:
                ASSERT_EQ(table.AddPoint(0, color, x, y, static_cast<std::int16_t>(1 + random.Below(4)),
                                         random.Uniform(0.1, 4.0)), 1);
                break;
            case 5:
                ASSERT_EQ(table.AddText(0, color, x, y, random.Below(2) ? arial : std::int16_t{-1},
                                        random.Uniform(0.05, 0.4), random.Uniform(0, 6.28), 0.0,
                                        justifications[random.Below(6)], "Room 101"), 1);
                break;
            default:
                ASSERT_EQ(table.AddInsert(0, color, x, y, "SYM", random.Uniform(0, 6.28),
                                          random.Uniform(-0.5, 2.0)), 1);
                break;
            }
        }
    }

    // The reference: the client area painted white and every element of "MAIN" drawn.
    WindowPixels PaintWholeWalk()
    {
        const HDC dc = GetDC(window);
        RECT client;
        GetClientRect(window, &client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        DPtoLP(dc, corners, 2);
        const HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        SelectObject(dc, brush);
        SetCurrentDevice(dc);
        table.DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
        ReleaseDC(window, dc);
        return ReadWindowPixels(window);
    }

    static int Differences(const WindowPixels& a, const WindowPixels& b)
    {
        int count = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            count += a.pixels[i] != b.pixels[i];
        return count;
    }

    FigureTable table;
    HWND window = nullptr;
};

TEST_F(CulledPaintTest, PartialViewsPaintTheSamePixelsAndExtentsAsTheWholeWalk)
{
    AddMixedDrawing(4000, 400.0);
    struct View {
        Box window;
        Box extentsBefore;
        bool culls;   // once the index is built
    };
    const Box empty = EmptyBox();
    const Box around{-5, -5, 405, 405};
    const View views[] = {
        {{-10, -10, 410, 410}, empty, false},          // the whole drawing
        {{190, 190, 202, 199}, empty, true},           // a small part, extents gathered from nothing
        {{190, 190, 202, 199}, {195, 195, 196, 196}, true},   // the same from a small box of extents
        {{0, 390, 8, 396}, {10, 10, 390, 390}, true},  // at a corner
        {{80, 80, 240, 200}, around, false},
        {{197, 197, 200, 199.25}, around, true},       // close up: texts far larger than their anchors' spread
        {{1000, 1000, 1010, 1010}, empty, true},       // nothing near
    };
    // First as after opening, the index not yet built (a view then decides by the extents
    // gathered so far), then with the index built (by how many elements may meet the view).
    for (const bool built : {false, true}) {
        if (built)
            table.ElementsMeeting(Box{0, 0, 1, 1});
        for (const View& view : views) {
            SCOPED_TRACE(testing::Message() << (built ? "built, " : "") << "view " << view.window.minX
                                            << "," << view.window.minY);
            SetView(view.window);
            ResetExtents();
            if (!IsEmpty(view.extentsBefore)) {
                ExtendExtents(view.extentsBefore.minX, view.extentsBefore.minY);
                ExtendExtents(view.extentsBefore.maxX, view.extentsBefore.maxY);
            }
            DeviceTrace wholeTrace(nullptr);
            const WindowPixels whole = PaintWholeWalk();
            const Box wholeExtents = GetExtents();

            ResetExtents();
            if (!IsEmpty(view.extentsBefore)) {
                ExtendExtents(view.extentsBefore.minX, view.extentsBefore.minY);
                ExtendExtents(view.extentsBefore.maxX, view.extentsBefore.maxY);
            }
            DeviceTrace trace(nullptr);
            PaintDrawing(window, table);
            EXPECT_EQ(Differences(ReadWindowPixels(window), whole), 0);
            EXPECT_EQ(GetExtents(), wholeExtents);
            if (built && view.culls) {
                EXPECT_LT(trace.Calls(GdiOp::Arc).size(), wholeTrace.Calls(GdiOp::Arc).size() / 4);
            }
        }
    }
}

TEST_F(CulledPaintTest, PansAndEditsAfterACulledPaintKeepTheExtentsOfTheWholeWalk)
{
    AddMixedDrawing(4000, 400.0);
    // Gathered by a walk over all, as the first paint of the drawing does.
    SetView(Box{0, 0, 400, 400});
    ResetExtents();
    PaintDrawing(window, table);
    const auto expectSameAsWholeWalk = [&](const char* step) {
        SCOPED_TRACE(step);
        const Box before = GetExtents();
        DeviceTrace wholeTrace(nullptr);
        const WindowPixels whole = PaintWholeWalk();
        const Box wholeExtents = GetExtents();
        ResetExtents();
        ExtendExtents(before.minX, before.minY);
        ExtendExtents(before.maxX, before.maxY);
        DeviceTrace trace(nullptr);
        PaintDrawing(window, table);
        EXPECT_EQ(Differences(ReadWindowPixels(window), whole), 0);
        EXPECT_EQ(GetExtents(), wholeExtents);
        EXPECT_LT(trace.Calls(GdiOp::Arc).size(), wholeTrace.Calls(GdiOp::Arc).size() / 4);   // culled
    };
    SetView(Box{190, 190, 202, 199});
    expectSameAsWholeWalk("small view");
    expectSameAsWholeWalk("again");
    SetView(Box{193, 188, 205, 197});
    expectSameAsWholeWalk("panned");
    // A line far from the view moved beyond the extents, and an erased one drawn again as
    // undo draws it: both widen the extents of the next paint.
    Element* line = nullptr;
    Element* erased = nullptr;
    for (ListNode* node = table.FindFigure(kMainFigure)->elements.FirstNode(); node; node = node->next) {
        auto* element = static_cast<Element*>(node->record);
        if (element->TypeCode() == TypeCode::kLine && element->origin.GetX() < 40.0)
            (line ? erased : line) = element;
    }
    ASSERT_NE(erased, nullptr);
    static_cast<LineElement*>(line)->endPoint = WorldPoint(-300.0, 5.0);
    table.NoteElementChanged(*line);
    expectSameAsWholeWalk("moved");
    EXPECT_LE(GetExtents().minX, -300.0);
    erased->SetErased();
    table.NoteElementChanged(*erased);
    expectSameAsWholeWalk("erased");
    static_cast<LineElement*>(erased)->endPoint = WorldPoint(5.0, 400.0);
    erased->ClearErased();
    table.NoteElementChanged(*erased);
    expectSameAsWholeWalk("drawn again");
    EXPECT_GE(GetExtents().maxY, 400.0);
}

TEST_F(CulledPaintTest, ASmallPartOfTheDrawingIsCulledTheRestWalked)
{
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            table.FindFigure(kMainFigure)->elements.Append(new LineElement(
                TypeCode::kLine, 0, RGB(0, 0, 0), i * 10.0, j * 10.0, 0, 0.0, i * 10.0 + 5, j * 10.0 + 5));
    const auto linesPainted = [&](const Box& view) {
        SetView(view);
        DeviceTrace trace(nullptr);
        PaintDrawing(window, table);
        return trace.Calls(GdiOp::LineTo).size();
    };
    // Nothing is known of the drawing's size before its first paint: the walk draws it, and
    // gathers its extents, without building the index.
    EXPECT_EQ(linesPainted(Box{500, 500, 540, 530}), 10000u);
    EXPECT_EQ(linesPainted(Box{0, 0, 1000, 1000}), 10000u);
    EXPECT_FALSE(table.MainIndexBuilt());
    // A small part of the extents: the index is built and culls.
    const std::size_t part = linesPainted(Box{500, 500, 540, 530});
    EXPECT_TRUE(table.MainIndexBuilt());
    EXPECT_LT(part, 100u);
    EXPECT_GT(part, 10u);
    // Most of the drawing: the walk again; a quarter of it: culled.
    EXPECT_EQ(linesPainted(Box{0, 0, 900, 900}), 10000u);
    const std::size_t quarter = linesPainted(Box{0, 0, 500, 500});
    EXPECT_GT(quarter, 2500u);
    EXPECT_LT(quarter, 5000u);
}

TEST_F(CulledPaintTest, ADrawingOfSymbolsIsCulledLikeOneOfLines)
{
    ASSERT_EQ(table.AddFigure("TICK", 0.0, 0.0), 1);
    ASSERT_EQ(table.AddLine(0, RGB(0, 0, 0), 0.0, 0.0, 0, 0.0, 5.0, 5.0), 1);
    ASSERT_EQ(table.SelectFigure(kMainFigure), 1);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            ASSERT_EQ(table.AddInsert(0, RGB(0, 0, 0), i * 10.0, j * 10.0, "TICK", 0.0, 0.0), 1);
    const auto linesPainted = [&](const Box& view) {
        SetView(view);
        DeviceTrace trace(nullptr);
        PaintDrawing(window, table);
        return trace.Calls(GdiOp::LineTo).size();
    };
    EXPECT_EQ(linesPainted(Box{0, 0, 1000, 1000}), 10000u);
    const std::size_t part = linesPainted(Box{500, 500, 540, 530});
    EXPECT_LT(part, 100u);
    EXPECT_GT(part, 10u);
}

TEST_F(CulledPaintTest, UndoAndDeleteLeaveTheElementsTheyCrossedWhole)
{
    InstallScreenRenderer(window);
    SetView(Box{0, 0, 40, 30});
    PaintDrawing(window, table);
    // Three vertical lines, a wide one among them, and a circle and a text the erased lines cross.
    std::int16_t arial = 0;
    ASSERT_EQ(table.AddFont(arial, Arial()), 1);
    ASSERT_EQ(table.AddLine(0, RGB(0, 0, 255), 10.0, 2.0, 0, 0.0, 10.0, 28.0), 1);
    ASSERT_EQ(table.AddLine(0, RGB(0, 128, 0), 15.0, 2.0, 0, 0.6, 15.0, 28.0), 1);
    ASSERT_EQ(table.AddLine(0, RGB(128, 0, 128), 20.0, 2.0, 2, 0.0, 20.0, 28.0), 1);
    ASSERT_EQ(table.AddCircle(0, RGB(0, 0, 0), 25.0, 10.0, 0, 0.0, 3.0), 1);
    ASSERT_EQ(table.AddText(0, RGB(90, 90, 0), 8.0, 20.0, arial, 0.5, 0.0, 0.0, 0, "Hall"), 1);
    const WindowPixels withoutCrossing = PaintWholeWalk();
    ASSERT_EQ(table.AddLine(0, RGB(255, 0, 0), 5.0, 10.0, 0, 0.4, 30.0, 10.0), 1);
    ASSERT_EQ(table.AddLine(0, RGB(255, 0, 0), 5.0, 21.0, 0, 0.0, 30.0, 21.0), 1);
    ASSERT_NE(Differences(ReadWindowPixels(window), withoutCrossing), 0);

    // The last line by undo, the other by deleting it.
    ASSERT_EQ(table.UndoLastGroup(), 1);
    WorldPoint corner1(29.0, 9.0);   // a window that only the line's end meets
    WorldPoint corner2(31.0, 11.0);
    ASSERT_EQ(table.SelectByWindow(corner1, corner2), 1);
    table.DeleteSelection();
    FinishScreenDrawing(table);   // as the frame does after each message
    EXPECT_EQ(Differences(ReadWindowPixels(window), withoutCrossing), 0);
}


TEST_F(CulledPaintTest, OnAllCoresPaintsThePixelsOfOneCallAfterTheOther)
{
    AddMixedDrawing(4000);   // with some 570 texts, enough to be measured ahead
    display_list_testing::SetBands(13);   // band edges on every machine
    int selected = 0;
    for (ListNode* node = table.FindFigure(kMainFigure)->elements.FirstNode(); node; node = node->next)
        if (++selected % 11 == 0)
            node->record->SetSelected();
    for (const Box& view : {Box{-10, -10, 110, 110}, Box{30, 35, 60, 57}, Box{48, 48, 49, 49}}) {
        SCOPED_TRACE(testing::Message() << "view " << view.minX << "," << view.minY);
        SetView(view);
        const HDC dc = GetDC(window);
        RECT client;
        GetClientRect(window, &client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        DPtoLP(dc, corners, 2);
        ResetExtents();
        PaintMainOnDevice(dc, table, corners, PaintWay::OnAllCores);
        const WindowPixels onAllCores = ReadWindowPixels(window);
        const Box extents = GetExtents();
        ResetExtents();
        PaintMainOnDevice(dc, table, corners, PaintWay::OneByOne);
        ReleaseDC(window, dc);
        EXPECT_EQ(Differences(ReadWindowPixels(window), onAllCores), 0);
        EXPECT_EQ(GetExtents(), extents);
    }
}
