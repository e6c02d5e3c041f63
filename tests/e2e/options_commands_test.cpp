// Whole-program sessions of the Options menu: each setting through its dialog, reaching the next
// element and the saved file.
#include <cmath>
#include <string>

#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

using OptionsCommands = FrameSession;

constexpr const char* kWhiteQuestion =
    "The color you selected maps to WHITE and\n will NOT be visible on the white background.\n\nUse it anyway?";
// Swatches are counted from the first basic colour: 47 is the last of the 48 and gives pure white,
// 8 gives pure red.
constexpr int kWhiteSwatch = kBasicColorFirstId + 47;
constexpr int kRedSwatch = kBasicColorFirstId + 8;
constexpr int kValueField = 102;   // the one-value box's field
constexpr const char* kFace = "DejaVu Sans";

// Pairs a menu command with the setting it changes. The pointer to member lets one loop body read
// whichever colour the row names.
struct ColourCase {
    WORD command;
    COLORREF CurrentSettings::*field;
};
constexpr ColourCase kColourCases[] = {
    {Command::LineColor, &CurrentSettings::LineColor},
    {Command::PointColor, &CurrentSettings::PointColor},
    {Command::SelectionColor, &CurrentSettings::SelectionColor},
};

// Only queues the answer, so it must come before the Choose that opens the box. The prompt text
// tells which box is meant.
void ExpectValueBox(ScriptedUser& user, const char* prompt, const char* typed)
{
    user.ExpectDialog(prompt).Type(kValueField, typed).PressEnter();
}

// The face is the same in every call, so two fonts chosen through this helper can differ only in
// style; size and colour are kept elsewhere.
void ExpectFont(ScriptedUser& user, const char* style, const char* points, const char* colour)
{
    user.ExpectDialog("ChooseFont")
        .Select(kFontFaceListId, kFace)
        .Select(kFontStyleListId, style)
        .Type(kFontSizeId, points)
        .Select(kFontColorId, colour)
        .Click(IDOK);
}

}  // namespace

TEST_F(OptionsCommands, AColourThatMapsToWhiteIsStoredOnlyWhenTheUserSaysYes)
{
    for (const ColourCase& row : kColourCases) {
        // Remembered so that answering No can be shown to leave the setting as it was.
        const COLORREF before = Settings().*row.field;
        user_.ExpectDialog("ChooseColor").Click(kWhiteSwatch).Click(IDOK);
        user_.ExpectMessageBox(kWhiteQuestion, "Quillmap", MB_YESNO | MB_ICONQUESTION, IDNO);
        Choose(row.command);
        EXPECT_EQ(Settings().*row.field, before) << row.command;

        user_.ExpectDialog("ChooseColor").Click(kWhiteSwatch).Click(IDOK);
        user_.ExpectMessageBox(kWhiteQuestion, "Quillmap", MB_YESNO | MB_ICONQUESTION, IDYES);
        Choose(row.command);
        EXPECT_EQ(Settings().*row.field, RGB(255, 255, 255)) << row.command;

        // The dialog starts on the colour the setting has; Cancel keeps it.
        UINT startChecked = BST_UNCHECKED;
        // The check is read as the dialog opens, before red is clicked. Escape must then drop the
        // red choice and leave the white stored in the step above.
        user_.ExpectDialog("ChooseColor").ReadCheck(kWhiteSwatch, &startChecked).Click(kRedSwatch).PressEscape();
        Choose(row.command);
        EXPECT_EQ(startChecked, BST_CHECKED);
        EXPECT_EQ(Settings().*row.field, RGB(255, 255, 255));
    }
}

TEST_F(OptionsCommands, EverySettingReachesTheNextElementsAndTheSavedFile)
{
    user_.ExpectDialog("ChooseColor").Click(kRedSwatch).Click(IDOK);
    Choose(Command::LineColor);
    user_.ExpectDialog("LineTypeDlg").Click(102).Click(IDOK);
    Choose(Command::LineType);
    ExpectValueBox(user_, "Enter Line Width:", "-1");   // ignored
    Choose(Command::LineWidth);
    // A negative width is refused without a message box, and the initial 0 remains. The next
    // entry, 0.5, is taken.
    EXPECT_EQ(Settings().LineWidth, 0.0);
    ExpectValueBox(user_, "Enter Line Width:", "0.5");
    Choose(Command::LineWidth);

    UINT plusChecked = BST_UNCHECKED;
    // ReadCheck comes before the click, so it reports the button the dialog opened with and not
    // the one chosen here.
    user_.ExpectDialog("PointTypeDlg").ReadCheck(101, &plusChecked).Click(104).Click(IDOK);
    Choose(Command::PointType);
    EXPECT_EQ(plusChecked, BST_CHECKED) << "the initial code 0 counts as plus";
    user_.ExpectDialog("ChooseColor").Click(kBasicColorFirstId + 28).Click(IDOK);   // blue
    Choose(Command::PointColor);
    ExpectValueBox(user_, "Enter Point Size:", "3");
    Choose(Command::PointSize);

    ExpectFont(user_, "Bold", "36", "Green");
    Choose(Command::TextFont);
    ExpectValueBox(user_, "Enter Text Angle:", "30");
    Choose(Command::TextAngle);
    // This leaves the item unchecked and TextOrientation available, which the next two lines
    // confirm before the orientation is chosen.
    Choose(Command::TrueTypeOnly);
    EXPECT_FALSE(MenuState(Command::TextOrientation) & MF_GRAYED);
    EXPECT_FALSE(MenuState(Command::TrueTypeOnly) & MF_CHECKED);
    ExpectValueBox(user_, "Enter Text Orientation:", "15");
    Choose(Command::TextOrientation);
    user_.ExpectDialog("TextJustDlg").Click(103).Click(106).Click(IDOK);
    Choose(Command::TextJustification);

    Choose(Command::Line);
    // Each right click uses up one typed point: the line needs two, the point element one. The
    // answer is queued first because the box opens during the click.
    ExpectTypedPoint("0", "0");
    RightClick();
    ExpectTypedPoint("4", "0");
    RightClick();
    Choose(Command::Point);
    ExpectTypedPoint("1", "1");
    RightClick();
    Choose(Command::Text);
    ExpectTypedPoint("2", "2");
    // The single right click below opens two boxes, first the coordinates and then the string, so
    // both answers are queued in that order.
    user_.ExpectDialog("Enter Text String:").Type(kValueField, "Hall").Click(IDOK);
    RightClick();

    user_.ExpectSaveFile(TempPath("options.QM1"));
    Choose(Command::SaveAs);
    // Saving reads the file back: these are the elements as the file holds them.
    const auto elements = MainElements();
    // The elements come back in the order they were drawn: line, point, text.
    ASSERT_EQ(elements.size(), 3u);
    const auto* line = dynamic_cast<LineElement*>(elements[0]);
    const auto* point = dynamic_cast<PointElement*>(elements[1]);
    const auto* text = dynamic_cast<TextElement*>(elements[2]);
    // dynamic_cast gives null for an element of another kind, so the test stops here before any of
    // the pointers is used.
    ASSERT_TRUE(line && point && text);
    EXPECT_EQ(line->color, RGB(255, 0, 0));
    EXPECT_EQ(line->lineType, LineTypeCode::kDash);
    EXPECT_DOUBLE_EQ(line->lineWidth, 0.5);
    EXPECT_EQ(point->color, RGB(0, 0, 255));
    EXPECT_EQ(point->pointType, PointTypeCode::kBox);
    EXPECT_DOUBLE_EQ(point->pointSize, 3.0);
    EXPECT_EQ(text->color, RGB(0, 128, 0));
    // Points are converted at 72 to the unit: 36 / 72 = 0.5.
    EXPECT_DOUBLE_EQ(text->height, 0.5);   // 36 points
    // Angles are typed in degrees and stored in radians, so 30 becomes about 0.5236. The tolerance
    // allows for rounding in the conversion.
    EXPECT_NEAR(text->angle, 30.0 * std::acos(-1.0) / 180.0, 1e-12);
    EXPECT_NEAR(text->orientation, 15.0 * std::acos(-1.0) / 180.0, 1e-12);
    EXPECT_EQ(text->justification, JustificationFlag::kRight + JustificationFlag::kBottom);
    LOGFONT font;
    // The text element holds only a font number; the face and weight come from the drawing's font
    // record.
    ASSERT_TRUE(CurrentDrawing()->FindFontByNumber(text->FontNumber(), font));
    EXPECT_STREQ(font.lfFaceName, kFace);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfHeight, 0) << "a font record holds no size";
}

TEST_F(OptionsCommands, TheSameFontTwiceAddsOneRecordAndAnotherStyleASecond)
{
    ExpectFont(user_, "Regular", "10", "Black");
    Choose(Command::TextFont);
    ExpectFont(user_, "Regular", "24", "Red");
    Choose(Command::TextFont);
    // Size and colour are not part of a font record, so going from 10 points black to 24 points
    // red reuses record 0 and changes only the text settings.
    EXPECT_EQ(Settings().FontCount, 1);
    EXPECT_EQ(Settings().TextFont, 0);
    EXPECT_DOUBLE_EQ(Settings().TextHeight, 24.0 / 72.0);
    EXPECT_EQ(Settings().TextColor, RGB(255, 0, 0));

    // The dialog starts on the current font.
    std::string size;
    UINT underline = 1;
    // Only the style is changed here, so the size stays at the 24 the dialog opened with.
    user_.ExpectDialog("ChooseFont").ReadText(kFontSizeId, &size).ReadCheck(kFontUnderlineId, &underline)
        .Select(kFontStyleListId, "Italic").Click(IDOK);
    Choose(Command::TextFont);
    EXPECT_EQ(size, "24");
    EXPECT_EQ(underline, BST_UNCHECKED);
    EXPECT_EQ(Settings().FontCount, 2);
    // The italic style needs a record of its own, which gets the next number, 1.
    EXPECT_EQ(Settings().TextFont, 1);

    user_.ExpectDialog("ChooseFont").PressEscape();
    Choose(Command::TextFont);
    EXPECT_EQ(Settings().TextFont, 1);
    EXPECT_DOUBLE_EQ(Settings().TextHeight, 24.0 / 72.0);
}

TEST_F(OptionsCommands, DialogsOpenOnTheCurrentCodesAndCancelKeepsThem)
{
    // Set directly, without the dialog, so that what the dialog shows can come only from the
    // stored code. The two flags add up to 30, the value checked after Escape.
    Settings().TextJustification = JustificationFlag::kCenter + JustificationFlag::kBaseline;
    UINT center = 0, baseline = 0, left = 1;
    // All three buttons are read before the left one is clicked; the click is there so that Escape
    // has a change to discard.
    user_.ExpectDialog("TextJustDlg").ReadCheck(102, &center).ReadCheck(105, &baseline).ReadCheck(101, &left)
        .Click(101).PressEscape();
    Choose(Command::TextJustification);
    EXPECT_EQ(center, BST_CHECKED);
    EXPECT_EQ(baseline, BST_CHECKED);
    EXPECT_EQ(left, BST_UNCHECKED);
    EXPECT_EQ(Settings().TextJustification, 30);

    Settings().LineType = 7;   // not a line type: opens on Solid
    UINT solid = 0;
    // Enter confirms the button shown, so the unknown code 7 is replaced by Solid.
    user_.ExpectDialog("LineTypeDlg").ReadCheck(101, &solid).PressEnter();
    Choose(Command::LineType);
    EXPECT_EQ(solid, BST_CHECKED);
    EXPECT_EQ(Settings().LineType, LineTypeCode::kSolid);

    user_.ExpectDialog("PointTypeDlg").PressEnter();
    Choose(Command::PointType);
    EXPECT_EQ(Settings().PointType, PointTypeCode::kPlus) << "OK on the initial 0 stores plus";

    ExpectValueBox(user_, "Enter Point Size:", "0");
    Choose(Command::PointSize);
    // A point size of 0 is refused and the earlier 2.0 stays, whereas a line width of 0 is
    // accepted below.
    EXPECT_EQ(Settings().PointSize, 2.0);
    ExpectValueBox(user_, "Enter Line Width:", "0");
    // Starting from 1.0 makes the 0 a real change; with the initial 0 a refused entry would look
    // the same. The dialog opens only in the Choose below, so setting it after queuing the answer
    // is early enough.
    Settings().LineWidth = 1.0;
    Choose(Command::LineWidth);
    EXPECT_EQ(Settings().LineWidth, 0.0) << "width 0 is the thinnest line";
}
