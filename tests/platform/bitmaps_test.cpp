// Bitmaps: memory contexts, block transfers with scaling, monochrome bits, bitmap sizes.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform/gdi_canvas.h"

TEST(Bitmaps, BitBltCopiesPixelsBetweenContexts)
{
    Canvas source(30, 30);
    source.PaintPicture();
    Canvas dest(30, 30);
    // The block covers columns 5 to 14 and rows 6 to 13, so its last pixel (14, 13) comes from (2
    // + 9, 3 + 7) = (11, 10). Columns 4 and 15 lie just outside and must keep the canvas's white.
    ASSERT_TRUE(BitBlt(dest.dc(), 5, 6, 10, 8, source.dc(), 2, 3, SRCCOPY));
    EXPECT_EQ(GetPixel(dest.dc(), 5, 6), GetPixel(source.dc(), 2, 3));
    EXPECT_EQ(GetPixel(dest.dc(), 14, 13), GetPixel(source.dc(), 11, 10));
    EXPECT_EQ(GetPixel(dest.dc(), 15, 13), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dest.dc(), 4, 6), RGB(255, 255, 255));
}

TEST(Bitmaps, StretchBltScalesFromLogicalUnits)
{
    // The source maps two logical units to one pixel, as a window's mapping may.
    Canvas source(20, 20);
    source.PaintPicture();
    // The mode must be set before the extents, which MM_TEXT keeps fixed at 1:1.
    SetMapMode(source.dc(), MM_ANISOTROPIC);
    SetWindowExt(source.dc(), 2, 2);
    SetViewportExt(source.dc(), 1, 1);
    Canvas dest(40, 40);
    // The 20 x 20 source units are only 10 x 10 pixels under this mapping, so each source pixel
    // fills 2 x 2 pixels of the destination: (2, 4) shows source pixel (1, 2).
    ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 20, 20, source.dc(), 0, 0, 20, 20, SRCCOPY));
    // GetPixel takes logical coordinates as well. Back in MM_TEXT, the source is read below by
    // plain pixel positions.
    SetMapMode(source.dc(), MM_TEXT);
    EXPECT_EQ(GetPixel(dest.dc(), 0, 0), GetPixel(source.dc(), 0, 0));
    EXPECT_EQ(GetPixel(dest.dc(), 1, 1), GetPixel(source.dc(), 0, 0));
    EXPECT_EQ(GetPixel(dest.dc(), 2, 4), GetPixel(source.dc(), 1, 2));
    EXPECT_EQ(GetPixel(dest.dc(), 19, 19), GetPixel(source.dc(), 9, 9));
    EXPECT_EQ(GetPixel(dest.dc(), 20, 20), RGB(255, 255, 255));
}

TEST(Bitmaps, CopyWithinTheSameContextOverlapping)
{
    Canvas canvas(20, 4);
    canvas.PaintPicture();
    // The expected colours are read before the copy, which overwrites column 4.
    const COLORREF first = GetPixel(canvas.dc(), 0, 0);
    const COLORREF fifth = GetPixel(canvas.dc(), 4, 0);
    // Columns 0 to 9 move to 2 to 11. A plain left-to-right copy would overwrite columns 2 and 4
    // before reading them, and column 6 would end up with the colour of column 0.
    ASSERT_TRUE(BitBlt(canvas.dc(), 2, 0, 10, 4, canvas.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), first);
    EXPECT_EQ(GetPixel(canvas.dc(), 6, 0), fifth);
}

TEST(Bitmaps, GetObjectReportsTheSize)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 123, 45);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info;
    // On success GetObject returns the number of bytes it stored, here the full structure.
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 123);
    EXPECT_EQ(info.bmHeight, 45);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 10), nullptr);
    // The product is 2^40 pixels, more than 32-bit size arithmetic can hold.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr) << "refused, not allocated";
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(Bitmaps, MonochromeBitsAreRowsOfWords)
{
    // Each row is padded to a 16-bit word, so three pixels still take two bytes and the second row
    // starts at index 2. The highest bit is the leftmost pixel, and a set bit is white.
    const BYTE bits[] = {0xA0, 0x00, 0x40, 0x00};   // 3 x 2: white black white / black white black
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, bits);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    // The bitmap is taken out of the context before it is deleted, because deletion is deferred
    // while it is selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(Bitmaps, ABitmapLivesInOneContextAtATime)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 8, 8);
    HBITMAP old = SelectObject(first, bitmap);
    // A new memory context already holds a bitmap, so the first selection has one to hand back.
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    // Deleting it while selected is deferred; the context keeps drawing into it.
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(SetPixel(first, 1, 1, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(first, 1, 1), RGB(9, 8, 7));
    DeleteDC(first);
    DeleteDC(second);
}

TEST(Bitmaps, ScreenCapabilities)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
    EXPECT_GT(GetDeviceCaps(dc, VERTRES), 0);
    // A device may split its colour depth between bits per pixel and planes, so only the product
    // is fixed.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 24);
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT, 0);
    // With 24 bits a colour is its own nearest match, with no rounding to a palette.
    EXPECT_EQ(GetNearestColor(dc, RGB(12, 34, 56)), RGB(12, 34, 56));
    DeleteDC(dc);
}
