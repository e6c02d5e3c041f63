// A memory device context on a bitmap for the graphics tests, with its pixels as a vector.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/gdi.h"

// Draws into an off-screen bitmap and reads the result back as plain colour values, row by row
// from the top left. The constructor selects the bitmap into a memory context of its own and
// paints it white; tests then draw through dc(), and Pixels() is the single read path under
// Count() and InkBox(). The object owns both the context and the bitmap, which is why it cannot be
// copied.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        Fill(RGB(255, 255, 255));
    }
    ~Canvas()
    {
        // The old bitmap goes back first, because GDI does not want a bitmap deleted while a
        // context still has it selected.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        // FillRect leaves out the right and bottom edges, so width_ and height_ reach the last
        // column and row. The rectangle is in logical units and matches the bitmap when the
        // mapping is one unit per pixel from the origin.
        const RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }

    // Every pixel a different mix of colours, so an inversion that misses one shows.
    void PaintPicture()
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                SetPixel(dc_, x, y, RGB(x * 7 + y, y * 5 + 3 * x, (x ^ y) * 3));
    }

    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        pixels.reserve(static_cast<std::size_t>(width_ * height_));
        // Reading needs logical and device coordinates to be the same, so the caller's mapping is
        // saved here, replaced by plain text mode, and put back after the loop.
        const int mode = GetMapMode(dc_);
        const DWORD windowOrg = GetWindowOrg(dc_);
        const DWORD viewportOrg = GetViewportOrg(dc_);
        const DWORD windowExt = GetWindowExt(dc_);
        const DWORD viewportExt = GetViewportExt(dc_);
        SetMapMode(dc_, MM_TEXT);
        SetWindowOrg(dc_, 0, 0);
        SetViewportOrg(dc_, 0, 0);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels.push_back(GetPixel(dc_, x, y));
        // The mode returns before the extents, since text mode ignores extents, and the window
        // extent before the viewport extent, the order isotropic mode relies on.
        SetMapMode(dc_, mode);
        // Each DWORD packs x in the low word and y in the high word; the cast to short restores
        // the sign, so 0xFFFC becomes -4.
        SetWindowExt(dc_, static_cast<short>(LOWORD(windowExt)), static_cast<short>(HIWORD(windowExt)));
        SetViewportExt(dc_, static_cast<short>(LOWORD(viewportExt)), static_cast<short>(HIWORD(viewportExt)));
        SetWindowOrg(dc_, static_cast<short>(LOWORD(windowOrg)), static_cast<short>(HIWORD(windowOrg)));
        SetViewportOrg(dc_, static_cast<short>(LOWORD(viewportOrg)), static_cast<short>(HIWORD(viewportOrg)));
        return pixels;
    }

    int Count(COLORREF color) const
    {
        int count = 0;
        for (COLORREF pixel : Pixels())
            count += pixel == color;
        return count;
    }

    // The box of pixels that differ from `background`: left, top, right, bottom (exclusive);
    // all -1 when there are none.
    RECT InkBox(COLORREF background = RGB(255, 255, 255)) const
    {
        RECT box{-1, -1, -1, -1};
        const std::vector<COLORREF> pixels = Pixels();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (pixels[static_cast<std::size_t>(y * width_ + x)] != background) {
                    // A negative left means no pixel found yet. A first hit at (3, 2) gives {3, 2,
                    // 4, 3}; another at (1, 5) widens it to {1, 2, 4, 6}.
                    if (box.left < 0) {
                        box = {x, y, x + 1, y + 1};
                    } else {
                        box.left = std::min<int>(box.left, x);
                        box.top = std::min<int>(box.top, y);
                        box.right = std::max<int>(box.right, x + 1);
                        box.bottom = std::max<int>(box.bottom, y + 1);
                    }
                }
        return box;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HBITMAP previous_ = nullptr;
};
