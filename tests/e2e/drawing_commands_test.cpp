// Whole-program sessions of the Draw menu's element commands.
#include <cmath>
#include <ostream>
#include <string>

#include "app/drawing_commands.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "app/shell_services.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "frame_session.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

using DrawingCommands = FrameSession;

// One command: its key, the first prompt it shows and the mode handler that must be current once
// it has started.
struct StartCase {
    WORD key;   // with Ctrl
    const char* prompt;
    ModeHandler mode;
};
constexpr StartCase kStartCases[] = {
    {'L', "Select first end point of line", LineMode},
    {'A', "Select first end point of arc",  ArcMode},
    {'I', "Select center point of circle",  CircleMode},
    {'P', "Select point position",          PointMode},
    {'T', "Select text alignment point",    TextMode},
};

// No command is ended between the rows, so from the second row on this also checks that a new
// command replaces the mode and prompt of the one still running.
TEST_F(DrawingCommands, EachCommandStartsFromItsKeyWithItsPrompt)
{
    for (const StartCase& row : kStartCases) {
        PressKey(row.key, ControlKey);
        EXPECT_EQ(CurrentMode(), row.mode) << row.prompt;
        EXPECT_STREQ(PromptLine(1), row.prompt);
        EXPECT_STREQ(PromptLine(2), PromptMouseLine);
        EXPECT_STREQ(PromptLine(3), PromptKeyboardLine);
    }
}

// The second end of an accepted line becomes the first end of the next, so three clicks give two
// lines. The fourth click repeats kP3 and would give a line of no length, which is refused with a
// warning and adds nothing.
TEST_F(DrawingCommands, ClicksWithMovementChainLinesAndARepeatedClickIsRefused)
{
    Choose(Command::Line);
    Click(kP1);
    EXPECT_STREQ(PromptLine(1), "Select second point");
    MoveTo(kP2);
    Click(kP2);
    MoveTo(kP3);
    Click(kP3);
    // Back at the last point after moving away: both ends coincide.
    MoveTo(kP2);
    // The pointer goes away and returns, so the click at kP3 comes after real movement and is
    // judged as a line rather than passed over for lack of a band.
    MoveTo(kP3);
    ExpectWarning(user_, "Invalid Line - end points must be different!");
    Click(kP3);

    const auto elements = MainElements();
    // Stops here on a wrong count, because the indexing below would otherwise run past the end.
    ASSERT_EQ(elements.size(), 2u);
    const auto* first = dynamic_cast<LineElement*>(elements[0]);
    const auto* second = dynamic_cast<LineElement*>(elements[1]);
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->origin.GetX(), DrawingX(kP1));
    EXPECT_DOUBLE_EQ(first->origin.GetY(), DrawingY(kP1));
    // The shared corner must be exactly equal, not merely close: the second line starts from the
    // stored end of the first.
    EXPECT_EQ(first->endPoint, second->origin);
    EXPECT_DOUBLE_EQ(second->endPoint.GetX(), DrawingX(kP3));
    EXPECT_DOUBLE_EQ(second->endPoint.GetY(), DrawingY(kP3));
    EXPECT_EQ(CurrentMode(), LineMode) << "the refused line leaves the command running";
}

// The first line exists once its second point is confirmed, so it keeps black. The colour is
// changed while the chain is still running, and the line ended by the third point takes red, which
// shows that the setting is read for each line and not once when the command starts.
TEST_F(DrawingCommands, ASettingChangedDuringLineAppliesToTheNextLine)
{
    Choose(Command::Line);
    ExpectTypedPoint("0", "0");
    RightClick();
    ExpectTypedPoint("1", "0");
    RightClick();
    Settings().LineColor = RGB(255, 0, 0);
    ExpectTypedPoint("1", "1");
    RightClick();

    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->color, RGB(0, 0, 0));
    EXPECT_EQ(elements[1]->color, RGB(255, 0, 0));
}

// The first end (10, 0) seen from the centre (0, 0) gives radius 10 and start angle 0. The second
// end (0, 5) lies straight above the centre, so the end angle is Pi / 2, while its distance of 5
// leaves the radius at 10.
TEST_F(DrawingCommands, ArcFromFirstEndAboutCentreToSecondEnd)
{
    Choose(Command::Arc);
    ExpectTypedPoint("10", "0");
    RightClick();
    EXPECT_STREQ(PromptLine(1), "Select center point of arc");
    ExpectTypedPoint("0", "0");
    RightClick();
    EXPECT_STREQ(PromptLine(1), "Select second end point of arc");
    // Only the direction of the second end counts, not its distance.
    ExpectTypedPoint("0", "5");
    RightClick();

    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    const auto* arc = dynamic_cast<ArcElement*>(elements[0]);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->origin, WorldPoint(0, 0));
    EXPECT_DOUBLE_EQ(arc->radius, 10.0);
    EXPECT_DOUBLE_EQ(arc->startAngle, 0.0);
    EXPECT_DOUBLE_EQ(arc->endAngle, Pi() / 2);
    // A finished arc leads back to the first prompt, ready for another one.
    EXPECT_STREQ(PromptLine(1), "Select first end point of arc");
}

// First end and centre are both (2, 2), so the radius is 0. The centre is still accepted, and the
// refusal comes only with the third point, which is why the warning is scripted after the last
// typed point and before the same right click.
TEST_F(DrawingCommands, ArcWithItsFirstEndOnTheCentreIsRefusedAndStartsAgain)
{
    Choose(Command::Arc);
    ExpectTypedPoint("2", "2");
    RightClick();
    ExpectTypedPoint("2", "2");
    RightClick();
    ExpectTypedPoint("5", "5");
    ExpectWarning(user_, "Invalid Arc - radius cannot be 0!");
    RightClick();

    EXPECT_TRUE(MainElements().empty());
    EXPECT_STREQ(PromptLine(1), "Select first end point of arc");
    EXPECT_EQ(CurrentMode(), ArcMode);
}

// Both points come from the coordinate box, with no MoveTo between them, and the circle is still
// made. From (1, 1) to (4, 5) is 3 across and 4 up, so the radius is 5.
TEST_F(DrawingCommands, TypedCircleNeedsNoPointerMovement)
{
    Choose(Command::Circle);
    ExpectTypedPoint("1", "1");
    RightClick();
    EXPECT_STREQ(PromptLine(1), "Select point on circle");
    ExpectTypedPoint("4", "5");
    RightClick();

    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    const auto* circle = dynamic_cast<CircleElement*>(elements[0]);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->origin, WorldPoint(1, 1));
    EXPECT_DOUBLE_EQ(circle->radius, 5.0);
    EXPECT_STREQ(PromptLine(1), "Select center point of circle");
}

// Two rules for the second point of a circle. A click is ignored until pointer movement has
// produced a band, whereas a typed point is taken without one; and a point equal to the centre is
// refused with a warning.
TEST_F(DrawingCommands, CircleClickedWithoutBandIsIgnoredAndZeroRadiusRefused)
{
    Choose(Command::Circle);
    Click(kP1);
    Click(kP2);   // no band yet: ignored
    EXPECT_STREQ(PromptLine(1), "Select point on circle");
    // Completes the circle whose centre was clicked at kP1, which proves that the ignored click
    // neither ended the command nor lost the centre.
    ExpectTypedPoint("0", "0");
    RightClick();
    EXPECT_EQ(MainElements().size(), 1u);

    ExpectTypedPoint("3", "3");
    RightClick();
    ExpectTypedPoint("3", "3");
    ExpectWarning(user_, "Invalid Circle - radius cannot be 0!");
    RightClick();
    EXPECT_EQ(MainElements().size(), 1u);
    // After the refusal the command asks for a new centre instead of another point on the old
    // circle.
    EXPECT_STREQ(PromptLine(1), "Select center point of circle");
}

// One point is typed and one is clicked. A point needs no second position, so the click counts
// without any movement before it, and both are added while the same command runs.
TEST_F(DrawingCommands, PointTakesTheCurrentPointSettings)
{
    Settings().PointType = PointTypeCode::kBox;
    Settings().PointSize = 0.5;
    Settings().PointColor = RGB(0, 0, 255);
    Choose(Command::Point);
    ExpectTypedPoint("7", "-3");
    RightClick();
    Click(kP1);

    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 2u);
    const auto* typed = dynamic_cast<PointElement*>(elements[0]);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->origin, WorldPoint(7, -3));
    EXPECT_EQ(typed->pointType, PointTypeCode::kBox);
    EXPECT_DOUBLE_EQ(typed->pointSize, 0.5);
    EXPECT_EQ(typed->color, RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(elements[1]->origin.GetX(), DrawingX(kP1));
    EXPECT_STREQ(PromptLine(1), "Select point position") << "the prompt stays";
}

std::string Characters(const TextElement& text)
{
    // Zero-filled, and handed over with its size so that Get knows the room it has. The return
    // value copies the characters out of the local array.
    char characters[130] = {};
    text.text->Get(characters, sizeof characters);
    return characters;
}

// Three boxes, one per click: the first is cancelled after typing, the second is confirmed and the
// third is left with Escape. Only the second adds an element, and only its text is offered
// afterwards.
TEST_F(DrawingCommands, TextCancelledAddsNothingAndTheNextBoxShowsTheLastText)
{
    Settings().TextAngle = 90.0;
    Settings().TextOrientation = 180.0;
    Choose(Command::Text);

    // A start value that no box would show, so the later comparison with an empty string proves
    // that the field was really read.
    std::string shown = "unread";
    user_.ExpectDialog("Enter Text String:").ReadText(102, &shown).Type(102, "Plan A")
        .Click(IDCANCEL);
    Click(kP1);
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(MainElements().empty());

    user_.ExpectDialog("Enter Text String:").Type(102, "Kitchen").Click(IDOK);
    Click(kP2);
    user_.ExpectDialog("Enter Text String:").ReadText(102, &shown).PressEscape();
    Click(kP3);
    EXPECT_EQ(shown, "Kitchen");

    const auto elements = MainElements();
    ASSERT_EQ(elements.size(), 1u);
    const auto* text = dynamic_cast<TextElement*>(elements[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(Characters(*text), "Kitchen");
    EXPECT_DOUBLE_EQ(text->origin.GetX(), DrawingX(kP2));
    // The settings hold degrees and the element holds radians: 90 becomes Pi / 2 and 180 becomes
    // Pi.
    EXPECT_DOUBLE_EQ(text->angle, Pi() / 2);
    EXPECT_DOUBLE_EQ(text->orientation, Pi());
    EXPECT_EQ(CurrentMode(), TextMode);
}

// Each band drawn by a command, then erased by ending the command, leaves the picture as it
// was after the points that stay marked were taken.
struct BandCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    WORD command;
    int fixedPoints;   // clicks before the band follows the pointer
};
// The rectangle comes from the zoom window, which draws the same kind of temporary outline
// although it is no element command.
constexpr BandCase kBandCases[] = {
    {"line",      Command::Line,       1},
    {"rectangle", Command::ZoomWindow, 1},
    {"circle",    Command::Circle,     1},
    {"arc",       Command::Arc,        2},
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BandCase& band, std::ostream* out) { *out << band.name; }

// Runs each test below once per row of kBandCases, on a fresh session each time.
class BandPixels : public FrameSession, public ::testing::WithParamInterface<BandCase> {
protected:
    // Starts the band's command and takes its fixed points, the first at kP1.
    void StartBandAtP1()
    {
        const BandCase& band = GetParam();
        Choose(band.command);
        Click(kP1);
        // Only the arc takes a second fixed point. It goes to kP3, which leaves kP2 free as the
        // first place the band itself is drawn to.
        if (band.fixedPoints == 2) {
            MoveTo(kP3);
            Click(kP3);
        }
    }
};

TEST_P(BandPixels, DrawnAndErasedBandRestoresThePixels)
{
    StartBandAtP1();
    // Taken after the fixed points, because their marks stay on the screen and must not count as
    // remains of the band.
    const auto before = Pixels();
    MoveTo(kP2);
    EXPECT_GT(ChangedPixels(before), 0) << "the band shows";
    // Two more positions, (257, 137) and (179, 179), on different sides of kP2. Each move has to
    // remove the previous band as well as draw the new one, so a leftover from any of the three
    // would show in the final count.
    MoveTo(POINT{kP2.x + 37, kP2.y - 23});
    MoveTo(POINT{kP2.x - 41, kP2.y + 19});
    // Button 103 of the coordinate box ends the command instead of giving a point; the mode and
    // prompt are checked for that below.
    user_.ExpectDialog("LOC_DLG").Click(103);
    RightClick();
    EXPECT_EQ(ChangedPixels(before), 0);
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_STREQ(PromptLine(1), "");
}

// A repaint removes the band: the next movement draws a fresh one and erases nothing the
// repaint already removed, so ending the command brings back the repainted picture exactly.
TEST_P(BandPixels, ARepaintDuringTheBandLeavesNoStaleBand)
{
    StartBandAtP1();
    MoveTo(kP2);   // the band is on screen
    // A null rectangle with TRUE invalidates the whole client area and has its background erased.
    // Pump then lets the painting happen before the pixels are copied.
    InvalidateRect(window_, nullptr, TRUE);
    Pump();
    // The comparison starts from the repainted picture, not from the one before the band, since
    // the repaint may remove marks as well.
    const auto repainted = Pixels();

    MoveTo(POINT{kP2.x + 30, kP2.y + 30});
    EXPECT_GT(ChangedPixels(repainted), 0);
    user_.ExpectDialog("LOC_DLG").Click(103);
    RightClick();
    EXPECT_EQ(ChangedPixels(repainted), 0);
}

// The lambda names each case after its row, such as
// Commands/BandPixels.DrawnAndErasedBandRestoresThePixels/arc, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Commands, BandPixels, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase>& row) { return std::string(row.param.name); });

}  // namespace
