// A small program built only on the platform layer: a window that paints through its device
// context, asks a question on a click and acts on the answer.
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr COLORREF kSquareColour = RGB(200, 30, 40);
int gAnswer = 0;

LRESULT DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(kSquareColour);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Rectangle(dc, 10, 10, 50, 50);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        gAnswer = MessageBox(window, "Paint it again?", "Demo", MB_YESNO | MB_ICONQUESTION);
        if (gAnswer == IDYES)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

HWND CreateDemoWindow()
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DemoWindowProc;
    wc.hInstance = ProgramInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_CROSS);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Demo";
    if (!RegisterClass(&wc))
        return nullptr;
    return CreateWindow("Demo", "Demo", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                        static_cast<HMENU>(nullptr), ProgramInstance());
}

}  // namespace

TEST(DemoWindow, PaintsThroughItsContextAndAnswersAScriptedQuestion)
{
    HWND window = CreateDemoWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    PumpMessages();

    WindowPixels pixels = ReadWindowPixels(window);
    ASSERT_GT(pixels.width, 60);
    EXPECT_EQ(pixels.At(30, 30), kSquareColour);   // the brush fills the interior
    EXPECT_EQ(pixels.At(10, 30), RGB(0, 0, 0));     // the default black pen draws the outline
    EXPECT_EQ(pixels.At(55, 55), RGB(255, 255, 255));

    SetWindowPixel(window, 30, 30, RGB(0, 0, 255));
    {
        ScriptedUser user;
        user.ExpectMessageBox("Paint it again?", "Demo", MB_YESNO | MB_ICONQUESTION, IDYES);
        UserClicks(window, POINT{100, 100});
        PumpMessages();
        EXPECT_EQ(user.Pending(), 0);
    }
    EXPECT_EQ(gAnswer, IDYES);
    EXPECT_TRUE(IsWindowEnabled(window));   // the owner is enabled again after the box
    EXPECT_EQ(ReadWindowPixels(window).At(30, 30), kSquareColour);
    DestroyWindow(window);
}
