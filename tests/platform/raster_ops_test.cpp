// Raster operations: an inverting figure drawn twice restores every pixel, and the binary
// operations give their results on single pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gdi.h"
#include "tests/platform/gdi_canvas.h"

namespace {

// Draws figures, lines and fills in the various raster modes on small canvases and compares pixels
// before and after. The figure table runs through DrawAndErase twice, once in plain pixels and
// once under a scaled, flipped mapping, and the picture must come back unchanged. Further tests
// pin down single results: corners of a closed chain, operations on one known colour, fills
// against lines, and PatBlt. Snapshots are taken after the picture is painted, since they are the
// reference for the comparison.
struct Figure {
    const char* name;
    // Width 0 takes the thin line walk and the wide entries take the painter's path, so the table
    // needs both kinds.
    int penWidth;
    int penStyle;
    // Called twice per run and has to touch the same pixels both times, so it sets its own start
    // point and leaves pen, brush and raster mode alone.
    std::function<void(HDC)> draw;
};

// The end point itself is not drawn: a line from 10 to 150 covers 10 to 149.
void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

// Even the clipped figures must leave some pixels on the 160 by 160 canvas, also under the flipped
// mapping, because DrawAndErase expects a visible change. The first rectangle has its corners
// swapped on purpose.
const Figure kFigures[] = {
    {"horizontal", 0, PS_SOLID, [](HDC dc) { Line(dc, 10, 20, 150, 20); }},
    {"vertical up", 0, PS_SOLID, [](HDC dc) { Line(dc, 30, 150, 30, 5); }},
    {"shallow", 0, PS_SOLID, [](HDC dc) { Line(dc, 3, 7, 151, 40); }},
    {"steep left", 0, PS_SOLID, [](HDC dc) { Line(dc, 140, 3, 120, 151); }},
    {"diagonal", 0, PS_SOLID, [](HDC dc) { Line(dc, 150, 150, 0, 0); }},
    {"dashed", 0, PS_DASHDOTDOT, [](HDC dc) { Line(dc, 5, 100, 155, 60); }},
    {"clipped both ends", 0, PS_SOLID, [](HDC dc) { Line(dc, -500, -120, 900, 400); }},
    {"far outside", 0, PS_SOLID, [](HDC dc) { Line(dc, -30000, 80, 30000, 81); }},
    {"chain", 0, PS_SOLID,
     [](HDC dc) {
         // Each line starts on the pixel the one before left out, so the joint at (90, 12) is
         // flipped once per pass.
         MoveTo(dc, 10, 10);
         LineTo(dc, 90, 12);
         LineTo(dc, 60, 90);
         LineTo(dc, 10, 10);
     }},
    {"rectangle", 0, PS_SOLID, [](HDC dc) { Rectangle(dc, 120, 140, 20, 30); }},
    {"tiny rectangle", 0, PS_SOLID, [](HDC dc) { Rectangle(dc, 50, 50, 52, 52); }},
    {"thin rectangle", 0, PS_SOLID, [](HDC dc) { Rectangle(dc, 50, 60, 51, 90); }},
    {"clipped rectangle", 0, PS_SOLID, [](HDC dc) { Rectangle(dc, -20, -20, 100, 300); }},
    {"ellipse", 0, PS_SOLID, [](HDC dc) { Ellipse(dc, 20, 30, 140, 100); }},
    {"clipped ellipse", 0, PS_SOLID, [](HDC dc) { Ellipse(dc, -60, 100, 90, 260); }},
    {"arc", 0, PS_SOLID, [](HDC dc) { Arc(dc, 20, 20, 140, 140, 140, 80, 80, 20); }},
    {"arc through a full turn", 0, PS_DOT, [](HDC dc) { Arc(dc, 30, 40, 100, 90, 100, 65, 100, 65); }},
    {"wide line", 5, PS_SOLID, [](HDC dc) { Line(dc, 10, 140, 150, 30); }},
    {"wide rectangle", 4, PS_SOLID, [](HDC dc) { Rectangle(dc, 30, 30, 120, 110); }},
    {"wide ellipse", 6, PS_INSIDEFRAME, [](HDC dc) { Ellipse(dc, 30, 30, 120, 110); }},
    {"wide arc", 3, PS_SOLID, [](HDC dc) { Arc(dc, 10, 10, 150, 150, 10, 80, 150, 80); }},
};

// Both lists must have the same length, as the loop runs by the first. A true comparison adds 1.
int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// Draws the figure as a rubber band does: black pen inverting, then white pen inverting back.
void DrawAndErase(HDC dc, const Figure& figure, Canvas& canvas, const std::vector<COLORREF>& before)
{
    // Black under R2_NOTXORPEN and white under R2_XORPEN both invert the pixel: 200 becomes 55,
    // then 200 again. The two pens must match in style and width to cover the same pixels.
    HPEN black = CreatePen(figure.penStyle, figure.penWidth, RGB(0, 0, 0));
    HPEN white = CreatePen(figure.penStyle, figure.penWidth, RGB(255, 255, 255));
    // A filled interior would not cancel out. With a white brush the first mode leaves 200 as it
    // is, and the second turns it into 55.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    HPEN oldPen = SelectObject(dc, black);
    SetBkMode(dc, TRANSPARENT);   // as the window's context is; opaque gaps would not invert back
    SetROP2(dc, R2_NOTXORPEN);
    figure.draw(dc);
    // Without this check a figure that drew nothing would pass the callers' comparison.
    EXPECT_GT(Differences(canvas.Pixels(), before), 0) << figure.name << ": the band shows";
    SelectObject(dc, white);
    SetROP2(dc, R2_XORPEN);
    figure.draw(dc);
    SetROP2(dc, R2_COPYPEN);
    // The old pen and brush go back in before the pens are deleted, since an object must not be
    // deleted while it is selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(black);
    DeleteObject(white);
}

}   // namespace

TEST(RasterOps, InvertingTwiceRestoresEveryPixel)
{
    for (const Figure& figure : kFigures) {
        // A fresh canvas per figure keeps one figure's leftovers from failing the ones after it.
        Canvas canvas(160, 160);
        canvas.PaintPicture();
        const std::vector<COLORREF> before = canvas.Pixels();
        DrawAndErase(canvas.dc(), figure, canvas, before);
        EXPECT_EQ(Differences(canvas.Pixels(), before), 0) << figure.name;
    }
}

TEST(RasterOps, InvertingTwiceRestoresUnderAFlippedAnisotropicMapping)
{
    for (const Figure& figure : kFigures) {
        Canvas canvas(160, 160);
        canvas.PaintPicture();
        HDC dc = canvas.dc();
        // The mode comes first because the extents can be set freely only in this mode. Three
        // logical units then make two pixels and y grows upward: the point (30, 150) lands on
        // pixel (20, 50).
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, 3, 3);
        SetViewportExt(dc, 2, -2);
        SetViewportOrg(dc, 0, 150);
        const std::vector<COLORREF> before = canvas.Pixels();
        DrawAndErase(dc, figure, canvas, before);
        EXPECT_EQ(Differences(canvas.Pixels(), before), 0) << figure.name;
    }
}

TEST(RasterOps, ClosedChainTouchesEachCornerOnce)
{
    Canvas canvas(60, 60);
    HDC dc = canvas.dc();
    SetROP2(dc, R2_NOTXORPEN);   // black pen on white: each touch flips white and black
    MoveTo(dc, 10, 10);
    LineTo(dc, 50, 10);
    LineTo(dc, 50, 40);
    LineTo(dc, 10, 40);
    LineTo(dc, 10, 10);
    // Each side leaves out its end pixel, giving 40 + 30 + 40 + 30 = 140. If both ends were drawn,
    // the corners would flip back to white and 136 would remain.
    EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 2 * (40 + 30));
    for (POINT corner : {POINT{10, 10}, POINT{50, 10}, POINT{50, 40}, POINT{10, 40}})
        EXPECT_EQ(GetPixel(dc, corner.x, corner.y), RGB(0, 0, 0));
}

TEST(RasterOps, BinaryOperationsOnOnePixel)
{
    struct Case {
        int rop;
        COLORREF pen;
        COLORREF dest;
        COLORREF result;
    };
    // Inverting takes each channel from 255, so 200, 100, 50 becomes 55, 155, 205. Mask is a
    // bitwise and (0x0F with 0x33 gives 0x03), merge a bitwise or (0x3F). The 9, 9, 9 pens belong
    // to operations that must ignore the pen.
    constexpr Case kCases[] = {
        {R2_COPYPEN, RGB(1, 2, 3), RGB(200, 100, 50), RGB(1, 2, 3)},
        {R2_XORPEN, RGB(255, 255, 255), RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_NOTXORPEN, RGB(0, 0, 0), RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_NOT, RGB(9, 9, 9), RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_BLACK, RGB(9, 9, 9), RGB(200, 100, 50), RGB(0, 0, 0)},
        {R2_WHITE, RGB(9, 9, 9), RGB(200, 100, 50), RGB(255, 255, 255)},
        {R2_NOP, RGB(9, 9, 9), RGB(200, 100, 50), RGB(200, 100, 50)},
        {R2_MASKPEN, RGB(0x0F, 0xF0, 0xFF), RGB(0x33, 0x33, 0x33), RGB(0x03, 0x30, 0x33)},
        {R2_MERGEPEN, RGB(0x0F, 0xF0, 0x00), RGB(0x33, 0x33, 0x33), RGB(0x3F, 0xF3, 0x33)},
    };
    for (const Case& c : kCases) {
        // Both the line walk and the painter's composition modes (wide pens) must agree.
        for (int width : {0, 3}) {
            Canvas canvas(20, 20);
            canvas.Fill(c.dest);
            HDC dc = canvas.dc();
            HPEN pen = CreatePen(PS_SOLID, width, c.pen);
            HPEN old = SelectObject(dc, pen);
            SetROP2(dc, c.rop);
            MoveTo(dc, 2, 10);
            LineTo(dc, 18, 10);
            // The sample lies mid-line, far from both ends, so end caps and the undrawn last pixel
            // play no part.
            EXPECT_EQ(GetPixel(dc, 10, 10), c.result) << "rop " << c.rop << " width " << width;
            SelectObject(dc, old);
            DeleteObject(pen);
        }
    }
}

TEST(RasterOps, FillsAgreeWithThePixelWalkForEveryOperation)
{
    // A null-pen rectangle fills row by row; thin lines write the same pixels one at a time.
    constexpr COLORREF kColour = RGB(0x5A, 0xC3, 0x0F);
    // The loop relies on the R2 codes being consecutive from R2_BLACK to R2_WHITE.
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        Canvas filled(40, 30);
        Canvas walked(40, 30);
        filled.PaintPicture();
        walked.PaintPicture();
        HBRUSH brush = CreateSolidBrush(kColour);
        HGDIOBJ oldBrush = SelectObject(filled.dc(), brush);
        HGDIOBJ oldPen = SelectObject(filled.dc(), GetStockObject(NULL_PEN));
        SetROP2(filled.dc(), rop);
        // The right and bottom edges are left out, and the null pen takes away one more column and
        // row, so columns 2 to 28 and rows 3 to 18 are filled.
        Rectangle(filled.dc(), 2, 3, 30, 20);
        SelectObject(filled.dc(), oldPen);
        SelectObject(filled.dc(), oldBrush);
        DeleteObject(brush);

        HPEN pen = CreatePen(PS_SOLID, 0, kColour);
        HPEN old = SelectObject(walked.dc(), pen);
        SetROP2(walked.dc(), rop);
        // The same 27 by 16 pixels: the last row is 18, and a line to 29 stops at column 28.
        for (int y = 3; y < 19; ++y) {
            MoveTo(walked.dc(), 2, y);
            LineTo(walked.dc(), 29, y);
        }
        SelectObject(walked.dc(), old);
        DeleteObject(pen);
        EXPECT_EQ(Differences(filled.Pixels(), walked.Pixels()), 0) << "rop " << rop;
    }
}

TEST(RasterOps, PatBltOperationsOverAPicture)
{
    Canvas canvas(24, 16);
    canvas.PaintPicture();
    const std::vector<COLORREF> before = canvas.Pixels();
    HDC dc = canvas.dc();
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, 24, 16, PATINVERT);
    // Pixels are stored row by row, 24 to a row, so (5, 7) is entry 173. One XOR on the packed
    // colour covers all three channels.
    EXPECT_EQ(GetPixel(dc, 5, 7), before[7 * 24 + 5] ^ RGB(0x12, 0x34, 0x56));
    PatBlt(dc, 0, 0, 24, 16, PATINVERT);
    // Both pairs of inversions undo themselves, so the later checks can still compare with the
    // first snapshot.
    PatBlt(dc, 0, 0, 24, 16, DSTINVERT);
    PatBlt(dc, 0, 0, 24, 16, DSTINVERT);
    EXPECT_EQ(Differences(canvas.Pixels(), before), 0);
    PatBlt(dc, 4, 4, 8, 8, BLACKNESS);
    EXPECT_EQ(GetPixel(dc, 4, 4), RGB(0, 0, 0));
    // The block covers 4 to 11 in both directions, which makes (12, 12) the first pixel outside
    // and (11, 11) the last inside.
    EXPECT_EQ(GetPixel(dc, 12, 12), before[12 * 24 + 12]);
    PatBlt(dc, 4, 4, 8, 8, WHITENESS);
    EXPECT_EQ(GetPixel(dc, 11, 11), RGB(255, 255, 255));
    PatBlt(dc, 4, 4, 8, 8, PATCOPY);
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0x12, 0x34, 0x56));
    SelectObject(dc, old);
    DeleteObject(brush);
}
