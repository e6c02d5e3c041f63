// Whole-program sessions of Cut, Copy, Paste and Copy Bitmap through the desktop's clipboard.
#include <vector>

#include "app/clipboard_commands.h"
#include "app/modes.h"
#include "app/prompt_pane.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_commands.h"

namespace {

// Drives the clipboard commands by typed points and checks the drawing's elements, the menu state,
// the prompt and the clipboard itself. A point or warning is announced first and the right click
// that meets it follows, so the order within each helper matters. Copy and Cut work on the
// selection that SelectedLine makes. Pasted elements join the end of the element list, which is
// where LastLine looks.
class ClipboardCommands : public FrameSession {
protected:
    // Draws a line from (1, 1) to (2, 3) and selects it with a typed window around it.
    LineElement& SelectedLine()
    {
        // The typed window from (0, 0) to (4, 4) encloses the whole line, both ends included.
        CurrentDrawing()->AddLine(0, 0, 1, 1, 0, 0.0, 2, 3);
        auto& line = *static_cast<LineElement*>(MainElements().back());
        Choose(Command::Select);
        ExpectTypedPoint("0", "0");
        RightClick();
        ExpectTypedPoint("4", "4");
        RightClick();
        return line;
    }
    // A command that takes one typed point, and the warning it then shows, if any.
    void ChooseWithPoint(WORD command, const char* x, const char* y, const char* warning = nullptr)
    {
        Choose(command);
        ExpectTypedPoint(x, y);
        // Must be announced before the click, because that click completes the command and brings
        // up the box.
        if (warning)
            user_.ExpectMessageBox(warning, "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
        RightClick();
    }
    void PasteAt(const char* x, const char* y)
    {
        ExpectTypedPoint(x, y);
        RightClick();
    }
    LineElement& LastLine() { return *static_cast<LineElement*>(MainElements().back()); }
};

TEST_F(ClipboardCommands, CopyAtOnePointPastesAtAnotherAndPasteStaysUntilEnd)
{
    SelectedLine();
    EXPECT_TRUE(MenuState(Command::Paste) & MF_GRAYED);
    ChooseWithPoint(Command::Copy, "5", "5");
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_FALSE(MenuState(Command::Paste) & MF_GRAYED);

    Choose(Command::Paste);
    EXPECT_STREQ(PromptLine(1), "Select paste alignment point");
    PasteAt("15", "5");
    // A paste moves the elements by the paste point minus the copy point: (15, 5) - (5, 5) = (10,
    // 0), so (1, 1) becomes (11, 1) and (2, 3) becomes (12, 3).
    EXPECT_EQ(LastLine().origin, WorldPoint(11, 1));
    EXPECT_EQ(LastLine().endPoint, WorldPoint(12, 3));
    PasteAt("5", "15");
    // The shift still counts from the copy point, not from the previous paste: (5, 15) - (5, 5) =
    // (0, 10).
    EXPECT_EQ(LastLine().origin, WorldPoint(1, 11));
    EXPECT_EQ(MainElements().size(), 3u);
    EXPECT_EQ(CurrentMode(), PasteMode);
    // Paste asks for another point after each one placed; button 103 of the point box ends the
    // mode.
    user_.ExpectDialog("LOC_DLG").Click(103);
    RightClick();
    EXPECT_EQ(CurrentMode(), nullptr);
    EXPECT_STREQ(PromptLine(1), "");

    // Each paste is one step of undo.
    Choose(Command::Undo);
    // Undo marks the element erased but leaves it in the list, so the last entry is still the
    // second paste.
    EXPECT_TRUE(LastLine().IsErased());
}

TEST_F(ClipboardCommands, CutThenPasteAtTheSamePointPutsNewElementsWhereTheOldWere)
{
    LineElement& line = SelectedLine();
    ChooseWithPoint(Command::Cut, "0", "0");
    // The cut line is likewise only marked erased, which keeps this reference usable for the
    // comparison below.
    EXPECT_TRUE(line.IsErased());
    EXPECT_TRUE(MenuState(Command::Cut) & MF_GRAYED) << "the cut selection is gone";
    ChooseWithPoint(Command::Paste, "0", "0");
    // With equal cut and paste points the coordinates cannot tell old from new, so the addresses
    // are compared.
    EXPECT_NE(&LastLine(), &line);
    EXPECT_FALSE(LastLine().IsErased());
    EXPECT_EQ(LastLine().origin, WorldPoint(1, 1));
    EXPECT_EQ(LastLine().endPoint, WorldPoint(2, 3));
}

TEST_F(ClipboardCommands, FailuresSayWhatCouldNotBeDone)
{
    // Nothing selected (the item is grey, but the command can still come by its number).
    ChooseWithPoint(Command::Copy, "0", "0", "Could not perform copy operation");
    ChooseWithPoint(Command::Cut, "0", "0", "Could not perform cut operation");

    // Another program has replaced the drawing on the clipboard.
    SelectedLine();
    ChooseWithPoint(Command::Copy, "0", "0");
    // The copy before this made a paste possible; replacing the clipboard's content takes that
    // away again.
    CopyTextAsAnotherProgram("a note");
    EXPECT_TRUE(MenuState(Command::Paste) & MF_GRAYED);
    ChooseWithPoint(Command::Paste, "0", "0", "Could not perform paste operation");
    EXPECT_EQ(CurrentMode(), nullptr);
    // The failed paste leaves the other program's text in place.
    EXPECT_EQ(ClipboardText(), "a note");
}

TEST_F(ClipboardCommands, CopyBitmapPutsTheRectangleOnTheClipboardAsAPicture)
{
    CurrentDrawing()->AddLine(0, 0, 1, 1, 0, 0.0, 2, 3);
    Choose(Command::CopyBitmap);
    EXPECT_STREQ(PromptLine(1), "Select first corner of bitmap area");
    ExpectTypedPoint("1", "1");
    RightClick();
    // The same corner twice spans no area, so the command warns and ends its mode.
    ExpectTypedPoint("1", "1");
    user_.ExpectMessageBox("Invalid window!", "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
    RightClick();
    EXPECT_EQ(CurrentMode(), nullptr);

    Choose(Command::CopyBitmap);
    ExpectTypedPoint("0", "0");
    RightClick();
    ExpectTypedPoint("3", "4");
    RightClick();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ClipboardPictureSize(width, height));
    // Drawing units covered by 100 pixels, which turns the 3 by 4 unit rectangle into pixels: were
    // it 10 units, the width would be 3 / 10 * 100 = 30. The tolerance absorbs rounding at the
    // edges.
    const double perPixel = DrawingX({100, 0}) - DrawingX({0, 0});
    EXPECT_NEAR(width, 3 / perPixel * 100, 1.5);
    EXPECT_NEAR(height, 4 / perPixel * 100, 1.5);
    int black = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            black += ClipboardPicturePixel(x, y) == RGB(0, 0, 0);
    EXPECT_GT(black, 20) << "the line shows in the picture";
}

}  // namespace
