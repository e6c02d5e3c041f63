// Whole-program sessions of the Edit menu: selecting by window, deleting, rotating, scaling,
// changing a property, listing, clearing the selection, and undoing each of them.
#include <string>
#include <vector>

#include "app/edit_commands.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

// The colour given to every element the tests add directly. Counting it apart from the selection
// colour tells whether an element is shown as itself or as selected.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The commands the frame greys while nothing is selected.
constexpr WORD kSelectionCommands[] = {
    Command::Delete, Command::Rotate, Command::Scale,
    Command::Change, Command::List,   Command::ClearSelection,
};

// Adds to the session what the editing tests share: direct access to the drawing, selection and
// values through the real boxes, menu state and pixel counts by colour. The box helpers queue
// their answers first and then send the input that opens the box.
class EditCommands : public FrameSession {
protected:
    FigureTable& Drawing() { return *CurrentDrawing(); }

    // Adds to the drawing directly, without the Line command. The new element is the last of
    // "MAIN", hence back(). The drawing owns it, and the reference stays usable after a Delete,
    // which only marks the element as erased.
    LineElement& AddLine(double x0, double y0, double x1, double y1)
    {
        EXPECT_EQ(Drawing().AddLine(0, kBlack, x0, y0, 0, 0.0, x1, y1), 1);
        return *static_cast<LineElement*>(MainElements().back());
    }

    // Select by typed corners.
    void SelectTyped(const char* x1, const char* y1, const char* x2, const char* y2)
    {
        // Select ends by itself after the second corner, so no EndCommand is needed before the
        // next command is chosen.
        PressKey('E', ControlKey);
        ExpectTypedPoint(x1, y1);
        RightClick();
        ExpectTypedPoint(x2, y2);
        RightClick();
    }

    // The centre (2, 3) typed, and the value for the box that asks for the angle or the
    // factor; answers what the box offered.
    std::string TypedCentreAndValue(const char* prompt, const char* value)
    {
        // Filled while RightClick runs, because that one click leads through both boxes: the
        // coordinate box first, then the value box. The value box must therefore be scripted
        // before the click, and the result read after it.
        std::string offered;
        ExpectTypedPoint("2", "3");
        user_.ExpectDialog(prompt).ReadText(102, &offered).Type(102, value).Click(IDOK);
        RightClick();
        return offered;
    }

    // Needed after commands that stay active, such as Line, Rotate and Scale. It works only while
    // such a command runs, since the right click has to open that command's coordinate box.
    void EndCommand()
    {
        user_.ExpectDialog("LOC_DLG").Click(103);
        RightClick();
    }

    // Tests the single bit, as the state may carry other flags besides.
    bool Grey(WORD command) { return (MenuState(command) & MF_GRAYED) != 0; }

    // How many pixels of the band area show the colour, inside the black frame that the
    // repaint leaves along the top and left edges of the drawing area.
    int PixelsOf(COLORREF colour) const
    {
        const WindowPixels all = ReadWindowPixels(window_);
        int count = 0;
        // Both loops begin at 1 because kBandArea starts at 0, so 419 by 299 pixels are examined.
        for (int y = kBandArea.top + 1; y < kBandArea.bottom; ++y)
            for (int x = kBandArea.left + 1; x < kBandArea.right; ++x)
                count += all.At(x, y) == colour;
        return count;
    }
};

// Allows for rounding: the cosine of 90 degrees computed from Pi is a tiny number rather than 0,
// so rotated coordinates are seldom exact.
void ExpectPoint(const WorldPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.GetX(), x, 1e-12);
    EXPECT_NEAR(actual.GetY(), y, 1e-12);
}

// Follows one selection through its whole life: menu items grey, then enabled by the selection,
// then grey again after Delete. A single undo returns all three lines, though without their
// selection.
TEST_F(EditCommands, SelectByWindowThenDeleteAndUndoBringsAllBack)
{
    for (WORD command : kSelectionCommands)
        EXPECT_TRUE(Grey(command)) << command;
    // Three lines inside the window and one outside, drawn where the band area shows them.
    const double left = DrawingX(kP1), top = DrawingY(kP1);
    // The corners are the drawing positions of the two clicks made later, so the lines can be
    // placed relative to the window whatever the current mapping is.
    const double right = DrawingX(kP2), bottom = DrawingY(kP2);
    // A quarter of the window's height, also used as the margin at the sides. At equal scales it
    // is 15 pixels: the lines run from x 115 to 205 at y 145, 130 and 115, inside the window from
    // (100, 100) to (220, 160), and the outside line stands at x 235. This relies on drawing y
    // being larger at the top.
    const double step = (top - bottom) / 4;
    for (int i = 1; i <= 3; ++i)
        AddLine(left + step, bottom + i * step, right - step, bottom + i * step);
    LineElement& outside = AddLine(right + step, bottom, right + step, top);
    // The screen may already contain this colour, so later counts are compared with this one
    // rather than with 0.
    const int selectedBefore = PixelsOf(Settings().SelectionColor);

    PressKey('E', ControlKey);
    EXPECT_EQ(CurrentMode(), SelectMode);
    EXPECT_STREQ(PromptLine(1), "Select first corner of selection area.");
    Click(kP1);
    MoveTo(kP2);
    Click(kP2);
    EXPECT_EQ(CurrentMode(), nullptr) << "one window per Select";
    EXPECT_STREQ(PromptLine(1), "");
    ASSERT_TRUE(Drawing().HasSelection());
    // In drawing order, so 0 to 2 are the lines inside the window. The same pointers are used
    // again after Delete and after undo.
    const std::vector<Element*> elements = MainElements();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(elements[i]->IsSelected()) << i;
    EXPECT_FALSE(outside.IsSelected());
    EXPECT_GT(PixelsOf(Settings().SelectionColor), selectedBefore) << "drawn in the colour";
    for (WORD command : kSelectionCommands)
        EXPECT_FALSE(Grey(command)) << command;

    // Delete marks the elements and empties the selection, but the objects remain in the list and
    // can still be asked for their state.
    Choose(Command::Delete);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(elements[i]->IsErased()) << i;
    EXPECT_FALSE(outside.IsErased());
    EXPECT_FALSE(Drawing().HasSelection());
    EXPECT_EQ(PixelsOf(Settings().SelectionColor), selectedBefore) << "erased from the screen";
    for (WORD command : kSelectionCommands)
        EXPECT_TRUE(Grey(command)) << command;

    // One undo takes back the whole Delete as a group. The creation of each line is a group of its
    // own and older, so it is left alone.
    PressKey('Z', ControlKey);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(elements[i]->IsErased()) << i;
        EXPECT_FALSE(elements[i]->IsSelected()) << i;
    }
    EXPECT_FALSE(outside.IsErased()) << "its creation is the next group";
}

// A new window replaces the selection rather than adding to it, so one that encloses nothing
// leaves nothing selected and the commands grey.
TEST_F(EditCommands, WindowAroundNothingDropsTheSelection)
{
    AddLine(1, 1, 2, 2);
    SelectTyped("0", "0", "3", "3");
    ASSERT_TRUE(Drawing().HasSelection());
    SelectTyped("10", "10", "12", "12");
    EXPECT_FALSE(Drawing().HasSelection());
    EXPECT_FALSE(MainElements()[0]->IsSelected());
    EXPECT_TRUE(Grey(Command::Delete));
}

// List only shows the element: the selection is still there after its box is confirmed.
// ClearSelection then drops the selection without erasing, so the line loses the selection colour
// on the screen and appears in black again.
TEST_F(EditCommands, ClearSelectionAndListKeepTheDrawing)
{
    AddLine(1, 6, 2, 7);
    SelectTyped("0", "5", "3", "8");
    EXPECT_GT(PixelsOf(Settings().SelectionColor), 0);
    // The text must match to the character, tabs and three decimals included. The values are those
    // given to AddLine above, with width 0.0 shown as 0.000.
    user_.ExpectMessageBox("Color:      \tRed(  0) Green(  0) Blue(  0)\n"
                           "First End:  \tX(1.000) Y(6.000)\nSecond End: \tX(2.000) Y(7.000)\n"
                           "Line Type:   \tSOLID\nLine Width: \t0.000",
                           "Line Element", MB_OKCANCEL, IDOK);
    Choose(Command::List);
    EXPECT_TRUE(Drawing().HasSelection());
    Choose(Command::ClearSelection);
    EXPECT_FALSE(Drawing().HasSelection());
    EXPECT_FALSE(MainElements()[0]->IsSelected());
    EXPECT_FALSE(MainElements()[0]->IsErased());
    EXPECT_EQ(PixelsOf(Settings().SelectionColor), 0);
    EXPECT_GT(PixelsOf(kBlack), 0) << "redrawn in its own colour";
}

// Each confirmed angle rotates the selection further from where it now is and forms its own undo
// group. The command and the selection both survive, so the next centre can be typed at once.
TEST_F(EditCommands, RotateAboutATypedCentreTwiceOffersTheLastAngle)
{
    LineElement& line = AddLine(3, 3, 5, 3);
    SelectTyped("2.5", "2.5", "5.5", "3.5");
    Choose(Command::Rotate);
    EXPECT_EQ(CurrentMode(), RotateMode);
    EXPECT_STREQ(PromptLine(1), "Select rotation center point");
    // About (2, 3) the ends lie 1 and 3 to the right. A turn of 90 degrees puts them 1 and 3 above
    // the centre, at (2, 4) and (2, 6).
    EXPECT_EQ(TypedCentreAndValue("Enter Rotation Angle:", "90"), "0.000");
    ExpectPoint(line.origin, 2, 4);
    ExpectPoint(line.endPoint, 2, 6);
    EXPECT_EQ(CurrentMode(), RotateMode) << "the command stays";

    std::string offered;
    ExpectTypedPoint("2", "3");
    // Confirmed without typing, so the offered 90 is applied again. The ends move from above the
    // centre to its left, 1 and 3 away, at (1, 3) and (-1, 3).
    user_.ExpectDialog("Enter Rotation Angle:").ReadText(102, &offered).Click(IDOK);
    RightClick();
    EXPECT_EQ(offered, "90.000");
    ExpectPoint(line.origin, 1, 3);
    ExpectPoint(line.endPoint, -1, 3);
    EXPECT_TRUE(line.IsSelected()) << "the selection stays";

    // Cancel in the angle box keeps the command and changes nothing.
    ExpectTypedPoint("0", "0");
    user_.ExpectDialog("Enter Rotation Angle:").Click(IDCANCEL);
    RightClick();
    ExpectPoint(line.origin, 1, 3);
    EndCommand();
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_STREQ(PromptLine(1), "");

    // The first undo returns to the state after one rotation and the second to the start. Had the
    // cancelled box formed a group, the first undo would have left the line at (1, 3).
    PressKey('Z', ControlKey);
    ExpectPoint(line.origin, 2, 4);
    PressKey('Z', ControlKey);
    ExpectPoint(line.origin, 3, 3);
    ExpectPoint(line.endPoint, 5, 3);
}

// Scaling moves the point away from the centre and multiplies its size as well. A factor of zero,
// a negative one or something that is no number changes nothing and is not remembered as the next
// offer.
TEST_F(EditCommands, ScaleByZeroOrLessIsIgnoredAndTheNextBoxOffersTheLastFactor)
{
    ASSERT_EQ(Drawing().AddPoint(0, kBlack, 3, 4, PointTypeCode::kBox, 2.0), 1);
    auto& point = *static_cast<PointElement*>(MainElements().back());
    SelectTyped("0", "0", "6", "6");
    Choose(Command::Scale);
    EXPECT_STREQ(PromptLine(1), "Select scale reference point");
    // One pass through the centre and factor boxes. The offered value is what the box shows before
    // typing, so it reflects the rows above and not this one.
    struct Step {
        const char* typed;
        const char* offered;
        double x, y, size;   // after the step; the centre is (2, 3)
    };
    // The steps build on each other. The point (3, 4) is 1 right and 1 above the centre (2, 3):
    // factor 3 gives (5, 6) and size 2 * 3 = 6. The three refused entries keep that, and 0.5
    // halves the offset of 3 to 1.5, giving (3.5, 4.5) and size 3.
    constexpr Step kSteps[] = {
        {"3",   "1.000", 5, 6, 6},
        {"0",   "3.000", 5, 6, 6},
        {"-2",  "3.000", 5, 6, 6},
        {"x",   "3.000", 5, 6, 6},
        {"0.5", "3.000", 3.5, 4.5, 3},
    };
    for (const Step& step : kSteps) {
        EXPECT_EQ(TypedCentreAndValue("Enter Scale Factor:", step.typed), step.offered)
            << step.typed;
        ExpectPoint(point.origin, step.x, step.y);
        EXPECT_NEAR(point.pointSize, step.size, 1e-12) << step.typed;
    }
    EndCommand();
    // Two scalings, two undo steps back to the start.
    PressKey('Z', ControlKey);
    // Five boxes were confirmed, yet two undos suffice, so the refused factors left no empty
    // groups behind. The creation of the point is the next older group and must not be undone,
    // hence the check that it is not erased.
    PressKey('Z', ControlKey);
    ExpectPoint(point.origin, 3, 4);
    EXPECT_DOUBLE_EQ(point.pointSize, 2.0);
    EXPECT_FALSE(point.IsErased());
}

// Starts each test with a line, an arc, a circle, a text and a point, all selected, so that a
// change meant for some kinds can be seen to leave the others alone.
class ChangeProperty : public EditCommands {
protected:
    // One element of each kind that can be drawn, all selected.
    void SetUp() override
    {
        // The base class goes first, because the drawing and the window used below belong to its
        // session.
        EditCommands::SetUp();
        // The order of these five calls fixes the indexes used by Line() to Point(). The width 0.1
        // differs from the setting's 0.0, so a value taken from the setting can be told from one
        // taken from an element.
        ASSERT_EQ(Drawing().AddLine(0, kBlack, 1, 1, 0, 0.1, 2, 2), 1);
        ASSERT_EQ(Drawing().AddArc(0, kBlack, 3, 3, 0, 0.1, 0, Pi() / 2, 1), 1);
        ASSERT_EQ(Drawing().AddCircle(0, kBlack, 6, 6, 0, 0.1, 1), 1);
        ASSERT_EQ(Drawing().AddText(0, kBlack, 1, 6, -1, 0.2, 0, 0, 0, "T"), 1);
        ASSERT_EQ(Drawing().AddPoint(0, kBlack, 7, 1, 1, 2.0), 1);
        // Large enough for all five; the circle about (6, 6) with radius 1, for instance, reaches
        // only to 7.
        SelectTyped("-1", "-1", "9", "9");
        ASSERT_TRUE(Drawing().HasSelection());
    }
    // These look the element up by position on each call. That holds as long as a test adds
    // nothing in front, and deletion or undo does not shift the positions.
    LineElement& Line() { return *static_cast<LineElement*>(MainElements()[0]); }
    ArcElement& Arc() { return *static_cast<ArcElement*>(MainElements()[1]); }
    CircleElement& Circle() { return *static_cast<CircleElement*>(MainElements()[2]); }
    TextElement& Text() { return *static_cast<TextElement*>(MainElements()[3]); }
    PointElement& Point() { return *static_cast<PointElement*>(MainElements()[4]); }

    // Queues the choice in the property list only. The caller still has to script the box for the
    // value and then start the command.
    void ChooseProperty(int button) { user_.ExpectDialog("EditTypeDlg").Click(button).Click(IDOK); }
    // Runs a complete change from its key. That nothing is pending afterwards proves that both
    // boxes really opened and were answered.
    void Change(int button, const char* prompt, const char* value)
    {
        ChooseProperty(button);
        user_.ExpectDialog(prompt).Type(102, value).Click(IDOK);
        PressKey('H', ControlKey);
        EXPECT_EQ(user_.Pending(), 0);
    }
};

// Width belongs to the line, arc and circle; the height of the text and the size of the point must
// not follow. The box offers the current setting, 0.000, and not the 0.1 of the selected elements,
// and the entered 0.5 does not flow back into that setting.
TEST_F(ChangeProperty, LineWidthChangesOnlyTheKindsWithALineAndLeavesTheSetting)
{
    std::string offered;
    user_.ExpectDialog("EditTypeDlg").Click(103).Click(IDOK);
    user_.ExpectDialog("Enter Line Width:").ReadText(102, &offered).Type(102, "0.5").Click(IDOK);
    PressKey('H', ControlKey);
    EXPECT_EQ(offered, "0.000") << "from the current setting";
    EXPECT_DOUBLE_EQ(Line().lineWidth, 0.5);
    EXPECT_DOUBLE_EQ(Arc().lineWidth, 0.5);
    EXPECT_DOUBLE_EQ(Circle().lineWidth, 0.5);
    EXPECT_DOUBLE_EQ(Text().height, 0.2);
    EXPECT_DOUBLE_EQ(Point().pointSize, 2.0);
    EXPECT_DOUBLE_EQ(Settings().LineWidth, 0.0);

    // Three elements were changed, but one undo restores them all.
    PressKey('Z', ControlKey);   // one group for the change
    EXPECT_DOUBLE_EQ(Line().lineWidth, 0.1);
    EXPECT_DOUBLE_EQ(Arc().lineWidth, 0.1);
    EXPECT_DOUBLE_EQ(Circle().lineWidth, 0.1);
    EXPECT_FALSE(Line().IsErased()) << "the creations are older groups";
}

// Each box has its own limits: a width may be 0 but not negative, a point size must be above 0, an
// angle may be negative, and text that is no number is refused. Refused entries leave the earlier
// value, so the angle stays at 90 degrees after "abc".
TEST_F(ChangeProperty, RealValuesTheirBoxesAccept)
{
    struct Case {
        int button;
        const char* prompt;
        const char* typed;
        bool changes;
    };
    constexpr Case kCases[] = {
        {103, "Enter Line Width:",        "-1",  false},
        {103, "Enter Line Width:",        "0",   true},
        {110, "Enter Point Size:",        "0",   false},
        {110, "Enter Point Size:",        "3",   true},
        {105, "Enter Text Angle:",        "90",  true},
        {106, "Enter Text Orientation:",  "-45", true},
        {105, "Enter Text Angle:",        "abc", false},
    };
    for (const Case& c : kCases) {
        // An accepted change opens a new undo group, so a different current group means that
        // something was changed, and the same one that the entry was refused.
        const EditGroup* before = Drawing().CurrentEditGroup();
        Change(c.button, c.prompt, c.typed);
        EXPECT_EQ(Drawing().CurrentEditGroup() != before, c.changes) << c.prompt << c.typed;
    }
    EXPECT_DOUBLE_EQ(Line().lineWidth, 0.0);
    EXPECT_DOUBLE_EQ(Point().pointSize, 3.0);
    EXPECT_DOUBLE_EQ(Text().angle, Pi() / 2);
    // The typed -45 is in degrees and is stored as -Pi / 4.
    EXPECT_DOUBLE_EQ(Text().orientation, -Pi() / 4);
    EXPECT_DOUBLE_EQ(Settings().PointSize, 2.0);
    EXPECT_DOUBLE_EQ(Settings().TextAngle, 0.0);
}

TEST_F(ChangeProperty, PropertyListOpensWithNothingCheckedAndCancelOrNoChoiceChangesNothing)
{
    // Starts as checked, the opposite of what is expected, so a button that was not read would
    // fail. The vector has its full size from the beginning, because the script keeps addresses of
    // its entries until the box opens.
    std::vector<UINT> checks(10, BST_CHECKED);
    auto& script = user_.ExpectDialog("EditTypeDlg");
    for (int i = 0; i < 10; ++i)
        script.ReadCheck(101 + i, &checks[i]);
    // A choice is made before Cancel, so the test also shows that a cancelled choice opens no
    // value box.
    script.Click(103).Click(IDCANCEL);
    PressKey('H', ControlKey);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(checks[i], static_cast<UINT>(BST_UNCHECKED)) << 101 + i;

    user_.ExpectDialog("EditTypeDlg").Click(IDOK);   // no value box follows
    PressKey('H', ControlKey);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_DOUBLE_EQ(Line().lineWidth, 0.1);
}

// Goes through the properties that are chosen in dialogs, each with its own Ctrl+H. The six
// changes fall on different kinds of element or different fields, so all of them can be checked
// together at the end.
TEST_F(ChangeProperty, DialogChoicesChangeTheirKindsAndLeaveTheSettings)
{
    ChooseProperty(101);
    user_.ExpectDialog("ChooseColor").Click(kBasicColorFirstId + 8).Click(IDOK);   // red
    PressKey('H', ControlKey);
    ChooseProperty(102);
    user_.ExpectDialog("LineTypeDlg").Click(104).Click(IDOK);
    PressKey('H', ControlKey);
    ChooseProperty(107);
    // Two buttons in one box, because the justification combines two separate choices into the one
    // number checked below.
    user_.ExpectDialog("TextJustDlg").Click(102).Click(105).Click(IDOK);
    PressKey('H', ControlKey);
    ChooseProperty(108);
    user_.ExpectDialog("ChooseColor").Click(kBasicColorFirstId + 28).Click(IDOK);   // blue
    PressKey('H', ControlKey);
    ChooseProperty(109);
    user_.ExpectDialog("PointTypeDlg").Click(103).Click(IDOK);
    PressKey('H', ControlKey);
    ChooseProperty(104);
    // The font box sets several things at once: font, height and colour of the text. A size of 36
    // points is half an inch at 72 points to the inch, which gives the height 0.5.
    user_.ExpectDialog("ChooseFont")
        .Select(kFontFaceListId, "DejaVu Sans")
        .Type(kFontSizeId, "36")
        .Select(kFontColorId, "Green")
        .Click(IDOK);
    PressKey('H', ControlKey);
    EXPECT_EQ(user_.Pending(), 0);

    // The casts give the list a single element type; three different pointer types would not
    // compile here.
    for (const Element* element : {static_cast<Element*>(&Line()), static_cast<Element*>(&Arc()),
                                    static_cast<Element*>(&Circle())})
        EXPECT_EQ(element->color, RGB(255, 0, 0));
    EXPECT_EQ(Line().lineType, 3);
    EXPECT_EQ(Circle().lineType, 3);
    EXPECT_EQ(Text().justification, 30);
    EXPECT_EQ(Text().color, RGB(0, 128, 0));
    EXPECT_DOUBLE_EQ(Text().height, 0.5);
    EXPECT_EQ(Text().FontNumber(), 0);
    EXPECT_EQ(Point().color, RGB(0, 0, 255));
    EXPECT_EQ(Point().pointType, 3);

    // Newly constructed settings supply the default values, so the comparison needs no copies of
    // them. The font count is the exception, as the chosen font has to be recorded for the text to
    // refer to it by number.
    const CurrentSettings fresh;
    EXPECT_EQ(Settings().LineColor, fresh.LineColor);
    EXPECT_EQ(Settings().PointColor, fresh.PointColor);
    EXPECT_EQ(Settings().LineType, fresh.LineType);
    EXPECT_EQ(Settings().TextColor, fresh.TextColor);
    EXPECT_DOUBLE_EQ(Settings().TextHeight, fresh.TextHeight);
    EXPECT_EQ(Settings().TextFont, fresh.TextFont);
    EXPECT_EQ(Settings().FontCount, 1) << "the record the dialog added stays counted";

    // A cancelled dialog changes nothing.
    ChooseProperty(101);
    // Escape stands for Cancel, and the lines keep the red from the first change.
    user_.ExpectDialog("ChooseColor").PressEscape();
    PressKey('H', ControlKey);
    EXPECT_EQ(Line().color, RGB(255, 0, 0));
}

// The first Ctrl+H is pressed with no box scripted, so the command must not start. Choose then
// delivers it in spite of the grey item: both boxes are still asked, and only afterwards does the
// warning appear and the change end without effect.
TEST_F(ChangeProperty, WithNothingSelectedSaysSo)
{
    Choose(Command::ClearSelection);
    EXPECT_TRUE(Grey(Command::Change));
    // The greyed item is not delivered from its key; chosen all the same, the change says so.
    PressKey('H', ControlKey);
    ChooseProperty(110);
    user_.ExpectDialog("Enter Point Size:").Type(102, "1").Click(IDOK);
    ExpectWarning(user_, "No drawing elements are selected");
    Choose(Command::Change);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_DOUBLE_EQ(Point().pointSize, 2.0);
}

// Each of the five operations forms one undo group, while selecting and ending commands form none.
// Walking back through them must return the line to its original ends and width before its
// creation is undone too.
TEST_F(EditCommands, UndoWalksBackToTheEmptyDrawing)
{
    Choose(Command::Line);
    ExpectTypedPoint("1", "6");
    RightClick();
    ExpectTypedPoint("4", "6");
    RightClick();
    // A finished line leaves the command waiting for the next end point, so it has to be ended
    // before selecting.
    EndCommand();
    SelectTyped("0", "5", "5", "7");
    Choose(Command::Rotate);
    TypedCentreAndValue("Enter Rotation Angle:", "30");
    EndCommand();
    Choose(Command::Scale);
    TypedCentreAndValue("Enter Scale Factor:", "2");
    EndCommand();
    user_.ExpectDialog("EditTypeDlg").Click(103).Click(IDOK);
    user_.ExpectDialog("Enter Line Width:").Type(102, "0.25").Click(IDOK);
    Choose(Command::Change);
    Choose(Command::Delete);

    // Delete, change, scale, rotate, then the line itself.
    int undos = 0;
    // Undo turns grey when no group is left, which ends the loop. The limit of 10 keeps a failure
    // from running forever and still shows up as a wrong count.
    while (!Grey(Command::Undo) && undos < 10) {
        PressKey('Z', ControlKey);
        ++undos;
        }
    EXPECT_EQ(undos, 5);
    // Undoing the creation marks the line as erased but keeps it in the list, so its restored
    // values can still be read.
    ASSERT_EQ(MainElements().size(), 1u);
    auto& line = *static_cast<LineElement*>(MainElements()[0]);
    EXPECT_TRUE(line.IsErased());
    ExpectPoint(line.origin, 1, 6);
    ExpectPoint(line.endPoint, 4, 6);
    EXPECT_DOUBLE_EQ(line.lineWidth, 0.0);
    EXPECT_EQ(PixelsOf(kBlack), 0) << "nothing left on the screen";
    EXPECT_EQ(PixelsOf(Settings().SelectionColor), 0);
}

}  // namespace
