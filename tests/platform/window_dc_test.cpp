// Device contexts of windows: the persistent context of a CS_OWNDC window, fresh ones of other
// windows, drawing that shows in the window's pixels, and surfaces replaced by a resize.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// Registers a class, then creates and shows a window of it. Messages are pumped before returning
// so that the first erase and paint are over and can't wipe what a test draws next. RegisterClass
// is not checked, so each test passes a class name of its own.
HWND MakeWindow(const char* className, UINT classStyle)
{
    WNDCLASS windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClass(&windowClass);
    HWND window = CreateWindow(className, "", WS_OVERLAPPEDWINDOW, 0, 0, 120, 90, nullptr, nullptr,
                               ProgramInstance());
    ShowWindow(window, SW_SHOW);
    PumpMessages();
    return window;
}

}   // namespace

TEST(WindowDC, OwnContextKeepsItsStateBetweenUses)
{
    HWND window = MakeWindow("OwnDC", CS_OWNDC);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    // Extents take effect only in a scalable mapping mode, so MM_ANISOTROPIC is set first. Equal
    // window and viewport extents map one logical unit to one pixel.
    SetWindowExt(dc, 32767, 32767);
    SetViewportExt(dc, 32767, 32767);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    HDC again = GetDC(window);
    // Releasing reports success but leaves the context alive: the same handle comes back with its
    // mapping mode, background mode and alignment as they were set.
    EXPECT_EQ(again, dc);
    EXPECT_EQ(GetMapMode(again), MM_ANISOTROPIC);
    EXPECT_EQ(GetBkMode(again), TRANSPARENT);
    EXPECT_EQ(GetTextAlign(again), TA_BASELINE);
    EXPECT_EQ(GetDeviceCaps(again, LOGPIXELSX), 96);
    ReleaseDC(window, again);
    DestroyWindow(window);
}

TEST(WindowDC, OtherWindowsGetAFreshContextEachTime)
{
    HWND window = MakeWindow("FreshDC", 0);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    SetBkMode(dc, TRANSPARENT);
    ReleaseDC(window, dc);
    HDC fresh = GetDC(window);
    // OPAQUE and MM_TEXT are the defaults of a new context. The TRANSPARENT set above must not
    // come through, even if the handle value should be the same.
    EXPECT_EQ(GetBkMode(fresh), OPAQUE);
    EXPECT_EQ(GetMapMode(fresh), MM_TEXT);
    ReleaseDC(window, fresh);
    DestroyWindow(window);
}

TEST(WindowDC, ContextsFromGetDCAreReleasedNotDeleted)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // DeleteDC refuses a context that came from GetDC and leaves it usable, so the ReleaseDC after
    // it still succeeds.
    EXPECT_FALSE(DeleteDC(screen));
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

    HWND window = MakeWindow("GoneDC", 0);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(DeleteDC(dc));
    DestroyWindow(window);   // the context outlives its window and draws nothing now
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    // This context came from GetDC on a window without CS_OWNDC, so it still has to be released
    // after the window is gone.
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST(WindowDC, DrawingShowsInTheWindowAndFollowsAResize)
{
    HWND window = MakeWindow("DrawDC", CS_OWNDC);
    HDC dc = GetDC(window);
    MoveTo(dc, 0, 10);
    LineTo(dc, 50, 10);
    // With a null brush the ellipse is only an outline, and its box starts at y 20, clear of the
    // line at y 10.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 10, 20, 40, 50);   // through the painter as well
    ReleaseDC(window, dc);
    WindowPixels pixels = ReadWindowPixels(window);
    ASSERT_GT(pixels.width, 50);
    EXPECT_EQ(pixels.At(20, 10), RGB(0, 0, 0));
    // LineTo leaves out its end point: the line covers x 0 to 49, so x 50 keeps the white
    // background.
    EXPECT_EQ(pixels.At(50, 10), RGB(255, 255, 255));

    UserResizes(window, 300, 200);
    // The resize arrives through messages, so the window has its new surface only after this pump.
    PumpMessages();
    dc = GetDC(window);
    // This operation gives NOT (pen XOR screen). A black pen turns white to black, so the pixel
    // check also shows that the area beyond the old 120 by 90 was white.
    SetROP2(dc, R2_NOTXORPEN);
    MoveTo(dc, 0, 150);
    LineTo(dc, 250, 150);
    // An own context keeps its state after release, so the raster operation is put back by hand.
    SetROP2(dc, R2_COPYPEN);
    ReleaseDC(window, dc);
    pixels = ReadWindowPixels(window);
    ASSERT_GT(pixels.width, 250);
    EXPECT_EQ(pixels.At(240, 150), RGB(0, 0, 0));
    DestroyWindow(window);
}

TEST(WindowDC, BeginPaintHandsOutTheContextAndDestroyingForgetsIt)
{
    HWND window = MakeWindow("PaintDC", CS_OWNDC);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(dc, nullptr);
    HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
    HBRUSH old = SelectObject(dc, cyan);
    Rectangle(dc, 0, 0, 30, 30);
    SelectObject(dc, old);
    DeleteObject(cyan);
    EndPaint(window, &paint);
    EXPECT_EQ(ReadWindowPixels(window).At(10, 10), RGB(0, 255, 255));
    // x 0 is the rectangle's left edge, drawn with the black pen of the context; the cyan brush
    // fills only what lies inside.
    EXPECT_EQ(ReadWindowPixels(window).At(0, 10), RGB(0, 0, 0));
    DestroyWindow(window);
    EXPECT_EQ(ReleaseDC(window, dc), 0) << "the window's context went with it";
}

TEST(WindowDC, CopyWindowPixelsIntoABitmap)
{
    HWND window = MakeWindow("CopyDC", CS_OWNDC);
    HDC dc = GetDC(window);
    SetPixel(dc, 5, 6, RGB(10, 20, 30));
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 20);
    HBITMAP previous = SelectObject(memory, bitmap);
    // Source and destination are both 20 by 20, so nothing is scaled and the pixel at (5, 6) lands
    // on the same place in the bitmap.
    EXPECT_TRUE(StretchBlt(memory, 0, 0, 20, 20, dc, 0, 0, 20, 20, SRCCOPY));
    EXPECT_EQ(GetPixel(memory, 5, 6), RGB(10, 20, 30));
    // The bitmap has to leave the memory context before it can be deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
