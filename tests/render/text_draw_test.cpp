// Drawing texts: font heights at the plot scale, escapement and orientation, the system font,
// TrueType placing at the box's corner, and the text's extents.
#include <cstring>

#include "db/insert_element.h"
#include "db/text_element.h"
#include "geom/plane_geometry.h"
#include "render/plot_scale.h"
#include "tests/render/drawing_window.h"
#include "tests/render/render_fixture.h"

namespace {

// Each test draws a text on the traced 200 x 200 device and reads back the one TextOut call: the
// font selected for it, its alignment, position and colour. The view starts at one drawing unit
// per pixel with its lower-left corner at (0, 0), so a drawing y becomes 200 - y on the device,
// and y = 100 is the same in both. Text heights also depend on the plot scale, which is a setting
// of the whole program, so tests that check a height set it themselves.
constexpr COLORREF kGreen = RGB(0, 128, 0);

} // namespace

class TextRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since it creates the font table that Arial is added to.
        RenderTest::SetUp();
        // Arial becomes font 0, the number the tests below give their TrueType texts.
        std::int16_t number = 0;
        ASSERT_EQ(table.AddFont(number, Arial()), 1);
    }

    TextElement& AddText(const char* figure, double x, double y, std::int16_t fontNumber,
                         double height, double angle, double orientation,
                         std::int16_t justification, const char* characters)
    {
        return Add<TextElement>(figure, TypeCode::kText, std::int16_t{0}, kGreen, x, y, fontNumber,
                                height, angle, orientation, justification, characters);
    }

    GdiCall OnlyTextOut() const
    {
        const auto outs = trace->Calls(GdiOp::TextOut);
        EXPECT_EQ(outs.size(), 1u);
        // A failed count does not end the test, so an empty call is returned instead of reading
        // past the end of the list.
        return outs.empty() ? GdiCall{} : outs[0];
    }
};

TEST_F(TextRenderTest, FontHeightIsThePlottedHeightInLogicalUnitsAtLeastOne)
{
    struct Case {
        double unitsPerLogical;
        int height;
    };
    // A height of 0.25 at plot scale 2 is 0.5 drawing units. At 1/32 unit per logical unit that
    // makes 16; at 1 unit it makes 0.5, which is raised to 1.
    constexpr Case cases[] = {{1.0 / 32.0, 16}, {1.0, 1}};
    SetPlotScale(2.0);
    for (const Case& c : cases) {
        // OnlyTextOut expects a single call, so the previous case's must go first.
        trace->Clear();
        UseScale(c.unitsPerLogical);
        TextElement text(TypeCode::kText, 0, kGreen, 1.0, 1.0, 0, 0.25, 0.0, 0.0, 0, "Wall");
        text.Draw(table, Placement{}, DrawMode::Normal);
        const GdiCall out = OnlyTextOut();
        EXPECT_EQ(out.font.lfHeight, c.height) << c.unitsPerLogical;
        EXPECT_STREQ(out.font.lfFaceName, "Arial");
        EXPECT_EQ(out.text, "Wall");
        EXPECT_EQ(out.textColor, kGreen);
    }
}

TEST_F(TextRenderTest, RotatedInsertTurnsTheEscapementButNotTheOrientation)
{
    ASSERT_EQ(table.AddFigure("SYM", 0.0, 0.0), 1);
    AddText("SYM", 0.0, 0.0, 0, 0.2, Pi() / 6.0, Pi() / 3.0, 0, "Door");
    Add<InsertElement>(kMainFigure, TypeCode::kInsert, std::int16_t{0}, RGB(0, 0, 0), 100.0, 100.0,
                       "SYM", Pi() / 2.0, 0.0);
    DrawMain();
    const GdiCall out = OnlyTextOut();
    // Angles are in tenths of a degree: the text's own 30 degrees plus the insert's 90 give 1200,
    // while the orientation keeps its 60 degrees as 600. One tenth is allowed for rounding.
    EXPECT_NEAR(out.font.lfEscapement, 1200, 1);
    EXPECT_NEAR(out.font.lfOrientation, 600, 1);
}

TEST_F(TextRenderTest, TrueTypeTextIsPlacedAtItsBoxTopLeftWithAlignmentZero)
{
    // Centre and baseline at (100, 100), unturned: the box's top-left is half the width to the
    // left and the ascent above.
    constexpr std::int16_t kCentreBaseline = 6 + 24;
    TextElement text(TypeCode::kText, 0, kGreen, 100.0, 100.0, 0, 0.25, 0.0, 0.0,
                     kCentreBaseline, "Stair");
    // 0.25 times 40 is 10 drawing units, and the view has one unit per pixel.
    SetPlotScale(40.0);   // 10 logical units high
    text.Draw(table, Placement{}, DrawMode::Normal);
    const GdiCall out = OnlyTextOut();
    EXPECT_EQ(out.textAlign, 0u);

    LOGFONT font = Arial();
    // Must equal the height the text is drawn with, or the width and ascent measured here would
    // belong to another font size.
    font.lfHeight = 10;
    const HFONT measured = CreateFontIndirect(&font);
    const HFONT previous = SelectObject(dc, measured);
    const DWORD extent = GetTextExtent(dc, "Stair", 5);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The earlier font goes back into the device before the measured one is deleted, as GDI does
    // not allow deleting a selected object.
    SelectObject(dc, previous);
    DeleteObject(measured);
    ASSERT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);

    const double left = 100.0 - LOWORD(extent) / 2.0;
    const double top = 100.0 - metrics.tmAscent;
    // The device gets whole numbers, but the extents keep the fraction: a width of 21 would give a
    // left edge of 89.5, drawn at 89 and still 89.5 in the extents.
    EXPECT_EQ(out.args[0], static_cast<int>(left));
    EXPECT_EQ(out.args[1], static_cast<int>(top));
    // The extents are the box: from the top-left down to the descent, across the width.
    const Box extents = GetExtents();
    EXPECT_DOUBLE_EQ(extents.minX, left);
    EXPECT_DOUBLE_EQ(extents.maxX, left + LOWORD(extent));
    // Device y grows downwards and drawing y upwards, hence 200 - top.
    EXPECT_DOUBLE_EQ(extents.maxY, 200.0 - top);
    EXPECT_DOUBLE_EQ(extents.minY, 100.0 - metrics.tmDescent);
    EXPECT_TRUE(IsInk(100, 95) || IsInk(101, 95) || IsInk(99, 95));
}

TEST_F(TextRenderTest, SystemFontForNegativeAndUnknownFontNumbersPlacedByTheDevice)
{
    constexpr std::int16_t kRightBottom = 2 + 8;
    for (const std::int16_t fontNumber : {std::int16_t{-1}, std::int16_t{7}}) {
        trace->Clear();
        TextElement text(TypeCode::kText, 0, kGreen, 100.0, 100.0, fontNumber, 0.25, 0.0, 0.0,
                         kRightBottom, "Hall");
        text.Draw(table, Placement{}, DrawMode::Normal);
        const GdiCall out = OnlyTextOut();
        // Unlike TrueType texts, these hand the flags and the anchor point to the device
        // unchanged: 2 and 8 are the values of TA_RIGHT and TA_BOTTOM.
        EXPECT_EQ(out.textAlign, static_cast<UINT>(kRightBottom)) << fontNumber;
        EXPECT_EQ(out.args[0], 100);
        EXPECT_EQ(out.args[1], 100);
    }
}

TEST_F(TextRenderTest, TextWithoutCharactersDrawsNothingAndAddsNoExtents)
{
    // Font 0 exists and the position is inside the view, so only the missing characters can keep
    // the text from being drawn.
    TextElement text(TypeCode::kText, 0, kGreen, 100.0, 100.0, 0, 0.25, 0.0, 0.0, 0, nullptr);
    text.Draw(table, Placement{}, DrawMode::Normal);
    EXPECT_TRUE(trace->Calls().empty());
    EXPECT_TRUE(IsEmpty(GetExtents()));
}
