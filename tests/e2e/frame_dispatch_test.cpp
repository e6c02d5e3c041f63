// Dispatch on the real frame: modes and the commands that end them, resizing, the key
// sequence, the frame's own commands, help and the start-up's command line.
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/drawing_commands.h"
#include "app/frame_keys.h"
#include "app/frame_state.h"
#include "app/help_path.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "app/qmap_start.h"
#include "db/element.h"
#include "db/figure.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "db/stored_record.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/program.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "res/qmap_cursor.h"
#include "settings/current_settings.h"

namespace {

// Sends menu commands, keys and mouse messages to a real frame and checks what they do to the
// running mode, the screen, the settings and the dialogs. A mode is a function that the frame
// passes events to until it ends; some commands leave it running, others cancel it first. Dialog
// answers are queued before the command that opens the dialog, since the command doesn't return
// until the dialog is closed. The last two groups need no session: one checks how the help path is
// built, the other starts the frame itself.
class Dispatch : public FrameSession {
protected:
    // Keys reach the sequence only while the pointer is over the client area.
    void PointerInside() { MoveTo(kP1); }
    // Sends key-down messages straight to the window, without key-ups and without passing through
    // the accelerators, then pumps what they left waiting. The order of the list is the order of
    // the sequence.
    void Keys(std::initializer_list<WORD> keys)
    {
        for (WORD key : keys)
            SendMessage(window_, WM_KEYDOWN, key, 0);
        Pump();
    }
    void ExpectHiddenBox()
    {
        user_.ExpectMessageBox("Quillmap: lines by hand.", "", MB_OK | MB_ICONEXCLAMATION, IDOK);
    }
};

// Saved pixel copies serve as references: ChangedPixels compares the present screen with the copy
// it is given, so each copy must be taken before the step it is to judge.
TEST_F(Dispatch, SettingsCommandKeepsTheModeAndItsBandAndOthersEndIt)
{
    Choose(Command::Line);
    ASSERT_EQ(CurrentMode(), LineMode);
    Click(kP1);
    const auto withoutBand = Pixels();
    MoveTo(kP2);
    const auto withBand = Pixels();
    ASSERT_GT(ChangedPixels(withoutBand), 0);
    user_.ExpectDialog("Enter cursor increment:").Type(102, "12").Click(IDOK);
    Choose(Command::CursorIncrement);
    EXPECT_EQ(CurrentMode(), LineMode);
    EXPECT_EQ(CursorIncrement(), 12);
    EXPECT_EQ(ChangedPixels(withBand), 0) << "the band stays on screen";
    EXPECT_STREQ(PromptLine(1), "Select second point");
    // The running line goes on from its first point.
    MoveTo(kP3);
    // The second click completes the line. Its origin still being kP1 shows that the dialog did
    // not make the mode forget its first point.
    Click(kP3);
    ASSERT_EQ(MainElements().size(), 1u);
    EXPECT_DOUBLE_EQ(MainElements()[0]->origin.GetX(), DrawingX(kP1));

    MoveTo(kP2);
    const auto secondBand = Pixels();
    Choose(Command::ZoomExtents);
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_STREQ(PromptLine(1), "");
    EXPECT_GT(ChangedPixels(secondBand), 0) << "the band is erased";
}

// A mode that notes what it was sent and keeps running until it is cancelled.
struct SentEvent {
    UINT event;
    WPARAM wParam;
    LPARAM lParam;
};
// The mode is a plain function and can't carry state of its own, so its notes live here. They
// outlast a test, which must therefore clear them before it begins.
std::vector<SentEvent> sentToMode;

// The result says whether the mode goes on: 0 in reply to UM_CANCEL ends it, 1 for anything else
// keeps it.
LRESULT RecordingMode(HWND, UINT event, WPARAM wParam, LPARAM lParam)
{
    sentToMode.push_back(SentEvent{event, wParam, lParam});
    return event == UM_CANCEL ? 0 : 1;
}

TEST_F(Dispatch, ModeHearsRepaintsAndIsCancelledByTheNextCommand)
{
    sentToMode.clear();
    SetCurrentMode(RecordingMode);
    // Invalidating just marks the area; the repaint, and the UM_REPAINTED that follows it, come
    // with the pump.
    InvalidateRect(window_, nullptr, TRUE);
    Pump();
    // Stops the test here if nothing was noted, because back() on an empty vector is undefined.
    ASSERT_FALSE(sentToMode.empty());
    EXPECT_EQ(sentToMode.back().event, UM_REPAINTED);
    EXPECT_EQ(CurrentMode(), RecordingMode);
    SendMessage(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(30, 40));
    EXPECT_EQ(sentToMode.back().event, WM_LBUTTONDOWN);
    // The position arrives packed as it was sent, x in the low word and y in the high one: 40 *
    // 65536 + 30 = 2621470.
    EXPECT_EQ(sentToMode.back().lParam, MAKELPARAM(30, 40));
    user_.ExpectDialog("ChooseColor").PressEscape();
    Choose(Command::LineColor);   // a settings command: no cancel
    EXPECT_EQ(CurrentMode(), RecordingMode);
    Choose(Command::ZoomExtents);
    EXPECT_EQ(CurrentMode(), nullptr);
    // Looking at the last note also shows that the redraw caused by the zoom did not reach the
    // mode after its cancel.
    EXPECT_EQ(sentToMode.back().event, UM_CANCEL);
    EXPECT_EQ(sentToMode.back().wParam, 0);
    EXPECT_EQ(sentToMode.back().lParam, 0);
}

TEST_F(Dispatch, UndoTakesBackTheLastEdit)
{
    ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 0), 1, 1, 0, 0, 4, 5), 1);
    EXPECT_FALSE(MenuState(Command::Undo) & MF_GRAYED);
    const Figure* main = CurrentDrawing()->FindFigure("MAIN");
    PressKey('Z', ControlKey);
    // Undoing an addition marks the record as erased and leaves its node in the list, which is why
    // FirstNode can still be followed.
    EXPECT_TRUE(main->elements.FirstNode()->record->IsErased());
    EXPECT_FALSE(CurrentDrawing()->HasUndo());
    EXPECT_TRUE(MenuState(Command::Undo) & MF_GRAYED);
}

TEST_F(Dispatch, CursorIncrementKeepsItsValueUnlessAboveZero)
{
    // Zero, a negative number and text without a number each leave the starting value of 5, even
    // though the dialog is closed with OK.
    for (const char* typed : {"0", "-4", "abc"}) {
        user_.ExpectDialog("Enter cursor increment:").Type(102, typed).Click(IDOK);
        Choose(Command::CursorIncrement);
        EXPECT_EQ(CursorIncrement(), 5) << typed;
    }
    // 9 would be accepted with OK, so it is the Cancel that keeps the 5.
    user_.ExpectDialog("Enter cursor increment:").Type(102, "9").Click(IDCANCEL);
    Choose(Command::CursorIncrement);
    EXPECT_EQ(CursorIncrement(), 5);
}

TEST_F(Dispatch, ResizingEndsTheModeAndMinimisingDoesNot)
{
    Choose(Command::Line);
    UserMinimizes(window_);
    Pump();
    SendMessage(window_, WM_SIZE, SIZE_MINIMIZED, 0);   // as Windows reports it, whatever Qt did
    EXPECT_EQ(CurrentMode(), LineMode);
    UserRestores(window_);
    Pump();
    // Chosen again so that the resize below meets a running mode, whatever the restore did to the
    // first one.
    Choose(Command::Line);
    ResizeClient(600, 420);
    EXPECT_EQ(CurrentMode(), nullptr);
}

TEST_F(Dispatch, EnterCoordinatesWithoutAModeDoesNothing)
{
    // With no dialog queued and none seen, both the menu command and its F2 key are shown to stop
    // before opening the box.
    Choose(Command::EnterCoordinates);   // no coordinate box may appear
    EXPECT_EQ(user_.Seen().size(), 0u);
    PressKey(VK_F2);
    EXPECT_EQ(user_.Seen().size(), 0u);
}

TEST_F(Dispatch, EnterCoordinatesReachesTheRunningMode)
{
    Choose(Command::Line);
    // Cancelling the coordinate box gives up the typed point, not the mode that asked for it.
    user_.ExpectDialog("LOC_DLG").Click(IDCANCEL);
    Choose(Command::EnterCoordinates);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_EQ(CurrentMode(), LineMode);
}

TEST_F(Dispatch, CtrlShiftGShowsTheHiddenBox)
{
    PointerInside();
    ExpectHiddenBox();
    Keys({VK_CONTROL, VK_SHIFT, 'G'});
    EXPECT_EQ(user_.Pending(), 0);
    // The finished sequence returns to its start state, so the box needs the full sequence to show
    // again.
    EXPECT_EQ(KeySequenceState(), 0);
}

TEST_F(Dispatch, OtherKeysLeaveTheSequenceAndASecondCtrlBreaksIt)
{
    PointerInside();
    ExpectHiddenBox();
    // The X between Shift and G is ignored, so the box still appears.
    Keys({VK_CONTROL, VK_SHIFT, 'X', 'G'});
    EXPECT_EQ(user_.Pending(), 0);
    Keys({VK_CONTROL, VK_CONTROL, VK_SHIFT, 'G'});   // nothing may appear
    // Order matters: a Shift pressed before Ctrl doesn't count. The one box seen is that of the
    // first sequence.
    Keys({VK_SHIFT, VK_CONTROL, 'G'});
    EXPECT_EQ(user_.Seen().size(), 1u);
}

TEST_F(Dispatch, ElementSnapSetsTheModeAndThePickBoxCursor)
{
    user_.ExpectDialog("ElemSnapDlg").Click(102).Click(IDOK);
    Choose(Command::ElementSnap);
    EXPECT_EQ(Settings().SnapMode, SnapModeCode::kEnd);
    // The class word holds a 16-bit number, not a cursor handle, so it is turned back into a
    // handle before the comparison.
    EXPECT_EQ(CursorFromHandleNumber(GetClassWord(window_, GCW_HCURSOR)),
              LoadCursor(ProgramInstance(), kSnapCursorName));
    // The pick box: an 11 x 11 black outline round the hot spot (15, 15), white on both sides.
    const auto box = CursorPicture(LoadCursor(ProgramInstance(), kSnapCursorName));
    // Guards the row indexes below. The 15 columns cut from column 8 are centred on the hot spot:
    // the outline runs from 15 - 5 = 10 to 15 + 5 = 20, with white at 9 and 21 outside it and at
    // 11 and 19 inside.
    ASSERT_EQ(box.size(), 32u);
    EXPECT_EQ(box[9].substr(8, 15), ".ooooooooooooo.");
    EXPECT_EQ(box[10].substr(8, 15), ".o###########o.");
    EXPECT_EQ(box[11].substr(8, 15), ".o#ooooooooo#o.");
    EXPECT_EQ(box[15].substr(8, 15), ".o#o.......o#o.");
    EXPECT_EQ(box[20].substr(8, 15), ".o###########o.");
    EXPECT_EQ(box[21].substr(8, 15), ".ooooooooooooo.");
    // Starts at 1 so that the 0 expected later must have been read from the dialog. It shows that
    // the box opens with the stored snap mode, not with button 101 checked; the click on 104 is
    // then dropped by Cancel.
    UINT none = 1;
    user_.ExpectDialog("ElemSnapDlg").ReadCheck(101, &none).Click(104).Click(IDCANCEL);
    Choose(Command::ElementSnap);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(Settings().SnapMode, SnapModeCode::kEnd);
    user_.ExpectDialog("ElemSnapDlg").Click(101).Click(IDOK);
    Choose(Command::ElementSnap);
    EXPECT_EQ(CursorFromHandleNumber(GetClassWord(window_, GCW_HCURSOR)),
              LoadCursor(nullptr, IDC_CROSS));
}

TEST_F(Dispatch, AboutBoxClosesOnlyWithItsButton)
{
    // Starts false, so the test fails too if the inspection never runs. The steps run in the order
    // they are chained, which puts the look between Escape and the button.
    bool openAfterEscape = false;
    user_.ExpectDialog("AboutBox")
        .PressEscape()
        .Inspect([&](HWND dialog) { openAfterEscape = IsWindow(dialog); })
        .Click(IDOK);
    Choose(Command::About);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(user_.Pending(), 0);
}

TEST_F(Dispatch, HelpWithoutItsFileSaysSo)
{
    // Points the help path into the test's own folder, where no such file has been written.
    MakeHelpFilePath(TempPath("qmap").c_str());
    user_.ExpectMessageBox(std::string("Cannot open help file ") + HelpFilePath(), "Quillmap",
                           MB_OK | MB_ICONEXCLAMATION, IDOK);
    PressKey(VK_F1);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_FALSE(HelpWindowShown());
}

TEST_F(Dispatch, HelpShowsTheFileAndQuitsWithTheProgram)
{
    MakeHelpFilePath(TempPath("qmap").c_str());
    // The unnamed stream closes at the end of this statement, so the file is complete before Help
    // reads it.
    std::ofstream(HelpFilePath()) << "<html><body><h1>Quillmap Help</h1></body></html>";
    Choose(Command::Help);
    EXPECT_TRUE(HelpWindowShown());
    EXPECT_NE(HelpWindowText().find("Quillmap Help"), std::string::npos);
    Choose(Command::Exit);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_FALSE(HelpWindowShown());
}

TEST(HelpPath, FolderOfTheProgramFile)
{
    struct Case {
        const char* program;
        const char* help;
    };
    // What stands up to the last slash, backslash or colon is kept and the rest is replaced by
    // qmap.hlp. A bare program name has no folder and gives the bare help name.
    const Case cases[] = {
        {"/opt/quillmap/qmap",     "/opt/quillmap/qmap.hlp"},
        {"C:\\QMAP\\QMAP.EXE",     "C:\\QMAP\\qmap.hlp"},
        {"A:QMAP.EXE",             "A:qmap.hlp"},
        {"qmap",                   "qmap.hlp"},
    };
    for (const Case& c : cases) {
        MakeHelpFilePath(c.program);
        EXPECT_STREQ(HelpFilePath(), c.help) << c.program;
    }
    // The folder part is 1 + 250 + 1 = 252 characters, and the eight of qmap.hlp would make 260.
    // When the name doesn't fit, a single "?" takes its place after the folder.
    const std::string deep = "/" + std::string(250, 'd') + "/qmap";
    MakeHelpFilePath(deep.c_str());
    EXPECT_EQ(std::string(HelpFilePath()), deep.substr(0, 252) + "?");
}

TEST(StartUp, ShortCommandLinesGiveTheDefaultArena)
{
    HINSTANCE previous = nullptr;
    // One number alone is not a size and count pair, so "1024" gives the same arena as an empty
    // line.
    for (const char* line : {"1024", ""}) {
        // The second start is a second copy: it uses the class the first registered.
        HWND window = StartQmap(ProgramInstance(), previous, line, SW_SHOWNORMAL);
        previous = ProgramInstance();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(StorageArena::Instance().BlockSize(), 51200) << line;
        EXPECT_EQ(StorageArena::Instance().BlockCount(), 100) << line;
        DestroyWindow(window);
    }
}

}  // namespace
