// Whole-program sessions of navigation with the mouse: wheel zoom about the pointer,
// middle-button pan, their Zoom Previous entries, and a running command that survives both.
#include <cmath>

#include "app/drawing_commands.h"
#include "app/modes.h"
#include "db/line_element.h"
#include "frame_session.h"
#include "geom/view.h"
#include "geom/world_point.h"
#include "platform/window.h"
#include "res/qmap_commands.h"

namespace {

using ViewNavigation = FrameSession;

constexpr double kStep = 1.25;

WorldPoint Under(const FrameSession& session, POINT client)
{
    struct Probe : FrameSession {
        using FrameSession::DrawingX;
        using FrameSession::DrawingY;
    };
    const auto& probe = static_cast<const Probe&>(session);
    return {probe.DrawingX(client), probe.DrawingY(client)};
}

double Width(const Box& box) { return box.maxX - box.minX; }

// Within one logical unit (one pixel on the screen) of the expected drawing point.
void ExpectWithinOnePixel(WorldPoint actual, WorldPoint expected)
{
    const double pixel = GetUnitsPerLogical();
    EXPECT_NEAR(actual.GetX(), expected.GetX(), pixel);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), pixel);
}

TEST_F(ViewNavigation, WheelZoomsAboutThePointerAndQuickStepsMakeOneHistoryEntry)
{
    const Box start = GetView();
    const WorldPoint atP1 = Under(*this, kP1);
    UserTurnsWheel(window_, kP1, 1);
    Pump();
    EXPECT_NEAR(Width(GetView()), Width(start) / kStep, 1e-9);
    ExpectWithinOnePixel(Under(*this, kP1), atP1);

    UserTurnsWheel(window_, kP1, 2);   // at once: the same entry
    Pump();
    EXPECT_NEAR(Width(GetView()), Width(start) / std::pow(kStep, 3), 1e-9);
    ExpectWithinOnePixel(Under(*this, kP1), atP1);

    LetTimePass(600);   // a pause: the next step is an entry of its own
    const Box zoomedIn = GetView();
    const WorldPoint atP2 = Under(*this, kP2);
    UserTurnsWheel(window_, kP2, -1);
    Pump();
    EXPECT_NEAR(Width(GetView()), Width(zoomedIn) * kStep, 1e-9);
    ExpectWithinOnePixel(Under(*this, kP2), atP2);

    PressKey('R', ControlKey);
    EXPECT_EQ(GetView(), zoomedIn);
    PressKey('R', ControlKey);
    EXPECT_EQ(GetView(), start);
    EXPECT_FALSE(HasPreviousView());
}

TEST_F(ViewNavigation, MiddleDragPansWithThePointerAsOneHistoryEntry)
{
    const Box start = GetView();
    const WorldPoint atP1 = Under(*this, kP1);
    UserDrags(window_, kP1, kP2, PointerButton::Middle);
    Pump();
    ExpectWithinOnePixel(Under(*this, kP2), atP1);
    EXPECT_NEAR(Width(GetView()), Width(start), 1e-9);
    PressKey('R', ControlKey);
    EXPECT_EQ(GetView(), start);
    EXPECT_FALSE(HasPreviousView());
}

// The first end of a line stays at its place in the drawing through a zoom and a pan, and the
// line takes its second end under the pointer in the new view.
TEST_F(ViewNavigation, ALineUnderWaySurvivesWheelAndMiddleButton)
{
    PressKey('L', ControlKey);
    const WorldPoint first = Under(*this, kP1);
    Click(kP1);
    MoveTo(kP2);
    UserTurnsWheel(window_, kP3, 1);
    Pump();
    UserDrags(window_, kP3, kP2, PointerButton::Middle);
    Pump();
    EXPECT_EQ(CurrentMode(), LineMode);
    MoveTo(kP3);
    const WorldPoint second = Under(*this, kP3);
    Click(kP3);
    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    const auto* line = static_cast<const LineElement*>(elements[0]);
    const double pixelBefore = GetUnitsPerLogical() * kStep;
    EXPECT_NEAR(line->origin.GetX(), first.GetX(), pixelBefore);
    EXPECT_NEAR(line->origin.GetY(), first.GetY(), pixelBefore);
    ExpectWithinOnePixel(line->endPoint, second);
}

}  // namespace
