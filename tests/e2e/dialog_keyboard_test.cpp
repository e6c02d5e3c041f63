// Every dialog of the program used from the keyboard alone: Tab, the arrow keys, typing, Space,
// Enter and Esc, without a click.
#include <filesystem>
#include <string>

#include "app/frame_state.h"
#include "app/help_path.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

using KeyboardDialogs = FrameSession;

int FocusId()
{
    return GetDlgCtrlID(GetFocus());
}

}  // namespace

TEST_F(KeyboardDialogs, ElementSnapChoosesEveryModeWithTheArrowKeys)
{
    // From None, Down walks End, Center and Point, and round to None again.
    constexpr std::int16_t kAfterDowns[] = {SnapModeCode::kEnd, SnapModeCode::kCenter, SnapModeCode::kPoint,
                                            SnapModeCode::kNone};
    for (int downs = 1; downs <= 4; ++downs) {
        SCOPED_TRACE(downs);
        Settings().SnapMode = SnapModeCode::kNone;
        auto& script = user_.ExpectDialog("ElemSnapDlg");
        for (int i = 0; i < downs; ++i)
            script.Press(VK_DOWN);
        script.PressEnter();
        Choose(Command::ElementSnap);
        EXPECT_EQ(Settings().SnapMode, kAfterDowns[downs - 1]);
    }
    // The focus opens on the checked mode; Tab leaves the group for Ok and Cancel, Space presses.
    int opened = 0, afterTab = 0, afterTabs = 0;
    user_.ExpectDialog("ElemSnapDlg")
        .Inspect([&](HWND) { opened = FocusId(); })
        .Press(VK_TAB)
        .Inspect([&](HWND) { afterTab = FocusId(); })
        .Press(VK_TAB)
        .Inspect([&](HWND) { afterTabs = FocusId(); })
        .Press(VK_TAB, ShiftKey)
        .Press(VK_TAB, ShiftKey)   // back into the group, at its checked button
        .Press(VK_UP)
        .Press(VK_TAB)
        .Press(VK_TAB)
        .Press(VK_SPACE);          // Cancel: the mode stays
    Settings().SnapMode = SnapModeCode::kCenter;
    Choose(Command::ElementSnap);
    EXPECT_EQ(opened, SnapModeCode::kCenter);
    EXPECT_EQ(afterTab, IDOK);
    EXPECT_EQ(afterTabs, IDCANCEL);
    EXPECT_EQ(Settings().SnapMode, SnapModeCode::kCenter);
    EXPECT_EQ(user_.Pending(), 0);
}

TEST_F(KeyboardDialogs, CoordinateBoxTakesBothFieldsAndItsButtonsFromTheKeyboard)
{
    Choose(Command::Line);
    // The X field opens with the focus and its text selected: typing replaces it.
    user_.ExpectDialog("LOC_DLG").Press('3').Press(VK_TAB).Press('4').PressEnter();
    PressKey(VK_F2);
    user_.ExpectDialog("LOC_DLG").Press('7').Press(VK_TAB).Press('1').Press(VK_TAB).Press(VK_SPACE);
    PressKey(VK_F2);
    ASSERT_EQ(MainElements().size(), 1u);
    EXPECT_DOUBLE_EQ(MainElements()[0]->origin.GetX(), 3.0);
    EXPECT_DOUBLE_EQ(MainElements()[0]->origin.GetY(), 4.0);
    // Tab past OK and Cancel reaches End; Enter presses the focused button.
    int focus = 0;
    user_.ExpectDialog("LOC_DLG")
        .Press(VK_TAB, ShiftKey)
        .Inspect([&](HWND) { focus = FocusId(); })
        .PressEnter();
    PressKey(VK_F2);
    EXPECT_EQ(focus, 103);
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_EQ(MainElements().size(), 1u);
}

TEST_F(KeyboardDialogs, InputBoxIsTypedIntoAndConfirmedOrCancelled)
{
    user_.ExpectDialog("Enter cursor increment:").Press('8').PressEnter();
    Choose(Command::CursorIncrement);
    EXPECT_EQ(CursorIncrement(), 8);
    // Tab to Cancel and Space: the typed value is dropped.
    user_.ExpectDialog("Enter cursor increment:").Press('9').Press(VK_TAB).Press(VK_TAB).Press(VK_SPACE);
    Choose(Command::CursorIncrement);
    EXPECT_EQ(CursorIncrement(), 8);
    user_.ExpectDialog("Enter cursor increment:").Press('6').PressEscape();
    Choose(Command::CursorIncrement);
    EXPECT_EQ(CursorIncrement(), 8);
}

TEST_F(KeyboardDialogs, AboutBoxClosesWithEnterOrSpace)
{
    int focus = 0;
    user_.ExpectDialog("AboutBox").Inspect([&](HWND) { focus = FocusId(); }).PressEnter();
    Choose(Command::About);
    EXPECT_EQ(focus, IDOK);
    user_.ExpectDialog("AboutBox").Press(VK_TAB).Press(VK_SPACE);
    Choose(Command::About);
    EXPECT_EQ(user_.Pending(), 0);
}

TEST_F(KeyboardDialogs, PropertyListAndItsValueBoxForAChange)
{
    ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 0), 1, 1, 0, 0.1, 2, 2), 1);
    Choose(Command::Select);
    user_.ExpectDialog("LOC_DLG").Press('0').Press(VK_TAB).Press('0').PressEnter();
    PressKey(VK_F2);
    user_.ExpectDialog("LOC_DLG").Press('9').Press(VK_TAB).Press('9').PressEnter();
    PressKey(VK_F2);
    ASSERT_TRUE(CurrentDrawing()->HasSelection());
    // The list opens with nothing checked and the focus on its first choice: Down checks the
    // second, Down again the third, Line Width.
    user_.ExpectDialog("EditTypeDlg").Press(VK_DOWN).Press(VK_DOWN).PressEnter();
    user_.ExpectDialog("Enter Line Width:").Press('3').PressEnter();
    PressKey('H', ControlKey);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_DOUBLE_EQ(static_cast<LineElement*>(MainElements()[0])->lineWidth, 3.0);
}

TEST_F(KeyboardDialogs, SymbolLibrariesChooseALibraryAndASymbolPastTheirIcons)
{
    const std::string folder = TempPath("program");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(QMAP_BINARY_DIR) + "/COUCH1.SYM", folder + "/COUCH1.SYM");
    MakeHelpFilePath((folder + "/qmap").c_str());
    // From Polygons two down is Furniture; from Chair, past the icons, two down is Couch.
    user_.ExpectDialog("SYMBOL").Press(VK_DOWN).Press(VK_DOWN).PressEnter();
    user_.ExpectDialog("FURNITURE").Press(VK_DOWN).Press(VK_DOWN).PressEnter();
    Choose(Command::SymbolLibraries);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_TRUE(CurrentDrawing()->HasFigure("COUCH1"));
    EXPECT_STREQ(PromptLine(1), "Select Insert position");
}
