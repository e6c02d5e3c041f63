// Mapping modes: the view's anisotropic mapping, conversions both ways and their rounding.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform/gdi_canvas.h"

namespace {

// The mapping the drawing view sets up for a device of the given resolution.
void SetViewMapping(HDC dc)
{
    // The larger viewport extent stays at 32767, the top of the signed 16-bit range, and the other
    // is scaled down, so neither overflows. With 180 dots down and 360 across the aspect is 0.5
    // and the height becomes 16383; with equal resolutions both are 32767.
    const double aspect = static_cast<double>(GetDeviceCaps(dc, LOGPIXELSY)) / GetDeviceCaps(dc, LOGPIXELSX);
    // The mode comes first because text mode ignores the extents set after it.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 32767, 32767);
    if (aspect < 1)
        SetViewportExt(dc, 32767, static_cast<int>(aspect * 32767));
    else
        SetViewportExt(dc, static_cast<int>(32767 / aspect), 32767);
    SetViewportOrg(dc, 0, 0);
}

POINT ToDeviceOf(HDC dc, int x, int y)
{
    POINT p{x, y};
    LPtoDP(dc, &p, 1);
    return p;
}

POINT ToLogicalOf(HDC dc, int x, int y)
{
    POINT p{x, y};
    DPtoLP(dc, &p, 1);
    return p;
}

}   // namespace

TEST(Mapping, ScreenViewMappingIsOnePixelPerLogicalUnit)
{
    Canvas canvas(10, 10);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
    SetViewMapping(canvas.dc());
    EXPECT_EQ(GetMapMode(canvas.dc()), MM_ANISOTROPIC);
    // The values run to both ends of the 16-bit range, and -(-32768) goes one past it, so the
    // conversion must not cut coordinates to 16 bits. Opposite signs for x and y would show
    // swapped axes.
    for (int v : {-32768, -1000, -1, 0, 1, 7, 639, 32767}) {
        const POINT d = ToDeviceOf(canvas.dc(), v, -v);
        EXPECT_EQ(d.x, v);
        EXPECT_EQ(d.y, -v);
        const POINT l = ToLogicalOf(canvas.dc(), v, -v);
        EXPECT_EQ(l.x, v);
        EXPECT_EQ(l.y, -v);
    }
}

TEST(Mapping, NonSquareAspectRoundTripsEveryDevicePixel)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 32767, 32767);
    SetViewportExt(dc, 32767, 16383);   // a device with twice as many dots across as down
    SetViewportOrg(dc, 5, -3);
    // The trip starts from device pixels because a pixel spans at least one logical unit on both
    // axes, so rounding can find its way back. Starting from logical units would fail going down,
    // where about two units share a pixel.
    for (int y = -300; y <= 300; y += 7)
        for (int x = -300; x <= 300; x += 11) {
            const POINT l = ToLogicalOf(dc, x, y);
            const POINT d = ToDeviceOf(dc, l.x, l.y);
            ASSERT_EQ(d.x, x) << x << "," << y;
            ASSERT_EQ(d.y, y) << x << "," << y;
        }
    // Across, 100 + 5 is 105. Down, 100 × 16383 / 32767 is 49.998, which rounds to 50 before the
    // origin of -3 is added.
    const POINT d = ToDeviceOf(dc, 100, 100);
    EXPECT_EQ(d.x, 105);
    EXPECT_EQ(d.y, 50 - 3);
}

TEST(Mapping, ConversionsRoundHalfAwayFromZero)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 2, 2);
    // Two units make one pixel and y is flipped, so odd inputs land exactly on a half.
    SetViewportExt(dc, 1, -1);
    struct Case {
        int logical;
        int deviceX;
        int deviceY;
    };
    // For 1 the exact result is 0.5 and -0.5, giving 1 and -1; for -3 it is -1.5 and 1.5, giving
    // -2 and 2. Truncation would give 0 for the first, and rounding halves upwards would give -1
    // for -1.5.
    constexpr Case kCases[] = {{1, 1, -1}, {-1, -1, 1}, {3, 2, -2}, {-3, -2, 2}, {4, 2, -2}, {0, 0, 0}};
    for (const Case& c : kCases) {
        const POINT p = ToDeviceOf(dc, c.logical, c.logical);
        EXPECT_EQ(p.x, c.deviceX) << c.logical;
        EXPECT_EQ(p.y, c.deviceY) << c.logical;
    }
    // Going back doubles the value: 3 × 2 / 1 and -3 × 2 / -1 are both 6.
    const POINT back = ToLogicalOf(dc, 3, -3);
    EXPECT_EQ(back.x, 6);
    EXPECT_EQ(back.y, 6);
}

TEST(Mapping, SettersReturnThePreviousValuePacked)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(SetWindowExt(dc, 300, -200), static_cast<DWORD>(MAKELONG(1, 1)));
    // The cast to WORD keeps the sign bits of -200 inside its own half of the packed value, as
    // 65336.
    EXPECT_EQ(SetWindowExt(dc, 5, 6), static_cast<DWORD>(MAKELONG(300, static_cast<WORD>(-200))));
    EXPECT_EQ(SetViewportExt(dc, 7, 8), static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(SetViewportOrg(dc, -4, 9), 0u);
    EXPECT_EQ(SetViewportOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(static_cast<WORD>(-4), 9)));
    EXPECT_EQ(SetWindowOrg(dc, 10, 20), 0u);
    EXPECT_EQ(GetWindowOrg(dc), static_cast<DWORD>(MAKELONG(10, 20)));
    // One zero is enough to refuse the pair, and the check below shows that 5 and 6 both stay in
    // force.
    EXPECT_EQ(SetWindowExt(dc, 0, 5), 0u) << "a zero extent is refused";
    EXPECT_EQ(GetWindowExt(dc), static_cast<DWORD>(MAKELONG(5, 6)));
    // Text mode keeps one device pixel per unit and ignores extents.
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
    SetWindowExt(dc, 50, 50);
    // The origin was left at (10, 20) above and still counts in text mode, so it has to be cleared
    // for the point to come through unchanged.
    SetWindowOrg(dc, 0, 0);
    const POINT p = ToDeviceOf(dc, 3, 4);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
}

TEST(Mapping, IsotropicKeepsUnitsSquare)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExt(dc, 100, 100);
    // The extents ask for 2 pixels per unit across and 0.5 down. The smaller scale wins on both
    // axes and each keeps its sign, so the viewport becomes 50 by -50.
    SetViewportExt(dc, 200, -50);
    const POINT p = ToDeviceOf(dc, 100, 100);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, -50);
}

TEST(Mapping, IsotropicViewportShrinksToOneDevicePixelAtLeast)
{
    // A window far wider than high shrinks the tall viewport's height below one pixel.
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExt(dc, 30000, 1);
    SetViewportExt(dc, 1, -30000);
    // The exact height is 1/30000 of a pixel. It is held at 1 with its minus sign, because a zero
    // extent would make the conversion back divide by zero.
    EXPECT_EQ(static_cast<short>(HIWORD(GetViewportExt(dc))), -1);
    POINT p{5, 7};
    EXPECT_TRUE(DPtoLP(dc, &p, 1));
    // Across, 5 × 30000 / 1 is 150000; down, 7 × 1 / -1 is -7.
    EXPECT_EQ(p.x, 150000);
    EXPECT_EQ(p.y, -7);
}

TEST(Mapping, WidePenScalesWithTheViewportToWindowRatio)
{
    Canvas canvas(60, 60);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 2, 2);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HPEN old = SelectObject(dc, pen);
    // In pixels this line stands at x = 30 and runs from y = 10 to 50, so row 30 crosses it well
    // away from its ends.
    MoveTo(dc, 15, 5);
    LineTo(dc, 15, 25);
    SelectObject(dc, old);
    DeleteObject(pen);
    // Sample the middle row of the vertical line: 3 units × 2 pixels per unit wide.
    SetMapMode(dc, MM_TEXT);
    int covered = 0;
    for (int x = 0; x < 60; ++x)
        covered += GetPixel(dc, x, 30) == RGB(0, 0, 0);
    EXPECT_EQ(covered, 6);
}

TEST(Mapping, RestoreDCBringsBackMappingAndObjects)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    const int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrg(dc, 7, 7);
    HPEN pen = CreatePen(PS_DOT, 0, RGB(1, 1, 1));
    SelectObject(dc, pen);
    DeleteObject(pen);   // still selected: goes when the restore deselects it
    SetROP2(dc, R2_XORPEN);
    // A negative level counts back from the latest save, so -1 undoes the SaveDC above. A positive
    // one names a level directly, and level 1 is gone by the last line.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetViewportOrg(dc), 0u);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    // SelectObject returns the object it replaces, so getting the black pen back shows that the
    // restore had selected the default pen again.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing saved any more";
}
