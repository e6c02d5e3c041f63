// Cursors and icons: system and program resources, the current cursor and display count, the
// pointer position, the class cursor taking over when the pointer moves.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/testing.h"
#include "window_fixture.h"

namespace {

// An 11 x 11 empty square around the hot spot (15, 15), everything else transparent.
constexpr CursorResource PickBox()
{
    // Both masks start as zeros, and a pixel with a 0 bit in each is drawn black. Without the fill
    // below, the whole 32 x 32 cursor would be a black block. 128 bytes are 32 rows of 4.
    CursorResource cursor{{15, 15}, {}, {}};
    for (int i = 0; i < 128; ++i)
        cursor.andMask[i] = 0xFF;
    // Clearing the AND bit while the XOR bit stays 0 makes a black pixel. The highest bit of a
    // byte is its leftmost pixel: (10, 10) lies in byte 10 * 4 + 10 / 8 = 41 under the bit 0x80 >>
    // 2 = 0x20.
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 20; ++x)
            if (y == 10 || y == 20 || x == 10 || x == 20)
                cursor.andMask[y * 4 + x / 8] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
    return cursor;
}
constexpr CursorResource kPickBox = PickBox();

// Each letter in the rows stands for a palette colour; '.' needs no entry here, and kIcon still
// loads.
constexpr IconColour kPalette[] = {{'#', RGB(0, 0, 0)}, {'r', RGB(255, 0, 0)}};
constexpr const char* kRows[] = {"#r.", ".#r"};
constexpr IconResource kIcon{3, 2, kPalette, kRows};
constexpr IconResource kBadIcon{3, 5, kPalette, kRows};   // says 5 rows, has 2

// Handles are compared directly, since a second load of the same cursor must answer the same
// handle. "QMAPSEL" is looked up once before its registration, when it must be null, and then by a
// lower-case name, which must find it too.
TEST(Cursors, SystemAndProgramCursorsLoadOnceEach)
{
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_CROSS), cross);
    EXPECT_NE(LoadCursor(nullptr, IDC_WAIT), cross);
    EXPECT_EQ(LoadCursor(nullptr, "#NOSUCH"), nullptr);
    EXPECT_EQ(LoadCursor(ProgramInstance(), "QMAPSEL"), nullptr);
    ASSERT_TRUE(RegisterCursorResource("QMAPSEL", kPickBox));
    HCURSOR pick = LoadCursor(ProgramInstance(), "qmapsel");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(CursorFromHandleNumber(CursorHandleNumber(pick)), pick);
}

namespace {

// Row 2 holds each kind of pixel: black at x 2 and 9, white at 4, inverting at 8.
constexpr CursorResource FourKinds()
{
    CursorResource cursor{{0, 0}, {}, {}};
    for (int i = 0; i < 128; ++i)
        cursor.andMask[i] = 0xFF;
    const auto bit = [](int x) { return static_cast<BYTE>(0x80 >> (x % 8)); };
    // Black needs both bits 0 and white needs AND 0 with XOR 1. Bits 2 and 4 are 0x20 and 0x08, so
    // AND byte 8 becomes 0xD7, and XOR byte 8 gets 0x08 for the white pixel alone.
    cursor.andMask[2 * 4] &= static_cast<BYTE>(~(bit(2) | bit(4)));
    cursor.xorMask[2 * 4] |= bit(4);
    cursor.andMask[2 * 4 + 1] &= static_cast<BYTE>(~bit(9));
    // Pixel 8 keeps its AND bit at 1, and with XOR 1 that inverts the screen. It touches the black
    // pixel 9, so the test can see which of halo and black wins.
    cursor.xorMask[2 * 4 + 1] |= bit(8);
    return cursor;
}
constexpr CursorResource kFourKinds = FourKinds();

}  // namespace

TEST(Cursors, InvertingPixelsShowBlackWithAWhiteHalo)
{
    ASSERT_TRUE(RegisterCursorResource("FOURKIND", kFourKinds));
    const std::vector<std::string> picture = CursorPicture(LoadCursor(ProgramInstance(), "FOURKIND"));
    ASSERT_EQ(picture.size(), 32u);
    EXPECT_EQ(picture[0].substr(0, 12), "............");
    EXPECT_EQ(picture[1].substr(0, 12), ".......ooo..");
    // Pixel 8 is the inverting one, shown black, and its halo covers the neighbours at x 7 to 9 in
    // rows 1 to 3. Here x 7 turns white while x 9 stays black; the 'o' at x 4 is the cursor's own
    // white pixel.
    EXPECT_EQ(picture[2].substr(0, 12), "..#.o..o##..") << "the halo never covers black";
    EXPECT_EQ(picture[3].substr(0, 12), ".......ooo..");
    EXPECT_EQ(picture[4].substr(0, 12), "............");
}

TEST(Cursors, SetCursorAnswersThePreviousAndShowCursorCounts)
{
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // Other cases may have left another cursor set, so a known one goes in before any answer is
    // compared.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(SetCursor(arrow), wait);
    // ShowCursor answers the count after the change. The calls run 1, 0, -1, 0, so the count ends
    // where it began and later cases find it unchanged.
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST(Cursors, CursorPositionIsKeptInScreenPixels)
{
    HWND window = CreateRecorder();
    ShowWindow(window, SW_SHOW);
    // The client corner is turned into screen coordinates first, so the position set lies in the
    // window wherever the window was placed.
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    EXPECT_TRUE(SetCursorPos(corner.x + 150, corner.y + 100));
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at.x, corner.x + 150);
    EXPECT_EQ(at.y, corner.y + 100);
}

TEST(Cursors, ClassCursorShowsWhenThePointerNextMoves)
{
    HWND window = CreateRecorder();   // class cursor: the cross
    ShowWindow(window, SW_SHOW);
    RegisterCursorResource("PICK", kPickBox);
    HCURSOR pick = LoadCursor(ProgramInstance(), "PICK");
    // A class word is too narrow to be relied on for a handle, so the class keeps the cursor's
    // handle number. The answer is the number that was there before, here the cross.
    const WORD old = SetClassWord(window, GCW_HCURSOR, CursorHandleNumber(pick));
    EXPECT_EQ(CursorFromHandleNumber(old), LoadCursor(nullptr, IDC_CROSS));
    EXPECT_EQ(GetClassWord(window, GCW_HCURSOR), CursorHandleNumber(pick));
    // The wait cursor makes the current cursor differ from the new class cursor. Changing the
    // class alone must not show it; only the pointer's move below may.
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    EXPECT_NE(GetCursor(), pick);
    UserMovesPointer(window, POINT{20, 20});
    EXPECT_EQ(GetCursor(), pick);
}

TEST(Cursors, IconsLoadFromCharacterRows)
{
    ASSERT_TRUE(RegisterIconResource("AAAQMAP", kIcon));
    // Registering accepts the icon with the wrong row count. The mismatch comes out at LoadIcon,
    // which answers null just as for a name nobody registered.
    ASSERT_TRUE(RegisterIconResource("BROKEN", kBadIcon));
    HICON icon = LoadIcon(ProgramInstance(), "AAAQMAP");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(ProgramInstance(), "aaaqmap"), icon);
    EXPECT_EQ(IconFromHandleNumber(IconHandleNumber(icon)), icon);
    EXPECT_EQ(LoadIcon(ProgramInstance(), "BROKEN"), nullptr);
    EXPECT_EQ(LoadIcon(ProgramInstance(), "MISSING"), nullptr);
    EXPECT_NE(LoadIcon(nullptr, IDI_QUESTION), nullptr);
}

}  // namespace

namespace {

// Paints as a long drawing does: the busy cursor first, then (when slow) drawing that takes more
// than 100 ms through a display list, then the cursor of before; notes what showed meanwhile.
bool slowPaint = false;
// Written by BusyPainter during a paint and read by the test after SendMessage has returned.
HCURSOR shownWhileBusy = nullptr;

LRESULT BusyPainter(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    // The paint is begun and ended at once, which settles the update region. The slow drawing then
    // uses a context of its own from GetDC.
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    const HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (slowPaint) {
        // 120 ms is just past the limit of 100 ms, so the drawing that follows finds the paint
        // already late.
        LetTimePass(120);
        const HDC dc = GetDC(window);
        BeginDisplayList(dc);
        MoveTo(dc, 0, 0);
        LineTo(dc, 50, 50);
        EndDisplayList(dc);
        ReleaseDC(window, dc);
    }
    // Must be read before the old cursor is put back, or the busy cursor could never be noted.
    shownWhileBusy = CursorShownIn(window);
    SetCursor(before);
    return 0;
}

}  // namespace

TEST(Cursors, APaintShowsTheBusyCursorOnlyOnceItHasTakenATenthOfASecond)
{
    WNDCLASS windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = BusyPainter;
    windowClass.hInstance = ProgramInstance();
    windowClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
    windowClass.lpszClassName = "BusyPainter";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    display_list_testing::SetBands(2);   // the slow paint draws through a list on any machine
    HWND window = CreateWindow("BusyPainter", "", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                               ProgramInstance());
    ShowWindow(window, SW_SHOW);
    // The move brings the class cursor into the window, so both paints start from the cross.
    UserMovesPointer(window, POINT{20, 20});
    const HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    ASSERT_EQ(CursorShownIn(window), cross);
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "quick");
        slowPaint = slow;
        // SendMessage runs the paint to its end before it returns, so shownWhileBusy belongs to
        // this round. In the quick round the cross must have stayed, although BusyPainter did call
        // SetCursor with the wait cursor.
        SendMessage(window, WM_PAINT, 0, 0);
        EXPECT_EQ(shownWhileBusy, slow ? LoadCursor(nullptr, IDC_WAIT) : cross);
        EXPECT_EQ(CursorShownIn(window), cross);   // put back after the paint
    }
    DestroyWindow(window);
}
