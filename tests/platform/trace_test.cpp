// The device trace: every primitive with its arguments and the state it drew with.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi.h"
#include "platform/testing.h"
#include "tests/platform/gdi_canvas.h"

// Draws with a dashed pen, a null brush and an inverting raster operation, puts the first pen back
// for the rectangle, and checks that each recorded call carries the state in force when it was
// made.
TEST(Trace, RecordsPrimitivesWithPenBrushAndRasterOperation)
{
    Canvas canvas(50, 50);
    HDC dc = canvas.dc();
    DeviceTrace trace(dc);
    HPEN pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
    HPEN old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_NOTXORPEN);
    MoveTo(dc, 1, 2);
    LineTo(dc, 30, 40);
    Ellipse(dc, 5, 6, 7, 8);
    Arc(dc, 1, 2, 3, 4, 5, 6, 7, 8);
    // The pen leaves the context before it is deleted. The trace is read only after that, so a
    // recorded call has to hold the pen's values and not its handle.
    SelectObject(dc, old);
    DeleteObject(pen);
    Rectangle(dc, 0, 0, 10, 10);

    // MoveTo, LineTo, Ellipse, Arc and Rectangle make the five. Selecting objects and setting the
    // raster operation add no entries, which puts the line at index 1.
    ASSERT_EQ(trace.Calls().size(), 5u) << trace.Text();
    const GdiCall& line = trace.Calls()[1];
    EXPECT_EQ(line.op, GdiOp::LineTo);
    ASSERT_EQ(line.argCount, 2);
    EXPECT_EQ(line.args[0], 30);
    EXPECT_EQ(line.args[1], 40);
    EXPECT_EQ(line.penStyle, PS_DASH);
    EXPECT_EQ(line.penColor, RGB(1, 2, 3));
    EXPECT_EQ(line.brushStyle, BS_NULL);
    EXPECT_EQ(line.rop2, R2_NOTXORPEN);
    EXPECT_EQ(trace.Calls(GdiOp::Arc).at(0).argCount, 8);
    EXPECT_EQ(trace.Calls(GdiOp::Arc).at(0).args[7], 8);
    EXPECT_EQ(trace.Calls(GdiOp::Rectangle).at(0).penStyle, PS_SOLID) << "the stock pen again";
    // The pen prints as style/width/colour. RGB(1, 2, 3) reads as 030201 because a COLORREF keeps
    // red in its lowest byte.
    EXPECT_EQ(ToString(trace.Calls()[1]), "LineTo(30, 40) pen=1/0/#030201 brush=1/#000000 rop=10");
}

TEST(Trace, RecordsTextWithTheFontAsCreated)
{
    Canvas canvas(50, 50);
    HDC dc = canvas.dc();
    DeviceTrace trace(dc);
    LOGFONT description;
    description.lfHeight = -17;
    description.lfEscapement = 450;
    std::strcpy(description.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&description);
    HFONT old = SelectObject(dc, font);
    SetTextColor(dc, RGB(9, 9, 9));
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TextOut(dc, 10, 20, "Quill", 5);
    SelectObject(dc, old);
    // The font is gone before the checks read its description, so the trace must have kept the
    // LOGFONT itself.
    DeleteObject(font);

    ASSERT_EQ(trace.Calls().size(), 1u);
    const GdiCall& text = trace.Calls()[0];
    EXPECT_EQ(text.text, "Quill");
    EXPECT_EQ(text.args[0], 10);
    EXPECT_EQ(text.args[1], 20);
    EXPECT_EQ(text.font.lfHeight, -17);
    EXPECT_EQ(text.font.lfEscapement, 450);
    EXPECT_STREQ(text.font.lfFaceName, "Arial");
    EXPECT_EQ(text.textColor, RGB(9, 9, 9));
    EXPECT_EQ(text.textAlign, TA_CENTER | TA_BASELINE);
}

TEST(Trace, TracingEveryContextIncludesContextsMadeLater)
{
    // A null context traces every context, so the trace can start before the one it will record
    // exists.
    DeviceTrace trace(nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    MoveTo(dc, 3, 4);
    DeleteDC(dc);
    ASSERT_EQ(trace.Calls().size(), 1u);
    EXPECT_EQ(ToString(trace.Calls()[0]), "MoveTo(3, 4)");
}

TEST(Trace, StopsWhenTheTraceGoes)
{
    Canvas canvas(10, 10);
    {
        DeviceTrace trace(canvas.dc());
        MoveTo(canvas.dc(), 1, 1);
        EXPECT_EQ(trace.Calls().size(), 1u);
    }
    MoveTo(canvas.dc(), 2, 2);   // nothing records it, nothing breaks
    // A new trace starts empty: neither the move recorded by the first trace nor the one made
    // between the two shows up in it.
    DeviceTrace later(canvas.dc());
    EXPECT_TRUE(later.Calls().empty());
}

TEST(Trace, RecordsBlockTransfersWithTheirOperation)
{
    Canvas source(10, 10);
    Canvas dest(20, 20);
    DeviceTrace trace(dest.dc());
    BitBlt(dest.dc(), 1, 2, 3, 4, source.dc(), 5, 6, SRCCOPY);
    StretchBlt(dest.dc(), 1, 2, 6, 8, source.dc(), 0, 0, 3, 4, SRCCOPY);
    ASSERT_EQ(trace.Calls().size(), 2u);
    EXPECT_EQ(ToString(trace.Calls()[0]), "BitBlt(1, 2, 3, 4, 5, 6) rop3=0x00CC0020");
    EXPECT_EQ(trace.Calls()[1].op, GdiOp::StretchBlt);
    // BitBlt has six numbers, the destination rectangle and the source corner. StretchBlt adds the
    // source width and height, which makes eight.
    EXPECT_EQ(trace.Calls()[1].argCount, 8);
}
