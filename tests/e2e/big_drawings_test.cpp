// Big drawings in the whole program: a drawing of a million elements opens without arena
// numbers on the command line and paints on all cores as it paints one call after the other,
// and undoing a line leaves the lines it crossed whole.
#include <algorithm>
#include <filesystem>
#include <string>

#include "db/arena_command_line.h"
#include "db/element.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "frame_session.h"
#include "lines_drawing.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "render/screen_render.h"
#include "res/qmap_commands.h"

class BigDrawings : public FrameSession {};

TEST_F(BigDrawings, AMillionElementDrawingOpensWithoutArenaArguments)
{
    const std::string path = TempPath("million.qm1");
    WriteLinesDrawing(path, 1000000);
    display_list_testing::SetBands(11);   // band edges on every machine
    user_.ExpectOpenFile(path);
    Choose(Command::Open);
    EXPECT_EQ(MainElements().size(), 1000000u);
    // Something of it shows, painted on all cores as one call after the other paints it.
    const std::vector<COLORREF> pixels = Pixels();
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255)),
              static_cast<std::ptrdiff_t>(pixels.size()));
    const HDC dc = GetDC(window_);
    RECT client;
    GetClientRect(window_, &client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    DPtoLP(dc, corners, 2);
    PaintMainOnDevice(dc, *CurrentDrawing(), corners, PaintWay::OneByOne);
    ReleaseDC(window_, dc);
    EXPECT_EQ(ChangedPixels(pixels), 0);
}

TEST_F(BigDrawings, UndoOfALineLeavesTheThreeItCrossedWhole)
{
    const POINT tops[] = {{150, 60}, {200, 60}, {250, 60}};
    for (const POINT& top : tops) {
        Choose(Command::Line);
        Click(top);
        MoveTo(POINT{top.x, 240});
        Click(POINT{top.x, 240});
    }
    Choose(Command::Line);   // ends the last chain
    const std::vector<COLORREF> threeLines = Pixels();
    Click(POINT{100, 150});
    MoveTo(POINT{300, 150});
    Click(POINT{300, 150});
    ASSERT_GT(ChangedPixels(threeLines), 100);
    Choose(Command::Undo);
    EXPECT_EQ(ChangedPixels(threeLines), 0);
}

TEST_F(BigDrawings, ADrawingBeyondAnArenaTheCommandLineFixedGetsTheMemoryMessage)
{
    ArenaParameters fixed;
    fixed.given = true;   // 51200 x 100, as "51200 100" on the command line
    SetDrawingArena(fixed);
    const std::string path = TempPath("big.qm1");
    WriteLinesDrawing(path, 100000);
    const auto before = std::filesystem::file_size(path);
    user_.ExpectOpenFile(path);
    user_.ExpectMessageBox("Memory table overflow.\nSave your drawing!", "Quillmap", MB_ICONEXCLAMATION | MB_OK, IDOK)
        .ExpectMessageBox("Cannot read file " + path + " from disk", "Quillmap", MB_ICONEXCLAMATION | MB_OK, IDOK);
    Choose(Command::Open);
    EXPECT_TRUE(MainElements().empty());   // an empty untitled drawing remains
    EXPECT_EQ(std::filesystem::file_size(path), before);
}
