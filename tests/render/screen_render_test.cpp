// Repainting the window, drawing elements on screen through the database's hook, and Zoom
// Extents.
#include <gtest/gtest.h>

#include <cstring>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/storage_arena.h"
#include "db/text_element.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/testing_trace.h"
#include "platform/window.h"
#include "render/screen_render.h"
#include "tests/render/drawing_window.h"
#include "render/zoom_to_extents.h"
#include "settings/current_settings.h"

namespace {

// Each test drives one entry point of the on-screen drawing and judges it from what it leaves
// behind: the device calls a DeviceTrace recorded, the current view and its history, and the
// gathered extents. The view, history and extents are reached through free functions and so are
// shared by the tests, while the figure table and the window are made anew for each. Setting up
// must therefore put all three back to a known state before a test pushes views or draws. A trace
// sees only what happens during its lifetime, so where it is declared decides which calls a test
// counts.
constexpr int kWidth = 300;
constexpr int kHeight = 200;

} // namespace

class ScreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The arena and the "FONT" and "MAIN" tables come first, because the tests append their
        // elements to MAIN or to figures added to this table.
        ASSERT_EQ(StorageArena::Instance().Initialise(51200, 100), 1);
        ASSERT_EQ(table.AddTable(kFontTable), 1);
        ASSERT_EQ(table.AddFigure(kMainFigure, 0.0, 0.0), 1);
        window = CreateDrawingWindow(kWidth, kHeight);
        RECT client;
        // The view's area is taken from the client rectangle the window reports, not from kWidth
        // and kHeight, so the scale matches what a repaint will cover.
        GetClientRect(window, &client);
        const HDC dc = GetDC(window);
        ResizeView(dc, client.right, client.bottom);
        ReleaseDC(window, dc);
        SetView(0.0, 0.0, 8.5, 11.0);
        ResetExtents();
        // Cleared last, so that HasPreviousView later answers for the test's own PushView and for
        // nothing done here.
        ClearViewHistory();
    }

    void TearDown() override { DestroyWindow(window); }

    // Each repaint starts with one white rectangle over the client area.
    static int Repaints(const DeviceTrace& trace)
    {
        int count = 0;
        // Elements can produce rectangles too (a point of type 4 draws one), so the call alone
        // does not mark a repaint. The solid white brush does, and each match adds 1 to the count.
        for (const GdiCall& call : trace.Calls(GdiOp::Rectangle))
            count += call.brushStyle == BS_SOLID && call.brushColor == RGB(255, 255, 255);
        return count;
    }

    FigureTable table;
    HWND window = nullptr;
};

TEST_F(ScreenRenderTest, PaintDrawingWhitensTheClientAreaThenDrawsMain)
{
    table.FindFigure(kMainFigure)->elements.Append(
        new LineElement(TypeCode::kLine, 0, RGB(0, 0, 255), 1.0, 1.0, 0, 0.0, 5.0, 5.0));
    // Made with no particular device, since PaintDrawing gets its own for the window; its calls
    // are recorded all the same.
    DeviceTrace trace(nullptr);
    PaintDrawing(window, table);
    // Exactly three calls: the whitening rectangle and the two that draw the one line. A second
    // repaint or a stray element would raise the count.
    ASSERT_EQ(trace.Calls().size(), 3u);
    EXPECT_EQ(trace.Calls()[0].op, GdiOp::Rectangle);
    EXPECT_EQ(trace.Calls()[2].op, GdiOp::LineTo);
    EXPECT_EQ(trace.Calls()[2].penColor, RGB(0, 0, 255));
    RECT update;
    // No update region may remain after painting, or the window would be asked to paint again.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(ScreenRenderTest, DrawSelectionDrawsTheSelectedElementsInTheSelectionColour)
{
    auto* line = new LineElement(TypeCode::kLine, 0, RGB(0, 0, 255), 1.0, 1.0, 0, 0.0, 5.0, 5.0);
    // The same element goes into both MAIN and the selection figure, so the line is not copied and
    // its own colour stays blue. The pen recorded below must then come from the settings and not
    // from the element.
    table.FindFigure(kMainFigure)->elements.Append(line);
    auto* selection = new Figure(kSelectionFigure, 0.0, 0.0);
    selection->elements.Append(line);
    line->SetSelected();
    table.SetSelection(selection);
    DeviceTrace trace(nullptr);
    DrawSelection(window, table);
    const auto lines = trace.Calls(GdiOp::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColor, Settings().SelectionColor);
}

TEST_F(ScreenRenderTest, ElementsAddedToTheDrawingShowThroughTheInstalledRenderer)
{
    InstallScreenRenderer(window);
    DeviceTrace trace(nullptr);
    // Nothing here calls a draw function: adding the point through the table is what must reach
    // the renderer installed above. Type 4 draws as a box, hence the single Rectangle call.
    ASSERT_EQ(table.AddPoint(0, RGB(255, 0, 0), 2.0, 2.0, 4, 0.5), 1);
    const auto boxes = trace.Calls(GdiOp::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].penColor, RGB(255, 0, 0));
    const Box extents = GetExtents();
    // The extents take the point's position and not its marker: a size of 0.5 around (2, 2) still
    // gives 2 and 2.
    EXPECT_EQ(extents.minX, 2.0);
    EXPECT_EQ(extents.maxY, 2.0);
}

TEST_F(ScreenRenderTest, ZoomToExtentsOnAnEmptyDrawingPopsTheViewOnce)
{
    SetView(0.0, 0.0, 100.0, 100.0);
    const Box before = GetView();
    // Pushes 0..100 and then moves to 5..6, so there is exactly one earlier view to return to.
    // With no extents to fit, zooming must bring that view back, repaint once and leave the
    // history empty.
    PushView();
    SetView(5.0, 5.0, 6.0, 6.0);
    DeviceTrace trace(nullptr);
    ZoomToExtents(window, table);
    EXPECT_EQ(Repaints(trace), 1);
    EXPECT_EQ(GetView(), before);
    EXPECT_FALSE(HasPreviousView());
}

TEST_F(ScreenRenderTest, ZoomToExtentsFitsTheDrawingAndRepaintsOnceWhenAlreadyFitted)
{
    Figure* main = table.FindFigure(kMainFigure);
    // The three elements together span 10..45 by 20..40: the line gives the lower-left corner (10,
    // 20), the circle the right edge at 40 + 5, and the point the top at 40.
    main->elements.Append(new LineElement(TypeCode::kLine, 0, 0, 10.0, 20.0, 0, 0.0, 30.0, 25.0));
    main->elements.Append(new CircleElement(TypeCode::kCircle, 0, 0, 40.0, 30.0, 0, 0.0, 5.0));
    main->elements.Append(new PointElement(TypeCode::kPoint, 0, 0, 12.0, 40.0, 1, 1.0));
    PushView();
    {
        DeviceTrace trace(nullptr);
        ZoomToExtents(window, table);
        // This call changes the view and paints twice; the one below finds the view already fitted
        // and paints once. Each has its own trace, so the counts do not add up.
        EXPECT_EQ(Repaints(trace), 2);
    }
    const Box fitted = GetView();
    EXPECT_EQ(fitted.minX, 10.0);
    EXPECT_EQ(fitted.minY, 20.0);
    // The view has the shape of the client area, so in general only one side can match the drawing
    // and the other shows more. Both must cover 45 and 40, and at least one must touch.
    EXPECT_TRUE(fitted.maxX >= 45.0 && fitted.maxY >= 40.0);
    EXPECT_TRUE(fitted.maxX - 45.0 < 1e-9 || fitted.maxY - 40.0 < 1e-9);   // one side fits tight
    {
        DeviceTrace trace(nullptr);
        ZoomToExtents(window, table);
        EXPECT_EQ(Repaints(trace), 1);
    }
    EXPECT_EQ(GetView(), fitted);
}

TEST_F(ScreenRenderTest, MeasuringGathersTheExtentsOfARepaintWithoutDrawing)
{
    // Every kind, texts in a TrueType font and in the system font, through two levels of
    // turned and scaled inserts, and an erased element that counts for neither.
    LOGFONT arial;
    arial.lfWeight = FW_NORMAL;
    arial.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(arial.lfFaceName, "Arial");
    std::int16_t arialNumber = 0;
    ASSERT_EQ(table.AddFont(arialNumber, arial), 1);
    // INNER has its base point away from the origin, so a measurement that ignored the base point
    // would disagree with the repaint.
    ASSERT_EQ(table.AddFigure("INNER", 1.0, 0.5), 1);
    ASSERT_EQ(table.AddFigure("OUTER", 0.0, 0.0), 1);
    Figure* inner = table.FindFigure("INNER");
    inner->elements.Append(new ArcElement(TypeCode::kArc, 0, 0, 1.0, 1.0, 0, 0.01, 0.3, 2.0, 0.7));
    inner->elements.Append(new TextElement(TypeCode::kText, 0, 0, 1.5, 0.5, arialNumber, 0.3, 0.4,
                                           0.0, 6 + 24, "Hall 12"));
    inner->elements.Append(new PointElement(TypeCode::kPoint, 0, 0, 2.5, 0.2, 3, 0.4));
    Figure* outer = table.FindFigure("OUTER");
    // INNER is reached twice: through OUTER, where two turns and scales combine, and directly from
    // MAIN with other values.
    outer->elements.Append(new InsertElement(TypeCode::kInsert, 0, 0, 0.5, 0.5, "INNER", Pi() / 5.0, 0.5));
    outer->elements.Append(new CircleElement(TypeCode::kCircle, 0, 0, 0.0, 0.0, 0, 0.0, 0.6));
    // Font number -1 selects the system font, while INNER's text uses the Arial added above, so
    // both ways of measuring a text are covered.
    outer->elements.Append(new TextElement(TypeCode::kText, 0, 0, -1.0, 0.0, -1, 0.2, 1.0, 0.0, 2,
                                           "Stair"));
    Figure* main = table.FindFigure(kMainFigure);
    main->elements.Append(new LineElement(TypeCode::kLine, 0, 0, 1.0, 2.0, 0, 0.0, 3.0, 2.5));
    main->elements.Append(new InsertElement(TypeCode::kInsert, 0, 0, 4.0, 5.0, "OUTER", 2.0, -0.25));
    main->elements.Append(new InsertElement(TypeCode::kInsert, 0, 0, 6.0, 3.0, "INNER", -0.5, 1.0));
    for (int type = 1; type <= 4; ++type)
        main->elements.Append(new PointElement(TypeCode::kPoint, 0, 0, type, 8.0, type, 0.3));
    // Its start at (-50, -50) lies far outside the rest, so counting it in only one of the two
    // passes would make the boxes differ.
    auto* erased = new LineElement(TypeCode::kLine, 0, 0, -50.0, -50.0, 0, 0.0, 0.0, 0.0);
    erased->SetErased();
    main->elements.Append(erased);

    PaintDrawing(window, table);
    const Box painted = GetExtents();
    // The repaint has left its extents behind; without this reset the measurement would be added
    // to them and could not fail to match.
    ResetExtents();
    const HDC dc = GetDC(window);
    // Declared after the repaint, so an empty trace speaks for the measurement alone.
    DeviceTrace trace(nullptr);
    MeasureFigureOnDevice(dc, table, kMainFigure);
    EXPECT_TRUE(trace.Calls().empty());
    ReleaseDC(window, dc);
    // Compared exactly, without a tolerance: measuring has to arrive at the same numbers as
    // drawing, down to the last bit.
    EXPECT_EQ(GetExtents(), painted);
    EXPECT_TRUE(painted.minX <= 1.0 && painted.maxX >= 8.0);   // the line and the markers
}
