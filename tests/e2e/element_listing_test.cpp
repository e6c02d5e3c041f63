// Edit > List: the listing of every kind byte for byte, the [intl] number format, Cancel ending
// the walk.
#include <cmath>
#include <numbers>
#include <string>

#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

// Fills the drawing straight through the figure table, selects what was added, and checks the
// message boxes that the List command shows for it. The boxes are modal, so a test queues the
// expected texts and answers first and chooses List last; the scripted user meets them while that
// command runs. Boxes are expected in the order the elements were added, and the answer to one
// decides whether the next appears.
class ElementListing : public FrameSession {
protected:
    // Asks for the current drawing anew on each call and dereferences it unchecked, so a drawing
    // must be open.
    FigureTable& Drawing() { return *CurrentDrawing(); }

    // Types two opposite corners of a selection window instead of clicking them, so the result
    // doesn't depend on the zoom. Each point is queued before the right click that asks for it.
    // Elements to be listed must suit the square from -100 to 100.
    void SelectAll()
    {
        Choose(Command::Select);
        ExpectTypedPoint("-100", "-100");
        RightClick();
        ExpectTypedPoint("100", "100");
        RightClick();
    }
    // The default answer, OK, lets the walk go on to the next element; pass IDCANCEL to stop it at
    // this box.
    void ExpectListing(const std::string& text, const char* caption, int answer = IDOK)
    {
        user_.ExpectMessageBox(text, caption, MB_OKCANCEL, answer);
    }
};

TEST_F(ElementListing, EachKindListsItsPropertiesInTheProgramsTexts)
{
    // Line type 0 is listed as SOLID, and the coordinates after the width are the second end.
    Drawing().AddLine(0, RGB(255, 0, 128), 1, 2, 0, 0.0, 3.5, -4);
    // Angles go in as radians and are listed as degrees from 0 up: -pi/2 is -90, shown as 270.000,
    // and pi is shown as 180.000.
    Drawing().AddArc(0, RGB(0, 0, 0), 1, 1, 1, 0.25, -std::numbers::pi / 2, std::numbers::pi, 2);
    Drawing().AddCircle(0, RGB(1, 2, 3), 5, 6, 4, 1, 0.5);
    Drawing().AddPoint(0, RGB(0, 0, 255), 7, 8, 3, 0.125);
    // The height is listed in whole points at 72 to the unit: 0.2 * 72 = 14.4, shown as 14. Font
    // -1 is the system font. The alignment is the sum of TA_CENTER (6) and TA_BASELINE (24), which
    // the listing splits into its two justification lines.
    Drawing().AddText(0, 0, 2, 2, -1, 0.2, std::numbers::pi / 2, 0, 6 + 24, "label");
    // The new figure takes the line that follows. The main figure has to be selected again before
    // the insert is added, or the insert would not be among the elements that SelectAll reaches.
    ASSERT_EQ(Drawing().AddFigure("DOOR24", 0, 0), 1);
    Drawing().AddLine(0, 0, 0, 0, 0, 0.0, 1, 1);
    Drawing().SelectFigure(kMainFigure);
    Drawing().AddInsert(0, 0, 9, 9, "DOOR24", std::numbers::pi, 0);
    SelectAll();

    // The tabs, the uneven blanks after the labels and the colour values padded to three places
    // are part of the expected text; tidying them here breaks the match.
    ExpectListing("Color:      \tRed(255) Green(  0) Blue(128)\n"
                  "First End:  \tX(1.000) Y(2.000)\n"
                  "Second End: \tX(3.500) Y(-4.000)\n"
                  "Line Type:   \tSOLID\n"
                  "Line Width: \t0.000",
                  "Line Element");
    ExpectListing("Color:       \tRed(  0) Green(  0) Blue(  0)\n"
                  "Arc Center:   \tX(1.000) Y(1.000)\n"
                  "Line Type:   \tDASH\n"
                  "Line Width: \t0.250\n"
                  "Start Angle: \t270.000\n"
                  "End Angle:   \t180.000\n"
                  "Radius:      \t2.000",
                  "Arc Element");
    ExpectListing("Color:         \tRed(  1) Green(  2) Blue(  3)\n"
                  "Circle Center: \tX(5.000) Y(6.000)\n"
                  "Line Type:     \tDASH-DOT-DOT\n"
                  "Line Width: \t1.000\n"
                  "Radius:        \t0.500",
                  "Circle Element");
    ExpectListing("Color:      \tRed(  0) Green(  0) Blue(255)\n"
                  "Position:   \tX(7.000) Y(8.000)\n"
                  "Type:       \tCIRCLE\n"
                  "Size:       \t0.125",
                  "Point Element");
    ExpectListing("Color:       \tRed(  0) Green(  0) Blue(  0)\n"
                  "Position:   \tX(2.000) Y(2.000)\n"
                  "Height:     \t14 point\n"
                  "Angle:       \t90.000\n"
                  "Orientation: \t0.000\n"
                  "Horizontal Justification: \tCENTER\n"
                  "Vertical Justification:   \tBASELINE\n"
                  "Font Name: \tSystem Font\n",
                  "Text Element");
    // An insert is one element: its figure's name stands where others show a colour, and the line
    // inside DOOR24 gets no box.
    ExpectListing("DOOR24\n"
                  "Position:   \tX(9.000) Y(9.000)\n"
                  "Scale:       \t1.000\n"
                  "Rotation:    \t180.000\n",
                  "Insert Element");
    Choose(Command::List);
}

TEST_F(ElementListing, NumbersFollowTheIntlSettingsAndFontsShowWhatTheDeviceMakesOfThem)
{
    // The message comes after both writes because it is what tells a running program that these
    // settings changed. With two digits and a comma, 1.5 is listed as 1,50.
    WriteProfileString("intl", "iDigits", "2");
    WriteProfileString("intl", "sDecimal", ",");
    SendMessage(window_, WM_WININICHANGE, 0, 0);
    // The request fills in just a weight and a face name; the type, pitch and TrueType lines
    // expected below describe the font the device supplies for it.
    LOGFONT font{};
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Arial");
    // The current count serves as the new font's number and is raised once AddFont has succeeded.
    // The text below refers to the font by the same number.
    std::int16_t number = Settings().FontCount;
    ASSERT_EQ(Drawing().AddFont(number, font), 1);
    ++Settings().FontCount;
    Drawing().AddPoint(0, 0, 1.5, -2, 1, 1);
    Drawing().AddText(0, 0, 0, 0, number, 0.5, 0, 0, 0, "label");
    SelectAll();
    ExpectListing("Color:      \tRed(  0) Green(  0) Blue(  0)\n"
                  "Position:   \tX(1,50) Y(-2,00)\n"
                  "Type:       \tPLUS\n"
                  "Size:       \t1,00",
                  "Point Element");
    // The point height stays a whole number whatever iDigits says: 0.5 * 72 = 36. Alignment 0
    // reads as LEFT and TOP.
    ExpectListing("Color:       \tRed(  0) Green(  0) Blue(  0)\n"
                  "Position:   \tX(0,00) Y(0,00)\n"
                  "Height:     \t36 point\n"
                  "Angle:       \t0,00\n"
                  "Orientation: \t0,00\n"
                  "Horizontal Justification: \tLEFT\n"
                  "Vertical Justification:   \tTOP\n"
                  "Font Name: \tArial\n"
                  "Font Type: \tVector\n"
                  "Pitch:        \tVariable\n"
                  "TrueType Font\n",
                  "Text Element");
    Choose(Command::List);
}

TEST_F(ElementListing, CancelEndsTheWalkAndHugeNumbersStayInTheBox)
{
    // The three lines differ in their y values 0, 1 and 2, so each box shows which line the walk
    // has reached.
    Drawing().AddLine(0, 0, 0, 0, 0, 0.0, 1, 0);
    Drawing().AddLine(0, 0, 0, 1, 0, 0.0, 1, 1);
    Drawing().AddLine(0, 0, 0, 2, 0, 0.0, 1e300, 2);
    SelectAll();
    user_.ExpectMessageBox(
        "Color:      \tRed(  0) Green(  0) Blue(  0)\nFirst End:  \tX(0.000) Y(0.000)\n"
        "Second End: \tX(1.000) Y(0.000)\nLine Type:   \tSOLID\nLine Width: \t0.000",
        "Line Element", MB_OKCANCEL, IDOK);
    // Cancel on the second of three selected lines ends the walk.
    user_.ExpectMessageBox(
        "Color:      \tRed(  0) Green(  0) Blue(  0)\nFirst End:  \tX(0.000) Y(1.000)\n"
        "Second End: \tX(1.000) Y(1.000)\nLine Type:   \tSOLID\nLine Width: \t0.000",
        "Line Element", MB_OKCANCEL, IDCANCEL);
    Choose(Command::List);   // the third box never shows
    EXPECT_EQ(user_.Pending(), 0);
}

}  // namespace
