// Pens, brushes and the primitives' pixels: one-pixel lines without their end point, dash
// patterns, rectangle outlines and interiors, stock objects and object lifetimes.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/gdi_devices.h"
#include "tests/platform/gdi_canvas.h"

namespace {

// Draws with pens and brushes on small in-memory canvases and checks the result by counting pixels
// of one colour, reading single pixels or taking the box around the ink. Most tests work on a
// fresh canvas per case, so a count covers that case's drawing alone. Objects made by a test are
// selected, used, swapped back for the previous ones and then deleted; two tests delete while
// still selected to check that the deletion waits. The last tests cover small integers passed as
// brush handles, which name system colours and have no object behind them.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}   // namespace

// The count follows the longer axis: (2,2) to (32,12) spans 30 by 10 and gives 30 pixels, one per
// column. Lines run leftwards and upwards as well, because the pixel left out must be the end
// point of the call, not the rightmost or lowest one.
TEST(Pens, LineToLeavesOutTheEndPointAndIsOnePixelWide)
{
    struct Case {
        POINT from;
        POINT to;
        int pixels;
    };
    constexpr Case kCases[] = {
        {{5, 5}, {25, 5}, 20}, {{25, 8}, {5, 8}, 20}, {{7, 30}, {7, 2}, 28},
        {{2, 2}, {32, 12}, 30}, {{30, 30}, {10, 35}, 20}, {{12, 12}, {12, 12}, 0},
    };
    for (const Case& c : kCases) {
        Canvas canvas(40, 40);
        MoveTo(canvas.dc(), c.from.x, c.from.y);
        LineTo(canvas.dc(), c.to.x, c.to.y);
        EXPECT_EQ(canvas.Count(kBlack), c.pixels) << c.to.x << "," << c.to.y;
        // A line from (12,12) to itself draws nothing, so its start stays white and the check of
        // the start pixel would fail.
        if (c.pixels > 0) {
            EXPECT_EQ(GetPixel(canvas.dc(), c.from.x, c.from.y), kBlack);
            EXPECT_EQ(GetPixel(canvas.dc(), c.to.x, c.to.y), kWhite);
        }
    }
}

TEST(Pens, MoveToReturnsThePreviousPositionPacked)
{
    Canvas canvas(4, 4);
    // A new context has its position at (0,0), which packs to 0.
    EXPECT_EQ(MoveTo(canvas.dc(), -3, 7), 0u);
    // The packed value holds x in the low word and y in the high word. The cast cuts -3 to 0xFFFD
    // first, so its sign bits cannot spill into y: the result is 0x0007FFFD.
    EXPECT_EQ(MoveTo(canvas.dc(), 1, 1), static_cast<DWORD>(MAKELONG(static_cast<WORD>(-3), 7)));
    LineTo(canvas.dc(), 2, 3);
    // The position moves to the end point (2,3) even though LineTo leaves that pixel undrawn.
    EXPECT_EQ(GetCurrentPosition(canvas.dc()), static_cast<DWORD>(MAKELONG(2, 3)));
}

TEST(Pens, CoordinatesAreSixteenBitAndClipWithoutWrapping)
{
    Canvas canvas(50, 10);
    // The ends are 64000 apart, more than a signed 16-bit value holds, so a length worked out in
    // 16 bits would wrap. What must remain is the row across the canvas, 50 pixels.
    MoveTo(canvas.dc(), -32000, 4);
    LineTo(canvas.dc(), 32000, 4);
    EXPECT_EQ(canvas.Count(kBlack), 50);
    // A value beyond 16 bits is taken as the device interface would: its low 16 bits.
    MoveTo(canvas.dc(), 65536 + 3, 7);
    // 65539 is 0x10003, and its low 16 bits are 3.
    EXPECT_EQ(GetCurrentPosition(canvas.dc()), static_cast<DWORD>(MAKELONG(3, 7)));
}

// Apart from the solid and null pens the counts are ranges, so the exact dash lengths may change a
// little while each style keeps its share of ink.
TEST(Pens, StylesDrawTheirPatterns)
{
    struct Case {
        int style;
        int minimum;
        int maximum;
    };
    // 120 pixels of each pattern.
    constexpr Case kCases[] = {{PS_SOLID, 120, 120}, {PS_DASH, 80, 100}, {PS_DOT, 55, 65},
                               {PS_DASHDOT, 55, 65}, {PS_DASHDOTDOT, 70, 90}, {PS_NULL, 0, 0}};
    for (const Case& c : kCases) {
        Canvas canvas(130, 5);
        // With a transparent background the gaps are left as they were instead of being painted in
        // the background colour.
        SetBkMode(canvas.dc(), TRANSPARENT);
        HPEN pen = CreatePen(c.style, 0, kBlack);
        HPEN old = SelectObject(canvas.dc(), pen);
        MoveTo(canvas.dc(), 0, 2);
        LineTo(canvas.dc(), 120, 2);
        const int count = canvas.Count(kBlack);
        EXPECT_GE(count, c.minimum) << c.style;
        EXPECT_LE(count, c.maximum) << c.style;
        // The old pen goes back first, so that the delete meets a pen no context is using.
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
    }
}

TEST(Pens, OpaqueBackgroundFillsTheGapsOfDashedLines)
{
    Canvas canvas(130, 5);
    // No background mode is set here: the test relies on a new context being opaque.
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    HPEN pen = CreatePen(PS_DASH, 0, kBlack);
    HPEN old = SelectObject(canvas.dc(), pen);
    MoveTo(canvas.dc(), 0, 2);
    LineTo(canvas.dc(), 120, 2);
    // Each of the 120 pixels must be either dash or gap, with none left white.
    EXPECT_EQ(canvas.Count(kBlack) + canvas.Count(RGB(255, 0, 0)), 120);
    // A solid line would pass the sum above, so some red is required as well.
    EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 0);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
}

// The right and bottom edges lie outside the figure. A box from (10,10) to (30,20) covers 20 by 10
// pixels: two full rows of 20 and two columns of 8 between them make the outline of 56, and 18 by
// 8 are left for the brush. Boxes one or two pixels thick are all outline, and one without width
// draws nothing.
TEST(Pens, RectangleOutlineAndInterior)
{
    struct Case {
        RECT box;
        int penStock;
        int outline;   // black pixels
        int interior;  // brush pixels
    };
    constexpr Case kCases[] = {
        {{10, 10, 30, 20}, BLACK_PEN, 2 * 20 + 2 * 8, 18 * 8},
        {{30, 20, 10, 10}, BLACK_PEN, 2 * 20 + 2 * 8, 18 * 8},   // corners in any order
        {{10, 10, 12, 12}, BLACK_PEN, 4, 0},
        {{10, 10, 11, 15}, BLACK_PEN, 5, 0},
        {{10, 10, 10, 15}, BLACK_PEN, 0, 0},
        {{10, 10, 30, 20}, NULL_PEN, 0, 19 * 9},   // without a pen the figure is one pixel smaller
    };
    for (const Case& c : kCases) {
        Canvas canvas(40, 40);
        // Blue differs from both the black pen and the white canvas, so outline and interior can
        // be counted apart.
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        HBRUSH oldBrush = SelectObject(canvas.dc(), brush);
        HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(c.penStock));
        Rectangle(canvas.dc(), c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(canvas.Count(kBlack), c.outline) << c.box.left << "," << c.box.right;
        EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), c.interior) << c.box.left << "," << c.box.right;
        SelectObject(canvas.dc(), oldPen);
        SelectObject(canvas.dc(), oldBrush);
        DeleteObject(brush);
    }
}

TEST(Pens, EllipseStaysInsideItsBox)
{
    Canvas canvas(60, 60);
    // Without a brush only the curve itself leaves ink.
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Ellipse(canvas.dc(), 10, 20, 50, 40);
    const RECT ink = canvas.InkBox();
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 20);
    // Right and bottom are exclusive, as in the box passed in: the last inked column is 49.
    EXPECT_EQ(ink.right, 50);
    EXPECT_EQ(ink.bottom, 40);
}

TEST(Pens, ArcRunsCounterClockwiseFromStartToEnd)
{
    // From the ray to the right (3 o'clock) to the ray upwards: the upper right quarter only.
    Canvas canvas(60, 60);
    // The last four numbers are two points, (60,30) and (30,0), that only give directions from the
    // centre near (30,30); they need not lie on the curve.
    Arc(canvas.dc(), 10, 10, 51, 51, 60, 30, 30, 0);
    const RECT ink = canvas.InkBox();
    // The limits on left and bottom rule out the other three quarters, which a clockwise arc would
    // cover. Those on right and top make sure that the arc reaches both of its ends.
    EXPECT_GE(ink.left, 29);
    EXPECT_LE(ink.bottom, 32);
    EXPECT_GE(ink.right, 49);
    EXPECT_LE(ink.top, 11);
}

TEST(Pens, ThinCurvesTouchEachPixelOnceInsideTheirBoxAndArcsLieOnTheirEllipse)
{
    // Odd and even sides (a centre on or between pixels), a single pixel, flat and thin boxes,
    // one crossing the canvas edge, and arcs under and over a half turn.
    struct Case {
        RECT box;
        POINT start;
        POINT end;
    };
    // Marks a case as a whole ellipse. Only start.x is compared with it, so an arc case must not
    // start at x = -1.
    constexpr POINT kWhole{-1, -1};
    constexpr Case kCases[] = {
        {{10, 10, 50, 50}, kWhole, kWhole},       {{10, 10, 51, 50}, kWhole, kWhole},
        {{20, 20, 21, 21}, kWhole, kWhole},       {{5, 30, 75, 34}, kWhole, kWhole},
        {{30, 2, 32, 70}, kWhole, kWhole},        {{-20, 40, 40, 100}, kWhole, kWhole},
        {{10, 10, 70, 60}, {70, 35}, {40, 10}},   {{10, 10, 71, 61}, {10, 60}, {70, 50}},
        {{15, 5, 60, 72}, {60, 72}, {15, 5}},
    };
    for (const Case& c : kCases) {
        const RECT& b = c.box;
        auto draw = [&](HDC dc) {
            if (c.start.x == kWhole.x)
                Ellipse(dc, b.left, b.top, b.right, b.bottom);
            else
                Arc(dc, b.left, b.top, b.right, b.bottom, c.start.x, c.start.y, c.end.x, c.end.y);
        };
        // The same figure is drawn twice, once plainly and once inverting; the third canvas holds
        // the full ellipse of the same box, against which arcs are checked.
        Canvas copied(80, 80);
        Canvas inverted(80, 80);
        Canvas whole(80, 80);
        for (Canvas* canvas : {&copied, &inverted, &whole})
            SelectObject(canvas->dc(), GetStockObject(NULL_BRUSH));
        draw(copied.dc());
        // Under this mode a black pen turns white to black and black back to white, so the two
        // canvases agree only if no pixel is drawn twice.
        SetROP2(inverted.dc(), R2_NOTXORPEN);   // a pixel touched twice would turn white again
        draw(inverted.dc());
        Ellipse(whole.dc(), b.left, b.top, b.right, b.bottom);
        const std::vector<COLORREF> once = copied.Pixels();
        const std::vector<COLORREF> flipped = inverted.Pixels();
        const std::vector<COLORREF> outline = whole.Pixels();
        int ink = 0;
        for (std::size_t i = 0; i < once.size(); ++i) {
            // Pixels are stored row by row, 80 to a row: index 165 is x 5, y 2.
            const int x = static_cast<int>(i) % 80;
            const int y = static_cast<int>(i) / 80;
            const bool inked = once[i] == kBlack;
            ink += inked;
            EXPECT_EQ(flipped[i], once[i]) << b.left << "," << b.top << " pixel " << x << "," << y;
            if (inked) {
                EXPECT_TRUE(x >= b.left && x < b.right && y >= b.top && y < b.bottom) << x << "," << y;
                EXPECT_EQ(outline[i], kBlack) << "off the ellipse at " << x << "," << y;
            }
        }
        // Without ink the checks inside the loop would be skipped and an empty drawing would pass.
        EXPECT_GT(ink, 0) << b.left << "," << b.top;
    }
}

TEST(Pens, SelectObjectReturnsThePreviousObjectOfItsKind)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_DASH, 2, RGB(1, 2, 3));
    // A new context holds the stock black pen and white brush, so these are what the first
    // selections hand back.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    HGDIOBJ brush = GetStockObject(NULL_BRUSH);
    // The brush call returns the earlier brush, not the pen selected just before: each kind has
    // its own place in the context.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    LOGPEN description;
    // The return value is the number of bytes written.
    ASSERT_EQ(GetObject(pen, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lopnStyle, PS_DASH);
    EXPECT_EQ(description.lopnWidth.x, 2);
    EXPECT_EQ(description.lopnColor, RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));   // ignored
    // A number that names no stock object gives null.
    EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST(Pens, DeletingASelectedObjectKeepsItUntilItIsDeselected)
{
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HPEN old = SelectObject(dc, pen);
    // The delete reports success at once, yet the line drawn afterwards is still red.
    EXPECT_TRUE(DeleteObject(pen));
    MoveTo(dc, 0, 5);
    LineTo(dc, 10, 5);
    EXPECT_EQ(GetPixel(dc, 3, 5), RGB(255, 0, 0));
    SelectObject(dc, old);
}

// Deleted pens and brushes are used again for the next ones made: a new object carries nothing
// of the one whose record it took (its description, a pending delete).
TEST(Pens, ObjectsMadeAfterDeletesAreWhollyNew)
{
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    // Repeating the cycle lets later rounds take up records that earlier rounds had used and
    // released.
    for (int round = 0; round < 3; ++round) {
        HPEN dashed = CreatePen(PS_DASH, 3, RGB(9, 8, 7));
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const HPEN oldPen = SelectObject(dc, dashed);
        const HBRUSH oldBrush = SelectObject(dc, red);
        EXPECT_TRUE(DeleteObject(dashed));   // pending while selected
        EXPECT_TRUE(DeleteObject(red));
        // Deselecting completes the pending deletes, so both records are free before the next pen
        // and brush are made.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);

        HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
        HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        // A pending delete left over in a reused record would destroy the new pen at this point,
        // and the GetObject below would show it.
        SelectObject(dc, oldPen);   // deselected, not deleted: both stay
        SelectObject(dc, oldBrush);
        LOGPEN penDescription;
        ASSERT_EQ(GetObject(pen, sizeof penDescription, &penDescription), static_cast<int>(sizeof penDescription));
        // Each value checked here differs from the dashed pen's: style, width 3 and colour.
        EXPECT_EQ(penDescription.lopnStyle, PS_SOLID);
        EXPECT_EQ(penDescription.lopnWidth.x, 0);
        EXPECT_EQ(penDescription.lopnWidth.y, 0);
        EXPECT_EQ(penDescription.lopnColor, RGB(0, 0, 255));
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        Rectangle(dc, 2, 2, 12, 12);
        // Column 2 is the left edge, drawn by the pen; (6,6) lies inside and shows the brush.
        EXPECT_EQ(GetPixel(dc, 2, 5), RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(dc, 6, 6), RGB(0, 255, 0));
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(brush));
    }
}

TEST(Pens, FillRectAndPatBlt)
{
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
    const RECT box{2, 3, 8, 5};
    EXPECT_EQ(FillRect(dc, &box, brush), 1);
    // The box is 6 wide and 2 high, its right and bottom edges left out: 12 pixels.
    EXPECT_EQ(canvas.Count(RGB(0, 128, 0)), 12);
    // FillRect is given its brush, but PatBlt paints with the selected one.
    HBRUSH old = SelectObject(dc, brush);
    EXPECT_TRUE(PatBlt(dc, 10, 10, 4, -2, PATCOPY));   // a negative size extends the other way
    // The second block adds 4 by 2 pixels to the 12.
    EXPECT_EQ(canvas.Count(RGB(0, 128, 0)), 20);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 20, 20, DSTINVERT));
    // White inverts to black, while the 20 green pixels become (255,127,255) and so are not
    // counted.
    EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 400 - 20);
    SelectObject(dc, old);
    DeleteObject(brush);
}

TEST(Pens, InsideFramePensStayInsideTheBox)
{
    struct Case {
        int style;
        RECT ink;
    };
    // A wide pen is centred on the outline; an inside-frame pen keeps within the box.
    constexpr Case kCases[] = {{PS_INSIDEFRAME, {10, 10, 40, 30}}, {PS_SOLID, {7, 7, 43, 33}}};
    for (const Case& c : kCases) {
        Canvas canvas(50, 40);
        HPEN pen = CreatePen(c.style, 6, RGB(0, 0, 0));
        HPEN old = SelectObject(canvas.dc(), pen);
        SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
        Rectangle(canvas.dc(), 10, 10, 40, 30);
        const RECT ink = canvas.InkBox();
        EXPECT_NEAR(ink.left, c.ink.left, 1) << c.style;
        EXPECT_NEAR(ink.top, c.ink.top, 1) << c.style;
        EXPECT_NEAR(ink.right, c.ink.right, 1) << c.style;
        EXPECT_NEAR(ink.bottom, c.ink.bottom, 1) << c.style;
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
    }
}

TEST(Pens, BrushColourForErasingBackgrounds)
{
    HBRUSH solid = CreateSolidBrush(RGB(1, 2, 3));
    struct Case {
        HBRUSH brush;
        // False for brushes that have no colour to give: the null brush, a null handle and a
        // number outside the system colours. The colour is then not checked.
        bool known;
        COLORREF colour;
    };
    const Case kCases[] = {
        {solid, true, RGB(1, 2, 3)},
        {static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), true, RGB(255, 255, 255)},
        {static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false, 0},
        {reinterpret_cast<HBRUSH>(5 + 1), true, RGB(255, 255, 255)},     // the window colour
        {reinterpret_cast<HBRUSH>(15 + 1), true, RGB(192, 192, 192)},    // the button face
        {reinterpret_cast<HBRUSH>(999), false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : kCases) {
        COLORREF colour = 0;
        EXPECT_EQ(BrushColour(c.brush, &colour), c.known);
        if (c.known) {
            EXPECT_EQ(colour, c.colour);
        }
    }
    // Only this brush was created here; the others are stock objects or plain numbers.
    DeleteObject(solid);
}

TEST(Pens, SystemColourNumbersStandInForBrushesWithoutBeingObjects)
{
    Canvas canvas(10, 10);
    // The colour number plus one, so that colour 0 does not look like a null handle.
    HBRUSH buttonFace = reinterpret_cast<HBRUSH>(15 + 1);
    const RECT box{0, 0, 5, 5};
    EXPECT_EQ(FillRect(canvas.dc(), &box, buttonFace), 1);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), RGB(192, 192, 192));
    LOGBRUSH description;
    ASSERT_EQ(GetObject(buttonFace, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lbColor, RGB(192, 192, 192));
    // The number can fill and be described, but it cannot be selected.
    EXPECT_EQ(SelectObject(canvas.dc(), static_cast<HGDIOBJ>(buttonFace)), nullptr);
    // Unlike a stock object, whose delete is ignored with TRUE, this one is refused.
    EXPECT_FALSE(DeleteObject(buttonFace));
}
