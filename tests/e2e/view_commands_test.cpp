// Whole-program sessions of the View menu: zooming by window, extents, factor and history, and
// panning.
#include <cmath>
#include <string>

#include "app/modes.h"
#include "app/prompt_pane.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "geom/view.h"
#include "geom/view_commands.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_commands.h"

namespace {

using ViewCommands = FrameSession;

// Compares the four sides with an absolute tolerance of 1e-9, because a view that went through
// zoom or pan arithmetic need not return to its exact bits.
void ExpectViewNear(const Box& actual, const Box& expected)
{
    EXPECT_NEAR(actual.minX, expected.minX, 1e-9);
    EXPECT_NEAR(actual.minY, expected.minY, 1e-9);
    EXPECT_NEAR(actual.maxX, expected.maxX, 1e-9);
    EXPECT_NEAR(actual.maxY, expected.maxY, 1e-9);
}

TEST_F(ViewCommands, ZoomWindowShowsTheTypedWindowOnceAndZoomPreviousGoesBack)
{
    const Box before = GetView();
    // The session starts with no earlier view, so the greyed item here is the baseline for the two
    // later checks of the same flag.
    EXPECT_TRUE(MenuState(Command::ZoomPrevious) & MF_GRAYED);
    PressKey('W', ControlKey);
    EXPECT_EQ(CurrentMode(), ZoomWindowMode);
    EXPECT_STREQ(PromptLine(1), "Select first corner of window");
    EXPECT_STREQ(PromptLine(2), PromptMouseLine);
    // Corners in any order make the same window.
    ExpectTypedPoint("5", "3");
    // The right click asks for the point, so its answer has to be queued first; every typed point
    // below keeps this order.
    RightClick();
    ExpectTypedPoint("1", "1");
    RightClick();

    const Box zoomed = GetView();
    EXPECT_DOUBLE_EQ(zoomed.minX, 1.0);
    EXPECT_DOUBLE_EQ(zoomed.minY, 1.0);
    // The typed window is 4 wide and 2 high. The view keeps its lower left corner at (1, 1) and
    // may reach past 5 or past 3, whichever way the drawing area is longer in proportion.
    EXPECT_TRUE(zoomed.maxX >= 5.0 && zoomed.maxY >= 3.0);
    EXPECT_TRUE(std::abs(zoomed.maxX - 5.0) < 1e-9 || std::abs(zoomed.maxY - 3.0) < 1e-9)
        << "the window fits the area exactly in one direction";
    EXPECT_EQ(CurrentMode(), nullptr) << "one window per command";
    EXPECT_STREQ(PromptLine(1), "");

    EXPECT_FALSE(MenuState(Command::ZoomPrevious) & MF_GRAYED);
    // Takes back the single entry the zoom pushed, which both restores the view and empties the
    // history, so the item is grey again.
    PressKey('R', ControlKey);
    ExpectViewNear(GetView(), before);
    EXPECT_TRUE(MenuState(Command::ZoomPrevious) & MF_GRAYED);
    // With the history empty Zoom Previous does nothing (its key is greyed too).
    Choose(Command::ZoomPrevious);
    ExpectViewNear(GetView(), before);
}

TEST_F(ViewCommands, ZoomWindowByClicksShowsTheDraggedWindow)
{
    Choose(Command::ZoomWindow);
    // The corners are converted before the first click: the conversion depends on the current
    // view, and after the zoom the same pixels stand for other drawing points.
    const double left = DrawingX(kP1), top = DrawingY(kP1);
    const double right = DrawingX(kP2), bottom = DrawingY(kP2);
    Click(kP1);
    MoveTo(kP2);
    Click(kP2);
    const Box zoomed = GetView();
    EXPECT_DOUBLE_EQ(zoomed.minX, left);
    // Drawing y grows upwards while client y grows downwards, so the lower click kP2 gives minY
    // and kP1 gives the top.
    EXPECT_DOUBLE_EQ(zoomed.minY, bottom);
    EXPECT_GE(zoomed.maxX, right - 1e-9);
    EXPECT_GE(zoomed.maxY, top - 1e-9);
}

TEST_F(ViewCommands, DegenerateWindows)
{
    struct Case {
        const char* x2;
        const char* y2;
        bool refusedWithMessage;   // else pushed, and the view refuses it
    };
    constexpr Case kCases[] = {
        {"2", "2", true},    // both corners on one point
        {"2", "7", false},   // zero width
        {"6", "2", false},   // zero height
    };
    for (const Case& c : kCases) {
        // A row with zero width or height leaves an entry behind. Without clearing, the next row's
        // HasPreviousView check would see that entry instead of its own result.
        ClearViewHistory();
        const Box before = GetView();
        Choose(Command::ZoomWindow);
        ExpectTypedPoint("2", "2");
        RightClick();
        ExpectTypedPoint(c.x2, c.y2);
        if (c.refusedWithMessage)
            ExpectWarning(user_, "Invalid window!");
        RightClick();
        // Nothing left pending means the warning, where one was expected, really came up.
        EXPECT_EQ(user_.Pending(), 0);
        ExpectViewNear(GetView(), before);
        // With corners (2, 2) and (2, 7) the width is 0 and the height 5: no message, the view
        // stays, yet its entry is in the history. With (2, 2) twice the command stops before
        // pushing.
        EXPECT_EQ(HasPreviousView(), !c.refusedWithMessage) << c.x2 << "," << c.y2;
        EXPECT_EQ(CurrentMode(), nullptr);
    }
}

TEST_F(ViewCommands, ZoomFactorZoomsAboutTheCentreOnlyForPositiveNumbers)
{
    ASSERT_TRUE(SetView(0, 0, 40, 30));
    // Centre and sides are taken from the view as read back, so the expectations below hold even
    // if SetView fits 40 by 30 to the shape of the drawing area.
    const Box start = GetView();
    const double cx = (start.minX + start.maxX) / 2, cy = (start.minY + start.maxY) / 2;
    const double w = start.maxX - start.minX, h = start.maxY - start.minY;
    struct Case {
        const char* typed;
        double scale;       // of the view's sides; 1 for a factor that is refused
        const char* offered;   // what the box showed before typing
    };
    // Each row starts from the view the previous one left; refusals keep the last factor.
    constexpr Case kCases[] = {
        {"2",   0.5, "1.000"},
        {"0.5", 1.0, "2.000"},   // back to the start
        {"-1",  1.0, "0.500"},
        {"abc", 1.0, "0.500"},
        {"0",   1.0, "0.500"},
    };
    // Factor 2 halves the sides, then 0.5 doubles them back to w and h, and the three refused
    // entries leave them there. The box offers the last accepted factor, so it shows 0.500 from
    // the third row on.
    for (const Case& c : kCases) {
        std::string offered;
        // The text is read before the new factor is typed over it; the other way round, offered
        // would hold the typed value.
        user_.ExpectDialog("Enter Zoom Factor:").ReadText(102, &offered).Type(102, c.typed)
            .Click(IDOK);
        Choose(Command::ZoomFactor);
        EXPECT_EQ(offered, c.offered) << c.typed;
        const Box view = GetView();
        EXPECT_NEAR(view.maxX - view.minX, w * c.scale, 1e-9) << c.typed;
        EXPECT_NEAR(view.maxY - view.minY, h * c.scale, 1e-9) << c.typed;
        EXPECT_NEAR((view.minX + view.maxX) / 2, cx, 1e-9) << c.typed;
        EXPECT_NEAR((view.minY + view.maxY) / 2, cy, 1e-9) << c.typed;
    }
    // Two accepted factors, two views in the history.
    ASSERT_TRUE(PopView());
    ASSERT_TRUE(PopView());
    // A third pop fails because -1, abc and 0 pushed nothing. The two pops also bring the view
    // back to start, which the cancelled dialog below is compared with.
    EXPECT_FALSE(PopView());

    user_.ExpectDialog("Enter Zoom Factor:").Type(102, "4").Click(IDCANCEL);
    Choose(Command::ZoomFactor);
    ExpectViewNear(GetView(), start);
    EXPECT_FALSE(HasPreviousView());
}

TEST_F(ViewCommands, PanMovesTheDrawingWithTheDisplacement)
{
    const Box before = GetView();
    Choose(Command::Pan);
    EXPECT_EQ(CurrentMode(), PanMode);
    EXPECT_STREQ(PromptLine(1), "Select first point to define the displacement");
    ExpectTypedPoint("0", "0");
    RightClick();
    ExpectTypedPoint("3", "4");
    RightClick();
    // The drawing moves by (3, 4), right and up, so the view's box moves the opposite way: a left
    // side at 10 would become 7. Its size does not change.
    ExpectViewNear(GetView(), Box{before.minX - 3, before.minY - 4, before.maxX - 3,
                                  before.maxY - 4});
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_STREQ(PromptLine(1), "");
    Choose(Command::ZoomPrevious);
    ExpectViewNear(GetView(), before);
}

TEST_F(ViewCommands, ZoomExtentsFitsTheDrawingAndLeavesAnEmptyOneAlone)
{
    const Box before = GetView();
    Choose(Command::ZoomExtents);
    ExpectViewNear(GetView(), before);
    EXPECT_FALSE(HasPreviousView()) << "the pushed view is popped again";

    // The line runs from (100, 200) to (140, 230), so the extents are 40 by 30 with the lower left
    // corner at (100, 200).
    ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 0), 100, 200, 0, 0, 140, 230), 1);
    Choose(Command::ZoomExtents);
    const Box fitted = GetView();
    EXPECT_NEAR(fitted.minX, 100, 1e-9);
    EXPECT_NEAR(fitted.minY, 200, 1e-9);
    // Only the lower left corner is exact; the far sides may lie beyond the line where the area's
    // proportions differ from 40 by 30.
    EXPECT_TRUE(fitted.maxX >= 140 - 1e-9 && fitted.maxY >= 230 - 1e-9);
    ASSERT_TRUE(HasPreviousView());
    Choose(Command::ZoomPrevious);
    ExpectViewNear(GetView(), before);
}

}  // namespace
