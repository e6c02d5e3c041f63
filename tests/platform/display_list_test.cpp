// Display lists: drawing kept in a list and drawn in bands on all cores gives the pixels of
// drawing each call at once, for every primitive, pen style, width, brush, raster operation,
// clip, mapping and text (turned, justified).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/gdi.h"
#include "platform/testing_display_list.h"
#include "tests/platform/gdi_canvas.h"

namespace {

// Draws the same pseudo-random sequence of GDI calls on two canvases, once directly and once
// between BeginDisplayList and EndDisplayList, and counts the pixels that differ. The generator
// starts from a fixed seed inside each DrawMix call, so both canvases receive identical calls and
// a failure can be repeated. DrawMix leaves pen, brush and font as it found them, but not the
// raster operation or background mode, which it sets anew for each call. A second test interleaves
// pixel reads and writes with kept drawing to check the order in which things reach the canvas.
class Random {
public:
    int Below(int n)
    {
        // The product wraps modulo 2^32, as unsigned arithmetic allows. The shift drops the low
        // bits, which repeat quickly in a generator of this kind. The result lies in 0 to n - 1,
        // and n must be positive because it is the divisor.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }
    // Both ends are included: Between(-20, 340) is -20 + Below(361), so -20 to 340.
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    std::uint32_t state_ = 12345u;
};

// A seeded mix of calls, mostly crossing one another, some beyond the device's edges.
void DrawMix(HDC dc, int width, int height, int count)
{
    Random random;
    LOGFONT face;
    face.lfWeight = FW_NORMAL;
    std::strcpy(face.lfFaceName, "Arial");
    // Ten entries, matching Below(10) where one is picked; change both together.
    const int rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOTXORPEN, R2_NOT, R2_BLACK, R2_WHITE,
                        R2_MERGEPEN, R2_MASKPEN, R2_NOTCOPYPEN, R2_NOP};
    for (int i = 0; i < count; ++i) {
        const int x = random.Between(-20, width + 20);
        const int y = random.Between(-20, height + 20);
        const int w = random.Between(0, width / 2);
        const int h = random.Between(0, height / 2);
        const COLORREF color = RGB(random.Below(256), random.Below(256), random.Below(256));
        const int style = random.Below(7);
        const int penWidth = random.Below(4) == 0 ? random.Between(2, 9) : 0;
        HPEN pen = CreatePen(style, penWidth, color);
        HPEN oldPen = SelectObject(dc, pen);
        HBRUSH brush = random.Below(3) == 0 ? CreateSolidBrush(RGB(random.Below(256), 90, 200)) : nullptr;
        HBRUSH oldBrush = SelectObject(dc, brush ? brush : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        SetROP2(dc, rops[random.Below(10)]);
        SetBkMode(dc, random.Below(2) ? OPAQUE : TRANSPARENT);
        // Saved after pen, brush and raster operation are set, so RestoreDC undoes the clip below.
        // Without it the clips would go on intersecting until little or nothing was drawn.
        const int saved = SaveDC(dc);
        if (random.Below(6) == 0)
            IntersectClipRect(dc, random.Below(width), random.Below(height), random.Below(width) + 40,
                              random.Below(height) + 40);
        // Values 4 and 5 both reach the default case, so about a third of the calls are text.
        switch (random.Below(6)) {
        case 0:
            MoveTo(dc, x, y);
            // With width 320, w is 0 to 160 and the end lies -80 to +80 from x, so lines run both
            // ways.
            LineTo(dc, x + w - width / 4, y + h - height / 4);
            LineTo(dc, x + w, y - h);
            break;
        case 1: Rectangle(dc, x, y, x + w, y + h); break;
        case 2: Ellipse(dc, x, y, x + w, y + h); break;
        // The + 1 keeps the divisor in Below from being zero when w or h is 0.
        case 3: Arc(dc, x, y, x + w, y + h, x + random.Below(w + 1), y, x, y + random.Below(h + 1)); break;
        default: {
            face.lfHeight = -random.Between(8, 30);
            // Escapement is in tenths of a degree, so 0 to 3599 covers the full circle; about half
            // the strings stay level.
            face.lfEscapement = random.Below(2) ? random.Below(3600) : 0;
            HFONT font = CreateFontIndirect(&face);
            HFONT oldFont = SelectObject(dc, font);
            SetTextColor(dc, color);
            SetTextAlign(dc, random.Below(2) ? TA_CENTER | TA_BASELINE : TA_LEFT | TA_TOP);
            const bool justified = random.Below(3) == 0;   // its pieces measured in the bands
            // The break count 2 matches the two spaces in the string, which share the extra 1 to
            // 40 units.
            if (justified)
                SetTextJustification(dc, random.Between(1, 40), 2);
            TextOut(dc, x, y, "Room 101 ffi", 12);
            if (justified)
                SetTextJustification(dc, 0, 0);
            SelectObject(dc, oldFont);
            DeleteObject(font);
            break;
        }
        }
        RestoreDC(dc, saved);
        // The old objects go back first, so that nothing deleted is still selected. On the listed
        // canvas the deletion may come before the kept call is drawn, so the list must not depend
        // on these handles staying alive.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        if (brush)
            DeleteObject(brush);
    }
}

} // namespace

TEST(DisplayList, BandsGiveThePixelsOfDrawingEachCallAtOnce)
{
    struct Case {
        int mapMode;
        int width;
        int height;
    };
    display_list_testing::SetBands(12);   // band edges on every machine
    // Neither 301 nor 203 divides by 12, so in the second case the bands cannot all be equal in
    // whole pixels.
    for (const Case& c : {Case{MM_TEXT, 320, 240}, Case{MM_ANISOTROPIC, 301, 203}}) {
        SCOPED_TRACE(c.width);
        Canvas serial(c.width, c.height);
        Canvas listed(c.width, c.height);
        for (Canvas* canvas : {&serial, &listed}) {
            // Both canvases need the same starting pixels, since operations such as R2_XORPEN
            // combine with what is already there.
            canvas->PaintPicture();
            if (c.mapMode == MM_ANISOTROPIC) {
                SetMapMode(canvas->dc(), MM_ANISOTROPIC);
                // The mode is set first because the extents only count in a scalable mode. Logical
                // (100, 100) lands at 100 * 0.7 + 10 = 80 and 100 * 0.9 - 7 = 83.
                SetWindowExt(canvas->dc(), 1000, 1000);
                SetViewportExt(canvas->dc(), 700, 900);
                SetViewportOrg(canvas->dc(), 10, -7);
            }
        }
        DrawMix(serial.dc(), c.width, c.height, 600);
        ASSERT_TRUE(BeginDisplayList(listed.dc()));
        // A list is already open on this DC, so a second one is refused; likewise a second
        // EndDisplayList finds none to end.
        EXPECT_FALSE(BeginDisplayList(listed.dc()));
        DrawMix(listed.dc(), c.width, c.height, 600);
        ASSERT_TRUE(EndDisplayList(listed.dc()));
        EXPECT_FALSE(EndDisplayList(listed.dc()));
        const auto a = serial.Pixels();
        const auto b = listed.Pixels();
        int differences = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differences += a[i] != b[i];
        EXPECT_EQ(differences, 0);
    }
}

TEST(DisplayList, ACallTheListDoesNotKeepDrawsWhatCameBeforeFirst)
{
    display_list_testing::SetBands(3);   // a list, whatever the machine
    Canvas canvas(50, 50);
    ASSERT_TRUE(BeginDisplayList(canvas.dc()));
    Rectangle(canvas.dc(), 10, 10, 30, 30);   // black outline, white inside
    EXPECT_EQ(GetPixel(canvas.dc(), 10, 10), RGB(0, 0, 0));
    // Were the kept rectangle drawn after this pixel, its white inside would cover the red checked
    // at the end.
    SetPixel(canvas.dc(), 20, 20, RGB(255, 0, 0));
    // Without a brush the ellipse leaves its inside alone, so (20, 20) must stay red while (20,
    // 15), the top of the outline, turns black.
    SelectObject(canvas.dc(), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Ellipse(canvas.dc(), 15, 15, 26, 26);
    EXPECT_TRUE(EndDisplayList(canvas.dc()));
    EXPECT_EQ(GetPixel(canvas.dc(), 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 20, 15), RGB(0, 0, 0));
}
